// Every open of the archive by a backup's test, a restore or a spanned read is
// one open without waiting nor following a link, and the archive is read
// through it: a FIFO put at the name right after that open is never opened,
// and the read is of the file that was checked. This runner replaces the
// system's open and fopen calls with ones that note each open of the
// archive's name and, once asked, swap a FIFO in right after the first.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "component_fixture.h"
#include "zip/zip_errors.h"

namespace {

constexpr const char* kArchiveName = "v7backup.zip";

struct Watch {
    std::vector<int> opens;     // the flags of each open of the archive's name (-1: by fopen)
    bool swapFifo = false;      // after the next open, move the file away and put a FIFO there
} watch;

bool IsArchive(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return std::strstr(slash ? slash + 1 : path, kArchiveName) != nullptr;
}

void Noted(const char* path, int flags) {
    if (!IsArchive(path)) return;
    watch.opens.push_back(flags);
    if (!watch.swapFifo) return;
    watch.swapFifo = false;
    const std::string moved = std::string(path) + ".moved";
    reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"))(path, moved.c_str());
    ::mkfifo(path, 0600);
}

int RealOpen(const char* path, int flags, mode_t mode) {
    return reinterpret_cast<int (*)(const char*, int, ...)>(dlsym(RTLD_NEXT, "open"))(path, flags, mode);
}

mode_t ModeArgument(int flags, va_list args) {
    return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

} // namespace

extern "C" int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeArgument(flags, args);
    va_end(args);
    const int fd = RealOpen(path, flags, mode);
    Noted(path, flags);
    return fd;
}

extern "C" FILE* fopen(const char* path, const char* how) {
    FILE* file = reinterpret_cast<FILE* (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "fopen"))(path, how);
    Noted(path, -1);
    return file;
}

// The 64-bit names are the same calls here.
extern "C" int open64(const char* path, int flags, ...) __attribute__((alias("open")));
extern "C" FILE* fopen64(const char* path, const char* how) __attribute__((alias("fopen")));

namespace zip_testing {
namespace {

using namespace zipcomp;

class ArchiveOpens : public ComponentTest {
protected:
    void SetUp() override {
        watch = Watch();
        // A blocking open of the FIFO would wait for ever: fail instead.
        ::alarm(60);
    }
    void TearDown() override {
        ::alarm(0);
        watch = Watch();
    }

    static void ExpectEveryOpenChecked() {
        for (int flags : watch.opens) {
            ASSERT_NE(flags, -1) << "the archive was opened by name with fopen";
            EXPECT_EQ(flags & O_ACCMODE, O_RDONLY);
            EXPECT_TRUE((flags & O_NOFOLLOW) && (flags & O_NONBLOCK)) << "flags " << std::hex << flags;
        }
    }
};

TEST_F(ArchiveOpens, TestAndRestoreReadTheFileTheyChecked) {
    ASSERT_EQ(Backup(), 0);
    const fs::path archive = Drive('a') / kArchiveName;

    for (const bool restore : {false, true}) {
        SCOPED_TRACE(restore ? "restore" : "test");
        fs::remove(DatabaseFile());
        watch = Watch();
        watch.swapFifo = true;
        EXPECT_EQ(restore ? Restore() : Test(), 0);
        EXPECT_EQ(watch.opens.size(), 1u);
        ExpectEveryOpenChecked();
        if (restore) {
            EXPECT_TRUE(ReadBytes(DatabaseFile()) == database);
        }
        // Back as it was for the next round.
        fs::remove(archive);
        fs::rename(archive.string() + ".moved", archive);
        if (!restore) WriteBytes(DatabaseFile(), database);
    }
}

TEST_F(ArchiveOpens, BackupReadsBackWhatItWroteWithoutOpeningItsName) {
    const fs::path archive = Drive('c') / "v7copia" / kArchiveName;
    fs::create_directories(archive.parent_path());
    ASSERT_EQ(Backup("c:\\v7copia\\v7backup.zip"), 0);
    for (int flags : watch.opens) EXPECT_NE(flags & O_ACCMODE, O_RDONLY) << "the archive's name was opened to read";
}

} // namespace
} // namespace zip_testing
