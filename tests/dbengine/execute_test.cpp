// Execute: the statement subset, names as stored, types kept in the schema,
// defaults, counters, and compaction.
#include <filesystem>
#include <fstream>

#include "engine_fixture.h"

namespace dbtest {
namespace {

using dao::Variant;
using dao::VarType;

// ExecuteTest adds nothing to EngineTest, but gtest builds a new fixture for each test, so each
// test gets its own TempDir and DBEngine and can reuse the name v7.mdb.
class ExecuteTest : public EngineTest {};

TEST_F(ExecuteTest, NamesWithBlanksSignsAccentsAndATrailingBlankReachTheFileAsWritten) {
    // The table is created with lower-case names and filled through upper-case spellings of them.
    // The names include blanks, percent signs, an accented letter, a leading digit and a trailing
    // blank.
    std::string path = MakeDatabase("v7.mdb", {
        "CREATE TABLE [anagrafica azienda] ([id tabella] LONG, [provv%] DOUBLE, [%listino] TEXT(10), "
        "[attività] TEXT(20), [pagato con ] TEXT(20), [1a riga] TEXT(5))",
        "INSERT INTO [ANAGRAFICA AZIENDA] ([ID TABELLA], [PROVV%], [%LISTINO], [ATTIVITÀ], [PAGATO CON ], [1A RIGA]) "
        "VALUES (1, 2.5, 'L1', 'vendita', 'contanti', 'r')",
    });
    // SQLite folds only ASCII letters when it matches names, so "attività" is found only because
    // the file stores the name as created, not as ATTIVITÀ from the INSERT.
    EXPECT_EQ(QueryFile(path, "SELECT count(*) FROM \"anagrafica azienda\" WHERE \"pagato con \" = 'contanti' "
                              "AND \"attività\" = 'vendita' AND \"provv%\" = 2.5 AND \"%listino\" = 'L1'"),
              1);
    // A third spelling of the table name still binds, so finding a table ignores letter case.
    auto data = Bind(path, "Anagrafica Azienda");
    auto& rs = data->GetRecordset();
    EXPECT_EQ(rs.Fields("pagato con ").Value(), Variant("contanti"));
    // Name() returns the stored spelling, not the spelling used to look the field up.
    EXPECT_EQ(rs.Fields("PAGATO CON ").Name(), "pagato con ");
    // The trailing blank is part of the name. Without it the lookup does not trim and match, but
    // raises kFieldNotFound.
    EXPECT_EQ(ErrorOf([&] { rs.Fields("pagato con"); }), dao::kFieldNotFound);
    // À is matched to the stored à, so the engine's case folding goes beyond ASCII, unlike
    // SQLite's.
    EXPECT_EQ(rs.Fields("ATTIVITÀ").Value(), Variant("vendita"));
    EXPECT_EQ(rs.Fields("1A RIGA").Value(), Variant("r"));
}

TEST_F(ExecuteTest, TablesDifferingOnlyInLetterCaseAreOneTable) {
    std::string path = MakeDatabase("v7.mdb", {"CREATE TABLE [fatturaV] ([n] LONG)",
                                               "INSERT INTO [fatturav] ([n]) VALUES (1)"});
    auto db = engine_.OpenDatabase(path);
    // A second CREATE that differs only in case is refused with error 3010, and the existing table
    // is left as it was.
    EXPECT_EQ(ErrorOf([&] { db->Execute("CREATE TABLE [FATTURAV] ([n] LONG)"); }), 3010);
    db->Execute("Delete * from [FatturaV]");
    db->Close();
    // The count is read through SQLite after Close, so it shows what the mixed-case DELETE left in
    // the file.
    EXPECT_EQ(QueryFile(path, "SELECT count(*) FROM fatturaV"), 0);
    db = engine_.OpenDatabase(path);
    db->Execute("DROP TABLE [FATTURAV]");
    // The DROP used yet another spelling. Binding the original name now fails, so the DROP removed
    // that same table.
    EXPECT_EQ(ErrorOf([&] { Bind(path, "fatturaV"); }), dao::kTableNotFound);
}

TEST_F(ExecuteTest, FieldTypesAreKeptInTheSchemaAndValuesConvertToThem) {
    std::string path = MakeDatabase("v7.mdb", {
        "CREATE TABLE [t] ([testo] VARCHAR(10), [memo] MEMO, [b] BYTE, [i] INTEGER, [s] SHORT, [l] LONG, "
        "[sg] SINGLE, [d] DOUBLE, [c] CURRENCY, [dt] DATETIME, [yn] YESNO, [bit] BIT, [n] COUNTER, [a] AUTOINCREMENT)",
        "INSERT INTO [t] ([testo], [memo], [b], [i], [s], [l], [sg], [d], [c], [dt], [yn], [bit]) VALUES "
        "(12, 'lungo', '7', 2.5, -3, '123456', 0.5, '1,25', 12.34567, #2024-03-05 10:20:30#, TRUE, 0)",
    });
    // The CREATE said VARCHAR(10), yet the stored SQL reads "testo" TEXT(10). The CURRENCY, YESNO
    // and COUNTER names stay in sqlite_master, where the engine can read the types back.
    EXPECT_EQ(QueryFile(path, "SELECT count(*) FROM sqlite_master WHERE sql LIKE '%\"testo\" TEXT(10)%' "
                              "AND sql LIKE '%CURRENCY%' AND sql LIKE '%YESNO%' AND sql LIKE '%COUNTER%'"),
              1);
    auto data = Bind(path, "t");
    auto& rs = data->GetRecordset();
    // The number 12 written to a text field comes back as the string "12".
    EXPECT_EQ(rs.Fields("testo").Value(), Variant("12"));
    EXPECT_EQ(rs.Fields("memo").Value(), Variant("lungo"));
    EXPECT_EQ(rs.Fields("b").Value(), Variant::Byte(7));
    EXPECT_EQ(rs.Fields("i").Value(), Variant::Integer(2));  // rounded to even
    EXPECT_EQ(rs.Fields("s").Value(), Variant::Integer(-3));
    EXPECT_EQ(rs.Fields("l").Value(), Variant::Long(123456));
    EXPECT_EQ(rs.Fields("sg").Value(), Variant::Single(0.5f));
    // The text '1,25' reaches a DOUBLE as 1.25, so here a comma is read as the decimal separator.
    EXPECT_EQ(rs.Fields("d").Value(), Variant::Double(1.25));
    // Currency keeps four decimals: 12.34567 × 10000 = 123456.7, which is stored as 123457.
    EXPECT_EQ(rs.Fields("c").Value(), Variant::CurrencyScaled(123457));
    EXPECT_EQ(rs.Fields("dt").Value(), Variant::Date(2024, 3, 5, 10, 20, 30));
    EXPECT_EQ(rs.Fields("yn").Value(), Variant(true));
    EXPECT_EQ(rs.Fields("bit").Value(), Variant(false));
    // The INSERT gave no value for either counter, and each numbered the first row 1.
    EXPECT_EQ(rs.Fields("n").Value(), Variant::Long(1));
    EXPECT_EQ(rs.Fields("a").Value(), Variant::Long(1));
    // The Variant types come from the type names kept in the schema.
    EXPECT_EQ(rs.Fields("c").Type(), VarType::Currency);
    EXPECT_EQ(rs.Fields("dt").Type(), VarType::Date);
    EXPECT_EQ(rs.Fields("yn").Type(), VarType::Boolean);
    EXPECT_EQ(rs.Fields("i").Type(), VarType::Integer);
    EXPECT_EQ(rs.Fields("memo").Type(), VarType::String);
    // Sizes as declared: a text's characters, a number's bytes, a Memo none.
    for (const auto& [field, size] : {std::pair{"testo", 10}, {"memo", 0}, {"b", 1}, {"i", 2}, {"l", 4}, {"sg", 4},
                                      {"d", 8}, {"c", 8}, {"dt", 8}, {"yn", 1}, {"a", 4}})
        EXPECT_EQ(rs.Fields(field).Size(), size) << field;
}

TEST_F(ExecuteTest, TextKeepsDigitsAsText) {
    std::string path = MakeDatabase("v7.mdb", {"CREATE TABLE [t] ([a] TEXT(10), [m] MEMO)"});
    auto data = Bind(path, "t");
    auto& rs = data->GetRecordset();
    rs.AddNew();
    rs.Fields("a").SetValue(Variant("007"));
    rs.Fields("m").SetValue(Variant("0012"));
    rs.Update();
    // Refresh reads the row back from the file, so the leading zeros survive a round trip and not
    // only the control's own buffer.
    data->Refresh();
    EXPECT_EQ(data->GetRecordset().Fields("a").Value(), Variant("007"));
    EXPECT_EQ(data->GetRecordset().Fields("m").Value(), Variant("0012"));
}

TEST_F(ExecuteTest, CountersNumberNewRowsOnePastTheLargest) {
    // The rows get 1, then the explicit 10, then 11, because the next counter is one past the
    // largest id, not the next in sequence (2).
    std::string path = MakeDatabase("v7.mdb", {
        "CREATE TABLE [t] ([id] COUNTER, [x] TEXT(5), CONSTRAINT [pk] PRIMARY KEY ([id]))",
        "INSERT INTO [t] ([x]) VALUES ('a')",
        "INSERT INTO [t] ([id], [x]) VALUES (10, 'b')",
        "INSERT INTO [t] ([x]) VALUES ('c')",
    });
    auto data = Bind(path, "t");
    auto& rs = data->GetRecordset();
    rs.AddNew();
    rs.Fields("x").SetValue(Variant("d"));
    rs.Update();
    rs.MoveLast();
    // The control's new row takes 12, one past 11.
    EXPECT_EQ(rs.Fields("id").Value(), Variant::Long(12));
    // The control is destroyed before the file is read directly. The sum 1 + 10 + 11 + 12 = 34
    // proves all four ids.
    data.reset();
    EXPECT_EQ(QueryFile(path, "SELECT sum(id) FROM t"), 1 + 10 + 11 + 12);
}

// A control bound again to its file numbers on from what another program
// added in between, not from what it counted before.
TEST_F(ExecuteTest, CountersAfterARebindingCountRowsAddedMeanwhile) {
    std::string path = MakeDatabase("v7.mdb", {"CREATE TABLE [t] ([id] COUNTER, [x] TEXT(5))"});
    auto data = Bind(path, "t");
    auto add = [&] {
        data->GetRecordset().AddNew();
        data->GetRecordset().Update();
    };
    // The first row added through the control is numbered 1.
    add();
    data->Refresh();
    sqlite3* other = nullptr;
    // A separate read-write SQLite connection inserts id 50 while the control stays bound.
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "INSERT INTO t (id) VALUES (50)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    data->Refresh();
    // After the Refresh the next row is 51. A counter still working from its earlier count would
    // have given 2, leaving the maximum at 50.
    add();
    data.reset();
    EXPECT_EQ(QueryFile(path, "SELECT max(id) FROM t"), 51);
}

TEST_F(ExecuteTest, DefaultsNotNullAndChecksComeFromTheSchema) {
    std::string path = MakeDatabase("v7.mdb", {
        "CREATE TABLE [t] ([a] TEXT(5) NOT NULL DEFAULT '0', [n] LONG DEFAULT -1, [d] DATETIME DEFAULT #2000-01-01#, "
        "[c] CURRENCY DEFAULT 1.5, [y] YESNO DEFAULT FALSE, [q] DOUBLE CHECK ([q] BETWEEN 0 AND 10))",
        "INSERT INTO [t] ([q]) VALUES (5)",
    });
    // Only q was inserted, so every other field shows its schema default.
    auto data = Bind(path, "t");
    auto& rs = data->GetRecordset();
    EXPECT_EQ(rs.Fields("a").Value(), Variant("0"));
    EXPECT_EQ(rs.Fields("n").Value(), Variant::Long(-1));
    EXPECT_EQ(rs.Fields("d").Value(), Variant::Date(2000, 1, 1));
    // The DEFAULT 1.5 is scaled like any currency: 1.5 × 10000 = 15000.
    EXPECT_EQ(rs.Fields("c").Value(), Variant::CurrencyScaled(15000));
    EXPECT_EQ(rs.Fields("y").Value(), Variant(false));
    auto db = engine_.OpenDatabase(path);
    // The value 11 falls outside BETWEEN 0 AND 10.
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO [t] ([q]) VALUES (11)"); }), dao::kValidationRule);
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO [t] ([a]) VALUES (NULL)"); }), dao::kNullInRequiredField);
    // 'troppo lungo' has 12 characters against TEXT(5). It is refused, not cut short.
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO [t] ([a]) VALUES ('troppo lungo')"); }), dao::kTextTooLong);
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO [t] ([n]) VALUES ('x')"); }), dao::kTypeRefused);
    // A column the table lacks gives error 3127.
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO [t] ([zz]) VALUES (1)"); }), 3127);
    // None of the refused INSERTs left a row, so only the first one remains.
    EXPECT_EQ(QueryFile(path, "SELECT count(*) FROM t"), 1);
}

TEST_F(ExecuteTest, ValidationRulesUseBasicLiteralsAndWildcards) {
    std::string path = MakeDatabase("v7.mdb", {
        "CREATE TABLE [t] ([cod] TEXT(5) CHECK ([cod] LIKE 'A*'), [dal] DATETIME CHECK ([dal] >= #2000-01-01#), "
        "[ok] YESNO CHECK ([ok] = TRUE OR [ok] = FALSE), [qtà] LONG, CHECK ([QTÀ] <> 0 AND Len([cod]) > 1))",
        "INSERT INTO [t] ([cod], [dal], [ok], [qtà]) VALUES ('AB', #2001-02-03#, TRUE, 1)",
    });
    auto db = engine_.OpenDatabase(path);
    // The CHECK's LIKE uses * as its wildcard, so 'BB' fails 'A*'.
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO [t] ([cod]) VALUES ('BB')"); }), dao::kValidationRule);
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO [t] ([cod], [dal]) VALUES ('AB', #1999-12-31#)"); }),
              dao::kValidationRule);
    // The table-level CHECK spells the column [QTÀ], and it still applies to qtà.
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO [t] ([cod], [qtà]) VALUES ('AB', 0)"); }), dao::kValidationRule);
    // 'A' passes LIKE 'A*' but fails Len([cod]) > 1.
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO [t] ([cod], [qtà]) VALUES ('A', 1)"); }), dao::kValidationRule);
    // dal and ok are left out, so their checks meet NULL, and the row is still accepted.
    db->Execute("INSERT INTO [t] ([cod], [qtà]) VALUES ('AZ', 2)");
    db->Close();
    EXPECT_EQ(QueryFile(path, "SELECT count(*) FROM t"), 2);
}

TEST_F(ExecuteTest, UniqueIndexesAndCompositeKeys) {
    std::string path = MakeDatabase("v7.mdb", {
        "CREATE TABLE [righe] ([doc] LONG, [riga] SHORT, [cod] TEXT(5), CONSTRAINT [pk] PRIMARY KEY ([doc], [riga]))",
        "CREATE UNIQUE INDEX [ix] ON [righe] ([cod])",
        "CREATE TABLE [altre] ([cod] TEXT(5))",
        "CREATE INDEX [ix] ON [altre] ([cod] DESC)",   // index names are per table
        "INSERT INTO [righe] ([doc], [riga], [cod]) VALUES (1, 1, 'a')",
        "INSERT INTO [righe] ([doc], [riga], [cod]) VALUES (1, 2, 'b')",
    });
    auto db = engine_.OpenDatabase(path);
    // This repeats the composite key (1, 2).
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO [righe] ([doc], [riga], [cod]) VALUES (1, 2, 'c')"); }),
              dao::kDuplicateKey);
    // The key (2, 1) is new, but cod 'a' repeats in the unique index ix.
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO [righe] ([doc], [riga], [cod]) VALUES (2, 1, 'a')"); }),
              dao::kDuplicateKey);
    // Leaving out riga puts NULL in a primary key column, and that is refused as a required field.
    EXPECT_EQ(ErrorOf([&] { db->Execute("INSERT INTO [righe] ([doc], [cod]) VALUES (3, 'z')"); }),
              dao::kNullInRequiredField);
    // The same key (2, 1) with a new cod now succeeds, so the earlier refusal wrote nothing.
    db->Execute("INSERT INTO [righe] ([doc], [riga], [cod]) VALUES (2, 1, 'c')");
    db->Close();
    EXPECT_EQ(QueryFile(path, "SELECT count(*) FROM righe"), 3);
}

TEST_F(ExecuteTest, StatementsAcceptAClosingSemicolonAndLetterCase) {
    std::string path = MakeDatabase("v7.mdb", {"create table [t] ([a] text(5));",
                                               "insert into [t] values ('x');", "DELETE FROM [t];"});
    // QueryFile returns -1 when its query fails, so 0 shows the table exists and the DELETE
    // emptied it.
    EXPECT_EQ(QueryFile(path, "SELECT count(*) FROM t"), 0);
}

TEST_F(ExecuteTest, CompactionWritesACopyWithTheSameRowsAndLeavesTheSourceUnchanged) {
    std::string path = MakeDatabase("v7.mdb", {"CREATE TABLE [t] ([a] TEXT(50), [n] LONG)"});
    {
        auto data = Bind(path, "t");
        // Two thousand rows grow the file. Deleting all but one leaves space that compaction can
        // drop.
        for (int i = 0; i < 2000; ++i) {
            data->GetRecordset().AddNew();
            data->GetRecordset().Fields("a").SetValue(Variant("riga " + std::to_string(i)));
            data->GetRecordset().Fields("n").SetValue(Variant(i));
            data->GetRecordset().Update();
        }
        // This database and the control both end with the block, before the file is measured.
        auto db = engine_.OpenDatabase(path);
        db->Execute("Delete * from [t]");
        db->Execute("INSERT INTO [t] ([a], [n]) VALUES ('ultima', 1)");
    }
    const auto before = std::filesystem::file_size(path);
    const auto time = std::filesystem::last_write_time(path);
    engine_.CompactDatabase(path, File("v7a.mdb"));
    // The source keeps its size and its write time, so compaction does not even rewrite it.
    EXPECT_EQ(std::filesystem::file_size(path), before);
    EXPECT_EQ(std::filesystem::last_write_time(path), time);
    // The copy is smaller than the source because the deleted rows' space is gone.
    EXPECT_LT(std::filesystem::file_size(File("v7a.mdb")), before);
    // The upper-case "T" binds to table t in the copy as well.
    auto copy = Bind(File("v7a.mdb"), "T");
    EXPECT_EQ(copy->GetRecordset().RecordCount(), 1);
    EXPECT_EQ(copy->GetRecordset().Fields("a").Value(), Variant("ultima"));
    copy->GetRecordset().Edit();  // the copy is a writable database
    copy->GetRecordset().Fields("n").SetValue(Variant(2));
    copy->GetRecordset().Update();
}

TEST_F(ExecuteTest, CompactionSeesWhatAnOpenDataControlWrote) {
    std::string path = MakeDatabase("v7.mdb", {"CREATE TABLE [t] ([a] TEXT(50))"});
    auto data = Bind(path, "t");
    data->GetRecordset().AddNew();
    data->GetRecordset().Fields("a").SetValue(Variant("x"));
    data->GetRecordset().Update();
    // Compaction runs while the control is still bound, right after it wrote its row, and the copy
    // holds that row.
    engine_.CompactDatabase(path, File("copia.mdb"));
    EXPECT_EQ(QueryFile(File("copia.mdb"), "SELECT count(*) FROM t"), 1);
    data->GetRecordset().MoveFirst();   // the recordset still works after the compaction
    EXPECT_EQ(data->GetRecordset().Fields("a").Value(), Variant("x"));
}

TEST_F(ExecuteTest, CompactingSomethingThatIsNoDatabaseIs3343) {
    std::string text = File("testo.mdb");
    { std::ofstream out(text); out << "testo"; }
    // A plain text file named .mdb is refused with kNotADatabase.
    EXPECT_EQ(ErrorOf([&] { engine_.CompactDatabase(text, File("copia.mdb")); }), dao::kNotADatabase);
    // A failed compaction leaves no copy behind.
    EXPECT_FALSE(std::filesystem::exists(File("copia.mdb")));
}

TEST_F(ExecuteTest, AnEmptyNewDatabaseIsADatabase) {
    std::string path = MakeDatabase("nuovo.mdb", {});
    // Even with no tables, a new database is a non-empty file.
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    auto db = engine_.OpenDatabase(path);
    EXPECT_FALSE(db->ReadOnly());
    db->Close();
    // A database with no tables compacts into a file that OpenDatabase accepts.
    engine_.CompactDatabase(path, File("nuovo2.mdb"));
    EXPECT_NO_THROW(engine_.OpenDatabase(File("nuovo2.mdb")));
}

} // namespace
} // namespace dbtest
