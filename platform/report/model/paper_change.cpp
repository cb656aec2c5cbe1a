#include "report/model/paper_change.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "report/model/layout_edits.h"

namespace report {

namespace {

constexpr double kLeastRoom = 1.0;   // margins that leave less than this are taken as none

// One side of the paper, before and after.
struct Side {
    double from, to, low, high;

    Side(double fromLength, double toLength, double lowMargin, double highMargin)
        : from(fromLength), to(toLength), low(lowMargin), high(highMargin) {
        if (RoomBefore() < kLeastRoom || RoomAfter() < kLeastRoom) low = high = 0;
    }
    double RoomBefore() const { return from - low - high; }
    double RoomAfter() const { return to - low - high; }
    double operator()(double at) const { return CarriedAlong(at, from, to, low, high); }
};

// A box's two edges carried along: its start and its new length.
void Carry(const Side& side, double& start, double& length) {
    const double end = side(start + length);
    start = side(start);
    length = end - start;
}

void CarryText(HeaderItem& item, const Side& across, const Side& down, double sizes) {
    Carry(across, item.x, item.width);
    if (item.height > 0) Carry(down, item.y, item.height);
    else item.y = down(item.y);
    item.fontSize *= sizes;
}

void CarryShape(Shape& shape, const Side& across, const Side& down, double sizes) {
    if (shape.kind != ShapeKind::Image) {
        Carry(across, shape.x, shape.width);
        Carry(down, shape.y, shape.height);
        return;
    }
    // An image keeps its proportions, from its top left corner.
    shape.x = across(shape.x);
    shape.y = down(shape.y);
    shape.width *= sizes;
    shape.height *= sizes;
}

// The table's columns keep their padding; the room for their texts, and
// their font, stretch so that the table spans what its edges span.
class TableStretch {
public:
    TableStretch(const LineTable& table, double stretchBefore, double stretchAfter)
        : padding_(2 * kCellPadding * static_cast<double>(table.columns.size())),
          // The table's width on the paper it was designed on.
          designed_((TableRight(table) - table.left) / stretchBefore),
          before_(TextRoom(stretchBefore)),
          after_(TextRoom(stretchAfter)) {}
    // The texts' room against the designed one, at a stretch of the paper.
    double TextRoom(double stretch) const {
        // A table that is nearly all padding (or a paper shrunk to a sliver) stretches as the paper.
        const double room = designed_ > padding_ ? (designed_ * stretch - padding_) / (designed_ - padding_) : stretch;
        return std::max(room, stretch / 10);
    }
    double Before() const { return before_; }
    double After() const { return after_; }
    double Width(double width) const {
        const double padding = std::min(width, 2 * kCellPadding);
        return (width - padding) * after_ / before_ + padding;
    }

private:
    double padding_, designed_, before_, after_;
};

// Where a point along the table goes: at the same share of its column.
double AlongColumns(double x, const LineTable& before, const LineTable& after, const Side& across) {
    for (int i = 0; i < static_cast<int>(before.columns.size()); ++i) {
        const double left = ColumnLeft(before, i);
        const double width = before.columns[static_cast<std::size_t>(i)].width;
        if (x < left || x > left + width || width <= 0) continue;
        return ColumnLeft(after, i) + (x - left) / width * after.columns[static_cast<std::size_t>(i)].width;
    }
    return across(x);
}

// Texts held at the least legible size on a smaller paper: what each is held
// at is a function of what the paper's stretch gives it, which the layout
// keeps, so that the next change starts from the stretched layout and the way
// back gives the layout again.
constexpr double kSame = 1e-9;

// The size a text is printed at where the paper's stretch (from the paper it
// was designed on) gives it `stretched`: never below the least legible size,
// nor below the size it was designed at when that was smaller.
double HeldSize(double stretched, double stretch) {
    return std::max(stretched, std::min(kMinFontSize, stretched / stretch));
}

void HoldText(double& fontSize, double& paperFontSize, double stretch) {
    const double held = HeldSize(fontSize, stretch);
    if (held <= fontSize) return;
    paperFontSize = fontSize;
    fontSize = held;
}

// Back to the stretched size, unless the text was given another size since.
void ReleaseText(double& fontSize, double& paperFontSize, double stretch) {
    if (paperFontSize > 0 && std::fabs(fontSize - HeldSize(paperFontSize, stretch)) < kSame) fontSize = paperFontSize;
    paperFontSize = 0;
}

double TextRoomOf(const TableColumn& column) { return column.width - std::min(column.width, 2 * kCellPadding); }

// The columns' widths once their text is held at `grow` times the stretched
// size: the narrow columns (units, rates, yes/no: a word each, which breaks
// unless it has the room) and then the numbers (right-aligned: they never
// wrap, and lose only their largest values) get that much more room for
// their text, as far as the wide texts (descriptions, long codes:
// left-aligned and wider than the columns' mean) can give it, down to the
// mean width. A wide text's room shrinks at most by the ratio its size grew:
// a description still holds a long word whole at the held size.
std::vector<double> SharedWidths(const std::vector<TableColumn>& columns, double grow) {
    double mean = 0;
    for (const TableColumn& c : columns) mean += c.width / static_cast<double>(columns.size());
    const auto gives = [&](const TableColumn& c) { return c.align != Align::Right && c.width > mean; };
    const auto number = [](const TableColumn& c) { return c.align == Align::Right; };
    const auto least = [&](const TableColumn& c) {
        return std::max(mean, c.width - TextRoomOf(c) + TextRoomOf(c) / grow);
    };
    double narrow = 0, numbers = 0, spare = 0;
    for (const TableColumn& c : columns) {
        if (gives(c)) spare += c.width - least(c);
        else (number(c) ? numbers : narrow) += TextRoomOf(c);
    }
    const double toNarrow = std::min((grow - 1) * narrow, spare);
    const double toNumbers = std::min((grow - 1) * numbers, spare - toNarrow);
    const double given = toNarrow + toNumbers;
    std::vector<double> widths;
    for (const TableColumn& c : columns) {
        if (given <= 0) widths.push_back(c.width);
        else if (gives(c)) widths.push_back(c.width - (c.width - least(c)) * given / spare);
        else if (number(c)) widths.push_back(c.width + TextRoomOf(c) * toNumbers / numbers);
        else widths.push_back(c.width + TextRoomOf(c) * toNarrow / narrow);
    }
    return widths;
}

// The footer's items follow their columns from before to table; across
// carries what lies beside the table.
void FollowColumns(LineTable& table, const LineTable& before, const Side& across) {
    for (HeaderItem& item : table.footer) {
        const double right = AlongColumns(item.x + item.width, before, table, across);
        item.x = AlongColumns(item.x, before, table, across);
        item.width = right - item.x;
    }
}

// The footer's items follow their columns from one set of widths to another on the same paper.
void FollowColumns(LineTable& table, const LineTable& before, double pageWidth) {
    FollowColumns(table, before, Side(pageWidth, pageWidth, 0, 0));
}

// How much the table's texts grew when held: the footer's rows spread as much.
double FooterSpread(const LineTable& table) {
    double spread = table.paperFontSize > 0 ? table.fontSize / table.paperFontSize : 1;
    for (const HeaderItem& item : table.footer)
        if (item.paperFontSize > 0) spread = std::max(spread, item.fontSize / item.paperFontSize);
    return spread;
}

// How much more room the columns' text needs once held: the ratio the
// table's text grew by, over what the stretch of its room already gave.
double HeldGrowth(const LineTable& t, double table, double textRoom) {
    return std::max(1.0, t.fontSize / t.paperFontSize * table / textRoom);
}

// The page's texts and the table on a paper whose stretches (from the paper
// the layout was designed on) are `texts` and `table` (its font), `textRoom`
// the stretch of the table's room for text.
void HoldTexts(Layout& layout, double texts, double table, double textRoom) {
    for (HeaderItem& item : layout.header) HoldText(item.fontSize, item.paperFontSize, texts);
    LineTable& t = layout.table;
    HoldText(t.fontSize, t.paperFontSize, table);
    for (HeaderItem& item : t.footer) HoldText(item.fontSize, item.paperFontSize, table);
    const double spread = FooterSpread(t);
    for (HeaderItem& item : t.footer) item.y *= spread;
    if (t.paperFontSize <= 0) return;
    // The columns hold what the stretched ones held, at the held size.
    const double grow = HeldGrowth(t, table, textRoom);
    const LineTable stretched = t;
    const std::vector<double> widths = SharedWidths(t.columns, grow);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        t.columns[i].paperWidth = t.columns[i].width;
        t.columns[i].width = widths[i];
    }
    FollowColumns(t, stretched, layout.pageWidth);
}

// The layout as the paper's stretch gave it, before another change.
void ReleaseTexts(Layout& layout, double texts, double table, double textRoom) {
    for (HeaderItem& item : layout.header) ReleaseText(item.fontSize, item.paperFontSize, texts);
    LineTable& t = layout.table;
    const double spread = FooterSpread(t);
    const bool held = t.paperFontSize > 0 && std::fabs(t.fontSize - HeldSize(t.paperFontSize, table)) < kSame;
    const double grow = held ? HeldGrowth(t, table, textRoom) : 1;
    ReleaseText(t.fontSize, t.paperFontSize, table);
    for (HeaderItem& item : t.footer) {
        ReleaseText(item.fontSize, item.paperFontSize, table);
        item.y /= spread;
    }
    // The stretched widths, unless a column was resized, added or removed since.
    LineTable stretched = t;
    bool kept = held;
    for (TableColumn& c : stretched.columns) {
        kept = kept && c.paperWidth > 0;
        c.width = c.paperWidth;
    }
    if (kept) {
        const std::vector<double> widths = SharedWidths(stretched.columns, grow);
        for (std::size_t i = 0; i < widths.size(); ++i) kept = kept && std::fabs(widths[i] - t.columns[i].width) < kSame;
    }
    if (kept) {
        const LineTable shared = t;
        for (std::size_t i = 0; i < t.columns.size(); ++i) t.columns[i].width = stretched.columns[i].width;
        FollowColumns(t, shared, layout.pageWidth);
    }
    for (TableColumn& c : t.columns) c.paperWidth = 0;
}

void CarryTable(Layout& layout, const Side& across, const Side& down, double widthBefore, double widthAfter,
                double heightBefore, double heightAfter) {
    LineTable& table = layout.table;
    const LineTable before = table;
    const TableStretch stretch(table, widthBefore, widthAfter);
    for (TableColumn& column : table.columns) column.width = stretch.Width(column.width);
    table.left = across(table.left);
    table.top = down(table.top);
    table.bottom = down(table.bottom);
    const double sizes = std::min(stretch.After(), heightAfter) / std::min(stretch.Before(), heightBefore);
    table.fontSize *= sizes;
    // The footer's items keep to their columns; their distances from the
    // footer's top follow their sizes.
    FollowColumns(table, before, across);
    for (HeaderItem& item : table.footer) {
        item.y *= sizes;
        item.height *= sizes;
        item.fontSize *= sizes;
    }
    // A column too narrow to edit, or a table that ran past the margin
    // already, is brought within the margins.
    for (TableColumn& column : table.columns) column.width = std::max(column.width, kMinColumnWidth);
    FitColumns(layout);
}

} // namespace

double CarriedAlong(double at, double from, double to, double low, double high) {
    if (at <= low) return at;
    if (at >= from - high) return at + (to - from);
    return low + (at - low) * (to - low - high) / (from - low - high);
}

void ChangePaper(Layout& layout, double width, double height) {
    const Margins& m = layout.margins;
    const Side across(layout.pageWidth, std::clamp(width, kMinPaperSide, kMaxPaperSide), m.left, m.right);
    const Side down(layout.pageHeight, std::clamp(height, kMinPaperSide, kMaxPaperSide), m.top, m.bottom);
    // Sizes follow the smaller stretch from the paper the layout was designed
    // on, so that texts fit their boxes both ways.
    const double designWidth = layout.designWidth > 0 ? layout.designWidth : across.RoomBefore();
    const double designHeight = layout.designHeight > 0 ? layout.designHeight : down.RoomBefore();
    const double widthBefore = across.RoomBefore() / designWidth, widthAfter = across.RoomAfter() / designWidth;
    const double heightBefore = down.RoomBefore() / designHeight, heightAfter = down.RoomAfter() / designHeight;
    const double sizes = std::min(widthAfter, heightAfter) / std::min(widthBefore, heightBefore);
    const bool designedHere = std::fabs(across.RoomAfter() - designWidth) < 1e-6 &&
                              std::fabs(down.RoomAfter() - designHeight) < 1e-6;
    layout.designWidth = designedHere ? 0 : designWidth;
    layout.designHeight = designedHere ? 0 : designHeight;

    const TableStretch table(layout.table, widthBefore, widthAfter);
    ReleaseTexts(layout, std::min(widthBefore, heightBefore), std::min(table.Before(), heightBefore), table.Before());

    for (HeaderItem& item : layout.header) CarryText(item, across, down, sizes);
    for (Shape& shape : layout.shapes) CarryShape(shape, across, down, sizes);
    layout.pageWidth = across.to;
    layout.pageHeight = down.to;
    CarryTable(layout, across, down, widthBefore, widthAfter, heightBefore, heightAfter);
    HoldTexts(layout, std::min(widthAfter, heightAfter), std::min(table.After(), heightAfter), table.After());

    // Only an object that lay in a margin it no longer fits comes back onto the paper.
    Selection page;
    for (int i = 0; i < static_cast<int>(layout.header.size()); ++i) page.push_back({Part::Item, i});
    for (int i = 0; i < static_cast<int>(layout.shapes.size()); ++i) page.push_back({Part::Shape, i});
    for (const ObjectRef& ref : page) {
        const QRectF b = Bounds(layout, ref);
        MoveObjects(layout, {ref}, QPointF(std::min(0.0, layout.pageWidth - b.right()),
                                           std::min(0.0, layout.pageHeight - b.bottom())));
    }
    SetTableLimits(layout, layout.table.top, layout.table.bottom);
}

Layout OnPaper(const Layout& layout, double width, double height, std::vector<PaperTrip>& trips) {
    constexpr std::size_t kRemembered = 20;
    if (width == layout.pageWidth && height == layout.pageHeight) return layout;
    if (!trips.empty() && trips.back().to == layout && trips.back().from.pageWidth == width &&
        trips.back().from.pageHeight == height) {
        Layout back = std::move(trips.back().from);
        trips.pop_back();
        return back;
    }
    Layout changed = layout;
    ChangePaper(changed, width, height);
    trips.push_back({layout, changed});
    if (trips.size() > kRemembered) trips.erase(trips.begin());
    return changed;
}

} // namespace report
