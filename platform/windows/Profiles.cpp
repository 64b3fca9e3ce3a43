/*
 * Reads and edits INI profiles through one process-wide cache that holds a single parsed file
 * behind a mutex. The exported functions resolve the file name with PathOf, then pass a callback
 * to Read or an edit to Change; both first Select the file and Refresh its text. An edit is
 * applied to that text at once and also logged, so that it can be replayed on newer file contents.
 * WriteOut later locks the file, replays the log if the file changed, and swaps in a temporary
 * file by rename. The private cache methods expect FMutex to be held already.
 */
#include "platform/windows/Profiles.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/windows/ErrorCodes.h"
#include "platform/windows/Files.h"
#include "platform/windows/ProfileText.h"
#include "platform/windows/TempFiles.h"
#include "platform/windows/WinDir.h"

namespace {

// Bounds the lines apart from the bytes: 16 MB of bare line feeds would pass MaxProfileBytes and
// yet make over 16 million lines. A file with 1048576 line feeds is refused, one with 1048575 is
// read.
constexpr std::size_t MaxProfileLines = 1 << 20;

// One unflushed write, its names and value kept in the cache's log of bytes.
struct TProfileEdit {
    enum TKind { ekWrite, ekDeleteKey, ekEraseSection };
    TKind Kind;
    // The three strings lie back to back in the log: with "Main", "Left" and "10" logged first,
    // Offset is 0, the lengths are 4, 4 and 2, and the next edit starts at 10. Offsets are kept,
    // not pointers, because the log's buffer can move when it grows.
    std::size_t Offset;
    std::size_t SectionLength;
    std::size_t KeyLength;
    std::size_t ValueLength;

    // Log must be the one Offset was taken from. What a kind does not need is ignored: erasing a
    // section looks at neither key nor value.
    void ApplyTo(TProfileText& Text, std::string_view Log) const
    {
        std::string_view section = Log.substr(Offset, SectionLength);
        std::string_view key = Log.substr(Offset + SectionLength, KeyLength);
        std::string_view value = Log.substr(Offset + SectionLength + KeyLength, ValueLength);
        switch (Kind) {
        case ekWrite:
            Text.WriteString(section, key, value);
            break;
        case ekDeleteKey:
            Text.DeleteKey(section, key);
            break;
        case ekEraseSection:
            Text.EraseSection(section);
            break;
        }
    }
};

// "/etc/a.ini" gives "/etc", "/a.ini" gives "/" and a bare "a.ini" gives ".".
AnsiString ProfileFolderOf(const AnsiString& FileName)
{
    std::size_t slash = FileName.find_last_of('/');
    if (slash == AnsiString::npos) return ".";
    return slash == 0 ? "/" : FileName.substr(0, slash);
}

// The folder is not forced to the disk, nor is the file (see RenameFile).
bool RenameOver(const AnsiString& Temporary, const AnsiString& Target)
{
    if (::rename(Temporary.c_str(), Target.c_str()) == 0) return true;
    SetLastErrorFromErrno(errno);
    return false;
}

// The one cached profile file: its parsed text, the age of the file that text came
// from, and the writes not yet written out, kept to be applied again when the file
// changes under them.
class TProfileCache {
public:
    TProfileCache() = default;
    TProfileCache(const TProfileCache&) = delete;
    TProfileCache& operator=(const TProfileCache&) = delete;
    ~TProfileCache()
    {
        std::lock_guard guard(FMutex);
        WriteOut();
    }

    // Use runs with the mutex held, and std::mutex is not recursive, so calling back into the
    // cache from it would deadlock. When the answer is false, Use was not called and the caller's
    // result is as it was.
    bool Read(const AnsiString& Path, const std::function<void(const TProfileText&)>& Use)
    {
        std::lock_guard guard(FMutex);
        Select(Path);
        if (!Refresh()) return false;
        Use(FText);
        return true;
    }

    bool Change(const AnsiString& Path, TProfileEdit::TKind Kind, std::string_view Section,
        std::string_view Key, std::string_view Value)
    {
        std::lock_guard guard(FMutex);
        Select(Path);
        // Comes before the edit is logged: a reload replays FPending and would otherwise apply the
        // new edit twice, and a failed one would leave behind an edit that was reported as
        // refused.
        if (!Refresh()) return false;
        if (FPending.empty() && !Writable()) return false;
        TProfileEdit edit {Kind, FLog.size(), Section.size(), Key.size(), Value.size()};
        FLog.append(Section).append(Key).append(Value);
        FPending.push_back(edit);
        edit.ApplyTo(FText, FLog);
        return true;
    }

    void Hold()
    {
        std::lock_guard guard(FMutex);
        // Only the outermost hold clears the flag, so a nested batch keeps the check that the
        // outer one already made.
        if (FHolds++ == 0) FCheckedInHold = false;
    }

    void Release()
    {
        std::lock_guard guard(FMutex);
        --FHolds;
    }

    bool Flush(const AnsiString& Path)
    {
        std::lock_guard guard(FMutex);
        // A path other than the cached one counts as flushed: Select wrote out or gave up its
        // edits when the cache moved on. After a failed write-out the edits stay pending, so the
        // flush can be repeated.
        if (Path != FPath || WriteOut()) {
            SetLastError(ERROR_SUCCESS);
            return true;
        }
        return false;
    }

    void Discard(const AnsiString& Path)
    {
        std::lock_guard guard(FMutex);
        if (Path != FPath) return;
        ForgetPending();
        // FText already contains the dropped edits, so the file must be loaded again before the
        // next use, even inside a batch.
        FLoaded = false;
    }

private:
    // WriteOut works on FPath, FText and the log, so it has to run before they are switched. The
    // edits are dropped even if it failed, since replaying them later would put them into the
    // wrong file.
    void Select(const AnsiString& Path)
    {
        if (Path == FPath) return;
        WriteOut();
        FPath = Path;
        FText = TProfileText();
        ForgetPending();
        FLoaded = false;
        FCheckedInHold = false;
    }

    // Tries the cheapest answer first: a check already made in this batch, then the age
    // comparison, then a full load. A failed load clears the flag, so the next call in the batch
    // tries again.
    bool Refresh()
    {
        if (FLoaded && FHolds > 0 && FCheckedInHold) return true;
        bool fresh = (FLoaded && UnchangedOnDisk()) || Load();
        FCheckedInHold = fresh && FHolds > 0;
        return fresh;
    }

    // Looking must not disturb the last error of a call that then succeeds.
    bool UnchangedOnDisk() const
    {
        std::uint32_t error = GetLastError();
        bool unchanged = FileAge(FPath) == FAge;
        SetLastError(error);
        return unchanged;
    }

    // A missing file or folder is not a failure but an empty profile with age -1, so that keys can
    // be set before the file exists. Other errors, such as denied access, answer false and leave
    // FText as it was.
    bool Load()
    {
        std::uint32_t before = GetLastError();
        THandle handle = FileOpen(FPath, fmOpenRead | fmShareDenyNone);
        if (handle == INVALID_HANDLE_VALUE) {
            std::uint32_t error = GetLastError();
            if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) return false;
            SetLastError(before);
            Rebuild(AnsiString(), -1);
            return true;
        }
        bool loaded = LoadFrom(handle);
        FileClose(handle);
        return loaded;
    }

    // WriteOut calls this with the locked handle, so that bytes and age come from the very file
    // that is locked. FText is replaced only after all checks have passed.
    bool LoadFrom(THandle Handle)
    {
        std::int64_t age = FileGetDate(Handle);
        AnsiString bytes;
        if (age < 0 || !ReadAll(Handle, bytes)) return false;
        if (static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) >= MaxProfileLines)
            return FailWithError(ERROR_NOT_ENOUGH_MEMORY);
        Rebuild(std::move(bytes), age);
        return true;
    }

    static bool ReadAll(THandle Handle, AnsiString& Bytes)
    {
        struct stat status { };
        if (::fstat(Handle, &status) != 0) {
            SetLastErrorFromErrno(errno);
            return false;
        }
        if (!S_ISREG(status.st_mode)) return ReadUnsized(Handle, Bytes);
        std::int64_t size = status.st_size;
        // The limit also keeps the int cast below in range.
        if (size > MaxProfileBytes) return FailWithError(ERROR_NOT_ENOUGH_MEMORY);
        // NOTE: a file rewritten in place meanwhile may read short; its age, taken
        // before reading, then differs and the next use reads it again.
        Bytes.resize(static_cast<std::size_t>(size));
        int got = FileRead(Handle, Bytes.data(), static_cast<int>(size));
        if (got < 0) return false;
        Bytes.resize(static_cast<std::size_t>(got));
        return true;
    }

    // A device or a pipe tells no size: it is read up to its end, within the same limit.
    static bool ReadUnsized(THandle Handle, AnsiString& Bytes)
    {
        constexpr int BlockSize = 65536;
        Bytes.clear();
        for (;;) {
            std::size_t held = Bytes.size();
            // Grows by a block, reads into its tail and cuts back to what arrived: with 65536
            // bytes held and 100 read, 131072 shrinks to 65636.
            Bytes.resize(held + BlockSize);
            int got = FileRead(Handle, Bytes.data() + held, BlockSize);
            if (got < 0) return false;
            Bytes.resize(held + static_cast<std::size_t>(got));
            // 256 full blocks make exactly the limit and pass; one more byte fails. So at most one
            // block beyond the limit is held.
            if (Bytes.size() > static_cast<std::size_t>(MaxProfileBytes)) {
                Bytes.clear();
                return FailWithError(ERROR_NOT_ENOUGH_MEMORY);
            }
            if (got < BlockSize) return true;
        }
    }

    void Rebuild(AnsiString Bytes, std::int64_t Age)
    {
        FText = TProfileText(std::move(Bytes));
        // Replays in the order of writing, so that of two writes to one key the later one wins.
        for (const TProfileEdit& edit : FPending)
            edit.ApplyTo(FText, FLog);
        FAge = Age;
        FLoaded = true;
    }

    // Checked before the first unflushed write, so that a write that could never be
    // written out fails at once, as it does on Win32.
    bool Writable() const
    {
        // The folder needs both rights because the temporary file is created and renamed in it.
        if (::access(ProfileFolderOf(FPath).c_str(), W_OK | X_OK) != 0) {
            SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : DosErrorFromErrno(errno));
            return false;
        }
        // Renaming over a file needs no right to the file itself, so without this check a
        // read-only profile would be replaced all the same. A missing file passes.
        if (::access(FPath.c_str(), F_OK) == 0 && ::access(FPath.c_str(), W_OK) != 0) {
            SetLastErrorFromErrno(errno);
            return false;
        }
        return true;
    }

    bool WriteOut()
    {
        if (FPending.empty()) return true;
        THandle lock = LockTarget();
        if (lock == INVALID_HANDLE_VALUE) return false;
        // If the file changed, LoadFrom replays the edits on its new contents before they are
        // written. The lock is held until after the rename, or another process taking it could
        // replace the file between the reading and the renaming, and its keys would be lost.
        bool written = (UnchangedSinceRead(lock) || LoadFrom(lock)) && ReplaceTarget(lock);
        FileClose(lock);
        if (written) ForgetPending();
        return written;
    }

    // A file that was missing when read and is empty now, made by a lock, reads the same.
    bool UnchangedSinceRead(THandle Lock) const
    {
        return FileGetDate(Lock) == FAge || (FAge < 0 && FileSize(Lock) == 0);
    }

    void ForgetPending()
    {
        FPending.clear();
        FLog.clear();
    }

    // Locks the file now at the path; one that was renamed over while waiting for the
    // lock is let go and the new one locked instead.
    THandle LockTarget() const
    {
        for (int attempt = 0; attempt < 16; ++attempt) {
            // Creates a missing file, because a lock needs a file to sit on.
            THandle handle = FileOpenOrCreate(FPath, fmOpenRead | fmShareDenyNone);
            if (handle == INVALID_HANDLE_VALUE) return INVALID_HANDLE_VALUE;
            bool locked = FileLockExclusive(handle);
            if (locked && FileSameIdentity(handle, FPath)) return handle;
            std::uint32_t error = GetLastError();
            FileClose(handle);
            if (!locked) {
                SetLastError(error);
                return INVALID_HANDLE_VALUE;
            }
        }
        SetLastError(ERROR_SHARING_VIOLATION);
        return INVALID_HANDLE_VALUE;
    }

    bool ReplaceTarget(THandle Lock)
    {
        AnsiString bytes = FText.Text();
        if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return FailWithError(ERROR_NOT_ENOUGH_MEMORY);
        // The temporary goes into the target's own folder because rename works only within one
        // file system.
        AnsiString temporary = GetTempFileName(ProfileFolderOf(FPath), "TMP");
        if (temporary.empty()) return false;
        std::int64_t age = -1;
        bool written = WriteTemporary(temporary, bytes, Lock, age) && RenameOver(temporary, FPath);
        if (!written) {
            // Saves the reason of the failure, which deleting the temporary could overwrite.
            std::uint32_t error = GetLastError();
            DeleteFile(temporary);
            return FailWithError(error);
        }
        // With the new file's age stored, the next Refresh can keep FText instead of reading back
        // what was just written.
        FAge = age;
        return true;
    }

    static bool WriteTemporary(
        const AnsiString& Name, const AnsiString& Bytes, THandle Lock, std::int64_t& Age)
    {
        THandle handle = FileOpen(Name, fmOpenWrite | fmShareExclusive);
        if (handle == INVALID_HANDLE_VALUE) return false;
        struct stat target { };
        // After the rename the temporary's mode is the profile's mode, so the old permission bits
        // are copied first: 0100640 masked with 07777 gives 0640. A failure here does not stop the
        // write.
        if (::fstat(Lock, &target) == 0) (void)::fchmod(handle, target.st_mode & 07777);
        int size = static_cast<int>(Bytes.size());
        bool written = FileWrite(handle, Bytes.data(), size) == size;
        std::uint32_t error = GetLastError();
        bool closed = FileClose(handle);
        if (!written) return FailWithError(error);
        // A failed close counts as a failed write, since some file systems report a write error
        // only then.
        if (!closed) return false;
        // Closing restamps the file; the rename keeps its age.
        Age = FileAge(Name);
        return Age >= 0;
    }

    std::mutex FMutex;
    AnsiString FPath;
    TProfileText FText;
    std::int64_t FAge = -1;
    bool FLoaded = false;
    std::vector<TProfileEdit> FPending;
    AnsiString FLog;
    int FHolds = 0;
    bool FCheckedInHold = false;
};

TProfileCache& Cache()
{
    static TProfileCache cache;
    return cache;
}

// Valid until the next call in the same thread; a path with a folder costs no allocation.
const AnsiString& PathOf(const char* FileName)
{
    thread_local AnsiString path;
    if (FileName == nullptr)
        path = GetSystemProfileName();
    else if (std::strchr(FileName, '/') != nullptr)
        path.assign(FileName);
    else
        path = ExpandProfileName(FileName);
    return path;
}

AnsiString WithoutTrailingBlanks(const char* Text)
{
    AnsiString result = Text == nullptr ? "" : Text;
    while (!result.empty() && (result.back() == ' ' || result.back() == '\t'))
        result.pop_back();
    return result;
}

// "A" and "BC" become five bytes: A, NUL, B, C, NUL. No names give an empty string.
AnsiString NulSeparated(const std::vector<AnsiString>& Names)
{
    AnsiString joined;
    for (const AnsiString& name : Names) {
        joined += name;
        joined += '\0';
    }
    return joined;
}

std::vector<AnsiString> SectionKeys(const char* Section, const char* FileName)
{
    std::vector<AnsiString> keys;
    Cache().Read(PathOf(FileName), [&](const TProfileText& text) { keys = text.ReadSection(Section); });
    return keys;
}

bool HasLineBreak(const char* Text) { return Text != nullptr && std::strpbrk(Text, "\r\n") != nullptr; }

// Section must not be null, since strchr reads it; the caller checks that first. Key and Value may
// be null.
bool ValidForWriting(const char* Section, const char* Key, const char* Value)
{
    if (HasLineBreak(Section) || HasLineBreak(Key) || HasLineBreak(Value)
        || std::strchr(Section, ']') != nullptr)
        return false;
    if (Key == nullptr) return true;
    // Blanks are skipped first, so "  ;x" is refused like ";x", and a key of blanks alone like an
    // empty one.
    const char* first = Key + std::strspn(Key, " \t\v\f");
    return *first != '\0' && *first != '[' && *first != ';' && std::strchr(Key, '=') == nullptr;
}

TProfileEdit::TKind EditFor(const char* Key, const char* Value)
{
    if (Key == nullptr) return TProfileEdit::ekEraseSection;
    return Value == nullptr ? TProfileEdit::ekDeleteKey : TProfileEdit::ekWrite;
}

// Clamping after each digit keeps the product from overflowing: "2147483648" reaches 214748364,
// then 2147483648, which is cut to 2147483647, and further digits leave it there. "12px" gives 12,
// and "-5" stops at once with 0.
int LeadingNumber(const AnsiString& Value)
{
    long long number = 0;
    for (char digit : Value) {
        if (digit < '0' || digit > '9') break;
        number = std::min<long long>(number * 10 + (digit - '0'), INT_MAX);
    }
    return static_cast<int>(number);
}

} // namespace

TProfileBatch::TProfileBatch() { Cache().Hold(); }

TProfileBatch::~TProfileBatch() { Cache().Release(); }

AnsiString GetPrivateProfileString(
    const char* Section, const char* Key, const char* Default, const char* FileName)
{
    if (Section == nullptr) return NulSeparated(GetPrivateProfileSectionNames(FileName));
    if (Key == nullptr) return NulSeparated(SectionKeys(Section, FileName));
    std::optional<AnsiString> value;
    bool read = Cache().Read(
        PathOf(FileName), [&](const TProfileText& text) { value = text.ReadString(Section, Key); });
    if (value) return *value;
    // Only a read that worked can tell that the key is missing; after a failed one the last error
    // is left alone.
    if (read) SetLastError(ERROR_FILE_NOT_FOUND);
    return WithoutTrailingBlanks(Default);
}

std::vector<AnsiString> GetPrivateProfileSectionNames(const char* FileName)
{
    std::vector<AnsiString> names;
    Cache().Read(PathOf(FileName), [&](const TProfileText& text) { names = text.ReadSections(); });
    return names;
}

std::vector<AnsiString> GetPrivateProfileSection(const char* Section, const char* FileName)
{
    std::vector<AnsiString> lines;
    if (Section == nullptr) return lines;
    EnumPrivateProfileSection(Section, FileName, [&lines](std::string_view Key, std::string_view Value) {
        AnsiString& line = lines.emplace_back(Key);
        line += '=';
        line += Value;
    });
    return lines;
}

bool EnumPrivateProfileSection(const char* Section, const char* FileName,
    const std::function<void(std::string_view, std::string_view)>& Use)
{
    if (Section == nullptr) return false;
    return Cache().Read(PathOf(FileName), [&](const TProfileText& text) { text.ForEachKey(Section, Use); });
}

int GetPrivateProfileInt(const char* Section, const char* Key, int Default, const char* FileName)
{
    // Null names list nothing here, unlike in GetPrivateProfileString: the default comes back
    // without a look at the file or a change of the last error.
    if (Section == nullptr || Key == nullptr) return Default;
    std::optional<AnsiString> value;
    bool read = Cache().Read(
        PathOf(FileName), [&](const TProfileText& text) { value = text.ReadString(Section, Key); });
    if (!value) {
        if (read) SetLastError(ERROR_FILE_NOT_FOUND);
        return Default;
    }
    return LeadingNumber(*value);
}

bool WritePrivateProfileString(const char* Section, const char* Key, const char* Value, const char* FileName)
{
    // Must be caught before the check below, which refuses a null Section.
    if (Section == nullptr && Key == nullptr && Value == nullptr) {
        FlushPrivateProfile(FileName);
        return false;
    }
    if (Section == nullptr || !ValidForWriting(Section, Key, Value))
        return FailWithError(ERROR_INVALID_PARAMETER);
    // EditFor sees the original pointers, so the kind keeps null apart from "". The strings
    // themselves must not be null, as a string_view cannot be built from a null pointer.
    return Cache().Change(PathOf(FileName), EditFor(Key, Value), Section, Key == nullptr ? "" : Key,
        Value == nullptr ? "" : Value);
}

bool FlushPrivateProfile(const char* FileName) { return Cache().Flush(PathOf(FileName)); }

void DiscardPrivateProfile(const char* FileName) { Cache().Discard(PathOf(FileName)); }

AnsiString GetProfileString(const char* Section, const char* Key, const char* Default)
{
    return GetPrivateProfileString(Section, Key, Default, nullptr);
}

int GetProfileInt(const char* Section, const char* Key, int Default)
{
    return GetPrivateProfileInt(Section, Key, Default, nullptr);
}

bool WriteProfileString(const char* Section, const char* Key, const char* Value)
{
    return WritePrivateProfileString(Section, Key, Value, nullptr);
}
