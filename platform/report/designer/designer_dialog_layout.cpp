// The designer's controls: the palette and the commands above the page, the
// page in a scroll area, the property panel beside it, save and close below.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "report/designer/design_sample.h"
#include "report/designer/designer_dialog.h"
#include "report/designer/elided_label.h"
#include "report/designer/held_notices.h"
#include "report/designer/object_outline.h"
#include "report/designer/page_canvas.h"
#include "report/designer/property_editors.h"
#include "report/designer/property_panel.h"

namespace report {

namespace {

// Each definition's name is both the shown text and the item data; the combo widens to the longest
// name.
QComboBox* Choice(QWidget* parent, const char* name, const DefinitionList& list) {
    auto* combo = Named(new QComboBox(parent), name);
    for (const Definition& d : list.Items())
        combo->addItem(QString::fromStdString(d.name), QString::fromStdString(d.name));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return combo;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* button = Named(new QPushButton(QString::fromUtf8(caption), parent), name);
    // A QPushButton in a QDialog is autoDefault otherwise, and Enter in any field would then click
    // Save or Close.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// Each action gets an object name so that BuildEditMenu can find it with findChild; only actions
// with a key get a tooltip, which shows the key in the platform's own form.
QAction* DesignerDialog::Command(QWidget* bar, const char* name, const QString& text, std::function<void()> run,
                                 const QKeySequence& shortcut) {
    QAction* action = bar->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setToolTip(text + QStringLiteral(" (") + shortcut.toString(QKeySequence::NativeText) +
                           QLatin1Char(')'));
    }
    // With the dialog as context, the connection ends when the dialog is destroyed.
    connect(action, &QAction::triggered, this, std::move(run));
    return action;
}

// canvas_ must exist before this runs, because every palette action hands focus back to it after
// running.
QToolBar* DesignerDialog::BuildPalette() {
    auto* bar = Named(new QToolBar(this), "Palette");
    const auto text = [this](ItemKind kind, const char* source, const char* caption, double width, double size) {
        AddItem({.kind = kind, .source = source, .caption = caption, .width = width, .fontSize = size});
    };
    // A new text says "Testo", 50 wide, in size 11; page number and print date below use the same
    // helper with no source and size 8.
    Command(bar, "AddText", QStringLiteral("Testo"), [text] { text(ItemKind::Text, "Testo", "", 50, 11); });
    variableChoice_ = Choice(bar, "VariableChoice", request_.variables);
    bar->addWidget(variableChoice_);
    Command(bar, "AddVariable", QStringLiteral("Variabile"), [this] { AddVariable(); });
    fieldChoice_ = Choice(bar, "FieldChoice", request_.fields);
    bar->addWidget(fieldChoice_);
    Command(bar, "AddField", QStringLiteral("Colonna"), [this] { AddField(); });
    Command(bar, "AddSum", QStringLiteral("Somma"), [this] { AddFooterItem(ItemKind::Sum); });
    Command(bar, "AddCount", QStringLiteral("N. righe"), [this] { AddFooterItem(ItemKind::Count); });
    bar->addSeparator();
    // A line is a Shape of kind Line with one side zero: horizontal is 60 by 0, vertical is 0 by
    // 40.
    const auto line = [this](double width, double height) {
        Shape shape;
        shape.kind = ShapeKind::Line;
        shape.width = width;
        shape.height = height;
        AddShape(shape);
    };
    Command(bar, "AddHorizontalLine", QStringLiteral("Linea orizz."), [line] { line(60, 0); });
    Command(bar, "AddVerticalLine", QStringLiteral("Linea vert."), [line] { line(0, 40); });
    // A default-built Shape, with no fields set here.
    Command(bar, "AddRectangle", QStringLiteral("Rettangolo"), [this] { AddShape(Shape{}); });
    Command(bar, "AddImage", QStringLiteral("Immagine..."), [this] { AddImage(); });
    Command(bar, "AddPageNumber", QStringLiteral("N. pagina"), [text] { text(ItemKind::PageNumber, "", "", 40, 8); });
    Command(bar, "AddPrintDate", QStringLiteral("Data stampa"),
            [text] { text(ItemKind::PrintDate, "", "Stampato il ", 50, 8); });
    // Only tool buttons get the filter: for the two choices widgetForAction gives a combo, and
    // separators have no tool button.
    for (QAction* action : bar->actions()) {
        if (QWidget* button = bar->widgetForAction(action); qobject_cast<QToolButton*>(button))
            button->installEventFilter(this);
        // The keys go on working the page: arrows nudge what was added.
        connect(action, &QAction::triggered, canvas_, [this] { canvas_->setFocus(Qt::OtherFocusReason); });
    }
    return bar;
}

QToolBar* DesignerDialog::BuildCommands() {
    auto* bar = Named(new QToolBar(this), "Commands");
    QUndoStack& history = document_.History();
    // The stack is a member of document_, so the captured reference lives as long as the actions.
    undo_ = Command(bar, "Undo", QStringLiteral("Annulla"), [&history] { history.undo(); }, QKeySequence::Undo);
    redo_ = Command(bar, "Redo", QStringLiteral("Ripeti"), [&history] { history.redo(); },
                    QKeySequence(Qt::CTRL | Qt::Key_Y));
    // Both start disabled because canUndoChanged and canRedoChanged fire only when the state
    // changes.
    undo_->setEnabled(false);
    redo_->setEnabled(false);
    connect(&history, &QUndoStack::canUndoChanged, undo_, &QAction::setEnabled);
    connect(&history, &QUndoStack::canRedoChanged, redo_, &QAction::setEnabled);
    bar->addSeparator();
    // The copy goes to the clipboard outside the history, so undoing the cut restores the objects
    // while the clipboard still holds them.
    Command(bar, "Cut", QStringLiteral("Taglia"), [this] {
        document_.CopySelection();
        EditSelection(QStringLiteral("Taglia"), [](Layout& l, const Selection& s) {
            Remove(l, s);
            return Selection{};
        });
    }, QKeySequence::Cut);
    Command(bar, "Copy", QStringLiteral("Copia"), [this] { document_.CopySelection(); }, QKeySequence::Copy);
    // Recording a step refreshes the status line: what a margin held back is told after it.
    Command(bar, "Paste", QStringLiteral("Incolla"), [this] {
        if (!document_.PasteClip(canvas_->FooterTop())) ShowStatus(MovedToMargin());
    }, QKeySequence::Paste);
    // Duplicate copies into a local clip offset 5 in each direction, so the clipboard and the
    // paste count stay as they were.
    Command(bar, "Duplicate", QStringLiteral("Duplica"), [this] {
        bool held = false;
        EditSelection(QStringLiteral("Duplica"), [this, &held](Layout& l, const Selection& s) {
            return Paste(l, Copy(l, s), QPointF(5, 5), canvas_->FooterTop(), &held);
        });
        if (held) ShowStatus(MovedToMargin());
    }, QKeySequence(Qt::CTRL | Qt::Key_D));
    Command(bar, "Delete", QStringLiteral("Elimina"), [this] {
        EditSelection(QStringLiteral("Elimina"), [](Layout& l, const Selection& s) {
            Remove(l, s);
            return Selection{};
        });
    }, QKeySequence::Delete);
    bar->addSeparator();
    Command(bar, "BringToFront", QStringLiteral("Primo piano"), [this] {
        EditSelection(QStringLiteral("Primo piano"), [](Layout& l, const Selection& s) { return BringToFront(l, s); });
    });
    Command(bar, "SendToBack", QStringLiteral("Sfondo"), [this] {
        EditSelection(QStringLiteral("Sfondo"), [](Layout& l, const Selection& s) { return SendToBack(l, s); });
    });
    bar->addSeparator();
    // The two arrays are parallel: entry i pairs an action name and edge with its caption.
    const std::pair<const char*, Edge> edges[] = {
        {"AlignLeft", Edge::Left}, {"AlignRight", Edge::Right}, {"AlignTop", Edge::Top}, {"AlignBottom", Edge::Bottom}};
    const QString edgeNames[] = {QStringLiteral("Allinea a sinistra"), QStringLiteral("Allinea a destra"),
                                 QStringLiteral("Allinea in alto"), QStringLiteral("Allinea in basso")};
    for (int i = 0; i < 4; ++i) {
        const Edge edge = edges[i].second;
        // AlignObjects answers false when some object stopped at a margin; the selection stays as
        // it was.
        Command(bar, edges[i].first, edgeNames[i], [this, edge] {
            bool whole = true;
            EditSelection(QStringLiteral("Allinea"), [edge, &whole](Layout& l, const Selection& s) {
                whole = AlignObjects(l, s, edge);
                return s;
            });
            if (!whole) ShowStatus(MovedToMargin());
        });
    }
    Command(bar, "SameWidth", QStringLiteral("Stessa larghezza"), [this] {
        bool whole = true;
        // SameWidth answers false when some object could not be widened past a margin.
        EditSelection(QStringLiteral("Stessa larghezza"), [&whole](Layout& l, const Selection& s) {
            whole = SameWidth(l, s);
            return s;
        });
        if (!whole) ShowStatus(WidenedToMargin());
    });
    return bar;
}

void DesignerDialog::BuildControls() {
    setObjectName(QStringLiteral("LayoutDesigner"));
    setWindowTitle(QString::fromStdString(request_.title));
    fileLabel_ = Named(new ElidedLabel(this), "LayoutFile");

    // The sample-page callback refills sampleWarnings_ each time the canvas asks for a page; the
    // canvas gets no parent here, and setWidget below makes the scroll area its owner.
    canvas_ = new PageCanvas(document_, [this](const Layout& layout) {
        return SamplePage(layout, request_.variables, request_.fields, &sampleWarnings_);
    });
    scroll_ = Named(new QScrollArea(this), "PageArea");
    scroll_->setWidget(canvas_);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    // The rulers follow the visible edges of the page.
    for (QScrollBar* bar : {scroll_->horizontalScrollBar(), scroll_->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, canvas_, qOverload<>(&QWidget::update));
    // A click on the grey around the page chooses nothing, as one on the page's own grey.
    scroll_->viewport()->installEventFilter(this);


    auto* view = Named(new QToolBar(this), "View");
    // The checkbox and the spin box get their values before they are connected, so setting them
    // does not call SetGrid.
    auto* grid = Named(new QCheckBox(QStringLiteral("Gri&glia"), view), "Grid");
    grid->setChecked(canvas_->GridOn());
    gridStep_ = Length(view, "GridStep", 10);
    gridStep_->setRange(1, 10);
    gridStep_->setDecimals(0);
    gridStep_->setValue(canvas_->GridStep());
    // Either control sends both values, so the grid is always set from the current state of the
    // two.
    const auto applyGrid = [this, grid] { canvas_->SetGrid(grid->isChecked(), gridStep_->value()); };
    connect(grid, &QCheckBox::toggled, this, applyGrid);
    connect(gridStep_, &QDoubleSpinBox::valueChanged, this, applyGrid);
    view->addWidget(grid);
    view->addWidget(gridStep_);
    view->addSeparator();
    Command(view, "ZoomPage", QStringLiteral("Pagina intera"), [this] { FitPage(); });
    Command(view, "Zoom100", QStringLiteral("100 %"), [this] { ZoomTo(1.0); });
    Command(view, "Zoom200", QStringLiteral("200 %"), [this] { ZoomTo(2.0); });
    zoomLabel_ = Named(new QLabel(view), "ZoomLevel");
    view->addWidget(zoomLabel_);
    // ZoomChanged keeps the label in step with every zoom; the call at the end fills it before any
    // change.
    connect(canvas_, &PageCanvas::ZoomChanged, this, &DesignerDialog::ShowZoom);
    view->addSeparator();
    Command(view, "PageSetup", QStringLiteral("Imposta pagina..."), [this] { PageSetup(); });
    Command(view, "Preview", QStringLiteral("Anteprima"), [this] { Preview(); });

    status_ = Named(new ElidedLabel(this), "StatusMessage");
    connect(canvas_, &PageCanvas::Notice, this, &DesignerDialog::ShowStatus);
    // Every recorded change clears the status line, so a notice about an edit has to be shown
    // after the edit is recorded.
    connect(&document_, &LayoutDocument::Changed, status_, [this] { status_->SetText({}); });
    connect(&document_, &LayoutDocument::Refused, this, &DesignerDialog::ShowStatus);
    save_ = Button(this, "Save", "&Salva");
    close_ = Button(this, "Close", "&Chiudi");
    // Save's answer is not needed here: it tells the operator itself when it fails.
    connect(save_, &QPushButton::clicked, this, [this] { Save(); });
    // Close goes through reject, so it asks about unsaved changes as the window's own close does.
    connect(close_, &QPushButton::clicked, this, &DesignerDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(fileLabel_, 1);
    bottom->addWidget(status_, 1);
    bottom->addWidget(save_);
    bottom->addWidget(close_);

    auto* body = new QHBoxLayout;
    body->addWidget(scroll_, 1);
    // BuildSide sets panel_, so it must run before the connection on the next line.
    body->addWidget(BuildSide());
    connect(panel_, &PropertyPanel::Notice, this, &DesignerDialog::ShowStatus);
    auto* window = new QVBoxLayout(this);
    window->addWidget(BuildPalette());
    window->addWidget(BuildCommands());
    window->addWidget(view);
    window->addLayout(body, 1);
    window->addLayout(bottom);
    // It runs after BuildCommands because it looks up the edit actions by object name.
    BuildEditMenu();
    resize(1200, 860);
    ShowZoom(canvas_->Zoom());
    // The whole page once the window has its size.
    QTimer::singleShot(0, this, [this] { FitPage(); });
}

// Builds the side column: the object outline above the property panel, at a fixed width.
QWidget* DesignerDialog::BuildSide() {
    // Of one width whatever is chosen, so that the page never moves under the mouse.
    constexpr int kSideWidth = 330;
    auto* side = Named(new QWidget(this), "Side");
    side->setFixedWidth(kSideWidth);
    panel_ = new PropertyPanel(document_, request_.variables, request_.fields, side);
    // The panel calls the dialog's pickImage at the moment it is needed, so one set later (as by
    // tests) still reaches it; with none set it answers nothing.
    panel_->pickImage = [this] { return pickImage ? pickImage() : std::nullopt; };
    for (QComboBox* combo : panel_->findChildren<QComboBox*>()) {
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // Combos sized to at least 8 characters rather than to their contents, so long names do
        // not push past the fixed width.
        combo->setMinimumContentsLength(8);
    }
    // Each panel widget that exists at this point gets the filter, so that PanelKey sees its keys.
    for (QWidget* field : panel_->findChildren<QWidget*>()) field->installEventFilter(this);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(QStringLiteral("Oggetti del modulo"), side));
    column->addWidget(new ObjectOutline(document_, side), 1);
    column->addWidget(panel_);
    return side;
}

void DesignerDialog::BuildEditMenu() {
    // Save and select all have keys only; the right button on the page offers the edit commands.
    Command(this, "SaveKey", QStringLiteral("Salva"), [this] { Save(); }, QKeySequence::Save);
    Command(this, "SelectAll", QStringLiteral("Seleziona tutto"), [this] {
        document_.Select(AllObjects(document_.Current()));
    }, QKeySequence::SelectAll);
    editMenu_ = Named(new QMenu(this), "EditMenu");
    const auto add = [this](const char* name) { editMenu_->addAction(findChild<QAction*>(QString::fromLatin1(name))); };
    // An empty name stands for a separator; the other names are the object names given by Command.
    for (const char* name : {"Undo", "Redo", "", "Cut", "Copy", "Paste", "Duplicate", "Delete", "SelectAll", "",
                             "BringToFront",
                             "SendToBack", "", "AlignLeft", "AlignRight", "AlignTop", "AlignBottom", "SameWidth"}) {
        if (*name == '\0') editMenu_->addSeparator();
        else add(name);
    }
    // The canvas gives the point where the menu opens.
    connect(canvas_, &PageCanvas::ContextMenuWanted, editMenu_, [this](QPoint at) { editMenu_->popup(at); });
}

// Zooms once keeping the top-left point of the page still; if the selection's middle then lies
// outside the view, zooms again with that middle at the viewport's centre.
void DesignerDialog::ZoomTo(double zoom) {
    // The view keeps the corner of the page it showed at the top left; a
    // selection that would leave it comes to its middle instead.
    const QPointF corner = canvas_->VisibleMm().topLeft();
    canvas_->ZoomAt(zoom, corner, canvas_->ToPixel(corner));
    QRectF around;
    for (const ObjectRef& ref : document_.Selected())
        around |= Bounds(document_.Current(), ref).translated(0, ref.part == Part::Footer ? canvas_->FooterTop() : 0);
    // With nothing selected the rect stays null and the first zoom stands.
    if (around.isNull() || canvas_->VisibleMm().contains(around.center())) return;
    const QPoint middle = scroll_->viewport()->rect().center();
    canvas_->ZoomAt(zoom, around.center(), canvas_->mapFrom(scroll_->viewport(), middle));
}

void DesignerDialog::FitPage() {
    // FitZoom picks the zoom at which the whole page fits the viewport's current size.
    canvas_->SetZoom(canvas_->FitZoom(scroll_->viewport()->size()));
}

void DesignerDialog::ShowZoom(double zoom) {
    // Rounded to a whole percent: a zoom of 1.254 shows as "125 %".
    zoomLabel_->setText(QStringLiteral("  ") + QString::number(qRound(zoom * 100)) + QStringLiteral(" %"));
}

} // namespace report
