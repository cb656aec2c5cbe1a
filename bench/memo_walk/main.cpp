// Walks a table of long memos through a data control, reading each, and
// prints the walk's peak resident memory: what a batch read ahead costs when
// its values are long texts.
// Usage: bench_memo_walk [rows=4000] [characters=60000] [folder]
// Prints the resident memory before the walk, the walk's peak, and last
// "peak_mb=X" (the walk's peak resident memory in MB).
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "dbengine/data_control.h"
#include "dbengine/engine.h"

namespace {

namespace fs = std::filesystem;

void Exec(sqlite3* db, const std::string& sql) {
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sql + ": " + sqlite3_errmsg(db));
}

// A line of /proc/self/status in kB ("VmRSS", "VmHWM").
long StatusKb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0) return std::atol(line.c_str() + key.size() + 1);
    return -1;
}

// The peak resident memory starts again from the present one.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

} // namespace

int main(int argc, char** argv) {
    const int rows = argc > 1 ? std::atoi(argv[1]) : 4000;
    const int characters = argc > 2 ? std::atoi(argv[2]) : 60000;
    const fs::path folder = argc > 3 ? fs::path(argv[3]) : fs::temp_directory_path();
    const fs::path path = folder / ("bench_memo_walk_" + std::to_string(::getpid()) + ".mdb");
    try {
        {
            dao::DBEngine engine;
            engine.CreateDatabase(path.string())->Execute("CREATE TABLE [note] ([id] LONG, [testo] MEMO)");
        }
        sqlite3* db = nullptr;
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("open");
        Exec(db, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < " + std::to_string(rows) +
                     ") INSERT INTO note SELECT i, printf('%." + std::to_string(characters) + "c', 'a') FROM n");
        sqlite3_close(db);

        dao::DBEngine engine;
        dao::DataControl data(engine);
        data.SetDatabaseName(path.string());
        data.SetRecordSource("note");
        data.Refresh();
        auto& walk = data.GetRecordset();
        dao::Field& text = walk.Fields("testo");
        dao::Variant value;
        const long before = StatusKb("VmRSS");
        ResetPeak();
        long long characterCount = 0;
        const auto start = std::chrono::steady_clock::now();
        for (; !walk.AtEOF(); walk.MoveNext()) {
            text.ValueInto(value);
            characterCount += static_cast<long long>(value.RawString().size());
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const long peak = StatusKb("VmHWM");
        fs::remove(path);
        if (characterCount != static_cast<long long>(rows) * characters) throw std::runtime_error("memos not read whole");
        std::printf("walk: %.3f s (%.0f ns a row)\n", seconds, seconds * 1e9 / rows);
        std::printf("resident before the walk: %.1f MB\n", before / 1024.0);
        std::printf("peak_mb=%.1f\n", peak / 1024.0);
    } catch (const std::exception& e) {
        std::error_code ec;
        fs::remove(path, ec);
        std::fprintf(stderr, "bench_memo_walk: %s\n", e.what());
        return 1;
    }
    return 0;
}
