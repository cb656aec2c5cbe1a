#include "report/model/whole_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>

#include "report/model/layout_file.h"
#include "winfs/account_names.h"
#include "winfs/error_descriptions.h"
#include "winfs/file_errors.h"
#include "winfs/io.h"
#include "winfs/new_files.h"

namespace report {

namespace {

std::string Reason(int err, const std::filesystem::path& file) {
    return vb::Describe(winfs::detail::NumberForFileErrno(err, file));
}

// Why a file that is there may not be replaced, or empty. A rename would
// pass over both, since it asks only the folder.
std::string RefusedReplacing(const std::filesystem::path& file, const struct stat& old) {
    if ((old.st_mode & 0222) == 0) return Reason(EACCES, file) + " Il file è di sola lettura.";
    if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM))
        return Reason(EACCES, file) + " Il file è di " + winfs::UserName(old.st_uid) + " e non è scrivibile.";
    return {};
}

// Gives the new file the old one's owner and group as far as this user may;
// answers what it could not keep.
std::string KeepOwner(int fd, const struct stat& old) {
    struct stat made {};
    if (::fstat(fd, &made) != 0 || (made.st_uid == old.st_uid && made.st_gid == old.st_gid)) return {};
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    if (::fstat(fd, &made) != 0) return {};
    std::string lost;
    if (made.st_uid != old.st_uid)
        lost = "il proprietario " + winfs::UserName(old.st_uid) + " (ora " + winfs::UserName(made.st_uid) + ")";
    if (made.st_gid != old.st_gid)
        lost += (lost.empty() ? "" : " e ") + std::string("il gruppo ") + winfs::GroupName(old.st_gid) + " (ora " +
                winfs::GroupName(made.st_gid) + ")";
    return lost.empty() ? lost : "Il file ha perso " + lost + ".";
}

} // namespace

bool WriteWhole(const std::filesystem::path& file, const std::string& bytes, std::string& error, std::string* lost) {
    struct stat old {};
    const bool replacing = ::lstat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    if (replacing) {
        error = RefusedReplacing(file, old);
        if (!error.empty()) return false;
    }
    // What a killed save left beside the file only takes room.
    winfs::RemoveOurLeftovers(file.parent_path(), winfs::BesideMarker(file));
    winfs::FileBeside temp(file);
    int err = temp.error();
    if (!err) err = winfs::io::WriteAll(temp.fd(), bytes.data(), bytes.size());
    // The owner before the mode: a change of owner may clear mode bits.
    const std::string notKept = !err && replacing ? KeepOwner(temp.fd(), old) : std::string();
    if (!err) err = temp.Finish(winfs::ModeToKeep(file));
    if (!err) err = temp.Install();
    if (err) error = Reason(err, file);
    if (!err && lost) *lost = notKept;
    return err == 0;
}

std::string FileBytes(const std::filesystem::path& file, std::string& error) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = Reason(errno, file);
        return {};
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = Reason(errno, file);
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

std::string FileStamp(const std::filesystem::path& file) {
    QFile in(QString::fromStdString(file.string()));
    if (!in.exists()) return {};
    if (!in.open(QIODevice::ReadOnly)) return "?";   // unreadable: differs from any state read
    return StampOf(in.readAll().toStdString());
}

std::string StampOf(const std::string& bytes) {
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                 QCryptographicHash::Sha256);
    return std::to_string(bytes.size()) + ":" + hash.toHex().toStdString();
}

} // namespace report
