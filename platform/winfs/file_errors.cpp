/*
 * Maps errno values from file operations to the named error numbers, and throws a number as
 * vb::RuntimeError with its described text.
 */
#include "winfs/file_errors.h"

#include <cerrno>
#include <string>
#include <system_error>

#include "winfs/error_descriptions.h"
#include "winfs/new_files.h"
#include "winfs/runtime_error.h"

namespace winfs::detail {

void Raise(int number) { throw vb::RuntimeError(number, vb::Describe(number)); }

int NumberForFileErrno(int err, const std::filesystem::path& path) {
    switch (err) {
    case ENOENT: {
        std::error_code ec;
        const std::filesystem::path folder = path.parent_path();
        // A bare name has no folder and counts as a missing file. A folder that cannot be checked
        // counts as missing, since ec swallows the error: /data/x.pdf with /data present gives 53,
        // /gone/x.pdf gives 76.
        return (folder.empty() || std::filesystem::is_directory(folder, ec)) ? vb::kFileNotFound : vb::kPathNotFound;
    }
    case ENOTDIR: return vb::kPathNotFound;
    case EACCES:
    case EPERM: return vb::kPermissionDenied;
    case EROFS: return vb::kWriteProtected;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return vb::kDiskFull;
    case EIO: return vb::kDeviceIoError;
    case ENOMEM: return vb::kOutOfMemory;
    case kNotAtItsName: return vb::kNameTakenOver;
    default: return vb::kPathFileAccessError;  // EISDIR, EBUSY, ENAMETOOLONG, ELOOP ...
    }
}

} // namespace winfs::detail
