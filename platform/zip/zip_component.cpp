/*
 * Runs the component's compress, extract and test operations, each wrapped by Run so that any
 * escaping fault becomes a 16-bit result number. ErrorOf later turns that number back into a
 * runtime error with a description. Compression optionally lets the CompressCopy handler copy the
 * source into a scratch folder, builds a one-entry zip there and places it on the media.
 * Extraction and testing first gather the archive from its media, joining spanned parts, then read
 * it through ZipReader. Disk requests from either direction go through RequestDisk to the
 * DiskRequest handler.
 */
#include "zip/zip_component.h"

#include <exception>
#include <new>

#include <sys/stat.h>

#include "winfs/error_descriptions.h"
#include "winfs/error_numbers.h"
#include "winfs/new_files.h"
#include "winfs/paths.h"
#include "winfs/runtime_error.h"
#include "zip/entry_extract.h"
#include "zip/host_file.h"
#include "zip/libzip_archive.h"
#include "zip/media.h"
#include "zip/zip_errors.h"

namespace fs = std::filesystem;

namespace zipcomp {

namespace {

using namespace detail;

// Faults become the result number, the handlers' numbered errors as much as
// the component's own: nothing but a number leaves an operation.
template <class Body>
std::int16_t Run(std::string& handlerDescription, Body&& body) {
    // Cleared first, so ErrorOf never shows the description left by an earlier operation's
    // handler.
    handlerDescription.clear();
    try {
        body();
        return kSuccess;
    } catch (const Failure& failure) {
        // The component's own faults already carry the number to return.
        return failure.number;
    } catch (const vb::RuntimeError& error) {
        // A handler's error keeps its text here, for ErrorOf to use when the number has no
        // built-in description.
        handlerDescription = error.Description();
        return static_cast<std::int16_t>(error.Number());
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    } catch (const std::exception&) {
        // Any other standard exception is reported as an internal error; exceptions not derived
        // from std::exception are not caught here.
        return static_cast<std::int16_t>(vb::kInternalError);
    }
}

// Reading asks for the disks of a spanned archive wherever it lies.
Media ReadingMedia(std::function<void(std::int16_t)> request) {
    // room stays empty: gathering only requests disks and never measures a medium.
    return {.spans = true, .room = nullptr, .request = std::move(request)};
}

// Only the floppy drives take a backup over several media.
bool OnFloppyDrive(const std::string& path) {
    // Only drive letter a or b, in either case, followed by a colon counts: "A:\x.zip" spans,
    // while "C:\x.zip" and a bare "a" do not.
    return path.size() >= 2 && path[1] == ':' && (path[0] == 'a' || path[0] == 'A' || path[0] == 'b' || path[0] == 'B');
}

// The archive is no wider than the database it holds, nor than an archive it
// replaces (or, new, than the umask allows).
mode_t ArchiveMode(const fs::path& database, const fs::path& archive) {
    struct stat st {};
    // Only the permission bits are kept, and a database that cannot be stat'ed counts as 0600. For
    // example, a database at 0644 with ModeToKeep giving 0600 yields 0644 & 0600 = 0600.
    const mode_t data = ::stat(database.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0600;
    return winfs::ModeToKeep(archive) & data;
}

} // namespace

std::optional<vb::RuntimeError> ZipComponent::ErrorOf(std::int16_t result) const {
    if (result == kSuccess) return std::nullopt;
    // A number with a built-in description uses it; otherwise the text captured from the handler's
    // error is used.
    const std::string described = vb::Describe(result);
    return vb::RuntimeError(result, described.empty() ? handlerDescription_ : described);
}

void ZipComponent::RequestDisk(std::int16_t disk) {
    // With no handler set, the request returns at once and the caller checks the drive as it
    // stands, up to its fixed number of tries.
    if (DiskRequest) DiskRequest(disk);
}

std::int16_t ZipComponent::ZipCompress(std::int16_t /*how*/) {
    return Run(handlerDescription_, [this] {
        if (ZipFileSpec.empty() || ZipArchiveName.empty()) Fail(kNothingToDo);
        // The entry is named after the last path component, so a spec ending in a separator gives
        // an empty name and is refused.
        const std::string entry = FileNamePart(ZipFileSpec);
        if (entry.empty()) Fail(kPathFileAccessError);
        fs::path source = winfs::Resolve(ZipFileSpec);
        const fs::path archive = winfs::Resolve(ZipArchiveName);
        // Taken from the original database before source may be redirected to the scratch copy.
        const mode_t mode = ArchiveMode(source, archive);
        // A medium that takes nothing is told before the long copy and compression.
        RequireWritableFolder(archive.parent_path());

        ScratchFolder scratch(TempFolderPath());
        if (CompressCopy) {
            source = scratch.path() / "copy";
            // The handler must write its copy at the given path; the zip is then built from that
            // copy, not from the named file.
            CompressCopy(source.string());
        }
        const fs::path whole = scratch.path() / "whole.zip";
        WriteSingleEntryZip(source, entry, whole);
        // Spanning follows the archive name as typed, and MediumCapacity, when set, replaces the
        // measured free space.
        const Media media{.spans = OnFloppyDrive(ZipArchiveName),
                          .room = [this](const fs::path& a) { return MediumRoom(a, MediumCapacity); },
                          .request = [this](std::int16_t disk) { RequestDisk(disk); }};
        PlaceOnMedia(whole, archive, media, mode);
    });
}

std::int16_t ZipComponent::ZipExtract(std::int16_t /*how*/) {
    return Run(handlerDescription_, [this] {
        const std::string name = FileNamePart(ZipFileSpec);
        // "." and ".." are refused because they would name the target folder or its parent rather
        // than a file.
        if (name.empty() || name == "." || name == ".." || ZipArchiveName.empty() || ZipTargetFolder.empty())
            Fail(kNothingToDo);
        const fs::path folder = winfs::Resolve(ZipTargetFolder);
        RequireFolder(folder);

        ScratchFolder scratch(TempFolderPath());
        const Media media = ReadingMedia([this](std::int16_t disk) { RequestDisk(disk); });
        OpenedArchive opened = GatherFromMedia(winfs::Resolve(ZipArchiveName), scratch.path(), media);
        ZipReader reader(std::move(opened.file), opened.path, false);
        // A name absent from the archive fails before anything is written into the target folder.
        const std::optional<std::uint64_t> index = FindEntry(reader, name);
        if (!index) Fail(kEntryNotFound);
        std::function<void(const fs::path&)> check;
        // Left empty when ExtractCheck is unset, so ExtractEntry receives an empty function.
        if (ExtractCheck) check = [this](const fs::path& extracted) { ExtractCheck(extracted.string()); };
        // TargetRoom, when set, stands in for the folder's measured free space.
        ExtractEntry(reader, *index, folder, name, FolderRoom(folder, TargetRoom), check);
    });
}

std::filesystem::path ZipComponent::TempFolderPath() const {
    // An empty TempFolder stays an empty path instead of being resolved.
    return TempFolder.empty() ? fs::path() : winfs::Resolve(TempFolder);
}

void ZipComponent::RemoveLeftovers(const std::string& folder, const std::string& entryName) {
    const fs::path host = winfs::Resolve(folder);
    // Removes, in the given folder, half-written beside-files for that entry and scratch folders.
    // It then removes scratch folders in the system temporary directory, skipping that step
    // silently when the directory cannot be found.
    winfs::RemoveOurLeftovers(host, winfs::BesideMarker(FileNamePart(entryName)));
    winfs::RemoveOurLeftovers(host, kScratchPrefix);
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    if (!ec) winfs::RemoveOurLeftovers(temp, kScratchPrefix);
}

std::int16_t ZipComponent::ZipTest() {
    return Run(handlerDescription_, [this] {
        if (ZipArchiveName.empty()) Fail(kNothingToDo);
        ScratchFolder scratch(TempFolderPath());
        const Media media = ReadingMedia([this](std::int16_t disk) { RequestDisk(disk); });
        OpenedArchive opened = GatherFromMedia(winfs::Resolve(ZipArchiveName), scratch.path(), media);
        ZipReader reader(std::move(opened.file), opened.path, true);
        // Reading every entry to its end with a discarding sink makes ReadEntry verify each CRC
        // and size; a mismatch throws and becomes the result.
        for (std::uint64_t i = 0; i < reader.EntryCount(); ++i) reader.ReadEntry(i, [](std::string_view) {});
    });
}

} // namespace zipcomp
