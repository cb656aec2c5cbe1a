#pragma once
// Files the programs write, on host paths: made new (never through a link
// another user planted), with the modes the data already has, and the
// leftovers of a killed writer told from anyone else's entries.
// Failures are errno values: each caller turns them into its own numbers.
#include <filesystem>
#include <string>

#include <sys/types.h>

namespace winfs {

// What FileBeside::Install returns when its name, once renamed, holds another
// file than the one written (taken over meanwhile by someone else); never an
// errno value.
inline constexpr int kNotAtItsName = -1;

// Whether `name` holds (not through a link) the regular file of that device
// and inode: the file written there, not one someone put in its place.
bool NameHolds(const std::filesystem::path& name, dev_t device, ino_t inode);

// `wanted` under the process's umask: what any other new file would get.
mode_t UnderUmask(mode_t wanted = 0666);

// The permissions for a file that takes `target`'s name: the target's own
// when it is a regular file (looked at, never through a link), else the
// umask's.
mode_t ModeToKeep(const std::filesystem::path& target);

// Opens `path` as a new file (O_CREAT | O_EXCL | O_NOFOLLOW added to
// `flags`): whatever is there, a dangling link included, is never written.
// -1 with errno set when it cannot.
int CreateNewFile(const std::filesystem::path& path, int flags, mode_t mode);

// Opens or makes a shared file that no one replaces (a lock companion). A
// link at its name is never followed: it is removed and a file made there.
int OpenOrCreateNoLink(const std::filesystem::path& path, int flags, mode_t mode);

// An owner and a group, as the system numbers them.
struct Ownership {
    uid_t owner = 0;
    gid_t group = 0;
};

// What TakeModeAndOwner could not keep: the owner and group `from` had, and
// those `to` has instead.
struct OwnershipLost {
    Ownership wanted;
    Ownership got;
    bool OwnerLost() const { return wanted.owner != got.owner; }
    bool GroupLost() const { return wanted.group != got.group; }
};

// Gives `to` the owner and group (where the user may) and the permissions of
// `from`. Where the group cannot be kept, the group's permissions are not
// given either: the group the file falls to gains nothing. 0 or the errno of
// the permission change; `lost` tells what was not kept (both equal when all was).
int TakeModeAndOwner(const std::filesystem::path& from, const std::filesystem::path& to, OwnershipLost& lost);

// The prefix of the names written beside `target` while it is replaced:
// ".<name>.", followed by six random letters or digits.
std::string BesideMarker(const std::filesystem::path& target);

// A file written under a fresh name beside `target` (mkstemp: a new file,
// never a link), locked (flock) while it exists so that RemoveOurLeftovers
// leaves it alone, and removed unless it is put in place.
class FileBeside {
public:
    explicit FileBeside(const std::filesystem::path& target);
    ~FileBeside();
    FileBeside(const FileBeside&) = delete;
    FileBeside& operator=(const FileBeside&) = delete;

    // 0 once made, else the errno of the attempt.
    int error() const { return error_; }
    int fd() const { return fd_; }
    const std::filesystem::path& path() const { return path_; }

    // Gives it `mode`, flushes it to disk and closes it. 0 or errno.
    int Finish(mode_t mode);
    // Renames it over the target, or over `other` in the same folder (the
    // target's name spelled otherwise), checks that the name then holds this
    // very file (kNotAtItsName otherwise) and syncs the folder: a link there
    // is replaced, never followed. 0 or errno; a failed rename leaves the
    // target as it was, and the file is removed.
    int Install(const std::filesystem::path& other = {});

private:
    std::filesystem::path target_;
    std::filesystem::path path_;
    int fd_ = -1;
    int held_ = -1;    // keeps the lock past Finish's close
    int error_ = 0;
    bool installed_ = false;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

// Whether `name` is `prefix` followed by the six letters or digits of a
// mkstemp/mkdtemp name: the pattern of our own leftovers.
bool IsLeftoverName(const std::string& name, const std::string& prefix);

// Removes the entries of `folder` that a killed writer of ours left: a name
// of the leftover pattern, a regular file or folder (never a link) owned by
// this user, that no process holds locked. Anything else stays.
void RemoveOurLeftovers(const std::filesystem::path& folder, const std::string& prefix);

} // namespace winfs
