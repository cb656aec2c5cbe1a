/*
 * Wraps the POSIX file calls of the zip component so that each failure throws a Failure carrying a
 * result number, taken from errno through NumberForErrno or chosen directly for a non-regular
 * file, a short read or a missing folder. Fd owns one descriptor; the open helpers hand one back,
 * and the read, write and copy helpers take a raw descriptor with a path, which serves only to
 * pick the number. ScratchFolder makes a private mkdtemp folder, holds a flock on it through an Fd
 * and removes the whole tree when it goes.
 */
#include "zip/host_file.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "winfs/file_errors.h"
#include "winfs/io.h"
#include "winfs/new_files.h"
#include "zip/zip_errors.h"

namespace fs = std::filesystem;

namespace zipcomp::detail {

namespace {

// 64 KiB per CopyRange step.
constexpr std::size_t kChunk = 1 << 16;

} // namespace

void Fail(std::int16_t number) { throw Failure{number}; }

std::int16_t NumberForErrno(int err, const fs::path& path) {
    return static_cast<std::int16_t>(winfs::detail::NumberForFileErrno(err, path));
}

Fd::~Fd() {
    if (fd_ >= 0) ::close(fd_);
}

Fd& Fd::operator=(Fd&& other) noexcept {
    // Without this check a self-move would close the descriptor and then keep it as fd_.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void Fd::Close(const fs::path& path) {
    if (fd_ < 0) return;
    const int fd = fd_;
    // Cleared before the close, so the destructor never closes it again, even when Close throws.
    fd_ = -1;
    if (winfs::io::Close(fd) != 0) Fail(NumberForErrno(errno, path));
}

Fd OpenForReading(const fs::path& path) {
    // Non-blocking: a FIFO or device at the name is refused, not waited on.
    Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) Fail(NumberForErrno(errno, path));
    struct stat st {};
    // The checks are made on what was actually opened, so a name swapped after the open cannot
    // change what is read.
    if (::fstat(fd.get(), &st) != 0) Fail(NumberForErrno(errno, path));
    if (!S_ISREG(st.st_mode)) Fail(kPathFileAccessError);
    return fd;
}

Fd CreateNew(const fs::path& path, unsigned mode) {
    Fd fd(winfs::CreateNewFile(path, O_WRONLY, mode));
    if (fd.get() < 0) Fail(NumberForErrno(errno, path));
    return fd;
}

std::uint64_t FileSize(int fd, const fs::path& path) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) Fail(NumberForErrno(errno, path));
    return static_cast<std::uint64_t>(st.st_size);
}

std::size_t ReadUpTo(int fd, std::uint64_t offset, void* buffer, std::size_t length, const fs::path& path) {
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < length) {
        // pread leaves the descriptor's offset alone, and a short count is read again for the
        // rest; only 0, the end of the file, leaves the loop early.
        const ssize_t n = ::pread(fd, out + done, length - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            // An interrupted read is retried, never reported.
            if (errno == EINTR) continue;
            Fail(NumberForErrno(errno, path));
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void ReadAt(int fd, std::uint64_t offset, void* buffer, std::size_t length, const fs::path& path) {
    // Asking 30 bytes where only 10 remain is kDamagedArchive, not a system error.
    if (ReadUpTo(fd, offset, buffer, length, path) != length) Fail(kDamagedArchive);
}

void WriteAll(int fd, const void* data, std::size_t length, const fs::path& path) {
    if (const int err = winfs::io::WriteAll(fd, data, length)) Fail(NumberForErrno(err, path));
}

void WriteAt(int fd, std::uint64_t offset, const void* data, std::size_t length, const fs::path& path) {
    if (const int err = winfs::io::WriteAllAt(fd, data, length, static_cast<off_t>(offset)))
        Fail(NumberForErrno(err, path));
}

void CopyRange(int from, const fs::path& fromPath, std::uint64_t offset, std::uint64_t length, int to,
               const fs::path& toPath, std::int64_t toOffset) {
    std::vector<char> buffer(kChunk);
    // A length of 150000 is copied as 65536, 65536 and 18928 bytes.
    while (length > 0) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(length, buffer.size()));
        ReadAt(from, offset, buffer.data(), want, fromPath);
        // A negative toOffset appends at the descriptor's position; otherwise each chunk goes to
        // an explicit offset that then moves forward by the chunk.
        if (toOffset < 0) {
            WriteAll(to, buffer.data(), want, toPath);
        } else {
            WriteAt(to, static_cast<std::uint64_t>(toOffset), buffer.data(), want, toPath);
            toOffset += static_cast<std::int64_t>(want);
        }
        offset += want;
        length -= want;
    }
}

void Sync(int fd, const fs::path& path) {
    if (const int err = winfs::io::FlushFile(fd)) Fail(NumberForErrno(err, path));
}

void RequireFolder(const fs::path& folder) {
    struct stat st {};
    // Any stat failure but EACCES (ENOENT, ENOTDIR, ...) is kPathNotFound.
    if (::stat(folder.c_str(), &st) != 0) Fail(errno == EACCES ? kPermissionDenied : kPathNotFound);
    if (!S_ISDIR(st.st_mode)) Fail(kPathNotFound);
}

namespace {

// Whether the nearest folder on the way to `path` that exists lies on a
// read-only medium: a folder that is missing there could not be made.
bool OnReadOnlyMedium(fs::path path) {
    struct stat st {};
    // For "/media/ro/a/b" with a missing, this stats "/media/ro/a" and then "/media/ro"; it stops
    // at "/", whose parent is itself, or at a relative name with no parent.
    while (::stat(path.c_str(), &st) != 0 && path.has_parent_path() && path.parent_path() != path)
        path = path.parent_path();
    struct statvfs vfs {};
    return ::statvfs(path.c_str(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY) != 0;
}

} // namespace

void RequireWritableFolder(const fs::path& folder) {
    struct stat st {};
    // Only a missing folder asks about the medium; an existing one on a read-only medium is caught
    // by access below, which then fails with EROFS.
    if (::stat(folder.c_str(), &st) != 0 && OnReadOnlyMedium(folder)) Fail(kWriteProtected);
    RequireFolder(folder);
    // The errno is numbered on a path inside the folder, so it counts as met on a file whose
    // folder exists.
    if (::access(folder.c_str(), W_OK) != 0) Fail(NumberForErrno(errno, folder / "x"));
}

namespace {

// A new "vzip-XXXXXX" folder in `base`, or "" when none can be made there.
fs::path MakeScratchIn(const fs::path& base) {
    std::string pattern = (base / (std::string(kScratchPrefix) + "XXXXXX")).string();
    // mkdtemp rewrites the X's in pattern and makes the folder with mode 0700.
    return ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

} // namespace

ScratchFolder::ScratchFolder(const fs::path& preferred) {
    // Any failure in `preferred` falls back to the temporary folder without a report; only the
    // fallback's errno is turned into a Failure.
    if (!preferred.empty()) path_ = MakeScratchIn(preferred);
    if (path_.empty()) {
        std::error_code ec;
        fs::path base = fs::temp_directory_path(ec);
        if (ec) base = "/tmp";
        path_ = MakeScratchIn(base);
        if (path_.empty()) Fail(NumberForErrno(errno, base / "x"));
    }
    lock_ = Fd(::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A failed open leaves the folder in use but unlocked.
    if (lock_.get() >= 0) ::flock(lock_.get(), LOCK_EX);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // Runs before lock_ is destroyed, so the folder stays locked until its contents are gone;
    // errors are swallowed through ec.
    fs::remove_all(path_, ec);
}

} // namespace zipcomp::detail
