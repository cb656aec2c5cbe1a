/*
 * Builds the warnings about boxes that would not print a value whole. NarrowBoxes fits the widest
 * value of each column's field and each header variable through FitInColumn or FitInItem, which
 * use the composer's own fitting, and collects one sentence per box in a NarrowBoxList.
 * TextProblem and OverflowSentence turn a fitted cell, or an overflow the composer reported, into
 * a sentence. ShortList joins the sentences into one message.
 */
#include "report/composer/narrow_boxes.h"

#include <algorithm>

#include "report/composer/default_layout.h"
#include "report/composer/text_fit.h"
#include "report/composer/value_format.h"

namespace report {

namespace {

constexpr std::size_t kListed = 10;

// WithBlanks turns tabs and line breaks into blanks first, so a word never carries a break; runs
// of blanks give no empty words.
QStringList Words(const QString& text) {
    return WithBlanks(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Only Variable items with a nonempty caption are found; a column field or an uncaptioned item
// gives nullptr.
const HeaderItem* CaptionedItem(const Layout& layout, const std::string& box) {
    for (const HeaderItem& item : layout.header)
        if (item.kind == ItemKind::Variable && item.source == box && !item.caption.empty()) return &item;
    return nullptr;
}

std::string NumberSentence(const Layout& layout, const std::string& box, const QString& value) {
    std::string sentence = box + ": la casella è troppo stretta per valori come " + ShownValue(value);
    // The mark takes the whole box: the caption before the value is lost too.
    if (const HeaderItem* item = CaptionedItem(layout, box))
        return sentence + " (stamperebbe ### anche al posto di \"" + QString::fromStdString(item->caption).trimmed().toStdString() +
               "\")";
    return sentence + " (stamperebbe ###)";
}

} // namespace

// The search is by name, so a name met first as a column keeps the column's sentence even when a
// header item of that name also fails.
void NarrowBoxList::Add(const std::string& box, const std::string& sentence) {
    const auto listed = std::find_if(boxes_.begin(), boxes_.end(), [&](const NarrowBox& b) { return b.box == box; });
    if (listed == boxes_.end()) boxes_.push_back({box, sentence});
}

std::vector<std::string> NarrowBoxList::Sentences() const {
    std::vector<std::string> sentences;
    for (const NarrowBox& b : boxes_) sentences.push_back(b.sentence);
    return sentences;
}

// The column's left edge is table.left plus the widths before it: with left 10 and widths 30 and
// 25, column 2 starts at 65. The box is one line high, inside the padding on both sides; column
// must be a valid index.
FittedCell FitInColumn(const Composer& composer, std::size_t column, const QString& text, ValueFormat shown) {
    const LineTable& table = composer.GetLayout().table;
    double x = table.left;
    for (std::size_t i = 0; i < column; ++i) x += table.columns[i].width;
    const TableColumn& c = table.columns[column];
    const QRectF box(x + kCellPadding, table.top, c.width - 2 * kCellPadding, LineHeight(table.fontSize));
    return composer.FitValue(text, shown, box, 0, {table.fontSize, false, c.align});
}

FittedCell FitInItem(const Composer& composer, const HeaderItem& item, const QString& text, ValueFormat shown) {
    return composer.FitItemValue(item, text, shown, 0);
}

std::vector<std::string> NarrowBoxes(const Layout& layout, const DefinitionList& variables,
                                     const DefinitionList& fields) {
    const Composer composer(layout);
    NarrowBoxList list;
    // Yes/No values get no widest value, and an empty value skips the box.
    const auto widest = [](const Definition& value, ValueFormat shown) {
        return shown == ValueFormat::YesNo ? QString() : QString::fromUtf8(WidestOfType(value));
    };
    for (std::size_t i = 0; i < layout.table.columns.size(); ++i) {
        const TableColumn& column = layout.table.columns[i];
        const Definition* f = fields.Find(column.field);
        const ValueFormat shown = ShownFormat(f, column.format);
        const QString value = f ? widest(*f, shown) : QString();
        if (!value.isEmpty() && FitInColumn(composer, i, value, shown).overflow)
            list.Add(column.field, NumberSentence(layout, column.field, value));
    }
    for (const HeaderItem& item : layout.header) {
        const Definition* v = item.kind == ItemKind::Variable ? variables.Find(item.source) : nullptr;
        const ValueFormat shown = ShownFormat(v, item.format);
        const QString value = v ? widest(*v, shown) : QString();
        // The caption is fitted together with the value because the item prints them in one box.
        if (!value.isEmpty() && FitInItem(composer, item, QString::fromStdString(item.caption) + value, shown).overflow)
            list.Add(item.source, NumberSentence(layout, item.source, value));
    }
    return list.Sentences();
}

std::optional<std::string> TextProblem(const std::string& box, const QString& text, const FittedCell& cell) {
    // Pieces are at least a letter each, so a line wider than its rect (0.01 of slack) means not
    // even one letter fits.
    for (const PageText& line : cell.texts)
        if (TextWidth(line.text, line.fontSize, line.bold) > line.rect.width() + 0.01)
            return box + ": la casella è troppo stretta anche per una sola lettera";
    if (cell.overflow) return std::nullopt;   // told of as a text cut
    // Every word of the value stands whole on one of its lines, or was broken.
    const QStringList words = Words(text);
    QStringList placed;
    for (const PageText& line : cell.texts) placed += Words(line.text);
    // A word is broken when the placed word at its place differs or is missing. For example,
    // "abcdef" laid out as "abc" and "def" gives "abc" first, which does not match.
    for (qsizetype i = 0; i < words.size(); ++i)
        if (i >= placed.size() || placed[i] != words[i])
            return box + ": la casella è troppo stretta per parole come " + ShownValue(words[i]) +
                   " (le stamperebbe spezzate)";
    return std::nullopt;
}

std::string OverflowSentence(const Layout& layout, const Composer::Overflow& overflow, bool number) {
    if (overflow.pastRange) return PastRangeSentence(overflow.name);
    QString value = overflow.value;
    if (const HeaderItem* item = CaptionedItem(layout, overflow.name)) {
        const QString caption = QString::fromStdString(item->caption);
        // The value was fitted with the caption in front; it is removed so that only the value is
        // quoted.
        if (value.startsWith(caption)) value.remove(0, caption.size());
    }
    if (number) return NumberSentence(layout, overflow.name, value);
    return overflow.name + ": la casella è troppo stretta per il testo \"" + ShownValue(value) +
           "\" (lo stamperebbe tagliato)";
}

// For example, 13 warnings give 10 lines joined by CRLF, then a line "e altri 3".
std::string ShortList(const std::vector<std::string>& warnings) {
    std::string text;
    for (std::size_t i = 0; i < warnings.size() && i < kListed; ++i) text += (i ? "\r\n" : "") + warnings[i];
    if (warnings.size() > kListed) text += "\r\ne altri " + std::to_string(warnings.size() - kListed);
    return text;
}

} // namespace report
