/*
 * Gives a compacted copy its database's mode, owner and group, raising the file layer's number
 * when that fails, and turns an owner or group that could not be kept into a line naming the
 * database.
 */
#include "compaction/copy_mode.h"

#include "compaction/messages.h"
#include "winfs/account_names.h"
#include "winfs/file_errors.h"
#include "winfs/new_files.h"
#include "winfs/paths.h"

namespace utilita::compaction {

std::vector<std::string> GiveModeOf(const std::string& database, const std::string& copy) {
    const std::filesystem::path target = winfs::Resolve(copy);
    winfs::OwnershipLost lost;
    // A nonzero errno is reported against the copy's path, the file being changed; lost records
    // the owner and group wanted and those the copy actually got.
    if (const int err = winfs::TakeModeAndOwner(winfs::Resolve(database), target, lost))
        winfs::detail::Raise(winfs::detail::NumberForFileErrno(err, target));
    std::vector<std::string> notes;
    if (lost.OwnerLost())
        notes.push_back(kTheFile + database + kNoLongerOfUser + winfs::UserName(lost.wanted.owner) + kButOfUser +
                        winfs::UserName(lost.got.owner) + ".");
    if (lost.GroupLost()) {
        const std::string wanted = winfs::GroupName(lost.wanted.group);
        // The group line also says whose group rights the copy no longer carries, naming the
        // wanted group twice.
        notes.push_back(kTheFile + database + kNoLongerOfGroup + wanted + kButOfGroup +
                        winfs::GroupName(lost.got.group) + kWithoutGroupRights + wanted + ".");
    }
    return notes;
}

} // namespace utilita::compaction
