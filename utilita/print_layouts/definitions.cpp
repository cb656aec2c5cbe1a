/*
 * Turns the columns of a recordset's current record into report-engine declarations: DefineColumns
 * walks the fields in index order and hands each one's name, value (Null when there is no current
 * record), column type and text length to a callback that forwards them to AddHeaderVariable or
 * AddLineField. Each value goes to the engine twice: as text with a type code chosen by
 * HeaderVariableFor or LineFieldFor, and as a typed FieldValue from PrintedValue. The type code
 * follows the value's runtime variant type, while ColumnTypeOf follows the field's declared type.
 * BelongsToDocument decides which line records go with a header record.
 */
#include "print_layouts/definitions.h"

#include <charconv>

#include "dbengine/recordset.h"
#include "report/control/report_control.h"
#include "report/model/report_codes.h"
#include "winfs/runtime_error.h"

namespace utilita::print {

namespace {

bool IsNumber(dao::VarType type) {
    // Variant types 2 to 5; a byte (17) and currency (6) are not among them.
    return type == dao::VarType::Integer || type == dao::VarType::Long || type == dao::VarType::Single ||
           type == dao::VarType::Double;
}

// A Null value becomes the empty text, so ToString is never called on Null.
std::string TextOf(const dao::Variant& value) {
    return value.IsNull() ? std::string() : value.ToString();
}

// Both flags are false only while a record is current; an empty recordset is at both EOF and BOF.
bool HasCurrentRecord(dao::Recordset& records) {
    return !records.AtEOF() && !records.AtBOF();
}

// The value as stored, for paper: numbers, money and dates are never read
// back from their text.
report::FieldValue PrintedValue(const dao::Variant& value) {
    using Kind = report::FieldValue::Kind;
    // Starts from FieldValue's defaults, so a variant type not listed in the switch keeps them
    // unchanged.
    report::FieldValue printed;
    switch (value.Type()) {
    case dao::VarType::Empty:
    case dao::VarType::Null: printed.kind = Kind::Null; break;
    case dao::VarType::Boolean: printed.kind = Kind::Boolean; printed.integer = value.RawBool() ? 1 : 0; break;
    case dao::VarType::Byte:
    case dao::VarType::Integer:
    case dao::VarType::Long: printed.kind = Kind::Integer; printed.integer = value.RawInt(); break;
    // A Single records 7 digits and then shares the Number kind and the double read with Double,
    // which leaves digits at its default.
    case dao::VarType::Single: printed.digits = 7; [[fallthrough]];
    case dao::VarType::Double: printed.kind = Kind::Number; printed.number = value.RawDouble(); break;
    // Currency keeps its own kind and is carried as the variant's raw integer, never through a
    // double.
    case dao::VarType::Currency: printed.kind = Kind::Currency; printed.integer = value.RawInt(); break;
    // A date travels as its serial double, the same number DateSerialText writes for the header
    // text.
    case dao::VarType::Date: printed.kind = Kind::Date; printed.number = value.RawDouble(); break;
    case dao::VarType::String: printed.kind = Kind::Text; printed.text = value.RawString(); break;
    }
    return printed;
}

template <class Declare>
void DefineColumns(dao::Recordset& records, std::string* reading, Declare declare) {
    // Checked once before the loop. Without a current record every column gets a Null value, which
    // HeaderVariableFor and LineFieldFor turn into empty text.
    const bool current = HasCurrentRecord(records);
    dao::Fields& fields = records.Fields();
    const auto count = static_cast<std::int16_t>(fields.Count());
    for (std::int16_t fieldIndex = 0; fieldIndex < count; ++fieldIndex) {
        dao::Field& field = fields[fieldIndex];
        // The name is set before the field's value is read. If the read throws, reading still
        // names the failing field, because it is cleared only after the whole loop succeeds.
        if (reading) *reading = field.Name();
        const dao::VarType type = field.Type();
        // Only String columns pass their declared size; every other type passes 0.
        declare(field.Name(), current ? field.Value() : dao::Variant::Null(), ColumnTypeOf(type),
                type == dao::VarType::String ? field.Size() : 0);
    }
    if (reading) reading->clear();
}

} // namespace

std::string DateSerialText(double serial) {
    // The shortest text that reads back to the same double: the whole date
    // and time as stored, a date without time as a whole number of days.
    char text[32];
    // 32 chars is more than the shortest round-trip form of any double needs. For example,
    // 45000.25 is written "45000.25", and 45000.0 is written "45000".
    const auto written = std::to_chars(text, text + sizeof text, serial);
    return std::string(text, written.ptr);
}

// Byte widens to Integer. Empty, Null and any variant type not listed map to Unknown.
report::ColumnType ColumnTypeOf(dao::VarType declared) {
    switch (declared) {
    case dao::VarType::Byte:
    case dao::VarType::Integer:
    case dao::VarType::Long: return report::ColumnType::Integer;
    case dao::VarType::Single:
    case dao::VarType::Double: return report::ColumnType::Number;
    case dao::VarType::Currency: return report::ColumnType::Currency;
    case dao::VarType::Date: return report::ColumnType::Date;
    case dao::VarType::Boolean: return report::ColumnType::Boolean;
    case dao::VarType::String: return report::ColumnType::Text;
    default: return report::ColumnType::Unknown;
    }
}

// The choice follows the value's own type, not the column's. A Byte or Currency value fails
// IsNumber and goes as text. A Date of 45000.5 goes as "45000.5" with the date code.
Declared HeaderVariableFor(const dao::Variant& value) {
    const dao::VarType type = value.Type();
    if (IsNumber(type)) return {value.ToString(), report::kFieldTypeNumeric};
    if (type == dao::VarType::Date) return {DateSerialText(value.ToDate()), report::kFieldTypeDate};
    if (type == dao::VarType::Boolean) return {value.ToString(), report::kFieldTypeBoolean};
    return {TextOf(value), report::kFieldTypeText};
}

Declared LineFieldFor(const dao::Variant& value) {
    // Only Integer, Long, Single and Double values are numeric here; every other type, dates and
    // Booleans included, goes through TextOf.
    if (IsNumber(value.Type())) return {value.ToString(), report::kFieldTypeNumeric};
    return {TextOf(value), report::kFieldTypeText};
}

void DefineHeaderVariables(dao::Recordset& header, report::ReportControl& engine, std::string* reading) {
    DefineColumns(header, reading, [&engine](const std::string& name, const dao::Variant& value,
                                             report::ColumnType column, std::int32_t size) {
        Declared declared = HeaderVariableFor(value);
        engine.AddHeaderVariable(name, declared.contents, declared.type, column, PrintedValue(value), size);
    });
}

void DefineLineFields(dao::Recordset& lines, report::ReportControl& engine, std::string* reading) {
    DefineColumns(lines, reading, [&engine](const std::string& name, const dao::Variant& value,
                                            report::ColumnType column, std::int32_t size) {
        Declared declared = LineFieldFor(value);
        engine.AddLineField(name, declared.contents, declared.type, column, PrintedValue(value), size);
    });
}

bool BelongsToDocument(const dao::Variant& lineOwner, const dao::Variant& documentId) {
    // Null or Empty on either side never matches, not even two Nulls.
    if (lineOwner.IsNull() || documentId.IsNull() || lineOwner.IsEmpty() || documentId.IsEmpty()) return false;
    const bool ownerText = lineOwner.Type() == dao::VarType::String;
    const bool idText = documentId.Type() == dao::VarType::String;
    // Two texts compare exactly, so "12" and "12.0" do not match.
    if (ownerText && idText) return lineOwner.RawString() == documentId.RawString();
    // A number against a number, or against a text that reads as one.
    try {
        // Any other pairing compares as doubles. A Long 12 against the text "12" matches. A text
        // that cannot convert throws, and that gives false.
        return lineOwner.ToDouble() == documentId.ToDouble();
    } catch (const vb::RuntimeError&) {
        return false;
    }
}

} // namespace utilita::print
