/*
 * Adapts libzip to the zip component: WriteSingleEntryZip builds a one-entry deflated archive from
 * a host file, and ZipReader opens an archive through a descriptor it is given, then names, sizes
 * and streams its entries. Each libzip failure passes through NumberFor, which turns a libzip code
 * and its system errno into the component's result numbers, and Fail then throws. The reader never
 * opens the archive by name: SourceOver gives libzip a FILE over a duplicate of the descriptor,
 * which libzip then owns. ReadEntry holds the bytes actually inflated against the size the
 * directory declares.
 */
#include "zip/libzip_archive.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <zip.h>

#include "zip/host_file.h"
#include "zip/zip_errors.h"

namespace fs = std::filesystem;

namespace zipcomp::detail {

namespace {

// libzip says "not a zip" for an archive cut short before its directory; one
// that still opens with a local header was a zip once.
bool StartsWithLocalHeader(int fd, const fs::path& path) {
    char head[4] = {};
    // Compares with the four-byte signature each zip local header begins with; with the default
    // descriptor of -1 nothing is read, so the answer is kNotAZip.
    return fd >= 0 && ReadUpTo(fd, 0, head, sizeof head, path) == sizeof head &&
           std::memcmp(head, "PK\x03\x04", 4) == 0;
}

// `archive`: the descriptor the archive is read through, when one is.
std::int16_t NumberFor(int zipCode, int systemCode, const fs::path& path, int archive = -1) {
    switch (zipCode) {
    case ZIP_ER_MEMORY: return kOutOfMemory;
    case ZIP_ER_NOENT: return NumberForErrno(ENOENT, path);
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_WRITE:
        // A write that took only part of its data (libzip says EINTR): no room.
        if (systemCode == 0 || systemCode == EINTR) return kDiskFull;
        return NumberForErrno(systemCode, path);
    case ZIP_ER_SEEK:
    case ZIP_ER_CLOSE:
    case ZIP_ER_RENAME:
    case ZIP_ER_TMPOPEN:
    case ZIP_ER_TELL:
    case ZIP_ER_REMOVE:
        // With no errno the fault is taken as the device's.
        return systemCode != 0 ? NumberForErrno(systemCode, path) : std::int16_t{kDeviceIoError};
    case ZIP_ER_NOZIP: return StartsWithLocalHeader(archive, path) ? std::int16_t{kDamagedArchive} : std::int16_t{kNotAZip};
    case ZIP_ER_CRC: return kCrcFailed;
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_MULTIDISK: return kUnsupported;
    default: return kDamagedArchive;  // INCONS, EOF, ZLIB, COMPRESSED_DATA ...
    }
}

[[noreturn]] void FailWith(zip_error_t* error, const fs::path& path) {
    // No descriptor is passed, so a NOZIP here is always kNotAZip.
    const std::int16_t number = NumberFor(zip_error_code_zip(error), zip_error_code_system(error), path);
    Fail(number);
}

// A libzip source over a descriptor of its own (a duplicate of `fd`), read at
// the offsets it asks for; freeing the source closes it.
zip_source_t* SourceOver(int fd, const fs::path& path) {
    // A duplicate, so the close libzip does on its FILE ends only the copy and the caller's Fd
    // stays open.
    Fd own(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    if (own.get() < 0) Fail(NumberForErrno(errno, path));
    FILE* file = ::fdopen(own.get(), "rb");
    if (file == nullptr) Fail(NumberForErrno(errno, path));
    // Once fdopen has succeeded the FILE owns the descriptor; before that, a failure lets `own`
    // close it.
    own.Release();
    zip_error_t error;
    zip_error_init(&error);
    // Offset 0 and length -1: the whole file.
    zip_source_t* source = zip_source_filep_create(file, 0, -1, &error);
    if (source == nullptr) {
        // Closing the FILE also closes the duplicate descriptor.
        std::fclose(file);
        const std::int16_t number = NumberFor(zip_error_code_zip(&error), zip_error_code_system(&error), path);
        // Freed before Fail, which throws and would skip it.
        zip_error_fini(&error);
        Fail(number);
    }
    zip_error_fini(&error);
    return source;
}

} // namespace

void WriteSingleEntryZip(const fs::path& source, const std::string& entryName, const fs::path& target) {
    // Opening it first gives the plain file faults (53, 76, 70) their numbers.
    Fd probe = OpenForReading(source);
    // Closed at once: zip_source_file opens the source again by name.
    probe.Close(source);

    int code = 0;
    ::zip* archive = zip_open(target.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    // zip_open gives only a zip code, so the errno left after the call goes along as the system
    // code.
    if (archive == nullptr) Fail(NumberFor(code, errno, target));
    zip_source_t* data = zip_source_file(archive, source.c_str(), 0, -1);
    if (data == nullptr) {
        const std::int16_t number = NumberFor(zip_error_code_zip(zip_get_error(archive)),
                                              zip_error_code_system(zip_get_error(archive)), source);
        zip_discard(archive);
        Fail(number);
    }
    const zip_int64_t index = zip_file_add(archive, entryName.c_str(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    // Level 0 asks for libzip's default deflate level.
    if (index < 0 || zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0) != 0) {
        // A failed zip_file_add leaves the source to the caller; after a successful add the
        // archive owns it and zip_discard frees it.
        if (index < 0) zip_source_free(data);
        const std::int16_t number = NumberFor(zip_error_code_zip(zip_get_error(archive)),
                                              zip_error_code_system(zip_get_error(archive)), target);
        zip_discard(archive);
        Fail(number);
    }
    // The archive is written here, reading and deflating the source only now, which is why a
    // source fault shows up at this call.
    if (zip_close(archive) != 0) {
        // The source is read while closing: a fault there names the source.
        zip_error_t* error = zip_get_error(archive);
        const int zipCode = zip_error_code_zip(error);
        const bool readFault = zipCode == ZIP_ER_READ || zipCode == ZIP_ER_OPEN;
        const std::int16_t number = NumberFor(zipCode, zip_error_code_system(error), readFault ? source : target);
        // A failed zip_close leaves the archive open, so it is discarded.
        zip_discard(archive);
        Fail(number);
    }
}

// `archive` is taken by value and closed when the constructor returns; libzip keeps reading
// through the duplicate SourceOver made.
ZipReader::ZipReader(Fd archive, const fs::path& path, bool checkConsistency) : path_(path) {
    zip_source_t* source = SourceOver(archive.get(), path);
    zip_error_t error;
    zip_error_init(&error);
    // ZIP_CHECKCONS adds libzip's consistency checks when opening.
    archive_ = zip_open_from_source(source, ZIP_RDONLY | (checkConsistency ? ZIP_CHECKCONS : 0), &error);
    if (archive_ == nullptr) {
        // A failed open leaves the source to the caller; freeing it closes the duplicate while
        // `archive` stays open for StartsWithLocalHeader.
        zip_source_free(source);
        const std::int16_t number =
            NumberFor(zip_error_code_zip(&error), zip_error_code_system(&error), path, archive.get());
        zip_error_fini(&error);
        Fail(number);
    }
    zip_error_fini(&error);
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    // A negative count, libzip's error, is taken as no entries.
    count_ = count > 0 ? static_cast<std::uint64_t>(count) : 0;
}

ZipReader::~ZipReader() {
    if (archive_ != nullptr) zip_discard(archive_);
}

std::string ZipReader::EntryName(std::uint64_t index) const {
    // ZIP_FL_ENC_GUESS converts names that carry no UTF-8 flag; a null name, as for a bad index,
    // becomes "".
    const char* name = zip_get_name(archive_, index, ZIP_FL_ENC_GUESS);
    return name ? std::string(name) : std::string();
}

bool ZipReader::IsLink(std::uint64_t index) const {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive_, index, 0, &system, &attributes) != 0) return false;
    // Unix external attributes carry the mode in their upper 16 bits: a link stored as 0120777
    // shifted left by 16 gives S_IFLNK.
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

std::uint64_t ZipReader::DeclaredSize(std::uint64_t index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, index, 0, &stat) != 0) FailWith(zip_get_error(archive_), path_);
    // 0 also when the directory gives no size, so 0 may mean unknown as well as empty.
    return (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
}

void ZipReader::ReadEntry(std::uint64_t index, const std::function<void(std::string_view)>& sink) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // Stated first to learn the declared size the loop checks against.
    if (zip_stat_index(archive_, index, 0, &stat) != 0) FailWith(zip_get_error(archive_), path_);
    zip_file_t* file = zip_fopen_index(archive_, index, 0);
    if (file == nullptr) FailWith(zip_get_error(archive_), path_);

    std::vector<char> buffer(1 << 16);
    std::uint64_t total = 0;
    try {
        for (;;) {
            const zip_int64_t n = zip_fread(file, buffer.data(), buffer.size());
            if (n < 0) FailWith(zip_file_get_error(file), path_);
            if (n == 0) break;
            total += static_cast<std::uint64_t>(n);
            // More than it declared: a bomb, or a directory that lies.
            if ((stat.valid & ZIP_STAT_SIZE) && total > stat.size) Fail(kDamagedArchive);
            sink(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
        }
    } catch (...) {
        zip_fclose(file);
        throw;
    }
    const int closed = zip_fclose(file);
    // zip_fclose returns a libzip code, passed with no system code.
    if (closed != 0) Fail(NumberFor(closed, 0, path_));
    // Declared 1000 and only 900 inflated is kDamagedArchive; an overshoot was already caught in
    // the loop before sink saw the extra bytes.
    if ((stat.valid & ZIP_STAT_SIZE) && total != stat.size) Fail(kDamagedArchive);
}

} // namespace zipcomp::detail
