// The line table's columns: moving, resizing, removing them and fitting them
// to the paper, with the footer's items keeping to the columns they stand under.
#include <algorithm>
#include <cmath>

#include "report/model/layout_edits.h"

namespace report {

namespace {

constexpr double kMinItem = 1.0;
constexpr double kSlack = 0.01;   // what an item may stand past its column's side and still be under it

std::size_t At(int index) { return static_cast<std::size_t>(index); }

// The column a footer item follows: a sum of the column's field or a
// variable's value, standing wholly under it. Texts, counts, page numbers
// and boxes across several columns (a note, a totals block) follow none.
int Owner(const HeaderItem& item, const LineTable& table) {
    if (item.kind != ItemKind::Sum && item.kind != ItemKind::Variable) return -1;
    for (int i = 0; i < static_cast<int>(table.columns.size()); ++i) {
        const TableColumn& c = table.columns[At(i)];
        if (item.kind == ItemKind::Sum && item.source != c.field) continue;
        const double left = ColumnLeft(table, i);
        if (item.x >= left - kSlack && item.x + item.width <= left + c.width + kSlack) return i;
    }
    return -1;
}

// An item's distance to its column's side; one within the slack is none, so
// that an item flush with its column stays flush.
double Gap(double distance) { return std::fabs(distance) <= kSlack ? 0 : distance; }

// The footer after a change of the columns (moved[i]: the new place of
// column i, -1 when removed). An item that follows a column keeps its edges'
// distances to that column's sides, or goes with it; the others stay where
// and as wide as they were.
void FollowColumns(Layout& layout, const LineTable& before, const std::vector<int>& moved) {
    std::vector<HeaderItem> kept;
    for (HeaderItem item : layout.table.footer) {
        const int owner = Owner(item, before);
        const int to = owner < 0 ? owner : moved[At(owner)];
        if (owner >= 0 && to < 0) continue;
        if (owner >= 0) {
            const double oldLeft = ColumnLeft(before, owner);
            const double oldRight = oldLeft + before.columns[At(owner)].width;
            const double newLeft = ColumnLeft(layout.table, to);
            const double newWidth = layout.table.columns[At(to)].width;
            const double left = newLeft + std::min(Gap(item.x - oldLeft), newWidth);
            const double right = newLeft + newWidth - std::min(Gap(oldRight - item.x - item.width), newWidth);
            item.width = std::min(std::max(kMinItem, right - left), layout.pageWidth);
            item.x = std::clamp(left, 0.0, layout.pageWidth - item.width);
        }
        kept.push_back(item);
    }
    layout.table.footer = std::move(kept);
}

std::vector<int> Unchanged(const LineTable& table) {
    std::vector<int> moved(table.columns.size());
    for (std::size_t i = 0; i < moved.size(); ++i) moved[i] = static_cast<int>(i);
    return moved;
}

} // namespace

double TableRight(const LineTable& table) {
    return ColumnLeft(table, static_cast<int>(table.columns.size()));
}

double ColumnLeft(const LineTable& table, int index) {
    double x = table.left;
    for (int i = 0; i < index; ++i) x += table.columns[At(i)].width;
    return x;
}

int MoveColumn(Layout& layout, int from, int to) {
    auto& columns = layout.table.columns;
    if (!Exists(layout, {Part::Column, from})) return from;
    to = std::clamp(to, 0, static_cast<int>(columns.size()) - 1);
    const LineTable before = layout.table;
    const TableColumn column = columns[At(from)];
    columns.erase(columns.begin() + from);
    columns.insert(columns.begin() + to, column);
    std::vector<int> moved = Unchanged(before);
    for (int i = 0; i < static_cast<int>(moved.size()); ++i) {
        int place = i;
        if (i == from) place = to;
        else if (from < to && i > from && i <= to) place = i - 1;
        else if (to < from && i >= to && i < from) place = i + 1;
        moved[At(i)] = place;
    }
    FollowColumns(layout, before, moved);
    return to;
}

double MaxColumnWidth(const Layout& layout, int index) {
    if (!Exists(layout, {Part::Column, index})) return kMinColumnWidth;
    const LineTable& table = layout.table;
    const double own = table.columns[At(index)].width;
    const bool last = At(index) + 1 == table.columns.size();
    const double room = last ? layout.pageWidth - layout.margins.right - ColumnLeft(table, index)
                             : own + table.columns[At(index) + 1].width - kMinColumnWidth;
    return std::max({own, room, kMinColumnWidth});
}

void ResizeColumn(Layout& layout, int index, double width) {
    if (!Exists(layout, {Part::Column, index})) return;
    const LineTable before = layout.table;
    auto& columns = layout.table.columns;
    const double wanted = std::clamp(width, kMinColumnWidth, MaxColumnWidth(layout, index));
    // The next column gives or takes the difference: the table keeps its width.
    if (At(index) + 1 < columns.size()) {
        double& next = columns[At(index) + 1].width;
        next = std::max(columns[At(index)].width + next - wanted, std::min(next, kMinColumnWidth));
    }
    columns[At(index)].width = wanted;
    FollowColumns(layout, before, Unchanged(before));
}

void RemoveColumns(Layout& layout, const std::vector<int>& indexes) {
    const LineTable before = layout.table;
    std::vector<bool> gone(before.columns.size(), false);
    for (int i : indexes)
        if (Exists(layout, {Part::Column, i})) gone[At(i)] = true;
    std::vector<int> moved;
    std::vector<TableColumn> kept;
    for (std::size_t i = 0; i < gone.size(); ++i) {
        moved.push_back(gone[i] ? -1 : static_cast<int>(kept.size()));
        if (!gone[i]) kept.push_back(before.columns[i]);
    }
    if (kept.size() == before.columns.size()) return;
    layout.table.columns = std::move(kept);
    FollowColumns(layout, before, moved);
}

void FitColumns(Layout& layout) {
    LineTable& table = layout.table;
    const double total = TableRight(table) - table.left;
    const double room = layout.pageWidth - layout.margins.right - table.left;
    if (total <= 0 || total <= room) return;
    const LineTable before = table;
    // In proportion; a column that would go under the least width keeps the
    // least, and the others share what it leaves.
    std::vector<bool> least(table.columns.size(), false);
    for (bool more = true; more;) {
        double fixed = 0, shared = 0;
        for (std::size_t i = 0; i < least.size(); ++i)
            if (least[i]) fixed += kMinColumnWidth;
            else shared += before.columns[i].width;
        const double share = shared > 0 ? std::max(room - fixed, 0.0) / shared : 0;
        more = false;
        for (std::size_t i = 0; i < least.size(); ++i) {
            if (!least[i] && before.columns[i].width * share < kMinColumnWidth) least[i] = more = true;
            table.columns[i].width = least[i] ? kMinColumnWidth : before.columns[i].width * share;
        }
    }
    FollowColumns(layout, before, Unchanged(before));
}

std::optional<int> ColumnEdgeAt(const Layout& layout, QPointF mm, double tolerance) {
    const LineTable& table = layout.table;
    if (mm.y() < table.top - tolerance || mm.y() > table.bottom + tolerance) return std::nullopt;
    double x = table.left;
    for (int i = 0; i < static_cast<int>(table.columns.size()); ++i) {
        x += table.columns[At(i)].width;
        if (std::fabs(mm.x() - x) <= tolerance) return i;
    }
    return std::nullopt;
}

std::optional<int> ColumnAt(const Layout& layout, double x) {
    double left = layout.table.left;
    for (int i = 0; i < static_cast<int>(layout.table.columns.size()); ++i) {
        const double right = left + layout.table.columns[At(i)].width;
        if (x >= left && x < right) return i;
        left = right;
    }
    return std::nullopt;
}

void SetTableLeft(Layout& layout, double left) {
    const LineTable& before = layout.table;
    // Inside the margins, its right end too, as everything placed; a table
    // past one already may stay where it is.
    const Margins& m = layout.margins;
    const double low = std::max(0.0, std::min(m.left, before.left));
    const double high = std::max({low, before.left, layout.pageWidth - m.right - (TableRight(before) - before.left)});
    const double shift = std::clamp(left, low, std::min(high, layout.pageWidth - kMinColumnWidth)) - before.left;
    layout.table.left += shift;
    // The footer goes along whole, each item kept on the paper.
    for (HeaderItem& item : layout.table.footer)
        item.x = std::clamp(item.x + shift, 0.0, std::max(0.0, layout.pageWidth - item.width));
}

} // namespace report
