// Each call by which a backup or a restore reaches the disk, made to fail in
// turn: the failure is its result, and the archive or the database it was to
// replace stays whole; a name that holds another file once ours was put there
// is not reported written.
#include <cerrno>

#include <unistd.h>

#include "component_fixture.h"
#include "winfs/io.h"
#include "zip/zip_errors.h"

namespace zip_testing {
namespace {

using namespace zipcomp;
using winfs::io::Call;

struct FailingCall {
    Call call;
    const char* name;
};

// The calls that come before the new file takes its name: it never does.
constexpr FailingCall kBeforeTheRename[] = {
    {Call::Write, "write"}, {Call::Fsync, "fsync"}, {Call::Close, "close"}, {Call::Rename, "rename"}};

class DiskCalls : public ComponentTest {
protected:
    void TearDown() override { winfs::io::ClearFaults(); }
};

TEST_F(DiskCalls, FailingBackupKeepsThePreviousArchive) {
    const std::string onC = "c:\\v7copia\\v7backup.zip";
    const fs::path archive = Drive('c') / "v7copia" / "v7backup.zip";
    fs::create_directories(archive.parent_path());
    ASSERT_EQ(Backup(onC), 0);
    const std::string previous = ReadBytes(archive);
    WriteBytes(DatabaseFile(), DatabaseBytes(150000, 9));
    for (const FailingCall& failing : kBeforeTheRename) {
        SCOPED_TRACE(failing.name);
        winfs::io::FailNext(failing.call, EIO);
        EXPECT_EQ(Backup(onC), kDeviceIoError);
        winfs::io::ClearFaults();
        EXPECT_TRUE(ReadBytes(archive) == previous);
        EXPECT_EQ(Listing(archive.parent_path()), std::vector<std::string>{"v7backup.zip"});
    }
    // The folder not synced after the rename: the new archive may not last.
    winfs::io::FailNext(Call::FolderSync, EIO);
    EXPECT_EQ(Backup(onC), kDeviceIoError);
}

TEST_F(DiskCalls, FailingRestoreKeepsTheDatabase) {
    ASSERT_EQ(Backup(), 0);
    WriteBytes(DatabaseFile(), "the database as it is now");
    for (const FailingCall& failing : kBeforeTheRename) {
        SCOPED_TRACE(failing.name);
        winfs::io::FailNext(failing.call, EIO);
        EXPECT_EQ(Restore(), kDeviceIoError);
        winfs::io::ClearFaults();
        EXPECT_TRUE(ReadBytes(DatabaseFile()) == "the database as it is now");
        EXPECT_EQ(Listing(DatabaseFile().parent_path()), std::vector<std::string>{"vantorima7.mdb"});
    }
    winfs::io::FailNext(Call::FolderSync, EIO);
    EXPECT_EQ(Restore(), kDeviceIoError);
}

// Another user moves the new archive away and plants a link at the name it
// had, just before it is put in place: the backup is not reported written.
TEST_F(DiskCalls, BackupWhoseNameIsTakenOverIsNotReportedWritten) {
    const fs::path folder = Drive('c') / "v7copia";
    fs::create_directories(folder);
    WriteBytes(Root() / "someone else's", "someone else's");
    winfs::io::BeforeNext(Call::Rename, [&] {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().rfind(".v7backup.zip.", 0) != 0) continue;
            fs::rename(entry.path(), Root() / "moved");
            fs::create_symlink(Root() / "someone else's", entry.path());
        }
    });
    EXPECT_EQ(Backup("c:\\v7copia\\v7backup.zip"), vb::kNameTakenOver);
    EXPECT_TRUE(ReadBytes(Root() / "someone else's") == "someone else's");
}

// The same on a floppy without room beside the old archive, written in its
// place: the name taken over while the part is flushed.
TEST_F(DiskCalls, ArchiveWrittenInPlaceWhoseNameIsTakenOverIsNotReportedWritten) {
    ASSERT_EQ(Backup(), 0);
    const fs::path archive = Drive('a') / "v7backup.zip";
    zip.MediumCapacity = fs::file_size(archive) + 1024;   // room for one archive, not two
    WriteBytes(Root() / "someone else's", "someone else's");
    winfs::io::BeforeNext(Call::Fsync, [&] {
        fs::rename(archive, Root() / "moved");
        fs::create_symlink(Root() / "someone else's", archive);
    });
    EXPECT_EQ(Backup(), vb::kNameTakenOver);
    EXPECT_TRUE(fs::is_symlink(archive));
    EXPECT_TRUE(ReadBytes(Root() / "someone else's") == "someone else's");
}

} // namespace
} // namespace zip_testing
