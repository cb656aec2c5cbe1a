// The designer's edits on a layout, without windows: finding objects,
// moving and resizing them on the paper, aligning, copying, stacking, the
// table's columns and limits, and one undo step per edit or drag.
#include <cmath>
#include <filesystem>

#include <unistd.h>

#include <QLineF>

#include <gtest/gtest.h>

#include "report/designer/layout_document.h"
#include "report/designer/object_outline.h"
#include "report/designer/page_canvas.h"
#include "report/designer/page_setup_dialog.h"
#include "report/model/layout_file.h"
#include "support/qt_application.h"

namespace {

using namespace report;

// A header text with the fixed source "testo"; every other field keeps its default.
HeaderItem Text(double x, double y, double width) {
    HeaderItem item;
    item.kind = ItemKind::Text;
    item.source = "testo";
    item.x = x;
    item.y = y;
    item.width = width;
    return item;
}

Shape Frame(double x, double y, double w, double h) {
    Shape s;
    s.x = x;
    s.y = y;
    s.width = w;
    s.height = h;
    return s;
}

// Two texts, a frame from 100 to 180 mm across and 30 to 70 down, and a table from 10 mm with
// three 30 mm columns: codice 10–40, articolo 40–70 and importo 70–100. The table's rows run from
// 120 to 270 mm.
Layout Sample() {
    Layout layout;
    AddItem(layout, Text(20, 20, 50));
    AddItem(layout, Text(40, 60, 30));
    AddShape(layout, Frame(100, 30, 80, 40));   // a hollow frame
    layout.table.left = 10;
    layout.table.top = 120;
    layout.table.bottom = 270;
    for (const char* f : {"codice", "articolo", "importo"}) AddColumn(layout, {f, f, 30, Align::Left, ValueFormat::Auto});
    return layout;
}

TEST(LayoutEdits, ObjectsAreFoundTopmostFirstAndFramesByTheirBorder) {
    Layout layout = Sample();
    AddItem(layout, Text(110, 40, 30));          // inside the frame
    // Later objects lie on top, so lookups go from the last added back to the first.
    EXPECT_EQ(ObjectAt(layout, {25, 22}, 1), (ObjectRef{Part::Item, 0}));
    EXPECT_EQ(ObjectAt(layout, {115, 41}, 1), (ObjectRef{Part::Item, 2}));
    // This point is 0.5 mm inside the frame's left border.
    EXPECT_EQ(ObjectAt(layout, {100.5, 50}, 1), (ObjectRef{Part::Shape, 0})) << "the border";
    EXPECT_EQ(ObjectAt(layout, {160, 60}, 1), (ObjectRef{Part::Shape, 0})) << "its inside, where nothing else is";
    Shape box = Frame(150, 50, 20, 15);
    box.fill = "#e6e6e6";
    AddShape(layout, box);
    // After being sent to the back, the filled box becomes shape 0 and the frame becomes shape 1,
    // which the checks below rely on.
    SendToBack(layout, {{Part::Shape, 1}});
    EXPECT_EQ(ObjectAt(layout, {160, 60}, 1), (ObjectRef{Part::Shape, 0})) << "a filled box is taken anywhere";
    EXPECT_EQ(ObjectAt(layout, {160, 60}, 1, -1, {{Part::Shape, 1}}), (ObjectRef{Part::Shape, 1}))
        << "a chosen frame is taken by its inside over what lies below it";
    // Only the frame's border is at this point; the text starting at x 110 lies 9.5 mm away.
    EXPECT_EQ(ObjectsAt(layout, {100.5, 41}, 1), (Selection{{Part::Shape, 1}})) << "not the text, 9 mm away";
    EXPECT_EQ(ObjectAt(layout, {45, 200}, 1), (ObjectRef{Part::Column, 1}));
    // 0.4 mm from x 70, the edge between articolo and importo, which is numbered 1 after the
    // column on its left.
    EXPECT_EQ(ColumnEdgeAt(layout, {70.4, 125}, 1), 1);
    // The band from (30, 55) to (120, 70) takes the second text and the frame. In the result,
    // shapes are listed before items.
    const Selection band = ObjectsIn(layout, QRectF(QPointF(30, 55), QPointF(120, 70)));
    EXPECT_EQ(band, (Selection{{Part::Shape, 1}, {Part::Item, 1}}));
}

TEST(LayoutEdits, FooterItemsLieBelowTheLinesAndAreEditedLikeTheOthers) {
    Layout layout = Sample();
    HeaderItem sum = Text(70, 2, 30);
    sum.kind = ItemKind::Sum;
    const ObjectRef ref = AddFooterItem(layout, sum);
    // The fourth argument gives the footer's top. Footer item y is measured from there, so y 163
    // falls on the sum placed at y 2.
    EXPECT_EQ(ObjectAt(layout, {80, 160 + 3}, 1), (ObjectRef{Part::Column, 2})) << "no footer known: the column";
    EXPECT_EQ(ObjectAt(layout, {80, 160 + 3}, 1, 160), ref);
    EXPECT_EQ(ObjectsIn(layout, QRectF(65, 150, 10, 20), 160), (Selection{ref}));
    MoveObjects(layout, {ref}, {5, -10});
    EXPECT_EQ(layout.table.footer[0].x, 75);
    // The move asks for y −8, but a footer item stops at the footer's top, at 0.
    EXPECT_EQ(layout.table.footer[0].y, 0) << "not above the footer's top";
    EXPECT_EQ(Paste(layout, Copy(layout, {ref}), {0, 5}), (Selection{{Part::Footer, 1}}));
    Remove(layout, {ref});
    ASSERT_EQ(layout.table.footer.size(), 1u);
    // Once the original is removed, the paste, placed 5 mm lower, is the only footer item left.
    EXPECT_EQ(layout.table.footer[0].y, 5);
}

TEST(LayoutEdits, MovesAndResizesStayOnThePaperAndSnapToTheGrid) {
    Layout layout = Sample();
    // Item 0 at x 20 can move only 10 mm left before reaching the 10 mm margin. The block moves as
    // one, so the frame also moves just 10 mm, to 90.
    MoveObjects(layout, {{Part::Item, 0}, {Part::Shape, 0}}, {-30, 5});
    EXPECT_EQ(layout.header[0].x, layout.margins.left) << "stopped at the margin";
    EXPECT_EQ(layout.shapes[0].x, 90) << "and the other with it, as one block";
    EXPECT_EQ(layout.shapes[0].y, 35);
    SetBounds(layout, {Part::Shape, 0}, QRectF(QPointF(80, 30), QPointF(300, 20)));
    // Corners (80, 30) and (300, 20) give a rectangle from y 20 to 30. Its right side is cut to
    // 200, leaving a width of 120.
    EXPECT_EQ(Bounds(layout, {Part::Shape, 0}), QRectF(80, 20, 120, 10)) << "normalised and cut at the margin";
    Shape line = Frame(10, 100, 50, 0);
    line.kind = ShapeKind::Line;
    const ObjectRef lineRef = AddShape(layout, line);
    // A start at 5 is moved to the 10 mm margin. The end stays at 85, giving a width of 75, and
    // the 12 mm height is ignored.
    SetBounds(layout, lineRef, QRectF(5, 100, 80, 12));
    EXPECT_EQ(layout.shapes[1].height, 0) << "a horizontal line stays horizontal";
    EXPECT_EQ(layout.shapes[1].x, layout.margins.left);
    EXPECT_EQ(layout.shapes[1].width, 75) << "from the left margin";
    // Snap rounds to the nearest multiple of the step; a step of 0 leaves the value as it is.
    EXPECT_DOUBLE_EQ(Snap(12.4, 5), 10);
    EXPECT_DOUBLE_EQ(Snap(12.6, 5), 15);
    EXPECT_DOUBLE_EQ(Snap(12.6, 0), 12.6);
}

TEST(LayoutEdits, LinesResizeAlongTheirLengthAndKeepTheirThickness) {
    Layout layout = Sample();
    // A negative height makes the line rise from its start at (40, 60) towards (60, 50).
    Shape slant = Frame(40, 60, 20, -10);   // rising to the right
    slant.kind = ShapeKind::Line;
    slant.lineWidth = 0.5;
    const ObjectRef flat = AddShape(layout, Shape{ShapeKind::Line, 20, 100, 50, 0});
    const ObjectRef upright = AddShape(layout, Shape{ShapeKind::Line, 30, 150, 0, 40});
    const ObjectRef slanting = AddShape(layout, slant);
    SetBounds(layout, flat, QRectF(10, 100, 190, 0));
    EXPECT_EQ(Bounds(layout, flat), QRectF(10, 100, 190, 0));
    SetBounds(layout, upright, QRectF(30, 120, 0, 400));
    // The line is asked to reach 520 mm down and is cut at the bottom margin.
    EXPECT_EQ(Bounds(layout, upright), QRectF(30, 120, 0, layout.pageHeight - layout.margins.bottom - 120))
        << "cut at the bottom margin";
    SetBounds(layout, slanting, QRectF(40, 50, 30, 10));
    // The new box runs from (40, 50) to (70, 60). The line stays rising from (40, 60), now 30 mm
    // long, with its 0.5 mm thickness kept.
    EXPECT_EQ(layout.shapes[3], (Shape{slant.kind, 40, 60, 30, -10, 0.5})) << "still rising, as thick";
}

TEST(PaperChange, OnAnotherPaperAllStaysInsideTheMarginsApartInBlocksAndComesBack) {
    Layout a4 = Sample();                                      // margins of 10 mm
    const ObjectRef cap = AddItem(a4, Text(115, 60, 12));
    const ObjectRef city = AddItem(a4, Text(128.5, 60, 52));   // 1.5 mm after the cap, to the right margin
    const ObjectRef box = AddShape(a4, Frame(150, 85, 45, 12));
    const ObjectRef boxed = AddItem(a4, Text(151, 86, 43));    // inside the frame
    AddItem(a4, Text(150, 282, 50));                           // a page number at the foot
    HeaderItem sum = Text(70, 2, 30);
    sum.kind = ItemKind::Sum;
    sum.source = "importo";
    AddFooterItem(a4, sum);
    Selection page = AllObjects(a4);
    // Footer items are left out here, because they move with the table; that is checked separately
    // below.
    std::erase_if(page, [](ObjectRef r) { return r.part == Part::Footer; });
    for (const QSizeF paper : {QSizeF(148, 210), QSizeF(297, 210), QSizeF(215.9, 279.4)}) {
        Layout other = a4;
        ChangePaper(other, paper.width(), paper.height());
        // The room inside 10 mm margins on the new paper, widened by 1e-9 so floating-point error
        // does not fail containment.
        const QRectF room = QRectF(10, 10, paper.width() - 20, paper.height() - 20).adjusted(-1e-9, -1e-9, 1e-9, 1e-9);
        for (const ObjectRef& r : page) {
            EXPECT_TRUE(room.contains(Bounds(other, r))) << paper.width() << " object " << int(r.part) << r.index;
            for (const ObjectRef& s : page)
                if (r < s && !Bounds(a4, r).intersects(Bounds(a4, s))) {
                    EXPECT_FALSE(Bounds(other, r).intersects(Bounds(other, s))) << paper.width() << " " << r.index;
                }
        }
        EXPECT_NEAR(Bounds(other, {Part::Footer, 0}).right(), Bounds(other, {Part::Column, 2}).right(), 1e-9)
            << "the footer went with the table";
        EXPECT_TRUE(Bounds(other, box).contains(Bounds(other, boxed))) << "a block keeps its shape";
        // The 1.5 mm gap between the two texts must stay positive and under 2.5 mm.
        const double gap = Bounds(other, city).left() - Bounds(other, cap).right();
        EXPECT_TRUE(gap > 0 && gap < 2.5) << gap;
        ChangePaper(other, 210, 297);
        for (const ObjectRef& r : AllObjects(a4)) {
            const QRectF was = Bounds(a4, r), is = Bounds(other, r);
            EXPECT_NEAR(QLineF(was.topLeft(), is.topLeft()).length() + QLineF(was.bottomRight(), is.bottomRight()).length(),
                        0, 1e-9) << paper.width();
        }
        // Once back on A4, no design width is remembered any more.
        EXPECT_EQ(other.designWidth, 0) << "back on the paper it was designed on";
    }
    // Landscape, an object moved there, and back: the move is kept.
    std::vector<PaperTrip> trips;
    // OnPaper records each trip, so that a trip back can carry the changes made meanwhile.
    Layout turned = OnPaper(a4, 297, 210, trips);
    MoveObjects(turned, {cap}, {30, 0});
    const double moved = turned.header[static_cast<std::size_t>(cap.index)].x;
    turned = OnPaper(turned, 210, 297, trips);
    // The cap's x, moved 30 mm while in landscape, is carried back to portrait along the width
    // with 10 mm margins.
    EXPECT_DOUBLE_EQ(turned.header[static_cast<std::size_t>(cap.index)].x, CarriedAlong(moved, 297, 210, 10, 10));
    EXPECT_GT(turned.header[static_cast<std::size_t>(cap.index)].x, a4.header[static_cast<std::size_t>(cap.index)].x);
    // A side outside 50-1000 mm is brought within them.
    ChangePaper(turned, 20, 5000);
    EXPECT_EQ(QSizeF(turned.pageWidth, turned.pageHeight), QSizeF(kMinPaperSide, kMaxPaperSide));
}

TEST(LayoutEdits, AlignSameWidthCopyRemoveAndStacking) {
    Layout layout = Sample();
    const Selection both{{Part::Item, 0}, {Part::Item, 1}, {Part::Shape, 0}};
    // Aligned to the first selected item, at x 20.
    AlignObjects(layout, both, Edge::Left);
    EXPECT_EQ(layout.header[1].x, 20);
    EXPECT_EQ(layout.shapes[0].x, 20);
    AlignObjects(layout, both, Edge::Bottom);
    EXPECT_DOUBLE_EQ(Bounds(layout, {Part::Item, 1}).bottom(), Bounds(layout, {Part::Item, 0}).bottom());
    // Aligning the 40 mm frame's bottom to text 0 would take its top above the margin, so it stops
    // there.
    EXPECT_EQ(layout.shapes[0].y, layout.margins.top) << "a box taller than the anchor stops at the top margin";
    // Every selected object takes the first one's width, 50 mm.
    SameWidth(layout, both);
    EXPECT_EQ(layout.header[1].width, 50);
    EXPECT_EQ(layout.shapes[0].width, 50);

    const Selection pasted = Paste(layout, Copy(layout, {{Part::Item, 1}, {Part::Shape, 0}}), {5, 5});
    // The pasted shape and text are appended, and shapes come first in the returned selection.
    EXPECT_EQ(pasted, (Selection{{Part::Shape, 1}, {Part::Item, 2}}));
    EXPECT_EQ(layout.header[2].x, layout.header[1].x + 5);

    // The copy at x 25 moves from index 2 to 0, and the returned selection names its new place.
    EXPECT_EQ(SendToBack(layout, {{Part::Item, 2}}), (Selection{{Part::Item, 0}}));
    EXPECT_EQ(layout.header[0].x, 25);
    EXPECT_EQ(BringToFront(layout, {{Part::Item, 0}}), (Selection{{Part::Item, 2}}));
    EXPECT_EQ(layout.header[2].x, 25);

    Remove(layout, {{Part::Item, 0}, {Part::Item, 2}, {Part::Column, 0}});
    ASSERT_EQ(layout.header.size(), 1u);
    // x 20 is the other text, which stays; both the original and its copy at 25 are gone.
    EXPECT_EQ(layout.header[0].x, 20) << "the pasted copy (at 25) went with the first item";
    ASSERT_EQ(layout.table.columns.size(), 2u);
    EXPECT_EQ(layout.table.columns[0].field, "articolo");
}

TEST(LayoutEdits, ColumnsReorderAndResizeAndTheTableKeepsItsRoom) {
    Layout layout = Sample();
    HeaderItem sum = Text(75, 2, 25);   // right-aligned under "importo", 70 to 100
    sum.kind = ItemKind::Sum;
    sum.source = "importo";
    AddFooterItem(layout, sum);
    // MoveColumn returns the column's new index. importo now spans 10–40, and its sum keeps its 5
    // mm offset, moving to 15.
    EXPECT_EQ(MoveColumn(layout, 2, 0), 0);
    EXPECT_EQ(layout.table.columns[0].field, "importo");
    EXPECT_EQ(Bounds(layout, {Part::Footer, 0}), QRectF(15, 2, 25, ItemHeight(sum))) << "the sum went along";
    // importo becomes 10–50. The sum's right edge follows to 50.
    ResizeColumn(layout, 0, 40);
    EXPECT_EQ(Bounds(layout, {Part::Footer, 0}).right(), 50) << "its right edge keeps to the column's";
    SetTableLeft(layout, 20);
    EXPECT_EQ(layout.table.footer[0].x, 25);
    // Index 9 is past the end, so the column goes to the last place, 2.
    EXPECT_EQ(MoveColumn(layout, 0, 9), 2) << "clamped to the last place";
    // The extra 10 mm given to importo came out of codice: 20 + 20 + 30 + 40 = 110.
    EXPECT_EQ(Bounds(layout, {Part::Footer, 0}).right(), 20 + 20 + 30 + 40) << "codice gave importo its room";
    ResizeColumn(layout, 1, 1);
    // A request for 1 mm gives 3 mm.
    EXPECT_EQ(layout.table.columns[1].width, 3);
    // The next column takes up the difference, so the table's right edge stays at 110.
    EXPECT_EQ(TableRight(layout.table), 110) << "the next column took the room";
    ResizeColumn(layout, 2, 500);
    EXPECT_DOUBLE_EQ(Bounds(layout, {Part::Column, 2}).right(), layout.pageWidth - layout.margins.right);
    // The asked bottom, 150, lies above the top at 200, so the bottom is set below the top
    // instead.
    SetTableLimits(layout, 200, 150);
    EXPECT_EQ(layout.table.top, 200);
    EXPECT_GT(layout.table.bottom, 200) << "the bottom never rises above the top";
    ChangePaper(layout, 148, 210);
    EXPECT_LE(Bounds(layout, {Part::Shape, 0}).right(), 148);
    EXPECT_LE(layout.table.bottom, 210);
    // PaperOf recognises A4 in landscape as well.
    EXPECT_EQ(PaperOf(297, 210), Paper::A4);
    EXPECT_EQ(PaperOf(100, 100), Paper::Custom);
}

TEST(LayoutEdits, FooterTotalsKeepToTheirColumnsAndVariablesGoWithTheirs) {
    Layout layout = Sample();                      // codice 10-40, articolo 40-70, importo 70-100
    HeaderItem count = Text(10, 2, 30);            // a line count under codice
    count.kind = ItemKind::Count;
    HeaderItem label = Text(45, 2, 50);            // "Totale documento:" from articolo into importo
    label.kind = ItemKind::Variable;
    HeaderItem total = Text(72, 6, 28);            // a variable wholly under importo
    total.kind = ItemKind::Variable;
    for (const HeaderItem& item : {count, label, total}) AddFooterItem(layout, item);
    // articolo becomes 40–60, and importo takes the 10 mm, becoming 60–100.
    ResizeColumn(layout, 1, 20);                   // articolo 10 mm narrower, importo 10 mm wider
    EXPECT_EQ(Bounds(layout, {Part::Footer, 1}), QRectF(45, 2, 50, ItemHeight(label))) << "across two: it stays";
    // The total lying wholly under importo keeps its 2 mm offset from the column's left and its
    // right edge at 100, so it widens to 38.
    EXPECT_EQ(Bounds(layout, {Part::Footer, 2}), QRectF(62, 6, 38, ItemHeight(total))) << "it keeps to importo";
    Remove(layout, {{Part::Column, 2}});
    // Removing importo removes the variable that lay wholly under it; the label spanning two
    // columns stays.
    ASSERT_EQ(layout.table.footer.size(), 2u) << "the variable under importo went with it";
    EXPECT_EQ(layout.table.footer[0].x, 10) << "the count stays";
    EXPECT_EQ(Bounds(layout, {Part::Footer, 1}), QRectF(45, 2, 50, ItemHeight(label))) << "where and as wide as it was";
    Remove(layout, {{Part::Column, 0}});
    // A count is not tied to any column, so removing codice keeps it.
    EXPECT_EQ(layout.table.footer.size(), 2u) << "a count belongs to no column";
}

TEST(PaperChange, AnotherPaperAndBackGivesTheLayoutExactlyAndTheTableStaysOnIt) {
    Layout a4 = Sample();
    AddShape(a4, Frame(150, 10, 50, 20));          // near the right edge: pushed in on A5
    a4.table.columns[1].width = 150;               // the table reaches 200 mm
    HeaderItem sum = Text(180, 2, 20);
    sum.kind = ItemKind::Sum;
    sum.source = "importo";
    AddFooterItem(a4, sum);
    for (const QSizeF paper : {QSizeF(148, 210), QSizeF(215.9, 279.4)}) {
        std::vector<PaperTrip> trips;
        const Layout other = OnPaper(a4, paper.width(), paper.height(), trips);
        // The table's right edge: its left plus all three column widths.
        const double right = other.table.left + other.table.columns[0].width + other.table.columns[1].width +
                             other.table.columns[2].width;
        EXPECT_LE(right, paper.width() - other.margins.right + 1e-9) << paper.width();
        // The room left for text in each column, its width minus padding on both sides, must keep
        // articolo's ratio to codice within 0.1.
        EXPECT_NEAR((other.table.columns[1].width - 2 * kCellPadding) / (other.table.columns[0].width - 2 * kCellPadding),
                    (150 - 2 * kCellPadding) / (30 - 2 * kCellPadding), 0.1) << "the texts' room near proportion";
        EXPECT_LE(Bounds(other, {Part::Shape, 1}).right(), paper.width());
        EXPECT_LE(Bounds(other, {Part::Footer, 0}).right(), paper.width());
        EXPECT_EQ(OnPaper(other, 210, 297, trips), a4) << paper.width();
        // The way back must give A4 exactly, and it uses up the recorded trips.
        EXPECT_TRUE(trips.empty());
    }
}

// Sizes and places of every text and column, within a hair.
void ExpectSameLayout(const Layout& is, const Layout& was, const char* how) {
    const auto same = [&](const HeaderItem& a, const HeaderItem& b) {
        EXPECT_NEAR(a.x, b.x, 1e-9) << how << " " << a.source;
        EXPECT_NEAR(a.y, b.y, 1e-9) << how << " " << a.source;
        EXPECT_NEAR(a.width, b.width, 1e-9) << how << " " << a.source;
        EXPECT_NEAR(a.fontSize, b.fontSize, 1e-9) << how << " " << a.source;
        EXPECT_EQ(a.paperFontSize, 0) << how << " " << a.source;
    };
    ASSERT_EQ(is.header.size(), was.header.size());
    ASSERT_EQ(is.table.footer.size(), was.table.footer.size());
    ASSERT_EQ(is.table.columns.size(), was.table.columns.size());
    for (std::size_t i = 0; i < is.header.size(); ++i) same(is.header[i], was.header[i]);
    for (std::size_t i = 0; i < is.table.footer.size(); ++i) same(is.table.footer[i], was.table.footer[i]);
    for (std::size_t i = 0; i < is.table.columns.size(); ++i) {
        EXPECT_NEAR(is.table.columns[i].width, was.table.columns[i].width, 1e-9) << how << " column " << i;
        EXPECT_EQ(is.table.columns[i].paperWidth, 0) << how;
    }
    EXPECT_NEAR(is.table.fontSize, was.table.fontSize, 1e-9) << how;
    EXPECT_EQ(is.table.paperFontSize, 0) << how;
}

// A5 would stretch the 8-point texts below the least legible size: they stop
// there, the amount's column gets the room for its text at that size from the
// description, and the way back, from the saved file too, gives the layout again.
TEST(PaperChange, TextsStopAtTheLeastLegibleSizeAndTheWayBackGivesTheLayoutAgain) {
    Layout a4 = Sample();                                  // codice, articolo, importo
    a4.table.fontSize = 8;
    // articolo becomes 40–140, leaving importo at 140–170.
    a4.table.columns[1].width = 100;                       // the description, 40 to 140
    a4.table.columns[2].align = Align::Right;              // the amount, 140 to 170
    a4.header[0].fontSize = 8;
    for (const double y : {2.0, 6.0}) {                    // two totals, one under the other
        HeaderItem total = Text(140, y, 30);
        total.kind = ItemKind::Sum;
        total.source = "importo";
        total.fontSize = 8;
        AddFooterItem(a4, total);
    }
    Layout a5 = a4;
    ChangePaper(a5, 148, 210);
    EXPECT_EQ(a5.table.fontSize, kMinFontSize);
    EXPECT_EQ(a5.header[0].fontSize, kMinFontSize);
    EXPECT_GT(a5.header[1].fontSize, kMinFontSize) << "a 10-point text stretched stays above";
    EXPECT_EQ(a5.table.footer[0].fontSize, kMinFontSize);
    // The ratio between the size the table keeps on A5 and the A4 size it remembers.
    const double grow = a5.table.fontSize / a5.table.paperFontSize;
    // importo's text room is its A4 text room scaled by that same ratio.
    EXPECT_NEAR(a5.table.columns[2].width - 2 * kCellPadding, (a5.table.columns[2].paperWidth - 2 * kCellPadding) * grow,
                1e-9) << "the amount holds what it held, at the held size";
    EXPECT_LT(a5.table.columns[1].width, a5.table.columns[1].paperWidth) << "the description gave the room";
    EXPECT_NEAR(Bounds(a5, {Part::Footer, 0}).right(), Bounds(a5, {Part::Column, 2}).right(), 1e-9);
    // The two totals must stay at least a line apart at the least size.
    EXPECT_GE(a5.table.footer[1].y - a5.table.footer[0].y, LineHeight(kMinFontSize)) << "the totals apart";

    Layout back = a5;
    ChangePaper(back, 210, 297);
    ExpectSameLayout(back, a4, "back");
    // The process id in the name keeps runs that happen at the same time apart.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("a5-" + std::to_string(::getpid()) + ".LST");
    std::string error;
    ASSERT_TRUE(SaveLayout(file, a5, error)) << error;
    Layout saved;
    ASSERT_EQ(LoadLayout(file, saved), LayoutLoad::Loaded);
    std::filesystem::remove(file);
    // The remembered A4 size is written to the file and read back from it.
    EXPECT_EQ(saved.table.paperFontSize, a5.table.paperFontSize);
    ChangePaper(saved, 210, 297);
    ExpectSameLayout(saved, a4, "back from the file");
}

TEST(LayoutDocument, EveryEditIsOneUndoStepAndADragIsOne) {
    LayoutDocument document(Sample());
    EXPECT_FALSE(document.Modified());
    // The edit sets the selection through its second parameter.
    document.Apply(QStringLiteral("Aggiungi"), [](Layout& l, Selection& s) { s = {AddShape(l, Frame(10, 10, 20, 20))}; });
    EXPECT_EQ(document.Selected(), (Selection{{Part::Shape, 1}}));
    // A drag: each step starts from the layout at the press and replaces the last.
    const Layout pressed = document.Current();
    // Each step starts from the layout at the press, so the last offset, 9, wins: 10 + 9 = 19.
    for (double dx : {2.0, 5.0, 9.0}) {
        Layout moved = pressed;
        MoveObjects(moved, document.Selected(), {dx, 0});
        document.ShowGesture(QStringLiteral("Sposta"), moved, document.Selected());
    }
    EXPECT_EQ(document.Current().shapes[1].x, 19);
    EXPECT_EQ(document.History().count(), 1) << "shown, not yet a step";
    // Only ending the gesture turns it into one history step.
    document.EndGesture();
    EXPECT_EQ(document.History().count(), 2);
    EXPECT_TRUE(document.Modified());

    document.History().undo();
    EXPECT_EQ(document.Current().shapes[1].x, 10);
    document.History().undo();
    // Two undos return to Sample(): the selection is empty and the layout counts as unmodified.
    EXPECT_EQ(document.Current(), Sample());
    EXPECT_TRUE(document.Selected().empty()) << "the selection goes back with the layout";
    EXPECT_FALSE(document.Modified());
    document.History().redo();
    document.History().redo();
    EXPECT_EQ(document.Current().shapes[1].x, 19);

    document.MarkSaved();
    // After marking the layout saved, the selection is copied and pasted twice.
    document.CopySelection();
    document.PasteClip();
    document.PasteClip();
    const Layout& pasted = document.Current();
    ASSERT_EQ(pasted.shapes.size(), 4u);
    for (const ObjectRef& r : AllObjects(pasted))
        for (int copy : {2, 3})
            if (r != ObjectRef{Part::Shape, copy}) {
                EXPECT_FALSE(Bounds(pasted, {Part::Shape, copy}).intersects(Bounds(pasted, r)))
                    << "each paste in free room, beside the table: " << int(r.part) << r.index;
            }
    const QRectF lines = Bounds(pasted, {Part::Column, 0}) | Bounds(pasted, {Part::Column, 2});
    // FreePlace is asked for room centred among the table's lines and returns a place beside them.
    EXPECT_FALSE(QRectF(*FreePlace(pasted, {40, 20}, lines.center()), QSizeF(40, 20)).intersects(lines))
        << "a new object wanted among the lines goes beside them";
    EXPECT_TRUE(document.Modified());
}

TEST(LayoutDocument, AnEditPastTheMostObjectsOrTextALayoutFileHoldsIsNotMadeAndSaysWhy) {
    Layout full = Sample();
    while (ObjectCount(full) < kMaxObjects) full.shapes.push_back(full.shapes.front());
    LayoutDocument document(full);
    QString told;
    QObject::connect(&document, &LayoutDocument::Refused, [&told](const QString& why) { told = why; });
    document.Select({{Part::Shape, 0}});
    document.CopySelection();
    // Pasting would exceed the limit by one object, so the layout stays as it was and Refused
    // carries the reason.
    document.PasteClip();
    EXPECT_EQ(document.Current(), full);
    EXPECT_EQ(told, QStringLiteral("Il modulo avrebbe 10001 oggetti, al massimo 10000: non è stato cambiato."));
    told.clear();
    document.Apply(QStringLiteral("Elimina"), [](Layout& l, Selection& s) {
        Remove(l, s);
        s.clear();
    });
    EXPECT_EQ(ObjectCount(document.Current()), kMaxObjects - 1);
    // After one deletion, the same paste fits exactly at the limit.
    document.PasteClip();
    EXPECT_EQ(ObjectCount(document.Current()), kMaxObjects) << "up to the most, taken";
    EXPECT_EQ(told, QString());

    LayoutDocument texts(Sample());
    QObject::connect(&texts, &LayoutDocument::Refused, [&told](const QString& why) { told = why; });
    // The text length of everything except header 0's source.
    const std::size_t others = TextLength(Sample()) - Sample().header[0].source.size();
    const auto say = [&texts](std::size_t length) {
        texts.Apply(QStringLiteral("Proprietà"), [length](Layout& l, Selection&) { l.header[0].source.assign(length, 'x'); });
    };
    say(kMaxTextTotal - others);
    EXPECT_EQ(TextLength(texts.Current()), kMaxTextTotal);
    // One character over the limit is refused, leaving the length from the previous edit.
    say(kMaxTextTotal - others + 1);
    EXPECT_EQ(TextLength(texts.Current()), kMaxTextTotal);
    EXPECT_EQ(told, QStringLiteral("Il modulo avrebbe 1000001 caratteri di testo, al massimo 1000000: non è stato cambiato."));
}

TEST(LayoutDocument, AChoiceAloneLeavesTheSamplePageAsComposedAndTheListNamesALongTextShortly) {
    testing_support::EnsureQtApplication();
    Layout layout = Sample();
    layout.header[0].source = std::string(32768, 'x');
    LayoutDocument document(layout);
    int composed = 0;
    // The composer only counts its calls and returns an empty page.
    PageCanvas canvas(document, [&composed](const Layout&) {
        ++composed;
        return Page{};
    });
    // Building the canvas composes the page once.
    ASSERT_EQ(composed, 1);
    document.Select({{Part::Shape, 0}});
    EXPECT_EQ(composed, 1) << "a click that only chooses composes nothing";
    document.Apply(QStringLiteral("Sposta"), [](Layout& l, Selection& s) { MoveObjects(l, s, {5, 0}); });
    EXPECT_EQ(composed, 2);
    // An undo changes the layout, so it composes again, just as the edit did.
    document.History().undo();
    EXPECT_EQ(composed, 3);
    // The outline label shows only the first 80 characters of the 32768, followed by an ellipsis.
    EXPECT_EQ(OutlineLabel(layout, {Part::Item, 0}), QStringLiteral("Testo fisso: ") + QString(80, QLatin1Char('x')) +
                                                         QStringLiteral("…"));
}

TEST(LayoutEdits, TheTableKeepsInsideTheMarginsUnlessItLayPastThemAlready) {
    Layout layout = Sample();
    const Margins& m = layout.margins;
    // A left of 0 is raised to the margin; a left of 500 is lowered until the table ends at the
    // right margin.
    SetTableLeft(layout, 0);
    EXPECT_EQ(layout.table.left, m.left);
    SetTableLeft(layout, 500);
    EXPECT_DOUBLE_EQ(TableRight(layout.table), layout.pageWidth - m.right);
    // Limits are clamped to the top and bottom margins.
    SetTableLimits(layout, 0, 1000);
    EXPECT_EQ(layout.table.top, m.top);
    EXPECT_EQ(layout.table.bottom, layout.pageHeight - m.bottom);
    layout.table.bottom = 295;   // as a file or another paper left it
    // A bottom that already lies past the margin may stay there, but may not be moved further out.
    SetTableLimits(layout, layout.table.top, 296);
    EXPECT_EQ(layout.table.bottom, 295) << "may stay, never go further";
}

} // namespace
