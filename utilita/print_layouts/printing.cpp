// "&Stampa": the first document of the chosen kind, its header record with
// the line records that belong to it, through the engine's print job.
#include "print_layouts/print_layout_window.h"

#include <cmath>

#include <QLineEdit>

#include "widgets/notice.h"
#include "print_layouts/definitions.h"
#include "print_layouts/kinds.h"
#include "print_layouts/messages.h"
#include "ui/message_box.h"
#include "winfs/paths.h"
#include "winfs/runtime_error.h"

namespace utilita::print {

namespace {

// To the nearest whole number, a half to the even neighbour.
std::int32_t Percent(double position) {
    // With the default rounding mode, 37.5 becomes 38 and 36.5 becomes 36.
    return static_cast<std::int32_t>(std::nearbyint(position));
}

} // namespace

void PrintLayoutWindow::OnPrintClicked() {
    const std::int16_t printMode = report::kPrintToPrinter;
    PrintDocument(printMode);
}

void PrintLayoutWindow::ShowPrinted(std::int16_t printMode, std::string& layoutFile, const DocumentKind& kind) {
    std::string file;
    // A preview is shown and then discarded, so file stays empty for previews and for printer
    // output.
    if (printMode == report::kPrintToPreview) {
        report_.ShowPreview(layoutFile, "", this);
        report_.DiscardPreview(layoutFile, "");
    } else if (!report_.OutputFileName().empty()) {
        // No printer: the operator must learn where the document went.
        file = winfs::WindowsForm(report_.OutputFileName());
    }
    // A print that was told of something never ends as if it printed as laid out.
    if (!report_.Warnings().empty()) {
        ReportPrintWarnings(kind, file);
    } else if (!file.empty()) {
        ui::ShowMessage(this, std::string(kPrintedToFile) + "\r\n" + file, ui::Buttons::Ok, ui::Icon::Information,
                        kMessageTitle);
    }
}

bool PrintLayoutWindow::CurrentLineIsOwn() {
    // The owner is read from the line's second column and the id from the header's first. Both
    // recordsets must be on current records, and the line table needs at least two columns.
    return BelongsToDocument(lineData_.GetRecordset().Fields(1).Value(), headerData_.GetRecordset().Fields(0).Value());
}

void PrintLayoutWindow::CheckDocumentLines() {
    dao::Recordset& lines = lineData_.GetRecordset();
    if (lines.RecordCount() == 0) return;
    // Visits every line record from the first and leaves the recordset at EOF, which is why
    // PrintDocument repositions before printing. Each owned line re-declares the line fields
    // before the engine checks it.
    for (lines.MoveFirst(); !lines.AtEOF(); lines.MoveNext()) {
        if (!CurrentLineIsOwn()) continue;
        DefineLineFields();
        report_.CheckLine();
    }
}

void PrintLayoutWindow::PrintDocument(const std::int16_t& printMode) {
    const DocumentKind* kind = CommandKind();
    if (!kind) return;
    std::string layoutFile;
    documentName_.clear();
    fieldBeingRead_.clear();
    try {
        BindTables(*kind);
        layoutFile = layoutFileBox->text().toStdString();
        dao::Recordset& header = headerData_.GetRecordset();
        dao::Recordset& lines = lineData_.GetRecordset();
        // An empty header table means there is no document; the user is warned before anything is
        // declared to the engine.
        if (header.RecordCount() == 0) {
            Warn(kNoDocument);
            return;
        }
        MoveToFirstRecords();
        documentName_ = header.Fields(0).Name() + " " + header.Fields(0).Value().ToString();
        // The lists are emptied and then refilled with this document's header and first line, so
        // the file choice and the print job see current definitions.
        report_.ClearFirstDefinitionList();
        report_.ClearSecondDefinitionList();
        DefineHeaderVariables();
        DefineLineFields();

        ReleasePrintDatabase();
        // A cancelled file choice ends silently. Any other answer goes on with the layout file.
        if (report::AnswerOf(report_.ChooseLayoutFile(this, report::kProjectList, layoutFile)) == report::Answer::Cancelled)
            return;
        report::Answer answer =
            report::AnswerOf(report_.BeginPrintJob(report::kProjectList, layoutFile, printMode, 2, this, kProgressTitle));
        if (answer != report::Answer::Ok) {
            ReportJobFailure(answer, layoutFile);
            return;
        }
        // The reads were released just before, and this walk uses the recordsets again; the next
        // release precedes the options dialog.
        CheckDocumentLines();
        ReleasePrintDatabase();   // the options wait on the operator
        answer = report::AnswerOf(report_.ShowPrintOptions(this, kPrintOptionsText));
        if (answer != report::Answer::Ok) {
            // The job begun above is closed before leaving. A cancel from the operator shows no
            // message.
            report_.EndPrintJob(0);
            if (answer != report::Answer::Cancelled) ReportJobFailure(answer, layoutFile);
            return;
        }

        // The walk over the lines left them at EOF, so both recordsets are repositioned and the
        // header values are declared again.
        MoveToFirstRecords();
        DefineHeaderVariables();
        report_.OutputPageObjects();
        // Every line record is visited, but only the document's own are output. On Repeat, the
        // page objects are output again and the same line is retried until some other answer
        // comes.
        while (!lines.AtEOF()) {
            report_.SetProgress(kProgressText, Percent(lines.PercentPosition()));
            if (CurrentLineIsOwn()) {
                DefineLineFields();
                answer = report::AnswerOf(report_.OutputLine());
                while (answer == report::Answer::Repeat) {
                    report_.OutputPageObjects();
                    answer = report::AnswerOf(report_.OutputLine());
                }
            }
            lines.MoveNext();
        }
        // FinishLines is repeated on Repeat like a line. Its last answer is kept to decide whether
        // the print counts as done.
        do {
            answer = report::AnswerOf(report_.FinishLines());
        } while (answer == report::Answer::Repeat);
        const report::Answer finished = answer;
        ReleasePrintDatabase();   // before the preview or a message waits on the operator

        answer = report::AnswerOf(report_.EndPrintJob(0));
        if (answer != report::Answer::Ok) {
            // NotWhole is reported as it is; any other failure of EndPrintJob is reported as an
            // output failure.
            ReportJobFailure(answer == report::Answer::NotWhole ? answer : report::Answer::NoOutput, layoutFile);
            return;
        }
        // When finishing was cancelled, the job is closed but neither a preview nor a message
        // follows.
        if (finished != report::Answer::Cancelled) ShowPrinted(printMode, layoutFile, *kind);
    } catch (const vb::RuntimeError& error) {
        // Nothing half done reaches the paper.
        report_.AbandonPrintJob();
        // The reads are released before the message box waits on the operator. The message then
        // uses the breadcrumb fields to name what failed.
        ReleasePrintDatabase();
        ReportDatabaseError(error);
    }
}

} // namespace utilita::print
