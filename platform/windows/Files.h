#pragma once
// File handles with the behaviour of the Win32 file functions and of their
// run-time library wrappers (FileOpen, FileCreate, FileRead ...).
//
// Every failure answers INVALID_HANDLE_VALUE, -1 or false and sets the calling
// thread's last error (platform/windows/ErrorCodes.h) to a DOS code mapped from
// errno. A THandle is the POSIX descriptor itself, so it may be handed to POSIX
// calls, but it must be closed with FileClose.
//
// Share modes are emulated with advisory open-file-description locks on bytes far
// beyond any real file end, so they hold between processes and between two handles
// of one process alike, and only among handles opened through these functions. An
// open succeeds only when every other handle of the file shares the access it asks
// for and it shares the access every other handle has; otherwise it fails with
// ERROR_SHARING_VIOLATION. As on Win32, fmShareCompat (0) shares nothing.
//
// Writing through a handle restamps the file's modification time with the precise
// clock when the handle is flushed or closed, so FileAge sees every rewrite, also
// two of equal size within one tick of the file system's clock.
#include <cstdint>

#include "platform/rtl/Exceptions.h"

using THandle = int;
constexpr THandle INVALID_HANDLE_VALUE = -1;

constexpr unsigned fmOpenRead = 0x0000;
constexpr unsigned fmOpenWrite = 0x0001;
constexpr unsigned fmOpenReadWrite = 0x0002;
constexpr unsigned fmShareCompat = 0x0000;
constexpr unsigned fmShareExclusive = 0x0010;
constexpr unsigned fmShareDenyWrite = 0x0020;
constexpr unsigned fmShareDenyRead = 0x0030;
constexpr unsigned fmShareDenyNone = 0x0040;

// Opens an existing file; Mode is one access value or'ed with one share value.
THandle FileOpen(const AnsiString& FileName, unsigned Mode);
// Creates the file or empties an existing one, open for reading and writing. Mode
// holds the share value only. A file that another handle keeps open is not emptied.
THandle FileCreate(const AnsiString& FileName, unsigned Mode = fmShareExclusive);
// Opens the file, creating it empty when it is missing (Win32 OPEN_ALWAYS): the
// way to get something to lock before the first version of a file exists.
THandle FileOpenOrCreate(const AnsiString& FileName, unsigned Mode);

// Read or write all Count bytes (a read stops early only at the end of the file)
// and answer the count transferred, or -1.
int FileRead(THandle Handle, void* Buffer, int Count);
int FileWrite(THandle Handle, const void* Buffer, int Count);
// Origin 0 from the start, 1 from the current position, 2 from the end. Answers the
// new position, or -1.
std::int64_t FileSeek(THandle Handle, std::int64_t Offset, int Origin);
bool FileClose(THandle Handle);
// Restamps a written file and forces its data to the disk.
bool FileFlush(THandle Handle);
std::int64_t FileSize(THandle Handle);
// The age (see FileAge) of the file the handle is open on.
std::int64_t FileGetDate(THandle Handle);

// What tells one state of a file from another: which file it is and when and how
// it was last written.
struct TFileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::int64_t Size = -1;
    std::int64_t ModifiedNs = 0;

    bool operator==(const TFileIdentity&) const = default;
    // The age that FileAge and FileGetDate answer for the file in this state.
    std::int64_t Age() const;
};
// The file the handle is open on, as it was when the handle was opened (no system
// call); false for an unknown handle.
bool FileOpenedIdentity(THandle Handle, TFileIdentity& Identity);
// Reads up to Count bytes at Offset without moving the handle's position; answers
// the count read (fewer only at the end of the file) or -1.
int FileReadAt(THandle Handle, void* Buffer, int Count, std::int64_t Offset);

// An exclusive lock on the whole file, apart from the share modes: for a
// read-copy-replace that must not run twice at once. It lives with the handle, so
// a second handle of the same process is kept out too. FileTryLockExclusive fails
// at once with ERROR_LOCK_VIOLATION instead of waiting.
bool FileLockExclusive(THandle Handle);
bool FileTryLockExclusive(THandle Handle);
bool FileUnlock(THandle Handle);
// Whether the path still names the file the handle is open on (same device and
// inode): after waiting for a lock, the path may have been renamed over.
bool FileSameIdentity(THandle Handle, const AnsiString& FileName);
// An exclusive lock on a folder, waited for, for work on its files that must not run
// twice at once and must leave nothing of its own behind. Answers a handle that holds
// the lock until FileClose, or INVALID_HANDLE_VALUE with the last error.
THandle FolderLockExclusive(const AnsiString& DirName);
// Win32's read-only attribute: the owner may not write the file (its mode bits say so,
// which holds for every user, root too), or this process may not.
bool FileIsReadOnly(const AnsiString& FileName);

// Fails with ERROR_SHARING_VIOLATION while a handle is open on the file.
bool DeleteFile(const AnsiString& FileName);
// Renames in one step, replacing an existing target. As with MoveFileEx without
// write-through, the folder is not forced to the disk: a file flushed before the
// rename is, after a power loss, the old whole file or the new one.
bool RenameFile(const AnsiString& OldName, const AnsiString& NewName);
// False for a directory (last error ERROR_ACCESS_DENIED) and for a missing file
// (ERROR_FILE_NOT_FOUND, or ERROR_PATH_NOT_FOUND when its folder is missing too).
bool FileExists(const AnsiString& FileName);
bool DirectoryExists(const AnsiString& DirName);
// A value that changes whenever the file is rewritten: the modification time in
// nanoseconds mixed with the size and the file's identity. Never negative for an
// existing file; -1 when the file cannot be found.
std::int64_t FileAge(const AnsiString& FileName);
