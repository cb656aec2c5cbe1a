#pragma once
// A table's definition is checked whole before libmdb reads it: libmdb follows
// a definition onto a page past the end of the file, or of another kind,
// without a word, and names the fields from whatever bytes it finds there.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "dbengine/access_reader/libmdb.h"

namespace access_reader {

// Throws ScanError unless every page of the definition that starts on `page`
// lies in the file, is a table-definition page and none of the pages where the
// other tables' definitions start, the definition's columns, names and
// indexes fit in the length it declares and that in its pages, and each of its
// indexes starts on an index page that names `page` as its definition. Uses
// libmdb's second page buffer.
void CheckDefinition(MdbHandle& mdb, std::uint32_t page, std::uint64_t fileSize,
                     const std::unordered_set<unsigned long>& definitions = {});

// Of the pages where the catalog's tables' definitions start (one for each
// table), those that two tables share, or whose definition names the usage
// map another's names: never so in a sound file, where each table has its own.
// Uses libmdb's second page buffer.
std::unordered_set<std::uint32_t> SharedDefinitions(MdbHandle& mdb, const std::vector<std::uint32_t>& tables,
                                                    std::uint64_t fileSize);

} // namespace access_reader
