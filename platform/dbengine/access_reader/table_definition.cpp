#include "table_definition.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "jet_decoding.h"
#include "table_scan.h"

namespace access_reader {

namespace {

constexpr unsigned char kDefinitionPage = 0x02;
constexpr unsigned char kIndexPages[] = {0x03, 0x04};    // an index's inner and leaf pages
constexpr std::size_t kNextAt = 4;      // each page of a definition names the page it goes on to
constexpr std::size_t kOwnerAt = 4;     // an index page names the definition it belongs to
constexpr std::size_t kHeader = 8;      // the bytes of a page before its part of the definition

// Each index's first page is an index page that names this definition as its own.
void CheckIndexRoots(MdbHandle& mdb, std::uint32_t first, const std::vector<std::uint32_t>& roots,
                     std::uint64_t fileSize) {
    for (const std::uint32_t root : roots) {
        const jet::Bytes page = AltPage(mdb, root, fileSize);
        const bool indexPage = !page.empty() && (page[0] == kIndexPages[0] || page[0] == kIndexPages[1]);
        if (!indexPage || jet::U32(page.data() + kOwnerAt) != first)
            throw ScanError("an index of the table definition starts on " + Page(root) + ", no index page of it");
    }
}

} // namespace

void CheckDefinition(MdbHandle& mdb, std::uint32_t first, std::uint64_t fileSize,
                     const std::unordered_set<unsigned long>& definitions) {
    const auto size = static_cast<std::size_t>(mdb.fmt->pg_size);
    std::vector<unsigned char> definition;
    std::unordered_set<std::uint32_t> seen;
    for (std::uint32_t page = first; page != 0;) {
        const std::string where = "the table definition goes on to " + Page(page);
        if ((page + 1ull) * size > fileSize) throw ScanError(where + ", past the end of the file");
        if (!seen.insert(page).second) throw ScanError(where + " again");
        if (page != first && definitions.count(page)) throw ScanError(where + ", another table's definition");
        const unsigned char* bytes = AltPage(mdb, page, fileSize).data();
        if (!bytes) throw ScanError(where + ", which cannot be read");
        if (bytes[0] != kDefinitionPage) throw ScanError(where + ", which is no definition page");
        definition.insert(definition.end(), bytes + (definition.empty() ? 0 : kHeader), bytes + size);
        page = jet::U32(bytes + kNextAt);
    }
    const auto shape = jet::ReadDefinitionShape(definition, VersionOf(mdb));
    if (!shape)
        throw ScanError("the table definition's fields and indexes do not fit in its declared length or its pages");
    CheckIndexRoots(mdb, first, shape->indexRoots, fileSize);
}

std::unordered_set<std::uint32_t> SharedDefinitions(MdbHandle& mdb, const std::vector<std::uint32_t>& tables,
                                                    std::uint64_t fileSize) {
    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> byDefinition, byUsageMap;
    for (const std::uint32_t page : tables) byDefinition[page].push_back(page);
    for (const auto& [page, named] : byDefinition) {
        const jet::Bytes bytes = AltPage(mdb, page, fileSize);
        // A definition that cannot be read is refused when its table is read.
        if (bytes.empty() || bytes[0] != kDefinitionPage) continue;
        if (const auto map = jet::UsageMapOf(bytes, VersionOf(mdb))) byUsageMap[*map].push_back(page);
    }
    std::unordered_set<std::uint32_t> shared;
    for (const auto* groups : {&byDefinition, &byUsageMap})
        for (const auto& [key, pages] : *groups)
            if (pages.size() > 1) shared.insert(pages.begin(), pages.end());
    return shared;
}

} // namespace access_reader
