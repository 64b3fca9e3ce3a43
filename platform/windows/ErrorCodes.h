#pragma once
// The calling thread's last error and the DOS error codes that the file, profile
// and window functions report through it, as their Win32 namesakes do.
//
// A failing function sets the last error; a succeeding one leaves it alone unless
// its documentation here says otherwise. The codes are those of the DOS extended
// error table (1 to 88) plus the few later Win32 codes that POSIX failures need.
#include <cstdint>

constexpr std::uint32_t ERROR_SUCCESS = 0;
constexpr std::uint32_t ERROR_INVALID_FUNCTION = 1;
constexpr std::uint32_t ERROR_FILE_NOT_FOUND = 2;
constexpr std::uint32_t ERROR_PATH_NOT_FOUND = 3;
constexpr std::uint32_t ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr std::uint32_t ERROR_ACCESS_DENIED = 5;
constexpr std::uint32_t ERROR_INVALID_HANDLE = 6;
constexpr std::uint32_t ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr std::uint32_t ERROR_BAD_FORMAT = 11;
constexpr std::uint32_t ERROR_INVALID_DATA = 13;
constexpr std::uint32_t ERROR_NOT_SAME_DEVICE = 17;
constexpr std::uint32_t ERROR_WRITE_PROTECT = 19;
constexpr std::uint32_t ERROR_NOT_READY = 21;
constexpr std::uint32_t ERROR_SEEK = 25;
constexpr std::uint32_t ERROR_WRITE_FAULT = 29;
constexpr std::uint32_t ERROR_READ_FAULT = 30;
constexpr std::uint32_t ERROR_GEN_FAILURE = 31;
constexpr std::uint32_t ERROR_SHARING_VIOLATION = 32;
constexpr std::uint32_t ERROR_LOCK_VIOLATION = 33;
constexpr std::uint32_t ERROR_SHARING_BUFFER_EXCEEDED = 36;
constexpr std::uint32_t ERROR_HANDLE_DISK_FULL = 39;
constexpr std::uint32_t ERROR_NOT_SUPPORTED = 50;
constexpr std::uint32_t ERROR_DEV_NOT_EXIST = 55;
constexpr std::uint32_t ERROR_FILE_EXISTS = 80;
constexpr std::uint32_t ERROR_INVALID_PARAMETER = 87;
constexpr std::uint32_t ERROR_DISK_FULL = 112;
constexpr std::uint32_t ERROR_NEGATIVE_SEEK = 131;
constexpr std::uint32_t ERROR_DIR_NOT_EMPTY = 145;
constexpr std::uint32_t ERROR_BUSY = 170;
constexpr std::uint32_t ERROR_FILENAME_EXCED_RANGE = 206;

std::uint32_t GetLastError();
void SetLastError(std::uint32_t ErrorCode);
// Sets the last error and answers false: the failure of a call that answers a BOOL.
bool FailWithError(std::uint32_t ErrorCode);

// The DOS code for a POSIX errno value. ENOENT gives ERROR_FILE_NOT_FOUND; the file
// functions tell a missing folder (ERROR_PATH_NOT_FOUND) apart themselves. EIO gives
// ERROR_GEN_FAILURE here; reads and writes report it as read or write fault.
std::uint32_t DosErrorFromErrno(int ErrnoValue);

// Sets the last error from errno and answers the code set.
std::uint32_t SetLastErrorFromErrno(int ErrnoValue);
