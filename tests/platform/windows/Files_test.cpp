/*
 * Checks file calls with Windows semantics on a POSIX system: error codes, share modes, locks,
 * identity, age and attributes. Each test works in its own temporary folder and usually makes its
 * files through small helpers that close the handle again, because a handle left open can block
 * later opens and deletes. Failures are judged by the return value together with GetLastError,
 * which has to be read before another call changes it. Rules that must hold between processes are
 * tried from a forked child, which reports back through its exit status.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/windows/ErrorCodes.h"
#include "platform/windows/Files.h"
#include "support/TempDir.h"

namespace {

// Runs Child in a forked process and answers its exit status; the child leaves with
// _exit so that it never runs the parent's exit handlers.
template<class F> int InChildProcess(F Child)
{
    pid_t pid = fork();
    if (pid == 0) _exit(Child());
    int status = 0;
    waitpid(pid, &status, 0);
    // Exit statuses run from 0 to 255, so -1 marks a child that ended by a signal and can't be
    // mistaken for a result.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reads from the start wherever the handle stood, and leaves the position after the bytes read. At
// most 256 bytes come back, and a failed read gives an empty string.
std::string Contents(THandle Handle)
{
    std::string bytes(256, '\0');
    FileSeek(Handle, 0, 0);
    int got = FileRead(Handle, bytes.data(), static_cast<int>(bytes.size()));
    bytes.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
    return bytes;
}

// The handle is returned open, so the caller has to close it. Until then it can keep others from
// the file, as the delete test shows.
THandle CreateWith(const std::string& Name, const std::string& Bytes)
{
    THandle handle = FileCreate(Name);
    EXPECT_NE(handle, INVALID_HANDLE_VALUE);
    EXPECT_EQ(
        FileWrite(handle, Bytes.data(), static_cast<int>(Bytes.size())), static_cast<int>(Bytes.size()));
    return handle;
}

void WriteFile(const std::string& Name, const std::string& Bytes)
{
    EXPECT_TRUE(FileClose(CreateWith(Name, Bytes)));
}

} // namespace

TEST(DosErrors, MapsErrnoValues)
{
    const std::pair<int, std::uint32_t> cases[]
        = {{ENOENT, 2}, {ENOTDIR, 3}, {EMFILE, 4}, {EACCES, 5}, {EBADF, 6}, {ENOMEM, 8}, {EROFS, 19},
            {EAGAIN, 33}, {EEXIST, 80}, {EINVAL, 87}, {ENOSPC, 112}, {EHOSTDOWN, 31}};
    for (auto [errnoValue, code] : cases)
        EXPECT_EQ(DosErrorFromErrno(errnoValue), code) << "errno " << errnoValue;
}

TEST(DosErrors, FailedOperationsSetTheLastError)
{
    TempDir dir;
    WriteFile(dir.File("plain"), "x");
    struct TCase {
        const char* What;
        std::function<bool()> Fails;
        std::uint32_t Code;
    };
    // Each Fails answers true when the call failed as expected. FileExists on a folder is false
    // with access denied rather than file not found, so the code tells the two apart.
    const TCase cases[] = {
        {"missing file", [&] { return FileOpen(dir.File("missing"), fmOpenRead) < 0; }, ERROR_FILE_NOT_FOUND},
        {"missing folder", [&] { return FileOpen(dir.File("nofolder/x"), fmOpenRead) < 0; },
            ERROR_PATH_NOT_FOUND},
        {"file used as folder", [&] { return FileCreate(dir.File("plain/x")) < 0; }, ERROR_PATH_NOT_FOUND},
        {"directory", [&] { return FileOpen(dir.Path().string(), fmOpenRead) < 0; }, ERROR_ACCESS_DENIED},
        {"unknown handle",
            [&] {
                char byte;
                return FileRead(9999, &byte, 1) < 0;
            },
            ERROR_INVALID_HANDLE},
        {"bad mode", [&] { return FileOpen(dir.File("plain"), fmOpenRead | 0x50) < 0; },
            ERROR_INVALID_PARAMETER},
        {"delete missing", [&] { return !DeleteFile(dir.File("missing")); }, ERROR_FILE_NOT_FOUND},
        {"age of missing", [&] { return FileAge(dir.File("missing")) == -1; }, ERROR_FILE_NOT_FOUND},
        {"exists on folder", [&] { return !FileExists(dir.Path().string()); }, ERROR_ACCESS_DENIED},
        {"exists missing folder", [&] { return !FileExists(dir.File("a/b")); }, ERROR_PATH_NOT_FOUND},
    };
    for (const TCase& test : cases) {
        // Without the reset, a code left by the case before could satisfy this one, as when two
        // neighbouring cases expect ERROR_PATH_NOT_FOUND.
        SetLastError(0);
        EXPECT_TRUE(test.Fails()) << test.What;
        EXPECT_EQ(GetLastError(), test.Code) << test.What;
    }
}

TEST(DosErrors, PermissionDeniedIsAccessDenied)
{
    // Permission bits don't stop root, so the refusals below would not happen.
    if (geteuid() == 0) GTEST_SKIP() << "root may open every file";
    TempDir dir;
    WriteFile(dir.File("locked"), "x");
    chmod(dir.File("locked").c_str(), 0444);
    EXPECT_EQ(FileOpen(dir.File("locked"), fmOpenWrite | fmShareDenyNone), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // Creating a file needs write permission on the folder, not on the file, so the folder's own
    // mode is what refuses here.
    chmod(dir.Path().c_str(), 0555);
    EXPECT_EQ(FileCreate(dir.File("new")), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // Write permission has to return before entries in the folder can be removed.
    chmod(dir.Path().c_str(), 0755);
}

TEST(Files, ReadWriteSeekAndAccess)
{
    TempDir dir;
    THandle handle = CreateWith(dir.File("data"), "hello world");
    EXPECT_EQ(FileSize(handle), 11);
    // Origin 2 counts from the end: 11 bytes less 5 gives position 6, the start of "world".
    EXPECT_EQ(FileSeek(handle, -5, 2), 6);
    char word[16] = {};
    // Only 5 bytes remain of the 16 asked for. The zero-filled buffer supplies the terminator that
    // the string comparison needs.
    EXPECT_EQ(FileRead(handle, word, 16), 5);
    EXPECT_STREQ(word, "world");
    // End of file is a read of 0 bytes, not the -1 of a failure.
    EXPECT_EQ(FileRead(handle, word, 16), 0);
    EXPECT_EQ(FileSeek(handle, -1, 0), -1);
    EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
    EXPECT_EQ(FileSeek(handle, 0, 3), -1);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(FileFlush(handle));
    EXPECT_TRUE(FileClose(handle));
    EXPECT_FALSE(FileClose(handle));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

    // The open mode limits the handle itself: a reader can't write and a writer can't read, and
    // both fail with access denied.
    THandle reader = FileOpen(dir.File("data"), fmOpenRead | fmShareDenyWrite);
    EXPECT_EQ(FileWrite(reader, "x", 1), -1);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    FileClose(reader);
    THandle writer = FileOpen(dir.File("data"), fmOpenWrite | fmShareDenyNone);
    EXPECT_EQ(FileRead(writer, word, 1), -1);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    FileClose(writer);

    THandle again = FileCreate(dir.File("data"));
    EXPECT_EQ(FileSize(again), 0) << "FileCreate empties an existing file";
    FileClose(again);
}

TEST(Files, ShareModesWithinOneProcess)
{
    TempDir dir;
    std::string name = dir.File("shared");
    WriteFile(name, "content");
    struct TCase {
        unsigned First;
        unsigned Second;
        bool SecondOpens;
    };
    // Sharing is tested both ways: the first handle's share mode must admit the second's access,
    // and the second's share mode must admit the access the first already has. In the second row
    // the newcomer only reads, yet it is refused because it denies writing while the first handle
    // can write. Compat refuses the second open just as exclusive does.
    const TCase cases[] = {
        {fmOpenReadWrite | fmShareDenyWrite, fmOpenWrite | fmShareDenyNone, false},
        {fmOpenReadWrite | fmShareDenyWrite, fmOpenRead | fmShareDenyWrite, false},
        {fmOpenReadWrite | fmShareDenyWrite, fmOpenRead | fmShareDenyNone, true},
        {fmOpenRead | fmShareDenyWrite, fmOpenRead | fmShareDenyWrite, true},
        {fmOpenRead | fmShareDenyWrite, fmOpenWrite | fmShareDenyNone, false},
        {fmOpenRead | fmShareDenyNone, fmOpenReadWrite | fmShareDenyNone, true},
        {fmOpenRead | fmShareDenyNone, fmOpenRead | fmShareDenyRead, false},
        {fmOpenWrite | fmShareDenyRead, fmOpenRead | fmShareDenyNone, false},
        {fmOpenWrite | fmShareDenyNone, fmOpenWrite | fmShareDenyNone, true},
        {fmOpenRead | fmShareExclusive, fmOpenRead | fmShareDenyNone, false},
        {fmOpenRead | fmShareCompat, fmOpenRead | fmShareDenyNone, false},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << test.First << " then " << test.Second);
        THandle first = FileOpen(name, test.First);
        ASSERT_NE(first, INVALID_HANDLE_VALUE);
        THandle second = FileOpen(name, test.Second);
        EXPECT_EQ(second != INVALID_HANDLE_VALUE, test.SecondOpens);
        // Opening again after the first handle is closed proves that the conflict caused the
        // refusal and not the mode itself.
        if (second == INVALID_HANDLE_VALUE) {
            EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
            FileClose(first);
            second = FileOpen(name, test.Second);
            EXPECT_NE(second, INVALID_HANDLE_VALUE) << "opens once the first handle is closed";
        } else {
            FileClose(first);
        }
        FileClose(second);
    }
}

TEST(Files, SecondWriterInAnotherProcessGetsSharingViolation)
{
    TempDir dir;
    std::string name = dir.File("shared");
    THandle held = CreateWith(name, "parent data");
    FileClose(held);
    // Reopened so that the share mode under test is stated here: others may read but not write.
    held = FileOpen(name, fmOpenReadWrite | fmShareDenyWrite);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // Each failed step returns its own number, so the exit status names the step that went wrong.
    // The error code 32 is the sharing violation.
    int status = InChildProcess([&] {
        if (FileOpen(name, fmOpenWrite | fmShareDenyNone) != INVALID_HANDLE_VALUE || GetLastError() != 32)
            return 1;
        if (FileOpen(name, fmOpenRead | fmShareDenyWrite) != INVALID_HANDLE_VALUE || GetLastError() != 32)
            return 2;
        // FileCreate empties an existing file, so the refusal must come before any truncation; the
        // content checks afterwards would show a loss.
        if (FileCreate(name) != INVALID_HANDLE_VALUE || GetLastError() != 32) return 3;
        if (!DeleteFile(name) && GetLastError() == 32) {
            THandle reader = FileOpen(name, fmOpenRead | fmShareDenyNone);
            return reader != INVALID_HANDLE_VALUE && Contents(reader) == "parent data" ? 0 : 4;
        }
        return 5;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Contents(held), "parent data");
    FileClose(held);
    EXPECT_EQ(InChildProcess([&] { return FileOpen(name, fmOpenWrite | fmShareDenyNone) >= 0 ? 0 : 1; }), 0);
}

TEST(Files, ExclusiveLockKeepsOutOtherHandlesAndProcesses)
{
    TempDir dir;
    std::string name = dir.File("locked");
    WriteFile(name, "x");
    // Both handles deny nothing, so only the lock can come between them.
    THandle first = FileOpen(name, fmOpenRead | fmShareDenyNone);
    THandle second = FileOpen(name, fmOpenRead | fmShareDenyNone);
    ASSERT_TRUE(FileLockExclusive(first));
    // The lock belongs to the handle, not the process, so a second handle in the same process is
    // refused as well. The error is a lock violation, distinct from the sharing violation of a
    // refused open.
    EXPECT_FALSE(FileTryLockExclusive(second));
    EXPECT_EQ(GetLastError(), ERROR_LOCK_VIOLATION);
    EXPECT_EQ(InChildProcess([&] {
        THandle other = FileOpen(name, fmOpenRead | fmShareDenyNone);
        return !FileTryLockExclusive(other) && GetLastError() == ERROR_LOCK_VIOLATION ? 0 : 1;
    }),
        0);
    EXPECT_TRUE(FileUnlock(first));
    EXPECT_TRUE(FileTryLockExclusive(second));
    FileClose(first);
    FileClose(second);
}

TEST(Files, SameIdentityNoticesARenameOverThePath)
{
    TempDir dir;
    std::string name = dir.File("target");
    WriteFile(name, "old");
    THandle handle = FileOpen(name, fmOpenRead | fmShareDenyNone);
    EXPECT_TRUE(FileSameIdentity(handle, name));
    WriteFile(dir.File("replacement"), "new");
    // The rename replaces the existing target although a handle to it is open. That handle stays
    // with the old file while the name now leads to the new one.
    ASSERT_TRUE(RenameFile(dir.File("replacement"), name));
    EXPECT_FALSE(FileSameIdentity(handle, name));
    EXPECT_EQ(Contents(handle), "old");
    FileClose(handle);
    EXPECT_EQ(ReadWholeFile(name), "new");
    EXPECT_FALSE(FileExists(dir.File("replacement")));
}

TEST(Files, AgeChangesOnEveryRewrite)
{
    TempDir dir;
    std::string name = dir.File("aged");
    WriteFile(name, "same size");
    std::int64_t first = FileAge(name);
    // A failed FileAge answers -1, so a valid age is never negative.
    EXPECT_GE(first, 0);
    EXPECT_EQ(FileAge(name), first) << "an untouched file keeps its age";
    // Name and size stay the same and no time is left between the writes, so the age alone has to
    // reveal the rewrite.
    WriteFile(name, "same size");
    std::int64_t second = FileAge(name);
    EXPECT_NE(second, first) << "rewritten in place with the same size at once";
    WriteFile(dir.File("next"), "same size");
    RenameFile(dir.File("next"), name);
    EXPECT_NE(FileAge(name), second) << "replaced by a renamed file";
    THandle handle = FileOpen(name, fmOpenRead | fmShareDenyNone);
    EXPECT_EQ(FileGetDate(handle), FileAge(name));
    FileClose(handle);
}

TEST(Files, DeleteAndExistence)
{
    TempDir dir;
    std::string name = dir.File("doomed");
    THandle handle = CreateWith(name, "x");
    EXPECT_TRUE(FileExists(name));
    // The handle from CreateWith is still open, and that alone blocks the delete; the same call
    // succeeds once it is closed.
    EXPECT_FALSE(DeleteFile(name));
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    FileClose(handle);
    EXPECT_TRUE(DeleteFile(name));
    EXPECT_FALSE(FileExists(name));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(DirectoryExists(dir.Path().string()));
    EXPECT_FALSE(DirectoryExists(dir.File("none")));
}

TEST(Files, OpenOrCreateKeepsAnExistingFile)
{
    TempDir dir;
    std::string name = dir.File("kept");
    // A read-only mode is enough to create the missing file, which starts empty. The second call
    // finds content and must keep it, where FileCreate would empty the file.
    THandle created = FileOpenOrCreate(name, fmOpenRead | fmShareDenyNone);
    EXPECT_NE(created, INVALID_HANDLE_VALUE);
    EXPECT_EQ(FileSize(created), 0);
    FileClose(created);
    WriteFile(name, "content");
    THandle opened = FileOpenOrCreate(name, fmOpenRead | fmShareDenyNone);
    EXPECT_EQ(Contents(opened), "content");
    FileClose(opened);
}

TEST(Files, AFolderLockKeepsOutOtherProcessesUntilItIsClosed)
{
    TempDir dir;
    auto otherProcessCanLock = [&] {
        return InChildProcess([&] {
            // The child opens the folder itself because an flock lock belongs to the open file
            // description; an inherited descriptor would share the parent's lock and prove
            // nothing. LOCK_NB makes it fail at once instead of waiting, and a lock it does get
            // ends with the child.
            int folder = open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY);
            return folder >= 0 && flock(folder, LOCK_EX | LOCK_NB) == 0 ? 0 : 1;
        }) == 0;
    };
    THandle lock = FolderLockExclusive(dir.Path().string());
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(otherProcessCanLock());
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << "the lock leaves no file";
    EXPECT_TRUE(FileClose(lock));
    EXPECT_TRUE(otherProcessCanLock());

    // A missing folder is reported as path not found, not as file not found.
    EXPECT_EQ(FolderLockExclusive(dir.File("missing")), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST(Files, ReadOnlyIsTheOwnersWriteBitForEveryUser)
{
    TempDir dir;
    std::string name = dir.File("file");
    WriteFile(name, "x");
    // Only the owner's write bit, 0200, decides: 0600 has it and is writable, while 0044 lacks it
    // and counts as read-only.
    const std::pair<mode_t, bool> cases[]
        = {{0644, false}, {0600, false}, {0444, true}, {0400, true}, {0044, true}};
    for (auto [mode, readOnly] : cases) {
        ASSERT_EQ(chmod(name.c_str(), mode), 0);
        EXPECT_EQ(FileIsReadOnly(name), readOnly) << std::oct << mode;
    }
    // A missing file also answers false, so false alone doesn't prove that the file exists.
    EXPECT_FALSE(FileIsReadOnly(dir.File("missing")));
}
