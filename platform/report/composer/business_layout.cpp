/*
 * Builds a fixed page layout for business documents on top of DefaultLayout. It keeps the default
 * table columns and totals footer, discards the default header, and adds a company block, a
 * right-aligned title with the document's number and date, and the addressee block. The remaining
 * variables follow as captioned lines, any notes go above the totals, and a page number and print
 * date sit at the foot. The Is* predicates sort variables into these roles by name, while Caption
 * and ColumnTitle supply the printed labels. NoteBeforeTotals must run before FitTable, because
 * FitTable repositions and recaptions every footer item, including the inserted notes.
 */
#include "report/composer/business_layout.h"

#include <algorithm>
#include <map>
#include <optional>

#include <QString>

#include "report/composer/default_layout.h"
#include "report/composer/text_fit.h"
#include "report/composer/value_format.h"

namespace report {

namespace {

// kLeft and kRight bound the text width, 180 wide. The right margin is derived from kRight as 210
// − 195 = 15.
constexpr double kLeft = 15;
constexpr double kRight = 195;
// Top of both the addressee block and the column of other variables. The table starts at least 36
// below it.
constexpr double kBlockTop = 44;
constexpr double kInfoFont = 8;
// Lowest y for table lines. The page number and print date sit at y 282, below it, so
// Composer::PlaceHeader treats them as the page's foot and never pushes them down.
constexpr double kTableBottom = 268;

// rfind from position 0 can only match at index 0, so this is a prefix test.
bool Starts(const std::string& name, const char* prefix) { return name.rfind(prefix, 0) == 0; }

// The document's number, date and customer, by the names the print tables use.
bool IsNumber(const std::string& n) { return n.size() > 2 && n.compare(n.size() - 2, 2, "_n") == 0; }
// Any "data_" name counts as the document date except these two, which fall through to the info
// column with their own captions.
bool IsDate(const std::string& n) { return Starts(n, "data_") && n != "data_consegna" && n != "data_trasporto"; }
// These are the names CustomerBlock places. Excluding them keeps the info column from printing
// them a second time.
bool IsCustomer(const std::string& n) {
    return n == "nominativo" || n == "fornitore" || n == "indirizzo" || n == "cap" || n == "citta" || n == "pr" ||
           n == "piva" || n == "codfis";
}
// A note grows with what the operator wrote: it prints once, before the totals.
bool IsNote(const std::string& n) { return n == "camponote" || Starts(n, "note"); }
// Keys that link the tables; nothing an addressee reads.
bool IsKey(const std::string& n) { return Starts(n, "id ") || Starts(n, "anno_"); }

// The map is checked first, so "timponibile" and "timposta" keep their own labels. Any other name
// of two or more characters starting with 't' is read as the document total, e.g. "tnota" gives
// "Totale documento: ". Everything else prints as "name: ".
std::string Caption(const std::string& name) {
    static const std::map<std::string, std::string> known = {
        {"tipopag", "Pagamento: "}, {"banca", "Banca: "}, {"iban", "IBAN: "},
        {"piva", "P.IVA "}, {"data_consegna", "Consegna: "}, {"agente", "Agente: "}, {"camponote", "Note: "},
        {"causale", "Causale: "}, {"riffattura", "Rif. fattura: "}, {"cautra", "Causale trasporto: "},
        {"aspetto", "Aspetto dei beni: "}, {"porto", "Porto: "}, {"vettore", "Vettore: "}, {"colli", "Colli: "},
        {"peso", "Peso kg: "}, {"data_trasporto", "Inizio trasporto: "}, {"destina2", "Destinazione: "},
        {"resa", "Resa: "}, {"giornivalidita", "Validità giorni: "}, {"esenteiva", "Esente IVA: "},
        {"timponibile", "Imponibile: "}, {"timposta", "IVA: "}};
    const auto found = known.find(name);
    if (found != known.end()) return found->second;
    // The document's own total: tfattura, tnota, tpreventivo, tordine.
    if (name.size() > 1 && name[0] == 't') return "Totale documento: ";
    return name + ": ";
}

// A field without a known title keeps its own name as its column title.
std::string ColumnTitle(const std::string& field) {
    static const std::map<std::string, std::string> known = {
        {"codice", "Codice"}, {"articolo", "Descrizione"}, {"unità", "U.M."}, {"qtà", "Q.tà"},
        {"prezzo", "Prezzo"}, {"sconto", "Sconto %"}, {"iva", "IVA"}, {"importo", "Importo"},
        {"codforn", "Cod. fornitore"}, {"lotto", "Lotto"}, {"consegna", "Consegna"}, {"evasa", "Evasa"}};
    const auto found = known.find(field);
    return found != known.end() ? found->second : field;
}

// A literal text item: its source is the very text printed.
HeaderItem Text(const std::string& text, double x, double y, double width, double size, bool bold = false) {
    return {.kind = ItemKind::Text, .source = text, .x = x, .y = y, .width = width, .fontSize = size, .bold = bold};
}

// Same box as Text, but the source names a variable whose value prints after the caption.
HeaderItem Variable(const std::string& name, const std::string& caption, double x, double y, double width,
                    double size, bool bold = false) {
    HeaderItem item = Text(name, x, y, width, size, bold);
    item.kind = ItemKind::Variable;
    item.caption = caption;
    return item;
}


// The company (the print tables do not hold it: the operator writes it in
// once) beside a place for the logo, a rule under both.
void CompanyBlock(Layout& layout) {
    // A 40×22 logo frame at the left margin. The "Logo" placeholder text sits inside it.
    layout.shapes.push_back({.x = kLeft, .y = 12, .width = 40, .height = 22, .lineWidth = 0.2,
                             .lineColor = "#505050", .fill = "#f2f2f2", .radius = 2});
    layout.header.push_back(Text("Logo", kLeft + 14, 21, 14, 8));
    layout.header.back().italic = true;
    // The company lines start at x 60, to the right of the logo frame, which ends at 55.
    layout.header.push_back(Text("Ragione sociale della ditta", 60, 13, 75, 12, true));
    layout.header.push_back(Text("Via, numero civico - CAP Città (Prov.)", 60, 20, 75, 8));
    layout.header.push_back(Text("P.IVA 00000000000 - Tel. 000 000000", 60, 24.5, 75, 8));
    layout.header.push_back(Text("info@ditta.it", 60, 29, 75, 8));
    // Full-width rule at y 38, below the logo frame (bottom 34) and above kBlockTop.
    layout.shapes.push_back(
        {.kind = ShapeKind::Line, .x = kLeft, .y = 38, .width = kRight - kLeft, .height = 0, .lineWidth = 0.4});
}

// The addressee at the right, where a window envelope shows it.
void CustomerBlock(Layout& layout, const DefinitionList& variables) {
    layout.header.push_back(Text("Spett.le", 115, kBlockTop + 1.5, 40, 8));
    layout.header.back().italic = true;
    double y = kBlockTop + 6;
    // Places an item only when the variable exists, at the current y, and reports whether it did.
    // The caller therefore moves y down only after lines that actually printed.
    const auto add = [&](const char* name, const char* caption, double x, double width, bool bold) {
        if (!variables.Find(name)) return false;
        layout.header.push_back(Variable(name, caption, x, y, width, bold ? 10 : 9, bold));
        return true;
    };
    // The || means "fornitore" is tried only when "nominativo" is absent. Either one takes the
    // bold first line, 5.5 tall.
    if (add("nominativo", "", 115, 77, true) || add("fornitore", "", 115, 77, true)) y += 5.5;
    if (add("indirizzo", "", 115, 77, false)) y += 4.5;
    // "cap", "citta" and "pr" share one line at x 115, 128 and 181. y advances after that line
    // only through the "pr" call.
    add("cap", "", 115, 12, false);
    add("citta", "", 128, 52, false);
    if (add("pr", "", 181, 11, false)) y += 4.5;
    if (add("piva", "P.IVA ", 115, 77, false)) y += 4.5;
    if (add("codfis", "Cod. fiscale: ", 115, 77, false)) y += 4.5;
}

// The note across the page above the totals: however long it grows, the
// totals follow it and close the document on its last page.
void NoteBeforeTotals(LineTable& table, const DefinitionList& variables) {
    // Notes stack from y 1 inside the footer, each one info line plus 1 apart. At the end, y holds
    // the height the notes take.
    std::vector<HeaderItem> notes;
    double y = 1;
    for (const Definition& v : variables.Items())
        if (IsNote(v.name)) {
            notes.push_back(Variable(v.name, Caption(v.name), kLeft, y, kRight - kLeft, kInfoFont));
            y += LineHeight(kInfoFont) + 1;
        }
    // Without a note, the footer is left exactly as DefaultLayout made it.
    if (notes.empty()) return;
    // The totals move down by the notes' height plus 1. For example, two notes move them by 2 ×
    // (LineHeight(8) + 1) + 1.
    for (HeaderItem& item : table.footer) item.y += y + 1;
    table.footer.insert(table.footer.begin(), notes.begin(), notes.end());
}

// The lines, without the keys that link them to the document, across the
// text width from top down to the page's foot.
void FitTable(LineTable& table, double top, const DefinitionList& fields) {
    // Key columns go before sizing, so their room is shared among the columns that print.
    std::erase_if(table.columns, [](const TableColumn& c) { return IsKey(c.field); });
    // Sized again across the text width, now that the keys' room is free.
    std::vector<Definition> shown;
    for (const TableColumn& c : table.columns) {
        const Definition* f = fields.Find(c.field);
        // A column whose field is not among the fields is sized from a Definition carrying only
        // its name.
        shown.push_back(f ? *f : Definition{.name = c.field, .contents = {}});
    }
    const std::vector<double> widths = ColumnWidths(shown, table.fontSize, kRight - kLeft);
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        table.columns[i].width = widths[i];
        table.columns[i].title = ColumnTitle(table.columns[i].field);
    }
    // A title's longest word keeps to one line; the widest description gives
    // the room (a short text keeps room for its full length).
    std::optional<std::size_t> giver;
    // The giver is the widest text column without a full-length width. On a tie, the earlier
    // column stays the giver.
    for (std::size_t i = 0; i < table.columns.size(); ++i)
        if (ResolvedFormat(shown[i]) == ValueFormat::Text && FullLengthWidth(shown[i]) == 0 &&
            (!giver || table.columns[i].width > table.columns[*giver].width))
            giver = i;
    if (giver) {
        TableColumn* widest = &table.columns[*giver];
        for (TableColumn& c : table.columns) {
            double need = 0;
            // Each title needs its longest word's bold width plus 2.5, so no word breaks inside a
            // title.
            for (const QString& word : QString::fromStdString(c.title).split(QLatin1Char(' ')))
                need = std::max(need, TextWidth(word, table.fontSize, true) + 2.5);
            // The giver never shrinks below 20, and the inner max keeps clamp's upper bound at or
            // above 0. Example: giver 60 wide, a column 10 wide needing 14: grow = clamp(4, 0, 40)
            // = 4, giving 14 and 56.
            const double grow = std::clamp(need - c.width, 0.0, std::max(0.0, widest->width - 20));
            c.width += grow;
            widest->width -= grow;
        }
    }
    table.left = kLeft;
    table.top = top;
    table.bottom = kTableBottom;
    for (HeaderItem& f : table.footer) {
        // Footer items left of x 100 snap to the left margin. The others end flush at kRight by
        // their own width.
        f.x = f.x < 100 ? kLeft : kRight - f.width;
        // Variable items, including the notes inserted earlier, get their captions from Caption.
        // Sums and counts keep the captions DefaultLayout gave them.
        if (f.kind == ItemKind::Variable) f.caption = Caption(f.source);
    }
}

} // namespace

// The title comes from the layout file's stem, upper-cased: "ddt" gives "DOCUMENTO DI TRASPORTO",
// and an unknown stem such as "bolla" prints as "BOLLA".
std::string DocumentTitle(const std::filesystem::path& layoutFile) {
    static const std::map<std::string, std::string> titles = {
        {"FATTURA", "FATTURA"}, {"NOTAC", "NOTA DI CREDITO"}, {"DDT", "DOCUMENTO DI TRASPORTO"},
        {"PREVENTIVO", "PREVENTIVO"}, {"ORDIFOR", "ORDINE A FORNITORE"}, {"ORDICLI", "CONFERMA D'ORDINE"}};
    const std::string stem = QString::fromStdString(layoutFile.stem().string()).toUpper().toStdString();
    const auto found = titles.find(stem);
    return found != titles.end() ? found->second : stem;
}

Layout BusinessLayout(const std::string& title, const DefinitionList& variables, const DefinitionList& fields) {
    // The table's columns and its totals footer as a new layout sizes them.
    Layout layout = DefaultLayout(variables, fields);
    // Only the header is replaced. The table and its footer from DefaultLayout stay.
    layout.header.clear();
    layout.margins = {kLeft, 10, 210 - kRight, 10};
    CompanyBlock(layout);
    // Titles over 12 characters print at 12 instead of 16: "NOTA DI CREDITO" (15) at 12, "FATTURA"
    // at 16.
    layout.header.push_back(Text(title, 140, 12, kRight - 140, title.size() > 12 ? 12 : 16, true));
    layout.header.back().align = Align::Right;
    for (const Definition& v : variables.Items()) {
        // Every number variable goes at y 22 and every date at y 27. Several matches would print
        // on the same spot.
        if (IsNumber(v.name)) layout.header.push_back(Variable(v.name, "N. ", 140, 22, kRight - 140, 10, true));
        if (IsDate(v.name)) layout.header.push_back(Variable(v.name, "del ", 140, 27, kRight - 140, 10));
    }
    // Right-aligns the number and date items in the title column. The title at y 12 is already
    // right-aligned, and nothing else sits at x 140.
    for (HeaderItem& item : layout.header)
        if (item.y >= 22 && item.x == 140) item.align = Align::Right;
    CustomerBlock(layout, variables);

    // The other variables, one under the other beside the customer.
    double y = kBlockTop + 1;
    // The info column's line pitch: one 8-point line plus 0.4.
    const double step = LineHeight(kInfoFont) + 0.4;
    for (const Definition& v : variables.Items()) {
        // A variable the footer already prints, such as a total, is left out of the info column.
        const bool total = std::any_of(layout.table.footer.begin(), layout.table.footer.end(),
                                       [&](const HeaderItem& f) { return f.source == v.name; });
        if (IsNumber(v.name) || IsDate(v.name) || IsCustomer(v.name) || IsKey(v.name) || IsNote(v.name) || total)
            continue;
        // Width 92 reaches x 107, short of the addressee block at x 115.
        layout.header.push_back(Variable(v.name, Caption(v.name), kLeft, y, 92, kInfoFont));
        y += step;
    }

    NoteBeforeTotals(layout.table, variables);
    // The table starts at the lower of kBlockTop + 36 = 80 and 4 below the last info line.
    FitTable(layout.table, std::max(kBlockTop + 36, y + 4), fields);

    // The page number sits at y 282, below kTableBottom, right-aligned against kRight.
    HeaderItem page;
    page.kind = ItemKind::PageNumber;
    page.x = kRight - 45;
    page.y = 282;
    page.width = 45;
    page.fontSize = 8;
    page.align = Align::Right;
    layout.header.push_back(page);
    // The print date copies the page number's box and font, then moves to the left margin.
    HeaderItem printed = page;
    printed.kind = ItemKind::PrintDate;
    printed.caption = "Stampato il ";
    printed.x = kLeft;
    printed.align = Align::Left;
    layout.header.push_back(printed);
    return layout;
}

} // namespace report
