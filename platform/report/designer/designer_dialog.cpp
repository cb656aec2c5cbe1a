/*
 * Edits a copy of the request's layout in a dialog, through a LayoutDocument whose edits go
 * through Apply or Replace under a name. The add commands place each new object through PlaceFor,
 * which uses the point where a tool button was dropped on the canvas, or else the middle of the
 * visible page. The document's Changed and clean-state signals keep the file label and the status
 * line current. Save writes to request.file after checking the file stamp taken when the dialog
 * opened, then copies the layout back into the request. Closing asks first whenever the layout is
 * modified or new.
 */
#include "report/designer/designer_dialog.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QToolButton>

#include "report/composer/default_layout.h"
#include "report/composer/narrow_boxes.h"
#include "report/composer/unreadable_images.h"
#include "report/designer/design_sample.h"
#include "report/designer/elided_label.h"
#include "report/designer/page_canvas.h"
#include "report/designer/page_setup_dialog.h"
#include "report/designer/property_panel.h"
#include "report/model/layout_file.h"
#include "ui/drive_file_dialog.h"
#include "ui/message_box.h"
#include "winfs/paths.h"

namespace report {

namespace {

// Width given to a new image, in the canvas's millimetres; the height follows the image's
// proportions, so a 400 by 200 pixel picture starts as 40 by 20.
constexpr double kImageWidth = 40;

// Width over height of an image's bytes; 0 when they are no image.
double AspectOf(const std::string& bytes) {
    const QByteArray data = QByteArray::fromStdString(bytes);
    QSizeF size;
    if (ImageTypeOf(bytes) == "svg") size = QSvgRenderer(data).defaultSize();
    else size = QImage::fromData(data).size();
    return size.isEmpty() ? 0 : size.width() / size.height();
}

} // namespace

// The stamp is taken at opening so that Save can tell whether the file was written by someone else
// meanwhile. TellRepairs and UpdateCommands write to status_ and fileLabel_, so they run only
// after BuildControls.
DesignerDialog::DesignerDialog(DesignRequest& request, QWidget* parent)
    : QDialog(parent), request_(request), document_(request.layout),
      openedStamp_(FileStamp(request.file)) {
    pickImage = [this] { return PickImageFile(); };
    BuildControls();
    connect(&document_, &LayoutDocument::Changed, this, &DesignerDialog::UpdateCommands);
    connect(&document_, &LayoutDocument::Changed, this, &DesignerDialog::ShowSampleWarnings);
    // The label also follows the history's clean state, so undoing back to the saved layout drops
    // the modified mark.
    connect(&document_.History(), &QUndoStack::cleanChanged, this, &DesignerDialog::UpdateCommands);
    TellRepairs();
    UpdateCommands();
}

// BringIntoPage counts every repair in fixed and the widths it raised in widened, so moved is the
// rest: with 3 fixed and 1 widened, the status tells of 2 values moved and 1 width raised. Being a
// Replace, the repair can be undone and leaves the document modified, so closing will ask to save
// it.
void DesignerDialog::TellRepairs() {
    // What a file holds off the paper comes back onto it, as an edit that can be undone.
    Layout fitted = document_.Current();
    int widened = 0;
    const int fixed = BringIntoPage(fitted, &widened);
    QStringList told;
    if (const int moved = fixed - widened)
        told << QString::number(moved) +
                    (moved == 1 ? QStringLiteral(" valore fuori dalla pagina è stato riportato nella pagina.")
                                : QStringLiteral(" valori fuori dalla pagina sono stati riportati nella pagina."));
    if (widened)
        told << QString::number(widened) +
                    (widened == 1 ? QStringLiteral(" larghezza sotto il minimo è stata portata a una misura utilizzabile.")
                                  : QStringLiteral(" larghezze sotto il minimo sono state portate a una misura utilizzabile."));
    if (fixed) {
        document_.Replace(QStringLiteral("Riporta nella pagina"), fitted, {});
        ShowStatus(told.join(QLatin1Char(' ')));
    } else {
        ShowSampleWarnings();
    }
    // An image that does not decode would print as an empty frame.
    const std::vector<std::string> images = UnreadableImages(document_.Current());
    if (!images.empty()) {
        std::string text;
        for (const std::string& line : images) text += (text.empty() ? "" : "\r\n") + line;
        ui::ShowMessage(this, text, ui::Buttons::Ok, ui::Icon::Exclamation, request_.title);
    }
}

// Returns nullopt only when the operator cancels or chooses nothing. A file that cannot be opened
// reads as an empty string, which AspectOf measures as 0, so AddImage refuses it.
std::optional<std::string> DesignerDialog::PickImageFile() {
    // Opens beside the layout, in the operator's drive terms.
    ui::DriveFileDialog dialog(this, QStringLiteral("Scelta dell'immagine"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("Immagini (*.png *.jpg *.jpeg *.svg)"));
    dialog.StartIn(request_.file.parent_path().string());
    if (dialog.exec() != QDialog::Accepted || dialog.ChosenFile().empty()) return std::nullopt;
    std::ifstream in(winfs::Resolve(dialog.ChosenFile()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A drop point set by eventFilter wins over the middle of the visible page, and it is used once.
// NewObjectBox may offer another free place, or none, in which case the operator is told and
// nothing is added. With mayShrink the box it gives may be smaller than asked.
std::optional<QRectF> DesignerDialog::PlaceFor(QSizeF size, bool mayShrink) {
    const QPointF middle = canvas_->VisibleMm().center() - QPointF(size.width(), size.height()) / 2;
    QPointF wanted = dropAt_.value_or(middle);
    dropAt_.reset();
    // On the grid when it is on, else on whole millimetres; the free places
    // offered instead lie on a grid of their own from the margins.
    const double step = canvas_->GridOn() ? canvas_->GridStep() : 1.0;
    wanted = QPointF(Snap(wanted.x(), step), Snap(wanted.y(), step));
    std::optional<QRectF> box = NewObjectBox(document_.Current(), size, wanted, canvas_->FooterTop(), mayShrink);
    if (!box) ShowStatus(QStringLiteral("Non c'è spazio libero fuori dalle righe: l'oggetto non è stato aggiunto."));
    return box;
}

// Only the position is taken from the box, since items are placed without shrinking.
void DesignerDialog::AddItem(HeaderItem item) {
    const std::optional<QRectF> box = PlaceFor(QSizeF(item.width, ItemHeight(item)), false);
    if (!box) return;
    item.x = box->x();
    item.y = box->y();
    document_.Apply(QStringLiteral("Aggiungi"),
                    [&](Layout& layout, Selection& selection) { selection = {report::AddItem(layout, item)}; });
}

// An empty choice means no variable is selected, and nothing is added. The alignment follows the
// declared definition when the name is still declared.
void DesignerDialog::AddVariable() {
    const std::string name = variableChoice_->currentData().toString().toStdString();
    if (name.empty()) return;
    HeaderItem item;
    item.kind = ItemKind::Variable;
    item.source = name;
    item.caption = name + ": ";
    item.width = 70;
    if (const Definition* d = request_.variables.Find(name)) item.align = SuggestedAlign(*d);
    AddItem(item);
}

// Fitting the columns inside the same Apply makes the new column and the narrowing of the others a
// single step in the history.
void DesignerDialog::AddField() {
    const std::string name = fieldChoice_->currentData().toString().toStdString();
    if (name.empty()) return;
    TableColumn column;
    column.field = name;
    column.title = name;
    if (const Definition* d = request_.fields.Find(name)) column.align = SuggestedAlign(*d);
    document_.Apply(QStringLiteral("Aggiungi colonna"), [&](Layout& layout, Selection& selection) {
        const ObjectRef added = AddColumn(layout, column);
        FitColumns(layout);   // the others make room for it on the paper
        selection = {added};
    });
}

// A sum goes under the column of its field, taking that column's left edge and width. If several
// columns show the field, the last one wins, and with none it starts at the table's left, 30 wide.
void DesignerDialog::AddFooterItem(ItemKind kind) {
    HeaderItem item;
    item.kind = kind;
    item.y = 1.5;
    item.bold = true;
    const Layout& layout = document_.Current();
    if (kind == ItemKind::Sum) {
        item.source = fieldChoice_->currentData().toString().toStdString();
        item.align = Align::Right;
        item.x = layout.table.left;
        item.width = 30;
        for (int i = 0; i < static_cast<int>(layout.table.columns.size()); ++i)
            if (layout.table.columns[static_cast<std::size_t>(i)].field == item.source) {
                const QRectF column = Bounds(layout, {Part::Column, i});
                item.x = column.left();
                item.width = column.width();
            }
    } else {
        item.caption = "Righe: ";
        item.x = layout.table.left;
        item.width = 40;
    }
    document_.Apply(QStringLiteral("Aggiungi al piede"),
                    [&](Layout& l, Selection& selection) { selection = {report::AddFooterItem(l, item)}; });
}

// The box may have been shrunk to fit a free place, so its size, not only its position, replaces
// the shape's.
void DesignerDialog::AddShape(Shape shape) {
    const std::optional<QRectF> box = PlaceFor(QSizeF(shape.width, shape.height), true);
    if (!box) return;
    shape.x = box->x();
    shape.y = box->y();
    shape.width = box->width();
    shape.height = box->height();
    document_.Apply(QStringLiteral("Aggiungi"),
                    [&](Layout& layout, Selection& selection) { selection = {report::AddShape(layout, shape)}; });
}

// pickImage may be an empty function, which adds nothing. A valid type with an aspect of 2 gives a
// 40 by 20 image with no border line.
void DesignerDialog::AddImage() {
    const std::optional<std::string> bytes = pickImage ? pickImage() : std::nullopt;
    if (!bytes) return;
    const double aspect = AspectOf(*bytes);
    if (ImageTypeOf(*bytes).empty() || aspect <= 0) {
        ui::ShowMessage(this, "Immagine non riconosciuta: scegliere un file PNG, JPEG o SVG.", ui::Buttons::Ok,
                        ui::Icon::Exclamation, request_.title);
        return;
    }
    Shape shape;
    shape.kind = ShapeKind::Image;
    shape.width = kImageWidth;
    shape.height = kImageWidth / aspect;
    shape.lineWidth = 0;
    shape.image = *bytes;
    shape.imageType = ImageTypeOf(*bytes);
    AddShape(shape);
}

// Without a selection Apply is not called at all, so no edit is made.
void DesignerDialog::EditSelection(const QString& text,
                                   const std::function<Selection(Layout&, const Selection&)>& edit) {
    if (document_.Selected().empty()) return;
    document_.Apply(text, [&](Layout& layout, Selection& selection) { selection = edit(layout, selection); });
}

// Only the first warning fits the status line; the rest are counted, so three warnings show the
// first followed by "(e altri 2)".
void DesignerDialog::ShowSampleWarnings() {
    if (sampleWarnings_.empty()) return;
    QString text = QStringLiteral("Attenzione: ") + QString::fromStdString(sampleWarnings_.front());
    if (sampleWarnings_.size() > 1)
        text += QStringLiteral(" (e altri ") + QString::number(sampleWarnings_.size() - 1) + QStringLiteral(")");
    ShowStatus(text);
}

// The page setup works on a copy, so a cancelled dialog leaves the document untouched, and an
// accepted one replaces the whole layout as one edit. Narrow-box warnings go to the front of the
// list so that the status line shows them first.
void DesignerDialog::PageSetup() {
    Layout layout = document_.Current();
    if (!EditPageSetup(this, layout, paperTrips_)) return;
    document_.Apply(QStringLiteral("Imposta pagina"), [&](Layout& l, Selection&) { l = layout; });
    FitPage();
    // A box the new paper made too narrow for its values is told now, not at printing.
    const std::vector<std::string> narrow = NarrowBoxes(layout, request_.variables, request_.fields);
    if (!narrow.empty()) sampleWarnings_.insert(sampleWarnings_.begin(), narrow.begin(), narrow.end());
    ShowSampleWarnings();
}

// The caller's own preview, when set, prints with the edited layout. Otherwise one sample page is
// built from the declared variables and fields.
void DesignerDialog::Preview() {
    if (request_.preview) {
        request_.preview(document_.Current());
        return;
    }
    if (!request_.showPages) return;
    request_.showPages(this, "Anteprima - " + request_.file.filename().string(),
                       {SamplePage(document_.Current(), request_.variables, request_.fields)});
}

void DesignerDialog::ShowStatus(const QString& text) {
    status_->SetText(text);
}

// A layout that is new counts as unsaved even when it has no edits, so that state is shown before
// the modified mark.
void DesignerDialog::UpdateCommands() {
    QString file = QStringLiteral("Modulo: ") + QString::fromStdString(winfs::WindowsForm(request_.file.string()));
    if (request_.newLayout) file += QStringLiteral("   (nuovo modulo, non ancora salvato)");
    else if (document_.Modified()) file += QStringLiteral("   (modificato)");
    fileLabel_->SetText(file);
}

// When another writer changed the file, the default answer is No, so a hasty Enter does not
// overwrite it. SaveLayout refreshes openedStamp_, so later saves in the same session do not ask
// again. Whatever lost reports is shown, but the save still counts as done.
bool DesignerDialog::Save() {
    if (FileStamp(request_.file) != openedStamp_ &&
        ui::ShowMessage(this, "Il modulo è stato modificato da un altro utente. Sovrascrivere?", ui::Buttons::YesNo,
                        ui::Icon::Question, request_.title, ui::DefaultButton::Second) != ui::kYes)
        return false;
    std::string error, lost;
    if (!SaveLayout(request_.file, document_.Current(), error, &openedStamp_, &lost)) {
        ui::ShowMessage(this, "Impossibile salvare il modulo :\r\n" + winfs::WindowsForm(request_.file.string()) + "\r\n" + error,
                        ui::Buttons::Ok, ui::Icon::Exclamation, request_.title);
        return false;
    }
    if (!lost.empty())
        ui::ShowMessage(this, "Modulo salvato :\r\n" + winfs::WindowsForm(request_.file.string()) + "\r\n" + lost,
                        ui::Buttons::Ok, ui::Icon::Exclamation, request_.title);
    request_.layout = document_.Current();
    request_.newLayout = false;
    document_.MarkSaved();
    UpdateCommands();
    return true;
}

// Cancel, or a Yes whose save fails, keeps the dialog open. No closes it, and the edits are
// dropped.
void DesignerDialog::reject() {
    if (document_.Modified() || request_.newLayout) {
        const std::string question = request_.newLayout ? "Il nuovo modulo non è ancora stato salvato. Salvarlo ?"
                                                        : "Salvare le modifiche al modulo ?";
        const int answer =
            ui::ShowMessage(this, question, ui::Buttons::YesNoCancel, ui::Icon::Question, request_.title);
        if (answer == ui::kCancel || (answer == ui::kYes && !Save())) return;
    }
    QDialog::reject();
}

// A plain Escape is swallowed so that it never closes the designer through QDialog's own Escape
// handling.
void DesignerDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) return;
    QDialog::keyPressEvent(event);
}

// Acts only on widgets inside the property panel. Escape there clears the selection and hands
// focus back to the canvas.
bool DesignerDialog::PanelKey(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QWidget*>(watched);
    if (!field || !panel_->isAncestorOf(field)) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::ShortcutOverride)
        // Left unaccepted, the designer's own shortcut runs instead of the field's undo.
        return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
               (key->key() == Qt::Key_Y && key->modifiers() == Qt::ControlModifier);
    if (event->type() == QEvent::KeyPress && key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        document_.Select({});
        canvas_->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return false;
}

// A press on the scroll area's viewport, outside the page, clears the selection but is still
// passed on. A left button released off a tool button, over the visible page, triggers that
// button's action at the release point. dropAt_ is reset afterwards, since an action that never
// calls PlaceFor would otherwise leave it set for the next add.
bool DesignerDialog::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) && PanelKey(watched, event))
        return true;
    if (watched == scroll_->viewport() && event->type() == QEvent::MouseButtonPress) document_.Select({});
    auto* button = qobject_cast<QToolButton*>(watched);
    if (button && button->defaultAction() && event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        const QPoint at = canvas_->mapFromGlobal(release->globalPosition().toPoint());
        const bool onButton = button->rect().contains(button->mapFromGlobal(release->globalPosition().toPoint()));
        if (release->button() == Qt::LeftButton && !onButton && canvas_->VisibleMm().contains(canvas_->ToMm(at))) {
            dropAt_ = canvas_->ToMm(at);
            button->defaultAction()->trigger();
            dropAt_.reset();
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace report
