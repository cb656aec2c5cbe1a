// libmdb finds the catalog, the table definition, the data pages and where
// each field of a row lies; the values are decoded by our own bounded code.
#include "dbengine/access_reader/libmdb.h"
#include "mdb_stream.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "dbengine/access/reader_stream.h"
#include "jet_decoding.h"
#include "table_definition.h"
#include "table_scan.h"
#include "winfs/paths.h"

namespace access_reader {

namespace {

namespace wire = dao::reader_stream;

struct MdbCloser {
    void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
using Mdb = std::unique_ptr<MdbHandle, MdbCloser>;

struct TableFreer {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};
using Table = std::unique_ptr<MdbTableDef, TableFreer>;

// A failure record is the failure marker, one byte of kind, then the detail text. After it,
// callers write nothing more for that request.
void WriteFailure(StreamOut& out, wire::Failure kind, std::string_view detail) {
    wire::AppendU8(out.buffer, wire::kFailure);
    wire::AppendU8(out.buffer, static_cast<std::uint8_t>(kind));
    wire::AppendText(out.buffer, detail);
}

// The pages a table's long values lie on (never the file's header page).
class MdbPages final : public jet::PageSource {
public:
    MdbPages(MdbHandle& mdb, std::uint64_t fileSize) : mdb_(mdb), fileSize_(fileSize) {}

    // Page 0 is never given out, so a long-value pointer naming page 0 finds no page and its value
    // is unreadable.
    jet::Bytes Page(std::uint32_t number) override { return number == 0 ? jet::Bytes{} : AltPage(mdb_, number, fileSize_); }
    // The file's size bounds every long value, so a corrupt length cannot make the chain reader
    // gather more than the file holds.
    std::size_t LongValueLimit() const override { return static_cast<std::size_t>(fileSize_); }
    // Two values of a table never start on one row in a sound file.
    void Named(std::uint32_t pageRow) override { sharedRows += !named_.insert(pageRow).second; }

    // Counts pointers whose page and row were already named earlier in this table's scan. It is
    // reported on standard error, not treated as damage.
    std::size_t sharedRows = 0;

private:
    MdbHandle& mdb_;
    std::uint64_t fileSize_;
    std::unordered_set<std::uint32_t> named_;
};

// Throws ScanError unless the columns lie where the format lets them.
void CheckColumns(const MdbTableDef& table) {
    // One ColumnPlace per column, in libmdb's column order, so that fault messages number the
    // columns as the definition does.
    std::vector<jet::ColumnPlace> places;
    for (unsigned i = 0; i < table.num_cols; ++i) {
        const auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table.columns, i));
        places.push_back({column->col_type, column->is_fixed != 0, static_cast<unsigned>(column->fixed_offset),
                          static_cast<unsigned>(column->col_size), column->var_col_num});
    }
    // The fault text becomes the ScanError message, which WriteTable sends as the table's failure
    // detail.
    if (const auto fault = jet::ColumnLayoutFault(places, table.num_var_cols)) throw ScanError(*fault);
}

// A Text field's declared length in characters: Jet 4 declares it in bytes of UCS-2.
std::uint32_t TextLength(const MdbHandle& mdb, const MdbColumn& column) {
    // Non-text columns and text columns of no positive size are sent as length 0. For example, a
    // Jet 4 col_size of 100 is sent as 50 characters.
    if (column.col_type != jet::kText || column.col_size <= 0) return 0;
    const auto bytes = static_cast<std::uint32_t>(column.col_size);
    return VersionOf(mdb) == jet::Version::Jet3 ? bytes : bytes / 2;
}

// The header is the header marker, the table name, the column count, then each column's name,
// variant type byte and text length, all in column order. Each row record that follows carries its
// values in this same column order.
void WriteHeader(const MdbHandle& mdb, MdbTableDef& table, StreamOut& out) {
    wire::AppendU8(out.buffer, wire::kHeader);
    wire::AppendText(out.buffer, table.name);
    wire::AppendU32(out.buffer, table.num_cols);
    for (unsigned i = 0; i < table.num_cols; ++i) {
        const auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table.columns, i));
        wire::AppendText(out.buffer, column->name);
        wire::AppendU8(out.buffer, static_cast<std::uint8_t>(jet::VarTypeOf(column->col_type)));
        wire::AppendU32(out.buffer, TextLength(mdb, *column));
    }
}

// One RowWriter serves a whole table scan, so its field and value buffers are reused row after row
// and its page source sees every long value of the table.
class RowWriter {
public:
    RowWriter(MdbHandle& mdb, MdbTableDef& table, std::uint64_t fileSize)
        : mdb_(mdb), table_(table), pages_(mdb, fileSize), version_(VersionOf(mdb)),
          fields_(table.num_cols), values_(table.num_cols) {
        for (unsigned i = 0; i < table.num_cols; ++i) {
            const auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table.columns, i));
            // libmdb keeps a Decimal's digits after the point in col_prec.
            columns_.push_back({column->col_type, column->col_prec});
        }
    }

    // One row of the current data page; a row libmdb cannot take apart is a
    // row whose every value is unreadable.
    void Write(const jet::RowPlace& row, StreamOut& out) {
        // Cleared first so that a value from the previous row never stands in for a column the
        // current row does not place.
        for (auto& value : values_) value.reset();
        const jet::Bytes page = ScannedPage(mdb_);
        // libmdb is given the row's start offset and length within the current page. If it returns
        // a negative result, the fields are not read at all.
        const int cracked = mdb_crack_row(&table_, row.start, static_cast<std::size_t>(row.end - row.start), fields_.data());
        if (cracked >= 0) {
            for (const MdbField& field : fields_) {
                // A field naming a column outside the table is ignored, leaving that column
                // unreadable if nothing else fills it.
                if (field.colnum < 0 || static_cast<std::size_t>(field.colnum) >= values_.size()) continue;
                const auto column = static_cast<std::size_t>(field.colnum);
                values_[column] = jet::FieldValue(page, row, {field.start, field.siz, field.is_null != 0}, columns_[column],
                                                  version_, pages_);
            }
        }
        wire::AppendU8(out.buffer, wire::kRow);
        for (const auto& value : values_) {
            if (value) wire::AppendValue(out.buffer, *value);
            else {
                wire::AppendUnreadable(out.buffer);
                // Any unreadable value marks the answer as damaged, even when the rest of the
                // table is read whole.
                metDamage = true;
            }
        }
    }

    bool metDamage = false;
    std::size_t SharedLongValueRows() const { return pages_.sharedRows; }

private:
    MdbHandle& mdb_;
    MdbTableDef& table_;
    MdbPages pages_;
    jet::Version version_;
    std::vector<jet::Column> columns_;
    std::vector<MdbField> fields_;
    std::vector<std::optional<dao::Variant>> values_;
};

// Every row of the table as its engine scans it, then its end; or, when the
// table cannot be read whole, a failure after the rows sent.
void WriteRows(MdbHandle& mdb, MdbTableDef& table, const std::string& path, std::uint64_t fileSize, StreamOut& out,
               bool& damaged) {
    std::uint64_t rows = 0;
    std::string failure;
    // A table with no columns scans no rows, so it ends normally only if it declares zero rows.
    if (table.num_cols > 0) {
        RowWriter writer(mdb, table, fileSize);
        TableScan scan(mdb, table, fileSize);
        try {
            // Rows already written stay in the output when a ScanError stops the scan; the failure
            // record follows them.
            while (const auto row = scan.Next()) {
                writer.Write(*row, out);
                ++rows;
                out.Offer();
            }
        } catch (const ScanError& error) {
            failure = error.what();
        }
        damaged = damaged || writer.metDamage;
        if (const std::size_t shared = writer.SharedLongValueRows())
            std::fprintf(stderr, "table %s: %zu long values start on a row another value of the table starts on\n",
                         table.name, shared);
    }
    std::error_code ec;
    // A failed size query reports an error value that differs from the size read at the start, so
    // it counts as a change as well.
    if (failure.empty() && std::filesystem::file_size(path, ec) != fileSize)
        failure = "the file changed size while it was read";
    // A scan that ends early without throwing is still a failure when it yields fewer rows than
    // the table declares.
    if (failure.empty() && rows != table.num_rows)
        failure = std::to_string(rows) + " rows read where the table declares " + std::to_string(table.num_rows);
    if (failure.empty()) {
        wire::AppendU8(out.buffer, wire::kEnd);
        wire::AppendU64(out.buffer, rows);
        return;
    }
    // Reached on a thrown scan error, a size change or a row count mismatch. Each of these marks
    // the whole answer as damaged.
    damaged = true;
    WriteFailure(out, wire::Failure::Unreadable, "table " + std::string(table.name) + ": " + failure);
}

} // namespace

struct AccessSource::Handle {
    Mdb mdb;
    // Each entry holds a raw pointer to `mdb`. Members are destroyed in reverse order, so these
    // entries go before `mdb` is closed.
    std::vector<std::unique_ptr<MdbCatalogEntry>> tables;    // the catalog's tables, as libmdb takes them
    std::unordered_set<std::uint32_t> shared;                // the definitions two tables claim
};

namespace {

// The catalog's tables as libmdb's entries (without the properties libmdb
// would read from their long values: nothing here uses them).
std::unique_ptr<AccessSource::Handle> ReadTables(Mdb mdb, std::uint64_t fileSize) {
    auto handle = std::make_unique<AccessSource::Handle>();
    std::vector<std::uint32_t> pages;
    for (const CatalogObject& object : ReadCatalog(*mdb, fileSize)) {
        if (object.type != MDB_TABLE) continue;
        auto entry = std::make_unique<MdbCatalogEntry>();
        entry->mdb = mdb.get();
        // A name longer than libmdb's fixed field is cut short and still null-terminated.
        std::snprintf(entry->object_name, sizeof entry->object_name, "%s", object.name.c_str());
        entry->object_type = MDB_TABLE;
        entry->table_pg = object.page;
        handle->tables.push_back(std::move(entry));
        pages.push_back(object.page);
    }
    // `mdb` is moved into the handle only after its last use here by SharedDefinitions.
    handle->shared = SharedDefinitions(*mdb, pages, fileSize);
    handle->mdb = std::move(mdb);
    return handle;
}

} // namespace

AccessSource::AccessSource(std::string path) : path_(std::move(path)) {
    std::error_code ec;
    // The size is taken once, when the source is built. Every later bound and change check
    // compares against this value.
    fileSize_ = std::filesystem::file_size(path_, ec);
}

AccessSource::~AccessSource() = default;

bool AccessSource::Open(StreamOut& out) {
    // The file is opened at most once, so a later request reuses the handle or repeats the same
    // failure without opening the file again.
    if (!tried_) {
        tried_ = true;
        Mdb mdb(mdb_open(path_.c_str(), MDB_NOFLAGS));
        // Files whose version is above Jet 4 are not read, and fall through to the failure below.
        if (mdb && mdb->f->jet_version <= MDB_VER_JET4) {
            try {
                handle_ = ReadTables(std::move(mdb), fileSize_);
            } catch (const ScanError& error) {
                failure_ = error.what();
            }
        }
    }
    // Every request made without a handle writes this failure and marks the answer as damaged.
    if (!handle_) {
        damaged_ = true;
        WriteFailure(out, wire::Failure::Unreadable,
                     "the file or its catalog cannot be read" + (failure_.empty() ? "" : ": " + failure_));
    }
    return handle_ != nullptr;
}

// The catalog answer is the catalog marker, the table count, each name, then the end marker with
// the same count.
void AccessSource::WriteCatalog(StreamOut& out) {
    if (!Open(out)) return;
    const auto& tables = handle_->tables;
    wire::AppendU8(out.buffer, wire::kCatalog);
    wire::AppendU32(out.buffer, static_cast<std::uint32_t>(tables.size()));
    for (const auto& entry : tables) wire::AppendText(out.buffer, entry->object_name);
    wire::AppendU8(out.buffer, wire::kEnd);
    wire::AppendU64(out.buffer, tables.size());
}

void AccessSource::WriteTable(const std::string& name, StreamOut& out) {
    if (!Open(out)) return;
    MdbHandle& mdb = *handle_->mdb;
    // Names are compared case-folded, and the first matching catalog entry answers.
    const std::string wanted = winfs::FoldCase(name);
    std::unordered_set<unsigned long> definitions;
    // The definition pages of all tables are passed to CheckDefinition along with the one being
    // read.
    for (const auto& entry : handle_->tables) definitions.insert(entry->table_pg);
    for (const auto& entry : handle_->tables) {
        if (winfs::FoldCase(entry->object_name) != wanted) continue;
        // This text stands when libmdb fails to read the table or its columns without throwing.
        std::string failure = "the table definition cannot be read";
        Table table;
        try {
            if (handle_->shared.count(static_cast<std::uint32_t>(entry->table_pg)))
                throw ScanError("another table of the catalog claims its definition or its usage map");
            CheckDefinition(mdb, static_cast<std::uint32_t>(entry->table_pg), fileSize_, definitions);
            table.reset(mdb_read_table(entry.get()));
            if (table && !mdb_read_columns(table.get())) table.reset();
            if (table) CheckColumns(*table);
        } catch (const ScanError& error) {
            failure = error.what();
            table.reset();
        }
        if (!table) {
            damaged_ = true;
            const std::string detail = std::string("table ") + entry->object_name + ": " + failure;
            return WriteFailure(out, wire::Failure::Unreadable, detail);
        }
        WriteHeader(mdb, *table, out);
        WriteRows(mdb, *table, path_, fileSize_, out, damaged_);
        return;
    }
    // Reached only when no catalog table matches; the name is sent back as it was asked.
    WriteFailure(out, wire::Failure::TableNotFound, name);
}

} // namespace access_reader
