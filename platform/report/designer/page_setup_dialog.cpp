/*
 * Shows a modal page-setup dialog that edits a Layout's paper size, orientation and four margins,
 * and changes the layout only when the operator accepts. PaperSize and PaperOf convert between the
 * standard papers and millimetre sizes, and PaperOf matches either orientation within half a
 * millimetre. Inside EditPageSetup two lambdas keep the fields consistent. The follow lambda sets
 * width and height from the chosen paper and orientation. The halves lambda caps each margin at
 * half its side of the paper and reports any clamp in the notice label. On OK the margins are
 * written first, and then OnPaper receives the new size together with trips.
 */
#include "report/designer/page_setup_dialog.h"

#include <algorithm>
#include <cmath>

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QRadioButton>
#include <QHBoxLayout>

#include "report/designer/property_editors.h"
#include "report/model/paper_change.h"

namespace report {

namespace {

// Gives half a millimetre of tolerance, so a Letter page stored as 216 x 279 still matches 215.9 x
// 279.4.
bool Near(double a, double b) { return std::fabs(a - b) < 0.5; }

} // namespace

QSizeF PaperSize(Paper paper) {
    switch (paper) {
    case Paper::A4: return {210, 297};
    case Paper::A5: return {148, 210};
    case Paper::Letter: return {215.9, 279.4};
    case Paper::Custom: break;
    }
    // Custom has no fixed size, so the caller gets a default-constructed QSizeF.
    return {};
}

Paper PaperOf(double width, double height) {
    // Each paper is tried both ways round, so 297 x 210 is recognised as A4. A size that matches
    // no standard paper falls through to Custom.
    for (Paper p : {Paper::A4, Paper::A5, Paper::Letter}) {
        const QSizeF s = PaperSize(p);
        if ((Near(width, s.width()) && Near(height, s.height())) || (Near(width, s.height()) && Near(height, s.width())))
            return p;
    }
    return Paper::Custom;
}

bool EditPageSetup(QWidget* parent, Layout& layout, std::vector<PaperTrip>& trips) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("PageSetup"));
    dialog.setWindowTitle(QStringLiteral("Imposta pagina"));
    auto* paper = Named(new QComboBox(&dialog), "Paper");
    paper->addItem(QStringLiteral("A4 (210 x 297 mm)"), int(Paper::A4));
    paper->addItem(QStringLiteral("A5 (148 x 210 mm)"), int(Paper::A5));
    paper->addItem(QStringLiteral("Letter (216 x 279 mm)"), int(Paper::Letter));
    paper->addItem(QStringLiteral("Personalizzato"), int(Paper::Custom));
    auto* width = Length(&dialog, "PaperWidth", kMaxPaperSide);
    auto* height = Length(&dialog, "PaperHeight", kMaxPaperSide);
    width->setMinimum(kMinPaperSide);
    height->setMinimum(kMinPaperSide);
    auto* portrait = Named(new QRadioButton(QStringLiteral("&Verticale"), &dialog), "Portrait");
    auto* landscape = Named(new QRadioButton(QStringLiteral("&Orizzontale"), &dialog), "Landscape");
    auto* orientation = new QHBoxLayout;
    orientation->addWidget(portrait);
    orientation->addWidget(landscape);
    const Margins& m = layout.margins;
    MeasureBox* margins[4];
    const char* names[4] = {"MarginLeft", "MarginTop", "MarginRight", "MarginBottom"};
    const double values[4] = {m.left, m.top, m.right, m.bottom};
    for (int i = 0; i < 4; ++i) {
        // Margins start with a 100 mm ceiling; halves later lowers it to half the paper side once
        // the size is set.
        margins[i] = Length(&dialog, names[i], 100);
        margins[i]->setValue(values[i]);
    }
    width->setValue(layout.pageWidth);
    height->setValue(layout.pageHeight);
    (layout.pageWidth > layout.pageHeight ? landscape : portrait)->setChecked(true);
    // The signals are not connected yet, so selecting the paper here does not run follow; follow
    // is called explicitly further down.
    paper->setCurrentIndex(paper->findData(int(PaperOf(layout.pageWidth, layout.pageHeight))));

    // A standard paper fills in its size in the chosen orientation; custom sizes are typed.
    const auto follow = [=] {
        const auto chosen = static_cast<Paper>(paper->currentData().toInt());
        width->setEnabled(chosen == Paper::Custom);
        height->setEnabled(chosen == Paper::Custom);
        // A custom paper keeps the typed width and height, and only its orientation is adjusted.
        QSizeF size = chosen == Paper::Custom ? QSizeF(width->value(), height->value()) : PaperSize(chosen);
        // Transposes when the checked orientation disagrees with the size's shape. For example, A4
        // (210 x 297) with landscape checked becomes 297 x 210.
        if (landscape->isChecked() != (size.width() > size.height())) size.transpose();
        width->setValue(size.width());
        height->setValue(size.height());
    };
    // What the dialog did not take as typed, said under its fields.
    auto* notice = Named(new QLabel(&dialog), "PageSetupNotice");
    notice->setWordWrap(true);
    const auto tell = [notice](const QString& text) { notice->setText(text); };
    const char* labels[4] = {"Margine sinistro", "Margine superiore", "Margine destro", "Margine inferiore"};
    width->TellTo(QStringLiteral("Larghezza"), tell);
    height->TellTo(QStringLiteral("Altezza"), tell);
    for (int i = 0; i < 4; ++i) margins[i]->TellTo(QString::fromUtf8(labels[i]), tell);
    // A margin is at most half its side of the paper, which the layout file holds it to.
    const auto halves = [=] {
        for (int i = 0; i < 4; ++i) {
            const double was = margins[i]->value();
            // Even indices (left, right) are capped by the width and odd ones (top, bottom) by the
            // height, so an A4 sheet 210 mm wide limits the left and right margins to 105 mm.
            // Lowering the maximum below the current value pulls the value down, and that change
            // is what gets reported.
            margins[i]->setMaximum((i % 2 == 0 ? width->value() : height->value()) / 2);
            if (margins[i]->value() != was) margins[i]->TellNotTaken(was, QStringLiteral(" (al massimo metà del foglio)"));
        }
    };
    QObject::connect(paper, &QComboBox::currentIndexChanged, &dialog, follow);
    // The radio buttons are exclusive, so choosing portrait also toggles landscape; one connection
    // covers both buttons.
    QObject::connect(landscape, &QRadioButton::toggled, &dialog, follow);
    // Width and height also change when follow sets them, so a change of paper or orientation
    // re-caps the margins as well.
    QObject::connect(width, &QDoubleSpinBox::valueChanged, &dialog, halves);
    QObject::connect(height, &QDoubleSpinBox::valueChanged, &dialog, halves);
    // Runs both lambdas once so that the enabled state and the margin caps match the starting
    // values before the dialog appears.
    follow();
    halves();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("Formato carta"), paper);
    form->addRow(QStringLiteral("Larghezza"), width);
    form->addRow(QStringLiteral("Altezza"), height);
    form->addRow(QStringLiteral("Orientamento"), orientation);
    for (int i = 0; i < 4; ++i) form->addRow(QString::fromUtf8(labels[i]), margins[i]);
    form->addRow(notice);
    form->addRow(buttons);
    // On cancel the layout and trips are left as they were.
    if (dialog.exec() != QDialog::Accepted) return false;

    // Margins go into layout before OnPaper, so that call works on the edited margins together
    // with the new size.
    layout.margins = {margins[0]->value(), margins[1]->value(), margins[2]->value(), margins[3]->value()};
    layout = OnPaper(layout, width->value(), height->value(), trips);
    return true;
}

} // namespace report
