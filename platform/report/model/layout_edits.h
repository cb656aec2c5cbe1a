#pragma once
// The designer's edits as plain functions on a layout: finding, moving,
// resizing, aligning, copying, removing and stacking the page part's objects
// and arranging the line table. The designer runs each of them as one undo
// step (layout_document.h); they need no window.
#include <optional>
#include <vector>

#include <QPointF>
#include <QRectF>

#include "report/model/layout.h"

namespace report {

// One object of the layout: a text item of the page part, a drawn object,
// a column of the line table, or a text item of the table's footer.
enum class Part { Item, Shape, Column, Footer };

struct ObjectRef {
    Part part = Part::Item;
    int index = 0;
    auto operator<=>(const ObjectRef&) const = default;
};

using Selection = std::vector<ObjectRef>;

enum class Edge { Left, Right, Top, Bottom };

// What Copy keeps and Paste puts back.
struct Clip {
    std::vector<HeaderItem> items;
    std::vector<Shape> shapes;
    std::vector<HeaderItem> footer;
    bool Empty() const { return items.empty() && shapes.empty() && footer.empty(); }
};

bool Exists(const Layout& layout, ObjectRef ref);
// Every object, as the page draws them: drawn objects, texts, columns, footer.
Selection AllObjects(const Layout& layout);
// The text item of the page part or of the footer; nullptr for other objects.
const HeaderItem* TextItem(const Layout& layout, ObjectRef ref);
HeaderItem* TextItem(Layout& layout, ObjectRef ref);

// Where an object lies, in millimetres (a line's box may have no width or
// no height). A column: its cells from the titles to the table's end. A
// footer item: from the footer's top, which only a laid out page knows.
QRectF Bounds(const Layout& layout, ObjectRef ref);

// The objects at a point, topmost first (texts lie over drawn objects, later
// over earlier; footer items lie footerTop down the page); then the empty
// frames whose inside holds the point (a selected one counts where it lies)
// and the column there, its title row before those frames, its cells after
// them. tolerance widens thin lines.
Selection ObjectsAt(const Layout& layout, QPointF mm, double tolerance, double footerTop = -1,
                    const Selection& selected = {});
// The first of them.
std::optional<ObjectRef> ObjectAt(const Layout& layout, QPointF mm, double tolerance, double footerTop = -1,
                                  const Selection& selected = {});
// The objects (not columns) that a rubber band touches.
Selection ObjectsIn(const Layout& layout, const QRectF& band, double footerTop = -1);

// Where a new object of that size goes, inside the margins and off the
// lines' room (between the table's top and bottom, across the page): at
// wanted when it covers no other object there, else at the nearest such place
// on a 5 mm grid. Where the page has none, one that may shrink gets the
// largest free place down to half its size, keeping its proportions; else it
// goes over other objects above or below the lines, shrunk to the room there
// if it may; nowhere (nullopt) when even that room cannot hold it.
std::optional<QRectF> NewObjectBox(const Layout& layout, QSizeF size, QPointF wanted, double footerTop = -1,
                                   bool mayShrink = false);
// Where NewObjectBox puts an object that keeps its size.
std::optional<QPointF> FreePlace(const Layout& layout, QSizeF size, QPointF wanted, double footerTop = -1);

ObjectRef AddItem(Layout& layout, const HeaderItem& item);
ObjectRef AddShape(Layout& layout, const Shape& shape);
ObjectRef AddColumn(Layout& layout, const TableColumn& column);
ObjectRef AddFooterItem(Layout& layout, const HeaderItem& item);

// Moves objects by delta, as one block kept inside the margins; answers
// false where a margin held them short of delta.
bool MoveObjects(Layout& layout, const Selection& objects, QPointF delta);
// Gives an object a new box (a line: its two ends span the box); at least 1 mm
// wide; answers false where a margin held an edge short of the box.
bool SetBounds(Layout& layout, ObjectRef ref, const QRectF& box);

// A value to the nearest step of the grid (step <= 0: unchanged).
double Snap(double value, double step);

// Lines the objects up with the first one's edge, or gives them its width;
// false where a margin held one of them short.
bool AlignObjects(Layout& layout, const Selection& objects, Edge edge);
bool SameWidth(Layout& layout, const Selection& objects);

Clip Copy(const Layout& layout, const Selection& objects);
// Appends the clip's objects shifted by offset, or, where that covers
// another object, in the nearest free place (FreePlace; the offset where the
// page has no place off the lines); footer items keep the offset. Answers
// them, as selected; held, when given, tells whether a margin kept them short
// of where they were going.
Selection Paste(Layout& layout, const Clip& clip, QPointF offset, double footerTop = -1, bool* held = nullptr);
void Remove(Layout& layout, const Selection& objects);
// To the top (drawn last) or the bottom of their list; answers where they went.
Selection BringToFront(Layout& layout, const Selection& objects);
Selection SendToBack(Layout& layout, const Selection& objects);

inline constexpr double kMinColumnWidth = 3.0;

// Where a column starts (index = the column count: where the table ends).
double ColumnLeft(const LineTable& table, int index);
// Where the table ends: ColumnLeft of the column count.
double TableRight(const LineTable& table);
// Moves a column to another place in the table (0-based, clamped). Here and
// in every change of the columns only the footer's items that stand wholly
// under one column (its field's sum, a variable's value) follow it, their
// edges keeping their distance to its sides; the rest of the footer stays
// where and as wide as it was.
int MoveColumn(Layout& layout, int from, int to);
// The widest a column may be made: up to the next column's least width (the
// next gives the room), the last one up to the right margin; never less than
// it is.
double MaxColumnWidth(const Layout& layout, int index);
// At least kMinColumnWidth and at most MaxColumnWidth; the next column takes
// or gives the difference, so that the table keeps its width.
void ResizeColumn(Layout& layout, int index, double width);
// Removes columns with the footer items that stand under them.
void RemoveColumns(Layout& layout, const std::vector<int>& indexes);
// Brings what lies off the paper back onto it and gives a size to what has
// none (a layout from a file); answers how many values it changed, of which
// widened receives those that were widths under the least a box may have.
int BringIntoPage(Layout& layout, int* widened = nullptr);
// Shrinks the columns in proportion so that the table ends inside the right margin.
void FitColumns(Layout& layout);
// The column whose right edge is near x on the table's title row, if any.
std::optional<int> ColumnEdgeAt(const Layout& layout, QPointF mm, double tolerance);
// The column at x (its title row or cells), if any.
std::optional<int> ColumnAt(const Layout& layout, double x);
// The table's left edge, its footer sums going along.
void SetTableLeft(Layout& layout, double left);
// The table's top and bottom limits, at least one title row and one line apart.
void SetTableLimits(Layout& layout, double top, double bottom);

} // namespace report
