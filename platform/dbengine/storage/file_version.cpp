// Whether another program committed to the file since a read: asked at every
// row a walk makes current, so it must cost less than a system call.
#include <dirent.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <cstdlib>

#include "dbengine/storage/connection.h"

namespace dao {

namespace {

constexpr std::size_t kHeaderBytes = 100;
constexpr int kWriteFormatAt = 18;   // 1 rollback journal, 2 WAL
constexpr int kReadFormatAt = 19;
constexpr int kCounterAt = 24;       // the file change counter, bumped by every commit in rollback mode
constexpr std::uint64_t kWalVersion = std::uint64_t{1} << 63;   // data_version's answers, apart from the counter's

// A descriptor this process already holds on the file (the storage's own),
// so that mapping it opens and closes none: closing any descriptor of a file
// drops every lock the process holds on it, the storage's too.
int HeldDescriptorOf(unsigned long long device, unsigned long long inode) {
    DIR* folder = ::opendir("/proc/self/fd");
    if (!folder) return -1;
    int found = -1;
    while (const dirent* entry = ::readdir(folder)) {
        const int fd = std::atoi(entry->d_name);
        struct stat st {};
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9' || fd == ::dirfd(folder) || ::fstat(fd, &st) != 0) continue;
        if (S_ISREG(st.st_mode) && st.st_dev == device && st.st_ino == inode &&
            st.st_size >= static_cast<off_t>(kHeaderBytes)) {
            found = fd;
            break;
        }
    }
    ::closedir(folder);
    return found;
}

} // namespace

// The header as the file holds it now, through a shared mapping of its first
// page (null when it cannot be had). A file another program cut to nothing
// would fault on reading it, as under SQLite's own mapped reads; a database
// never shrinks below its first page.
const volatile unsigned char* Connection::MappedHeader() {
    if (headerTried_) return header_;
    headerTried_ = true;
    const int fd = HeldDescriptorOf(device_, inode_);
    if (fd < 0) return nullptr;
    void* mapped = ::mmap(nullptr, kHeaderBytes, PROT_READ, MAP_SHARED, fd, 0);
    if (mapped != MAP_FAILED) header_ = static_cast<const unsigned char*>(mapped);
    return header_;
}

void Connection::UnmapHeader() noexcept {
    if (header_) ::munmap(const_cast<unsigned char*>(header_), kHeaderBytes);
    header_ = nullptr;
}

std::uint64_t Connection::FileVersion() {
    const volatile unsigned char* head = MappedHeader();
    // Read without a lock: a commit under way shows as a change, at worst one too many.
    if (head && head[kWriteFormatAt] == 1 && head[kReadFormatAt] == 1) {
        const volatile unsigned char* c = head + kCounterAt;
        return (std::uint64_t{c[0]} << 24) | (std::uint64_t{c[1]} << 16) | (std::uint64_t{c[2]} << 8) | c[3];
    }
    // WAL mode keeps the counter still, and a header not mapped cannot be read:
    // SQLite's own count of others' commits serves.
    return kWalVersion | static_cast<std::uint64_t>(Stamp("data_version").dataVersion);
}

} // namespace dao
