#include "platform/windows/TempFiles.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/windows/ErrorCodes.h"

namespace {

constexpr unsigned UniqueNames = 0xFFFF;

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
    return counter.fetch_add(1) % UniqueNames + 1;
}

bool CreateNew(const AnsiString& Name, int& ErrnoValue)
{
    int descriptor = ::open(Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (descriptor < 0) {
        ErrnoValue = errno;
        return false;
    }
    ::close(descriptor);
    return true;
}

AnsiString FailedFolder(const AnsiString& PathName, int ErrnoValue)
{
    struct stat info { };
    bool folderMissing
        = ErrnoValue == ENOENT || ::stat(PathName.empty() ? "." : PathName.c_str(), &info) != 0;
    SetLastError(folderMissing ? ERROR_PATH_NOT_FOUND : DosErrorFromErrno(ErrnoValue));
    return AnsiString();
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
        if (error != EEXIST) return FailedFolder(PathName, error);
        candidate = candidate % UniqueNames + 1;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return AnsiString();
}
