// Data controls and recordsets: binding, the walk in storage order, the record
// count, field lookup by name, new and edited rows.
#include "engine_fixture.h"

namespace dbtest {
namespace {

using dao::Variant;
using dao::VarType;

// Before each test, SetUp builds a database through MakeDatabase. taunita gets three rows whose
// primary key is descrizione. vuota gets no rows at all, and three of its fields carry declared
// defaults; tests check those defaults when they add rows.
class RecordsetTest : public EngineTest {
protected:
    void SetUp() override {
        // The rows go in as pz, kg, cf, while key order on descrizione would be cf, kg, pz; the
        // walk tests rely on that difference. kg stores NULL in commento, qtà and id tabella test
        // names with an accent and a space, and vuota's d is TEXT(5) so a six-letter text
        // overflows it.
        path_ = MakeDatabase("v7.mdb", {
            "CREATE TABLE [taunita] ([descrizione] TEXT(30) NOT NULL, [commento] TEXT(50), [qtà] DOUBLE, "
            "[id tabella] LONG, CONSTRAINT [pk] PRIMARY KEY ([descrizione]))",
            "INSERT INTO [taunita] ([descrizione], [commento], [qtà], [id tabella]) VALUES ('pz', 'pezzi', 1.5, 3)",
            "INSERT INTO [taunita] ([descrizione], [commento], [qtà], [id tabella]) VALUES ('kg', NULL, 2, 1)",
            "INSERT INTO [taunita] ([descrizione], [commento], [qtà], [id tabella]) VALUES ('cf', 'confezioni', 3, 2)",
            "CREATE TABLE [vuota] ([a] TEXT(10), [b] LONG DEFAULT 7, [c] YESNO DEFAULT TRUE, [d] TEXT(5) DEFAULT 'x')",
        });
    }
    // Path of the database built in SetUp; tests bind to it and later query the file directly to
    // check what was saved.
    std::string path_;
};

TEST_F(RecordsetTest, WalksRowsInStorageOrderNotKeyOrder) {
    auto data = Bind(path_, "taunita");
    auto& rs = data->GetRecordset();
    std::vector<std::string> seen;
    // The read comes before the move because a freshly bound recordset already stands on its first
    // row.
    while (!rs.AtEOF()) {
        seen.push_back(rs.Fields("descrizione").Value().ToString());
        rs.MoveNext();
    }
    // pz, kg, cf is the insert order, not key order cf, kg, pz, so the walk does not follow the
    // primary key.
    EXPECT_EQ(seen, (std::vector<std::string>{"pz", "kg", "cf"}));
    // At EOF a further MoveNext raises kNoCurrentRow rather than staying quietly where it is.
    EXPECT_EQ(ErrorOf([&] { rs.MoveNext(); }), dao::kNoCurrentRow);
}

TEST_F(RecordsetTest, RecordCountIsZeroOnlyForAnEmptyTableAndExactAfterMoveLast) {
    auto data = Bind(path_, "taunita");
    // Before MoveLast the count is only required to be positive; it is asserted exact only after
    // MoveLast has reached the last row.
    EXPECT_GT(data->GetRecordset().RecordCount(), 0);
    data->GetRecordset().MoveLast();
    EXPECT_EQ(data->GetRecordset().RecordCount(), 3);

    auto empty = Bind(path_, "vuota");
    // A table with no rows reports 0 at once and stands at BOF and EOF together.
    EXPECT_EQ(empty->GetRecordset().RecordCount(), 0);
    EXPECT_TRUE(empty->GetRecordset().AtEOF());
    EXPECT_TRUE(empty->GetRecordset().AtBOF());
}

TEST_F(RecordsetTest, MovesAndPercentPosition) {
    auto data = Bind(path_, "taunita");
    auto& rs = data->GetRecordset();
    EXPECT_FALSE(rs.AtBOF());
    // The three positions checked, 0, 50 and 100, fit index / (count - 1) * 100: the first row
    // gives 0 and the last, index 2 of three, gives 100.
    EXPECT_DOUBLE_EQ(rs.PercentPosition(), 0.0);
    rs.MoveLast();
    EXPECT_EQ(rs.Fields("descrizione").Value(), Variant("cf"));
    EXPECT_DOUBLE_EQ(rs.PercentPosition(), 100.0);
    rs.MoveFirst();
    EXPECT_EQ(rs.Fields("descrizione").Value(), Variant("pz"));
    rs.MoveNext();
    // Second row, index 1 of three: 1 / (3 - 1) * 100 = 50.
    EXPECT_DOUBLE_EQ(rs.PercentPosition(), 50.0);
    rs.MoveNext();
    // The third move passes cf and leaves the recordset at EOF, where reading a field raises
    // kNoCurrentRow.
    rs.MoveNext();
    EXPECT_TRUE(rs.AtEOF());
    EXPECT_EQ(ErrorOf([&] { rs.Fields("descrizione").Value(); }), dao::kNoCurrentRow);
}

TEST_F(RecordsetTest, ValuesReadBackWithTheirFieldTypes) {
    auto data = Bind(path_, "taunita");
    auto& rs = data->GetRecordset();
    // Each value reads with its field's type: qtà, a DOUBLE, gives Double 1.5, and id tabella, a
    // LONG, gives Long 3.
    EXPECT_EQ(rs.Fields("qtà").Value(), Variant::Double(1.5));
    EXPECT_EQ(rs.Fields("id tabella").Value(), Variant::Long(3));
    rs.MoveNext();
    // kg's commento was inserted as NULL and reads as Null, not as an empty text.
    EXPECT_TRUE(rs.Fields("commento").Value().IsNull());
    // Integer indexes follow declaration order, so index 0 is descrizione and there are four
    // fields in all.
    EXPECT_EQ(rs.Fields(0).Name(), "descrizione");
    EXPECT_EQ(rs.Fields().Count(), 4);
    // Type gives the declared type, String for a TEXT field, even while the current row's value is
    // Null.
    EXPECT_EQ(rs.Fields("commento").Type(), VarType::String);
}

TEST_F(RecordsetTest, FieldsAndTablesMatchWithoutRegardToLetterCase) {
    // TAUNITA binds the table, and Name gives the spelling it was created with.
    auto data = Bind(path_, "TAUNITA");
    auto& rs = data->GetRecordset();
    EXPECT_EQ(rs.Name(), "taunita");
    // Case folding covers the accented letter too, so QTÀ finds qtà. The accent itself is not
    // dropped: qta, without it, is not found.
    EXPECT_EQ(rs.Fields("QTÀ").Name(), "qtà");
    EXPECT_EQ(rs.Fields("Id Tabella").Name(), "id tabella");
    EXPECT_EQ(rs.Fields("DESCRIZIONE").Value(), Variant("pz"));
    EXPECT_EQ(ErrorOf([&] { rs.Fields("qta"); }), dao::kFieldNotFound);
    // An index past the last field (4 of four) or a negative one raises kFieldNotFound, as an
    // unknown name does.
    EXPECT_EQ(ErrorOf([&] { rs.Fields(4); }), dao::kFieldNotFound);
    EXPECT_EQ(ErrorOf([&] { rs.Fields(-1); }), dao::kFieldNotFound);
}

// Lookups remember the order a loop asks in; a loop that changes its order,
// or asks for a missing name between two others, still gets each field.
TEST_F(RecordsetTest, FieldsByNameFollowAnyOrderOfLookups) {
    auto data = Bind(path_, "taunita");
    auto& rs = data->GetRecordset();
    // Commento and QTÀ are spelled in other cases, so the name lookup must fold case while the
    // index lookup beside it does not.
    const std::vector<std::string> names{"descrizione", "Commento", "QTÀ", "id tabella"};  // in storage order
    // Three passes in the same order, then lookups that break that order: the last field, the
    // first, a miss, and the second.
    for (int pass = 0; pass < 3; ++pass)
        for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(rs.Fields(names[i]).Name(), rs.Fields(int(i)).Name());
    EXPECT_EQ(rs.Fields("id tabella").Name(), "id tabella");
    EXPECT_EQ(rs.Fields("descrizione").Name(), "descrizione");
    // Find gives nullptr for a missing name instead of raising, and the name lookup right after it
    // still succeeds.
    EXPECT_EQ(rs.Fields().Find("qta"), nullptr);
    EXPECT_EQ(rs.Fields("commento").Name(), "commento");
    // Find returns the very Field object that Fields(1) returns, not a copy.
    EXPECT_EQ(rs.Fields().Find("Commento"), &rs.Fields(1));
}

// A value read into the same Variant row after row: no text of an earlier
// row is left over in a shorter or Null one.
TEST_F(RecordsetTest, ValueIntoReadsEachRowWhole) {
    auto data = Bind(path_, "taunita");
    auto& rs = data->GetRecordset();
    // The Field reference is taken once and used across MoveNext, so it reads whichever row is
    // current.
    dao::Field& comment = *rs.Fields().Find("commento");
    // One Variant is reused for every row: its "pezzi" must be wholly replaced by Null on kg and
    // by the longer "confezioni" on cf.
    Variant value;
    std::vector<Variant> seen;
    for (; !rs.AtEOF(); rs.MoveNext()) {
        comment.ValueInto(value);
        seen.push_back(value);
    }
    EXPECT_EQ(seen, (std::vector<Variant>{Variant("pezzi"), Variant::Null(), Variant("confezioni")}));
    // After MoveFirst the same Field reads pz's row again.
    rs.MoveFirst();
    comment.ValueInto(value);
    EXPECT_EQ(value, Variant("pezzi"));
}

TEST_F(RecordsetTest, AddNewStartsFromTheDefaultsAndUpdateSavesTheRow) {
    {
        // Inner scope: this control is gone before the file is bound again, so the second binding
        // sees only what Update saved.
        auto data = Bind(path_, "vuota");
        auto& rs = data->GetRecordset();
        rs.AddNew();
        // a has no default and starts Null; b, c and d start at their declared defaults 7, true
        // and "x".
        EXPECT_TRUE(rs.Fields("a").Value().IsNull());
        EXPECT_EQ(rs.Fields("b").Value(), Variant::Long(7));
        EXPECT_EQ(rs.Fields("c").Value(), Variant(true));
        EXPECT_EQ(rs.Fields("d").Value(), Variant("x"));
        rs.Fields("a").SetValue(Variant("uno"));
        rs.Update();
        rs.AddNew();
        rs.Fields("a").SetValue(Variant("due"));
        // Setting b to Null explicitly replaces its default, and the Null survives the save.
        rs.Fields("b").SetValue(Variant::Null());
        rs.Fields("c").SetValue(Variant(false));
        rs.Update();
        // The count includes both added rows without a MoveLast first.
        EXPECT_EQ(rs.RecordCount(), 2);
    }
    auto data = Bind(path_, "vuota");
    auto& rs = data->GetRecordset();
    // The first saved row keeps c's default true; the second has the false set on it.
    EXPECT_EQ(rs.Fields("a").Value(), Variant("uno"));
    EXPECT_EQ(rs.Fields("c").Value(), Variant(true));
    rs.MoveNext();
    EXPECT_EQ(rs.Fields("a").Value(), Variant("due"));
    EXPECT_TRUE(rs.Fields("b").Value().IsNull());
    EXPECT_EQ(rs.Fields("c").Value(), Variant(false));
}

TEST_F(RecordsetTest, ARefusedValueLeavesTheFieldAsItWas) {
    auto data = Bind(path_, "vuota");
    auto& rs = data->GetRecordset();
    rs.AddNew();
    // Text for a LONG field raises kTypeRefused, and b keeps its default 7.
    EXPECT_EQ(ErrorOf([&] { rs.Fields("b").SetValue(Variant("sette")); }), dao::kTypeRefused);
    EXPECT_EQ(rs.Fields("b").Value(), Variant::Long(7));
    rs.Fields("d").SetValue(Variant("abc"));
    // d is TEXT(5): "abc", three letters, fits; "abcdef", six, raises kTextTooLong and leaves
    // "abc" in place.
    EXPECT_EQ(ErrorOf([&] { rs.Fields("d").SetValue(Variant("abcdef")); }), dao::kTextTooLong);
    EXPECT_EQ(rs.Fields("d").Value(), Variant("abc"));
    rs.Update();
    // The table held no rows before, so MoveFirst reaches the row just saved, which shows the
    // refused values were never stored.
    rs.MoveFirst();
    EXPECT_EQ(rs.Fields("b").Value(), Variant::Long(7));
    EXPECT_EQ(rs.Fields("d").Value(), Variant("abc"));
}

TEST_F(RecordsetTest, EmptyIsStoredAsNull) {
    auto data = Bind(path_, "vuota");
    auto& rs = data->GetRecordset();
    rs.AddNew();
    // A default-built Variant is stored as Null, replacing b's default 7 rather than leaving it.
    rs.Fields("b").SetValue(Variant());
    EXPECT_TRUE(rs.Fields("b").Value().IsNull());
}

TEST_F(RecordsetTest, EditChangesTheCurrentRowInPlace) {
    {
        auto data = Bind(path_, "taunita");
        auto& rs = data->GetRecordset();
        // MoveNext makes kg current, so Edit starts from kg's values.
        rs.MoveNext();
        rs.Edit();
        EXPECT_EQ(rs.Fields("descrizione").Value(), Variant("kg"));
        rs.Fields("commento").SetValue(Variant("chili"));
        rs.Update();
        // After Update the edited row is still current and the count stays 3: Edit changes the row
        // in place instead of adding one.
        EXPECT_EQ(rs.Fields("commento").Value(), Variant("chili"));
        EXPECT_EQ(rs.RecordCount(), 3);
    }
    auto data = Bind(path_, "taunita");
    auto& rs = data->GetRecordset();
    rs.MoveLast();
    // Rebound, there are still three rows and kg is still second in storage order, so the edit did
    // not move the row.
    EXPECT_EQ(rs.RecordCount(), 3);
    rs.MoveFirst();
    rs.MoveNext();
    EXPECT_EQ(rs.Fields("commento").Value(), Variant("chili"));
    EXPECT_EQ(rs.Fields("descrizione").Value(), Variant("kg"));
}

// New rows keep their parameters bound from row to row: an edit in between
// must not leave one bound to what the edit replaced.
TEST_F(RecordsetTest, ANewRowAfterAnEditSavesTheValuesSetOnIt) {
    auto data = Bind(path_, "vuota");
    auto& rs = data->GetRecordset();
    // Two rows, "uno" then the longer "dodici"; then the first is edited, and a new row is added
    // with "uno" again.
    for (const char* text : {"uno", "dodici"}) {
        rs.AddNew();
        rs.Fields("a").SetValue(Variant(text));
        rs.Update();
    }
    rs.MoveFirst();
    rs.Edit();
    rs.Fields("b").SetValue(Variant::Long(8));
    rs.Update();
    rs.AddNew();
    rs.Fields("a").SetValue(Variant("uno"));
    rs.Update();
    // The newest row is last in storage order, so MoveLast reaches it; it must hold the "uno" set
    // on it.
    rs.MoveLast();
    EXPECT_EQ(rs.Fields("a").Value(), Variant("uno"));
}

TEST_F(RecordsetTest, EditWithoutACurrentRowIs3021) {
    auto empty = Bind(path_, "vuota");
    // With no rows, Edit raises kNoCurrentRow; it does the same past the last row, after MoveLast
    // and MoveNext.
    EXPECT_EQ(ErrorOf([&] { empty->GetRecordset().Edit(); }), dao::kNoCurrentRow);
    auto data = Bind(path_, "taunita");
    auto& rs = data->GetRecordset();
    rs.MoveLast();
    rs.MoveNext();
    EXPECT_EQ(ErrorOf([&] { rs.Edit(); }), dao::kNoCurrentRow);
}

TEST_F(RecordsetTest, SetValueOutsideAddNewOrEditIsRefused) {
    auto data = Bind(path_, "taunita");
    // With neither AddNew nor Edit pending, SetValue and Update both raise error 3020.
    EXPECT_EQ(ErrorOf([&] { data->GetRecordset().Fields("commento").SetValue(Variant("x")); }), 3020);
    EXPECT_EQ(ErrorOf([&] { data->GetRecordset().Update(); }), 3020);
}

TEST_F(RecordsetTest, CancelUpdateDropsTheNewRow) {
    auto data = Bind(path_, "vuota");
    auto& rs = data->GetRecordset();
    rs.AddNew();
    rs.Fields("a").SetValue(Variant("via"));
    // CancelUpdate drops the pending row: the count stays 0, and once the control is released the
    // file itself holds no row either.
    rs.CancelUpdate();
    EXPECT_EQ(rs.RecordCount(), 0);
    data.reset();
    EXPECT_EQ(QueryFile(path_, "SELECT count(*) FROM vuota"), 0);
}

TEST_F(RecordsetTest, AnEmptySourceDoesNotNeedTheTarget) {
    auto source = Bind(path_, "vuota");
    EXPECT_EQ(source->GetRecordset().RecordCount(), 0);
    // With no rows, MoveLast and MoveFirst both raise kNoCurrentRow.
    EXPECT_EQ(ErrorOf([&] { source->GetRecordset().MoveLast(); }), dao::kNoCurrentRow);
    EXPECT_EQ(ErrorOf([&] { source->GetRecordset().MoveFirst(); }), dao::kNoCurrentRow);
}

TEST_F(RecordsetTest, DataControlBeforeRefreshHasNoRecordset) {
    // The control is built on the engine but never refreshed: it already reports its Connect
    // string, yet GetRecordset raises kNoCurrentRow.
    dao::DataControl data(engine_);
    EXPECT_EQ(data.Connect(), "Access 2000;");
    EXPECT_EQ(ErrorOf([&] { data.GetRecordset(); }), dao::kNoCurrentRow);
}

TEST_F(RecordsetTest, RebindingReadsTheTableAgainFromItsFirstRow) {
    auto data = Bind(path_, "taunita");
    // MoveLast first, so reading pz after the second Refresh shows that a rebinding starts over at
    // the first row.
    data->GetRecordset().MoveLast();
    data->SetRecordSource("vuota");
    data->Refresh();
    EXPECT_EQ(data->GetRecordset().RecordCount(), 0);
    // A different spelling, TaUnita, binds the same table.
    data->SetRecordSource("TaUnita");
    data->Refresh();
    EXPECT_EQ(data->GetRecordset().Fields("descrizione").Value(), Variant("pz"));
}

// The rowids read at a binding serve the next one only while nobody wrote.
TEST_F(RecordsetTest, RebindingCountsRowsWrittenSinceByThisProgramOrAnother) {
    auto data = Bind(path_, "taunita");
    // count refreshes, calls MoveLast only when there are rows (on an empty table it would raise
    // kNoCurrentRow) and then gives the exact count.
    auto count = [&] {
        data->Refresh();
        if (data->GetRecordset().RecordCount() > 0) data->GetRecordset().MoveLast();
        return data->GetRecordset().RecordCount();
    };
    EXPECT_EQ(count(), 3);
    sqlite3* other = nullptr;
    // A separate sqlite3 connection writes as another program would; the next Refresh must count
    // its row, giving 4.
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    sqlite3_exec(other, "INSERT INTO taunita (descrizione) VALUES ('lt')", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(count(), 4);
    // A delete through the engine, then a row added through a second control: each write must
    // change the count the next Refresh gives, first 0, then 1.
    engine_.OpenDatabase(path_)->Execute("Delete * from [taunita]");
    EXPECT_EQ(count(), 0);
    auto writer = Bind(path_, "taunita");
    writer->GetRecordset().AddNew();
    writer->GetRecordset().Fields("descrizione").SetValue(Variant("mt"));
    writer->GetRecordset().Update();
    EXPECT_EQ(count(), 1);
}

TEST_F(RecordsetTest, TwoControlsOnTheSameFileDoNotLockEachOtherOut) {
    auto target = Bind(path_, "vuota");
    auto source = Bind(path_, "taunita");
    auto& in = source->GetRecordset();
    auto& out = target->GetRecordset();
    // The target adds a row for each source row while the source walk is still open on the same
    // file.
    while (!in.AtEOF()) {
        out.AddNew();
        out.Fields("a").SetValue(in.Fields("descrizione").Value());
        out.Update();
        in.MoveNext();
    }
    // A database opened on the same file meanwhile executes at once.
    auto db = engine_.OpenDatabase(path_);
    db->Execute("Delete * from [taunita]");
    db->Close();
    // Checked straight on the file: three names copied into vuota, and taunita emptied by the
    // Execute.
    EXPECT_EQ(QueryFile(path_, "SELECT count(*) FROM vuota"), 3);
    EXPECT_EQ(QueryFile(path_, "SELECT count(*) FROM taunita"), 0);
}

TEST_F(RecordsetTest, CopyingATableIntoItselfStopsAtTheRowsItHadWhenOpened) {
    auto source = Bind(path_, "taunita");
    auto target = Bind(path_, "taunita");
    auto& in = source->GetRecordset();
    auto& out = target->GetRecordset();
    // MoveLast makes the count exact (3) before anything is added, and the loop copies exactly
    // that many rows.
    in.MoveLast();
    const int count = in.RecordCount();
    in.MoveFirst();
    for (int i = 0; i < count; ++i) {
        out.AddNew();
        // Each copy's key is the original plus "2" (pz2, kg2, cf2), so the primary key stays
        // unique.
        out.Fields("descrizione").SetValue(Variant(in.Fields("descrizione").Value().ToString() + "2"));
        out.Fields("qtà").SetValue(in.Fields("qtà").Value());
        out.Update();
        in.MoveNext();
    }
    // After three copies the source is at EOF: it never reaches the rows the target added during
    // the walk.
    EXPECT_TRUE(in.AtEOF());
    target.reset();
    source.reset();
    // Three original rows plus three copies make 6.
    EXPECT_EQ(QueryFile(path_, "SELECT count(*) FROM taunita"), 6);
}

// A long walk reads ahead only the fields asked of its first rows; a field
// asked later, or all of them by an edit, still reads its own row's value.
TEST_F(RecordsetTest, AFieldFirstAskedDeepInALongWalkReadsItsOwnRow) {
    auto data = Bind(path_, "vuota");
    auto& rs = data->GetRecordset();
    // 3000 rows where b = i and d holds i % 100 as text; c keeps its default.
    for (int i = 0; i < 3000; ++i) {
        rs.AddNew();
        rs.Fields("a").SetValue(Variant("r" + std::to_string(i)));
        rs.Fields("b").SetValue(Variant(i));
        rs.Fields("d").SetValue(Variant(std::to_string(i % 100)));
        rs.Update();
    }
    auto walk = Bind(path_, "vuota");
    auto& rows = walk->GetRecordset();
    for (int i = 0; i < 3000; ++i, rows.MoveNext()) {
        // Only b is asked on every row, while a is first asked at row 2500 and d at row 2501.
        ASSERT_EQ(rows.Fields("b").Value(), Variant::Long(i));
        if (i == 2500) {
            EXPECT_EQ(rows.Fields("a").Value().ToString(), "r2500");
            // The edit at row 2500 needs every field of that row, not just the ones asked so far.
            rows.Edit();
            rows.Fields("c").SetValue(Variant(false));
            rows.Update();
        }
        if (i == 2501) {
            // 2501 % 100 = 1, so d reads "1".
            EXPECT_EQ(rows.Fields("d").Value().ToString(), "1");
        }
    }
    rows.MoveLast();
    // The last row added was i = 2999.
    EXPECT_EQ(rows.Fields("a").Value().ToString(), "r2999");
}

// A row wider than one call of the read's row taker reads every field in its place.
TEST_F(RecordsetTest, ATableOfManyFieldsReadsEachInItsPlace) {
    // Fields f0 to f229: odd indexes are TEXT(10), even ones LONG.
    std::string create = "CREATE TABLE [larga] ([f0] LONG";
    for (int i = 1; i < 230; ++i) create += ", [f" + std::to_string(i) + "] " + (i % 2 ? "TEXT(10)" : "LONG");
    const std::string path = MakeDatabase("larga.mdb", {create + ")"});
    auto data = Bind(path, "larga");
    auto& rs = data->GetRecordset();
    for (int row = 0; row < 2; ++row) {
        rs.AddNew();
        for (int i = 0; i < 230; ++i)
            rs.Fields(i).SetValue(i % 2 ? Variant("t" + std::to_string(row * 1000 + i)) : Variant(row * 1000 + i));
        rs.Update();
    }
    auto walk = Bind(path, "larga");
    auto& rows = walk->GetRecordset();
    for (int row = 0; row < 2; ++row, rows.MoveNext())
        for (int i = 0; i < 230; ++i)
            ASSERT_EQ(rows.Fields(i).Value(),
                      i % 2 ? Variant("t" + std::to_string(row * 1000 + i)) : Variant::Long(row * 1000 + i))
                << "field " << i << " of row " << row;
    // An edit finds the row unchanged across every field, past the first hundred too.
    rows.MoveFirst();
    rows.Edit();
    // Field 228 has an even index, so it is LONG and takes -1.
    rows.Fields(228).SetValue(Variant(-1));
    rows.Update();
    EXPECT_EQ(rows.Fields(228).Value(), Variant::Long(-1));
}

// Another program writes, in a transaction of its own, while a binding of this
// one stands idle in the middle of its walk; the walk then goes on.
TEST_F(RecordsetTest, AnIdleBindingHoldsNoReadOnTheFile) {
    // One pass writable, one read-only. In each, another connection inserts under BEGIN IMMEDIATE
    // while the binding stands idle on kg, and the insert must succeed.
    for (bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "read-write");
        dao::DataControl data(engine_);
        data.SetReadOnly(readOnly);
        data.SetDatabaseName(path_);
        data.SetRecordSource("taunita");
        data.Refresh();
        dao::Recordset& rows = data.GetRecordset();
        rows.MoveNext();
        EXPECT_EQ(rows.Fields("descrizione").Value().ToString(), "kg");
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
        const std::string insert = std::string("BEGIN IMMEDIATE; INSERT INTO taunita (descrizione) VALUES ('") +
                                   (readOnly ? "lt" : "mt") + "'); COMMIT;";
        EXPECT_EQ(sqlite3_exec(other, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
        sqlite3_close(other);
        rows.MoveNext();
        EXPECT_EQ(rows.Fields("descrizione").Value().ToString(), "cf");
    }
}

// A row that another program deleted after the binding read its rows, on a
// file it keeps in WAL mode: the walk meets a deleted record, not a damaged file.
TEST_F(RecordsetTest, ARowDeletedByAnotherProgramIsADeletedRecord) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // The other connection puts the file in WAL mode before the binding reads its rows.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
    dao::DataControl data(engine_);
    data.SetDatabaseName(path_);
    data.SetRecordSource("taunita");
    data.Refresh();
    dao::Recordset& rows = data.GetRecordset();
    // pz, the current row, is deleted after Refresh.
    ASSERT_EQ(sqlite3_exec(other, "DELETE FROM taunita WHERE descrizione = 'pz'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    // Reading the deleted current row raises kRecordDeleted, and the walk then moves on to kg
    // normally.
    EXPECT_EQ(ErrorOf([&] { rows.Fields("descrizione").Value(); }), dao::kRecordDeleted);
    rows.MoveNext();
    EXPECT_EQ(rows.Fields("descrizione").Value().ToString(), "kg");
}

} // namespace
} // namespace dbtest
