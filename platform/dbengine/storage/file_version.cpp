// Whether another program committed to the file since a read: asked at every
// row a walk makes current, so it must cost no more than one read of the header.
#include <sqlite3.h>

#include "dbengine/storage/connection.h"

namespace dao {

namespace {

constexpr int kVersionsAt = 18;    // header: write and read format versions (1 rollback, 2 WAL)
constexpr int kCounterAt = 24;     // header: the file change counter
constexpr std::uint64_t kWalVersion = std::uint64_t{1} << 63;   // data_version's answers, apart from the counter's

} // namespace

std::uint64_t Connection::FileVersion() {
    if (!mainFile_ && (sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &mainFile_) != SQLITE_OK ||
                       (mainFile_ && !mainFile_->pMethods)))
        mainFile_ = nullptr;
    unsigned char head[kCounterAt + 4 - kVersionsAt];
    // Read without a lock: a commit under way shows as a change, at worst one too many.
    if (mainFile_ && mainFile_->pMethods->xRead(mainFile_, head, sizeof head, kVersionsAt) == SQLITE_OK &&
        head[0] == 1 && head[1] == 1) {
        const unsigned char* c = head + (kCounterAt - kVersionsAt);
        return (std::uint64_t{c[0]} << 24) | (std::uint64_t{c[1]} << 16) | (std::uint64_t{c[2]} << 8) | c[3];
    }
    // WAL mode keeps the counter still; SQLite's own count of others' commits serves.
    return kWalVersion | static_cast<std::uint64_t>(Stamp("data_version").dataVersion);
}

} // namespace dao
