#pragma once
// What stands at the names a run writes its copies to.
#include <string>
#include <vector>

#include "compaction/archive_files.h"
#include "compaction/outcome.h"

namespace utilita::compaction {

// A copy and the journal the storage may leave beside it.
std::vector<std::string> CopyAndJournal(const std::string& copy);

// The copies and journals at the copies' names, each told for what it is
// (looked at, never through a link): a run writes nothing over any of them.
std::vector<FileInTheWay> FilesInTheWay(const ArchiveFiles& files);

} // namespace utilita::compaction
