// Documents printed whole on the new layouts, read back from the PDF with
// the words' boxes: a long note and many lines (every note line and every
// line once, the totals once, no word over another, nothing over the page's
// foot or past the margins), the demo's codes each on one line.
#include <map>

#include "support/pdf_text.h"
#include "print_fixture.h"
#include "report/composer/text_fit.h"
#include "report/model/layout_file.h"
#include "report/model/paper_change.h"

namespace print_testing {
namespace {

using report_testing::PdfLayout;
using report_testing::PdfWord;
using report_testing::PdfWords;
using report_testing::kPointsPerMm;
using WholeDocuments = PrintWindowTest;

std::map<std::string, int> Counts(const PdfLayout& paper) {
    std::map<std::string, int> counts;
    for (const PdfWord& w : paper.words) ++counts[w.text];
    return counts;
}

// Inside the layout's margins, above the page's foot, and apart from each other.
void ExpectTidyPages(const PdfLayout& paper, const report::Layout& layout) {
    const double k = kPointsPerMm;
    for (std::size_t i = 0; i < paper.words.size(); ++i) {
        const PdfWord& a = paper.words[i];
        EXPECT_TRUE(a.xMin >= layout.margins.left * k - 0.5 &&
                    a.xMax <= (layout.pageWidth - layout.margins.right) * k + 0.5 &&
                    a.yMax <= (layout.pageHeight - layout.margins.bottom) * k + 0.5)
            << a.text << " past the margin";
        if (a.yMin < 280 * k) {
            EXPECT_LE(a.yMax, layout.table.bottom * k + 0.5) << a.text << " over the page's foot";
        }
        for (std::size_t j = i + 1; j < paper.words.size(); ++j) {
            const PdfWord& b = paper.words[j];
            EXPECT_TRUE(a.page != b.page || a.xMax <= b.xMin + 0.2 || b.xMax <= a.xMin + 0.2 ||
                        a.yMax <= b.yMin + 0.2 || b.yMax <= a.yMin + 0.2)
                << a.text << " over " << b.text << " on page " << a.page + 1;
        }
    }
}

PdfWord Found(const PdfLayout& paper, const std::string& text) {
    for (const PdfWord& w : paper.words)
        if (w.text == text) return w;
    return {};
}

int PageOf(const PdfLayout& paper, const std::string& text) {
    for (const PdfWord& w : paper.words)
        if (w.text == text) return w.page;
    return -1;
}

TEST_F(WholeDocuments, AFortyLineNotePrintsWholeOnceWithEveryLineAndTheTotalsOnce) {
    DemoPrintDatabase();
    // 40 lines of about 80 characters, each opening with its own mark (n10 ...).
    std::string note = "''";
    for (int i = 10; i < 50; ++i)
        note += " || 'n" + std::to_string(i) +
                " consegna al magazzino centrale entro le dodici, salvo accordi diversi presi' || char(13, 10)";
    for (const auto& [button, table, key, file] :
         {std::tuple{"Command3", "FATTURAV", "id fattura", "Fattura"}, {"Command8", "ORDICLI", "id ordine", "ORDICLI"}}) {
        DesignDefaultLayout(button);
        std::string sql = std::string("UPDATE [") + table + "] SET [camponote] = " + note + "; DELETE FROM [" +
                          table + "_VOCI];";
        for (int i = 10; i < 35; ++i)
            sql += std::string("INSERT INTO [") + table + "_VOCI] ([id voce], [" + key +
                   "], [codice], [articolo], [unità], [qtà], [prezzo], [importo]) VALUES (" + std::to_string(i) +
                   ", 1, 'AR-" + std::to_string(i) + "', 'Articolo di prova', 'PZ', 2, 5, 10);";
        Fill(Archive("vantorima7LL.mdb"), sql);
        Click("Command2");

        const PdfLayout paper = PdfWords(Archive(std::string(file) + ".pdf"));
        std::map<std::string, int> counts = Counts(paper);
        for (int i = 10; i < 50; ++i) EXPECT_EQ(counts["n" + std::to_string(i)], 1) << button << " note line " << i;
        EXPECT_EQ(counts["presi"], 40) << button << ": every note line whole";
        for (int i = 10; i < 35; ++i) EXPECT_EQ(counts["AR-" + std::to_string(i)], 1) << button << " line " << i;
        EXPECT_EQ(counts["250,00"], 1) << button << ": the lines' sum once";
        EXPECT_EQ(counts["documento:"], 1) << button << ": the total once";
        EXPECT_EQ(paper.pages.size(), 2u) << button;
        // The totals close the document: on its last page, under the note's last line.
        EXPECT_EQ(PageOf(paper, "documento:"), 1) << button;
        EXPECT_EQ(PageOf(paper, "n49"), 1) << button;
        EXPECT_GT(Found(paper, "documento:").yMin, Found(paper, "n49").yMax) << button;
        report::Layout layout;
        ASSERT_EQ(report::LoadLayout(Archive(std::string(file) + ".LST"), layout), report::LayoutLoad::Loaded);
        ExpectTidyPages(paper, layout);
        EXPECT_EQ(Messages().back().icon, ui::Icon::Information) << Messages().back().text;
    }
}

TEST_F(WholeDocuments, EveryDemoCodeAndColumnTitlePrintsWholeOnEveryNewLayout) {
    DemoPrintDatabase();
    const std::vector<std::pair<const char*, std::vector<const char*>>> kinds{
        {"Command7", {"FE-1020", "VL-440-Z", "FE-2210-NY", "VL-T8N", "Cod.", "fornitore"}},
        {"Command3", {"FE-1020", "UT-0341", "FE-2210", "22", "Codice", "Sconto", "%"}},
        {"Command4", {"UT-0341", "22"}},
        {"Command5", {"FE-1020", "UT-0341", "FE-2210", "L2403A", "L2402C", "Lotto"}},
        {"Command6", {"UT-0341", "UT-0912", "VE-1150"}},
        {"Command8", {"UT-0912", "VE-1150", "Evasa"}}};
    for (const auto& [button, words] : kinds) {
        DesignDefaultLayout(button);
        // A code of ten characters, after the layout was made on the demo's shorter ones.
        Fill(Archive("vantorima7LL.mdb"), "UPDATE [ORDIFOR_VOCI] SET [codice] = 'FE-2210-NY' WHERE [id voce] = 3");
        Click("Command2");
        const PdfLayout paper = PdfWords(Archive(fs::path(Box(1).toStdString().substr(11)).replace_extension(".pdf")));
        const std::map<std::string, int> counts = Counts(paper);
        for (const char* word : words) EXPECT_TRUE(counts.count(word)) << button << ": " << word << " not whole";
    }
    // The supplier's order (printed first): the long code at the size of the description beside it.
    const PdfLayout order = PdfWords(Archive("ORDIFOR.pdf"));
    const auto height = [&](const std::string& text) {
        for (const PdfWord& w : order.words)
            if (w.text == text) return w.yMax - w.yMin;
        return 0.0;
    };
    EXPECT_NEAR(height("FE-2210-NY"), height("Tassello"), 0.05);
}

// Layouts made on the demo's short codes, then documents whose codes, lots and
// rates take their fields' whole declared length (TEXT(20), the rate TEXT(10)).
TEST_F(WholeDocuments, CodesOfTheirFieldsFullLengthPrintWholeOnEveryNewLayoutWithoutAWarning) {
    DemoPrintDatabase();
    const char* code = "ABCD-1234-EFG-567890";
    const char* rate = "ES-ART-10X";
    const std::vector<std::tuple<const char*, const char*, std::vector<const char*>>> kinds{
        {"Command3", "FATTURAV", {code, rate}}, {"Command4", "NOTACREDITO", {code, rate}},
        {"Command5", "DDT", {code, "LOTTO12345ABCDE67890"}}, {"Command6", "PREVENTIVO", {code, rate}},
        {"Command7", "ORDIFOR", {code, "FGHIJ12345ABCDE67890"}}, {"Command8", "ORDICLI", {code}}};
    for (const auto& [button, table, words] : kinds) DesignDefaultLayout(button);
    std::string sql;
    for (const auto& [button, table, words] : kinds)
        sql += std::string("UPDATE [") + table + "_VOCI] SET [codice] = '" + code + "';";
    sql += "UPDATE [ORDIFOR_VOCI] SET [codforn] = 'FGHIJ12345ABCDE67890'; UPDATE [DDT_VOCI] SET [lotto] = "
           "'LOTTO12345ABCDE67890';";
    for (const char* table : {"FATTURAV", "NOTACREDITO", "PREVENTIVO"})
        sql += std::string("UPDATE [") + table + "_VOCI] SET [iva] = '" + rate + "';";
    Fill(Archive("vantorima7LL.mdb"), sql);
    for (const auto& [button, table, words] : kinds) {
        Click(button);
        Click("Command2");
        EXPECT_EQ(screens.optionWarnings.back(), "") << button;
        EXPECT_EQ(Messages().back().icon, ui::Icon::Information) << button << ": " << Messages().back().text;
        const std::map<std::string, int> counts =
            Counts(PdfWords(Archive(fs::path(Box(1).toStdString().substr(11)).replace_extension(".pdf"))));
        for (const char* word : words) EXPECT_TRUE(counts.count(word)) << button << ": " << word << " broken";
    }
}

// Every kind's new layout carried onto A5 and onto landscape A4: nothing
// below the smallest legible size, the document's numbers whole, a document
// of one line without a warning. The supplier's order is the one exception:
// on A4 its description, beside two codes of twenty characters, holds the
// demo's longest word only at the least size, so on A5 it breaks it, and says so.
TEST_F(WholeDocuments, OnA5AndLandscapeNoTextIsBelowTheLeastSizeAndAOneLineDocumentIsNotWarnedOf) {
    DemoPrintDatabase();
    const std::vector<std::pair<const char*, const char*>> kinds{
        {"Command3", "FATTURAV"}, {"Command4", "NOTACREDITO"}, {"Command5", "DDT"},
        {"Command6", "PREVENTIVO"}, {"Command7", "ORDIFOR"}, {"Command8", "ORDICLI"}};
    std::string sql;
    for (const auto& [button, table] : kinds)
        sql += std::string("DELETE FROM [") + table + "_VOCI] WHERE [id voce] > 1;";
    Fill(Archive("vantorima7LL.mdb"), sql);
    for (const QSizeF paper : {QSizeF(148, 210), QSizeF(297, 210)}) {
        screens.designer = [paper](report::DesignRequest& request) {
            report::ChangePaper(request.layout, paper.width(), paper.height());
            std::string error;
            ASSERT_TRUE(report::SaveLayout(request.file, request.layout, error)) << error;
        };
        for (const auto& [button, table] : kinds) {
            Click(button);
            const fs::path file = Archive(Box(1).toStdString().substr(11));
            fs::remove(file);   // a new layout, made on this paper
            Click("Command1");
            report::Layout layout;
            ASSERT_EQ(report::LoadLayout(file, layout), report::LayoutLoad::Loaded);
            EXPECT_GE(layout.table.fontSize, report::kMinFontSize - 1e-9) << button << " " << paper.width();
            for (const report::HeaderItem& item : layout.header)
                EXPECT_GE(item.fontSize, report::kMinFontSize - 1e-9) << button << " " << item.source;
            for (const report::HeaderItem& item : layout.table.footer)
                EXPECT_GE(item.fontSize, report::kMinFontSize - 1e-9) << button << " " << item.source;
            Click("Command2");
            const bool told = !screens.optionWarnings.back().empty();
            EXPECT_EQ(Messages().back().icon, told ? ui::Icon::Exclamation : ui::Icon::Information)
                << button << ": " << Messages().back().text;
            const fs::path pdf = fs::path(file).replace_extension(".pdf");
            EXPECT_EQ(Counts(PdfWords(pdf)).count("###"), 0u) << button << " " << paper.width();
            const bool supplierOnA5 = std::string(button) == "Command7" && paper.width() < 200;
            EXPECT_EQ(screens.optionWarnings.back(),
                      supplierOnA5 ? "articolo: la casella è troppo stretta per parole come autofilettanti "
                                     "(le stamperebbe spezzate)"
                                   : "")
                << button << " " << paper.width();
        }
    }
}

// The new invoice layout carried onto A5: its columns shrink in proportion.
TEST_F(WholeDocuments, OnA5TheDemoInvoicesCodesTitlesAndRatesPrintWhole) {
    DemoPrintDatabase();
    screens.designer = [](report::DesignRequest& request) {
        report::ChangePaper(request.layout, 148, 210);
        std::string error;
        ASSERT_TRUE(report::SaveLayout(request.file, request.layout, error)) << error;
    };
    Click("Command3");
    Click("Command1");
    Click("Command2");
    std::map<std::string, int> counts = Counts(PdfWords(Archive("Fattura.pdf")));
    for (const char* word : {"FE-1020", "UT-0341", "FE-2210", "Codice", "U.M.", "IVA", "Sconto", "Importo"})
        EXPECT_EQ(counts[word], 1) << word << " not whole";
    EXPECT_EQ(counts["22"], 3) << "the rate of each line whole";
    EXPECT_EQ(screens.optionWarnings.back(), "");

    // An amount the A5 column cannot hold is told before the options, and prints as told.
    Fill(Archive("vantorima7LL.mdb"), "UPDATE [FATTURAV_VOCI] SET [importo] = 999999999.99 WHERE [id voce] = 4");
    Click("Command2");
    EXPECT_EQ(screens.optionWarnings.back().rfind(
                  "importo: la casella è troppo stretta per valori come 999.999.999,99 (stamperebbe ###)", 0),
              0u) << screens.optionWarnings.back();
    counts = Counts(PdfWords(Archive("Fattura.pdf")));
    EXPECT_EQ(counts["###"], 1);
}

} // namespace
} // namespace print_testing
