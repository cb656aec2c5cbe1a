// The traps a new operator met in the designer, each worked as they worked
// it: lines lost on a resize, the layout lost by landscape and back, the page
// moving under the mouse, objects out of reach and the smaller ones.
#include <cmath>

#include <QBuffer>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QtTest/QTest>

#include "support/designer_traps.h"
#include "support/qt_application.h"
#include "report/composer/business_layout.h"
#include "report/designer/design_sample.h"
#include "report/model/paper_change.h"
#include "report/designer/property_panel.h"
#include "report/model/layout_file.h"

namespace report_testing {
namespace {

// Four routes to a line's size are tried in turn: dragging its end handle, the width box in the
// panel, Same Width against a rectangle, and dragging a vertical line's lower end. After each one
// the line must still lie flat along its own axis with zero size across it.
TEST_F(DesignerTraps, ALineIsResizedAlongItsLengthByHandlePanelAndSameWidth) {
    EndLinesHigher();
    Trigger("AddHorizontalLine");
    const Shape line = LastShape();
    // The pull is 41 mm along the line and 7 mm across it, yet the line is expected to be exactly
    // 40 mm longer and still 0 high. The length lands on a rounded value and the sideways part of
    // the drag is dropped.
    Drag({line.x + line.width, line.y}, {line.x + line.width + 41, line.y + 7});   // its right end
    EXPECT_EQ(LastShape(), (Shape{ShapeKind::Line, line.x, line.y, line.width + 40, 0, line.lineWidth}));
    Child<QDoubleSpinBox>("PropWidth")->setValue(120);
    EXPECT_EQ(LastShape(), (Shape{ShapeKind::Line, line.x, line.y, 120, 0, line.lineWidth}));
    Trigger("AddRectangle");
    // The rectangle is listed first, and its width is the one the line takes below. So the first
    // object in the selection is the one the others follow.
    dialog->Document().Select({{Part::Shape, 1}, {Part::Shape, 0}});
    Trigger("SameWidth");
    EXPECT_EQ(Current().shapes[0], (Shape{ShapeKind::Line, line.x, line.y, Current().shapes[1].width, 0}));
    Trigger("AddVerticalLine");
    const Shape upright = LastShape();
    // The lower end is pulled 20 mm down and 3 mm aside. The bounds keep x and a zero width, so a
    // vertical line also grows only along its length.
    Drag({upright.x, upright.y + upright.height}, {upright.x + 3, upright.y + upright.height + 20});
    EXPECT_EQ(Bounds(Current(), Selected().front()), QRectF(upright.x, upright.y, 0, upright.height + 20));
}

TEST_F(DesignerTraps, AnA5LayoutKeepsItsValuesWholeAndComesBackToA4AfterASave) {
    // Landscape and back within one sitting must give back exactly the layout the request opened
    // with, before any save is involved.
    TurnPage(true);
    TurnPage(false);
    EXPECT_EQ(Current(), request.layout) << "in one sitting, exactly";
    const Layout a4 = Current();
    // The values stay whole: a code prints on one line as on A4.
    const auto whole = [this](const Layout& layout, const char* value) {
        const Page page = SamplePage(layout, request.variables, request.fields);
        return std::any_of(page.texts.begin(), page.texts.end(), [&](const PageText& t) { return t.text == value; });
    };
    // Checked on A4 first, so that a failure on A5 can only come from the paper change.
    ASSERT_TRUE(whole(a4, "FE-1020"));
    TurnPage(false, Paper::A5);
    ASSERT_EQ(Current().pageWidth, 148);
    EXPECT_TRUE(whole(Current(), "FE-1020"));
    // Ctrl+S on the canvas saves the A5 layout. It is then loaded back from disk, and the dialog
    // is reopened as an existing layout, so the trip back to A4 starts from what the file holds
    // rather than from memory.
    Key(canvas, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(LoadLayout(request.file, request.layout), LayoutLoad::Loaded);
    request.newLayout = false;
    Open();
    TurnPage(false, Paper::A4);
    for (const ObjectRef& r : AllObjects(a4)) {
        const QRectF was = Bounds(a4, r), is = Bounds(Current(), r);
        // The distances of both corners are added up, so an object that moved or changed size by
        // more than half a millimetre in total fails.
        EXPECT_LT(QLineF(was.topLeft(), is.topLeft()).length() + QLineF(was.bottomRight(), is.bottomRight()).length(),
                  0.5) << int(r.part) << " " << r.index;
        if (const HeaderItem* item = TextItem(a4, r)) {
            EXPECT_NEAR(TextItem(Current(), r)->fontSize, item->fontSize, 0.05);
        }
    }
    // The table's own text size must come back too, within the same 0.05 pt allowed for the header
    // texts.
    EXPECT_NEAR(Current().table.fontSize, a4.table.fontSize, 0.05);
}

// The unit column's sample on the new invoice, on A4, on A5 and on A5 as an
// older paper change left it (the table at 5 pt, the unit column as narrow as
// the stretch made it): at the table's size, never larger, and whole.
TEST(DesignSample, ATextColumnsSampleKeepsTheTablesSizeAndIsNeverBroken) {
    testing_support::EnsureQtApplication();
    DefinitionList variables, fields;
    variables.Set("fattura_n", "120", kFieldTypeNumeric, ColumnType::Integer);
    for (const char* text : {"codice", "articolo", "unità", "iva"})
        fields.Set(text, "", kFieldTypeText, ColumnType::Text, {}, text == std::string("articolo") ? 100 : 5);
    for (const char* number : {"qtà", "prezzo", "sconto", "importo"})
        fields.Set(number, "", kFieldTypeNumeric, ColumnType::Number);
    const Layout a4 = BusinessLayout("FATTURA", variables, fields);
    Layout a5 = a4;
    ChangePaper(a5, 148, 210);
    // Mimics a layout from an older paper change: the table at 5 pt and the unit column squeezed
    // to 8.2 mm.
    Layout small = a5;
    small.table.fontSize = 5;
    for (TableColumn& c : small.table.columns)
        if (c.field == "unità") c.width = 8.2;
    for (const Layout* layout : std::initializer_list<const Layout*>{&a4, &a5, &small}) {
        const Page page = SamplePage(*layout, variables, fields);
        int samples = 0;
        for (const PageText& t : page.texts) {
            // Any text containing "unit" counts, which covers the placeholder, the bare name and a
            // shortened form ending in an ellipsis.
            if (!t.text.contains(QStringLiteral("unit"))) continue;
            ++samples;
            // The sample may be smaller than the table's size but never larger; 1e-9 absorbs
            // floating-point error.
            EXPECT_LE(t.fontSize, layout->table.fontSize + 1e-9) << t.text.toStdString();
            EXPECT_TRUE(t.text == QStringLiteral("<unità>") || t.text == QStringLiteral("unità") ||
                        t.text.endsWith(QStringLiteral("…"))) << t.text.toStdString() << " broken";
        }
        // Each page must carry exactly three such texts, no more and no fewer.
        EXPECT_EQ(samples, 3) << "one on every sample line after the first";
    }
}

TEST_F(DesignerTraps, ThePageStaysPutWhileTheSelectionChanges) {
    // A long name widens the panel's list of variables.
    request.variables.Set("indirizzo_completo_della_destinazione_merce", "Via Roma 1", kFieldTypeText);
    EndLinesHigher();
    // Flushes posted events and activates the dialog's layout first, so that any panel resize
    // caused by the new selection has been applied. Only then does it read where page point (0, 0)
    // sits in the dialog's pixels.
    const auto pageAt = [this] {
        QApplication::sendPostedEvents();
        dialog->layout()->activate();
        return canvas->mapTo(dialog.get(), canvas->ToPixel({0, 0}).toPoint());
    };
    Trigger("AddRectangle");
    // The reference point is taken after a rectangle is added, so the canvas is already in its
    // working state before the clicks begin.
    const QPoint first = pageAt();
    for (ObjectRef ref : {ObjectRef{Part::Item, 0}, ObjectRef{Part::Column, 1}, ObjectRef{Part::Shape, 0}}) {
        // The click goes 2 mm below the object's top edge, at its middle, so it falls on the
        // object itself rather than on a neighbour.
        Click(QPointF(Bounds(Current(), ref).center().x(), Bounds(Current(), ref).top() + 2));
        ASSERT_EQ(Selected(), Selection{ref});
        EXPECT_EQ(pageAt(), first) << "after choosing " << SelectionTitle(Current(), {ref}).toStdString();
    }
}

TEST_F(DesignerTraps, NewObjectsLandOnFreePageAndFramesAreReachable) {
    EndLinesHigher();
    Trigger("ZoomPage");
    Trigger("AddRectangle");
    Trigger("AddRectangle");
    const QRectF first = Bounds(Current(), {Part::Shape, 0});
    const QRectF second = Bounds(Current(), {Part::Shape, 1});
    // With the page zoomed to fit, the first rectangle must land within 10 mm of the middle of
    // what is visible. The second must go beside it rather than over it.
    EXPECT_LT(QLineF(first.center(), canvas->VisibleMm().center()).length(), 10) << "in the visible middle";
    EXPECT_FALSE(first.intersects(second)) << "the second beside the first";
    for (int i = 0; i < static_cast<int>(Current().header.size()); ++i)
        EXPECT_FALSE(first.intersects(Bounds(Current(), {Part::Item, i})) ||
                     second.intersects(Bounds(Current(), {Part::Item, i})));
    const Margins& m = Current().margins;
    // Both new rectangles must lie inside the printable area, that is, the page less its four
    // margins.
    EXPECT_TRUE(QRectF(m.left, m.top, Current().pageWidth - m.left - m.right, Current().pageHeight - m.top - m.bottom)
                    .contains(first | second));
    // A palette button let go on the page puts its object there.
    QWidget* button = Child<QToolBar>("Palette")->widgetForAction(Child<QAction>("AddText"));
    const QPoint onPage = canvas->mapToGlobal(canvas->ToPixel({30, 120}).toPoint());
    // The press is at (2, 2) inside the palette button, while the release carries the global
    // position of page point (30, 120). Both go to the button, the way a drag out of it ends.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, button->mapFromGlobal(QPointF(onPage)), QPointF(onPage),
                        Qt::LeftButton, Qt::NoButton, {});
    // The dialog is made the active window first, so that the focus check below has a window to
    // report on.
    QApplication::setActiveWindow(dialog.get());
    QApplication::sendEvent(button, &press);
    QApplication::sendEvent(button, &release);
    // The text's top-left corner must be at exactly the millimetre point where the button was let
    // go.
    EXPECT_EQ(Bounds(Current(), Selected().front()).topLeft(), QPointF(30, 120));
    EXPECT_EQ(QApplication::focusWidget(), canvas) << "the keys stay on the page";

    // The empty frame is dragged by its inside; a click on its border beside
    // another object's handle takes the frame.
    Drag(second.center(), second.center() + QPointF(10, 0));
    EXPECT_EQ(Bounds(Current(), {Part::Shape, 1}), second.translated(10, 0));
    const QRectF text = Bounds(Current(), Selected().front());
    // Shifts the first frame so that its top-left corner lands 5 mm above the text's top-right
    // corner. Its left border then runs through the text's right edge, where the text's handle is.
    dialog->Document().Apply(QStringLiteral("Sposta"), [&](Layout& l, Selection&) {
        MoveObjects(l, {{Part::Shape, 0}}, text.topRight() - QPointF(0, 5) - first.topLeft());
    });
    // This click hits both the selected text's handle and the frame's border; the frame must win.
    Click({text.right(), text.center().y()});
    EXPECT_EQ(Selected(), (Selection{{Part::Shape, 0}}));
    // The object list follows the page and chooses on it.
    auto* outline = Child<QListWidget>("Outline");
    ASSERT_EQ(outline->selectedItems().size(), 1);
    EXPECT_EQ(outline->selectedItems()[0]->text(), QStringLiteral("Rettangolo"));
    // Clicking the list's last row must choose that object on the page, which is a different one
    // from the frame.
    QListWidgetItem* last = outline->item(outline->count() - 1);
    QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, outline->visualItemRect(last).center());
    EXPECT_EQ(Selected().size(), 1u);
    EXPECT_NE(Selected().front(), (ObjectRef{Part::Shape, 0}));
}

TEST_F(DesignerTraps, SumsFollowColumnsWidthsSnapKeysAndTheMenuWork) {
    Child<QComboBox>("FieldChoice")->setCurrentIndex(2);   // qtà
    Trigger("AddSum");
    const QRectF column = Bounds(Current(), {Part::Column, 2});
    // Drags column 2 by its header to just inside the table's left edge. The sum added under it
    // must end up at the table's left, having moved with its column.
    Drag({column.center().x(), column.top() + 2}, {Current().table.left + 1, column.top() + 2});
    EXPECT_EQ(Current().table.footer.back().x, Current().table.left) << "the sum went with its column";
    // The edge is dropped at an arbitrary 13.3 mm offset, yet the new width must come out as a
    // multiple of 5.
    Drag({Bounds(Current(), {Part::Column, 1}).right(), column.top() + 2}, {column.left() + 13.3, column.top() + 2});
    EXPECT_EQ(std::fmod(Current().table.columns[1].width, 5), 0) << "a width on the 5 mm grid";

    dialog->Document().Select({{Part::Item, 0}});
    // X is set to 0, so the item sits as far left as it may go. The left arrow then has nowhere to
    // move it, and the status line must say so.
    Child<QDoubleSpinBox>("PropX")->setValue(0);
    Key(canvas, Qt::Key_Left);
    EXPECT_EQ(Child<QLabel>("StatusMessage")->text(),
              QStringLiteral("L'oggetto è al margine della pagina: non si sposta oltre."));
    Key(canvas, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Selected(), AllObjects(Current())) << "the table's columns too";
    // Select All must take every header item, every column and every footer item.
    ASSERT_EQ(Selected().size(), Current().header.size() + Current().table.columns.size() + Current().table.footer.size());
    Key(canvas, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(dialog->Modified());
    EXPECT_TRUE(fs::exists(request.file));
    // Adding a rectangle leaves unsaved changes, yet Escape in the list must neither close the
    // dialog nor raise any message box.
    Trigger("AddRectangle");
    Key(Child<QWidget>("Outline"), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible() && boxes.Requests().empty()) << "Escape neither closes nor asks";

    const QPointF inside = Bounds(Current(), {Part::Item, 1}).center();
    // A context-menu event at the middle of item 1 must select that item and open the edit menu,
    // which offers Delete.
    QContextMenuEvent right(QContextMenuEvent::Mouse, canvas->ToPixel(inside).toPoint(),
                            canvas->mapToGlobal(canvas->ToPixel(inside).toPoint()));
    QApplication::sendEvent(canvas, &right);
    EXPECT_EQ(Selected(), (Selection{{Part::Item, 1}}));
    auto* menu = Child<QMenu>("EditMenu");
    ASSERT_TRUE(menu->isVisible());
    EXPECT_TRUE(menu->actions().contains(Child<QAction>("Delete")));
    // Hides the menu so it does not stay open for the tests that follow.
    menu->hide();
}

TEST_F(DesignerTraps, ShiftKeepsAnImagesProportions) {
    EndLinesHigher();
    QByteArray png;
    QBuffer buffer(&png);
    // A 40 by 20 pixel PNG, so the image's proportion is 2:1.
    QImage(40, 20, QImage::Format_RGB32).save(&buffer, "PNG");
    // The image is taken from these bytes instead of from a file picker.
    dialog->pickImage = [&png] { return png.toStdString(); };
    Trigger("AddImage");
    const QRectF image = Bounds(Current(), Selected().front());
    // The drag goes 20 mm right and 2 mm down with Shift held. The expected 60 by 30 mm is the
    // width grown by the drag with the height following at half of it; the 2 mm downward part does
    // not count.
    Drag(image.bottomRight(), image.bottomRight() + QPointF(20, 2), Qt::ShiftModifier);
    EXPECT_EQ(Bounds(Current(), Selected().front()), QRectF(image.topLeft(), QSizeF(60, 30)));
}

} // namespace
} // namespace report_testing
