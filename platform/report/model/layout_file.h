#pragma once
// Layout files: JSON text of our own ({"format": "vantorima-layout", ...}),
// whatever the name ends in (.LST).
#include <filesystem>
#include <string>

#include "report/model/layout.h"

namespace report {

// Newer: a layout of a later format than this program knows; it is neither
// shown nor overwritten. Invalid: ours, but holding values of the wrong type,
// out of their range (a paper side outside 50-1000 mm, a text too long to
// show) or missing; it may be kept aside as a damaged file.
enum class LayoutLoad { Loaded, Missing, Unreadable, Newer, Invalid };

// Reads a host file into layout; layout is untouched unless Loaded. Every
// value is read as typed, never made up: those that cannot be taken are
// named in reason, one a line, and the file is Invalid. A file too large to
// show is Unreadable, its size in reason, before it is read.
LayoutLoad LoadLayout(const std::filesystem::path& file, Layout& layout, std::string* reason = nullptr);

// Whether a file that does not load is a layout of ours all the same (it
// names our format, or is empty): a damaged layout, not another program's file.
bool IsDamagedLayout(const std::filesystem::path& file);

// Writes the layout whole or not at all (a temporary file beside it, then a
// rename), so a crash never leaves half a layout; false with the system's
// reason in the operator's words ("Permesso negato.", "Disco pieno.") on failure.
// stamp, when given, receives the FileStamp of what was written; lost, what
// of the old file's owner and group the new one could not keep (WriteWhole).
// A read-only file is never replaced.
bool SaveLayout(const std::filesystem::path& file, const Layout& layout, std::string& error,
                std::string* stamp = nullptr, std::string* lost = nullptr);

// What tells one state of a file from another: its size and a hash of its
// bytes; empty when the file does not exist.
std::string FileStamp(const std::filesystem::path& file);

} // namespace report
