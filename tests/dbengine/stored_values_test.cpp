// Values another tool stored outside their field's type: each reads as Basic's
// own conversion to that type reads it (CLng, CDbl, CDate, CBool...), or is
// the error it raises; never wrapped, cut or half read.
#include "engine_fixture.h"

namespace dbtest {
namespace {

using dao::Variant;

// The file gets one row per case, each filling only its own field, and each row is read as the
// type declared for that field.
TEST_F(EngineTest, AValueStoredOutsideItsFieldsTypeIsItsMeaningOrAnError) {
    const std::string path = MakeDatabase("tipi.mdb", {"CREATE TABLE [v] ([l] LONG, [s] SHORT, [y] BYTE, [d] DOUBLE, "
                                                       "[g] SINGLE, [t] DATETIME, [c] CURRENCY, [f] YESNO)"});
    // error 0 means the field must read as value; any other error is the code that reading it must
    // raise.
    const struct {
        const char* field;
        const char* stored;   // as SQL
        Variant value;        // when no error
        int error;
    } cases[] = {
        {"l", "2147483648", {}, vb::kOverflow},
        {"l", "4294967297", {}, vb::kOverflow},
        {"l", "1e20", {}, vb::kOverflow},
        {"l", "9e999", {}, vb::kOverflow},
        {"l", "7.5", Variant::Long(8), 0},
        {"l", "6.5", Variant::Long(6), 0},
        {"l", "'1,5'", Variant::Long(2), 0},
        {"l", "'12abc'", {}, vb::kTypeMismatch},
        {"l", "'abc'", {}, vb::kTypeMismatch},
        {"l", "'0x10'", {}, vb::kTypeMismatch},
        {"l", "'2004-09-17'", {}, vb::kTypeMismatch},
        {"l", "-2147483648", Variant::Long(-2147483647 - 1), 0},
        {"s", "32768", {}, vb::kOverflow},
        {"s", "-32768", Variant::Integer(-32768), 0},
        {"y", "256", {}, vb::kOverflow},
        {"y", "-1", {}, vb::kOverflow},
        {"y", "255", Variant::Byte(255), 0},
        {"d", "'1,5'", Variant::Double(1.5), 0},
        {"d", "'2004-09-17'", {}, vb::kTypeMismatch},
        {"d", "-9e999", {}, vb::kOverflow},
        {"d", "3", Variant::Double(3), 0},
        {"g", "1e39", {}, vb::kOverflow},
        {"t", "'1,5'", Variant::Date(1.5), 0},
        {"t", "'17/09/2004'", Variant::Date(2004, 9, 17), 0},
        {"t", "'2004-09-17'", Variant::Date(2004, 9, 17), 0},
        {"t", "2147483648", {}, vb::kOverflow},
        {"t", "-693593", Variant::Date(-693593), 0},   // 1 January 1
        {"t", "38247", Variant::Date(38247), 0},
        {"c", "'1,5'", Variant::CurrencyScaled(15000), 0},
        {"c", "'abc'", {}, vb::kTypeMismatch},
        {"f", "0.5", Variant(true), 0},
        {"f", "'Vero'", Variant(true), 0},
        {"f", "'abc'", {}, vb::kTypeMismatch},
        {"f", "0", Variant(false), 0},
        {"u", "1099511627776", Variant::Double(1099511627776.0), 0},
        {"u", "9223372036854775807", {}, vb::kOverflow},
        {"u", "'testo'", Variant("testo"), 0},
    };
    // u has no declared type, so its cases keep the type SQLite stored them with.
    std::string inserts = "ALTER TABLE v ADD COLUMN u;";   // of no type
    // One INSERT per case, so the row at a case's position holds that case, and its other columns
    // are Null.
    for (const auto& c : cases) inserts += std::string("INSERT INTO v (") + c.field + ") VALUES (" + c.stored + ");";
    ASSERT_NO_FATAL_FAILURE(OtherProgram(path, inserts));
    auto data = Bind(path, "v");
    auto& rows = data->GetRecordset();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " stored as " + c.stored);
        // Cases are read in insert order, one row each, with MoveNext after each.
        if (c.error) {
            EXPECT_EQ(ErrorOf([&] { rows.Fields(c.field).Value(); }), c.error);
        } else {
            EXPECT_EQ(rows.Fields(c.field).Value(), c.value);
        }
        // Field l is the one being read in its own cases, so the Null check is skipped there.
        if (std::string(c.field) != "l") {
            EXPECT_TRUE(rows.Fields("l").Value().IsNull());   // the rest of the row reads
        }
        rows.MoveNext();
    }
}

} // namespace
} // namespace dbtest
