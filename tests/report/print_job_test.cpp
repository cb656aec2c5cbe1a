// Print jobs: the page part and the lines go into a real PDF file when there
// is no printer, into a preview in mode 512, and nowhere after a cancel.
#include <fstream>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include "report/model/layout_file.h"
#include "support/damaged_image.h"
#include "support/pdf_text.h"
#include "report/print/print_options_dialog.h"
#include "support/report_fixture.h"
#include "support/temp_dir.h"

namespace report_testing {
namespace {

using namespace report;

class PrintJob : public ReportTest {
protected:
    // Every test starts from this layout: a title, two captioned header variables, and a
    // two-column table whose amount column uses the Amount format. It is written as Fattura.LST
    // and the header variables get values, so a job can begin at once.
    PrintJob() {
        Layout layout;
        layout.header.push_back({ItemKind::Text, "FATTURA", "", 10, 10, 80, 16, true, ValueFormat::Auto});
        layout.header.push_back({ItemKind::Variable, "nominativo", "Spett.le ", 10, 25, 120, 11, false,
                                 ValueFormat::Auto});
        layout.header.push_back({ItemKind::Variable, "data_fattura", "Data ", 140, 25, 60, 11, false,
                                 ValueFormat::Auto});
        layout.table.top = 50;
        layout.table.bottom = 280;
        layout.table.columns.push_back({"articolo", "Descrizione", 120, Align::Left, ValueFormat::Auto});
        layout.table.columns.push_back({"importo", "Importo", 40, Align::Right, ValueFormat::Amount});
        WriteLayout("Fattura.LST", layout);
        Declare("nominativo", "Ferramenta Bianchi S.r.l.", kFieldTypeText);
        // A date-typed serial; the first test expects it after the "Data " caption as a
        // day/month/year date, not as the raw number.
        Declare("data_fattura", "45366", kFieldTypeDate);
    }

    // Later declarations of the same name are how the box-warning test gives nominativo and note
    // texts far too long for their boxes.
    void Declare(const std::string& name, std::string contents, std::int32_t type) {
        engine.AddHeaderVariable(name, contents, type);
    }
    // Both fields go in as text. The importo column's Amount format is what turns "1000.5" into
    // "1.000,50" on paper.
    void Line(std::string article, std::string amount) {
        engine.AddLineField("articolo", article, kFieldTypeText);
        engine.AddLineField("importo", amount, kFieldTypeText);
    }
    // The print loop as callers make it: repeat a line on a new page while
    // the engine asks to.
    void OutputLines(int count) {
        // The percentage uses integer division, so with count 3 the steps are 33, 66 and 100. The
        // last step is always 100 because count * 100 / count is exact.
        for (int i = 1; i <= count; ++i) {
            engine.SetProgress("Stampa", i * 100 / count);
            Line("Articolo numero " + std::to_string(i), std::to_string(i * 1000) + ".5");
            std::int32_t r = engine.OutputLine();
            // kResultRepeat means the line did not fit. The page objects are output again and the
            // same line is retried, so no line is lost or printed twice; the 120-line test checks
            // exactly that.
            while (r == kResultRepeat) {
                engine.OutputPageObjects();
                r = engine.OutputLine();
            }
        }
    }
    // The print options on C:\archivi\Fattura.pdf, and their OK pressed.
    int PressPrint(QPrinter& printer) {
        // The PDF output and its file are set before the dialog is built, so the dialog opens
        // already pointing at that file.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(Archive("Fattura.pdf").string()));
        PrintOptionsDialog dialog(&printer, nullptr);
        dialog.show();
        // Processing events lets the dialog finish showing before OK is clicked, because Qt fills
        // in the printers and the file name only while it shows the dialog.
        QCoreApplication::processEvents();
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        // Accepted when OK goes through. Rejected when the dialog stays open, as after a No to the
        // question about an existing file.
        return dialog.result();
    }
    // The default layout is named by its drive path. The tests reach the same file on the host
    // through Archive, for example when they reload and rewrite it.
    std::int32_t Begin(std::int32_t mode, std::string layoutFile = "C:\\archivi\\Fattura.LST") {
        return engine.BeginPrintJob(kProjectList, layoutFile, mode, 2, nullptr, "Printing invoice");
    }
};

TEST_F(PrintJob, WithoutPrinterTheDocumentGoesToAPdfBesideTheLayout) {
    ASSERT_EQ(Begin(kPrintToPrinter), kResultOk);
    EXPECT_EQ(screens.progressTitles, std::vector<std::string>{"Printing invoice"});
    EXPECT_EQ(screens.progressBoxesOpen, 1);
    // The options come after BeginPrintJob and before any output. Their title must reach the
    // options screen unchanged.
    ASSERT_EQ(engine.ShowPrintOptions(nullptr, "Configurazione parametri di stampa"), kResultOk);
    EXPECT_EQ(screens.optionTexts, std::vector<std::string>{"Configurazione parametri di stampa"});
    // The page part is output once before the lines, which is the order every test here follows.
    EXPECT_EQ(engine.OutputPageObjects(), kResultOk);
    OutputLines(2);
    EXPECT_EQ(engine.FinishLines(), kResultOk);
    EXPECT_EQ(engine.EndPrintJob(0), kResultOk);

    EXPECT_EQ(screens.progressBoxesOpen, 0) << "the progress box lives until the job ends";
    // The last progress step comes from the final loop pass, where i equals count and the
    // percentage is exactly 100.
    EXPECT_EQ(screens.progressSteps.back(), (std::pair<std::string, int>{"Stampa", 100}));
    EXPECT_EQ(engine.OutputFileName(), Archive("Fattura.pdf").string());
    const std::string text = PdfText(Archive("Fattura.pdf"));
    // Each expected text checks one path: a plain text item, a caption joined to a variable, a
    // date serial formatted as a date, a column title, and amounts in the Amount format with a dot
    // for thousands and a comma for decimals.
    for (const char* expected : {"FATTURA", "Spett.le Ferramenta Bianchi S.r.l.", "Data 15/03/2024", "Descrizione",
                                 "Articolo numero 1", "1.000,50", "Articolo numero 2", "2.000,50"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " missing from:\n" << text;
    // Two short lines fit under the page part, so a second page would mean a spurious page break.
    EXPECT_EQ(PdfPages(Archive("Fattura.pdf")), 1);
}

TEST_F(PrintJob, AnImageThatDoesNotDecodeIsToldBeforePrinting) {
    Layout layout;
    ASSERT_EQ(LoadLayout(Archive("Fattura.LST"), layout), LayoutLoad::Loaded);
    // The damaged logo is the layout's only shape, which is why the warning calls it image number
    // 1.
    layout.shapes.push_back(DamagedLogo());
    WriteLayout("Fattura.LST", layout);
    ASSERT_EQ(Begin(kPrintToPrinter), kResultOk);
    ASSERT_EQ(engine.ShowPrintOptions(nullptr, "Configurazione parametri di stampa"), kResultOk);
    ASSERT_EQ(screens.optionWarnings.size(), 1u);
    // The warning names the image by its number, its type and its position in millimetres, so the
    // operator can find it in the designer.
    EXPECT_NE(screens.optionWarnings[0].find("L'immagine n. 1 (PNG, posizione 15 x 10 mm) del modulo non è leggibile."),
              std::string::npos) << screens.optionWarnings[0];
}

TEST_F(PrintJob, EveryBoxThatWouldNotPrintWholeIsToldBeforeTheOptionsAndAgainAtTheEnd) {
    Layout layout;
    ASSERT_EQ(LoadLayout(Archive("Fattura.LST"), layout), LayoutLoad::Loaded);
    layout.shapes.push_back(DamagedLogo());
    layout.table.columns.push_back({"qtà", "Q.tà", 22, Align::Right, ValueFormat::Number});
    layout.table.columns.push_back({"consegna", "Cons.", 12, Align::Left, ValueFormat::Auto});
    layout.table.columns.push_back({"rif", "Riferimento_di_consegna", 14, Align::Left, ValueFormat::Auto});
    layout.table.footer.push_back({ItemKind::Variable, "note", "Note: ", 10, 2, 190, 9, false, ValueFormat::Auto});
    layout.header.push_back({ItemKind::Text, "Condizioni WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", "", 10, 38, 60,
                             9, false, ValueFormat::Auto, Align::Left, 10});
    WriteLayout("Fattura.LST", layout);
    // 300 W's make texts wider than any box on the page, so nominativo, note and the article all
    // overflow.
    const std::string word(300, 'W');
    Declare("nominativo", "Ditta " + word, kFieldTypeText);
    Declare("note", "Vedi " + word, kFieldTypeText);
    ASSERT_EQ(Begin(kPrintToPrinter), kResultOk);
    // A 19-digit quantity grows dot separators when printed as a number and cannot fit the 22 mm
    // column. The empty values are passed by variable because AddLineField takes them by
    // reference.
    std::string quantity = "1000000000000000000", empty;
    engine.AddLineField("qtà", quantity, kFieldTypeNumeric);
    engine.AddLineField("consegna", empty, kFieldTypeDate);
    engine.AddLineField("rif", empty, kFieldTypeText);
    Line("Articolo " + word, "1");
    // CheckLine measures a line before the options are shown, so its overflowing fields can join
    // the single warning shown with the options.
    engine.CheckLine();
    ASSERT_EQ(engine.ShowPrintOptions(nullptr, "Configurazione parametri di stampa"), kResultOk);

    // The image, the page part, a line's text and number, the footer, a title; not a box too
    // narrow for its type's values that holds none here (the designer tells that one).
    const std::vector<std::string> told{
        "L'immagine n. 1", "nominativo: ", "articolo: ", "note: ", "Condizioni WWWW",
        "qtà: la casella è troppo stretta per valori come 1.000.000.000.000.000.000",
        "rif: la casella è troppo stretta per parole come Riferimento_di_consegna"};
    ASSERT_EQ(screens.optionWarnings.size(), 1u);
    for (const std::string& box : told)
        EXPECT_NE(("\r\n" + screens.optionWarnings[0]).find("\r\n" + box), std::string::npos) << box;
    EXPECT_EQ(("\r\n" + screens.optionWarnings[0]).find("\r\nconsegna: "), std::string::npos)
        << screens.optionWarnings[0];
    engine.OutputPageObjects();
    OutputLines(1);
    while (engine.FinishLines() == kResultRepeat) engine.OutputPageObjects();
    ASSERT_EQ(engine.EndPrintJob(0), kResultOk);
    // The warning text given at the end must equal the one shown before the options. The same
    // boxes are reported twice, and printing adds nothing new.
    EXPECT_EQ(engine.ShortWarnings(), screens.optionWarnings[0]);
}

TEST_F(PrintJob, LinesBeyondThePageContinueOnNewPagesUnderThePagePart) {
    ASSERT_EQ(Begin(kPrintToPrinter), kResultOk);
    ASSERT_EQ(engine.ShowPrintOptions(nullptr, "Configurazione parametri di stampa"), kResultOk);
    engine.OutputPageObjects();
    // 120 lines cannot all fit between the table's top at 50 mm and its bottom at 280 mm, so the
    // job must spill onto further pages.
    OutputLines(120);
    engine.FinishLines();
    ASSERT_EQ(engine.EndPrintJob(0), kResultOk);

    const std::string text = PdfText(Archive("Fattura.pdf"));
    const int pages = PdfPages(Archive("Fattura.pdf"));
    EXPECT_GE(pages, 2);
    std::size_t at = 0, headers = 0;
    while ((at = text.find("Spett.le Ferramenta Bianchi", at)) != std::string::npos) ++headers, ++at;
    // A page part on every page means exactly one copy per page.
    EXPECT_EQ(headers, static_cast<std::size_t>(pages)) << "the page part on every page";
    ASSERT_EQ(screens.progressPages.size(), static_cast<std::size_t>(pages)) << "the box shows each page printed";
    EXPECT_EQ(screens.progressPages.back(), std::make_pair(pages, pages));
    for (int i = 1; i <= 120; ++i) {
        const std::string line = "Articolo numero " + std::to_string(i) + " ";
        EXPECT_EQ(text.find(line), text.rfind(line)) << "line " << i << " printed twice";
        EXPECT_NE(text.find(line), std::string::npos) << "line " << i << " lost";
    }
}

TEST_F(PrintJob, ACancelInTheOptionsOrTheProgressBoxPrintsNothing) {
    // The fake screens are set up to answer Cancel on the next options dialog.
    screens.CancelPrintOptions();
    ASSERT_EQ(Begin(kPrintToPrinter), kResultOk);
    EXPECT_EQ(engine.ShowPrintOptions(nullptr, "Configurazione parametri di stampa"), kResultCancelled);
    // Ending a cancelled job still succeeds and closes the progress box, with no PDF left behind.
    EXPECT_EQ(engine.EndPrintJob(0), kResultOk);
    EXPECT_FALSE(fs::exists(Archive("Fattura.pdf")));
    EXPECT_EQ(screens.progressBoxesOpen, 0);

    // This time the cancel comes from the progress box at its second step, after some lines have
    // gone out. FinishLines reports it, and the file is still never written.
    screens.CancelProgressAt(2);
    ASSERT_EQ(Begin(kPrintToPrinter), kResultOk);
    ASSERT_EQ(engine.ShowPrintOptions(nullptr, "Configurazione parametri di stampa"), kResultOk);
    engine.OutputPageObjects();
    OutputLines(3);
    EXPECT_EQ(engine.FinishLines(), kResultCancelled);
    EXPECT_EQ(engine.EndPrintJob(0), kResultOk);
    EXPECT_FALSE(fs::exists(Archive("Fattura.pdf")));
    EXPECT_TRUE(engine.OutputFileName().empty());
}

TEST_F(PrintJob, APreviewIsKeptUntilShownAndThenDiscarded) {
    std::string layoutFile = "C:\\archivi\\Fattura.LST";
    ASSERT_EQ(Begin(kPrintToPreview), kResultOk);
    ASSERT_EQ(engine.ShowPrintOptions(nullptr, "Configurazione parametri di stampa"), kResultOk);
    engine.OutputPageObjects();
    OutputLines(1);
    engine.FinishLines();
    ASSERT_EQ(engine.EndPrintJob(0), kResultOk);
    // Preview mode writes no PDF and records no output file. The pages go to the preview file kept
    // for this layout instead.
    EXPECT_FALSE(fs::exists(Archive("Fattura.pdf")));
    EXPECT_TRUE(engine.OutputFileName().empty());
    ASSERT_TRUE(fs::exists(ReportControl::PreviewFileFor(layoutFile)));

    EXPECT_EQ(engine.ShowPreview(layoutFile, "", nullptr), kResultOk);
    ASSERT_EQ(screens.previews.size(), 1u);
    // One preview was shown, and it holds one page, since a single line fits on it.
    ASSERT_EQ(screens.previews[0].size(), 1u);
    std::vector<QString> texts;
    for (const PageText& t : screens.previews[0][0].texts) texts.push_back(t.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("Articolo numero 1")), texts.end());
    EXPECT_EQ(screens.previewTitles[0], "Anteprima di stampa - Fattura.LST");

    EXPECT_EQ(engine.DiscardPreview(layoutFile, ""), kResultOk);
    EXPECT_FALSE(fs::exists(ReportControl::PreviewFileFor(layoutFile)));
    // Once discarded, the preview is gone, and showing it again reports no output rather than an
    // empty preview.
    EXPECT_EQ(engine.ShowPreview(layoutFile, "", nullptr), kResultNoOutput);
}

TEST_F(PrintJob, NoJobWithoutAUsableLayoutAndNoJobOperationsWithoutAJob) {
    // Rotto.LST exists but is not a layout, so it gives a bad layout; Manca.LST was never written,
    // so it gives no layout. 1024 is neither print mode, so it is a bad argument.
    std::ofstream(Archive("Rotto.LST")) << "not a layout";
    EXPECT_EQ(Begin(kPrintToPrinter, "C:\\archivi\\Manca.LST"), kResultNoLayout);
    EXPECT_EQ(Begin(kPrintToPrinter, "C:\\archivi\\Rotto.LST"), kResultBadLayout);
    EXPECT_EQ(Begin(1024), kResultBadArgument);
    // None of the refused Begin calls may open a progress box or leave a job open. Every job
    // operation then answers kResultNoJob.
    EXPECT_TRUE(screens.progressTitles.empty());
    EXPECT_FALSE(engine.JobOpen());
    EXPECT_EQ(engine.ShowPrintOptions(nullptr, "x"), kResultNoJob);
    EXPECT_EQ(engine.OutputPageObjects(), kResultNoJob);
    EXPECT_EQ(engine.OutputLine(), kResultNoJob);
    EXPECT_EQ(engine.FinishLines(), kResultNoJob);
    EXPECT_EQ(engine.EndPrintJob(0), kResultNoJob);
}

TEST_F(PrintJob, APdfThatCannotBeWrittenIsReportedWithItsName) {
    // The PDF can only fail at EndPrintJob, when the file is written. Even then OutputFileName
    // still gives its name, so the failure can be reported with the file.
    fs::create_directories(Archive("Fattura.pdf"));   // a folder where the file should go
    ASSERT_EQ(Begin(kPrintToPrinter), kResultOk);
    ASSERT_EQ(engine.ShowPrintOptions(nullptr, "Configurazione parametri di stampa"), kResultOk);
    engine.OutputPageObjects();
    OutputLines(1);
    engine.FinishLines();
    EXPECT_EQ(engine.EndPrintJob(0), kResultNoOutput);
    EXPECT_EQ(engine.OutputFileName(), Archive("Fattura.pdf").string());
}

TEST_F(PrintJob, ThePrintOptionsShowTheOutputFileAsADrivePathAndPrintToTheHostFile) {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(Archive("Fattura.pdf").string()));
    PrintOptionsDialog dialog(&printer, nullptr);
    dialog.show();   // Qt fills in the printers and the file as it shows the dialog
    QCoreApplication::processEvents();
    auto* outputFile = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    ASSERT_NE(outputFile, nullptr);
    // The dialog shows the file by its drive path, not by the host path the printer was given.
    EXPECT_EQ(outputFile->text(), QStringLiteral("C:\\archivi\\Fattura.pdf"));
    outputFile->setText(QStringLiteral("C:\\archivi\\Copia.pdf"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The edited drive path comes back to the printer as the matching host path.
    EXPECT_EQ(printer.outputFileName().toStdString(), Archive("Copia.pdf").string());
}

// Print pressed from a working folder the user cannot write: the file is
// checked and written as the host knows it, nothing is made in the working
// folder (not even through a link named like the drive path), and the
// question on an existing file names it as the operator reads it.
TEST_F(PrintJob, ThePrintOptionsCheckTheHostFileWhateverTheWorkingFolder) {
    testing_support::TempDir working;
    // A link in the working folder whose name is the literal drive-path text. If the dialog
    // resolved "C:\archivi\Fattura.pdf" against the current folder, it would create
    // made-through-the-link through this link.
    const fs::path planted = working.path() / "C:\\archivi\\Fattura.pdf";
    fs::create_symlink(working.path() / "made-through-the-link", planted);
    // Only read and execute remain, so anything that tried to create a file in the working folder
    // would fail.
    fs::permissions(working.path(), fs::perms::owner_read | fs::perms::owner_exec);
    const fs::path saved = fs::current_path();
    // The old folder is restored right after the dialog, before any ASSERT could return early and
    // leave the process in the locked folder.
    fs::current_path(working.path());
    // A message box of Qt's own would wait for a click: closed if one shows.
    QTimer closer;
    // Every 100 ms the timer rejects any modal QMessageBox, so a Qt message box cannot stall the
    // test waiting for a click.
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->reject();
    });
    closer.start(100);
    QPrinter printer;
    const int answer = PressPrint(printer);
    fs::current_path(saved);
    EXPECT_EQ(answer, QDialog::Accepted);
    // The file did not exist yet, so no question was asked.
    EXPECT_TRUE(boxes.Requests().empty());
    QPainter painter;
    ASSERT_TRUE(painter.begin(&printer));
    painter.drawText(100, 100, QStringLiteral("FATTURA"));
    ASSERT_TRUE(painter.end());
    EXPECT_TRUE(fs::is_regular_file(Archive("Fattura.pdf")));
    // The working folder still holds just the planted link, and its target was never created.
    EXPECT_EQ(std::distance(fs::directory_iterator(working.path()), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::is_symlink(planted));
    EXPECT_FALSE(fs::exists(working.path() / "made-through-the-link"));

    QPrinter again;
    // The file now exists, so the overwrite question comes up. Answered No, the dialog stays and
    // its result is Rejected.
    EXPECT_EQ(PressPrint(again), QDialog::Rejected) << "No to the question keeps the dialog";
    ASSERT_EQ(boxes.Requests().size(), 1u);
    // The question names the file by the drive path the operator sees.
    EXPECT_NE(boxes.Requests()[0].text.find("C:\\archivi\\Fattura.pdf"), std::string::npos);
}

// A link at the output file's name, to a file outside the drives: Qt's
// question names the file by its drive path, not by where the link points.
TEST_F(PrintJob, TheQuestionOnALinkAtTheOutputFileNamesItByItsDrivePath) {
    testing_support::TempDir elsewhere;
    std::ofstream(elsewhere.path() / "theirs.pdf") << "theirs";
    // The output file's name is a link to a file in a folder outside the drives.
    fs::create_symlink(elsewhere.path() / "theirs.pdf", Archive("Fattura.pdf"));
    QPrinter printer;
    PressPrint(printer);
    ASSERT_EQ(boxes.Requests().size(), 1u);
    // rfind with position 0 is a starts-with test: the question must begin with the drive path,
    // not the link target.
    EXPECT_EQ(boxes.Requests()[0].text.rfind("C:\\archivi\\Fattura.pdf", 0), 0u) << boxes.Requests()[0].text;
}

} // namespace
} // namespace report_testing
