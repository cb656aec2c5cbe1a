#pragma once
// A compacted copy takes its database's permissions and, where the user may,
// its owner and group: compacting changes no one's access to the data, or
// says whose it changed.
#include <string>
#include <vector>

namespace utilita::compaction {

// Raises the file layer's number when the permissions cannot be given.
// Returns a line for each of the owner and the group that could not be kept,
// naming the database (which the copy becomes) and what it had and has.
std::vector<std::string> GiveModeOf(const std::string& database, const std::string& copy);

} // namespace utilita::compaction
