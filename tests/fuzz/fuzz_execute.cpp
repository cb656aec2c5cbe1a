// Statements of the engine's subset on a new scratch database each time, so
// that one input never sees what another created. A line starting with "!" is
// another program's SQL on the same file (tables of any declared type, values
// of any storage class); at the end every table is walked through a recordset,
// its fields first asked at rows the input chooses.
#include "fuzz_entries.h"
#include "fuzz_scratch.h"

#include <sqlite3.h>

#include "dbengine/data_control.h"
#include "dbengine/engine.h"
#include "winfs/runtime_error.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxStatements = 32;
constexpr int kMaxRowsWalked = 300;

void RemoveDatabase(const fs::path& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(file.string() + suffix, ec);
    fs::path claim = file;
    fs::remove(claim.replace_extension(".ldb"), ec);
}

// Another program writes rows and tables, and nothing else: no other file,
// no pragma, no statement that runs for ever.
int OnlyRowsAndTables(void*, int action, const char*, const char*, const char*, const char*) {
    switch (action) {
    case SQLITE_INSERT: case SQLITE_UPDATE: case SQLITE_DELETE: case SQLITE_READ: case SQLITE_SELECT:
    case SQLITE_FUNCTION: case SQLITE_RECURSIVE: case SQLITE_CREATE_TABLE: case SQLITE_TRANSACTION:
        return SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

int StopLongStatements(void* steps) { return ++*static_cast<int*>(steps) > 2000; }

void OtherProgram(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
        sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 1 << 20);
        sqlite3_set_authorizer(db, &OnlyRowsAndTables, nullptr);
        int steps = 0;
        sqlite3_progress_handler(db, 1000, &StopLongStatements, &steps);
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}

std::vector<std::string> TableNames(const fs::path& file) {
    std::vector<std::string> names;
    sqlite3* db = nullptr;
    sqlite3_stmt* list = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'", -1,
                           &list, nullptr) == SQLITE_OK)
        while (sqlite3_step(list) == SQLITE_ROW) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
    sqlite3_finalize(list);
    sqlite3_close(db);
    return names;
}

// Each field is first asked at a row the input chooses, then at every row.
void WalkTable(dao::DBEngine& engine, const fs::path& file, const std::string& table, std::string_view input) {
    dao::DataControl control(engine);
    control.SetDatabaseName(file.string());
    control.SetRecordSource(table);
    try {
        control.Refresh();
        dao::Recordset& rows = control.GetRecordset();
        dao::Variant value;
        for (int row = 0; row < kMaxRowsWalked && !rows.AtEOF(); ++row, rows.MoveNext()) {
            for (int f = 0; f < rows.Fields().Count(); ++f) {
                const int firstRow = input.empty() ? 0 : static_cast<unsigned char>(input[static_cast<std::size_t>(f) % input.size()]);
                if (row < firstRow) continue;
                try {
                    rows.Fields(f).ValueInto(value);
                } catch (const vb::RuntimeError&) {
                    // A value that is an error when read; the others still are read.
                }
            }
        }
    } catch (const vb::RuntimeError&) {
        // The table cannot be bound or read further.
    }
}

} // namespace

int FuzzExecute(const std::uint8_t* data, std::size_t size) {
    const fs::path file = ScratchDrives() / "execute" / "scratch.mdb";
    fs::create_directories(file.parent_path());
    RemoveDatabase(file);
    {
        dao::DBEngine engine;
        try {
            auto database = engine.CreateDatabase(file.string());
            for (const std::string& statement : Lines(AsText(data, size), kMaxStatements)) {
                if (!statement.empty() && statement[0] == '!') {
                    database->Close();
                    OtherProgram(file, statement.substr(1));
                    database = engine.OpenDatabase(file.string());
                    continue;
                }
                try {
                    database->Execute(statement);
                } catch (const vb::RuntimeError&) {
                    // A refused statement; the next one runs all the same.
                }
            }
            database->Close();
            for (const std::string& table : TableNames(file)) WalkTable(engine, file, table, AsText(data, size));
        } catch (const vb::RuntimeError&) {
            // The commit itself was refused.
        }
    }
    RemoveDatabase(file);
    return 0;
}

} // namespace fuzz
