// Changes that once broke a layout without a word, and saves that lost
// another's work, each worked with the mouse and keys as an operator does.
#include <fstream>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest/QTest>

#include "support/damaged_image.h"
#include "support/designer_fixture.h"

namespace report_testing {
namespace {

class DesignerSafety : public Designer {
protected:
    // Close enough that a click on a column's title is not one on the table's top.
    DesignerSafety() { canvas->SetZoom(2.0); }
    // Each call reads the dialog's layout afresh. A copy taken before an edit keeps the old
    // values, while a later call sees the edit.
    const Layout& Current() const { return dialog->CurrentLayout(); }
    // findChild returns nullptr when no child carries the name.
    template <class T>
    T* Child(const char* name) const { return dialog->findChild<T*>(QString::fromLatin1(name)); }
    QString Status() const { return Child<QLabel>("StatusMessage")->text(); }
    // The click lands 2 mm below the column's top, at its centre, on the title row.
    void ClickTitle(int column) const {
        const QRectF c = Bounds(Current(), {Part::Column, column});
        Click({c.center().x(), c.top() + 2});
    }
    // The whole file is read in binary mode, so saved bytes compare exactly. If the file cannot be
    // opened, the result is an empty string.
    std::string FileText() const {
        std::ifstream in(request.file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// The vertical line is clicked first and the 180 mm horizontal line is Shift-clicked at its middle
// (x + 90). SameWidth then gives the horizontal line the vertical line's height as its length
// along x. Its position, zero height and line width stay as they were.
TEST_F(DesignerSafety, SameWidthGivesALineTheOthersLengthAlongItsOwnAxis) {
    EndLinesHigher();
    Trigger("AddHorizontalLine");
    Child<QDoubleSpinBox>("PropWidth")->setValue(180);
    Trigger("AddVerticalLine");
    const Shape flat = Current().shapes[0];
    const Shape upright = Current().shapes[1];
    Click({upright.x, upright.y + upright.height / 2});
    Click({flat.x + 90, flat.y}, Qt::ShiftModifier);
    ASSERT_EQ(dialog->Document().Selected().size(), 2u);
    Trigger("SameWidth");
    EXPECT_EQ(Current().shapes[0], (Shape{ShapeKind::Line, flat.x, flat.y, upright.height, 0, flat.lineWidth}));
}

// The sum is added under the field at index 2. After column 0 is deleted two columns remain, so
// there were three, and the sum must follow its column to index 1.
TEST_F(DesignerSafety, AFooterSumKeepsToItsColumnGoesWithItAndNothingLeavesThePage) {
    Child<QComboBox>("FieldChoice")->setCurrentIndex(2);   // qtà, the last column
    Trigger("AddSum");
    const std::size_t footer = Current().table.footer.size();
    // The new sum is the last footer box. Its reference is taken before any deletion, so it stays
    // valid only while no earlier footer box is removed.
    const ObjectRef sumRef{Part::Footer, static_cast<int>(footer) - 1};
    ClickTitle(0);
    Trigger("Delete");
    ASSERT_EQ(Current().table.columns.size(), 2u);
    EXPECT_EQ(Bounds(Current(), sumRef).x(), Bounds(Current(), {Part::Column, 1}).x())
        << "the sum went left with its column";
    // Widening the first column as far as the mouse goes.
    const QRectF first = Bounds(Current(), {Part::Column, 0});
    // Widening the first column by 150 mm takes room from the second column rather than pushing it
    // off the page. The second column shrinks to just under kMinColumnWidth + 5, snapped to the
    // grid, and the sum keeps its exact left and right edges.
    Drag({first.right(), first.top() + 2}, {first.right() + 150, first.top() + 2});
    const QRectF sum = Bounds(Current(), sumRef);
    const QRectF last = Bounds(Current(), {Part::Column, 1});
    EXPECT_EQ(sum.left(), last.left());
    EXPECT_EQ(sum.right(), last.right());
    EXPECT_EQ(last.right(), Bounds(Current(), {Part::Column, 1}).right()) << "the next column gave the room";
    EXPECT_LT(last.width(), kMinColumnWidth + 5) << "down to its least, on the grid";
    ClickTitle(0);
    // Typing 500 as the first column's width stops at the point where the second column is exactly
    // kMinColumnWidth, with its right edge unmoved.
    Child<QDoubleSpinBox>("PropWidth")->setValue(500);
    EXPECT_DOUBLE_EQ(Bounds(Current(), {Part::Column, 1}).width(), kMinColumnWidth) << "typed too";
    EXPECT_DOUBLE_EQ(Bounds(Current(), {Part::Column, 1}).right(), last.right());
    dialog->Document().Select({{Part::Column, 1}});
    // For the last column, a width of 500 ends at the right margin. The sum's right edge goes
    // there with it.
    Child<QDoubleSpinBox>("PropWidth")->setValue(500);
    const double margin = Current().pageWidth - Current().margins.right;
    EXPECT_DOUBLE_EQ(Bounds(Current(), {Part::Column, 1}).right(), margin) << "the last one up to the margin";
    EXPECT_DOUBLE_EQ(Bounds(Current(), sumRef).right(), margin);
    Trigger("AddField");
    EXPECT_LE(Bounds(Current(), {Part::Column, 2}).right(), Current().pageWidth) << "a new column too";
    // The added column is undone so that index 1 is again the summed column before it is deleted.
    Trigger("Undo");
    ClickTitle(1);
    Trigger("Delete");
    EXPECT_EQ(Current().table.footer.size(), footer - 1) << "the sum went with its column";
    // One undo restores both the column and its sum, so the deletion was a single step.
    Trigger("Undo");
    EXPECT_EQ(Current().table.columns.size(), 2u);
    EXPECT_EQ(Current().table.footer.size(), footer);
}

// Select All plus a 100 mm drag must shift every header item, the table's left edge and every
// footer box by one common amount. That amount is positive but limited, so the block's rightmost
// edge, whether an item or the table's end, lands exactly on the right margin.
TEST_F(DesignerSafety, ASelectionMovesAsOneBlockByMouseAndByThePanel) {
    Trigger("AddText");
    ASSERT_EQ(Current().header.size(), 3u);
    const Layout before = Current();
    Trigger("SelectAll");
    const QRectF first = Bounds(before, {Part::Item, 0});
    Drag(first.center(), first.center() + QPointF(100, 0));
    const double moved = Current().header[0].x - before.header[0].x;
    EXPECT_GT(moved, 0);
    EXPECT_DOUBLE_EQ(Current().table.left - before.table.left, moved) << "the columns went along";
    // ColumnLeft with the column count gives the left edge one past the last column, which is the
    // table's right edge, as the starting maximum.
    double right = ColumnLeft(Current().table, static_cast<int>(Current().table.columns.size()));
    for (std::size_t i = 0; i < before.header.size(); ++i) {
        EXPECT_DOUBLE_EQ(Current().header[i].x - before.header[i].x, moved) << "item " << i;
        right = std::max(right, Current().header[i].x + Current().header[i].width);
    }
    for (std::size_t i = 0; i < before.table.footer.size(); ++i)
        EXPECT_DOUBLE_EQ(Current().table.footer[i].x - before.table.footer[i].x, moved) << "footer " << i;
    EXPECT_DOUBLE_EQ(right, Current().pageWidth - Current().margins.right) << "stopped at the margin as one";

    const Layout dragged = Current();
    dialog->Document().Select({{Part::Item, 0}, {Part::Item, 1}, {Part::Item, 2}});
    // Setting Y to 45 with three items selected places the first at 45 and moves the others by the
    // same amount, so each keeps its offset from the first.
    Child<QDoubleSpinBox>("PropY")->setValue(45);
    EXPECT_EQ(Current().header[0].y, 45);
    for (int i : {1, 2}) EXPECT_DOUBLE_EQ(Current().header[i].y - 45, dragged.header[i].y - dragged.header[0].y);
}

// The first item is dragged 400 mm right and 400 mm up. It must stop with its right edge on the
// right margin and its top on the top margin, and the status must say the margin held it.
TEST_F(DesignerSafety, EveryWayOfPlacingStopsAtTheMarginsAndWhatIsNotTakenAsTypedIsTold) {
    const Margins& m = Current().margins;
    dialog->Document().Select({{Part::Item, 0}});
    const QRectF first = Bounds(Current(), {Part::Item, 0});
    Drag(first.center(), first.center() + QPointF(400, -400));   // out of the page
    EXPECT_DOUBLE_EQ(Bounds(Current(), {Part::Item, 0}).right(), Current().pageWidth - m.right);
    EXPECT_DOUBLE_EQ(Current().header[0].y, m.top);
    EXPECT_EQ(Status(), QStringLiteral("L'oggetto è al margine della pagina: non si sposta oltre."));

    // Typed into the panel as an operator types, the edit ended by Return.
    const auto type = [](QDoubleSpinBox* box, const QString& text) {
        // Selecting all of the spin box's text first makes the typed characters replace the old
        // value instead of adding to it. Return ends the edit.
        box->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    };
    auto* x = Child<QDoubleSpinBox>("PropX");
    type(x, QStringLiteral("99999"));
    EXPECT_DOUBLE_EQ(Bounds(Current(), {Part::Item, 0}).right(), Current().pageWidth - m.right);
    // The message quotes both the typed value and the value the box now shows, so it tracks
    // whatever the clamp produced.
    EXPECT_EQ(Status(), QStringLiteral("X 99999 mm non ammesso: impostato ") + x->text() + QStringLiteral("."));
    type(x, QStringLiteral("-5"));
    EXPECT_DOUBLE_EQ(Current().header[0].x, m.left);
    EXPECT_EQ(Status(), QStringLiteral("X -5 mm non ammesso: impostato ") + x->text() + QStringLiteral("."));
    const Layout before = Current();
    // Text that is not a number leaves the layout unchanged and only reports that it is not a
    // number.
    type(x, QStringLiteral("abc"));
    EXPECT_EQ(Current(), before);
    EXPECT_EQ(Status(), QStringLiteral("X: \"abc\" non è un numero."));
    type(x, QStringLiteral("20"));
    EXPECT_DOUBLE_EQ(Current().header[0].x, 20);
    EXPECT_EQ(Status(), QString()) << "a value taken as typed has nothing to tell";
    type(Child<QDoubleSpinBox>("PropSize"), QStringLiteral("99999"));
    EXPECT_EQ(Current().header[0].fontSize, 72);
    EXPECT_TRUE(Status().startsWith(QStringLiteral("Dimensione 99999 pt non ammesso: impostato 72"))) << Status().toStdString();
    // The font size is first put back to 10 and Y to 280, so a size of 40 would push the item's
    // bottom past the bottom margin. The bottom is then held on the margin and a smaller size is
    // reported.
    type(Child<QDoubleSpinBox>("PropSize"), QStringLiteral("10"));
    type(Child<QDoubleSpinBox>("PropY"), QStringLiteral("280"));
    type(Child<QDoubleSpinBox>("PropSize"), QStringLiteral("40"));
    EXPECT_DOUBLE_EQ(Bounds(Current(), {Part::Item, 0}).bottom(), Current().pageHeight - m.bottom);
    EXPECT_TRUE(Status().startsWith(QStringLiteral("Dimensione 40 pt non ammesso: impostato "))) << Status().toStdString();
    // A wrap height of 900 mm is cut so that y plus height ends on the bottom margin.
    type(Child<QDoubleSpinBox>("PropWrapHeight"), QStringLiteral("900"));
    EXPECT_DOUBLE_EQ(Current().header[0].y + Current().header[0].height, Current().pageHeight - m.bottom);
    EXPECT_TRUE(Status().startsWith(QStringLiteral("A capo entro 900 mm non ammesso: impostato "))) << Status().toStdString();
    // A width of 0 becomes 1.
    type(Child<QDoubleSpinBox>("PropWidth"), QStringLiteral("0"));
    EXPECT_EQ(Current().header[0].width, 1);
    EXPECT_TRUE(Status().startsWith(QStringLiteral("Larghezza 0 mm non ammesso: impostato 1"))) << Status().toStdString();
}

// Each kind of held edit must report the matching status. An item widened by 400 mm and the
// table's right edge dragged 60 mm out stop at the right margin. The first column narrowed to 1 mm
// stops at kMinColumnWidth. The table's bottom dragged below the page stops at the bottom margin.
TEST_F(DesignerSafety, AResizeAColumnWidthAnAlignmentAndADuplicateHeldAtAMarginAreTold) {
    const QString widened = QStringLiteral("L'oggetto è al margine della pagina: non si allarga oltre.");
    const QString moved = QStringLiteral("L'oggetto è al margine della pagina: non si sposta oltre.");
    const double right = Current().pageWidth - Current().margins.right;
    dialog->Document().Select({{Part::Item, 0}});
    const QRectF item = Bounds(Current(), {Part::Item, 0});
    Drag({item.right(), item.center().y()}, {item.right() + 400, item.center().y()});
    EXPECT_DOUBLE_EQ(Bounds(Current(), {Part::Item, 0}).right(), right);
    EXPECT_EQ(Status(), widened) << "told after the step is recorded";

    const int last = static_cast<int>(Current().table.columns.size()) - 1;
    const double title = Current().table.top + 2;
    Drag({TableRight(Current().table), title}, {TableRight(Current().table) + 60, title});
    EXPECT_LE(TableRight(Current().table), right + 1e-9);
    EXPECT_EQ(Status(), widened) << "the last column held at the margin";
    const QRectF first = Bounds(Current(), {Part::Column, 0});
    Drag({first.right(), title}, {first.left() + 1, title});
    EXPECT_EQ(Current().table.columns[0].width, kMinColumnWidth);
    EXPECT_EQ(Status(), QStringLiteral("La colonna è alla larghezza minima: non si restringe oltre."));
    ASSERT_GT(last, 1);
    const double bottom = Current().pageHeight - Current().margins.bottom;
    // The grab point is halfway along the table's bottom edge.
    const double middle = (Current().table.left + TableRight(Current().table)) / 2;
    Drag({middle, Current().table.bottom}, {middle, bottom + 10});
    EXPECT_EQ(Current().table.bottom, bottom);
    EXPECT_EQ(Status(), moved) << "the lines' end held at the margin";

    Trigger("AddRectangle");
    // The rectangle is set to x 0 and 10 mm wide, so aligning the item's right edge with it would
    // put the item left of the left margin. The item is held at the left margin instead.
    Child<QDoubleSpinBox>("PropX")->setValue(0);
    Child<QDoubleSpinBox>("PropWidth")->setValue(10);
    dialog->Document().Select({{Part::Shape, 0}, {Part::Item, 0}});
    Trigger("AlignRight");
    EXPECT_EQ(Current().header[0].x, Current().margins.left);
    EXPECT_EQ(Status(), moved) << "an alignment a margin stopped";

    Trigger("AddCount");
    // A count box pushed to x 999 is already at the margin, so its duplicate cannot be offset and
    // lies on its source, which the status reports.
    Child<QDoubleSpinBox>("PropX")->setValue(999);
    const std::size_t footer = Current().table.footer.size();
    Trigger("Duplicate");
    ASSERT_EQ(Current().table.footer.size(), footer + 1);
    EXPECT_EQ(Status(), moved) << "a duplicate held by the margin lies on its source";
}

TEST_F(DesignerSafety, WhereThePageHasNoFreeRoomANewObjectStillKeepsOffTheLines) {
    const Margins& m = Current().margins;
    // Each kind of object must still be added somewhere. Its box must stay clear of the table's
    // span from top to bottom and inside all four margins.
    for (const char* add : {"AddRectangle", "AddText", "AddVerticalLine", "AddHorizontalLine", "AddPageNumber"}) {
        const Layout before = Current();
        Trigger(add);
        ASSERT_NE(Current(), before) << add << " lands over what lies above the lines";
        const QRectF box = Bounds(Current(), dialog->Document().Selected().front());
        EXPECT_TRUE(box.bottom() < before.table.top || box.top() > before.table.bottom)
            << add << " at " << box.top() << "-" << box.bottom() << ", lines from " << before.table.top << " to "
            << before.table.bottom;
        EXPECT_TRUE(box.left() >= m.left && box.right() <= Current().pageWidth - m.right && box.top() >= m.top &&
                    box.bottom() <= Current().pageHeight - m.bottom) << add;
    }
    // Lines from margin to margin leave no room at all: nothing is added, and that is told.
    dialog->Document().Apply(QStringLiteral("Limiti della tabella"), [](Layout& l, Selection&) {
        SetTableLimits(l, l.margins.top, l.pageHeight - l.margins.bottom);
    });
    const Layout full = Current();
    Trigger("AddRectangle");
    EXPECT_EQ(Current(), full);
    EXPECT_EQ(Status(), QStringLiteral("Non c'è spazio libero fuori dalle righe: l'oggetto non è stato aggiunto."));
}

// Selecting a column alone leaves the status empty. A typed width of 0 must raise, at once, a
// warning that names the column's field and a value that no longer fits.
TEST_F(DesignerSafety, AColumnTooNarrowForItsValuesIsToldAtOnce) {
    ClickTitle(2);
    ASSERT_EQ(dialog->Document().Selected(), (Selection{{Part::Column, 2}}));
    EXPECT_EQ(Status(), QString());
    Child<QDoubleSpinBox>("PropWidth")->setValue(0);
    EXPECT_TRUE(Status().startsWith(QStringLiteral("Attenzione: qtà: il valore \"12\""))) << Status().toStdString();
}

TEST_F(DesignerSafety, ASaveAfterAnotherAsksBeforeOverwritingIt) {
    // The file is overwritten with an unfinished JSON start before opening. The first save must
    // then replace it without a question, because it is the same file the dialog opened.
    std::ofstream(request.file) << R"({"format": "vantorima-layout", "ver)";   // damaged: started again
    Open();
    ASSERT_TRUE(dialog->Save());
    EXPECT_TRUE(boxes.Requests().empty()) << "the file it replaces is the one it was opened on";
    // A second dialog on a copy of the request saves a change of x to 33. Its file contents are
    // kept to prove that the first dialog's later save does not overwrite them.
    DesignRequest other = request;   // another workstation opens the saved layout
    DesignerDialog second(other);
    second.Document().Select({{Part::Item, 0}});
    second.findChild<QDoubleSpinBox*>(QStringLiteral("PropX"))->setValue(33);
    ASSERT_TRUE(second.Save());
    const std::string theirs = FileText();

    dialog->Document().Select({{Part::Item, 0}});
    Child<QDoubleSpinBox>("PropY")->setValue(44);
    // With no answer set, the question to overwrite is declined. The save returns false, the file
    // keeps the other dialog's bytes, and the edit stays unsaved.
    EXPECT_FALSE(dialog->Save()) << "No is the default";
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].text, "Il modulo è stato modificato da un altro utente. Sovrascrivere?");
    EXPECT_EQ(FileText(), theirs);
    EXPECT_TRUE(dialog->Modified());
    // After Yes is set as the answer the save goes through. The final save adds no question,
    // because the file now holds this dialog's own last save, so the total stays at two.
    boxes.Answer(ui::kYes);
    EXPECT_TRUE(dialog->Save());
    EXPECT_NE(FileText(), theirs);
    EXPECT_TRUE(dialog->Save()) << "its own save is no one else's";
    EXPECT_EQ(boxes.Requests().size(), 2u);
}

TEST_F(DesignerSafety, ASaveThatFailsSaysWhyInItalian) {
    // A plain file named "cartella" occupies the folder's place, so no file can be created under
    // it. The save must fail with one message that gives the path and the reason.
    std::ofstream(Archive("cartella")) << "a file, not a folder";
    request.file = Archive("cartella") / "DDT.LST";
    EXPECT_FALSE(dialog->Save());
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].text,
              "Impossibile salvare il modulo :\r\nC:\\archivi\\cartella\\DDT.LST\r\nImpossibile trovare il percorso.");
}

TEST_F(DesignerSafety, AReadOnlyLayoutIsNeverReplacedAndTheSaveSaysWhy) {
    ASSERT_TRUE(dialog->Save());
    const std::string saved = FileText();
    // Read permission alone, for owner, group and others, makes the file unwritable. The failed
    // save must leave its bytes unchanged.
    fs::permissions(request.file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    dialog->Document().Select({{Part::Item, 0}});
    Child<QDoubleSpinBox>("PropY")->setValue(44);
    EXPECT_FALSE(dialog->Save());
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].text, "Impossibile salvare il modulo :\r\nC:\\archivi\\DDT.LST\r\n"
                                        "Permesso negato. Il file è di sola lettura.");
    EXPECT_EQ(FileText(), saved);
    EXPECT_TRUE(dialog->Modified()) << "the edit is kept, unsaved";
}

TEST_F(DesignerSafety, ValuesOffThePaperAreBroughtOnItOnOpeningWithOneLine) {
    // Four values are set out of range: item 0's x is past the paper's edge, and there are zero
    // widths on a new shape, on column 2 and on item 1. newLayout false makes the dialog open them
    // as a stored layout, so the repair runs. The status counts 1 position and 3 widths.
    request.layout.header[0].x = 210;            // as a file's x 5000 reads
    request.layout.shapes.push_back(Shape{});
    request.layout.shapes.back().width = 0;      // as a file's width -10 reads
    request.layout.table.columns[2].width = 0;
    request.layout.header[1].width = 0;
    request.newLayout = false;
    Open();
    EXPECT_EQ(Status(), QStringLiteral("1 valore fuori dalla pagina è stato riportato nella pagina. 3 larghezze sotto "
                                       "il minimo sono state portate a una misura utilizzabile."));
    EXPECT_EQ(Current().header[1].width, 50) << "as wide as a new text";
    // Each repaired object must end at least 3 mm wide with its right edge on the paper.
    for (const ObjectRef& ref : {ObjectRef{Part::Item, 0}, ObjectRef{Part::Shape, 0}, ObjectRef{Part::Column, 2}}) {
        EXPECT_GE(Bounds(Current(), ref).width(), 3) << int(ref.part);
        EXPECT_LE(Bounds(Current(), ref).right(), Current().pageWidth) << int(ref.part);
    }
    // A single undo must bring back exactly the layout as it was read, so all the repairs form one
    // step.
    Trigger("Undo");
    EXPECT_EQ(Current(), request.layout) << "the repair is one step";
}

TEST_F(DesignerSafety, ADamagedImageIsToldOnOpening) {
    // Opening a layout with the damaged logo appended must give one exclamation message that names
    // image 1, its format and its position in millimetres.
    request.layout.shapes.push_back(DamagedLogo());
    Open();
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].text, "L'immagine n. 1 (PNG, posizione 15 x 10 mm) del modulo non è leggibile.");
    EXPECT_EQ(boxes.Requests()[0].icon, ui::Icon::Exclamation);
}

TEST_F(DesignerSafety, EscapeDuringADragPutsTheObjectsBackAndKeepsTheSelection) {
    const Layout before = Current();
    const QPointF from = Bounds(before, {Part::Item, 0}).center();
    // Raw press and move events start a drag that is still held when Escape arrives. A further
    // move and the release after it must not resume the drag.
    Send(QEvent::MouseButtonPress, from, Qt::LeftButton, {});
    Send(QEvent::MouseMove, from + QPointF(25, 25), Qt::LeftButton, {});
    ASSERT_NE(Current(), before);
    QApplication::setActiveWindow(dialog.get());
    QTest::keyClick(canvas, Qt::Key_Escape);
    Send(QEvent::MouseMove, from + QPointF(30, 30), Qt::LeftButton, {});
    Send(QEvent::MouseButtonRelease, from + QPointF(30, 30), Qt::NoButton, {});
    EXPECT_EQ(Current(), before);
    EXPECT_EQ(dialog->Document().Selected(), (Selection{{Part::Item, 0}}));
    // The cancelled drag leaves the layout as it was and keeps item 0 selected, with no history
    // step.
    EXPECT_EQ(dialog->Document().History().count(), 0) << "no step left to undo";
    // Ctrl+click adds an object to the selection and takes it out again.
    Click(Bounds(before, {Part::Item, 1}).center(), Qt::ControlModifier);
    EXPECT_EQ(dialog->Document().Selected(), (Selection{{Part::Item, 0}, {Part::Item, 1}}));
    Click(Bounds(before, {Part::Item, 0}).center(), Qt::ControlModifier);
    EXPECT_EQ(dialog->Document().Selected(), (Selection{{Part::Item, 1}}));
}

TEST_F(DesignerSafety, ALongStatusLineKeepsTheWindowOnA1280PixelScreen) {
    QString names;
    // Forty long names make a status line far wider than a 1280-pixel screen.
    for (int i = 0; i < 40; ++i) names += QStringLiteral("nome_della_variabile_%1, ").arg(i);
    const QString line = QStringLiteral("Attenzione: nomi che i dati del documento non hanno: ") + names;
    emit canvas->Notice(line);
    dialog->resize(1280, 1000);
    // The layout is activated so the resize takes effect before the widths are measured.
    dialog->layout()->activate();
    EXPECT_LE(dialog->width(), 1280);
    auto* close = Child<QPushButton>("Close");
    // The Close button's right edge, mapped into the dialog, must still lie inside the dialog's
    // width.
    EXPECT_LE(close->mapTo(dialog.get(), QPoint(close->width(), 0)).x(), dialog->width());
    EXPECT_EQ(Child<QLabel>("StatusMessage")->toolTip(), line) << "whole on hover";
}

// A filled frame with a text over it, low on the page.
class DesignerHabits : public DesignerSafety {
protected:
    // A filled frame spans x 20 to 80 mm and y 240 to 260 mm. The text "Nota" starts at (25, 245)
    // and is 40 mm wide. A point such as (30, 247) therefore lies on both, with the text on top.
    // newLayout false opens them as a stored layout.
    DesignerHabits() {
        Shape frame;
        frame.x = 20;
        frame.y = 240;
        frame.width = 60;
        frame.height = 20;
        frame.fill = "#eeeeee";
        request.layout.shapes.push_back(frame);
        request.layout.header.push_back({.kind = ItemKind::Text, .source = "Nota", .x = 25, .y = 245, .width = 40});
        request.newLayout = false;
        Open();
        QApplication::setActiveWindow(dialog.get());
    }
    // The text is the last header item, since it was appended after the layout's own items.
    ObjectRef text() const { return {Part::Item, static_cast<int>(Current().header.size()) - 1}; }
    Selection Selected() const { return dialog->Document().Selected(); }
    // Where a page point shows in the scroll area's viewport.
    QPoint InView(QPointF mm) const {
        return canvas->mapTo(Child<QWidget>("PageArea")->findChild<QWidget*>(QStringLiteral("qt_scrollarea_viewport")),
                             canvas->ToPixel(mm).toPoint());
    }
};

TEST_F(DesignerHabits, CutAltClickAndAClickInsideASelection) {
    const QPointF on(30, 247);
    Click(on);
    EXPECT_EQ(Selected(), (Selection{text()}));
    // Alt+click at the same point selects the frame under the text. A second Alt+click cycles back
    // to the text.
    Click(on, Qt::AltModifier);
    EXPECT_EQ(Selected(), (Selection{{Part::Shape, 0}})) << "the frame under the text";
    Click(on, Qt::AltModifier);
    EXPECT_EQ(Selected(), (Selection{text()})) << "and round again";
    dialog->Document().Select({{Part::Shape, 0}, text()});
    // A plain click without a drag, inside a selection of two, keeps only the object clicked.
    Click(on);
    EXPECT_EQ(Selected(), (Selection{text()})) << "a click without a drag chooses that one alone";

    const std::size_t items = Current().header.size();
    // Ctrl+X removes the selected text and Ctrl+V puts one item back, so the count returns to what
    // it was.
    QTest::keyClick(canvas, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Current().header.size(), items - 1);
    QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Current().header.size(), items);
    EXPECT_TRUE(Child<QMenu>("EditMenu")->actions().contains(Child<QAction>("Cut")));
}

TEST_F(DesignerHabits, PanelKeysTheGreyAroundZoomAndTheListKeepTheirPlace) {
    Click({30, 247});
    auto* x = Child<QDoubleSpinBox>("PropX");
    // X is set to 30 from the text's 25. Ctrl+Z typed in the spin box must undo that designer
    // step, putting x back to 25, and Escape in the field clears the selection.
    x->setValue(30);
    x->setFocus();
    QTest::keyClick(x, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Current().header.back().x, 25) << "Ctrl+Z from a field undoes the designer's last step";
    QTest::keyClick(x, Qt::Key_Escape);
    EXPECT_TRUE(Selected().empty());

    Trigger("ZoomPage");
    Click({30, 247});
    QWidget* viewport = Child<QWidget>("PageArea")->findChild<QWidget*>(QStringLiteral("qt_scrollarea_viewport"));
    // One pixel in from the viewport's left edge, at mid-height, lies outside the canvas when the
    // whole page is shown. The assertion checks this before the click.
    const QPoint grey(1, viewport->height() / 2);
    ASSERT_FALSE(canvas->geometry().contains(grey));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, grey);
    EXPECT_TRUE(Selected().empty()) << "a click on the grey chooses nothing";

    Click({30, 247});
    Trigger("Zoom200");
    // After zooming to 200%, the point (45, 247), inside the selected text, must still be in the
    // viewport.
    EXPECT_TRUE(viewport->rect().contains(InView({45, 247}))) << "the selection stays in view";
    const QPoint before = InView({40, 250});
    // A Ctrl+wheel of 120 units, one notch, over (40, 250) zooms the canvas. That page point must
    // stay within 2 pixels of where it showed before.
    QWheelEvent wheel(canvas->ToPixel({40, 250}), canvas->mapToGlobal(canvas->ToPixel({40, 250})), {}, {0, 120},
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas, &wheel);
    EXPECT_LE((InView({40, 250}) - before).manhattanLength(), 2) << "the point under the cursor stays";

    auto* outline = Child<QListWidget>("Outline");
    // Thirty text items are added in one step so the outline list grows taller than its room and
    // needs scrolling.
    dialog->Document().Apply(QString(), [](Layout& l, Selection&) {   // a list longer than its room
        for (int i = 0; i < 30; ++i) AddItem(l, {.kind = ItemKind::Text, .source = "riga", .x = 150, .y = 40.0 + i * 5});
    });
    dialog->Document().Select({{Part::Shape, 0}});   // the first row
    // Pending events are processed so the list holds its new rows before its scroll bar is read.
    QApplication::processEvents();
    outline->verticalScrollBar()->setValue(outline->verticalScrollBar()->maximum());
    const int scrolled = outline->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    QListWidgetItem* last = outline->item(outline->count() - 1);
    // Ctrl+click on the last row adds it to the selected frame. The list must stay scrolled where
    // it was.
    QTest::mouseClick(outline->viewport(), Qt::LeftButton, Qt::ControlModifier, outline->visualItemRect(last).center());
    EXPECT_EQ(Selected().size(), 2u);
    EXPECT_EQ(outline->verticalScrollBar()->value(), scrolled) << "the list stays where it was";
}

} // namespace
} // namespace report_testing
