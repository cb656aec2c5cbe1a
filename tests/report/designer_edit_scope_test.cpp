// The new Fattura worked with the mouse and keys: an edit changes what it
// names and nothing else, a drag taken back leaves the history as it was,
// new objects keep off the lines, and the view stays where the operator was.
#include <tuple>

#include <QBuffer>
#include <QDoubleSpinBox>
#include <QImage>

#include "report/composer/business_layout.h"
#include "support/designer_traps.h"
#include "support/invoice_definitions.h"

namespace report_testing {
namespace {

class InvoiceDesigner : public DesignerTraps {
protected:
    InvoiceDesigner() {
        DeclareInvoice(request.variables, request.fields);
        request.file = Archive("Fattura.LST");
        request.layout = BusinessLayout("FATTURA", request.variables, request.fields);
        Open();
        canvas->SetZoom(2.0);
    }
    QPointF InColumn(int column, double down = 12) const {   // on its first sample lines, above the footer
        return {Bounds(Current(), {Part::Column, column}).center().x(), Current().table.top + down};
    }
    void Press(QPointF mm) const { Send(QEvent::MouseButtonPress, mm, Qt::LeftButton, {}); }
    void MoveTo(QPointF mm) const { Send(QEvent::MouseMove, mm, Qt::LeftButton, {}); }
    void Release(QPointF mm) const { Send(QEvent::MouseButtonRelease, mm, Qt::NoButton, {}); }
};

// The test runs in three stages. First, a drag that leaves the page is released and must undo its
// preview without adding a history step. Second, a full drag must alter only the order of the
// columns. Third, after an undo, deleting every column must leave each footer box exactly where it
// was.
TEST_F(InvoiceDesigner, AColumnDragMovesColumnsOnlyAndOnlyWhenItEndsOverTheTable) {
    const Layout before = Current();
    ASSERT_EQ(before.table.columns.size(), 8u);
    ASSERT_GE(before.table.footer.size(), 3u);
    Press(InColumn(0));
    MoveTo(InColumn(2));
    // The layout already shows the column in its new place during the drag, so only the release
    // point decides whether the move is kept.
    ASSERT_EQ(Current().table.columns[2].field, "codice") << "shown where it would go";
    // The point (-20, pageHeight + 20) lies left of the page and below it, so it is off the table
    // whatever the table's size.
    MoveTo({-20, before.pageHeight + 20});   // down and left, off the page
    Release({-20, before.pageHeight + 20});
    EXPECT_EQ(Current(), before) << "a drag that ends off the table changes nothing";
    // An empty history shows that the preview steps of the cancelled drag were never recorded.
    EXPECT_EQ(dialog->Document().History().count(), 0);

    Drag(InColumn(0), InColumn(2));
    ASSERT_EQ(Current().table.columns[2].field, "codice");
    // Starting from the old layout and replacing only its columns means that any other change,
    // such as to the table's edges or the footer, makes the equality fail.
    Layout expected = before;
    expected.table.columns = Current().table.columns;
    EXPECT_EQ(Current(), expected) << "nothing but the columns' order";

    // Undoing the column move first means the deletion starts from the original eight columns.
    Trigger("Undo");
    // This keeps only the column references of every object, so the whole column set is deleted in
    // one step.
    Selection columns = AllObjects(Current());
    std::erase_if(columns, [](ObjectRef r) { return r.part != Part::Column; });
    dialog->Document().Select(columns);
    Trigger("Delete");
    EXPECT_TRUE(Current().table.columns.empty());
    EXPECT_EQ(Current().table.footer, before.table.footer) << "every footer box where and as wide as it was";
}

// Adding a rectangle and undoing it leaves one redo step. A drag cancelled with Escape must
// neither record a step nor drop that redo. The release 25 mm away comes after Escape and must not
// resume the move.
TEST_F(InvoiceDesigner, EscapeDuringADragKeepsTheRedoSteps) {
    const Layout before = Current();
    Trigger("AddRectangle");
    Trigger("Undo");
    ASSERT_TRUE(Child<QAction>("Redo")->isEnabled());
    const QPointF title = Bounds(Current(), {Part::Item, 0}).center();
    Press(title);
    MoveTo(title + QPointF(20, 20));
    ASSERT_NE(Current(), before);
    Key(canvas, Qt::Key_Escape);
    Release(title + QPointF(25, 25));
    EXPECT_EQ(Current(), before);
    EXPECT_TRUE(Child<QAction>("Redo")->isEnabled()) << "\"Ripeti\" still there";
    // The count of 1 is the undone rectangle, which is still held for redo.
    EXPECT_EQ(dialog->Document().History().count(), 1);
    Trigger("Redo");
    EXPECT_EQ(Current().shapes.size(), before.shapes.size() + 1);
}

// After each edit, "kept" checks three things. The table's left, top and bottom are unchanged. Its
// right edge stays within the right margin, with 1e-9 allowed for rounding in summed widths. The
// footer equals the original footer.
TEST_F(InvoiceDesigner, ColumnEditsKeepTheTableInsideTheMarginsAndUnderTheInformation) {
    const LineTable before = Current().table;
    const double margin = Current().pageWidth - Current().margins.right;
    const auto kept = [&](const std::string& edit) {
        const LineTable& table = Current().table;
        EXPECT_EQ(std::tie(table.left, table.top, table.bottom), std::tie(before.left, before.top, before.bottom))
            << edit;
        EXPECT_LE(TableRight(table), margin + 1e-9) << edit;
        EXPECT_EQ(table.footer, before.footer) << edit << ": no footer box stands under one column";
    };
    const int count = static_cast<int>(before.columns.size());
    // Each pass reads the column's bounds again, because the earlier drags have already moved its
    // right edge.
    for (int i = 0; i < count; ++i) {
        const QRectF column = Bounds(Current(), {Part::Column, i});
        // The right edge is dragged 30 mm past the paper's width, 2 mm below the table top, at the
        // column titles.
        Drag({column.right(), before.top + 2}, {Current().pageWidth + 30, before.top + 2});
        kept("edge of column " + std::to_string(i) + " dragged past the paper");
    }
    // The columns are walked from last to first. Each gets a typed width of 999, far wider than
    // the paper.
    for (int i = count - 1; i >= 0; --i) {
        dialog->Document().Select({{Part::Column, i}});
        Child<QDoubleSpinBox>("PropWidth")->setValue(999);
        kept("width of column " + std::to_string(i) + " typed");
    }
    // The last column is released 20 mm above the table's top, over the information items.
    Drag(InColumn(count - 1), {InColumn(count - 1).x(), before.top - 20});
    kept("a column let go over the information");
    Drag(InColumn(count - 1), InColumn(0));
    kept("the last column moved first");
    Trigger("AddField");
    kept("a column added");
    dialog->Document().Select({{Part::Column, 1}});
    Trigger("Delete");
    kept("a column deleted");
}

// A 400 by 200 pixel PNG is supplied through pickImage, so the added image must keep a width twice
// its height.
TEST_F(InvoiceDesigner, NewObjectsLandInFreeRoomOffTheLinesInsideTheMargins) {
    QByteArray png;
    QBuffer buffer(&png);
    QImage(400, 200, QImage::Format_RGB32).save(&buffer, "PNG");
    dialog->pickImage = [&png] { return png.toStdString(); };
    const Margins& m = Current().margins;
    // The printable area is the page minus all four margins, as a rectangle in millimetres.
    const QRectF inside(m.left, m.top, Current().pageWidth - m.left - m.right, Current().pageHeight - m.top - m.bottom);
    for (const char* add : {"AddImage", "AddRectangle", "AddText", "AddVerticalLine"}) {
        const Layout before = Current();
        Trigger(add);
        ASSERT_EQ(Selected().size(), 1u) << add;
        const QRectF box = Bounds(Current(), Selected().front());
        // Each new object must lie wholly above the table's first line or wholly below its last.
        EXPECT_TRUE(box.bottom() < before.table.top || box.top() > before.table.bottom)
            << add << " at " << box.top() << ", lines from " << before.table.top << " to " << before.table.bottom;
        EXPECT_TRUE(box.left() >= inside.left() && box.right() <= inside.right() && box.top() >= inside.top() &&
                    box.bottom() <= inside.bottom()) << add;
        for (const ObjectRef& other : AllObjects(before))
            if (other.part != Part::Column && other.part != Part::Footer) {
                EXPECT_FALSE(box.intersects(Bounds(before, other))) << add << " over " << int(other.part) << other.index;
            }
        if (std::string(add) == "AddImage") {
            EXPECT_DOUBLE_EQ(box.width(), 2 * box.height()) << "its proportions kept";
        }
    }
}

// Narrowing the first column by 5 mm at its title row must give the 5 mm to the second column, so
// the two widths still sum as before and the table still ends where it did. Right arrow then moves
// item 1 by 5 mm, and Shift+Right by 10 mm more, for x + 15 in all.
TEST_F(InvoiceDesigner, HabitsNarrowingGivesTheNextColumnTheRoomShiftMovesFurtherAndTheViewStays) {
    const Layout before = Current();
    const QRectF code = Bounds(before, {Part::Column, 0});
    Drag({code.right(), before.table.top + 2}, {code.right() - 5, before.table.top + 2});
    ASSERT_LT(Current().table.columns[0].width, before.table.columns[0].width);
    EXPECT_DOUBLE_EQ(Current().table.columns[0].width + Current().table.columns[1].width,
                     before.table.columns[0].width + before.table.columns[1].width) << "the next column took it";
    EXPECT_DOUBLE_EQ(TableRight(Current().table), TableRight(before.table)) << "the table still reaches the margin";

    dialog->Document().Select({{Part::Item, 1}});
    const double x = Current().header[1].x;
    Key(canvas, Qt::Key_Right);
    EXPECT_EQ(Current().header[1].x, x + 5) << "a grid step";
    Key(canvas, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Current().header[1].x, x + 15) << "10 mm more";

    // With nothing selected, a zoom to the whole page and then back to 100% must leave the view at
    // the page's top, within 1 mm.
    dialog->Document().Select({});
    Trigger("ZoomPage");
    Trigger("Zoom100");
    EXPECT_LT(canvas->VisibleMm().top(), 1) << "still at the page's top";
}

} // namespace
} // namespace report_testing
