/*
 * Builds names ending in four hexadecimal digits and claims them by creating the file, so that two
 * processes cannot end up with the same new name. Both creating functions take a start number from
 * one shared counter and step through the numbers until a create succeeds or fails for a reason
 * other than a taken name. Cleanup recognises names by the same pattern and deletes a file only
 * after winning its exclusive lock. A writer must therefore hold that lock for as long as its
 * temporary file matters.
 */
#include "platform/windows/TempFiles.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/windows/ErrorCodes.h"
#include "platform/windows/Files.h"

namespace {

constexpr unsigned UniqueNames = 0xFFFF;

// An empty PathName gets no slash, which keeps the name relative. "/tmp", "glot" and 0x1A give
// "/tmp/glo001A.TMP"; 0x12345 is masked to 2345, so the digits are four at most and fit the
// buffer.
AnsiString NameFor(const AnsiString& PathName, const AnsiString& PrefixString, unsigned Unique)
{
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04X", Unique & UniqueNames);
    AnsiString name = PathName;
    if (!name.empty() && name.back() != '/') name += '/';
    return name + PrefixString.substr(0, 3) + digits + ".TMP";
}

// Successive calls start where the previous one ended, from a seed that differs
// between processes, so a new name is usually found at the first try.
unsigned NextCandidate()
{
    static std::atomic<unsigned> counter {
        static_cast<unsigned>(std::time(nullptr)) ^ (static_cast<unsigned>(getpid()) << 4)};
    // The remainder plus one lies in 1 to 65535, so 0, which asks GetTempFileName to choose, is
    // never a candidate.
    return counter.fetch_add(1) % UniqueNames + 1;
}

bool CreateNew(const AnsiString& Name, int& ErrnoValue)
{
    // O_EXCL makes the check for an existing name and the creation one step; a separate check
    // would let another process take the name in between.
    int descriptor = ::open(Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (descriptor < 0) {
        ErrnoValue = errno;
        return false;
    }
    ::close(descriptor);
    return true;
}

// Takes the errno as a value because the stat call here may overwrite the global one. ENOENT or a
// folder that cannot be queried is reported as a missing path; otherwise the errno itself is
// translated.
AnsiString FailedFolder(const AnsiString& PathName, int ErrnoValue)
{
    struct stat info { };
    bool folderMissing
        = ErrnoValue == ENOENT || ::stat(PathName.empty() ? "." : PathName.c_str(), &info) != 0;
    SetLastError(folderMissing ? ERROR_PATH_NOT_FOUND : DosErrorFromErrno(ErrnoValue));
    return AnsiString();
}

// Keeps the trailing slash so that a name can be appended directly: "conf/a.ini" gives "conf/",
// and "a.ini" gives an empty folder.
AnsiString FolderOf(const AnsiString& FileName)
{
    std::size_t slash = FileName.find_last_of('/');
    if (slash == AnsiString::npos) return "";
    return FileName.substr(0, slash + 1);
}

constexpr std::size_t TempTail = 9; // ".UUUU.TMP"

// The target's name as the temporary names begin with it: cut where the whole name
// would not fit into a folder entry.
AnsiString BaseNameOf(const AnsiString& FileName)
{
    std::size_t slash = FileName.find_last_of('/');
    AnsiString name = slash == AnsiString::npos ? FileName : FileName.substr(slash + 1);
    // Creation and cleanup both cut here, so a shortened name is still recognised later. With a
    // NAME_MAX of 255, 246 bytes remain for the base.
    return name.substr(0, NAME_MAX - TempTail);
}

AnsiString TempNameFor(const AnsiString& Target, unsigned Unique)
{
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04X", Unique & UniqueNames);
    return FolderOf(Target) + BaseNameOf(Target) + "." + digits + ".TMP";
}

bool IsUpperHex(char Byte) { return (Byte >= '0' && Byte <= '9') || (Byte >= 'A' && Byte <= 'F'); }

// Whether Name is "<BaseName>.UUUU.TMP".
bool IsTempNameFor(const AnsiString& Name, const AnsiString& BaseName)
{
    // The exact length is checked first, so the nine tail bytes read below exist. For "a.ini",
    // "a.ini.00FF.TMP" has 5 + 9 bytes and matches; "a.ini.00ff.TMP" fails on its lower-case
    // digits.
    if (Name.size() != BaseName.size() + TempTail || Name.compare(0, BaseName.size(), BaseName) != 0)
        return false;
    const char* tail = Name.c_str() + BaseName.size();
    return tail[0] == '.' && IsUpperHex(tail[1]) && IsUpperHex(tail[2]) && IsUpperHex(tail[3])
        && IsUpperHex(tail[4]) && std::string_view(tail + 5) == ".TMP";
}

// A file whose writer died holds no lock any more; one a writer has open is refused
// to the share mode asked for here, or its lock is taken.
void RemoveIfUnheld(const AnsiString& Name)
{
    THandle handle = FileOpen(Name, fmOpenRead | fmShareDenyNone);
    // A file that cannot be opened counts as in use and stays.
    if (handle == INVALID_HANDLE_VALUE) return;
    bool unheld = FileTryLockExclusive(handle);
    FileClose(handle);
    if (unheld) DeleteFile(Name);
}

} // namespace

AnsiString GetTempPath()
{
    const char* variable = std::getenv("TMPDIR");
    AnsiString path = variable != nullptr && *variable != '\0' ? variable : "/tmp";
    if (path.back() != '/') path += '/';
    return path;
}

AnsiString GetTempFileName(const AnsiString& PathName, const AnsiString& PrefixString, unsigned Unique)
{
    if (Unique != 0) return NameFor(PathName, PrefixString, Unique);
    unsigned candidate = NextCandidate();
    for (unsigned tried = 0; tried < UniqueNames; ++tried) {
        AnsiString name = NameFor(PathName, PrefixString, candidate);
        int error = 0;
        if (CreateNew(name, error)) return name;
        // Only a taken name is worth another try; any other error would meet the next number as
        // well.
        if (error != EEXIST) return FailedFolder(PathName, error);
        // Steps from 65535 back to 1, so the loop tries each number exactly once whatever the
        // start.
        candidate = candidate % UniqueNames + 1;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return AnsiString();
}

AnsiString CreateTempFileFor(const AnsiString& Target)
{
    unsigned candidate = NextCandidate();
    for (unsigned tried = 0; tried < UniqueNames; ++tried) {
        AnsiString name = TempNameFor(Target, candidate);
        int error = 0;
        if (CreateNew(name, error)) return name;
        if (error != EEXIST) return FailedFolder(FolderOf(Target), error);
        candidate = candidate % UniqueNames + 1;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return AnsiString();
}

void RemoveLeftoverTempFilesFor(const AnsiString& Target)
{
    AnsiString folder = FolderOf(Target);
    AnsiString baseName = BaseNameOf(Target);
    DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
    if (listing == nullptr) return;
    // Names are gathered first and deleted after the listing is closed, so the folder does not
    // change through these deletions while it is being read.
    std::vector<AnsiString> leftovers;
    while (const dirent* entry = ::readdir(listing))
        if (IsTempNameFor(entry->d_name, baseName)) leftovers.push_back(folder + entry->d_name);
    ::closedir(listing);
    for (const AnsiString& name : leftovers)
        RemoveIfUnheld(name);
}
