// Layouts and PDFs are written as new files of their own: whole or not at all,
// with the modes the data has, never through a link at their names.
#include <cerrno>
#include <fstream>
#include <iterator>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QPrinter>
#include <gtest/gtest.h>

#include "report/model/layout_file.h"
#include "report/print/print_output.h"
#include "report/model/whole_file.h"
#include "support/file_size_limit.h"
#include "support/passes_in_a_child.h"
#include "support/pdf_text.h"
#include "support/qt_application.h"
#include "support/temp_dir.h"
#include "winfs/io.h"

namespace {

using namespace report;
namespace fs = std::filesystem;

// Reads the whole file as raw bytes. A file that cannot be opened reads as an empty string.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Uses lstat, so a symbolic link reports its own type rather than its target's. A failed call
// gives 0, which matches no S_IFREG mode.
mode_t ModeOf(const fs::path& file) {
    struct stat st {};
    return ::lstat(file.c_str(), &st) == 0 ? st.st_mode : 0;
}

// Hidden names are listed too, so a temporary file left beside the layout shows up. The names are
// sorted so the lists compare in a fixed order.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

Layout Titled(const std::string& title) {
    Layout layout;
    layout.header.push_back({ItemKind::Text, title, "", 10, 10, 80, 16, true, ValueFormat::Auto});
    return layout;
}

// Restores the umask when it goes.
struct Umask {
    // umask returns the mask it replaces, and the destructor puts that mask back, even when an
    // assertion leaves the test early.
    explicit Umask(mode_t mask) : previous(::umask(mask)) {}
    ~Umask() { ::umask(previous); }
    mode_t previous;
};

TEST(LayoutSave, FollowsTheUmaskKeepsTheModeAndReplacesWhatIsLeftOrLinked) {
    testing_support::TempDir dir;
    const fs::path file = dir.path() / "Fattura.LST";
    std::string error;
    {
        // With umask 077, a newly created layout file is expected to get 0600.
        const Umask mask(077);
        ASSERT_TRUE(SaveLayout(file, Titled("FATTURA"), error)) << error;
        EXPECT_EQ(ModeOf(file), S_IFREG | 0600);
    }
    // The second save, under umask 022, must keep the existing file's 0600 rather than take 0644
    // from the new mask.
    const Umask mask(022);
    ASSERT_TRUE(SaveLayout(file, Titled("FATTURA N."), error)) << error;
    EXPECT_EQ(ModeOf(file), S_IFREG | 0600);   // the layout's own, kept

    // A killed save's temporary file, and a link where the layout was.
    std::ofstream(dir.path() / ".Fattura.LST.KILLED") << "half a layout";
    std::ofstream(dir.path() / "other") << "another file";
    fs::remove(file);
    // A symbolic link to "other" now stands at the layout's name. The save must replace the link
    // with a regular file and leave "other" untouched.
    fs::create_symlink(dir.path() / "other", file);
    ASSERT_TRUE(SaveLayout(file, Titled("FATTURA"), error)) << error;
    EXPECT_EQ(Bytes(dir.path() / "other"), "another file");
    // The link's mode is not carried over; the new file takes 0644 from umask 022.
    EXPECT_EQ(ModeOf(file), S_IFREG | 0644);
    EXPECT_EQ(Listing(dir.path()), (std::vector<std::string>{"Fattura.LST", "other"}));
}

TEST(LayoutSave, LeavesTheUsersOwnHiddenFilesBesideIt) {
    testing_support::TempDir dir;
    const fs::path file = dir.path() / "Fattura.LST";
    // Names near a killed save's leftover (".Fattura.LST." and six letters or digits), none of them one.
    const std::vector<std::string> theirs = {".abc123", ".Fattura.LST.bak", ".Fattura.LST.abc12-",
                                             ".fattura.lst.abc123", ".Fattura.abc123", "Fattura.LST.abc123"};
    // Each of these names only resembles a leftover temporary file, so the save must leave every
    // one of them in place.
    for (const std::string& name : theirs) std::ofstream(dir.path() / name) << "the user's";
    std::string error;
    ASSERT_TRUE(SaveLayout(file, Titled("FATTURA"), error)) << error;
    std::vector<std::string> expected = theirs;
    expected.push_back("Fattura.LST");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Listing(dir.path()), expected);
}

// A folder holding one layout saved before, and the bytes it was saved as.
class LayoutSavedBefore : public testing::Test {
protected:
    // Saves the layout once and keeps its bytes, so that each test can check the file is unchanged
    // after a failed save.
    void SetUp() override {
        ASSERT_TRUE(SaveLayout(file, Titled("FATTURA"), error)) << error;
        before = Bytes(file);
    }
    // dir must be declared before file, because members are initialised in declaration order and
    // file is built from dir.path().
    testing_support::TempDir dir;
    const fs::path file = dir.path() / "Fattura.LST";
    std::string error;
    std::string before;
};

TEST_F(LayoutSavedBefore, OnAFullDiskFailsAndLeavesTheLayoutAsItWas) {
    Layout larger = Titled("FATTURA");
    // 201 header items, so the new layout is larger than the size limit allows.
    for (int i = 0; i < 200; ++i) larger.header.push_back(larger.header.front());
    {
        // Limits file sizes to 100 bytes more than the first save's. The limit is lifted when this
        // block ends, before the checks below run.
        const testing_support::FileSizeLimit full(before.size() + 100);
        EXPECT_FALSE(SaveLayout(file, larger, error));
    }
    EXPECT_EQ(error, "Disco pieno.");
    EXPECT_TRUE(Bytes(file) == before);
    // No temporary file may be left behind after the failed save.
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"Fattura.LST"});
}

TEST_F(LayoutSavedBefore, AReadOnlyFileOrAnotherUsersIsNeverReplacedAndAnOwnerNotKeptIsTold) {
    // Read-only for everyone, so even the owner's save must be refused and the mode must stay
    // 0444.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_FALSE(SaveLayout(file, Titled("ALTRO"), error));
    EXPECT_EQ(error, "Permesso negato. Il file è di sola lettura.");
    EXPECT_EQ(Bytes(file), before);
    EXPECT_EQ(ModeOf(file), S_IFREG | 0444);
    // Making files owned by another user needs root, so the rest of the test is skipped for other
    // users.
    if (::geteuid() != 0) GTEST_SKIP() << "the other users' files need root to be made";

    // Replaced by root, a file keeps its owner and group.
    constexpr uid_t kOther = 65534;
    const fs::path office = dir.path() / "ufficio";
    fs::create_directory(office);
    ::chmod(dir.path().c_str(), 0711);
    // Hands the folder to user 65534, so that inside it he may create and rename files.
    ASSERT_EQ(::chown(office.c_str(), kOther, kOther), 0);
    const fs::path theirs = office / "Fattura.LST", shared = office / "Comune.LST";
    // theirs is root's file with the default mode. shared is made writable by anyone just below.
    std::ofstream(theirs) << "di root";
    std::ofstream(shared) << "di root";
    ::chmod(shared.c_str(), 0666);
    // Root replaces a file owned by 65534. The new file must keep that owner and group, and the
    // not-kept message stays empty.
    ASSERT_TRUE(WriteWhole(office / "Altro.LST", "x", error)) << error;
    ASSERT_EQ(::chown((office / "Altro.LST").c_str(), kOther, kOther), 0);
    std::string lost = "?";
    ASSERT_TRUE(WriteWhole(office / "Altro.LST", "y", error, &lost)) << error;
    struct stat st {};
    ::lstat((office / "Altro.LST").c_str(), &st);
    EXPECT_EQ(st.st_uid, kOther);
    EXPECT_EQ(st.st_gid, kOther);
    EXPECT_EQ(lost, "");

    // In a folder of his own, a user may not replace root's file; one he may write loses its owner, told.
    EXPECT_TRUE(testing_support::PassesInAChildWithin(10, [&] {
        // Supplementary groups are dropped and the group is changed before the user, because once
        // the user is no longer root the group can no longer be changed.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kOther) != 0 || ::setuid(kOther) != 0) return false;
        std::string why, notKept;
        // root's read-only file must be refused with this exact message.
        const bool refused = !WriteWhole(theirs, "mio", why) && why == "Permesso negato. Il file è di root e non è scrivibile.";
        // The writable shared file is replaced, but the new file belongs to 65534. The message
        // must say that root as owner and as group were both lost.
        const bool told = WriteWhole(shared, "mio", why, &notKept) &&
                          notKept.rfind("Il file ha perso il proprietario root (ora ", 0) == 0 &&
                          notKept.find(" e il gruppo root (ora ") != std::string::npos;
        return refused && told;
    }));
    EXPECT_EQ(Bytes(theirs), "di root");
    EXPECT_EQ(Bytes(shared), "mio");
}

TEST(PdfFile, ALinkAtItsNameIsReplacedNeverFollowedAndANewOneFollowsTheUmask) {
    testing_support::EnsureQtApplication();
    testing_support::TempDir dir;
    const fs::path pdf = dir.path() / "Fattura.pdf";
    std::ofstream(dir.path() / "other") << "another file";
    fs::create_symlink(dir.path() / "other", pdf);
    // Under umask 027, the new PDF is expected to get mode 0640.
    const Umask mask(027);
    Page page;
    page.texts.push_back({QRectF(10, 10, 80, 10), QStringLiteral("FATTURA")});
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    PreparePrinter(printer, Layout{});
    ASSERT_TRUE(PrintPages(printer, {page}));
    // The link was not followed: "other" keeps its bytes, and the PDF is a regular file at its own
    // name.
    EXPECT_EQ(Bytes(dir.path() / "other"), "another file");
    EXPECT_EQ(ModeOf(pdf), S_IFREG | 0640);
    EXPECT_NE(report_testing::PdfText(pdf).find("FATTURA"), std::string::npos);
    EXPECT_EQ(Listing(dir.path()), (std::vector<std::string>{"Fattura.pdf", "other"}));
}

// The calls by which a layout or a PDF reaches the disk, made to fail in turn:
// each failure is told with its cause, and until the rename the file at the
// name stays as it was.
struct FailingCall {
    winfs::io::Call call;
    const char* name;
};
// The four calls in the order a write reaches the disk. Each one is made to fail with EIO in turn.
constexpr FailingCall kBeforeTheRename[] = {{winfs::io::Call::Write, "write"},
                                            {winfs::io::Call::Fsync, "fsync"},
                                            {winfs::io::Call::Close, "close"},
                                            {winfs::io::Call::Rename, "rename"}};
const std::string kDeviceError = "Errore di I/O della periferica.";

struct Faults {
    // Clears any armed fault on every exit, so an assertion that leaves early cannot carry a fault
    // into later tests.
    ~Faults() { winfs::io::ClearFaults(); }
};

TEST_F(LayoutSavedBefore, AFailingDiskCallIsToldAndKeepsTheLayout) {
    const Faults clear;
    for (const FailingCall& failing : kBeforeTheRename) {
        SCOPED_TRACE(failing.name);
        error.clear();
        // Arms a single EIO failure for the next call of this kind. It is cleared right after, so
        // the next round starts clean.
        winfs::io::FailNext(failing.call, EIO);
        EXPECT_FALSE(SaveLayout(file, Titled("FATTURA N."), error));
        winfs::io::ClearFaults();
        EXPECT_EQ(error, kDeviceError);
        EXPECT_TRUE(Bytes(file) == before);
        EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"Fattura.LST"});
    }
    // A failing folder sync, which comes after the rename, must still be reported with the device
    // message. Here only the message is checked.
    winfs::io::FailNext(winfs::io::Call::FolderSync, EIO);
    EXPECT_FALSE(SaveLayout(file, Titled("FATTURA N."), error));
    EXPECT_EQ(error, kDeviceError);
}

class PdfOutput : public ::testing::Test {
protected:
    PdfOutput() : printer(QPrinter::HighResolution) {
        page.texts.push_back({QRectF(10, 10, 80, 10), QStringLiteral("FATTURA")});
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        PreparePrinter(printer, Layout{});
    }
    void TearDown() override { winfs::io::ClearFaults(); }

    // Declared before printer, so its initialiser makes sure a Qt application exists before the
    // QPrinter is built. The comma expression then yields true.
    const bool application_ = (testing_support::EnsureQtApplication(), true);   // before the printer
    testing_support::TempDir dir;
    const fs::path pdf = dir.path() / "Fattura.pdf";
    Page page;
    QPrinter printer;
};

TEST_F(PdfOutput, AFailingDiskCallIsToldAndKeepsThePdf) {
    ASSERT_TRUE(PrintPages(printer, {page}));
    const std::string before = Bytes(pdf);
    // The PDF's bytes go through Qt's own writes: the calls after them.
    for (const FailingCall& failing : kBeforeTheRename) {
        if (failing.call == winfs::io::Call::Write) continue;
        SCOPED_TRACE(failing.name);
        std::string failure;
        winfs::io::FailNext(failing.call, EIO);
        // The fourth argument receives the failure's message.
        EXPECT_FALSE(PrintPages(printer, {page}, {}, &failure));
        winfs::io::ClearFaults();
        EXPECT_EQ(failure, kDeviceError);
        EXPECT_TRUE(Bytes(pdf) == before);
        EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"Fattura.pdf"});
    }
    std::string failure;
    winfs::io::FailNext(winfs::io::Call::FolderSync, EIO);
    EXPECT_FALSE(PrintPages(printer, {page}, {}, &failure));
    EXPECT_EQ(failure, kDeviceError);
}

// Another user takes the new PDF away and plants a link at the name it had,
// just before it is put in place: it is not reported printed.
TEST_F(PdfOutput, ANameTakenOverWhileItIsPutInPlaceIsNotReportedPrinted) {
    std::ofstream(dir.path() / "other") << "another file";
    // Runs just before the next rename. It moves the temporary PDF, whose name starts with
    // ".Fattura.pdf.", to "taken", and plants a link to "other" under the temporary name.
    winfs::io::BeforeNext(winfs::io::Call::Rename, [&] {
        for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
            if (entry.path().filename().string().rfind(".Fattura.pdf.", 0) != 0) continue;
            fs::rename(entry.path(), dir.path() / "taken");
            fs::create_symlink(dir.path() / "other", entry.path());
        }
    });
    std::string failure;
    EXPECT_FALSE(PrintPages(printer, {page}, {}, &failure));
    EXPECT_EQ(failure, "Il file scritto non si trova al suo nome: un altro file ne ha preso il posto.");
    // Even with the link in place, "other" is never written through.
    EXPECT_EQ(Bytes(dir.path() / "other"), "another file");
}

} // namespace
