/*
 * Keeps declared names in the order they were first declared: Set replaces a matching entry in
 * place or appends a new one, and Find tries an exact name before a case-folded one, so of two
 * names that differ only in case the exact one wins.
 */
#include "report/model/definitions.h"

#include "winfs/paths.h"

namespace report {

void DefinitionList::Set(const std::string& name, const std::string& contents, std::int32_t type,
                         ColumnType column, const FieldValue& value, std::int32_t size) {
    for (Definition& d : items_) {
        if (d.name == name) {
            // Compares sizes in bytes. A later, shorter value never shrinks widest: "1.234,50"
            // followed by "9,00" keeps "1.234,50".
            const std::string widest = contents.size() > d.widest.size() ? contents : d.widest;
            d = {name, contents, type, column, widest, value, size};
            return;
        }
    }
    items_.push_back({name, contents, type, column, contents, value, size});
}

const Definition* DefinitionList::Find(const std::string& name) const {
    for (const Definition& d : items_)
        if (d.name == name) return &d;
    const std::string folded = winfs::FoldCase(name);
    for (const Definition& d : items_)
        if (winfs::FoldCase(d.name) == folded) return &d;
    return nullptr;
}

} // namespace report
