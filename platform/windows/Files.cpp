/*
 * Gives Win32-style file calls on POSIX descriptors: a handle is the descriptor itself, registered
 * in a process-wide table with the access asked for and the identity seen at the open. Opening a
 * file runs through OpenHandle, which decodes the mode, opens, checks, claims the share mode with
 * lock bytes and only then empties and registers the file. Calls that take a handle consult the
 * table first, so an unregistered one fails with ERROR_INVALID_HANDLE. Writes mark the handle, and
 * FileFlush or FileClose then gives the file a fresh modification time, which FileAge and
 * FileGetDate turn into an age.
 */
#include "platform/windows/Files.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <ctime>
#include <mutex>
#include <unordered_map>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/windows/ErrorCodes.h"

namespace {

struct TAccess {
    bool Read = false;
    bool Write = false;
};

// What other handles are refused while this one is open.
struct TShare {
    bool DenyRead = false;
    bool DenyWrite = false;
};

struct THandleInfo {
    TAccess Access;
    bool Written = false; // since the last restamp
    // Set at the open and not renewed by later writes; FileOpenedIdentity answers it.
    TFileIdentity Opened;
};

// The handles opened here, so that a stale or foreign descriptor is refused with
// ERROR_INVALID_HANDLE and reads and writes respect the access asked for.
class THandleTable {
public:
    void Add(THandle Handle, TAccess Access, const TFileIdentity& Opened)
    {
        std::lock_guard guard(FMutex);
        FHandles[Handle] = THandleInfo {Access, false, Opened};
    }
    bool Find(THandle Handle, THandleInfo& Info)
    {
        std::lock_guard guard(FMutex);
        auto found = FHandles.find(Handle);
        if (found == FHandles.end()) return false;
        // Copied out under the lock, because another thread may change or remove the entry once
        // the guard is gone.
        Info = found->second;
        return true;
    }
    void SetWritten(THandle Handle, bool Written)
    {
        std::lock_guard guard(FMutex);
        auto found = FHandles.find(Handle);
        // A handle closed meanwhile has no entry and is skipped; indexing with [] would register
        // it again.
        if (found != FHandles.end()) found->second.Written = Written;
    }
    // Looks up and erases under one lock, so of two threads closing the same handle only one gets
    // true and goes on to close the descriptor.
    bool Remove(THandle Handle, THandleInfo& Info)
    {
        std::lock_guard guard(FMutex);
        auto found = FHandles.find(Handle);
        if (found == FHandles.end()) return false;
        Info = found->second;
        FHandles.erase(found);
        return true;
    }

private:
    std::mutex FMutex;
    std::unordered_map<THandle, THandleInfo> FHandles;
};

// NOTE: never destroyed, so that handles may still be closed by static destructors.
THandleTable& Handles()
{
    static THandleTable* table = new THandleTable;
    return *table;
}

bool FailFromErrno(int ErrnoValue)
{
    SetLastErrorFromErrno(ErrnoValue);
    return false;
}

// The -1 answers of the functions that return a handle, a count or a position.
int Invalid(std::uint32_t Code)
{
    SetLastError(Code);
    return -1;
}

int InvalidFromErrno(int ErrnoValue)
{
    SetLastErrorFromErrno(ErrnoValue);
    return -1;
}

// Works on the text alone: "a/b/c.txt" gives "a/b", "/c.txt" gives "/" and "c.txt" gives ".".
AnsiString ParentFolder(const AnsiString& FileName)
{
    std::size_t slash = FileName.find_last_of('/');
    if (slash == AnsiString::npos) return ".";
    if (slash == 0) return "/";
    return FileName.substr(0, slash);
}

bool IsDirectory(const AnsiString& Name)
{
    struct stat info { };
    return ::stat(Name.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// ENOENT does not tell a missing file from a missing folder; Win32 does.
bool FailForName(int ErrnoValue, const AnsiString& FileName)
{
    // For "a/b.txt" with no folder "a" the code is ERROR_PATH_NOT_FOUND; with the folder there it
    // is ERROR_FILE_NOT_FOUND. The errno value comes in as a parameter because the stat in
    // IsDirectory may overwrite errno itself.
    if (ErrnoValue == ENOENT && !IsDirectory(ParentFolder(FileName)))
        return FailWithError(ERROR_PATH_NOT_FOUND);
    return FailFromErrno(ErrnoValue);
}

// Scrambles the bits so that a small change of the input changes the result widely. Each step can
// be undone (the multipliers are odd), so two different inputs never give the same result.
std::uint64_t Mix(std::uint64_t Value)
{
    Value ^= Value >> 30;
    Value *= 0xbf58476d1ce4e5b9ULL;
    Value ^= Value >> 27;
    Value *= 0x94d049bb133111ebULL;
    Value ^= Value >> 31;
    return Value;
}

TFileIdentity IdentityOf(const struct stat& Info)
{
    TFileIdentity identity;
    identity.Device = static_cast<std::uint64_t>(Info.st_dev);
    identity.Inode = static_cast<std::uint64_t>(Info.st_ino);
    identity.Size = static_cast<std::int64_t>(Info.st_size);
    // Seconds and nanoseconds become one count: 2 s and 5 ns give 2000000005.
    identity.ModifiedNs
        = static_cast<std::int64_t>(Info.st_mtim.tv_sec) * 1000000000LL + Info.st_mtim.tv_nsec;
    return identity;
}

std::int64_t AgeOf(const struct stat& Info) { return IdentityOf(Info).Age(); }

// A modification time later than every one this process gave before, so two
// rewrites never share a stamp even when the file system's clock is coarse.
bool Restamp(THandle Handle)
{
    static std::atomic<std::int64_t> lastStamp {0};
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    std::int64_t stamp = static_cast<std::int64_t>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    std::int64_t previous = lastStamp.load();
    while (true) {
        // If the clock has not moved past the last stamp, or was set back, the stamp is the last
        // one plus 1 ns: with previous at 500 and a clock at 500 or 480, next is 501.
        std::int64_t next = stamp > previous ? stamp : previous + 1;
        // When another thread stored a stamp first, the failed exchange loads that stamp into
        // previous, and the next round goes beyond it.
        if (lastStamp.compare_exchange_weak(previous, next)) {
            stamp = next;
            break;
        }
    }
    // The access time is left alone. The stamp is split again into seconds and nanoseconds:
    // 1500000000 gives 1 and 500000000.
    timespec times[2] = {{0, UTIME_OMIT}, {stamp / 1000000000LL, stamp % 1000000000LL}};
    return ::futimens(Handle, times) == 0;
}

// The share-mode lock bytes, far beyond any real data.
constexpr off_t ShareLockBase = LLONG_MAX - 16;
// Offsets from ShareLockBase, one byte per claim: sbAccessRead is at ShareLockBase + 0 and
// sbDenyWrite at ShareLockBase + 3. Processes see each other's claims only while they agree on
// these places.
enum TShareByte { sbAccessRead, sbAccessWrite, sbDenyRead, sbDenyWrite };

// Uses open file description locks, which belong to the open itself. Two handles of one process
// therefore see each other's marks, and closing one does not drop the other's, as it would with
// classic per-process record locks.
bool SetShareLock(THandle Handle, TShareByte Byte, bool WriteOnly)
{
    struct flock lock { };
    // A read lock can be held on the same byte by many handles, but it needs a readable
    // descriptor. A write-only descriptor must take a write lock, which keeps others from marking
    // that byte as well.
    lock.l_type = WriteOnly ? F_WRLCK : F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = ShareLockBase + Byte;
    lock.l_len = 1;
    return ::fcntl(Handle, F_OFD_SETLK, &lock) == 0;
}

// Asks whether a write lock could be placed, without placing it. Any lock of another open
// conflicts with that, read or write; the handle's own marks do not. The system sets l_type to
// F_UNLCK when the byte is free.
bool OtherHolds(THandle Handle, TShareByte Byte)
{
    struct flock lock { };
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = ShareLockBase + Byte;
    lock.l_len = 1;
    if (::fcntl(Handle, F_OFD_GETLK, &lock) != 0) return false;
    return lock.l_type != F_UNLCK;
}

// Marks first and checks afterwards: of two opens racing each other, both may fail,
// but never both succeed against each other's share mode.
bool AcquireShare(THandle Handle, TAccess Access, TShare Share, bool WriteOnly)
{
    const std::pair<bool, TShareByte> marks[] = {{Access.Read, sbAccessRead}, {Access.Write, sbAccessWrite},
        {Share.DenyRead, sbDenyRead}, {Share.DenyWrite, sbDenyWrite}};
    for (auto [wanted, byte] : marks) {
        // Fails when a write-only handle already holds the byte, or when this handle is write-only
        // and anyone holds it. Marks already set are not undone here; OpenHandle closes the
        // descriptor, which releases them.
        if (wanted && !SetShareLock(Handle, byte, WriteOnly)) {
            int error = errno;
            return error == EAGAIN || error == EACCES ? FailWithError(ERROR_SHARING_VIOLATION)
                                                      : FailFromErrno(error);
        }
    }
    // Checks both directions: what this handle wants against what others deny, and what it denies
    // against what others do. If one handle reads with fmShareDenyWrite, it holds sbAccessRead and
    // sbDenyWrite; a second one opening for writing then finds sbDenyWrite held and gets
    // ERROR_SHARING_VIOLATION.
    bool conflict = (Access.Read && OtherHolds(Handle, sbDenyRead))
        || (Access.Write && OtherHolds(Handle, sbDenyWrite))
        || (Share.DenyRead && OtherHolds(Handle, sbAccessRead))
        || (Share.DenyWrite && OtherHolds(Handle, sbAccessWrite));
    return conflict ? FailWithError(ERROR_SHARING_VIOLATION) : true;
}

bool AnyoneHoldsShare(THandle Handle)
{
    return OtherHolds(Handle, sbAccessRead) || OtherHolds(Handle, sbAccessWrite)
        || OtherHolds(Handle, sbDenyRead) || OtherHolds(Handle, sbDenyWrite);
}

// Looks at the lowest two bits only; a value that matches none of the three modes answers false,
// which OpenHandle turns into ERROR_INVALID_PARAMETER.
bool DecodeAccess(unsigned Mode, TAccess& Access)
{
    switch (Mode & 0x3) {
    case fmOpenRead:
        Access = {true, false};
        return true;
    case fmOpenWrite:
        Access = {false, true};
        return true;
    case fmOpenReadWrite:
        Access = {true, true};
        return true;
    default:
        return false;
    }
}

bool DecodeShare(unsigned Mode, TShare& Share)
{
    switch (Mode & 0xF0) {
    // Compatibility mode is treated as exclusive: both deny reading and writing to others.
    case fmShareCompat:
    case fmShareExclusive:
        Share = {true, true};
        return true;
    case fmShareDenyWrite:
        Share = {false, true};
        return true;
    case fmShareDenyRead:
        Share = {true, false};
        return true;
    case fmShareDenyNone:
        Share = {false, false};
        return true;
    default:
        return false;
    }
}

int OpenDescriptor(const AnsiString& FileName, TAccess Access, int ExtraFlags, bool& WriteOnly)
{
    // O_NONBLOCK keeps the open of a pipe from waiting for its other end; CheckOpened takes the
    // flag off again. O_CLOEXEC keeps the descriptor out of programs started later.
    constexpr int common = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    WriteOnly = false;
    if (Access.Read && !Access.Write) return ::open(FileName.c_str(), O_RDONLY | common | ExtraFlags, 0666);
    // NOTE: a writer is opened for reading too when the file allows it, because only
    // a readable descriptor can share its lock bytes with other handles.
    int descriptor = ::open(FileName.c_str(), O_RDWR | common | ExtraFlags, 0666);
    // Only a plain writer falls back to O_WRONLY; a caller that asked for reading too must get the
    // refusal. WriteOnly tells SetShareLock which kind of lock it can take.
    if (descriptor < 0 && errno == EACCES && !Access.Read) {
        WriteOnly = true;
        descriptor = ::open(FileName.c_str(), O_WRONLY | common | ExtraFlags, 0666);
    }
    return descriptor;
}

// Refuses a directory, as Win32 does, and makes a pipe or device blocking again once
// the open did not wait for a partner.
bool CheckOpened(int Descriptor, TFileIdentity& Identity)
{
    struct stat info { };
    if (::fstat(Descriptor, &info) != 0) return FailFromErrno(errno);
    Identity = IdentityOf(info);
    if (S_ISDIR(info.st_mode)) return FailWithError(ERROR_ACCESS_DENIED);
    // The other status flags are read first and written back, so that only O_NONBLOCK changes.
    int flags = ::fcntl(Descriptor, F_GETFL);
    return (flags >= 0 && ::fcntl(Descriptor, F_SETFL, flags & ~O_NONBLOCK) == 0) || FailFromErrno(errno);
}

THandle OpenHandle(const AnsiString& FileName, unsigned Mode, int ExtraFlags, bool Truncate)
{
    TAccess access;
    TShare share;
    if (!DecodeAccess(Mode, access) || !DecodeShare(Mode, share)) return Invalid(ERROR_INVALID_PARAMETER);
    bool writeOnly = false;
    int descriptor = OpenDescriptor(FileName, access, ExtraFlags, writeOnly);
    if (descriptor < 0) {
        FailForName(errno, FileName);
        return INVALID_HANDLE_VALUE;
    }
    TFileIdentity opened;
    // The share mode is claimed before anything is changed, and a failed check skips the rest.
    bool usable = CheckOpened(descriptor, opened) && AcquireShare(descriptor, access, share, writeOnly);
    // Emptied here rather than with O_TRUNC at the open, which would wipe a file that another
    // handle's share mode protects.
    if (usable && Truncate && ::ftruncate(descriptor, 0) != 0) usable = FailFromErrno(errno);
    if (!usable) {
        ::close(descriptor);
        return INVALID_HANDLE_VALUE;
    }
    // An emptied file is no longer the one that was looked at.
    if (Truncate) opened.Size = 0;
    Handles().Add(descriptor, access, opened);
    // Marked as written even if no byte follows, so that closing a newly emptied file stamps it
    // too.
    if (Truncate) Handles().SetWritten(descriptor, true);
    return descriptor;
}

bool Lookup(THandle Handle, THandleInfo& Info)
{
    return Handles().Find(Handle, Info) || FailWithError(ERROR_INVALID_HANDLE);
}

bool Stat(THandle Handle, struct stat& Info) { return ::fstat(Handle, &Info) == 0 || FailFromErrno(errno); }

} // namespace

THandle FileOpen(const AnsiString& FileName, unsigned Mode) { return OpenHandle(FileName, Mode, 0, false); }

THandle FileCreate(const AnsiString& FileName, unsigned Mode)
{
    // Only the share bits of Mode count; the access is reading and writing in any case.
    return OpenHandle(FileName, fmOpenReadWrite | (Mode & 0xF0), O_CREAT, true);
}

THandle FileOpenOrCreate(const AnsiString& FileName, unsigned Mode)
{
    // Existing content is kept, since nothing is truncated; a missing file is created empty.
    return OpenHandle(FileName, Mode, O_CREAT, false);
}

int FileRead(THandle Handle, void* Buffer, int Count)
{
    THandleInfo info;
    if (!Lookup(Handle, info)) return -1;
    if (!info.Access.Read) return Invalid(ERROR_ACCESS_DENIED);
    if (Count < 0 || (Count > 0 && Buffer == nullptr)) return Invalid(ERROR_INVALID_PARAMETER);
    char* bytes = static_cast<char*>(Buffer);
    int done = 0;
    // One read may deliver less than asked, so the loop goes on until Count bytes are there or the
    // file ends. With 100 bytes left and Count 150, the answer is 100; at the end of the file it
    // is 0. An error answers -1 even after earlier rounds have delivered bytes.
    while (done < Count) {
        ssize_t got = ::read(Handle, bytes + done, static_cast<std::size_t>(Count - done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno == EIO ? Invalid(ERROR_READ_FAULT) : InvalidFromErrno(errno);
        if (got == 0) break;
        done += static_cast<int>(got);
    }
    return done;
}

int FileWrite(THandle Handle, const void* Buffer, int Count)
{
    THandleInfo info;
    if (!Lookup(Handle, info)) return -1;
    if (!info.Access.Write) return Invalid(ERROR_ACCESS_DENIED);
    if (Count < 0 || (Count > 0 && Buffer == nullptr)) return Invalid(ERROR_INVALID_PARAMETER);
    const char* bytes = static_cast<const char*>(Buffer);
    int done = 0;
    while (done < Count) {
        ssize_t put = ::write(Handle, bytes + done, static_cast<std::size_t>(Count - done));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            // The bytes of earlier rounds are in the file although the call fails, so the file
            // must still get a new stamp.
            if (done > 0) Handles().SetWritten(Handle, true);
            // A write that takes nothing and reports no error is treated as a full disk; going on
            // would loop forever.
            if (put == 0) return Invalid(ERROR_DISK_FULL);
            return errno == EIO ? Invalid(ERROR_WRITE_FAULT) : InvalidFromErrno(errno);
        }
        done += static_cast<int>(put);
    }
    if (done > 0) Handles().SetWritten(Handle, true);
    return done;
}

std::int64_t FileSeek(THandle Handle, std::int64_t Offset, int Origin)
{
    THandleInfo info;
    if (!Lookup(Handle, info)) return -1;
    static const int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    // Origin indexes the table above, so 0 counts from the start, 1 from the current position and
    // 2 from the end.
    if (Origin < 0 || Origin > 2) return Invalid(ERROR_INVALID_PARAMETER);
    off_t position = ::lseek(Handle, static_cast<off_t>(Offset), whence[Origin]);
    if (position < 0) return errno == EINVAL ? Invalid(ERROR_NEGATIVE_SEEK) : InvalidFromErrno(errno);
    return position;
}

bool FileClose(THandle Handle)
{
    THandleInfo info;
    // Taken out of the table before the descriptor is closed: the system may give the same number
    // to another thread's open at once, and removing it later would drop that new entry.
    if (!Handles().Remove(Handle, info)) return FailWithError(ERROR_INVALID_HANDLE);
    // The stamp needs the descriptor still open. If it fails, the descriptor is closed all the
    // same and the call answers false.
    bool stamped = !info.Written || Restamp(Handle) || FailFromErrno(errno);
    // On Linux the descriptor is gone even when close reports EINTR, so this counts as closed and
    // is not tried again.
    if (::close(Handle) != 0 && errno != EINTR)
        return errno == EIO ? FailWithError(ERROR_WRITE_FAULT) : FailFromErrno(errno);
    return stamped;
}

bool FileFlush(THandle Handle)
{
    THandleInfo info;
    if (!Lookup(Handle, info)) return false;
    // Stamped before fsync, so that the new time reaches the disk with the data. Clearing the mark
    // keeps FileClose from stamping again when nothing more is written.
    if (info.Written) {
        if (!Restamp(Handle)) return FailFromErrno(errno);
        Handles().SetWritten(Handle, false);
    }
    if (::fsync(Handle) != 0) return errno == EIO ? FailWithError(ERROR_WRITE_FAULT) : FailFromErrno(errno);
    return true;
}

std::int64_t FileSize(THandle Handle)
{
    THandleInfo info;
    struct stat status { };
    if (!Lookup(Handle, info) || !Stat(Handle, status)) return -1;
    return status.st_size;
}

// The age of the file as it is now, by the same sum as FileAge, so the two agree while the file
// stays unchanged.
std::int64_t FileGetDate(THandle Handle)
{
    THandleInfo info;
    struct stat status { };
    if (!Lookup(Handle, info) || !Stat(Handle, status)) return -1;
    return AgeOf(status);
}

// Folds time, size, inode and device into one number, each step feeding the next. Ages are good
// only for comparing as equal or different; a larger one does not mean a later file.
std::int64_t TFileIdentity::Age() const
{
    std::uint64_t age = Mix(static_cast<std::uint64_t>(ModifiedNs));
    age = Mix(age ^ static_cast<std::uint64_t>(Size));
    age = Mix(age ^ Inode);
    age = Mix(age ^ Device);
    // Dropping one bit keeps the result from being negative, so it cannot be mistaken for the -1
    // that FileAge and FileGetDate answer on failure.
    return static_cast<std::int64_t>(age >> 1);
}

// Answers what was seen at the open, with Size 0 if the open emptied the file; FileGetDate looks
// at the present state instead.
bool FileOpenedIdentity(THandle Handle, TFileIdentity& Identity)
{
    THandleInfo info;
    if (!Lookup(Handle, info)) return false;
    Identity = info.Opened;
    return true;
}

// Reads like FileRead but leaves the handle's file position where it was, since pread takes its
// own offset.
int FileReadAt(THandle Handle, void* Buffer, int Count, std::int64_t Offset)
{
    THandleInfo info;
    if (!Lookup(Handle, info)) return -1;
    if (!info.Access.Read) return Invalid(ERROR_ACCESS_DENIED);
    if (Count < 0 || Offset < 0 || (Count > 0 && Buffer == nullptr)) return Invalid(ERROR_INVALID_PARAMETER);
    char* bytes = static_cast<char*>(Buffer);
    int done = 0;
    while (done < Count) {
        ssize_t got = ::pread(
            Handle, bytes + done, static_cast<std::size_t>(Count - done), static_cast<off_t>(Offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno == EIO ? Invalid(ERROR_READ_FAULT) : InvalidFromErrno(errno);
        if (got == 0) break;
        done += static_cast<int>(got);
    }
    return done;
}

bool FileLockExclusive(THandle Handle)
{
    THandleInfo info;
    if (!Lookup(Handle, info)) return false;
    // Waits until the lock is free, starting over when a signal interrupts it. The lock belongs to
    // the open, so a second handle on the same file waits too, even within one process.
    while (::flock(Handle, LOCK_EX) != 0) {
        if (errno != EINTR) return FailFromErrno(errno);
    }
    return true;
}

bool FileTryLockExclusive(THandle Handle)
{
    THandleInfo info;
    if (!Lookup(Handle, info)) return false;
    if (::flock(Handle, LOCK_EX | LOCK_NB) == 0) return true;
    // A lock held elsewhere is reported as ERROR_LOCK_VIOLATION, which tells it from a real
    // failure.
    return errno == EWOULDBLOCK ? FailWithError(ERROR_LOCK_VIOLATION) : FailFromErrno(errno);
}

bool FileUnlock(THandle Handle)
{
    THandleInfo info;
    if (!Lookup(Handle, info)) return false;
    return ::flock(Handle, LOCK_UN) == 0 || FailFromErrno(errno);
}

// Tells whether the name still leads to the file that is open, for instance after another file was
// renamed over it. A plain mismatch answers false without touching the last error; a failed lookup
// sets it.
bool FileSameIdentity(THandle Handle, const AnsiString& FileName)
{
    THandleInfo info;
    struct stat open { };
    struct stat named { };
    if (!Lookup(Handle, info) || !Stat(Handle, open)) return false;
    if (::stat(FileName.c_str(), &named) != 0) return FailForName(errno, FileName);
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

THandle FolderLockExclusive(const AnsiString& DirName)
{
    // An empty name stands for the current folder.
    AnsiString folder = DirName.empty() ? AnsiString(".") : DirName;
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        int error = errno;
        // A folder that is missing, or no folder, is a path that is not found.
        return error == ENOENT || error == ENOTDIR ? Invalid(ERROR_PATH_NOT_FOUND) : InvalidFromErrno(error);
    }
    while (::flock(descriptor, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        // Saved first, because close may change errno.
        int error = errno;
        ::close(descriptor);
        return InvalidFromErrno(error);
    }
    // Registered without any access, so FileRead and FileWrite refuse the handle, while FileUnlock
    // and FileClose accept it.
    Handles().Add(descriptor, TAccess {}, TFileIdentity {});
    return descriptor;
}

bool FileIsReadOnly(const AnsiString& FileName)
{
    struct stat info { };
    if (::stat(FileName.c_str(), &info) != 0) return false;
    // Both tests are needed: access succeeds for root even when the write bit is off, and the
    // owner's bit says nothing about whether this process may write. A file that cannot be looked
    // up answers false.
    return (info.st_mode & S_IWUSR) == 0 || ::access(FileName.c_str(), W_OK) != 0;
}

bool DeleteFile(const AnsiString& FileName)
{
    // O_NOFOLLOW because unlink removes a link itself, so the share mode of its target does not
    // matter; O_NONBLOCK keeps a pipe from holding up the probe.
    int probe = ::open(FileName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (probe >= 0) {
        bool shared = AnyoneHoldsShare(probe);
        ::close(probe);
        // Any mark refuses the deletion, whatever the share mode: even a handle opened with
        // fmShareDenyNone holds its access byte.
        if (shared) return FailWithError(ERROR_SHARING_VIOLATION);
    }
    return ::unlink(FileName.c_str()) == 0 || FailForName(errno, FileName);
}

bool RenameFile(const AnsiString& OldName, const AnsiString& NewName)
{
    if (::rename(OldName.c_str(), NewName.c_str()) != 0) {
        int error = errno;
        struct stat info { };
        // ENOENT may mean either name. If the old one is missing, its own error is reported;
        // otherwise the folder of the new name is missing. lstat is used so that a link with no
        // target still counts as present.
        if (error == ENOENT && ::lstat(OldName.c_str(), &info) != 0) return FailForName(error, OldName);
        return error == ENOENT ? FailWithError(ERROR_PATH_NOT_FOUND) : FailFromErrno(error);
    }
    return true;
}

bool FileExists(const AnsiString& FileName)
{
    struct stat info { };
    if (::stat(FileName.c_str(), &info) != 0) return FailForName(errno, FileName);
    // A folder is not a file here: the answer is false with ERROR_ACCESS_DENIED.
    return !S_ISDIR(info.st_mode) || FailWithError(ERROR_ACCESS_DENIED);
}

bool DirectoryExists(const AnsiString& DirName)
{
    struct stat info { };
    if (::stat(DirName.c_str(), &info) != 0) return FailForName(errno, DirName);
    // A name that leads to a file answers false with ERROR_PATH_NOT_FOUND.
    return S_ISDIR(info.st_mode) || FailWithError(ERROR_PATH_NOT_FOUND);
}

std::int64_t FileAge(const AnsiString& FileName)
{
    struct stat info { };
    if (::stat(FileName.c_str(), &info) != 0) {
        FailForName(errno, FileName);
        return -1;
    }
    // A folder has no age and is reported as a file not found.
    if (S_ISDIR(info.st_mode)) return Invalid(ERROR_FILE_NOT_FOUND);
    return AgeOf(info);
}
