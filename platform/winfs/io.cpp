/*
 * Thin wrappers over write, pwrite, fsync, close, rename and folder sync, through which faults can
 * be planned. FailNext makes a later call of one kind fail with a chosen errno, BeforeNext runs an
 * action just before it, and ClearFaults drops every plan. Each wrapper asks Fails first, which
 * consults a per-kind table under a mutex.
 */
#include "winfs/io.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

namespace winfs::io {

namespace {

struct Fault {
    int countdown = -1;   // calls to let pass before the one planned; -1: none planned
    int err = 0;
    std::function<void()> before;   // set: run before that call, which does not fail
};

// Stays true after a plan fires, until ClearFaults; while false, Fails never takes the mutex.
std::atomic<bool> planned{false};   // the common case costs one load
std::mutex faultsMutex;
std::array<Fault, static_cast<std::size_t>(Call::Count)> faults;

// True (errno set) when this call is the one planned to fail.
bool Fails(Call call) {
    if (!planned.load(std::memory_order_acquire)) return false;
    std::function<void()> before;
    {
        std::lock_guard lock(faultsMutex);
        Fault& fault = faults[static_cast<std::size_t>(call)];
        if (fault.countdown < 0) return false;
        // With skip 2 the first two calls pass and the third is the planned one. It leaves
        // countdown at -1, so a plan fires only once.
        if (fault.countdown-- > 0) return false;
        if (!fault.before) {
            errno = fault.err;
            return true;
        }
        // The action runs after the lock is released, so it may call these wrappers or plan faults
        // itself without deadlocking on the mutex.
        before = std::move(fault.before);
        fault = Fault{};
    }
    before();
    return false;
}

} // namespace

ssize_t Write(int fd, const void* data, std::size_t length) {
    return Fails(Call::Write) ? -1 : ::write(fd, data, length);
}

ssize_t WriteAt(int fd, const void* data, std::size_t length, off_t offset) {
    // WriteAt shares the Write plan.
    return Fails(Call::Write) ? -1 : ::pwrite(fd, data, length, offset);
}

namespace {

// `write(from, length, done)` writes from `from` at `done` bytes in.
template <typename WriteCall>
int WriteWhole(const void* data, std::size_t length, WriteCall write) {
    const auto* from = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = write(from + done, length - done, done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        // A write that makes no progress is read as a full disk rather than looping forever.
        if (n == 0) return ENOSPC;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

} // namespace

int WriteAll(int fd, const void* data, std::size_t length) {
    return WriteWhole(data, length,
                      [fd](const char* from, std::size_t rest, std::size_t) { return Write(fd, from, rest); });
}

int WriteAllAt(int fd, const void* data, std::size_t length, off_t offset) {
    return WriteWhole(data, length, [fd, offset](const char* from, std::size_t rest, std::size_t done) {
        // The offset advances with done: 10 bytes at offset 100 whose first write takes 4 continue
        // with 6 bytes at 104.
        return WriteAt(fd, from, rest, offset + static_cast<off_t>(done));
    });
}

int Fsync(int fd) { return Fails(Call::Fsync) ? -1 : ::fsync(fd); }

// Descriptors that cannot be synced (EINVAL) or that lie on a read-only medium (EROFS) count as
// flushed.
int FlushFile(int fd) { return Fsync(fd) != 0 && errno != EINVAL && errno != EROFS ? errno : 0; }

int Close(int fd) {
    if (Fails(Call::Close)) {
        ::close(fd);   // the descriptor is gone all the same, as after a real failing close
        return -1;
    }
    return ::close(fd);
}

int Rename(const char* from, const char* to) { return Fails(Call::Rename) ? -1 : ::rename(from, to); }

int Exchange(const char* first, const char* second) {
    if (Fails(Call::Rename)) return -1;
    // Swaps both names in one step; it shares the Rename plan.
    return ::renameat2(AT_FDCWD, first, AT_FDCWD, second, RENAME_EXCHANGE);
}

int SyncFolder(const std::filesystem::path& folder) {
    // An empty folder, the parent of a bare name, means the current one.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = 0;
    // Folders that do not support fsync (EINVAL) count as synced.
    if (Fails(Call::FolderSync) || ::fsync(fd) != 0) err = errno == EINVAL ? 0 : errno;
    ::close(fd);
    return err;
}

void FailNext(Call call, int err, int skip) {
    std::lock_guard lock(faultsMutex);
    faults[static_cast<std::size_t>(call)] = Fault{skip, err, {}};
    planned.store(true, std::memory_order_release);
}

void BeforeNext(Call call, std::function<void()> action, int skip) {
    std::lock_guard lock(faultsMutex);
    faults[static_cast<std::size_t>(call)] = Fault{skip, 0, std::move(action)};
    planned.store(true, std::memory_order_release);
}

void ClearFaults() {
    std::lock_guard lock(faultsMutex);
    faults.fill(Fault{});
    planned.store(false, std::memory_order_release);
}

} // namespace winfs::io
