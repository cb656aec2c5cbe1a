/*
 * Walks a table's rows the way the file's engine does and reads the catalog with that walk.
 * TableScan keeps libmdb's first page buffer on the data page being scanned, or on a moved row's
 * page, and reads slot flags and row offsets straight from it. Every page it follows is checked
 * for bounds, kind and owner before it is read. AltPage reads pages for checking into the second
 * buffer so that the scan's page stays put. ReadCatalog checks the catalog's definition, has
 * libmdb read its columns, then scans its rows and decodes three fields itself.
 */
#include "table_scan.h"

#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "table_definition.h"

namespace access_reader {

namespace {

constexpr unsigned kSkipped = 0x8000;      // deleted, or a moved row's new place
constexpr unsigned kMoved = 0x4000;        // holds where the row now lies
using jet::kDataPage;
using jet::U32;
// A data page names, at this offset, the first page of the definition of the table it belongs to.
constexpr std::size_t kOwnerAt = 4;
constexpr std::size_t kPointerSize = 4;     // row number, then page number (3 bytes)


} // namespace

jet::Bytes AltPage(MdbHandle& mdb, std::uint32_t page, std::uint64_t fileSize) {
    const auto size = static_cast<std::size_t>(mdb.fmt->pg_size);
    // The bound is computed in 64 bits and needs the whole page inside the file: with 4096-byte
    // pages and an 8192-byte file, page 1 ends at 8192 and is read, while page 2 would end at
    // 12288 and is refused.
    if ((page + 1ull) * size > fileSize || mdb_read_alt_pg(&mdb, page) != mdb.fmt->pg_size) return {};
    return {mdb.alt_pg_buf, size};
}

TableScan::TableScan(MdbHandle& mdb, MdbTableDef& table, std::uint64_t fileSize)
    : mdb_(mdb), table_(table), fileSize_(fileSize), version_(VersionOf(mdb)) {}

void TableScan::Load(std::uint32_t page) {
    const auto size = static_cast<std::uint64_t>(mdb_.fmt->pg_size);
    // Page 0 is refused as well: the usage map uses 0 to mean no further page.
    if (page == 0 || (page + 1ull) * size > fileSize_) throw ScanError(Page(page) + " lies past the end of the file");
    if (mdb_read_pg(&mdb_, page) != mdb_.fmt->pg_size) throw ScanError(Page(page) + " cannot be read");
    // The owner must be the page where this table's definition starts, so a usage map pointing
    // into another table's pages fails here.
    if (mdb_.pg_buf[0] != kDataPage || U32(mdb_.pg_buf + kOwnerAt) != table_.entry->table_pg)
        throw ScanError(Page(page) + " is not a data page of the table");
}

bool TableScan::NextPage() {
    // libmdb leaves no map where the row it names is empty or cannot be found.
    if (!table_.usage_map || table_.map_sz == 0) throw ScanError("the table's usage map cannot be read");
    // The search starts after page_, which is 0 before the first call, so the first call finds the
    // map's first page.
    const gint32 next = mdb_map_find_next(&mdb_, table_.usage_map, static_cast<unsigned>(table_.map_sz), page_);
    if (next < 0) throw ScanError("the table's usage map is of an unknown kind");
    if (next == 0) return false;
    // Pages must strictly increase, so a damaged map cannot loop the scan.
    if (static_cast<std::uint32_t>(next) <= page_) throw ScanError("the table's usage map goes back to " + Page(next));
    Load(page_ = static_cast<std::uint32_t>(next));
    // The buffer now holds the new page, so nothing remains to reload and its slots start again at
    // 0.
    away_ = false;
    next_ = 0;
    // The slot count is two little-endian bytes; the check below needs those two bytes plus two
    // bytes for each slot to fit in the page.
    slots_ = mdb_.pg_buf[mdb_.fmt->row_count_offset] | (mdb_.pg_buf[mdb_.fmt->row_count_offset + 1] << 8);
    if (mdb_.fmt->row_count_offset + 2 + 2 * slots_ > mdb_.fmt->pg_size)
        throw ScanError(Page(page_) + ": its table of row offsets does not fit");
    return true;
}

// Reads whatever page is in the buffer, which is why Next reloads page_ after a moved row.
unsigned TableScan::Slot(int index) const {
    const std::size_t at = mdb_.fmt->row_count_offset + 2u + 2u * static_cast<std::size_t>(index);
    return mdb_.pg_buf[at] | (mdb_.pg_buf[at + 1] << 8);
}

jet::RowPlace TableScan::MovedRow(const jet::RowPlace& slot) {
    if (slot.end - slot.start < static_cast<int>(kPointerSize)) throw ScanError(Page(page_) + ": a moved row's pointer is cut short");
    // Little-endian: the low byte is the row and the upper three bytes are the page, so 0x00001203
    // points to row 3 of page 18.
    const std::uint32_t pointer = U32(mdb_.pg_buf + slot.start);
    // The set lasts for the whole scan, so two pointers to one place anywhere in the table are
    // refused.
    if (!moved_.insert(pointer).second) throw ScanError(Page(page_) + ": two rows moved to one place");
    const std::uint32_t page = pointer >> 8;
    const int row = static_cast<int>(pointer & 0xff);
    away_ = true;
    Load(page);
    const jet::Bytes bytes = ScannedPage(mdb_);
    const auto place = jet::FindRow(bytes, row, version_);
    // The target slot must be flagged skipped and not moved, so a pointer can never chain on to
    // another pointer.
    if (!place || (Slot(row) & (kSkipped | kMoved)) != kSkipped || place->start == place->end)
        throw ScanError(Page(page) + ": a moved row is not where its pointer says");
    return *place;
}

std::optional<jet::RowPlace> TableScan::Next() {
    for (;;) {
        // slots_ starts at 0, so the first call goes straight to loading the first page.
        if (next_ >= slots_) {
            if (!NextPage()) return std::nullopt;
            continue;
        }
        if (away_) {
            Load(page_);
            away_ = false;
        }
        const int index = next_++;
        const unsigned raw = Slot(index);
        if (raw & kSkipped) continue;
        const jet::Bytes bytes = ScannedPage(mdb_);
        const auto place = jet::FindRow(bytes, index, version_);
        if (!place) throw ScanError(Page(page_) + ": row " + std::to_string(index) + " lies outside its page");
        // A live row holds at least its field count: an empty one is a row lost, not a row deleted.
        if (place->start == place->end) throw ScanError(Page(page_) + ": row " + std::to_string(index) + " is empty");
        if (raw & kMoved) return MovedRow(*place);
        return place;
    }
}

namespace {

// The catalog's values are never long values.
class NoPages final : public jet::PageSource {
public:
    // Catalog fields are never long values, so no page is ever supplied and the long-value limit
    // is zero.
    jet::Bytes Page(std::uint32_t) override { return {}; }
    std::size_t LongValueLimit() const override { return 0; }
};

// The catalog's field of this name and type; ScanError when there is none.
int CatalogField(const MdbTableDef& table, const char* name, int type) {
    for (unsigned i = 0; i < table.num_cols; ++i) {
        const auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table.columns, i));
        // Both the name, compared case-sensitively, and the type must match; the first such column
        // wins.
        if (std::strcmp(column->name, name) == 0 && column->col_type == type) return static_cast<int>(i);
    }
    throw ScanError(std::string("the catalog has no ") + name + " field");
}

} // namespace

std::vector<CatalogObject> ReadCatalog(MdbHandle& mdb, std::uint64_t fileSize) {
    MdbCatalogEntry entry{};
    entry.mdb = &mdb;
    entry.object_type = MDB_TABLE;
    // The catalog's definition starts on page 2. This entry stands in for a catalog row so that
    // libmdb can read the table.
    entry.table_pg = 2;
    std::strcpy(entry.object_name, "MSysObjects");
    // Checked before libmdb reads the definition, so libmdb never follows a broken page chain.
    CheckDefinition(mdb, static_cast<std::uint32_t>(entry.table_pg), fileSize);
    // The deleter frees the definition on every path, including a thrown ScanError.
    const std::unique_ptr<MdbTableDef, void (*)(MdbTableDef*)> table(mdb_read_table(&entry), mdb_free_tabledef);
    if (!table || !mdb_read_columns(table.get())) throw ScanError("the catalog's definition cannot be read");
    // The fields read of each row, in the order of values[] below.
    constexpr struct {
        const char* name;
        int type;
    } kRead[] = {{"Id", jet::kLong}, {"Name", jet::kText}, {"Type", jet::kInteger}};
    int columns[std::size(kRead)];
    for (std::size_t k = 0; k < std::size(kRead); ++k) columns[k] = CatalogField(*table, kRead[k].name, kRead[k].type);
    const jet::Version version = VersionOf(mdb);
    std::vector<MdbField> fields(table->num_cols);
    std::vector<CatalogObject> objects;
    NoPages none;
    TableScan scan(mdb, *table, fileSize);
    std::uint64_t rows = 0;
    while (const auto row = scan.Next()) {
        ++rows;
        if (mdb_crack_row(table.get(), row->start, static_cast<std::size_t>(row->end - row->start), fields.data()) < 0)
            throw ScanError("a catalog row cannot be taken apart");
        // Taken after Next, so this is the page the row actually lies on, which for a moved row is
        // the target page.
        const jet::Bytes page = ScannedPage(mdb);
        std::optional<dao::Variant> values[std::size(kRead)];
        for (const MdbField& field : fields)
            for (std::size_t k = 0; k < std::size(kRead); ++k)
                if (field.colnum == columns[k])
                    values[k] = jet::FieldValue(page, *row, {field.start, field.siz, field.is_null != 0},
                                                {kRead[k].type, 0}, version, none);
        // An object without an Id has no definition: no table.
        if (!values[0] || values[0]->IsNull()) continue;
        // Both fields must have been present in the row; a null value is accepted and becomes an
        // empty name or type 0.
        if (!values[1] || !values[2]) throw ScanError("a catalog row's name or type cannot be read");
        CatalogObject object;
        // The low three bytes of an object's Id are the page of its definition.
        object.page = static_cast<std::uint32_t>(values[0]->RawInt()) & 0x00ffffffu;
        object.name = values[1]->IsNull() ? std::string() : values[1]->RawString();
        object.type = values[2]->IsNull() ? 0 : static_cast<int>(values[2]->RawInt());
        objects.push_back(std::move(object));
    }
    // Rows without an Id are counted here as well, so this total covers every live row, deleted
    // ones excluded.
    if (rows != table->num_rows)
        throw ScanError("the catalog holds " + std::to_string(rows) + " rows where it declares " + std::to_string(table->num_rows));
    return objects;
}

} // namespace access_reader
