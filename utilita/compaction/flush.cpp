/*
 * Makes a compacted copy and the folder entries that name it durable, turning any errno into the
 * runtime numbers the rest of the program reports. The folder-only variants cover the renames that
 * follow.
 */
#include "compaction/flush.h"

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

#include "winfs/error_descriptions.h"
#include "winfs/error_numbers.h"
#include "winfs/io.h"
#include "winfs/paths.h"
#include "winfs/runtime_error.h"

namespace utilita::compaction {

namespace {

// ENOENT, the permission errors and the space errors get their own numbers; anything else, EIO or
// ELOOP included, becomes a device error.
int NumberFor(int err) {
    switch (err) {
    case ENOENT: return vb::kFileNotFound;
    case EACCES:
    case EPERM: return vb::kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return vb::kDiskFull;
    default: return vb::kDeviceIoError;
    }
}

[[noreturn]] void RaiseFor(int err) {
    const int number = NumberFor(err);
    throw vb::RuntimeError(number, vb::Describe(number));
}

// 0 or the errno of the first failure.
int SyncFile(const std::filesystem::path& path) {
    // O_NOFOLLOW makes a link planted at the name fail to open, rather than syncing whatever it
    // points to.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return errno;
    // errno is captured before close runs, since close could overwrite it.
    const int err = winfs::io::Fsync(fd) != 0 ? errno : 0;
    ::close(fd);
    return err;
}

} // namespace

void FlushToDisk(const std::string& path) {
    const std::filesystem::path host = winfs::Resolve(path);
    if (const int err = SyncFile(host)) RaiseFor(err);
    // The folder is synced after the file, so the entry naming the file is on the disk too.
    FlushFolderOf(path);
}

void FlushFolderOf(const std::string& path) {
    if (const int err = winfs::io::SyncFolder(winfs::Resolve(path).parent_path())) RaiseFor(err);
}

void FlushFolderOfNoThrow(const std::string& path) { (void)winfs::io::SyncFolder(winfs::Resolve(path).parent_path()); }

} // namespace utilita::compaction
