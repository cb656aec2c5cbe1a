// The backup through the window: its messages, status and pointer, and what
// it writes where.
#include <cerrno>

#include <QCheckBox>

#include "backup_fixture.h"
#include "support/file_size_limit.h"
#include "winfs/io.h"
#include "winfs/runtime_error.h"

namespace backup_testing {
namespace {

using utilita::backup::Mode;
using zip_testing::Listing;

// Every test in this file starts with the form prepared in backup mode.
class Backup : public BackupWindowTest {
protected:
    Backup() { form->Prepare(Mode::Backup); }
};

// Each box of a successful run must carry this exact title, including the two spaces before the
// dash.
const std::string kTitle = "Linea Vantorima 7  - Utilità";
// Besides being checked as text, this message marks in the spanning tests the point where disk
// requests stop being for writing and start being for testing.
const std::string kCopyDone = "Copia effettuata. Adesso effettuo test sul file ZIP !";
const std::string kTestDone = "Test sul file ZIP terminato con successo !";

TEST_F(Backup, CopiesIntoV7copiaOfTheDriveThenTestsTheArchive) {
    RunBackup("C");
    ASSERT_EQ(Texts(), (std::vector<std::string>{kCopyDone, kTestDone}));
    // Status and pointer are those recorded when each box was shown: during the work they must be
    // the wait text and the wait cursor.
    for (const Shown& s : boxes.shown) {
        EXPECT_EQ(s.title, kTitle);
        EXPECT_EQ(s.icon, ui::Icon::Information);
        EXPECT_EQ(s.buttons, ui::Buttons::Ok);
        EXPECT_EQ(s.status, "Attendere prego...");
        EXPECT_EQ(s.pointer, Qt::WaitCursor);
    }
    // Once the run ends, the idle status text and the arrow pointer are back.
    EXPECT_EQ(Status()->text(), QStringLiteral("In attesa..."));
    EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(fs::is_regular_file(Drive('c') / "v7copia" / "v7backup.zip"));
}

TEST_F(Backup, FloppyDriveAsksForTheDiskAndWritesAtItsRoot) {
    RunBackup("A");
    ASSERT_EQ(Texts(), (std::vector<std::string>{"Inserire disco nel drive A:", kCopyDone, kTestDone}));
    EXPECT_EQ(boxes.shown[0].status, "In attesa...");  // asked before the work starts
    EXPECT_EQ(boxes.shown[0].pointer, Qt::ArrowCursor);
    // On a floppy the archive lands at the drive's root, yet a v7copia folder is made there too.
    EXPECT_EQ(Listing(Drive('a')), (std::vector<std::string>{"v7backup.zip", "v7copia"}));
}

TEST_F(Backup, TestRunsWhateverTestAFineCopiaSays) {
    // With this box unticked the archive is still tested: the same two messages come out.
    Control<QCheckBox>("Check1(2)")->setChecked(false);
    RunBackup("C");
    EXPECT_EQ(Texts(), (std::vector<std::string>{kCopyDone, kTestDone}));
}

TEST_F(Backup, EmptyDriveBoxDoesNothing) {
    // An empty drive name shows no box and leaves drive C holding only its archivi folder.
    RunBackup("");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(Listing(Drive('c')), std::vector<std::string>{"archivi"});
}

TEST_F(Backup, FailedCopyIsReportedWithItsNumberAndNotTested) {
    // Each case sets up its fault in before, run after the database has been rewritten, and gives
    // the error number and text expected after the fixed prefix.
    struct Case {
        const char* what;
        QString drive;
        std::function<void()> before;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"database missing", "C", [&] { fs::remove(DatabaseFile()); }, "53\r\nImpossibile trovare il file."},
        {"drive with no folder behind it", "Q", [] {}, "76\r\nImpossibile trovare il percorso.\r\nQ:\\"},
        {"two-letter drive", "AB", [] {}, "76\r\nImpossibile trovare il percorso.\r\nAB:\\"},
        {"a path for a drive", "/tmp", [] {}, "52\r\nNome o numero di file non valido."},
        {"full medium", "A", [&] { form->Zip().MediumCapacity = 40; }, "61\r\nDisco pieno."},
        {"full hard disk", "C", [&] { form->Zip().MediumCapacity = 40000; }, "61\r\nDisco pieno."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.shown.clear();
        // Rewriting the database each round keeps the case that deletes it from affecting the ones
        // after it.
        zip_testing::WriteBytes(DatabaseFile(), database);
        c.before();
        RunBackup(c.drive);
        ASSERT_FALSE(boxes.shown.empty());
        const Shown& last = boxes.shown.back();
        EXPECT_EQ(last.text, "Copia non effettuata correttamente. Errore numero " + c.message);
        EXPECT_EQ(last.status, "Attendere prego...");
        EXPECT_EQ(last.pointer, Qt::WaitCursor);
        EXPECT_EQ(Status()->text(), QStringLiteral("In attesa..."));
        EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);
        // The capacity limit is cleared after every case so it does not carry into the next.
        form->Zip().MediumCapacity.reset();
    }
    // None of the bad drive names creates anything, and drive A keeps only its v7copia folder,
    // with no archive left by the full-medium case.
    EXPECT_FALSE(fs::exists(Drive('q')));
    EXPECT_FALSE(fs::exists("/tmp:\\v7copia"));
    EXPECT_EQ(Listing(Drive('a')), std::vector<std::string>{"v7copia"});
}

// The disk fills up during the copy of the database (a write that takes only
// part of its data, then none): disk full, and no copy left behind.
TEST_F(Backup, DiskFillingUpDuringTheCopyIsDiskFull) {
    // The database must exceed 100000 bytes so that the 65536-byte limit (64 × 1024) falls inside
    // its copy.
    ASSERT_GT(database.size(), 100000u);
    {
        // The limit holds only for this scope, so the checks below run without it.
        const testing_support::FileSizeLimit limit(64 * 1024);
        RunBackup("C");
    }
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().text, "Copia non effettuata correttamente. Errore numero 61\r\nDisco pieno.");
    // Only the database remains in its folder: no partial copy is left beside it.
    EXPECT_EQ(Listing(DatabaseFile().parent_path()), std::vector<std::string>{"vantorima7.mdb"});
    EXPECT_FALSE(fs::exists(Drive('c') / "v7copia" / "v7backup.zip"));
}

TEST_F(Backup, SpansTwoDisksAndTestsThemAsked) {
    zip_testing::SwappableDrive drive(Drive('a'), Root() / "shelf");
    // With this capacity the archive spans two disks, as the expected requests show.
    form->Zip().MediumCapacity = 80000;
    bool testing = false;
    boxes.whileShown = [&](const std::string& text) {
        if (text == kCopyDone) testing = true;
        const std::string ask = "Inserire disco numero ";
        // Only texts starting with the disk request prefix go on to be answered.
        if (text.rfind(ask, 0) != 0) return;
        // The disk number is the text after the prefix, e.g. 2 from "Inserire disco numero 2";
        // blank disks are inserted while copying, the written ones once testing begins.
        const int disk = std::stoi(text.substr(ask.size()));
        if (testing) drive.Insert(disk);
        else drive.InsertBlank(disk);
    };
    RunBackup("A");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Inserire disco nel drive A:", "Inserire disco numero 2", kCopyDone,
                                                 "Inserire disco numero 1", kTestDone}));
    // The second-disk request comes in the middle of the work, so unlike the first it is shown
    // with the wait status and pointer.
    EXPECT_EQ(boxes.shown[1].status, "Attendere prego...");
    EXPECT_EQ(boxes.shown[1].pointer, Qt::WaitCursor);
}

TEST_F(Backup, ErrorRaisedWhileAskingForADiskIsReportedAndTheWindowStaysUsable) {
    form->Zip().MediumCapacity = 80000;
    boxes.whileShown = [](const std::string& text) {
        // Throwing from inside the shown box stands for an error raised while the disk is being
        // asked for; it surfaces as a copy failure with number 71 and its text.
        if (text == "Inserire disco numero 2") throw vb::RuntimeError(71, "Disco non pronto");
    };
    RunBackup("A");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Inserire disco nel drive A:", "Inserire disco numero 2",
                                                 "Copia non effettuata correttamente. Errore numero 71\r\n"
                                                 "Disco non pronto"}));
    EXPECT_EQ(Status()->text(), QStringLiteral("In attesa..."));
    EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);

    // A second run with no fault and no capacity limit shows the window works normally after the
    // error.
    boxes.shown.clear();
    boxes.whileShown = nullptr;
    form->Zip().MediumCapacity.reset();
    RunBackup("A");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Inserire disco nel drive A:", kCopyDone, kTestDone}));
}

TEST_F(Backup, ErrorRaisedDuringTheTestIsATestFailure) {
    form->Zip().MediumCapacity = 80000;
    zip_testing::SwappableDrive drive(Drive('a'), Root() / "shelf");
    bool testing = false;
    boxes.whileShown = [&](const std::string& text) {
        if (text == kCopyDone) testing = true;
        if (text == "Inserire disco numero 2") drive.InsertBlank(2);
        // Only the request for disk 1 after the copy throws, so the copy completes and the error
        // is told as a test failure.
        if (testing && text == "Inserire disco numero 1") throw vb::RuntimeError(71, "Disco non pronto");
    };
    RunBackup("A");
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().text, "Test non effettuato correttamente. Errore numero 71\r\nDisco non pronto");
    EXPECT_EQ(Status()->text(), QStringLiteral("In attesa..."));
}

TEST_F(Backup, SpannedCopyThatFailsSaysItWroteOverThePreviousArchive) {
    // This first backup, which needs one disk, leaves an archive on A for the spanned run below to
    // overwrite.
    RunBackup("A");
    boxes.shown.clear();
    form->Zip().MediumCapacity = 80000;  // the disk is never changed: the third request gives up
    RunBackup("A");
    EXPECT_EQ(boxes.shown.back().text, "Copia non effettuata correttamente. Errore numero 506\r\n"
                                       "Il disco inserito non è quello richiesto.\r\n"
                                       "La copia precedente su questo disco è stata sovrascritta.");
}

// The copy of the database the archive takes, its write, flush or close made
// to fail: the backup is told as failed, no copy is left, and the previous
// archive stays as it was.
TEST_F(Backup, FailingDiskCallOfTheCopyIsToldAndKeepsThePreviousArchive) {
    RunBackup("C");
    const fs::path archive = Drive('c') / "v7copia" / "v7backup.zip";
    // The archive from the good run is kept byte for byte, to compare against after each failing
    // run.
    const std::string previous = zip_testing::ReadBytes(archive);
    for (const winfs::io::Call call : {winfs::io::Call::Write, winfs::io::Call::Fsync, winfs::io::Call::Close}) {
        SCOPED_TRACE(static_cast<int>(call));
        boxes.shown.clear();
        // The next call of this kind fails with EIO; faults are cleared right after the run so the
        // checks and the next round are unaffected.
        winfs::io::FailNext(call, EIO);
        RunBackup("C");
        winfs::io::ClearFaults();
        ASSERT_FALSE(boxes.shown.empty());
        // The engine's number for a failing disk: the copy's own, not the archive's (57).
        EXPECT_EQ(boxes.shown.back().text,
                  "Copia non effettuata correttamente. Errore numero 3043\r\nErrore del disco o della rete.");
        // The previous archive must be exactly as it was before the failing run.
        EXPECT_TRUE(zip_testing::ReadBytes(archive) == previous);
        EXPECT_EQ(Listing(DatabaseFile().parent_path()), std::vector<std::string>{"vantorima7.mdb"});
    }
}

} // namespace
} // namespace backup_testing
