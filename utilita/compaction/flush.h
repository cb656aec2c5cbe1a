#pragma once
// The compacted copy must be on the disk, under its name, before it takes its
// database's name: the engine's copy is written without a sync, and a power
// cut after that would otherwise leave a database's name on a copy not whole.
#include <string>

namespace utilita::compaction {

// Syncs the file and the folder entry that names it. Raises 53 when the file
// is missing, 70 when it may not be opened, 57 when the device fails.
void FlushToDisk(const std::string& path);

// Syncs the entries of the folder that holds path (the renames), raising as
// FlushToDisk.
void FlushFolderOf(const std::string& path);

// As FlushFolderOf, failures passed over: once the former databases are
// deleted, nothing of the data hangs on it.
void FlushFolderOfNoThrow(const std::string& path);

} // namespace utilita::compaction
