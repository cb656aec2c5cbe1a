// A walk hands out each row as one version of it, as stored: fields first asked
// at any row, reads narrowed or widened, other programs writing between reads.
#include <random>

#include "engine_fixture.h"

namespace dbtest {
namespace {

using dao::Variant;

// Runs SQL on the file through a connection of its own, as another program would.
void OtherProgram(const std::string& path, const std::string& sql) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
    sqlite3_close(other);
}

class WalkRowsTest : public EngineTest {
protected:
    // Rows id 0..n-1: a = 1000 + id, b = 2000 + id, t = "riga <id>".
    std::string MakeRows(int n) {
        const std::string path = MakeDatabase("walk.mdb", {"CREATE TABLE [r] ([id] LONG, [a] LONG, [b] LONG, [t] TEXT(20))"});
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

} // namespace
} // namespace dbtest
