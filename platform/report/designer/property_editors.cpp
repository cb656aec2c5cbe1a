/*
 * Builds the small editor widgets of the designer panels and implements MeasureBox, a double spin
 * box that accepts any typed text and afterwards reports what it did with it. The box needs a
 * label and a reporting callback from TellTo first. While tell_ is set, validate accepts
 * everything and valueFromText records the raw text in typed_ and converts it leniently. When
 * editing finishes, TellTaken compares that text with the value the box settled on, and stepBy
 * clears typed_ so a step never reports an earlier typing. Without TellTo the box acts as a plain
 * QDoubleSpinBox. The other helpers fill combo boxes with labels and data, hook edit signals, and
 * set values only when they differ.
 */
#include "report/designer/property_editors.h"

#include <cmath>
#include <utility>

#include <QCheckBox>
#include <QColor>
#include <QLineEdit>
#include <QLocale>

namespace report {

namespace {

// A value is taken when the operator leaves the box or steps, not at each digit typed.
MeasureBox* Spin(QWidget* parent, const char* name, double min, double max, double step, const char* suffix) {
    auto* spin = Named(new MeasureBox(parent), name);
    spin->setRange(min, max);
    // With one decimal, values are kept to tenths; TellTaken's tolerance of half a step depends on
    // this setting.
    spin->setDecimals(1);
    spin->setSingleStep(step);
    spin->setSuffix(QString::fromLatin1(suffix));
    spin->setKeyboardTracking(false);
    return spin;
}

} // namespace

void MeasureBox::TellTo(const QString& label, std::function<void(const QString&)> tell) {
    label_ = label;
    tell_ = std::move(tell);
    // The report runs after the spin box has interpreted the text, so value() already holds what
    // was accepted.
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] { TellTaken(); });
}

void MeasureBox::stepBy(int steps) {
    QDoubleSpinBox::stepBy(steps);
    // Clears any text recorded before the step, so the next editingFinished stays silent about it.
    typed_.reset();
}

// Accepting every keystroke, letters included, defers the judgement to valueFromText and
// TellTaken, which report instead of silently refusing the text.
QValidator::State MeasureBox::validate(QString& text, int& pos) const {
    // Whatever is typed stays in the box until the edit ends, to be told.
    return tell_ ? QValidator::Acceptable : QDoubleSpinBox::validate(text, pos);
}

QString MeasureBox::Bare(const QString& text) const {
    QString bare = text.trimmed();
    // Strips the suffix with or without its space, so "12mm" and "12 mm" both become "12".
    if (!suffix().isEmpty() && bare.endsWith(suffix().trimmed())) bare.chop(suffix().trimmed().size());
    return bare.trimmed();
}

std::optional<double> MeasureBox::NumberIn(const QString& text) const {
    // A comma is read as the decimal point, so "12,5" and "12.5" both give 12.5 under the C
    // locale.
    QString number = Bare(text).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    // Infinity and NaN count as no number.
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

double MeasureBox::valueFromText(const QString& text) const {
    if (!tell_) return QDoubleSpinBox::valueFromText(text);
    // typed_ is mutable because Qt calls this const method; it keeps the raw text for TellTaken.
    typed_ = text;
    // The special text, such as "una riga", stands for the minimum.
    if (!specialValueText().isEmpty() && text == specialValueText()) return minimum();
    // Text that is no number keeps the current value. A number is handed back as typed, and
    // TellTaken compares the result.
    return NumberIn(text).value_or(value());
}

void MeasureBox::TellTaken() {
    // Exchanging clears typed_, so each typing is reported at most once even if editingFinished
    // fires again.
    const std::optional<QString> typed = std::exchange(typed_, std::nullopt);
    // Stays silent when nothing was typed since the last report or step, or when the special text
    // was chosen.
    if (!typed || (!specialValueText().isEmpty() && *typed == specialValueText())) return;
    const std::optional<double> number = NumberIn(*typed);
    if (!number) {
        tell_(label_ + QStringLiteral(": \"") + Bare(*typed) + QStringLiteral("\" non è un numero."));
        return;
    }
    // Typed with more decimals than the box shows is no change of what was typed.
    const double step = std::pow(10.0, -decimals());
    // For example, with one decimal the step is 0.1: typing 12.34 leaves 12.3, and the gap of 0.04
    // is under 0.05, so nothing is told. Typing 5000 in a box whose maximum is 1000 leaves a gap
    // and is told.
    if (std::fabs(*number - value()) < step / 2 + 1e-9) return;
    TellNotTaken(*number);
}

void MeasureBox::TellNotTaken(double wanted, const QString& why) const {
    // The message reads: label, the wanted number with its suffix, " non ammesso: impostato ", the
    // box's own text of the value taken, and the optional reason.
    tell_(label_ + QLatin1Char(' ') + QString::number(wanted) + suffix() + QStringLiteral(" non ammesso: impostato ") +
          textFromValue(value()) + suffix() + why + QLatin1Char('.'));
}

MeasureBox* Length(QWidget* parent, const char* name, double max) {
    // Lengths run from 0 up to max in 1 mm steps.
    return Spin(parent, name, 0, max, 1, " mm");
}

MeasureBox* FontSize(QWidget* parent, const char* name) {
    // Font sizes run from 4 to 72 pt in half-point steps.
    return Spin(parent, name, 4, 72, 0.5, " pt");
}

QComboBox* AlignChoice(QWidget* parent, const char* name) {
    auto* combo = Named(new QComboBox(parent), name);
    combo->addItem(QStringLiteral("Sinistra"), int(Align::Left));
    combo->addItem(QStringLiteral("Centro"), int(Align::Center));
    combo->addItem(QStringLiteral("Destra"), int(Align::Right));
    return combo;
}

QComboBox* FormatChoice(QWidget* parent, const char* name) {
    auto* combo = Named(new QComboBox(parent), name);
    combo->addItem(QStringLiteral("Automatico"), int(ValueFormat::Auto));
    combo->addItem(QStringLiteral("Testo"), int(ValueFormat::Text));
    combo->addItem(QStringLiteral("Importo (1.234,50)"), int(ValueFormat::Amount));
    combo->addItem(QStringLiteral("Data (gg/mm/aaaa)"), int(ValueFormat::Date));
    combo->addItem(QStringLiteral("Numero (1234,5)"), int(ValueFormat::Number));
    combo->addItem(QString::fromUtf8("Sì/No"), int(ValueFormat::YesNo));
    return combo;
}

QComboBox* ColourChoice(QWidget* parent, const char* name, bool withNone) {
    auto* combo = Named(new QComboBox(parent), name);
    // "Nessuno" carries an empty string as its data.
    if (withNone) combo->addItem(QStringLiteral("Nessuno"), QString());
    const std::pair<const char*, const char*> presets[] = {
        {"Nero", "#000000"},         {"Grigio scuro", "#505050"}, {"Grigio", "#a0a0a0"},
        {"Grigio chiaro", "#e6e6e6"}, {"Blu", "#1f4e99"},         {"Azzurro chiaro", "#dde8f5"},
        {"Rosso", "#b01c1c"},        {"Verde", "#2b7a3d"},        {"Bianco", "#ffffff"}};
    for (const auto& [label, colour] : presets) {
        QPixmap swatch(12, 12);
        swatch.fill(QColor(QString::fromLatin1(colour)));
        // Each preset shows a 12 x 12 swatch of its colour and stores its "#rrggbb" text as data.
        combo->addItem(QIcon(swatch), QString::fromLatin1(label), QString::fromLatin1(colour));
    }
    return combo;
}

void ConnectEditor(QWidget* editor, QObject* context, std::function<void()> changed) {
    // Only these four editor types are hooked; any other widget gets no connection. Line edits use
    // textEdited, which fires on typing but not on setText.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        QObject::connect(line, &QLineEdit::textEdited, context, changed);
    else if (auto* spin = qobject_cast<QDoubleSpinBox*>(editor))
        QObject::connect(spin, &QDoubleSpinBox::valueChanged, context, changed);
    else if (auto* combo = qobject_cast<QComboBox*>(editor))
        QObject::connect(combo, &QComboBox::currentIndexChanged, context, changed);
    else if (auto* check = qobject_cast<QCheckBox*>(editor))
        QObject::connect(check, &QCheckBox::toggled, context, changed);
}

void SetText(QWidget* lineEdit, const std::string& text) {
    auto* line = static_cast<QLineEdit*>(lineEdit);
    const QString value = QString::fromStdString(text);
    // Skipping an unchanged text avoids a setText that would move the cursor while the operator is
    // typing.
    if (line->text() != value) line->setText(value);
}

void SelectData(QComboBox* combo, const QVariant& value) {
    int index = combo->findData(value);
    // An unknown string, such as a colour outside the presets, is added as a new entry labelled
    // with its own text.
    if (index < 0 && value.typeId() == QMetaType::QString) {
        combo->addItem(value.toString(), value);
        index = combo->count() - 1;
    }
    // A value of another type that is not found selects the first entry.
    combo->setCurrentIndex(std::max(index, 0));
}

void SelectText(QComboBox* combo, const std::string& data) {
    SelectData(combo, QString::fromStdString(data));
}

} // namespace report
