/*
 * Makes the files the programs write: new files opened without following links, temporaries
 * written beside a target and then renamed over it, and the removal of temporaries a killed writer
 * left. FileBeside carries one temporary through its life: the constructor makes and locks it,
 * Finish sets its mode, flushes it and closes it, Install renames it and checks that the name
 * still holds the same inode, and the destructor removes it unless it was installed. The flock
 * held through a second descriptor is what RemoveOurLeftovers tests before it deletes a matching
 * name, so a live writer's file is skipped. Errors come back as errno values, never as exceptions.
 */
#include "winfs/new_files.h"

#include "winfs/io.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace winfs {

namespace {

// IsLeftoverName counts on this same length, so the names mkostemp makes and the names recognised
// later stay in step.
constexpr std::size_t kRandomLetters = 6;   // mkstemp's XXXXXX

// The umask without changing it (another thread may be making a file): the
// kernel says it in /proc; where it does not, set and put back.
mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    // Reached only when no Umask line was read; umask returns the old mask, which is put straight
    // back.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

bool IsRandomLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

bool NameHolds(const fs::path& name, dev_t device, ino_t inode) {
    struct stat there {};
    // lstat, not stat: a link at the name is not S_ISREG, so a link to the right file still gives
    // false.
    return ::lstat(name.c_str(), &there) == 0 && S_ISREG(there.st_mode) && there.st_dev == device &&
           there.st_ino == inode;
}

// With the default 0666 and a umask of 022 this gives 0644.
mode_t UnderUmask(mode_t wanted) { return wanted & ~CurrentUmask(); }

mode_t ModeToKeep(const fs::path& target) {
    struct stat st {};
    // 07777 keeps the setuid, setgid and sticky bits with the permissions but drops the type bits;
    // a link or a missing target falls to the umask default.
    if (::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    return UnderUmask();
}

int CreateNewFile(const fs::path& path, int flags, mode_t mode) {
    // O_EXCL with O_CREAT fails with EEXIST on any existing name, a dangling link included,
    // instead of creating through it.
    return ::open(path.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

int OpenOrCreateNoLink(const fs::path& path, int flags, mode_t mode) {
    for (int attempt = 0;; ++attempt) {
        const int fd = ::open(path.c_str(), flags | O_CREAT | O_NOFOLLOW | O_CLOEXEC, mode);
        // At most two opens: ELOOP on the first means a link sits at the name, which is unlinked
        // before the one retry; a second ELOOP, or any other result, is returned as it is.
        if (fd >= 0 || errno != ELOOP || attempt > 0) return fd;
        struct stat st {};
        // When the name is not a link after all, or cannot be removed, the caller still sees
        // ELOOP.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode) || ::unlink(path.c_str()) != 0) {
            errno = ELOOP;
            return -1;
        }
    }
}

int TakeModeAndOwner(const fs::path& from, const fs::path& to, OwnershipLost& lost) {
    struct stat source {};
    if (::stat(from.c_str(), &source) != 0) return errno;
    // Filled in before anything can fail, so the caller knows what was wanted even on an error
    // return.
    lost.wanted = {source.st_uid, source.st_gid};
    const int fd = ::open(to.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat made {};
    int err = ::fstat(fd, &made) == 0 ? 0 : errno;
    // The owner first (a change of owner may clear mode bits); a user who may
    // not give the file away keeps it, with the group where he belongs to it.
    if (!err && (made.st_uid != source.st_uid || made.st_gid != source.st_gid) &&
        ::fchown(fd, source.st_uid, source.st_gid) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), source.st_gid);
    // Read again after the chown attempts: `got` is what the file holds now, the requested owner
    // and group, only the group, or neither.
    struct stat now {};
    if (!err && ::fstat(fd, &now) != 0) err = errno;
    lost.got = {now.st_uid, now.st_gid};
    // With the group lost, 05707 drops setgid and the group's bits: a source mode of 02775 becomes
    // 0705.
    const mode_t mode = source.st_mode & (lost.GroupLost() ? 05707 : 07777);
    if (!err && ::fchmod(fd, mode) != 0) err = errno;
    ::close(fd);
    return err;
}

// A target "/d/notes.txt" gives ".notes.txt.", so its temporaries are hidden names in the same
// folder.
std::string BesideMarker(const fs::path& target) { return "." + target.filename().string() + "."; }

FileBeside::FileBeside(const fs::path& target) : target_(target) {
    // For "/d/notes.txt" the pattern is "/d/.notes.txt.XXXXXX"; mkostemp rewrites the X's in the
    // string itself, which is why path_ is taken from it afterwards.
    std::string pattern = (target.parent_path() / (BesideMarker(target) + std::string(kRandomLetters, 'X'))).string();
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) {
        // path_ stays empty here, so Finish and Install return this error and the destructor
        // unlinks nothing.
        error_ = errno;
        return;
    }
    path_ = pattern;
    struct stat made {};
    if (::fstat(fd_, &made) == 0) {
        // The identity Install later checks with NameHolds.
        device_ = made.st_dev;
        inode_ = made.st_ino;
    }
    ::flock(fd_, LOCK_EX);
    held_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
}

FileBeside::~FileBeside() {
    if (fd_ >= 0) ::close(fd_);
    // Unlinked while held_ still keeps the lock, so the name never exists unlocked.
    if (!installed_ && !path_.empty()) ::unlink(path_.c_str());
    if (held_ >= 0) ::close(held_);
}

int FileBeside::Finish(mode_t mode) {
    if (fd_ < 0) return error_ ? error_ : EBADF;
    int err = ::fchmod(fd_, mode) == 0 ? 0 : errno;
    if (!err) err = io::FlushFile(fd_);
    const int fd = fd_;
    // Cleared before the close, so the destructor never closes this descriptor a second time; the
    // first error of fchmod, flush or close is the one returned.
    fd_ = -1;
    if (io::Close(fd) != 0 && !err) err = errno;
    return err;
}

int FileBeside::Install(const fs::path& other) {
    // path_, not fd_, is tested: Install runs after Finish has closed the descriptor.
    if (path_.empty()) return error_ ? error_ : EBADF;
    const fs::path name = other.empty() ? target_ : other;
    if (io::Rename(path_.c_str(), name.c_str()) != 0) return errno;
    // Set as soon as the rename succeeds: path_ no longer names this file, and the destructor must
    // not unlink whatever is there now.
    installed_ = true;
    // Another user may have moved ours away and put his own at our temporary
    // name: what the name holds now must be the file written.
    if (!NameHolds(name, device_, inode_)) return kNotAtItsName;
    return io::SyncFolder(target_.parent_path());
}

bool IsLeftoverName(const std::string& name, const std::string& prefix) {
    // With prefix ".a." a name must have nine characters: ".a.Xy3k9Q" matches, ".a.tmp" does not.
    if (name.size() != prefix.size() + kRandomLetters || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i)
        if (!IsRandomLetter(name[i])) return false;
    return true;
}

void RemoveOurLeftovers(const fs::path& folder, const std::string& prefix) {
    std::error_code ec;
    // An error opening the folder goes into ec and gives no entries instead of an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        if (!IsLeftoverName(entry.path().filename().string(), prefix)) continue;
        // O_NOFOLLOW makes a link with a leftover name fail to open and be skipped; O_NONBLOCK
        // keeps a FIFO from blocking the open.
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        // The owner is compared, not tested for access: root removes only its own too.
        const bool ours = ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() &&
                          (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode));
        // LOCK_NB fails while a FileBeside still holds its lock, so a temporary being written
        // stays; only an entry no process holds is removed.
        if (ours && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            std::error_code removed;
            fs::remove_all(entry.path(), removed);
        }
        ::close(fd);
    }
}

} // namespace winfs
