#pragma once
// A compacted copy takes its database's name in one step: the name never
// lies free (where another user could put his own file) and a crash at any
// moment leaves a whole database under it.
#include <string>

namespace utilita::compaction {

// Swaps the copy and the database, so that the database as it was lies under
// the copy's name: true. Where the file system cannot swap two names, the
// copy replaces the database in one rename: false (nothing is left under the
// copy's name). Raises the file layer's number, with both files as they were,
// when neither can be done; a database no longer at its name is 53.
bool PutInPlace(const std::string& copy, const std::string& database);

} // namespace utilita::compaction
