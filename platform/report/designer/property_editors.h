#pragma once
// Small editors of the designer's panels: lengths in millimetres, font
// sizes, alignments, formats and colours, and how each reports a change.
#include <functional>
#include <optional>
#include <string>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QString>

#include "report/model/layout.h"

class QObject;
class QWidget;

namespace report {

template <class W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A spin box of a length or a size. Once told where to say it, it takes
// whatever is typed and says what it did with it: a value past its limits, or
// past what the layout allows (TellTaken compares), is told with the value
// taken; a text that is no number is told and the value stays as it was.
class MeasureBox : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;
    void TellTo(const QString& label, std::function<void(const QString&)> tell);
    // A step ends no typing: what was typed before it is not told after it.
    void stepBy(int steps) override;
    // Tells that wanted was not taken, with the value taken and why, when given
    // (" (al massimo ...)").
    void TellNotTaken(double wanted, const QString& why = {}) const;

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    double valueFromText(const QString& text) const override;

private:
    // After an edit ends, the value shown against what was typed.
    void TellTaken();
    QString Bare(const QString& text) const;   // without the suffix
    std::optional<double> NumberIn(const QString& text) const;

    QString label_;
    std::function<void(const QString&)> tell_;
    mutable std::optional<QString> typed_;   // the text of the edit that ends
};

MeasureBox* Length(QWidget* parent, const char* name, double max);
MeasureBox* FontSize(QWidget* parent, const char* name);
QComboBox* AlignChoice(QWidget* parent, const char* name);
QComboBox* FormatChoice(QWidget* parent, const char* name);
// Preset colours by name, as "#rrggbb" data; with none, a first entry "Nessuno" (no colour).
QComboBox* ColourChoice(QWidget* parent, const char* name, bool withNone);

// Calls changed when the operator edits the widget (a line edit, spin box,
// combo box or check box); changes made by the program call it too, so the
// caller guards its own loading.
void ConnectEditor(QWidget* editor, QObject* context, std::function<void()> changed);

void SetText(QWidget* lineEdit, const std::string& text);
void SelectData(QComboBox* combo, const QVariant& value);   // adds an unknown colour
void SelectText(QComboBox* combo, const std::string& data);

} // namespace report
