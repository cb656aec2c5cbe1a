// Where a new object goes: the free place nearest to where it is wanted,
// off the lines' room.
#include <algorithm>
#include <cmath>
#include <optional>

#include "report/model/layout_edits.h"

namespace report {

namespace {

constexpr double kPlaceStep = 5.0;   // candidate places, on a grid of this step
constexpr double kRoom = 1.0;        // the least gap kept to the other objects
constexpr double kLeastShare = 0.5;  // a new drawn object shrinks to no less than this share of its size
constexpr double kShrinkStep = 0.05;
constexpr double kLeastSide = 1.0;   // a shrunk object keeps at least this much of each side it has

// The objects a new one must not cover, each widened by the gap.
std::vector<QRectF> Taken(const Layout& layout, double footerTop) {
    std::vector<QRectF> taken;
    const auto add = [&](ObjectRef ref, double down) {
        taken.push_back(Bounds(layout, ref).translated(0, down).adjusted(-kRoom, -kRoom, kRoom, kRoom));
    };
    for (int i = 0; i < static_cast<int>(layout.header.size()); ++i) add({Part::Item, i}, 0);
    for (int i = 0; i < static_cast<int>(layout.shapes.size()); ++i) add({Part::Shape, i}, 0);
    if (footerTop >= 0)
        for (int i = 0; i < static_cast<int>(layout.table.footer.size()); ++i) add({Part::Footer, i}, footerTop);
    return taken;
}

// The lines' room: across the page between the table's top and bottom, as
// the designer marks it; the document's lines print there.
QRectF LinesRoom(const Layout& layout) {
    const LineTable& table = layout.table;
    return QRectF(QPointF(0, table.top - kRoom), QPointF(layout.pageWidth, table.bottom + kRoom));
}

bool Overlaps(const std::vector<QRectF>& taken, const QRectF& box) {
    // A line's box has no height or width: compare edges, not areas.
    return std::any_of(taken.begin(), taken.end(), [&](const QRectF& t) {
        return box.left() < t.right() && box.right() > t.left() && box.top() < t.bottom() && box.bottom() > t.top();
    });
}

// The place inside the margins nearest to wanted (itself, or one on the
// grid) where a box of that size covers none of taken.
std::optional<QPointF> Nearest(const Layout& layout, const std::vector<QRectF>& taken, QSizeF size, QPointF wanted) {
    const Margins& m = layout.margins;
    const double right = std::max(m.left, layout.pageWidth - m.right - size.width());
    const double bottom = std::max(m.top, layout.pageHeight - m.bottom - size.height());
    // Wanted, moved inside the margins as far as a box of that size allows.
    const QPointF start(std::clamp(wanted.x(), m.left, right), std::clamp(wanted.y(), m.top, bottom));
    if (!Overlaps(taken, QRectF(start, size))) return start;
    std::optional<QPointF> best;
    double bestDistance = 0;
    for (double x = m.left; x <= right; x += kPlaceStep)
        for (double y = m.top; y <= bottom; y += kPlaceStep) {
            const double distance = std::hypot(x - start.x(), y - start.y());
            if ((best && distance >= bestDistance) || Overlaps(taken, QRectF(QPointF(x, y), size))) continue;
            best = QPointF(x, y);
            bestDistance = distance;
        }
    return best;
}

// Where a box of that size, shrunk to fit when it may, lies nearest to wanted
// in the room above or below the lines' room inside the margins, whatever
// else lies there.
std::optional<QRectF> OffTheLines(const Layout& layout, QSizeF size, QPointF wanted, bool mayShrink) {
    const Margins& m = layout.margins;
    const QRectF lines = LinesRoom(layout);
    const double left = m.left;
    const double right = layout.pageWidth - m.right;
    std::optional<QRectF> best;
    for (const auto& [top, bottom] : {std::pair{m.top, lines.top()}, std::pair{lines.bottom(), layout.pageHeight - m.bottom}}) {
        double share = 1;
        if (mayShrink) {
            if (size.height() > 0) share = std::min(share, (bottom - top) / size.height());
            if (size.width() > 0) share = std::min(share, (right - left) / size.width());
        }
        const QSizeF fitted = size * share;
        const bool tooSmall = (size.height() > 0 && fitted.height() < kLeastSide) ||
                              (size.width() > 0 && fitted.width() < kLeastSide);
        if (tooSmall || fitted.height() > bottom - top || fitted.width() > right - left) continue;
        const QPointF at(std::clamp(wanted.x(), left, right - fitted.width()),
                         std::clamp(wanted.y(), top, bottom - fitted.height()));
        const QRectF box(at, fitted);
        const auto distance = [&](const QRectF& b) { return std::hypot(b.x() - wanted.x(), b.y() - wanted.y()); };
        if (!best || distance(box) < distance(*best)) best = box;
    }
    return best;
}

} // namespace

std::optional<QRectF> NewObjectBox(const Layout& layout, QSizeF size, QPointF wanted, double footerTop, bool mayShrink) {
    std::vector<QRectF> taken = Taken(layout, footerTop);
    taken.push_back(LinesRoom(layout));
    // Free room off the lines, at the object's size or, for one that may, smaller.
    for (double share = 1; share >= kLeastShare - 1e-9; share -= kShrinkStep) {
        const QSizeF tried = size * share;
        if (const std::optional<QPointF> at = Nearest(layout, taken, tried, wanted)) return QRectF(*at, tried);
        if (!mayShrink) break;
    }
    // None: off the lines still, over what lies there, seen at once and moved
    // by hand; never among the lines, where the document's lines print.
    return OffTheLines(layout, size, wanted, mayShrink);
}

std::optional<QPointF> FreePlace(const Layout& layout, QSizeF size, QPointF wanted, double footerTop) {
    const std::optional<QRectF> box = NewObjectBox(layout, size, wanted, footerTop, false);
    if (!box) return std::nullopt;
    return box->topLeft();
}

} // namespace report
