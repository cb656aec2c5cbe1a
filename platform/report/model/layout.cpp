/*
 * Helpers over a Layout: counts checked against the designer's limits, page orientation and paper
 * validation, item and footer heights, and conversion of formats, kinds and alignments to and from
 * the names used in the layout file. Two small lookup tables handle the names, and their first
 * entry is the default for any unknown input.
 */
#include "report/model/layout.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace report {

double LineHeight(double fontSize) {
    // One point is 25.4/72 mm; a third more leaves room between lines.
    return fontSize * 25.4 / 72.0 * 1.35;
}

std::size_t ObjectCount(const Layout& layout) {
    // Header items, shapes, table columns and footer items each count once; the margins and the
    // table itself do not.
    return layout.header.size() + layout.shapes.size() + layout.table.columns.size() + layout.table.footer.size();
}

std::size_t TextLength(const Layout& layout) {
    // Characters, not bytes: a byte that continues a UTF-8 sequence is not counted.
    const auto characters = [](const std::string& text) {
        return static_cast<std::size_t>(
            std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    };
    std::size_t total = 0;
    // Header and footer both hold HeaderItem, so one loop walks both through pointers.
    for (const auto* items : {&layout.header, &layout.table.footer})
        for (const HeaderItem& item : *items) total += characters(item.source) + characters(item.caption);
    for (const TableColumn& column : layout.table.columns) total += characters(column.field) + characters(column.title);
    return total;
}

Orientation PageOrientation(const Layout& layout) {
    return layout.pageWidth > layout.pageHeight ? Orientation::Landscape : Orientation::Portrait;
}

void SetPaper(Layout& layout, double side1, double side2, Orientation orientation) {
    // Sorting the sides lets a caller pass them in either order: 297 and 210 with Landscape give a
    // page 297 wide and 210 high.
    const double shorter = std::min(side1, side2);
    const double longer = std::max(side1, side2);
    const bool landscape = orientation == Orientation::Landscape;
    layout.pageWidth = landscape ? longer : shorter;
    layout.pageHeight = landscape ? shorter : longer;
}

std::string PaperProblem(const Layout& layout) {
    for (const double side : {layout.pageWidth, layout.pageHeight}) {
        // The first side out of range stops the loop; the message shows both sides and the allowed
        // range.
        if (std::isfinite(side) && side >= kMinPaperSide && side <= kMaxPaperSide) continue;
        std::ostringstream reason;
        reason << "foglio di " << layout.pageWidth << " x " << layout.pageHeight << " mm (ammessi da "
               << kMinPaperSide << " a " << kMaxPaperSide << " mm per lato)";
        return reason.str();
    }
    return {};
}

double ItemHeight(const HeaderItem& item) {
    // A zero or negative height means one line at the item's own font size.
    return item.height > 0 ? item.height : LineHeight(item.fontSize);
}

double FooterHeight(const LineTable& table) {
    // Starting from 0, an empty footer has height 0, and items placed above the footer's top
    // cannot make it negative.
    double bottom = 0;
    for (const HeaderItem& item : table.footer) bottom = std::max(bottom, item.y + ItemHeight(item));
    return bottom;
}

namespace {

constexpr std::pair<ValueFormat, const char*> kFormatNames[] = {
    {ValueFormat::Auto, "auto"},     {ValueFormat::Text, "text"},     {ValueFormat::Amount, "amount"},
    {ValueFormat::Date, "date"},     {ValueFormat::Number, "number"}, {ValueFormat::YesNo, "yesno"},
};

constexpr std::pair<ItemKind, const char*> kKindNames[] = {
    {ItemKind::Variable, "variable"}, {ItemKind::Text, "text"}, {ItemKind::Sum, "sum"}, {ItemKind::Count, "count"},
    {ItemKind::PageNumber, "pageNumber"}, {ItemKind::PrintDate, "printDate"},
};

// A name from a table of pairs, or the first entry's value for an unknown one.
template <class Enum, std::size_t N>
Enum FromName(const std::pair<Enum, const char*> (&names)[N], const std::string& name) {
    for (const auto& [value, text] : names)
        if (name == text) return value;
    // Unknown names fall back to the first entry, so table order matters: Auto and Variable come
    // first.
    return names[0].first;
}

template <class Enum, std::size_t N>
const char* NameOf(const std::pair<Enum, const char*> (&names)[N], Enum value) {
    for (const auto& [v, text] : names)
        if (v == value) return text;
    // A value missing from the table would get the first entry's name.
    return names[0].second;
}

} // namespace

const char* FormatName(ValueFormat format) { return NameOf(kFormatNames, format); }
ValueFormat FormatFromName(const std::string& name) { return FromName(kFormatNames, name); }
const char* KindName(ItemKind kind) { return NameOf(kKindNames, kind); }
ItemKind KindFromName(const std::string& name) { return FromName(kKindNames, name); }

const char* AlignName(Align align) {
    switch (align) {
    case Align::Center: return "center";
    case Align::Right: return "right";
    // Left shares the final return with any value not matched above.
    case Align::Left: break;
    }
    return "left";
}

Align AlignFromName(const std::string& name) {
    if (name == "center") return Align::Center;
    if (name == "right") return Align::Right;
    return Align::Left;
}

} // namespace report
