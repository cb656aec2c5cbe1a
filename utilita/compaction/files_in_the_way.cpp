/*
 * Looks at the four names a run writes to, each copy and its journal, and reports whatever already
 * stands there. Each entry is classed from lstat, so a planted link is seen as a link, not as its
 * target.
 */
#include "compaction/files_in_the_way.h"

#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "winfs/account_names.h"
#include "winfs/paths.h"

namespace utilita::compaction {

std::vector<std::string> CopyAndJournal(const std::string& copy) { return {copy, copy + "-journal"}; }

std::vector<FileInTheWay> FilesInTheWay(const ArchiveFiles& files) {
    std::vector<FileInTheWay> found;
    for (const std::string* copy : {&files.firstCopy, &files.secondCopy})
        for (const std::string& file : CopyAndJournal(*copy)) {
            struct stat st {};
            // Any lstat failure, not only a missing name, leaves that name out of the result.
            if (::lstat(winfs::Resolve(file).c_str(), &st) != 0) continue;
            FileInTheWay entry{file, FileInTheWay::Kind::Leftover, {}};
            if (S_ISLNK(st.st_mode)) {
                entry.kind = FileInTheWay::Kind::Link;
            } else if (!S_ISREG(st.st_mode)) {
                entry.kind = FileInTheWay::Kind::NotAFile;
            } else if (st.st_uid != ::geteuid()) {
                entry.kind = FileInTheWay::Kind::OtherUsers;
                entry.owner = winfs::UserName(st.st_uid);
            }
            found.push_back(std::move(entry));
        }
    return found;
}

} // namespace utilita::compaction
