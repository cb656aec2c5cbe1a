#pragma once
// The system calls by which the files the programs write reach the disk:
// write, fsync, close, rename and the sync of a folder. Every writer goes
// through them, so that a test can make one fail (FailNext) and see the
// writer report it and keep the old file whole.
#include <cstddef>
#include <filesystem>
#include <functional>

#include <sys/types.h>

namespace winfs::io {

enum class Call { Write, Fsync, Close, Rename, FolderSync, Count };

ssize_t Write(int fd, const void* data, std::size_t length);
ssize_t WriteAt(int fd, const void* data, std::size_t length, off_t offset);
// All of `data` written (from `offset` in the second), a call cut short or
// interrupted tried again with the rest (which then says why: a full disk, a
// file size limit): 0, or the errno of the write that failed (ENOSPC for one
// that took nothing: no room).
int WriteAll(int fd, const void* data, std::size_t length);
int WriteAllAt(int fd, const void* data, std::size_t length, off_t offset);
int Fsync(int fd);
// Fsync as the writers of new files want it: 0, or the errno; a file system
// that cannot sync (EINVAL) or a read-only one (EROFS) has nothing to flush.
int FlushFile(int fd);
int Close(int fd);
// rename(2): `to` is replaced in one step, never free meanwhile.
int Rename(const char* from, const char* to);
// Swaps the two names in one step (renameat2 RENAME_EXCHANGE); -1 with
// errno EINVAL or ENOSYS where the file system cannot.
int Exchange(const char* first, const char* second);

// Syncs a folder so that a rename in it lasts: 0, or the errno of the open or
// the sync. A file system that cannot sync folders (EINVAL) has nothing to do.
int SyncFolder(const std::filesystem::path& folder);

// For tests: the call `skip` calls from now of that kind fails with `err`
// (errno set, nothing done), once. ClearFaults forgets every planned failure.
void FailNext(Call call, int err, int skip = 0);
// For tests: runs `action` (what another program does meanwhile) just before
// the call `skip` calls from now of that kind, which then goes on as usual.
void BeforeNext(Call call, std::function<void()> action, int skip = 0);
void ClearFaults();

} // namespace winfs::io
