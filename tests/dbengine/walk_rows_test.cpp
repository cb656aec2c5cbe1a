// A walk hands out each row as one version of it, as stored: fields first asked
// at any row, reads narrowed or widened, other programs writing between reads.
#include <cstdlib>
#include <random>

#include "engine_fixture.h"

namespace dbtest {
namespace {

using dao::Variant;

class WalkRowsTest : public EngineTest {
protected:
    // Rows id 0..n-1: a = 1000 + id, b = 2000 + id, t = "riga <id>".
    std::string MakeRows(int n, const std::string& name = "walk.mdb") {
        const std::string path = MakeDatabase(name, {"CREATE TABLE [r] ([id] LONG, [a] LONG, [b] LONG, [t] TEXT(20))"});
        OtherProgram(path, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < " +
                               std::to_string(n) + ") INSERT INTO r SELECT i, 1000 + i, 2000 + i, 'riga ' || i FROM n");
        return path;
    }
};

// The first read of a walk takes its first rows with every field; the next one
// only the fields asked so far, and one asked there first.
TEST_F(WalkRowsTest, AFieldFirstAskedWhereTheReadIsNarrowedReadsItsOwnValue) {
    const std::string path = MakeRows(400);
    for (const char* field : {"b", "t"}) {
        SCOPED_TRACE(field);
        auto data = Bind(path, "r");
        auto& rows = data->GetRecordset();
        for (int i = 0; i < 400; ++i, rows.MoveNext()) {
            if (i == 128 || i == 300) {
                EXPECT_EQ(rows.Fields(field).Value().ToString(), field[0] == 'b' ? std::to_string(2000 + i) : "riga " + std::to_string(i));
            }
            ASSERT_EQ(rows.Fields("a").Value(), Variant::Long(1000 + i));
        }
    }
}

// Another program changes the current row between two reads of its fields:
// the walk gives the version it took or an error, never fields of both. In
// the first read every field is held; past it only those asked, so the row
// must be read again for a field asked there first.
TEST_F(WalkRowsTest, ARowChangedBetweenTwoFieldReadsIsNeverMixed) {
    const std::string path = MakeRows(300);
    const struct {
        int row;
        const char* change;
        Variant b;   // Null: an error
        int error;
    } cases[] = {
        {5, "UPDATE r SET a = -1, b = -2 WHERE id = 5", Variant::Long(2005), 0},
        {200, "UPDATE r SET b = -2 WHERE id = 200", Variant::Long(-2), 0},   // what was handed out is the new version's too
        {200, "UPDATE r SET a = -1, b = -2 WHERE id = 200", Variant::Null(), dao::kDataChanged},
        {298, "DELETE FROM r WHERE id >= 298; INSERT INTO r VALUES (7, 7, 7, 'nuova'); INSERT INTO r VALUES (299, 1299, 2299, '')",
         Variant::Null(), dao::kDataChanged},
        {200, "DELETE FROM r WHERE id = 200", Variant::Null(), dao::kRecordDeleted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        auto data = Bind(path, "r");
        auto& rows = data->GetRecordset();
        for (int i = 0; i <= c.row; ++i, rows.MoveNext()) {
            ASSERT_EQ(rows.Fields("id").Value(), Variant::Long(i));
            ASSERT_EQ(rows.Fields("a").Value(), Variant::Long(1000 + i));
            if (i == c.row) break;
        }
        OtherProgram(path, c.change);
        if (c.error) {
            EXPECT_EQ(ErrorOf([&] { rows.Fields("b").Value(); }), c.error);
            EXPECT_EQ(ErrorOf([&] { rows.Fields("a").Value(); }), c.error);   // the row taken is gone
        } else {
            EXPECT_EQ(rows.Fields("b").Value(), c.b);
            EXPECT_EQ(rows.Fields("a").Value(), Variant::Long(1000 + c.row));
        }
        rows.MoveNext();
        EXPECT_EQ(rows.Fields("a").Value(), Variant::Long(1000 + c.row + 1));
        OtherProgram(path, "DELETE FROM r; WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299) "
                           "INSERT INTO r (rowid, id, a, b, t) SELECT i + 1, i, 1000 + i, 2000 + i, 'riga ' || i FROM n");
    }
}

// Rows read ahead that another program then changes: each row is taken as it
// is when it becomes current.
TEST_F(WalkRowsTest, ARowChangedAfterItWasReadAheadIsTakenAsItIsWhenItBecomesCurrent) {
    for (const char* journal : {"DELETE", "WAL"}) {   // another tool may keep the file in WAL mode
        SCOPED_TRACE(journal);
        const std::string path = MakeRows(10, std::string(journal) + ".mdb");
        OtherProgram(path, std::string("PRAGMA journal_mode=") + journal);
        auto data = Bind(path, "r");
        auto& rows = data->GetRecordset();
        EXPECT_EQ(rows.Fields("b").Value(), Variant::Long(2000));
        OtherProgram(path, "DELETE FROM r WHERE id = 1; UPDATE r SET b = -2 WHERE id = 2");
        rows.MoveNext();
        EXPECT_EQ(ErrorOf([&] { rows.Fields("b").Value(); }), dao::kRecordDeleted);
        rows.MoveNext();
        EXPECT_EQ(rows.Fields("b").Value(), Variant::Long(-2));
        OtherProgram(path, "UPDATE r SET b = -3 WHERE id = 2");
        EXPECT_EQ(rows.Fields("b").Value(), Variant::Long(-2));   // the current row as it was taken
        rows.MoveLast();
        rows.MoveFirst();
        rows.MoveNext();
        rows.MoveNext();
        EXPECT_EQ(rows.Fields("b").Value(), Variant::Long(-3));   // taken anew
    }
}

// Another program inserts a row between two of the walk's: the walk goes on
// with its own rows alone.
TEST_F(WalkRowsTest, ARowInsertedBetweenTheWalksRowsIsNotTakenForTheNextOne) {
    const std::string path = MakeRows(3);
    OtherProgram(path, "UPDATE r SET rowid = rowid * 10");
    auto data = Bind(path, "r");
    auto& rows = data->GetRecordset();
    EXPECT_EQ(rows.Fields("id").Value(), Variant::Long(0));
    OtherProgram(path, "INSERT INTO r (rowid, id) VALUES (25, 99)");
    rows.MoveNext();
    EXPECT_EQ(rows.Fields("id").Value(), Variant::Long(1));
    rows.MoveNext();
    EXPECT_EQ(rows.Fields("id").Value(), Variant::Long(2));
}

// An edit of a row another program deleted, changed or replaced meanwhile is
// refused, neither lost nor written over what the other program wrote.
TEST_F(WalkRowsTest, AnEditOfARowAnotherProgramChangedIsRefused) {
    const std::string path = MakeRows(3);
    const struct {
        const char* change;
        int error;
    } cases[] = {
        {"DELETE FROM r WHERE id = 2", dao::kRecordDeleted},
        {"UPDATE r SET t = 'altra' WHERE id = 2", dao::kDataChanged},
        {"DELETE FROM r WHERE id = 2; INSERT INTO r VALUES (9, 1009, 2009, 'riga 9')", dao::kDataChanged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        {
            dao::DBEngine engine;   // its write, refused, ends with it
            auto data = BindTable(engine, path, "r");
            auto& rows = data->GetRecordset();
            rows.MoveLast();
            rows.Edit();
            rows.Fields("b").SetValue(Variant(5));
            OtherProgram(path, c.change);
            EXPECT_EQ(ErrorOf([&] { rows.Update(); }), c.error);
        }
        EXPECT_EQ(QueryFile(path, "SELECT count(*) FROM r WHERE b = 5"), 0);
        OtherProgram(path, "DELETE FROM r WHERE rowid = 3; INSERT INTO r (rowid, id, a, b, t) VALUES (3, 2, 1002, 2002, 'riga 2')");
    }
    {
        dao::DBEngine engine;
        auto data = BindTable(engine, path, "r");
        auto& rows = data->GetRecordset();
        rows.Edit();
        rows.Fields("b").SetValue(Variant(5));
        rows.Update();   // a row no one else changed
    }
    EXPECT_EQ(QueryFile(path, "SELECT b FROM r WHERE id = 0"), 5);
}

// A row added at the end of the walk leaves it at its end.
TEST_F(WalkRowsTest, ARowAddedAtTheEndKeepsTheWalkAtEOF) {
    const std::string path = MakeRows(2);
    auto data = Bind(path, "r");
    auto& rows = data->GetRecordset();
    rows.MoveNext();
    rows.MoveNext();
    ASSERT_TRUE(rows.AtEOF());
    rows.AddNew();
    rows.Fields("id").SetValue(Variant(2));
    rows.Update();
    EXPECT_TRUE(rows.AtEOF());
    EXPECT_EQ(rows.RecordCount(), 3);
}

// A text field declared by another tool without a size holds texts.
TEST_F(WalkRowsTest, ATextFieldDeclaredWithoutASizeHoldsTexts) {
    const std::string path = MakeRows(1);
    OtherProgram(path, "CREATE TABLE s (x TEXT, y VARCHAR)");
    auto data = Bind(path, "s");
    auto& rows = data->GetRecordset();
    rows.AddNew();
    rows.Fields("x").SetValue(Variant("testo"));
    rows.Fields("y").SetValue(Variant("altro"));
    rows.Update();
    rows.MoveFirst();
    EXPECT_EQ(rows.Fields("x").Value(), Variant("testo"));
}

// Walks that ask random fields, first at random rows, some rows none, compared
// with each row as a plain SELECT reads it. VANTORIMA_WALK_ROWS sets the size
// (100000 for a long run).
TEST_F(WalkRowsTest, WalksAskingRandomFieldsAgreeWithAPlainSelect) {
    const char* wanted = std::getenv("VANTORIMA_WALK_ROWS");
    const int n = wanted ? std::atoi(wanted) : 3000;
    const std::string path = MakeDatabase("random.mdb", {"CREATE TABLE [w] ([id] LONG, [n] DOUBLE, [t] TEXT(60), "
                                                         "[m] MEMO, [d] DATETIME, [k] CURRENCY, [f] YESNO)"});
    OtherProgram(path, "WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i + 1 < " + std::to_string(n) +
                           ") INSERT INTO w SELECT i, CASE WHEN i % 7 = 0 THEN NULL ELSE i * 1.25 END, 'testo ' || i, "
                           "CASE WHEN i % 3 = 0 THEN NULL ELSE printf('%.*c', i % 5000, 'm') || i END, 36526 + i % 9000, "
                           "(i % 1000) / 100.0, -(i % 2) FROM s; DELETE FROM w WHERE id % 11 = 5");
    // What a plain SELECT reads, row by row in storage order.
    std::vector<std::vector<Variant>> expected;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* select = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT id, n, t, m, d, k, f FROM w ORDER BY rowid", -1, &select, nullptr), SQLITE_OK);
        while (sqlite3_step(select) == SQLITE_ROW) {
            auto null = [&](int c) { return sqlite3_column_type(select, c) == SQLITE_NULL; };
            auto text = [&](int c) { return null(c) ? Variant::Null() : Variant(reinterpret_cast<const char*>(sqlite3_column_text(select, c))); };
            expected.push_back({Variant::Long(sqlite3_column_int(select, 0)),
                                null(1) ? Variant::Null() : Variant::Double(sqlite3_column_double(select, 1)), text(2), text(3),
                                Variant::Date(sqlite3_column_double(select, 4)), Variant::Currency(sqlite3_column_double(select, 5)),
                                Variant(sqlite3_column_int(select, 6) != 0)});
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
    }
    std::mt19937 random(20040917);
    for (int walk = 0; walk < 6; ++walk) {
        SCOPED_TRACE(walk);
        auto data = Bind(path, "w");
        auto& rows = data->GetRecordset();
        Variant value;
        const int firstAsked = static_cast<int>(random() % 7);   // fields asked from the first row on
        std::vector<int> firstRowOf(7);
        for (int f = 0; f < 7; ++f) firstRowOf[f] = f < firstAsked ? 0 : static_cast<int>(random() % expected.size());
        for (std::size_t row = 0; row < expected.size(); ++row, rows.MoveNext()) {
            ASSERT_FALSE(rows.AtEOF());
            if (random() % 4 == 0) continue;   // a row read of nothing
            const int asks = 1 + static_cast<int>(random() % 3);
            for (int ask = 0; ask < asks; ++ask) {
                const int f = static_cast<int>(random() % 7);
                if (static_cast<int>(row) < firstRowOf[f]) continue;
                rows.Fields(f).ValueInto(value);
                ASSERT_EQ(value, expected[row][static_cast<std::size_t>(f)]) << "field " << f << " of row " << row;
            }
        }
        EXPECT_TRUE(rows.AtEOF());
    }
}

} // namespace
} // namespace dbtest
