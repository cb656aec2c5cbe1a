/*
 * Runs a trial composer over a document to collect the boxes whose values do not print whole, one
 * sentence each. Start opens the first page once and checks the page part's texts. Line places
 * each line, opening pages as needed, then checks its text columns. Finish ends the table, checks
 * the footer's texts and the column titles, and merges these findings after the composer's own
 * overflows. Line and Finish both call Start, so the first page is opened whichever comes first.
 */
#include "report/composer/document_check.h"

#include "report/composer/value_format.h"

namespace report {

namespace {

// A composer that asks again more often than this has stopped moving on.
constexpr int kMostRepeats = 10000;

} // namespace

void DocumentCheck::Start(const DefinitionList& variables) {
    // Idempotent: later calls return at once, so the first page and its texts are never laid out
    // twice.
    if (started_) return;
    started_ = true;
    trial_.OutputPageObjects(variables);
    CheckTexts(trial_.GetLayout().header, variables);
}

void DocumentCheck::CheckTexts(const std::vector<HeaderItem>& items, const DefinitionList& variables) {
    for (const HeaderItem& item : items) {
        QString text = QString::fromStdString(item.source);   // a fixed text
        if (item.kind == ItemKind::Variable) {
            const Definition* v = variables.Find(item.source);
            // Variables not found or not shown as text are skipped here.
            if (!v || ShownFormat(v, item.format) != ValueFormat::Text) continue;
            // Checked as it prints: caption and value together in one box.
            text = QString::fromStdString(item.caption) + FormatValue(v, item.format);
        } else if (item.kind != ItemKind::Text) {
            continue;
        }
        // A fixed text is named by itself, shortened as any value a message quotes.
        const std::string box = item.kind == ItemKind::Text ? ShownValue(text) : item.source;
        if (const auto problem = TextProblem(box, text, FitInItem(trial_, item, text, ValueFormat::Text)))
            texts_.Add(box, *problem);
    }
}

void DocumentCheck::Line(const DefinitionList& variables, const DefinitionList& fields) {
    Start(variables);
    // False means the line found no room: a new page is opened and the line tried again, which
    // also places the rest of a line taller than a page. The cap ends the loop if the composer
    // never moves on.
    for (int i = 0; i < kMostRepeats && !trial_.OutputLine(fields); ++i) trial_.OutputPageObjects(variables);
    const std::vector<TableColumn>& columns = trial_.GetLayout().table.columns;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Definition* f = fields.Find(columns[i].field);
        if (!f || ShownFormat(f, columns[i].format) != ValueFormat::Text) continue;
        const QString text = FormatValue(f, columns[i].format);
        if (const auto problem = TextProblem(columns[i].field, text, FitInColumn(trial_, i, text, ValueFormat::Text)))
            texts_.Add(columns[i].field, *problem);
    }
}

// Decides whether a box's overflow is worded as a number's: table columns first, then page-part
// and footer items. A Count item answers for the name "righe" whatever its source; an unknown box
// counts as text.
bool DocumentCheck::ShownAsNumber(const std::string& box, const DefinitionList& variables,
                                  const DefinitionList& fields) const {
    const Layout& layout = trial_.GetLayout();
    for (const TableColumn& c : layout.table.columns)
        if (c.field == box) return ShownFormat(fields.Find(box), c.format) != ValueFormat::Text;
    for (const std::vector<HeaderItem>* items : {&layout.header, &layout.table.footer})
        for (const HeaderItem& item : *items) {
            if (item.kind == ItemKind::Count && box == "righe") return true;
            if (item.source != box) continue;
            if (item.kind == ItemKind::Sum) return true;
            if (item.kind == ItemKind::Variable) return ShownFormat(variables.Find(box), item.format) != ValueFormat::Text;
        }
    return false;
}

std::vector<NarrowBox> DocumentCheck::Finish(const DefinitionList& variables, const DefinitionList& fields) {
    Start(variables);
    // The body is empty: each false call means the footer needs another page, which the next call
    // opens.
    for (int i = 0; i < kMostRepeats && !trial_.FinishLines(variables, fields); ++i) {
    }
    // The texts after the lines (a note across the page) as the page part's.
    CheckTexts(trial_.GetLayout().table.footer, variables);
    // A column's title, unless its values were told of already.
    const std::vector<TableColumn>& columns = trial_.GetLayout().table.columns;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const FittedCell title = trial_.FitTitle(i);
        // An overflowing title means the column lies past the paper's edge, so it gets that
        // sentence instead of a fit problem.
        if (title.overflow)
            texts_.Add(columns[i].field, columns[i].field + ": la colonna esce dal foglio e non si stampa");
        else if (const auto problem = TextProblem(columns[i].field, QString::fromStdString(columns[i].title), title))
            texts_.Add(columns[i].field, *problem);
    }
    NarrowBoxList list;
    for (const Composer::Overflow& o : trial_.Overflows())
        list.Add(o.name, OverflowSentence(trial_.GetLayout(), o, ShownAsNumber(o.name, variables, fields)));
    for (const NarrowBox& b : texts_.Boxes()) list.Add(b.box, b.sentence);
    return list.Boxes();
}

} // namespace report
