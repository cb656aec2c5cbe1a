#include "compaction/in_place.h"

#include <cerrno>

#include <sys/stat.h>

#include "winfs/file_errors.h"
#include "winfs/io.h"
#include "winfs/paths.h"

namespace utilita::compaction {

bool PutInPlace(const std::string& copy, const std::string& database) {
    const std::filesystem::path from = winfs::Resolve(copy);
    const std::filesystem::path to = winfs::Resolve(database);
    if (winfs::io::Exchange(from.c_str(), to.c_str()) == 0) return true;
    int err = errno;
    if (err == EINVAL || err == ENOSYS) {
        // A copy never takes a name that lies free: the database must be there.
        struct stat st {};
        if (::lstat(to.c_str(), &st) != 0) err = errno;
        else if (winfs::io::Rename(from.c_str(), to.c_str()) == 0) return false;
        else err = errno;
    }
    // The source may be the one missing: the number names the file that is.
    struct stat st {};
    const std::filesystem::path named = err == ENOENT && ::lstat(from.c_str(), &st) == 0 ? to : from;
    winfs::detail::Raise(winfs::detail::NumberForFileErrno(err, named));
}

} // namespace utilita::compaction
