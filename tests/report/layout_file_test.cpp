// Layout files keep everything the designer places, and tell a missing file
// from one that is not a layout.
#include <fstream>
#include <functional>

#include <sys/stat.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "report/model/file_values.h"
#include "report/model/layout_file.h"
#include "report/model/paper_change.h"
#include "support/passes_in_a_child.h"
#include "support/temp_dir.h"

namespace {

using namespace report;

// Builds the layout that most tests start from. It mixes text, variable, sum and count items,
// every value format, all three column alignments, fractional positions and sizes, and captions
// and sources with non-ASCII characters, so a round trip compared with == has to keep each of
// these exactly.
Layout SampleLayout() {
    Layout layout;
    layout.header.push_back({ItemKind::Text, "FATTURA", "", 80, 8, 50, 16, true, ValueFormat::Auto});
    layout.header.push_back({ItemKind::Variable, "nominativo", "Spett.le ", 110, 30, 90, 11, false, ValueFormat::Text});
    layout.header.push_back({ItemKind::Variable, "data_fattura", "Data: ", 10, 30, 60, 10, false, ValueFormat::Date});
    // The source name holds a space and a non-ASCII letter, and the font size 9.5 is fractional,
    // so the file must keep both exactly.
    layout.header.push_back({ItemKind::Variable, "qtà totale", "", 10, 40, 40, 9.5, false, ValueFormat::Amount});
    layout.table.left = 12;
    layout.table.top = 95.5;
    layout.table.bottom = 200;
    layout.table.fontSize = 8.5;
    layout.table.columns.push_back({"codice", "Codice", 25, Align::Left, ValueFormat::Auto});
    layout.table.columns.push_back({"articolo", "Descrizione", 90, Align::Center, ValueFormat::Text});
    layout.table.columns.push_back({"importo", "Importo €", 30, Align::Right, ValueFormat::Amount});
    // The sum names the "importo" column as its source, and unlike the other items it also passes
    // an alignment and a final 0, so these trailing fields go through the file as well.
    layout.table.footer.push_back({ItemKind::Sum, "importo", "Totale ", 120, 2, 60, 10, true, ValueFormat::Amount,
                                   Align::Right, 0});
    layout.table.footer.push_back({ItemKind::Count, "", "Righe: ", 12, 2, 40, 9, false, ValueFormat::Auto});
    // Height is set after the item is built, so a height that differs from the initializer's also
    // has to survive the save.
    layout.header[1].height = 12;
    // The paper is set last, so whatever SetPaper does to a landscape 210 by 297 sheet is part of
    // what must read back equal.
    SetPaper(layout, 210, 297, Orientation::Landscape);
    return layout;
}

TEST(LayoutFile, SavedLayoutReadsBackTheSame) {
    testing_support::TempDir dir;
    const Layout saved = SampleLayout();
    std::string error;
    // SaveLayout reports failure through its return value and fills error; streaming error shows
    // the reason if the assertion fails.
    ASSERT_TRUE(SaveLayout(dir.path() / "Fattura.LST", saved, error)) << error;

    Layout read;
    ASSERT_EQ(LoadLayout(dir.path() / "Fattura.LST", read), LayoutLoad::Loaded);
    // Compares every field through Layout's operator==, so any value dropped or rounded on the way
    // through the file fails here.
    EXPECT_EQ(read, saved);

    // Saving again over it replaces it whole.
    Layout smaller;
    // A default Layout written over the larger file must read back as just that. Any stale items
    // left behind from the first save would make read differ from smaller.
    ASSERT_TRUE(SaveLayout(dir.path() / "Fattura.LST", smaller, error)) << error;
    ASSERT_EQ(LoadLayout(dir.path() / "Fattura.LST", read), LayoutLoad::Loaded);
    EXPECT_EQ(read, smaller);
}

TEST(LayoutFile, MissingAndForeignFilesAreToldApartAndLeaveTheLayoutAlone) {
    testing_support::TempDir dir;
    const Layout before = SampleLayout();
    Layout layout = before;
    // A file that does not exist is reported as Missing, which is a separate result from a file
    // that exists but cannot be used.
    EXPECT_EQ(LoadLayout(dir.path() / "NOTAC.LST", layout), LayoutLoad::Missing);

    // The length 6 is passed explicitly so the embedded zero byte is written instead of ending the
    // literal. Bytes that are not JSON load as Unreadable.
    std::ofstream(dir.path() / "binary.LST", std::ios::binary) << std::string("\x01\x02LL\x00\x7f", 6);
    EXPECT_EQ(LoadLayout(dir.path() / "binary.LST", layout), LayoutLoad::Unreadable);
    // Well-formed JSON that names another format is treated the same as garbage.
    std::ofstream(dir.path() / "other.LST") << R"({"format": "something-else", "version": 1})";
    EXPECT_EQ(LoadLayout(dir.path() / "other.LST", layout), LayoutLoad::Unreadable);
    // The right format with a version above any known one gives Newer, so a caller can tell a file
    // from a later release apart from a broken one.
    std::ofstream(dir.path() / "newer.LST") << R"({"format": "vantorima-layout", "version": 99})";
    EXPECT_EQ(LoadLayout(dir.path() / "newer.LST", layout), LayoutLoad::Newer);
    // Checked once after all four failed loads, so none of them may have written even part of a
    // layout.
    EXPECT_EQ(layout, before);
}

// The saved file with its values edited by hand: edit receives its JSON.
std::filesystem::path Edited(const testing_support::TempDir& dir, const std::function<void(QJsonObject&)>& edit) {
    // The sample is saved first, so every edit starts from a file that SaveLayout itself produced.
    const std::filesystem::path file = dir.path() / "Fattura.LST";
    std::string error;
    EXPECT_TRUE(SaveLayout(file, SampleLayout(), error)) << error;
    QFile in(QString::fromStdString(file.string()));
    in.open(QIODevice::ReadOnly);
    // The whole file is parsed into its root object, which edit then changes in place.
    QJsonObject root = QJsonDocument::fromJson(in.readAll()).object();
    in.close();
    edit(root);
    // Writing to the same path truncates the saved file and replaces it with the edited JSON.
    std::ofstream(file, std::ios::binary) << QJsonDocument(root).toJson().toStdString();
    return file;
}

// at with the value at path (keys and list indexes) set, or removed when undefined.
QJsonValue With(const QJsonValue& at, std::vector<QString> path, const QJsonValue& value) {
    // When the path is used up, the value replaces the node; this ends the recursion.
    if (path.empty()) return value;
    const QString key = path.front();
    path.erase(path.begin());
    bool index = false;
    // A key that parses as an integer indexes an array. For example, {"header","1","x"} walks into
    // object key header, then array item 1, then object key x.
    const int n = key.toInt(&index);
    if (index) {
        QJsonArray array = at.toArray();
        // Each level is rebuilt from a copy and returned, because QJsonValue nodes are values and
        // the change has to be written back up the chain.
        array[n] = With(array[n], path, value);
        return array;
    }
    QJsonObject object = at.toObject();
    // Removal happens only at the last key with an undefined value. {"table","footer","0","y"}
    // therefore deletes y from the first footer item.
    if (path.empty() && value.isUndefined()) object.remove(key);
    else object[key] = With(object[key], path, value);
    return object;
}

TEST(LayoutFile, ValuesOfTheWrongTypeOutOfRangeOrMissingAreEachNamedAndNoneMadeUp) {
    testing_support::TempDir dir;
    const std::filesystem::path file = Edited(dir, [](QJsonObject& root) {
        const auto put = [&](std::vector<QString> path, const QJsonValue& value) {
            root = With(root, std::move(path), value).toObject();
        };
        // Each edit breaks one rule: a string where a number goes, an array for a size, 1 for a
        // boolean, a string for an object, null, an unknown alignment, a negative position, a
        // removed key and a list entry that is not an object.
        put({"header", "1", "x"}, QStringLiteral("sessanta"));
        put({"header", "0", "size"}, QJsonArray{1, 2});
        put({"header", "2", "bold"}, 1);
        put({"margins"}, QStringLiteral("nessuno"));
        put({"table", "columns", "0", "width"}, QJsonValue::Null);
        put({"table", "columns", "1", "align"}, QStringLiteral("sideways"));
        put({"table", "top"}, -1);
        put({"table", "footer", "0", "y"}, QJsonValue::Undefined);
        put({"shapes"}, QJsonArray{QStringLiteral("linea")});
    });
    Layout layout;
    // The target is made to differ from a default layout, so the check below proves a failed load
    // leaves the caller's layout as it was instead of clearing it.
    layout.header.push_back({});
    const Layout untouched = layout;
    std::string reason;
    EXPECT_EQ(LoadLayout(file, layout, &reason), LayoutLoad::Invalid);
    // All problems are listed, joined by CRLF with none after the last, and items are numbered
    // from 1. The order is header texts, table, columns, footer, shapes, then margins, which is
    // not the order of the edits. The bound 210 equals the height of the landscape sample.
    EXPECT_EQ(reason, "il valore di size del testo n. 1 non è un numero\r\n"
                      "il valore di x del testo n. 2 non è un numero\r\n"
                      "il valore di bold del testo n. 3 non è true o false\r\n"
                      "il valore di top della tabella (-1) è fuori dai limiti 0-210\r\n"
                      "il valore di width della colonna n. 1 non è un numero\r\n"
                      "il valore di align della colonna n. 2 (\"sideways\") non è tra quelli ammessi\r\n"
                      "manca il valore di y del testo del piede n. 1\r\n"
                      "il valore dell'oggetto grafico n. 1 non è un oggetto\r\n"
                      "il valore di margins del modulo non è un oggetto");
    EXPECT_EQ(layout, untouched);

    // A file of the first format may lack what it did not have; what it holds is still checked.
    std::ofstream(file) << R"({"format": "vantorima-layout", "version": 1,
        "header": [{"kind": "variable", "source": "numero", "x": 150, "y": 5000}]})";
    // A first-format file without page, table or other sections gets only one reason, so absent
    // keys are not reported as missing. The y of 5000 is still checked against 297.
    EXPECT_EQ(LoadLayout(file, layout, &reason), LayoutLoad::Invalid);
    EXPECT_EQ(reason, "il valore di y del testo n. 1 (5000) è fuori dai limiti 0-297");
}

TEST(LayoutFile, ATextTooLongOrAFileTooLargeToShowIsToldBeforeItIsDrawn) {
    testing_support::TempDir dir;
    const std::filesystem::path file = Edited(dir, [](QJsonObject& root) {
        QJsonArray header = root[QStringLiteral("header")].toArray();
        QJsonObject text = header[0].toObject();
        // A source of exactly the maximum length is accepted, so only the caption below is
        // reported.
        text[QStringLiteral("source")] = QString(json::kMaxTextLength, QLatin1Char('x'));
        header[0] = text;
        // The same object is reused, so the second text also carries the maximum-length source,
        // and its caption is one character over.
        text[QStringLiteral("caption")] = QString(json::kMaxTextLength + 1, QLatin1Char('x'));
        header[1] = text;
        root[QStringLiteral("header")] = header;
    });
    Layout layout;
    std::string reason;
    EXPECT_EQ(LoadLayout(file, layout, &reason), LayoutLoad::Invalid);
    EXPECT_EQ(reason, "il valore di caption del testo n. 2 è lungo 32769 caratteri (al massimo 32768)");

    // Not read at all.
    std::filesystem::resize_file(file, 100 * 1024 * 1024 + 1);
    EXPECT_EQ(LoadLayout(file, layout, &reason), LayoutLoad::Unreadable);
    EXPECT_EQ(reason, "il file è di 101 MB (al massimo 100 MB)");
    EXPECT_EQ(layout, Layout{});
}

TEST(LayoutFile, MoreObjectsOrTextThanTheDesignerAnswersInTimeAreToldByNumber) {
    testing_support::TempDir dir;
    // The saved file grown by texts up to the most objects, or characters in all (texts of the longest a
    // text may be, of à: one character of two bytes), loads; one more is told.
    const auto atAndPast = [&dir](bool characters, std::size_t most, const std::string& told) {
        // A single loop serves both limits; measure picks the character total or the object count.
        const auto measure = [characters](const Layout& l) { return characters ? TextLength(l) : ObjectCount(l); };
        for (const std::size_t total : {most, most + 1}) {
            const std::filesystem::path file = Edited(dir, [&](QJsonObject& root) {
                Layout counted;
                // The file already holds the saved sample, and counting it first lets the loop add
                // exactly enough to reach total.
                LoadLayout(dir.path() / "Fattura.LST", counted);
                QJsonArray header = root[QStringLiteral("header")].toArray();
                QJsonObject text = header[0].toObject();
                // A copy of the first header item becomes plain text with an empty caption, so
                // only its source adds characters.
                text[QStringLiteral("kind")] = QStringLiteral("text");
                text[QStringLiteral("caption")] = QString();
                for (std::size_t n = measure(counted); n < total;) {
                    // Characters are added in chunks of at most the per-text limit, with the
                    // remainder in the last chunk. Objects are added one at a time.
                    const std::size_t length = characters ? std::min<std::size_t>(json::kMaxTextLength, total - n) : 1;
                    // Each character takes two bytes in UTF-8, so a length counted in bytes would
                    // reach the limit at half the text and fail the at-limit case.
                    text[QStringLiteral("source")] = QString(static_cast<qsizetype>(length), QChar(0xE0));
                    header.append(text);
                    n += characters ? length : 1;
                }
                root[QStringLiteral("header")] = header;
            });
            Layout layout;
            std::string reason;
            const LayoutLoad load = LoadLayout(file, layout, &reason);
            if (total == most) {
                EXPECT_EQ(load, LayoutLoad::Loaded) << reason;
                // At the limit everything loads and nothing is cut off.
                EXPECT_EQ(measure(layout), most);
            } else {
                EXPECT_EQ(load, LayoutLoad::Invalid);
                EXPECT_EQ(reason, told);
                // One past the limit, the load fails with the count in the reason and leaves the
                // layout default.
                EXPECT_EQ(layout, Layout{});
            }
        }
    };
    atAndPast(false, kMaxObjects, "il modulo ha 10001 oggetti, al massimo 10000");
    atAndPast(true, kMaxTextTotal, "il modulo ha 1000001 caratteri di testo, al massimo 1000000");
}

TEST(LayoutFile, APaperSideOutsideFiftyToAThousandMillimetresIsRefusedWithTheReason) {
    testing_support::TempDir dir;
    // Sides of zero, a huge number, 49 just below the 50 mm minimum, and a string instead of a
    // number are each refused.
    for (const char* page : {R"({"width": 0, "height": 0})", R"({"width": 1e308, "height": 297})",
                             R"({"width": 49, "height": 297})", R"({"width": "A4"})"}) {
        std::ofstream(dir.path() / "bad.LST")
            << R"({"format": "vantorima-layout", "version": 1, "page": )" << page << "}";
        Layout layout;
        std::string reason;
        EXPECT_EQ(LoadLayout(dir.path() / "bad.LST", layout, &reason), LayoutLoad::Invalid) << page;
        // Only the presence of "mm" is checked, so the exact wording of each reason can vary.
        EXPECT_NE(reason.find("mm"), std::string::npos) << reason;
    }
    // The orientation turns the paper whichever way round its sides are written.
    std::ofstream(dir.path() / "land.LST")
        << R"({"format": "vantorima-layout", "version": 1, "page": {"width": 210, "height": 297, "orientation": "landscape"},
              "table": {"bottom": 200}})";
    Layout layout;
    ASSERT_EQ(LoadLayout(dir.path() / "land.LST", layout), LayoutLoad::Loaded);
    // Landscape swaps the written 210 by 297 so the wider side becomes the width.
    EXPECT_EQ(layout.pageWidth, 297);
    EXPECT_EQ(layout.pageHeight, 210);
}

TEST(LayoutFile, WhatAPaperChangeMakesOfTheLargestFontReadsBack) {
    testing_support::TempDir dir;
    Layout layout = SampleLayout();
    layout.header[0].fontSize = 72;   // the largest the designer offers, taken to a larger paper
    layout.table.fontSize = 4;        // the smallest, held where it is
    // Moving to a paper twice the size scales the 72-point font up past the designer's largest.
    // Saving and loading must still accept that value.
    ChangePaper(layout, 420, 594);
    ASSERT_GT(layout.header[0].fontSize, 72);
    std::string error;
    ASSERT_TRUE(SaveLayout(dir.path() / "A5.LST", layout, error)) << error;
    Layout read;
    ASSERT_EQ(LoadLayout(dir.path() / "A5.LST", read), LayoutLoad::Loaded);
    EXPECT_EQ(read, layout);
}

TEST(LayoutFile, AFifoOrAFolderAtItsNameIsToldWithoutWaitingOnIt) {
    testing_support::TempDir dir;
    // Opening a FIFO for reading can block until a writer appears, so the load has to reject it
    // without opening it for reading.
    ASSERT_EQ(::mkfifo((dir.path() / "fifo.LST").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path() / "folder.LST");
    // The check runs through the child-process helper with the value 10. Returning false on the
    // first mismatch lets that result decide the test.
    EXPECT_TRUE(testing_support::PassesInAChildWithin(10, [&] {
        for (const char* name : {"fifo.LST", "folder.LST"}) {
            Layout layout;
            std::string reason;
            if (LoadLayout(dir.path() / name, layout, &reason) != LayoutLoad::Unreadable ||
                reason != "il modulo non è un file regolare")
                return false;
        }
        return true;
    }));
}

TEST(LayoutFile, SavingWhereNoFileCanBeMadeFailsWithAReason) {
    testing_support::TempDir dir;
    std::string error;
    // The parent folder does not exist, so SaveLayout returns false and must fill error with a
    // reason.
    EXPECT_FALSE(SaveLayout(dir.path() / "no such folder" / "DDT.LST", SampleLayout(), error));
    EXPECT_FALSE(error.empty());
}

} // namespace
