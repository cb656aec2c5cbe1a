// Declaring variables and fields, choosing the layout file and opening the
// designer on it.
#include <fstream>

#include "report/composer/business_layout.h"
#include "support/report_fixture.h"

namespace report_testing {
namespace {

using namespace report;
using DesignOperations = ReportTest;

TEST_F(DesignOperations, DeclaringAgainRefreshesInPlaceAndEachListClearsAlone) {
    std::string contents = "120";
    // The same contents string is reassigned between calls. Each value read back later ("Bologna",
    // "121") shows the engine kept the value it had when the call was made.
    engine.AddHeaderVariable("numero", contents, kFieldTypeNumeric);
    contents = "Bologna";
    engine.AddHeaderVariable("citta", contents, kFieldTypeText);
    contents = "121";
    // Declaring "numero" again replaces its contents where it stands: the list stays two long and
    // numero stays first.
    engine.AddHeaderVariable("numero", contents, kFieldTypeNumeric);
    contents = "FE-1020";
    engine.AddLineField("codice", contents, kFieldTypeText);

    ASSERT_EQ(engine.Variables().Items().size(), 2u);
    EXPECT_EQ(engine.Variables().Items()[0].name, "numero");
    EXPECT_EQ(engine.Variables().Items()[0].contents, "121");
    // Find matches names without regard to case, so "CITTA" finds "citta".
    EXPECT_EQ(engine.Variables().Find("CITTA")->contents, "Bologna");

    // ClearFirstDefinitionList empties only the variables and ClearSecondDefinitionList only the
    // fields; each is checked while the other list is still full.
    engine.ClearFirstDefinitionList();
    EXPECT_TRUE(engine.Variables().Empty());
    EXPECT_FALSE(engine.Fields().Empty());
    engine.ClearSecondDefinitionList();
    EXPECT_TRUE(engine.Fields().Empty());
}

TEST_F(DesignOperations, TheSelectionKeepsTheCallersPathUnlessAnotherFileIsChosen) {
    std::string layoutFile = "C:\\archivi\\DDT.LST";
    // kProjectList with a null parent is the accepted combination. When the operator keeps the
    // offered file, the caller's C:\archivi spelling comes back unchanged.
    EXPECT_EQ(engine.ChooseLayoutFile(nullptr, kProjectList, layoutFile), kResultOk);
    EXPECT_EQ(layoutFile, "C:\\archivi\\DDT.LST");
    ASSERT_EQ(screens.offeredFiles.size(), 1u);
    // The file actually offered is the drive path mapped into the test archive folder.
    EXPECT_EQ(screens.offeredFiles[0], Archive("DDT.LST"));

    // Another file comes back as the drive path the operator knows.
    screens.ChooseFile(Archive("Altro.LST"));
    // A file chosen inside the archive folder is translated back to its C:\archivi drive form.
    EXPECT_EQ(engine.ChooseLayoutFile(nullptr, kProjectList, layoutFile), kResultOk);
    EXPECT_EQ(layoutFile, "C:\\archivi\\Altro.LST");

    screens.CancelFileChoice();
    // Cancelling returns kResultCancelled and leaves layoutFile as the previous choice.
    EXPECT_EQ(engine.ChooseLayoutFile(nullptr, kProjectList, layoutFile), kResultCancelled);
    EXPECT_EQ(layoutFile, "C:\\archivi\\Altro.LST");

    // A project type other than kProjectList is rejected with kResultBadArgument before any file
    // is offered, so only three offers were recorded, not four.
    EXPECT_EQ(engine.ChooseLayoutFile(nullptr, 1, layoutFile), kResultBadArgument);
    EXPECT_EQ(screens.offeredFiles.size(), 3u);
}

TEST_F(DesignOperations, AMissingLayoutFileOpensTheDesignerOnTheDefaultLayout) {
    std::string contents = "Ferramenta Bianchi S.r.l.";
    engine.AddHeaderVariable("nominativo", contents, kFieldTypeText);
    contents = "12";
    engine.AddLineField("qtà", contents, kFieldTypeNumeric);
    // The operator saves what the designer shows.
    screens.designer = [](DesignRequest& request) {
        std::string error;
        // The designer stub writes the proposed layout to the request's file, so the second
        // OpenLayoutDesigner call finds a saved layout.
        ASSERT_TRUE(SaveLayout(request.file, request.layout, error)) << error;
    };

    std::string layoutFile = "C:\\archivi\\Fattura.LST";
    // No Fattura.LST exists yet, so the designer must open on a new layout.
    EXPECT_EQ(engine.OpenLayoutDesigner(nullptr, "Impostazione modulo Fattura", kProjectList, layoutFile), kResultOk);

    ASSERT_EQ(screens.designs.size(), 1u);
    const DesignRequest design = screens.designs[0];
    EXPECT_EQ(design.title, "Impostazione modulo Fattura");
    EXPECT_EQ(design.file, Archive("Fattura.LST"));
    EXPECT_TRUE(design.newLayout);
    // The new layout must equal BusinessLayout titled "FATTURA" built from the currently declared
    // variables and fields.
    EXPECT_EQ(design.layout, BusinessLayout("FATTURA", engine.Variables(), engine.Fields()));
    // The request also carries the declared lists, with their sample contents and types, for the
    // designer to show.
    EXPECT_EQ(design.variables.Find("nominativo")->contents, "Ferramenta Bianchi S.r.l.");
    EXPECT_EQ(design.fields.Find("qtà")->type, kFieldTypeNumeric);

    // The second time the saved file is the one designed.
    screens.designer = nullptr;
    // With no designer stub nothing is saved this time. The request must still load the file
    // written by the first call, with newLayout false and the same layout.
    EXPECT_EQ(engine.OpenLayoutDesigner(nullptr, "Impostazione modulo Fattura", kProjectList, layoutFile), kResultOk);
    ASSERT_EQ(screens.designs.size(), 2u);
    EXPECT_FALSE(screens.designs[1].newLayout);
    EXPECT_EQ(screens.designs[1].layout, design.layout);
}

TEST_F(DesignOperations, AFileThatIsNoLayoutIsNeitherDesignedNorOverwritten) {
    const std::string foreign = "LL binary project\x01\x02";
    // The file is written with bytes that are not a layout.
    std::ofstream(Archive("NOTAC.LST"), std::ios::binary) << foreign;
    std::string layoutFile = "C:\\archivi\\NOTAC.LST";
    // A file that is not a layout is refused with kResultBadLayout: no question is asked, no
    // designer opens and no copy is kept aside.
    EXPECT_EQ(engine.OpenLayoutDesigner(nullptr, "Impostazione modulo Fattura", kProjectList, layoutFile),
              kResultBadLayout);
    EXPECT_TRUE(screens.designs.empty());
    std::ifstream in(Archive("NOTAC.LST"), std::ios::binary);
    // The foreign file must still hold exactly the bytes written.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), foreign);
}

TEST_F(DesignOperations, ADamagedLayoutStartsAgainFromTheDefaultKeepingTheDamagedFileBeside) {
    std::string contents = "FE-1020";
    engine.AddLineField("codice", contents, kFieldTypeText);
    WriteLayout("Fattura.LST", BusinessLayout("FATTURA", engine.Variables(), engine.Fields()));
    // Truncating the saved layout to 200 bytes makes it unreadable as a layout.
    fs::resize_file(Archive("Fattura.LST"), 200);   // cut short
    std::ifstream in(Archive("Fattura.LST"), std::ios::binary);
    const std::string damaged(std::istreambuf_iterator<char>(in), {});
    std::string layoutFile = "C:\\archivi\\Fattura.LST";

    // The queued No declines the restart: the call returns kResultCancelled, no designer opens and
    // no .danneggiato copy is made.
    boxes.Answer(ui::kNo);
    EXPECT_EQ(engine.OpenLayoutDesigner(nullptr, "Impostazione modulo Fattura", kProjectList, layoutFile),
              kResultCancelled);
    EXPECT_TRUE(screens.designs.empty());
    EXPECT_FALSE(fs::exists(Archive("Fattura.LST.danneggiato")));

    // Without a queued No, the restart goes ahead. The box of this second call is the one checked,
    // and the damaged file is copied aside before the default layout is designed.
    EXPECT_EQ(engine.OpenLayoutDesigner(nullptr, "Impostazione modulo Fattura", kProjectList, layoutFile), kResultOk);
    ASSERT_EQ(boxes.Requests().size(), 2u);
    EXPECT_EQ(boxes.Requests()[1].text,
              "Il modulo C:\\archivi\\Fattura.LST non è valido. Ripartire dal modulo predefinito? Il modulo attuale "
              "sarà conservato in C:\\archivi\\Fattura.LST.danneggiato.");
    ASSERT_EQ(screens.designs.size(), 1u);
    EXPECT_TRUE(screens.designs[0].newLayout);
    EXPECT_EQ(screens.designs[0].layout, BusinessLayout("FATTURA", engine.Variables(), engine.Fields()));
    const auto bytes = [this](const char* name) {
        std::ifstream in(Archive(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The kept copy holds exactly the truncated bytes.
    EXPECT_EQ(bytes("Fattura.LST.danneggiato"), damaged);
    // Damaged again: the earlier copy stays, the new one goes beside it.
    std::ofstream(Archive("Fattura.LST"), std::ios::binary) << R"({"format": "vantorima-layout", "ver)";
    // A second damaged file must not overwrite the existing copy, so it is kept under the next
    // free name, with ".2" added.
    EXPECT_EQ(engine.OpenLayoutDesigner(nullptr, "Impostazione modulo Fattura", kProjectList, layoutFile), kResultOk);
    EXPECT_EQ(bytes("Fattura.LST.danneggiato"), damaged);
    EXPECT_EQ(bytes("Fattura.LST.danneggiato.2"), R"({"format": "vantorima-layout", "ver)");
    // The third box names the ".2" path as the place where the file is kept.
    EXPECT_NE(boxes.Requests()[2].text.find("conservato in C:\\archivi\\Fattura.LST.danneggiato.2."), std::string::npos);
}

TEST_F(DesignOperations, AFileHoldingValuesItCannotTakeNamesThemAndIsOfferedAsideNeverShownMadeUp) {
    Layout typed = BusinessLayout("FATTURA", engine.Variables(), engine.Fields());
    // A source of 70000 characters passes the writer but is over the reader's 32768-character
    // limit.
    typed.header[0].source = std::string(70000, 'x');   // as long as no layout's text
    WriteLayout("Fattura.LST", typed);
    const std::string saved = [this] {
        std::ifstream in(Archive("Fattura.LST"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    std::string layoutFile = "C:\\archivi\\Fattura.LST";
    boxes.Answer(ui::kNo);
    // The box explains why the file was refused: the field (source), the item counted from 1
    // ("testo n. 1" is header[0]), the length and the limit. Each part is on its own "\r\n" line.
    EXPECT_EQ(engine.OpenLayoutDesigner(nullptr, "Impostazione modulo Fattura", kProjectList, layoutFile),
              kResultCancelled);
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].text,
              "Il modulo C:\\archivi\\Fattura.LST non è valido.\r\n"
              "il valore di source del testo n. 1 è lungo 70000 caratteri (al massimo 32768)\r\n"
              "Ripartire dal modulo predefinito? Il modulo attuale sarà conservato in "
              "C:\\archivi\\Fattura.LST.danneggiato.");
    EXPECT_TRUE(screens.designs.empty());
    // Declining leaves the file where it is; nothing is renamed.
    EXPECT_FALSE(fs::exists(Archive("Fattura.LST.danneggiato")));

    // Accepting opens the default layout and keeps the original bytes, unchanged, in the
    // .danneggiato copy.
    EXPECT_EQ(engine.OpenLayoutDesigner(nullptr, "Impostazione modulo Fattura", kProjectList, layoutFile), kResultOk);
    ASSERT_EQ(screens.designs.size(), 1u);
    EXPECT_EQ(screens.designs[0].layout, BusinessLayout("FATTURA", engine.Variables(), engine.Fields()));
    EXPECT_TRUE(screens.designs[0].newLayout);
    std::ifstream kept(Archive("Fattura.LST.danneggiato"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), saved);
}

} // namespace
} // namespace report_testing
