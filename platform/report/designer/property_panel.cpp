/*
 * Implements the designer's property panel. Each editable property is a Row holding an editor and
 * callbacks that decide whether it applies to an object, load it into the editor, and store it
 * back. AddRow registers a row, wires its editor's change signal to Store with the row's index,
 * and routes MeasureBox reports to the Notice signal. The Build functions create the rows in form
 * order, and the panel reloads whenever the document signals Changed. Targets falls back to the
 * line table when nothing is selected, and SelectionTitle names what is being edited.
 */
#include "report/designer/property_panel.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "report/designer/property_editors.h"
#include "report/designer/property_targets.h"

namespace report {

namespace {

using namespace panel;

// The table is recognised by its reference alone; the layout is not consulted.
bool IsTable(const Layout&, ObjectRef r) { return r == kTable; }
// Only items and shapes have a position; columns and the table do not.
bool IsPlaced(const Layout& l, ObjectRef r) { return IsItem(l, r) || IsShape(l, r); }

// How far down a text may reach from its top: to the bottom margin, as every
// box placed; a footer item's room is the paper's.
double RoomDown(const Layout& l, ObjectRef r) {
    // For example, on a 297 mm page with a 20 mm bottom margin, a body text at y 250 has 297 - 20
    // - 250 = 27 mm of room, and a footer text there would have 47 mm. The reference must name a
    // text item, because TextItem is dereferenced.
    return (r.part == Part::Footer ? l.pageHeight : l.pageHeight - l.margins.bottom) - (*TextItem(l, r)).y;
}

} // namespace

QString SelectionTitle(const Layout& layout, const Selection& selected) {
    // An empty selection means the panel edits the line table.
    if (selected.empty()) return QStringLiteral("Tabella delle righe");
    // With several objects the title only counts them, for example "3 oggetti scelti".
    if (selected.size() > 1) return QString::number(selected.size()) + QStringLiteral(" oggetti scelti");
    const ObjectRef r = selected.front();
    if (r.part == Part::Column)
        return QStringLiteral("Colonna ") + QString::fromStdString(layout.table.columns[At(r)].field);
    if (r.part == Part::Shape) {
        switch (layout.shapes[At(r)].kind) {
        case ShapeKind::Line: return QStringLiteral("Linea");
        case ShapeKind::Rectangle: return QStringLiteral("Rettangolo");
        case ShapeKind::Image: return QStringLiteral("Immagine");
        }
    }
    // Every shape kind has already returned, so only text items reach this switch.
    switch (TextItem(layout, r)->kind) {
    case ItemKind::Text: return QStringLiteral("Testo fisso");
    case ItemKind::PageNumber: return QStringLiteral("Numero di pagina");
    case ItemKind::PrintDate: return QStringLiteral("Data di stampa");
    case ItemKind::Sum: return QStringLiteral("Somma");
    case ItemKind::Count: return QStringLiteral("Numero di righe");
    case ItemKind::Variable: break;
    }
    return QStringLiteral("Variabile");
}

PropertyPanel::PropertyPanel(LayoutDocument& document, const DefinitionList& variables,
                             const DefinitionList& fields, QWidget* parent)
    : QWidget(parent), document_(document) {
    setObjectName(QStringLiteral("Properties"));
    Build(variables, fields);
    // Every document change reloads the editors from the layout.
    connect(&document_, &LayoutDocument::Changed, this, &PropertyPanel::Load);
    // The first load fills the editors before any change arrives.
    Load();
}

Selection PropertyPanel::Targets() const {
    // Matches Selected() except that an empty selection becomes the table alone.
    return document_.Selected().empty() ? Selection{kTable} : document_.Selected();
}

void PropertyPanel::AddRow(const QString& label, QWidget* editor, Row row) {
    row.editor = editor;
    form_->addRow(label, editor);
    // The row is captured by index rather than by pointer, because push_back may move the vector's
    // rows.
    const std::size_t index = rows_.size();
    rows_.push_back(std::move(row));
    // Editor signals also fire when the program changes a value, as well as when the operator
    // edits.
    ConnectEditor(editor, this, [this, index] { Store(index); });
    // Only MeasureBox editors report what they did with typed text, and they name the row by its
    // label.
    if (auto* box = dynamic_cast<MeasureBox*>(editor)) box->TellTo(label, [this](const QString& text) { emit Notice(text); });
}

void PropertyPanel::Build(const DefinitionList& variables, const DefinitionList& fields) {
    // Constructing the form on this makes it the panel's layout.
    form_ = new QFormLayout(this);
    auto* title = Named(new QLabel(this), "SelectionKind");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    // The bold title is the first row; the order of the Build calls sets the order of the rows
    // below it.
    form_->addRow(title);
    BuildTextRows(variables, fields);
    BuildGeometryRows();
    BuildFontRows();
    BuildShapeRows();
    BuildColumnRows();
    BuildTableRows();
}

void PropertyPanel::BuildTextRows(const DefinitionList& variables, const DefinitionList& fields) {
    auto* text = Named(new QLineEdit(this), "PropText");
    // The editor is left null here and filled in by AddRow. This row applies only to fixed-text
    // items.
    AddRow(QStringLiteral("Testo"), text,
           {nullptr, [](const Layout& l, ObjectRef r) { return ItemOfKind(l, r, ItemKind::Text); },
            [text](const Layout& l, ObjectRef r) { SetText(text, (*TextItem(l, r)).source); },
            [text](Layout& l, ObjectRef r) { (*TextItem(l, r)).source = text->text().toStdString(); }});
    auto* caption = Named(new QLineEdit(this), "PropCaption");
    // The caption applies to every item kind except fixed text.
    AddRow(QStringLiteral("Didascalia"), caption,
           {nullptr, [](const Layout& l, ObjectRef r) { return IsItem(l, r) && (*TextItem(l, r)).kind != ItemKind::Text; },
            [caption](const Layout& l, ObjectRef r) { SetText(caption, (*TextItem(l, r)).caption); },
            [caption](Layout& l, ObjectRef r) { (*TextItem(l, r)).caption = caption->text().toStdString(); }});
    // A header variable and a footer sum both name their source from a list of definitions.
    const auto sourceRow = [this](const QString& label, const char* name, const DefinitionList& choices, ItemKind kind) {
        auto* box = Named(new QComboBox(this), name);
        // Each definition's name is both the label and the data; the data is what gets stored as
        // the source.
        for (const Definition& d : choices.Items())
            box->addItem(QString::fromStdString(d.name), QString::fromStdString(d.name));
        AddRow(label, box,
               {nullptr, [kind](const Layout& l, ObjectRef r) { return ItemOfKind(l, r, kind); },
                [box](const Layout& l, ObjectRef r) { SelectText(box, (*TextItem(l, r)).source); },
                [box](Layout& l, ObjectRef r) { (*TextItem(l, r)).source = box->currentData().toString().toStdString(); }});
    };
    sourceRow(QStringLiteral("Variabile"), "PropVariable", variables, ItemKind::Variable);
    sourceRow(QStringLiteral("Campo sommato"), "PropField", fields, ItemKind::Sum);

}

void PropertyPanel::BuildGeometryRows() {
    // Several objects move as one block: the first one goes where typed, the others keep their distance.
    auto* x = Length(this, "PropX", 1000);
    // X has no per-object store, only storeAll. For example, with objects at x 10 and 30 and X
    // typed as 50, the offset is 50 - 10 = 40, so they move to 50 and 70.
    AddRow(QStringLiteral("X"), x,
           {nullptr, IsPlaced, [x](const Layout& l, ObjectRef r) { x->setValue(Bounds(l, r).x()); }, nullptr,
            [x](Layout& l, const Selection& s) { MoveObjects(l, s, QPointF(x->value() - Bounds(l, s.front()).x(), 0)); }});
    auto* y = Length(this, "PropY", 1000);
    // Y works the same way vertically, measured from the first selected object's top.
    AddRow(QStringLiteral("Y"), y,
           {nullptr, IsPlaced, [y](const Layout& l, ObjectRef r) { y->setValue(Bounds(l, r).y()); }, nullptr,
            [y](Layout& l, const Selection& s) { MoveObjects(l, s, QPointF(0, y->value() - Bounds(l, s.front()).y())); }});
    auto* width = Length(this, "PropWidth", 1000);
    AddRow(QStringLiteral("Larghezza"), width,
           {nullptr, [](const Layout& l, ObjectRef r) { return IsPlaced(l, r) || IsColumn(l, r); },
            [width](const Layout& l, ObjectRef r) { width->setValue(Bounds(l, r).width()); },
            [width](Layout& l, ObjectRef r) {
                QRectF b = Bounds(l, r);
                b.setWidth(width->value());
                SetBounds(l, r, b);
            }});
    auto* height = Length(this, "PropHeight", 1000);
    AddRow(QStringLiteral("Altezza"), height,
           {nullptr, IsShape, [height](const Layout& l, ObjectRef r) { height->setValue(Bounds(l, r).height()); },
            [height](Layout& l, ObjectRef r) {
                QRectF b = Bounds(l, r);
                b.setHeight(height->value());
                SetBounds(l, r, b);
            }});
}

void PropertyPanel::BuildFontRows() {

    // A text with a box height wraps inside it; 0 keeps it on one line.
    auto* wrap = Length(this, "PropWrapHeight", 1000);
    // At the minimum, 0, the box shows "una riga" instead of a number.
    wrap->setSpecialValueText(QStringLiteral("una riga"));
    AddRow(QStringLiteral("A capo entro"), wrap,
           {nullptr, IsItem, [wrap](const Layout& l, ObjectRef r) { wrap->setValue((*TextItem(l, r)).height); },
            [wrap](Layout& l, ObjectRef r) {
                HeaderItem& item = *TextItem(l, r);
                // The height may reach only the room below the text unless it already exceeded it.
                // With 27 mm of room and a height of 10, typing 40 stores 27 and typing 15 stores
                // 15; with a height of 30, typing 40 stores 30.
                item.height = std::min(wrap->value(), std::max(item.height, RoomDown(l, r)));
            }});
    auto* family = Named(new QFontComboBox(this), "PropFont");
    AddRow(QStringLiteral("Carattere"), family,
           {nullptr, IsItem,
            [family](const Layout& l, ObjectRef r) {
                const std::string& f = (*TextItem(l, r)).fontFamily;
                // An empty family is shown as DejaVu Sans, and any store of this row writes the
                // combo's family back, so that name replaces the empty one.
                family->setCurrentFont(QFont(f.empty() ? QStringLiteral("DejaVu Sans") : QString::fromStdString(f)));
            },
            [family](Layout& l, ObjectRef r) { (*TextItem(l, r)).fontFamily = family->currentFont().family().toStdString(); }});
    auto* size = FontSize(this, "PropSize");
    AddRow(QStringLiteral("Dimensione"), size,
           {nullptr, [](const Layout& l, ObjectRef r) { return IsItem(l, r) || IsTable(l, r); },
            [size](const Layout& l, ObjectRef r) { size->setValue(IsTable(l, r) ? l.table.fontSize : (*TextItem(l, r)).fontSize); },
            [size](Layout& l, ObjectRef r) {
                if (IsTable(l, r)) {
                    l.table.fontSize = size->value();
                    return;
                }
                // A line of text grows only as far down as it may reach.
                HeaderItem& item = *TextItem(l, r);
                // Only body items that stay on one line are bounded; footer texts and texts with a
                // wrap height take the size as typed.
                const bool bounded = r.part == Part::Item && item.height <= 0;
                // The cap is RoomDown / LineHeight(1). A size already above the cap can be kept or
                // lowered but not raised.
                item.fontSize = bounded ? std::min(size->value(), std::max(item.fontSize, RoomDown(l, r) / LineHeight(1)))
                                        : size->value();
            }});
    auto* bold = Named(new QCheckBox(QStringLiteral("G&rassetto"), this), "PropBold");
    // The label lives in the check box's own text, so the form row has none.
    AddRow(QString(), bold,
           {nullptr, IsItem, [bold](const Layout& l, ObjectRef r) { bold->setChecked((*TextItem(l, r)).bold); },
            [bold](Layout& l, ObjectRef r) { (*TextItem(l, r)).bold = bold->isChecked(); }});
    auto* italic = Named(new QCheckBox(QStringLiteral("C&orsivo"), this), "PropItalic");
    AddRow(QString(), italic,
           {nullptr, IsItem, [italic](const Layout& l, ObjectRef r) { italic->setChecked((*TextItem(l, r)).italic); },
            [italic](Layout& l, ObjectRef r) { (*TextItem(l, r)).italic = italic->isChecked(); }});
}

} // namespace report
