/*
 * Turns a Layout into pages. OpenPage starts a page and places the header through PlaceHeader.
 * OutputLine fits each document line into the table and feeds the sums through CountLine, and
 * FinishLines lays out and places the footer. OutputLine and FinishLines return false when what
 * remains must go to a new page; rest_, headerRest_ with growth_, footerRest_ and newPageNext_
 * carry the leftovers between calls. Missing names, cut values and the first failure are collected
 * for Warnings.
 */
#include "report/composer/composer.h"

#include <algorithm>

#include "report/composer/flowing_rows.h"
#include "report/composer/page_objects.h"
#include "report/composer/value_format.h"
#include "report/model/report_codes.h"

namespace report {

namespace {

// A total by its caption ("Totale importo: " names "Totale importo"), apart
// from its column's box.
std::string SumBoxName(const HeaderItem& item) {
    // "Totale importo: " trims to "Totale importo:", then loses its trailing colons. An empty
    // caption gives "Totale " plus the source.
    std::string name = QString::fromStdString(item.caption).trimmed().toStdString();
    while (!name.empty() && name.back() == ':') name.pop_back();
    return name.empty() ? "Totale " + item.source : name;
}

} // namespace

Composer::Composer(Layout layout)
    : layout_(std::move(layout)), growth_(layout_.header.size(), Growth::Unknown), headerRest_(layout_.header.size()) {
    // One Sum per Sum footer item, in footer order. FooterValue and PastRange read the first Sum
    // with a matching field.
    for (const HeaderItem& item : layout_.table.footer)
        if (item.kind == ItemKind::Sum) sums_.push_back({item.source, {}, ColumnType::Unknown});
}

double Composer::TableWidth() const {
    double width = 0;
    for (const TableColumn& c : layout_.table.columns) width += c.width;
    // The width is capped at the room right of table.left, so rules and titles stop at the paper's
    // edge.
    return std::min(width, layout_.pageWidth - layout_.table.left);
}

const Definition* Composer::Lookup(const DefinitionList& list, const std::string& name) {
    const Definition* found = list.Find(name);
    // Each missing name is recorded once, in the order it was first asked for.
    if (!found && std::find(missing_.begin(), missing_.end(), name) == missing_.end()) missing_.push_back(name);
    return found;
}

FittedCell Composer::FitValue(const QString& text, ValueFormat shown, const QRectF& box, double maxHeight,
                              const CellStyle& style) const {
    // Only text wraps; an amount, a number, a date or Sì/No stays whole on one line.
    const bool wraps = shown == ValueFormat::Text || shown == ValueFormat::Auto;
    // The box is clipped at the page's right edge; its width never goes below 0.
    const QRectF onPage(box.x(), box.y(), std::max(0.0, std::min(box.width(), layout_.pageWidth - box.x())),
                        box.height());
    // A box past the paper's edge prints nothing: its value is told of as cut.
    if (onPage.width() <= 0) {
        FittedCell cell;
        cell.height = box.height();
        // An empty value past the edge loses nothing, so it is not reported as cut.
        cell.overflow = !text.isEmpty();
        return cell;
    }
    // maxHeight: negative keeps one shrunk line, 0 wraps without a limit, and a positive value
    // wraps up to that height. Numbers, amounts and dates always shrink.
    if (wraps && maxHeight >= 0) return WrapIntoBox(text, onPage.topLeft(), onPage.width(), maxHeight, style);
    return ShrinkIntoBox(text, onPage, style, !wraps);
}

FittedCell Composer::FitItemValue(const HeaderItem& item, const QString& text, ValueFormat shown, double top) const {
    // A text variable (a note, a memo) wraps whole and its box grows
    // downward; elsewhere a box without a height keeps its text on one line.
    const bool wholeText = item.kind == ItemKind::Variable && shown == ValueFormat::Text;
    // Text variables wrap without limit (0). Other items wrap up to their set height, or, with
    // none, shrink onto one line (-1).
    const double maxHeight = wholeText ? 0 : item.height > 0 ? item.height : -1;
    return FitValue(text, shown, QRectF(item.x, top + item.y, item.width, ItemHeight(item)), maxHeight,
                    {item.fontSize, item.bold, item.align});
}

FittedCell Composer::FitItem(const HeaderItem& item, double top, const DefinitionList& variables, bool* wraps) {
    QString text;
    ValueFormat shown = ValueFormat::Text;
    if (item.kind == ItemKind::Text) {
        text = QString::fromStdString(item.source);
    } else if (item.kind == ItemKind::PageNumber) {
        text = PageNumberText(QString::fromStdString(item.caption));
    } else if (item.kind == ItemKind::PrintDate) {
        text = QString::fromStdString(item.caption) + PrintDateText();
    } else {
        // A FooterValue is computed only for sums and counts. Variables are looked up instead.
        const Definition footerValue = item.kind == ItemKind::Variable ? Definition{} : FooterValue(item);
        const Definition* value =
            item.kind == ItemKind::Variable ? Lookup(variables, item.source) : &footerValue;
        text = QString::fromStdString(item.caption) + FormatValue(value, item.format);
        shown = ShownFormat(value, item.format);
    }
    const bool pastRange = PastRange(item);
    // A money sum past the Currency range prints its caption followed by the overflow mark, never
    // a rounded figure.
    if (pastRange) text = QString::fromStdString(item.caption) + QString::fromLatin1(kOverflowMark);
    if (wraps) *wraps = item.kind == ItemKind::Variable && shown == ValueFormat::Text;
    FittedCell cell = FitItemValue(item, text, shown, top);
    // A past-range total is told under its caption's name. Other cuts go under the source, or
    // "righe" for a line count.
    if (pastRange) overflows_.push_back({SumBoxName(item), text, true});
    else if (cell.overflow) overflows_.push_back({item.kind == ItemKind::Count ? "righe" : item.source, text});
    for (PageText& t : cell.texts) {
        t.italic = item.italic;
        t.family = QString::fromStdString(item.fontFamily);
    }
    return cell;
}

void Composer::PlaceHeader(Page& page, const DefinitionList& variables) {
    // Top down, so that what a grown box pushes down is known when placed.
    std::vector<std::size_t> items;
    for (std::size_t i = 0; i < layout_.header.size(); ++i) items.push_back(i);
    // The stable sort keeps layout order among items on the same y.
    std::stable_sort(items.begin(), items.end(), [&](std::size_t a, std::size_t b) {
        return layout_.header[a].y < layout_.header[b].y;
    });
    const double tableBottom = layout_.table.bottom;
    PushDown pushed;
    pagePartContinues_ = false;
    for (const std::size_t i : items) {
        const HeaderItem& item = layout_.header[i];
        // The page's foot (page number, print date) stays where it is.
        const bool foot = item.y >= tableBottom;
        // shift is how far boxes above this one that overlap it in x have grown, pushing it down.
        const double shift = foot ? 0 : pushed.ShiftAt(item.y, item.x, item.x + item.width);
        const double limit = foot ? layout_.pageHeight - layout_.margins.bottom : tableBottom;
        Growth& growth = growth_[i];
        if (growth == Growth::Done) continue;   // printed whole on the pages before
        std::vector<PageText> rows;
        if (growth == Growth::Continues) {
            rows = std::move(headerRest_[i]);
            MoveRows(rows, item.y + shift);
        } else {
            bool wraps = false;
            FittedCell cell = FitItem(item, shift, variables, &wraps);
            if (!wraps || cell.height <= ItemHeight(item) + 0.01) {
                growth = Growth::Fits;
                // Pushed out of the page part's room: on a later page, where nothing pushes it.
                if (shift > 0 && item.y + shift + ItemHeight(item) > limit + 0.01) {
                    pagePartContinues_ = true;
                    continue;
                }
                for (PageText& t : cell.texts) page.texts.push_back(std::move(t));
                continue;
            }
            rows = std::move(cell.texts);
        }
        // A text that grows prints once: what fits here, the rest on the next page.
        std::vector<PageText> placed = TakeRowsAbove(rows, limit);
        // Nothing fits even without any push, so no page could hold it. The first such failure is
        // recorded and the text dropped to avoid looping.
        if (placed.empty() && shift == 0) {
            Fail(item.source + ": il testo non trova spazio nella pagina");
            rows.clear();
        }
        growth = rows.empty() ? Growth::Done : Growth::Continues;
        pagePartContinues_ = pagePartContinues_ || !rows.empty();
        headerRest_[i] = std::move(rows);
        const double top = item.y + shift;
        // Boxes below are pushed by the placed rows' height beyond this item's own.
        if (!foot) pushed.Grew(item.y + ItemHeight(item), item.x, item.x + item.width,
                               RowsBottom(placed, top) - top - ItemHeight(item));
        for (PageText& t : placed) page.texts.push_back(std::move(t));
    }
    // The width is at least 1, so a table with no columns still picks up a push at its left edge.
    tableTop_ = layout_.table.top + pushed.ShiftAt(layout_.table.top, layout_.table.left,
                                                   layout_.table.left + std::max(TableWidth(), 1.0));
}

FittedCell Composer::FitTitle(std::size_t column) const {
    const LineTable& table = layout_.table;
    double x = table.left;
    for (std::size_t i = 0; i < column; ++i) x += table.columns[i].width;
    const TableColumn& c = table.columns[column];
    // Nothing past the paper's edge.
    const double room = std::min(c.width, layout_.pageWidth - x) - 2 * kCellPadding;
    if (room <= 0) {
        FittedCell cell;
        cell.overflow = true;
        return cell;
    }
    // maxHeight 0 lets a title wrap as tall as it needs. Titles grows the title row to match.
    return WrapIntoBox(QString::fromStdString(c.title), QPointF(x + kCellPadding, tableTop_), std::max(1.0, room), 0,
                       {table.fontSize, true, c.align});
}

std::vector<PageText> Composer::Titles(double& height) const {
    std::vector<PageText> titles;
    // The title row is at least one line tall, even with no columns.
    height = LineHeight(layout_.table.fontSize);
    for (std::size_t i = 0; i < layout_.table.columns.size(); ++i) {
        FittedCell cell = FitTitle(i);
        height = std::max(height, cell.height);
        for (PageText& t : cell.texts) titles.push_back(std::move(t));
    }
    return titles;
}

void Composer::OutputPageObjects(const DefinitionList& variables) {
    OpenPage(variables, true);
}

void Composer::OpenPage(const DefinitionList& variables, bool withTable) {
    CloseTable();
    pages_.emplace_back();
    Page& page = pages_.back();
    page.width = layout_.pageWidth;
    page.height = layout_.pageHeight;
    page.shapes = layout_.shapes;
    PlaceHeader(page, variables);
    const LineTable& table = layout_.table;
    double titleHeight = 0;
    std::vector<PageText> titles;
    if (!table.columns.empty()) titles = Titles(titleHeight);
    const double firstRow = LineHeight(table.fontSize);
    // fullPageFirstLine_ is where lines would start with no push from the header. nextLine_ is
    // where they start on this page.
    fullPageFirstLine_ = table.top + titleHeight + 0.8;
    nextLine_ = tableTop_ + titleHeight + 0.8;
    firstLine_ = nextLine_;
    linesOnPage_ = 0;
    tableOpen_ = withTable;
    // A page whose page part still grows, or left no room for a line, takes none.
    const bool lines = !table.columns.empty();
    // Checked against an unpushed page: if even that holds no row, no page will.
    const bool anyPageHasRoom = fullPageFirstLine_ + firstRow <= table.bottom + 0.01;
    if (lines && !anyPageHasRoom) Fail("la tabella del modulo non ha spazio per una riga sopra il suo fondo");
    // The table is drawn only when the header is finished and this page has room for a row. With
    // no columns, or no room on any page, only the header's state decides.
    tableDrawn_ = !pagePartContinues_ && (!lines || !anyPageHasRoom || nextLine_ + firstRow <= table.bottom + 0.01);
    // Without the table, the footer is placed from the table's top.
    if (!withTable) nextLine_ = tableTop_;
    if (!tableDrawn_ || !withTable || table.columns.empty()) return;
    for (PageText& t : titles) page.texts.push_back(std::move(t));
    const double right = table.left + TableWidth();
    page.rules.push_back({QLineF(table.left, tableTop_, right, tableTop_), 0.3});
    page.rules.push_back({QLineF(table.left, tableTop_ + titleHeight, right, tableTop_ + titleHeight), 0.3});
}

bool Composer::OutputLine(const DefinitionList& fields) {
    if (pages_.empty() || !tableOpen_) return false;
    const LineTable& table = layout_.table;
    // With no columns, lines are only counted for sums and the line count.
    if (table.columns.empty()) {
        CountLine(fields);
        return true;
    }
    if (!tableDrawn_) return false;
    if (!rest_.empty()) {
        // The rows of a line that did not end on the page before.
        std::vector<PageText> rest = std::move(rest_);
        rest_.clear();
        // Rows left over were moved to top 0 in PlaceRows. They now go below the repeated titles.
        for (PageText& t : rest) t.rect.translate(0, nextLine_);
        return PlaceRows(std::move(rest), restHeight_);
    }
    std::vector<FittedCell> cells;
    std::vector<Overflow> cut;
    double height = LineHeight(table.fontSize);
    double x = table.left;
    for (const TableColumn& column : table.columns) {
        const Definition* value = Lookup(fields, column.field);
        const QString text = FormatValue(value, column.format);
        const QRectF box(x + kCellPadding, nextLine_, column.width - 2 * kCellPadding, LineHeight(table.fontSize));
        cells.push_back(
            FitValue(text, ShownFormat(value, column.format), box, 0, {table.fontSize, false, column.align}));
        if (cells.back().overflow) cut.push_back({column.field, text});
        height = std::max(height, cells.back().height);
        x += column.width;
    }
    // A line that a page of its own would hold goes there whole; a taller one
    // starts here. A page whose grown page part left less room is not one.
    const bool shortPage = firstLine_ > fullPageFirstLine_ + 0.01;
    // Example: bottom 268, nextLine_ 260, height 12. If lines already sit here, and an empty full
    // page holds the 12, the line goes to the next page whole.
    if (nextLine_ + height > table.bottom && (linesOnPage_ > 0 || shortPage) &&
        fullPageFirstLine_ + height <= table.bottom)
        return false;
    std::vector<PageText> rows;
    for (FittedCell& cell : cells)
        for (PageText& t : cell.texts) rows.push_back(std::move(t));
    // Cut values and sums are recorded only once the line is actually placed, never when it moves
    // to a new page.
    overflows_.insert(overflows_.end(), cut.begin(), cut.end());
    CountLine(fields);
    return PlaceRows(std::move(rows), height);
}

bool Composer::PlaceRows(std::vector<PageText> rows, double height) {
    Page& page = pages_.back();
    const double bottom = layout_.table.bottom;
    // A line too tall for the room ends here with the rows that fit (on an
    // empty page at least one, so that every page moves on), and the rest
    // continues on the next page, below the repeated titles.
    double cut = nextLine_ + height;
    if (cut > bottom + 0.01) {
        double firstRow = cut;
        for (const PageText& t : rows) firstRow = std::min(firstRow, t.rect.bottom());
        // When lines already sit here, the cut is at the bottom. On an empty page it drops to at
        // least the first row's bottom, so each page places one row.
        cut = linesOnPage_ > 0 ? bottom : std::max(bottom, firstRow);
    }
    double restTop = nextLine_ + height;
    for (PageText& t : rows) {
        if (t.rect.bottom() <= cut + 0.01) page.texts.push_back(std::move(t));
        else {
            restTop = std::min(restTop, t.rect.top());
            rest_.push_back(std::move(t));
        }
    }
    ++linesOnPage_;
    if (rest_.empty()) {
        nextLine_ += height;
        return true;
    }
    // Leftover rows move to top 0, and OutputLine later moves them to the next page's first line.
    // restHeight_ is the height still to place.
    for (PageText& t : rest_) t.rect.translate(0, -restTop);
    restHeight_ = nextLine_ + height - restTop;
    nextLine_ = cut;
    return false;
}

void Composer::CountLine(const DefinitionList& fields) {
    ++lineCount_;
    for (Sum& sum : sums_) {
        const Definition* value = Lookup(fields, sum.field);
        if (!value) continue;
        sum.column = value->column;
        const FieldValue typed = TypedValue(*value);
        // Once any value is money, the sum stays money.
        sum.money = sum.money || value->column == ColumnType::Currency || typed.kind == FieldValue::Kind::Currency;
        // Values without a decimal form add nothing.
        if (const std::optional<Decimal> n = DecimalOf(typed)) sum.total.Add(*n);
    }
}

Definition Composer::FooterValue(const HeaderItem& item) const {
    Definition footer;
    footer.type = kFieldTypeNumeric;
    if (item.kind == ItemKind::Count) {
        footer.contents = std::to_string(lineCount_);
        footer.column = ColumnType::Integer;
        footer.value.kind = FieldValue::Kind::Integer;
        footer.value.integer = lineCount_;
        return footer;
    }
    for (const Sum& sum : sums_) {
        if (sum.field != item.source) continue;
        footer.name = sum.field;
        footer.contents = sum.total.Text();
        // Money as money; other sums as numbers, whatever the total's own type.
        footer.column = sum.column == ColumnType::Unknown ? ColumnType::Number : sum.column;
        footer.value = sum.total.Total();
        return footer;
    }
    return {};
}

bool Composer::PastRange(const HeaderItem& item) const {
    if (item.kind != ItemKind::Sum) return false;
    for (const Sum& sum : sums_)
        if (sum.field == item.source)
            return sum.total.PastCurrencyRange() && (sum.money || sum.column == ColumnType::Currency);
    return false;
}

bool Composer::FinishLines(const DefinitionList& variables, const DefinitionList& fields) {
    if (pages_.empty()) return true;
    // A sum over no line still prints in its column's format (money as 0,00).
    for (Sum& sum : sums_)
        if (const Definition* f = sum.column == ColumnType::Unknown ? fields.Find(sum.field) : nullptr)
            sum.column = f->column;
    if (finished_) return true;
    const bool newPage = newPageNext_;
    if (newPage) {
        newPageNext_ = false;
        OpenPage(variables, false);
    }
    CloseTable();
    if (!footerLaidOut_) {
        // The footer is laid out once, after all lines have counted, so its sums are final.
        footerRest_ = LayOutFooter(variables, footerHead_);
        footerLaidOut_ = true;
    }
    // The page part still growing takes the pages before the footer's.
    if (!tableDrawn_) {
        newPageNext_ = true;
        return false;
    }
    if (footerRest_.empty()) {
        finished_ = true;
        return true;
    }
    // A page counts as fresh when it was just opened or no line is on it and nothing pushed its
    // table down.
    const bool freshPage = newPage || (linesOnPage_ == 0 && firstLine_ <= fullPageFirstLine_ + 0.01);
    // The footer starts 1 below the table's top on a new page, or 1.5 under the last line's
    // closing rule.
    finished_ = PlaceFooter(nextLine_ + (newPage ? 1 : 1.5), freshPage);
    newPageNext_ = !finished_;
    return finished_;
}

std::vector<PageText> Composer::LayOutFooter(const DefinitionList& variables, double& head) {
    std::vector<const HeaderItem*> items;
    for (const HeaderItem& item : layout_.table.footer) items.push_back(&item);
    std::stable_sort(items.begin(), items.end(), [](const HeaderItem* a, const HeaderItem* b) { return a->y < b->y; });
    PushDown pushed;
    std::vector<PageText> rows;
    double firstGrown = -1;
    head = 0;
    for (const HeaderItem* item : items) {
        const double shift = pushed.ShiftAt(item->y, item->x, item->x + item->width);
        FittedCell cell = FitItem(*item, shift, variables);
        const double extra = cell.height - ItemHeight(*item);
        if (extra > 0.01 && firstGrown < 0) firstGrown = item->y;
        // head is the bottom of the items above the first one that grew (the totals). PlaceFooter
        // needs that much room to start the footer on this page.
        if (firstGrown < 0 || item->y < firstGrown) head = std::max(head, RowsBottom(cell.texts));
        pushed.Grew(item->y + ItemHeight(*item), item->x, item->x + item->width, extra);
        for (PageText& t : cell.texts) rows.push_back(std::move(t));
    }
    return rows;
}

bool Composer::PlaceFooter(double top, bool freshPage) {
    const double bottom = layout_.table.bottom;
    const double height = RowsBottom(footerRest_);
    const bool whole = top + height <= bottom + 0.01;
    // The footer starts under the last line when its head (the totals) fits
    // there; a text that grows after it continues on the next page.
    if (!whole && !freshPage && top + footerHead_ > bottom + 0.01) return false;
    std::vector<PageText> rows = std::move(footerRest_);
    MoveRows(rows, top);
    std::vector<PageText> placed = TakeRowsAbove(rows, bottom);
    footerRest_ = std::move(rows);
    if (placed.empty()) {
        if (!freshPage) return false;
        // Nothing fits even on a fresh page, so the rest is dropped rather than asking for pages
        // forever.
        Fail("il piede della tabella non entra in una pagina");
        footerRest_.clear();
    }
    footerHead_ = 0;
    Page& page = pages_.back();
    // Only the first placement on a page sets footerTop.
    if (page.footerTop < 0) page.footerTop = top;
    for (PageText& t : placed) page.texts.push_back(std::move(t));
    return footerRest_.empty();
}

void Composer::Fail(const std::string& why) {
    // Only the first failure is kept.
    if (failure_.empty()) failure_ = "il documento non entra intero nelle pagine del modulo: " + why;
}

std::vector<std::string> Composer::Warnings(const std::vector<std::string>& toldBoxes) const {
    std::vector<std::string> warnings;
    const LineTable& table = layout_.table;
    if (layout_.header.empty() && table.columns.empty() && table.footer.empty())
        warnings.emplace_back("il modulo non contiene elementi da stampare");
    if (!missing_.empty()) {
        std::string names;
        for (const std::string& name : missing_) names += (names.empty() ? "" : ", ") + name;
        warnings.push_back("nomi che i dati del documento non hanno: " + names);
    }
    std::vector<std::string> told = toldBoxes;
    for (const Overflow& o : overflows_) {
        // Boxes the caller already told of, and repeats of one box, are skipped.
        if (std::find(told.begin(), told.end(), o.name) != told.end()) continue;
        told.push_back(o.name);
        warnings.push_back(o.pastRange ? PastRangeSentence(o.name)
                                       : o.name + ": il valore \"" + ShownValue(o.value) +
                                             "\" non entra nella sua casella");
    }
    return warnings;
}

void Composer::CloseTable() {
    if (!tableOpen_ || pages_.empty()) return;
    tableOpen_ = false;
    if (layout_.table.columns.empty() || !tableDrawn_) return;
    // The closing rule sits 0.5 under the last placed line.
    const double y = nextLine_ + 0.5;
    pages_.back().rules.push_back({QLineF(layout_.table.left, y, layout_.table.left + TableWidth(), y), 0.3});
}

} // namespace report
