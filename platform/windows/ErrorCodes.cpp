/*
 * Keeps one last-error code per thread and translates errno values into such codes through a table
 * searched from the top. The setters and failure helpers write the same variable that GetLastError
 * reads.
 */
#include "platform/windows/ErrorCodes.h"

#include <cerrno>

namespace {

// One copy per thread, so a failure in one thread cannot overwrite the code another is about to
// read.
thread_local std::uint32_t LastError = ERROR_SUCCESS;

struct TErrnoMapping {
    int Errno;
    std::uint32_t Code;
};

// The first match wins. The entry for 0 makes SetLastErrorFromErrno(0) clear the last error
// instead of reporting a general failure.
constexpr TErrnoMapping ErrnoMappings[] = {
    {0, ERROR_SUCCESS},
    {ENOENT, ERROR_FILE_NOT_FOUND},
    {ENOTDIR, ERROR_PATH_NOT_FOUND},
    {ELOOP, ERROR_PATH_NOT_FOUND},
    {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
    {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
    {ENFILE, ERROR_TOO_MANY_OPEN_FILES},
    {EACCES, ERROR_ACCESS_DENIED},
    {EPERM, ERROR_ACCESS_DENIED},
    {EISDIR, ERROR_ACCESS_DENIED},
    {EBADF, ERROR_INVALID_HANDLE},
    {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},
    {ENOEXEC, ERROR_BAD_FORMAT},
    {EXDEV, ERROR_NOT_SAME_DEVICE},
    {EROFS, ERROR_WRITE_PROTECT},
    {ENXIO, ERROR_NOT_READY},
    {ESPIPE, ERROR_SEEK},
    {EIO, ERROR_GEN_FAILURE},
    {ETXTBSY, ERROR_SHARING_VIOLATION},
    {EAGAIN, ERROR_LOCK_VIOLATION},
    {EDEADLK, ERROR_LOCK_VIOLATION},
    {ENOLCK, ERROR_SHARING_BUFFER_EXCEEDED},
    {EFBIG, ERROR_HANDLE_DISK_FULL},
    {ENOSYS, ERROR_NOT_SUPPORTED},
    {EOPNOTSUPP, ERROR_NOT_SUPPORTED},
    {ENODEV, ERROR_DEV_NOT_EXIST},
    {EEXIST, ERROR_FILE_EXISTS},
    {EINVAL, ERROR_INVALID_PARAMETER},
    {ENOSPC, ERROR_DISK_FULL},
    {EDQUOT, ERROR_DISK_FULL},
    {ENOTEMPTY, ERROR_DIR_NOT_EMPTY},
    {EBUSY, ERROR_BUSY},
};

} // namespace

std::uint32_t GetLastError() { return LastError; }

void SetLastError(std::uint32_t ErrorCode) { LastError = ErrorCode; }

bool FailWithError(std::uint32_t ErrorCode)
{
    LastError = ErrorCode;
    return false;
}

std::uint32_t DosErrorFromErrno(int ErrnoValue)
{
    for (const TErrnoMapping& mapping : ErrnoMappings) {
        if (mapping.Errno == ErrnoValue) return mapping.Code;
    }
    // An errno value without an entry still reads as a failure, never as ERROR_SUCCESS.
    return ERROR_GEN_FAILURE;
}

// Callers pass errno by value, so later calls may change it freely.
std::uint32_t SetLastErrorFromErrno(int ErrnoValue)
{
    std::uint32_t code = DosErrorFromErrno(ErrnoValue);
    SetLastError(code);
    return code;
}
