// What a print tells the operator: every box that will not print a value
// whole, in any part of the page, before the options and again at the end;
// a total that has no exact figure; a value the engine cannot read, with
// its document and field.
#include "support/pdf_text.h"
#include "print_fixture.h"

namespace print_testing {
namespace {

class Told : public PrintWindowTest {
protected:
    // The demo's first invoice printed on the default layout, after the statements.
    void PrintInvoiceAfter(const std::string& sql) {
        // The layout is designed on the demo data before the statements run, so its boxes are
        // sized for the demo's values. The statements then bring values that layout was not made
        // for, and Command2 prints them.
        DemoPrintDatabase();
        DesignDefaultLayout("Command3");
        Fill(Archive("vantorima7LL.mdb"), sql);
        Click("Command2");
    }
};

// A plain substring test: an empty part always matches.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(Told, AWordTooWideForTheNoteIsToldBeforeTheOptionsAndThePrintEndsWithWarnings) {
    // The address starts at 60 characters and grows in 16-character steps, so it stops at 60 + 13
    // × 16 = 268, one word with no space the note box can hold.
    std::string address = "https://esempio.it/ordini/conferma?ordine=2024-000123&firma=";
    while (address.size() < 260) address += "ABCDEF0123456789";
    PrintInvoiceAfter("UPDATE [FATTURAV] SET [camponote] = 'Vedi " + address + " FINENOTA'");

    // Exactly one warning before the options: the too-wide word is reported once, not once per
    // line it would break into.
    ASSERT_EQ(screens.optionWarnings.size(), 1u);
    const std::string& told = screens.optionWarnings[0];
    EXPECT_TRUE(Has(told, "camponote: la casella è troppo stretta per parole come https://esempio.it/")) << told;
    EXPECT_TRUE(Has(told, "(le stamperebbe spezzate)")) << told;
    EXPECT_FALSE(Has(told, address)) << "a long word is quoted by its start and end";
    // The closing message repeats the option warning word for word, after a heading naming the
    // document and its id, separated by CRLF.
    EXPECT_TRUE(Has(Messages().back().text, "Stampato con avvisi: Fattura/Nota di Credito id fattura 1\r\n" + told))
        << Messages().back().text;
    EXPECT_EQ(Messages().back().icon, ui::Icon::Exclamation);
}

TEST_F(Told, ATotalPastTheCurrencyRangeIsToldAndPrintsNoFigure) {
    // With no WHERE, every line gets this amount. Each line stays under the limit quoted below, so
    // each line reads, but their sum goes past it.
    PrintInvoiceAfter("UPDATE [FATTURAV_VOCI] SET [importo] = 922337203685477.5");

    ASSERT_EQ(screens.optionWarnings.size(), 1u);
    EXPECT_TRUE(Has(screens.optionWarnings[0], "Totale importo: Errore nr. 6 - Overflow. Il totale supera "
                                               "922.337.203.685.477,5807 e non si stampa (###)"))
        << screens.optionWarnings[0];
    const std::string paper = report_testing::PdfText(Archive("Fattura.pdf"));
    EXPECT_TRUE(Has(paper, "Totale importo: ###")) << paper;
    // These are the leading digits the overflowing sum would show if it were printed through a
    // double.
    EXPECT_FALSE(Has(paper, "2.767.011")) << "no figure rounded through a double";
    EXPECT_TRUE(Has(Messages().back().text, "Totale importo: Errore nr. 6")) << Messages().back().text;
}

TEST_F(Told, AnAmountTheEngineCannotReadNamesItsDocumentAndField) {
    // A single amount of 1e20 is past the range itself, so reading fails. The error names the
    // invoice, the line and the field instead of warning.
    PrintInvoiceAfter("UPDATE [FATTURAV_VOCI] SET [importo] = 1e20 WHERE [id voce] = 2");
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back().text,
              Lines({"Errore nr. 6 sull'archivio di stampa :", "Overflow.",
                     "Fattura/Nota di Credito id fattura 1, riga id voce 2, campo importo"}));
}

TEST_F(Told, AHugeNumberIsQuotedShortAndBlankNoteLinesTakeNoPages) {
    // zeroblob(300) gives 600 hex zeros, that is 300 pairs of '00', so the note is 'Inizio', 300
    // CRLFs, then 'Fine'.
    PrintInvoiceAfter("UPDATE [FATTURAV_VOCI] SET [qtà] = 1e300; UPDATE [FATTURAV] SET [camponote] = 'Inizio' || "
                      "replace(hex(zeroblob(300)), '00', char(13, 10)) || 'Fine'");

    ASSERT_EQ(screens.optionWarnings.size(), 1u);
    const std::string& told = screens.optionWarnings[0];
    EXPECT_TRUE(Has(told, "qtà: la casella è troppo stretta per valori come 1.000.000.000")) << told;
    // The 1e300 quantity is quoted by a short sample, not spelled out to hundreds of digits.
    EXPECT_LT(told.size(), 200u) << told;
    // The 300 blank note lines must not add pages.
    EXPECT_EQ(report_testing::PdfPages(Archive("Fattura.pdf")), 1);
}

} // namespace
} // namespace print_testing
