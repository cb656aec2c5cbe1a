// Access-style field types over SQLite storage: declared types, conversion
// of values set on a field, and binding and reading stored values.
#include "dbengine/storage/field_values.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <utility>

#include "dbengine/storage/sqlite_statement.h"
#include "dbengine/values/errors.h"
#include "winfs/paths.h"

namespace dao {

namespace {

// Uppercases ASCII letters only and drops spaces and tabs, so "double precision" matches
// "DOUBLEPRECISION" and "text (50)" becomes "TEXT(50)". Other bytes, including UTF-8 ones, pass
// through unchanged.
std::string Upper(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == ' ' || c == '\t') continue;
        out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return out;
}

// Counts code points by skipping UTF-8 continuation bytes (10xxxxxx): "é" is two bytes but counts
// as one.
std::size_t Utf8Length(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

} // namespace

// Uppercases the declared type and splits off a parenthesised length read with atoi, then matches
// the base name against fixed spellings. "text (50)" gives Text with size 50, "VARCHAR" gives Text
// with size 255, and "DECIMAL(10,2)" gives Double with size 0. An unknown base gives Other.
FieldKind KindOfDeclaredType(std::string_view declared, int& size) {
    std::string t = Upper(declared);
    size = 0;
    std::string base = t;
    auto paren = t.find('(');
    if (paren != std::string::npos) {
        base = t.substr(0, paren);
        size = std::atoi(t.c_str() + paren + 1);
    }
    if (base == "TEXT" || base == "VARCHAR" || base == "CHAR" || base == "NVARCHAR" || base == "NCHAR" ||
        base == "CHARACTER" || base == "STRING") {
        // A missing, zero or negative length falls back to 255 characters.
        if (size <= 0) size = 255;
        return FieldKind::Text;
    }
    // Only Text keeps a size. Every other kind reports 0, whatever the parentheses held.
    size = 0;
    if (base == "LONGTEXT" || base == "MEMO" || base == "NOTE" || base == "CLOB") return FieldKind::Memo;
    if (base == "BYTE" || base == "TINYINT") return FieldKind::Byte;
    if (base == "SHORT" || base == "SMALLINT" || base == "INTEGER2") return FieldKind::Integer;
    if (base == "LONG" || base == "INTEGER" || base == "INT" || base == "INTEGER4" || base == "BIGINT")
        return FieldKind::Long;
    if (base == "SINGLE" || base == "REAL" || base == "FLOAT4") return FieldKind::Single;
    if (base == "DOUBLE" || base == "FLOAT" || base == "FLOAT8" || base == "NUMBER" || base == "NUMERIC" ||
        base == "DECIMAL" || base == "DOUBLEPRECISION")
        return FieldKind::Double;
    if (base == "CURRENCY" || base == "MONEY") return FieldKind::Currency;
    if (base == "DATETIME" || base == "DATE" || base == "TIME" || base == "TIMESTAMP") return FieldKind::DateTime;
    if (base == "YESNO" || base == "BIT" || base == "BOOLEAN" || base == "LOGICAL" || base == "LOGICAL1")
        return FieldKind::YesNo;
    if (base == "COUNTER" || base == "AUTOINCREMENT" || base == "AUTONUMBER") return FieldKind::Counter;
    return FieldKind::Other;
}

// Each spelling here is read back by KindOfDeclaredType as the same kind, and Other round-trips
// through the empty string. A Text size below 1 would come back as 255.
std::string DeclaredTypeOf(FieldKind kind, int size) {
    switch (kind) {
    case FieldKind::Text: return "TEXT(" + std::to_string(size) + ")";
    case FieldKind::Memo: return "LONGTEXT";
    case FieldKind::Byte: return "BYTE";
    case FieldKind::Integer: return "SHORT";
    case FieldKind::Long: return "LONG";
    case FieldKind::Single: return "SINGLE";
    case FieldKind::Double: return "DOUBLE";
    case FieldKind::Currency: return "CURRENCY";
    case FieldKind::DateTime: return "DATETIME";
    case FieldKind::YesNo: return "YESNO";
    case FieldKind::Counter: return "COUNTER";
    case FieldKind::Other: return "";
    }
    return "";
}

// Names are matched through winfs::FoldCase against the folded keys in byFolded. The result is -1
// when the name is absent.
int TableInfo::Find(std::string_view name) const {
    auto it = byFolded.find(winfs::FoldCase(std::string(name)));
    return it == byFolded.end() ? -1 : it->second;
}

namespace {

// No more bytes than the size: no more characters either.
void CheckLength(const ColumnInfo& column, const Variant& text) {
    // Bytes are never fewer than characters, so the UTF-8 count is only taken when the byte length
    // exceeds the size. With size 3, "héé" is 5 bytes but 3 characters, so it passes.
    if (column.kind != FieldKind::Text) return;
    const std::string& s = text.RawString();
    const auto size = static_cast<std::size_t>(column.size);
    if (s.size() > size && Utf8Length(s) > size) [[unlikely]] Raise(kTextTooLong, column.name);
}

void ConvertedForColumnInto(const ColumnInfo& column, VarType target, const Variant& value,
                            Variant& out) {
    // Converts into a local first, so out keeps its old value when the conversion or the length
    // check throws. A conversion's runtime error is reported as kTypeRefused with the column's
    // name.
    Variant converted;
    try {
        converted = value.ConvertTo(target);
    } catch (const vb::RuntimeError&) {
        Raise(kTypeRefused, column.name);
    }
    CheckLength(column, converted);
    out = std::move(converted);
}

} // namespace

void ConvertAnyForColumnInto(const ColumnInfo& column, const Variant& value, Variant& out) {
    const VarType target = VarTypeOf(column.kind);
    // The order of cases matters. A value already of the column's type is only length-checked and
    // copied, reusing out's buffer. Null and Empty become Null. A column whose kind maps to Empty
    // takes any other value unconverted.
    if (value.Type() == target && target != VarType::Empty) {
        CheckLength(column, value);
        out = value;   // copied into the buffer already there
    } else if (value.IsNull() || value.IsEmpty()) {
        out.SetNull();
    } else if (target == VarType::Empty) {
        out = value;
    } else {
        ConvertedForColumnInto(column, target, value, out);
    }
}

Variant ConvertForColumn(const ColumnInfo& column, const Variant& value) {
    // The value-returning form, for callers without a Variant to reuse.
    Variant out;
    ConvertForColumnInto(column, value, out);
    return out;
}

void BindValue(sqlite3_stmt* stmt, int index, const Variant& v) {
    int rc = SQLITE_OK;
    switch (v.Type()) {
    case VarType::Empty: case VarType::Null: rc = sqlite3_bind_null(stmt, index); break;
    // Yes/No is stored as -1 or 0.
    case VarType::Boolean: rc = sqlite3_bind_int(stmt, index, v.RawBool() ? -1 : 0); break;
    case VarType::Byte: case VarType::Integer: case VarType::Long:
        rc = sqlite3_bind_int64(stmt, index, v.RawInt());
        break;
    // Currency's raw integer holds ten-thousandths, so a raw 123450 is bound as 12.345.
    case VarType::Currency: rc = sqlite3_bind_double(stmt, index, static_cast<double>(v.RawInt()) / 10000.0); break;
    case VarType::Single: case VarType::Double: case VarType::Date:
        rc = sqlite3_bind_double(stmt, index, v.RawDouble());
        break;
    case VarType::String: {
        const std::string& s = v.RawString();
        // With SQLITE_STATIC, SQLite does not copy the text, so v's string must stay unchanged
        // while the statement can still read the binding.
        rc = sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        break;
    }
    }
    if (rc != SQLITE_OK) RaiseSqlite(sqlite3_db_handle(stmt), rc);
}

// The storage codes equal SQLite's type codes, which lets TakeStoredValue store sqlite3_value_type
// as it is.
static_assert(StoredValue::Integer == SQLITE_INTEGER && StoredValue::Real == SQLITE_FLOAT &&
              StoredValue::Text == SQLITE_TEXT && StoredValue::Blob == SQLITE_BLOB && StoredValue::Null == SQLITE_NULL);

namespace {

void TakeBytes(const void* data, int count, StoredValue& out, std::string& bytes) {
    // Records an offset and length into the shared buffer rather than a pointer, since later
    // appends may move it. A null data pointer counts as zero bytes.
    out.bytesAt = bytes.size();
    out.byteCount = data ? static_cast<std::uint32_t>(count) : 0;   // SQLite's lengths are ints
    if (out.byteCount) bytes.append(static_cast<const char*>(data), out.byteCount);
}

// Inlined into the row functions' loops: a call per value cost a row-by-row
// copy about half a percent of its instructions.
[[gnu::always_inline]] inline void TakeStoredValue(sqlite3_value* stored, FieldKind kind, StoredValue& out, std::string& bytes) {
    const int storage = sqlite3_value_type(stored);
    out.storage = storage;
    if (storage == SQLITE_NULL) return;
    // Text and Memo fields take text even from a number, and the length is asked after the text so
    // it counts the converted bytes. A blob in any other field keeps its bytes. A number in a
    // Single, Double or DateTime field is read as a real and marked as such. Anything else is read
    // as an integer.
    if (storage == SQLITE_TEXT || kind == FieldKind::Text || kind == FieldKind::Memo) {
        const unsigned char* chars = sqlite3_value_text(stored);
        TakeBytes(chars, sqlite3_value_bytes(stored), out, bytes);
    } else if (storage == SQLITE_BLOB) {
        TakeBytes(sqlite3_value_blob(stored), sqlite3_value_bytes(stored), out, bytes);
    } else if (storage == SQLITE_FLOAT || kind == FieldKind::Single || kind == FieldKind::Double ||
               kind == FieldKind::DateTime) {
        out.storage = SQLITE_FLOAT;
        out.real = sqlite3_value_double(stored);
    } else {
        out.integer = sqlite3_value_int64(stored);
    }
}

// The values of one call of a row function, each given to visit(place,
// field, value) until it answers false: 1 when every one was, 0 when one was
// refused, -1 when the call failed (its error already set). Nothing is
// thrown through SQLite's own frames.
template <typename Place, typename Visit>
int EachValue(sqlite3_context* context, int argc, sqlite3_value** argv, const char* type, Visit visit) {
    // argv[0] carries the Place pointer under the type tag, argv[1] the first field index, and the
    // rest the values. With count 5 and first 3, two values fit (3+2=5), but three would need 6
    // and are refused.
    auto* place = static_cast<Place*>(sqlite3_value_pointer(argv[0], type));
    const sqlite3_int64 first = sqlite3_value_int64(argv[1]);
    const int values = argc - 2;
    if (!place || first < 0 || static_cast<std::size_t>(first) + static_cast<std::size_t>(values) > place->count) {
        sqlite3_result_error(context, "no row for this row function", -1);
        return -1;
    }
    try {
        for (int i = 0; i < values; ++i)
            if (!visit(*place, static_cast<std::size_t>(first) + static_cast<std::size_t>(i), argv[i + 2])) return 0;
    } catch (...) {
        // Any exception from a visitor, for example a failed append to the byte buffer, is
        // reported to SQLite as out of memory.
        sqlite3_result_error_nomem(context);
        return -1;
    }
    return 1;
}

void TakeRow(sqlite3_context* context, int argc, sqlite3_value** argv) {
    const int taken = EachValue<RowTake>(context, argc, argv, kRowTakeType, [](RowTake& take, std::size_t field, sqlite3_value* value) {
        TakeStoredValue(value, take.kinds[field], take.row[field], *take.bytes);
        return true;
    });
    // A null result signals success. A failed call has already set its error, so no result is
    // given.
    if (taken >= 0) sqlite3_result_null(context);
}

void RowMatches(sqlite3_context* context, int argc, sqlite3_value** argv) {
    // Clearing the scratch buffer before each value puts that value's bytes at offset 0 and reuses
    // the storage. The first difference stops the walk and the result is 0.
    std::string bytes;
    const int same = EachValue<const RowMatch>(context, argc, argv, kRowMatchType,
                                               [&bytes](const RowMatch& match, std::size_t field, sqlite3_value* value) {
        StoredValue now;
        bytes.clear();
        TakeStoredValue(value, match.kinds[field], now, bytes);
        return SameStoredValue(match.kinds[field], match.row[field], match.bytes, now, bytes);
    });
    if (same >= 0) sqlite3_result_int(context, same);
}

} // namespace

void RegisterRowFunctions(sqlite3* db) {
    // Both functions take any number of arguments. SQLITE_DIRECTONLY keeps them out of triggers
    // and views. The first failed registration raises.
    for (const auto& [name, function] : {std::pair{kTakeRowFunction, &TakeRow}, std::pair{kRowMatchesFunction, &RowMatches}}) {
        const int rc = sqlite3_create_function_v2(db, name, -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, function,
                                                  nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) RaiseSqlite(db, rc, name);
    }
}

// Money as whole ten-thousandths; past the Currency range it is an overflow,
// never a wrapped sign.
std::int64_t StoredCurrency(const StoredValue& stored) {
    if (stored.storage != SQLITE_INTEGER) return Variant::Currency(stored.real).RawInt();
    std::int64_t scaled = 0;
    // A whole number of units is scaled by 10000. 922337203685478 or more would pass the int64
    // range and raises kOverflow.
    if (__builtin_mul_overflow(stored.integer, std::int64_t{10000}, &scaled)) Raise(vb::kOverflow);
    return scaled;
}

void ByStorageClassInto(const StoredValue& stored, std::string_view bytes, Variant& out) {
    constexpr std::int64_t kDoubleExact = std::int64_t{1} << 53;
    switch (stored.storage) {
    case SQLITE_INTEGER:
        // Integers within 32 bits become Long, those up to ±2^53 become an exact Double
        // (3000000000 becomes 3e9), and larger ones raise kOverflow.
        if (stored.integer >= INT32_MIN && stored.integer <= INT32_MAX) out.SetRawInt(VarType::Long, stored.integer);
        else if (stored.integer >= -kDoubleExact && stored.integer <= kDoubleExact)
            out.SetRawDouble(VarType::Double, static_cast<double>(stored.integer));
        else Raise(vb::kOverflow);
        return;
    case SQLITE_FLOAT:
        // Infinities and NaN raise kOverflow rather than reaching a Variant.
        if (!std::isfinite(stored.real)) Raise(vb::kOverflow);
        out.SetRawDouble(VarType::Double, stored.real);
        return;
    default: out.AssignString(stored.BytesIn(bytes));
    }
}

void StoredOutOfTypeInto(const StoredValue& stored, FieldKind kind, std::string_view bytes, Variant& out) {
    // The value is read by its storage class first and then converted to the field's type. A
    // conversion failure propagates from ConvertTo unchanged.
    Variant asStored;
    ByStorageClassInto(stored, bytes, asStored);
    out = asStored.ConvertTo(VarTypeOf(kind));
}

bool SameStoredValue(FieldKind kind, const StoredValue& a, std::string_view aBytes, const StoredValue& b,
                     std::string_view bBytes) {
    // Values in different storage classes never match, even when numerically equal, such as
    // integer 1 and real 1.0. Comparing a real's bits also tells 0.0 apart from -0.0.
    if (a.storage != b.storage) return false;
    if (a.storage == SQLITE_NULL) return true;
    if (HoldsBytes(kind, a.storage)) return a.BytesIn(aBytes) == b.BytesIn(bBytes);
    return a.integer == b.integer;   // the union's bits: a real's too
}

// Wraps the name in double quotes and doubles any quote inside it, so a"b becomes "a""b".
std::string QuoteName(std::string_view name) {
    std::string out;
    out.reserve(name.size() + 2);
    out += '"';
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

} // namespace dao
