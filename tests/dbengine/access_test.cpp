// Real Access files read through the engine, against mdb-export as reference.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "dbengine/data_control.h"
#include "dbengine/engine.h"
#include "dbengine/access_reader/libmdb.h"
#include "dbengine/variant.h"
#include "engine_fixture.h"
#include "support/jet_files.h"

namespace {

using dao::Variant;
using dao::VarType;
using dbtest::ErrorOf;
using testing_support::JetFile;

// A value as mdb-export prints it (-T "%Y-%m-%d %H:%M:%S", Yes/No as 1/0).
std::string AsExported(const Variant& v) {
    // Builds the text mdb-export would print for each value type, so the engine's values can be
    // compared with the exported ones as strings. Types not listed fall back to the Variant's own
    // ToString.
    char text[64];
    switch (v.Type()) {
    case VarType::Null: return "";
    case VarType::Boolean: return v.RawBool() ? "1" : "0";
    case VarType::Single: std::snprintf(text, sizeof text, "%.8g", v.ToSingle()); return text;
    case VarType::Double: std::snprintf(text, sizeof text, "%.16g", v.ToDouble()); return text;
    case VarType::Currency: {
        // Integer division truncates toward zero, so the sign of values between -1 and 0 would be
        // lost in whole. For example, scaled -5000 gives whole 0 and part 5000, printed as
        // "-0.5000", while scaled -15000 gives whole -1 and part 5000, printed as "-1.5000".
        const long long scaled = v.RawInt(), whole = scaled / 10000, part = std::llabs(scaled % 10000);
        std::snprintf(text, sizeof text, "%s%lld.%04lld", scaled < 0 && whole == 0 ? "-" : "", whole, part);
        return text;
    }
    case VarType::Date: {
        int y, mo, d, h, mi, s;
        dao::SerialToDate(v.RawDouble(), y, mo, d, h, mi, s);
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
        return text;
    }
    default: return v.ToString();
    }
}

// The rows of a table by mdb-export, fields split on unit separators.
std::vector<std::vector<std::string>> Exported(const std::string& file, const std::string& table) {
    // Unit (0x1f) and record (0x1e) separators stand in for commas and newlines, so text holding
    // either still splits cleanly. -H drops the header row and -Q drops quoting, so each field is
    // the bare value.
    const std::string command = "mdb-export -H -Q -b hex -d '\x1f' -R '\x1e' -T '%Y-%m-%d %H:%M:%S' '" + file + "' '" + table + "'";
    std::string out;
    // If popen fails, out stays empty and no rows come back, so the caller's row-count assertion
    // fails instead of the comparison running on nothing.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[65536];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        pclose(pipe);
    }
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line, '\x1e');) {
        rows.emplace_back();
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, '\x1f');) rows.back().push_back(field);
        // getline drops an empty last field. For "1\x1f\x1f" it yields only "1" and "", so this
        // adds the third, empty field the line holds.
        if (!line.empty() && line.back() == '\x1f') rows.back().emplace_back();
    }
    return rows;
}

// Gives two uppercase hex digits per byte, high nibble first: a byte of 171 becomes "AB". This
// matches binary fields exported with -b hex.
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) out += {digits[c >> 4], digits[c & 15]};
    return out;
}

class AccessFiles : public ::testing::Test {
protected:
    void SetUp() override { SKIP_WITHOUT_JET_FILES(); }
    // Each call rebinds the one control. Refresh runs after both the file and the table are set,
    // so the recordset reflects the new pair.
    dao::Recordset& Open(const std::string& file, const std::string& table) {
        control.SetDatabaseName(file);
        control.SetRecordSource(table);
        control.Refresh();
        return control.GetRecordset();
    }
    dao::DBEngine engine;
    // Declared after engine because members are built in declaration order, and control is built
    // from engine.
    dao::DataControl control{engine};
};

TEST_F(AccessFiles, EveryValueOfNwindEqualsMdbExport) {
    // The expected row count of each table. Both the engine's RecordCount and the export's row
    // count must equal it before any value is compared.
    const std::pair<const char*, int> tables[] = {{"Order Details", 2155}, {"Orders", 830}, {"Products", 77},
                                                  {"Shippers", 3}, {"Categories", 8}, {"Customers", 91},
                                                  {"Employees", 9}, {"Suppliers", 29}, {"Umsätze", 830}};
    for (const auto& [table, count] : tables) {
        SCOPED_TRACE(table);
        const auto expected = Exported(JetFile("nwind.mdb"), table);
        auto& rs = Open(JetFile("nwind.mdb"), table);
        ASSERT_EQ(rs.RecordCount(), count);
        ASSERT_EQ(expected.size(), static_cast<std::size_t>(count));
        std::size_t row = 0;
        for (; !rs.AtEOF(); rs.MoveNext(), ++row) {
            for (int f = 0; f < rs.Fields().Count(); ++f) {
                const std::string value = AsExported(rs.Fields(f).Value());   // binary values exported in hex
                // A value passes if it equals the export's text or its hex form, since binary
                // fields arrive hex-encoded.
                ASSERT_TRUE(value == expected[row][f] || Hex(value) == expected[row][f]) << row << " " << rs.Fields(f).Name();
            }
        }
        // Catches an engine that reaches EOF before the export's last row.
        EXPECT_EQ(row, expected.size());
    }
}

// Lookups ignore case, even for the non-ASCII Ä, and the recordset reports the name as stored.
TEST_F(AccessFiles, TypesAndNamesWithoutRegardToCase) {
    auto& rs = Open(JetFile("nwind.mdb"), "UMSÄTZE");
    EXPECT_EQ(rs.Name(), "Umsätze");
    auto& products = Open(JetFile("nwind.mdb"), "products");
    EXPECT_EQ(products.Fields("UNITPRICE").Type(), VarType::Currency);
    EXPECT_EQ(products.Fields("discontinued").Value().Type(), VarType::Boolean);
    EXPECT_EQ(products.Fields("UnitPrice").Value().RawInt(), 180000);   // 18.0000, from the stored integer
    // Sizes as the table's definition declares them.
    EXPECT_EQ(products.Fields("ProductName").Size(), 40);
    EXPECT_EQ(products.Fields("QuantityPerUnit").Size(), 20);
    EXPECT_EQ(products.Fields("UnitPrice").Size(), 8);
    products.MoveLast();
    EXPECT_EQ(products.PercentPosition(), 100);
    products.MoveNext();
    EXPECT_EQ(ErrorOf([&] { products.Fields("UnitPrice").Value(); }), dao::kNoCurrentRow);   // past the last row
    // An unknown field name fails with 3265, and an unknown table with 3078.
    EXPECT_EQ(ErrorOf([&] { products.Fields("nessuno"); }), 3265);
    EXPECT_EQ(ErrorOf([&] { Open(JetFile("nwind.mdb"), "manca"); }), 3078);
    EXPECT_EQ(Open(JetFile("nwind.mdb"), "Categories").Fields("Description").Size(), 0) << "a Memo";
    // Jet 4 declares a text's length in bytes: the size is its characters.
    auto& units = Open(JetFile("VANTORIMA6_ACCESS.MDB"), "taunita");
    EXPECT_EQ(units.Fields("descrizione").Size(), 10);
    EXPECT_EQ(units.Fields("commento").Size(), 50);
    EXPECT_EQ(units.Fields("id").Size(), 4);
}

// The day serials as libmdb's own row reader finds them in the file.
std::vector<std::vector<double>> StoredSerials(const std::string& file, std::string name, int columns) {
    // Reads the serials with libmdb directly, bypassing the engine, so the test has an independent
    // reference. Any failure to open or read leaves rows empty, and the caller's size assertion
    // fails.
    std::vector<std::vector<double>> rows;
    MdbHandle* mdb = mdb_open(file.c_str(), MDB_NOFLAGS);
    // name is taken by value so that data() yields the mutable char pointer this call takes.
    MdbTableDef* table = mdb && mdb_read_catalog(mdb, MDB_TABLE) ? mdb_read_table_by_name(mdb, name.data(), MDB_TABLE) : nullptr;
    if (table && mdb_read_columns(table) && mdb_rewind_table(table) == 0) {
        while (mdb_fetch_row(table)) {
            rows.emplace_back();
            // Column 0 is skipped, and columns 1..columns are read as doubles from the page buffer
            // at each column's value start. This matches Fields(c + 1) in the test below.
            for (int c = 1; c <= columns; ++c)
                rows.back().push_back(mdb_get_double(mdb->pg_buf, static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c))->cur_value_start));
        }
    }
    // Frees the table definition before closing the handle it came from.
    if (table) mdb_free_tabledef(table);
    if (mdb) mdb_close(mdb);
    return rows;
}

// Dates from the 7th century to year 9999, where libmdb's own date text is
// wrong, come from the stored serial; each row's text names its years.
TEST_F(AccessFiles, DatesComeFromTheStoredSerial) {
    const auto stored = StoredSerials(JetFile("DateTestDatabase.mdb"), "DateTest", 3);
    auto& rs = Open(JetFile("DateTestDatabase.mdb"), "DateTest");
    ASSERT_EQ(rs.RecordCount(), 6);
    ASSERT_EQ(stored.size(), 6u);
    std::string years;
    for (std::size_t row = 0; !rs.AtEOF(); rs.MoveNext(), ++row) {
        for (int c = 0; c < 3; ++c) {
            ASSERT_EQ(rs.Fields(c + 1).Value().Type(), VarType::Date);
            // An exact double comparison, so the engine must keep the stored serial bit for bit
            // and not rebuild it from text.
            EXPECT_EQ(rs.Fields(c + 1).Value().RawDouble(), stored[row][c]) << row;
        }
        // Each line pairs the row's label with the first four characters of its date. For example,
        // a date in year 650 gives "0650", which the later search matches by its prefix "Pre-1000
        // years: 0".
        years += rs.Fields("longtextcol").Value().ToString() + ": " + AsExported(rs.Fields("DateTimeCol").Value()).substr(0, 4) + "\n";
    }
    EXPECT_NE(years.find("Year 9999: 9999"), std::string::npos) << years;
    EXPECT_NE(years.find("Pre-1000 years: 0"), std::string::npos) << years;
}

TEST_F(AccessFiles, EveryWriteFailsAndLeavesTheFileAsItWas) {
    testing_support::TempDir dir;
    const std::string copy = dir.file("copia.mdb");
    std::filesystem::copy_file(JetFile("nwind.mdb"), copy);
    // The copy gets owner write permission, so every refusal below comes from the engine and not
    // from the file system.
    std::filesystem::permissions(copy, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    auto bytes = [&] { std::ifstream in(copy, std::ios::binary); return std::string(std::istreambuf_iterator<char>(in), {}); };
    const std::string before = bytes();

    auto& rs = Open(copy, "Shippers");
    // Each way of writing, through the recordset, the database and CompactDatabase, must fail with
    // 3027.
    EXPECT_EQ(ErrorOf([&] { rs.AddNew(); }), 3027);
    EXPECT_EQ(ErrorOf([&] { rs.Edit(); }), 3027);
    EXPECT_EQ(ErrorOf([&] { rs.Fields(1).SetValue("x"); }), 3027);
    EXPECT_EQ(ErrorOf([&] { rs.Update(); }), 3027);
    auto db = engine.OpenDatabase(copy);
    EXPECT_TRUE(db->ReadOnly());
    EXPECT_EQ(ErrorOf([&] { db->Execute("Delete * from [Shippers]"); }), 3027);
    EXPECT_EQ(ErrorOf([&] { engine.CompactDatabase(copy, dir.file("compatto.mdb")); }), 3027);
    db->Close();
    control.SetDatabaseName(dir.file("altro.mdb"));
    // The whole file is compared byte for byte with its state before any write was tried.
    EXPECT_EQ(bytes(), before);
}

TEST_F(AccessFiles, LaterFormatsAndDamagedFilesAre3343) {
    testing_support::TempDir dir;
    std::ifstream in(JetFile("DateTestDatabase.mdb"), std::ios::binary);
    // Only the first 8192 bytes of a real file are used to build the two bad files.
    std::string head(8192, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    std::string ace = head;
    // The replacement text is exactly 15 characters, so the header keeps its length and its later
    // offsets.
    ace.replace(4, 15, "Standard ACE DB");
    ace[0x14] = 2;
    std::ofstream(dir.file("nuovo.accdb"), std::ios::binary) << ace;
    // A second file is cut to 3000 bytes.
    std::ofstream(dir.file("rotto.mdb"), std::ios::binary) << head.substr(0, 3000);
    for (const char* name : {"nuovo.accdb", "rotto.mdb"}) {
        try {
            // Opening must throw. Reaching the next line means the file was accepted, which is
            // reported as a failure.
            engine.OpenDatabase(dir.file(name));
            ADD_FAILURE() << name << " opened";
        } catch (const vb::RuntimeError& e) {
            EXPECT_EQ(e.Number(), 3343);
            // Both the error number and its text are checked.
            EXPECT_EQ(e.Description(), "Formato di database non supportato o file danneggiato.");
        }
    }
}

} // namespace
