// Whether a table definition's columns lie where the format lets them: each
// column's bytes are its own, so that no value is read from another's.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "jet_decoding.h"

namespace jet {

namespace {

// The type codes Jet 3 and Jet 4 files hold; those without a decoding of
// their own (0x0D, 0x0E, 0x11: a system table holds 0x11) read as raw bytes.
constexpr int kLowestType = kBool;
constexpr int kHighestType = kComplex;

std::string Named(std::size_t index) { return "column " + std::to_string(index + 1); }

} // namespace

std::optional<std::string> ColumnLayoutFault(std::span<const ColumnPlace> columns, unsigned variableColumns) {
    struct Extent {
        unsigned start, end;
        std::size_t column;
    };
    std::vector<Extent> fixed;
    std::unordered_set<unsigned> variable;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const ColumnPlace& c = columns[i];
        if (c.type < kLowestType || c.type > kHighestType)
            return Named(i) + " has type " + std::to_string(c.type) + ", which the format has not";
        const std::size_t width = FixedWidth(c.type);
        if (width != 0 && c.length != width)
            return Named(i) + " is declared " + std::to_string(c.length) + " bytes long where its type takes " +
                   std::to_string(width);
        // A memo or OLE value keeps its header in the variable part; a text or binary value has a length.
        const bool longValue = c.type == kMemo || c.type == kOle;
        if (longValue && (c.fixed || c.length != 0)) return Named(i) + " is a long value placed as a short one";
        if ((c.type == kText || c.type == kBinary) && c.length == 0)
            return Named(i) + " is a text or binary of no length";
        // Yes/No lives in the row's null mask, not among its bytes.
        if (c.type == kBool) continue;
        if (c.fixed) {
            fixed.push_back({c.fixedOffset, c.fixedOffset + c.length, i});
        } else if (c.variableIndex >= variableColumns || !variable.insert(c.variableIndex).second) {
            return Named(i) + " has no place of its own among the row's variable columns";
        }
    }
    std::sort(fixed.begin(), fixed.end(), [](const Extent& a, const Extent& b) { return a.start < b.start; });
    for (std::size_t i = 1; i < fixed.size(); ++i)
        if (fixed[i].start < fixed[i - 1].end)
            return Named(fixed[i].column) + " overlaps " + Named(fixed[i - 1].column) + " in the row's fixed part";
    return std::nullopt;
}

} // namespace jet
