/*
 * Builds the print-layout window, connects the kind buttons and the three commands, and holds the
 * helpers that Design and Stampa share. Those helpers bind both data controls to a kind's tables,
 * position them, declare header variables and line fields, release the database reads, and turn
 * errors and engine answers into message boxes. While a command runs, tableBeingBound_,
 * documentName_, fieldBeingRead_ and lineBeingRead_ record where it had got to, so that
 * ReportDatabaseError can name the table, document, line and field that failed. BindTables must
 * run before either recordset is used, and ReleasePrintDatabase runs before any wait on the
 * operator.
 */
#include "print_layouts/print_layout_window.h"

#include <chrono>

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "widgets/notice.h"
#include "context/app_context.h"
#include "print_layouts/definitions.h"
#include "print_layouts/kinds.h"
#include "print_layouts/messages.h"
#include "dbengine/engine.h"
#include "dbengine/recordset.h"
#include "dbengine/errors.h"
#include "ui/message_box.h"
#include "winfs/paths.h"

namespace utilita::print {

PrintLayoutWindow::PrintLayoutWindow(const AppContext& context, dao::DBEngine& engine, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context), headerData_(engine), lineData_(engine) {
    BuildControls();
    // kindButtons has six slots, so the kind table must not be longer. Each lambda keeps a pointer
    // into that table, not a copy of the kind.
    for (std::size_t i = 0; i < DocumentKinds().size(); ++i) {
        const DocumentKind* kind = &DocumentKinds()[i];
        connect(kindButtons[i], &QPushButton::clicked, this, [this, kind] { ChooseKind(*kind); });
    }
    connect(designButton, &QPushButton::clicked, this, [this] { OnDesignClicked(); });
    connect(printButton, &QPushButton::clicked, this, [this] { OnPrintClicked(); });
    connect(exitButton, &QPushButton::clicked, this, [this] { close(); });
    CentreOnScreen();
}

void PrintLayoutWindow::CentreOnScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    // Centres the window on the primary screen. For example, an 800-wide window on a 1920-wide
    // screen at x 0 lands at x 560.
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void PrintLayoutWindow::ChooseKind(const DocumentKind& kind) {
    kindBox->setText(QString::fromUtf8(kind.kindText));
    // The layout path is the archive folder and the kind's layout name joined by plain
    // concatenation.
    layoutFileBox->setText(QString::fromStdString(context_.archiveFolder + kind.layoutName));
}

std::string PrintLayoutWindow::PrintDatabase() const {
    return context_.archiveFolder + kPrintDatabaseName;
}

const DocumentKind* PrintLayoutWindow::CommandKind() {
    // While the layout box still shows kNoKind, no kind has been chosen, and the command quietly
    // does nothing.
    if (layoutFileBox->text() == QLatin1String(kNoKind)) return nullptr;
    const DocumentKind* kind = FindKind(kindBox->text().toStdString());
    if (!kind) Warn(kUnknownKind);
    return kind;
}

namespace {

// How long one read waits for another program's lock (opening the table
// takes two) before the operator is told, instead of a long freeze.
constexpr std::chrono::milliseconds kPrintLockWait{1000};

} // namespace

void PrintLayoutWindow::BindTables(const DocumentKind& kind) {
    // Each table's name is recorded before it is bound, header first, so that a missing-table
    // error names the table whose binding threw.
    tableBeingBound_ = kind.headerTable;
    headerData_.SetLockWait(kPrintLockWait);
    headerData_.SetDatabaseName(PrintDatabase());
    headerData_.SetRecordSource(kind.headerTable);
    headerData_.Refresh();
    tableBeingBound_ = kind.lineTable;
    lineData_.SetLockWait(kPrintLockWait);
    lineData_.SetDatabaseName(PrintDatabase());
    lineData_.SetRecordSource(kind.lineTable);
    lineData_.Refresh();
}

void PrintLayoutWindow::MoveToFirstRecords() {
    dao::Recordset& header = headerData_.GetRecordset();
    dao::Recordset& lines = lineData_.GetRecordset();
    // With an empty header table neither recordset is moved. The lines are moved only when the
    // line table has records.
    if (header.RecordCount() == 0) return;
    header.MoveFirst();
    if (lines.RecordCount() > 0) lines.MoveFirst();
}

void PrintLayoutWindow::ReleasePrintDatabase() noexcept {
    // Each release is tried on its own, and a RuntimeError is swallowed, so the second control is
    // released even if the first was never bound. This is what lets catch blocks call it.
    for (dao::DataControl* control : {&headerData_, &lineData_}) {
        try {
            control->GetRecordset().ReleaseRead();
        } catch (const vb::RuntimeError&) {
            // Never bound: nothing to let go of.
        }
    }
}

void PrintLayoutWindow::ReportPrintWarnings(const DocumentKind& kind, const std::string& file) {
    // %1 takes the kind's text. The document name, the engine's short warnings and, for file
    // output, the file then follow on CRLF-separated lines.
    std::string text = QString::fromUtf8(kPrintedWithWarnings).arg(QString::fromUtf8(kind.kindText)).toStdString();
    if (!documentName_.empty()) text += " " + documentName_;
    text += "\r\n" + report_.ShortWarnings();
    if (!file.empty()) text += "\r\n" + std::string(kPrintedWithWarningsFile) + "\r\n" + file;
    Warn(text);
}

void PrintLayoutWindow::DefineHeaderVariables() {
    // Cleared so that an error while reading the header names no line left over from an earlier
    // read.
    lineBeingRead_.clear();
    print::DefineHeaderVariables(headerData_.GetRecordset(), report_, &fieldBeingRead_);
}

void PrintLayoutWindow::DefineLineFields() {
    dao::Recordset& lines = lineData_.GetRecordset();
    lineBeingRead_.clear();
    // A line label is built only on a current record with at least one column, as "riga", the
    // first column's name and its value. A Null key leaves the value part empty.
    if (!lines.AtEOF() && !lines.AtBOF() && lines.Fields().Count() > 0) {
        const dao::Variant key = lines.Fields(0).Value();
        lineBeingRead_ = "riga " + lines.Fields(0).Name() + " " + (key.IsNull() ? std::string() : key.ToString());
    }
    print::DefineLineFields(lines, report_, &fieldBeingRead_);
}

void PrintLayoutWindow::ReportDatabaseError(const vb::RuntimeError& error) {
    // Lock, missing-file and missing-table errors get fixed texts naming the database or table.
    // Any other error shows its number and description.
    if (error.Number() == dao::kDatabaseLocked) {
        Warn(std::string(kPrintDatabaseBusy) + "\r\n" + PrintDatabase());
    } else if (error.Number() == dao::kFileNotFound) {
        Warn(std::string(kPrintDatabaseMissing) + "\r\n" + PrintDatabase());
    } else if (error.Number() == dao::kTableNotFound) {
        Warn(std::string(kPrintTableMissing) + "\r\n" + tableBeingBound_);
    } else {
        std::string text = QString::fromUtf8(kPrintDatabaseError).arg(error.Number()).toStdString() + "\r\n" +
                           error.Description();
        // A value that cannot be read (an amount past the Currency range) is named with its document and line.
        if (!fieldBeingRead_.empty()) {
            text += "\r\n";
            // documentName_ is set only by PrintDocument, so an error during Design names the
            // field and line but no document.
            if (!documentName_.empty()) text += kindBox->text().toStdString() + " " + documentName_ + ", ";
            if (!lineBeingRead_.empty()) text += lineBeingRead_ + ", ";
            text += "campo " + fieldBeingRead_;
        }
        Warn(text);
    }
}

void PrintLayoutWindow::ReportJobFailure(report::Answer answer, const std::string& layoutFile) {
    switch (answer) {
    case report::Answer::NoLayout:
        Warn(std::string(kLayoutMissing) + "\r\n" + layoutFile + "\r\n" + kLayoutMissingHint);
        break;
    case report::Answer::BadLayout:
        Warn(std::string(kLayoutUnreadable) + "\r\n" + layoutFile +
             (report_.LayoutProblem().empty() ? std::string() : "\r\n" + report_.LayoutProblem()));
        break;
    case report::Answer::NewerLayout:
        Warn(std::string(kLayoutNewer) + "\r\n" + layoutFile);
        break;
    case report::Answer::NotWhole:
        Warn(std::string(kNotPrintedWhole) + "\r\n" + report_.LayoutProblem());
        break;
    // Any other answer, NoOutput included, reports the output file in Windows form or the default
    // printer, plus the engine's problem text if it has one.
    default:
        Warn(std::string(kOutputFailed) + "\r\n" +
             (report_.OutputFileName().empty() ? std::string(kPrinterTarget)
                                               : winfs::WindowsForm(report_.OutputFileName())) +
             (report_.OutputProblem().empty() ? std::string() : "\r\n" + report_.OutputProblem()));
        break;
    }
}

void PrintLayoutWindow::Warn(const std::string& text) {
    ui::ShowMessage(this, text, ui::Buttons::Ok, ui::Icon::Exclamation, kMessageTitle);
}

} // namespace utilita::print
