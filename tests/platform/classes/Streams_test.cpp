/*
 * Checks the stream classes over memory, strings, open handles, named files and a read buffer. The
 * tests move the position, transfer bytes, then compare returned counts, positions and contents.
 * Two kinds of read are told apart throughout: Read may return fewer bytes than asked, while
 * ReadBuffer delivers the full count or raises EReadError. The file tests work inside a TempDir
 * and also pin down the error code behind a failed open.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/classes/Streams.h"
#include "platform/windows/ErrorCodes.h"
#include "support/TempDir.h"

namespace {

// The size is passed explicitly, so zero bytes inside the stream stay part of the string.
AnsiString Contents(TMemoryStream& stream)
{
    return AnsiString(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

// Fails when the call returns normally. An exception of another type is not caught here and fails
// the calling test.
void ExpectReadError(const std::function<void()>& call)
{
    try {
        call();
        ADD_FAILURE() << "no EReadError";
    } catch (const EReadError& error) {
        EXPECT_EQ(error.Message(), "Stream read error");
    }
}

} // namespace

TEST(MemoryStream, ReadBufferPastTheEndRaisesReadError)
{
    TMemoryStream stream;
    stream.WriteBuffer("abcdef", 6);
    stream.SetPosition(4);
    char buffer[8] = {};
    // Two of six bytes lie after position 4, so asking for 8 gives 2, and the next read gives 0.
    EXPECT_EQ(stream.Read(buffer, 8), 2);
    EXPECT_EQ(stream.Read(buffer, 8), 0);

    stream.SetPosition(4);
    EXPECT_EQ(stream.Remaining(), 2);
    // With two bytes left, a count of 3 cannot be met. A negative count raises the same error.
    ExpectReadError([&] { stream.ReadBuffer(buffer, 3); });
    ExpectReadError([&] { stream.ReadBuffer(buffer, -1); });
    stream.SetPosition(1);
    stream.ReadBuffer(buffer, 5);
    EXPECT_EQ(AnsiString(buffer, 5), "bcdef");
}

TEST(MemoryStream, SeekPastTheEndReadsNothingAndWriteFillsTheGap)
{
    TMemoryStream stream;
    stream.WriteBuffer("ab", 2);
    // Seeking beyond the end is allowed: 2 + 3 = 5. The size stays 2, and Remaining answers 0
    // instead of -3.
    EXPECT_EQ(stream.Seek(3, soEnd), 5);
    EXPECT_EQ(stream.Size(), 2);
    EXPECT_EQ(stream.Remaining(), 0);
    char byte = 0;
    EXPECT_EQ(stream.Read(&byte, 1), 0);
    ExpectReadError([&] { stream.ReadBuffer(&byte, 1); });

    // Writing one byte at position 5 grows the stream to 6 and fills offsets 2 to 4 with zeros.
    stream.WriteBuffer("z", 1);
    EXPECT_EQ(Contents(stream), AnsiString("ab\0\0\0z", 6));

    // 6 - 7 is negative, so Seek returns -1 and leaves the position at 6. SetPosition raises an
    // error for a negative target instead.
    EXPECT_EQ(stream.Seek(-7, soCurrent), -1);
    EXPECT_EQ(stream.Position(), 6);
    EXPECT_THROW(stream.SetPosition(-1), EStreamError);
    EXPECT_EQ(stream.Seek(-2, soEnd), 4);

    // The position was 4, beyond the new size of 3, so it is pulled back to the end.
    stream.SetSize(3);
    EXPECT_EQ(stream.Position(), 3);
    EXPECT_EQ(Contents(stream), AnsiString("ab\0", 3));
    stream.Clear();
    EXPECT_EQ(stream.Size(), 0);
    EXPECT_EQ(stream.Position(), 0);
    EXPECT_THROW(stream.SetSize(TMemoryStream::MaxSize + 1), EStreamError);
}

TEST(Stream, CopyFromCopiesCountOrTheWholeSource)
{
    TStringStream source("0123456789");
    TMemoryStream target;
    source.SetPosition(2);
    // Copies from the source's current position: offsets 2 to 4, which leaves it at 5.
    EXPECT_EQ(target.CopyFrom(&source, 3), 3);
    EXPECT_EQ(source.Position(), 5);
    EXPECT_EQ(Contents(target), "234");

    // A count of 0 means the whole source from its start, although its position is 5. The ten
    // bytes are appended to the three already there, giving 13.
    EXPECT_EQ(target.CopyFrom(&source, 0), 10);
    EXPECT_EQ(Contents(target), "2340123456789");

    // A count beyond what the source holds copies nothing.
    source.SetPosition(8);
    ExpectReadError([&] { target.CopyFrom(&source, 3); });
    EXPECT_EQ(target.Size(), 13);
    EXPECT_EQ(source.Position(), 8);

    // A long source with a different last byte shows up a copy that loses or misplaces its tail.
    AnsiString big(200000, 'x');
    big[199999] = 'y';
    TStringStream large(big);
    TMemoryStream copy;
    EXPECT_EQ(copy.CopyFrom(&large, 0), 200000);
    EXPECT_EQ(Contents(copy), big);
}

TEST(StringStream, ReadsAndWritesItsString)
{
    TStringStream stream("hello");
    stream.Seek(0, soEnd);
    stream.WriteString(" world");
    stream.SetPosition(6);
    // Asking for 100 characters is no error here; the five that remain come back.
    EXPECT_EQ(stream.ReadString(100), "world");
    stream.SetPosition(0);
    // Writing at the start overwrites one character and keeps the rest of the string.
    stream.WriteString("J");
    EXPECT_EQ(stream.DataString(), "Jello world");
    stream.SetSize(4);
    EXPECT_EQ(stream.DataString(), "Jell");
}

TEST(HandleStream, ReadsWritesAndSizesAnOpenFile)
{
    TempDir dir;
    AnsiString path = dir.File("data.bin");
    THandle handle = FileCreate(path);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    {
        // The inner scope destroys the stream before the handle is tested again below.
        THandleStream stream(handle);
        EXPECT_EQ(stream.Handle(), handle);
        stream.WriteBuffer("header-payload", 14);
        EXPECT_EQ(stream.Size(), 14);
        EXPECT_EQ(stream.Position(), 14);
        stream.SetPosition(7);
        char buffer[16] = {};
        stream.ReadBuffer(buffer, 7);
        EXPECT_EQ(AnsiString(buffer, 7), "payload");
        stream.SetPosition(10);
        // From position 10 only four of the 14 bytes remain, so five cannot be read.
        ExpectReadError([&] { stream.ReadBuffer(buffer, 5); });

        stream.SetSize(6);
        EXPECT_EQ(stream.Size(), 6);
        EXPECT_EQ(stream.Position(), 6);
    }
    // The handle stream leaves the handle open.
    EXPECT_EQ(FileSeek(handle, 0, 0), 0);
    EXPECT_TRUE(FileClose(handle));
    EXPECT_EQ(ReadWholeFile(path), "header");
}

TEST(FileStream, CreatesAndOpensFiles)
{
    TempDir dir;
    AnsiString path = dir.File("out.bin");
    {
        // The block closes the file before it is opened again by name.
        TFileStream stream(path, fmCreate);
        EXPECT_EQ(stream.FileName(), path);
        stream.WriteBuffer("content", 7);
    }
    {
        TFileStream stream(path, fmOpenReadWrite | fmShareDenyWrite);
        EXPECT_EQ(stream.Size(), 7);
        stream.Seek(0, soEnd);
        stream.WriteBuffer("!", 1);
    }
    EXPECT_EQ(ReadWholeFile(path), "content!");

    TMemoryStream memory;
    memory.LoadFromFile(path);
    EXPECT_EQ(Contents(memory), "content!");
    // Replaces the final "!" at offset 7. The position is then 8, at the end, yet SaveToFile still
    // writes all eight bytes.
    memory.SetPosition(7);
    memory.WriteBuffer("?", 1);
    memory.SaveToFile(path);
    EXPECT_EQ(ReadWholeFile(path), "content?");
}

TEST(FileStream, FailuresNameTheFileAndKeepTheDosCode)
{
    TempDir dir;
    struct Case {
        AnsiString path;
        unsigned mode;
        bool create;
        uint32_t code;
        AnsiString reason;
    };
    // A missing file in an existing directory and a missing directory give different codes. The
    // create flag says which of the two exception types is expected.
    const Case cases[] = {
        {dir.File("missing.bin"), fmOpenRead, false, ERROR_FILE_NOT_FOUND,
            "The system cannot find the file specified."},
        {dir.File("no/such.bin"), fmOpenRead, false, ERROR_PATH_NOT_FOUND,
            "The system cannot find the path specified."},
        {dir.File("no/such.bin"), fmCreate, true, ERROR_PATH_NOT_FOUND,
            "The system cannot find the path specified."},
    };
    for (const Case& c : cases) {
        // Clears the code left by the previous case, so the value checked below must come from
        // this open.
        SetLastError(ERROR_SUCCESS);
        try {
            TFileStream stream(c.path, c.mode);
            ADD_FAILURE() << "opened " << c.path;
        } catch (const EFCreateError& error) {
            EXPECT_TRUE(c.create);
            EXPECT_EQ(error.Message(), "Cannot create file \"" + c.path + "\". " + c.reason);
        } catch (const EFOpenError& error) {
            EXPECT_FALSE(c.create);
            EXPECT_EQ(error.Message(), "Cannot open file \"" + c.path + "\". " + c.reason);
        }
        // Read after the exception has been handled, so the code has to survive the unwinding.
        EXPECT_EQ(GetLastError(), c.code) << c.path;
    }
}

TEST(FileStream, SecondWriterInAnotherProcessSeesASharingViolation)
{
    TempDir dir;
    AnsiString path = dir.File("shared.bin");
    TFileStream writer(path, fmCreate | fmShareDenyWrite);
    // The second open runs in a child process while the parent keeps its writer open. The child
    // itself denies nothing, so the refusal has to come from the writer's fmShareDenyWrite.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The exit status carries the result to the parent: 0 for a sharing violation, 1 if the
        // open succeeded, 2 for a failure with another code.
        int status = 1;
        try {
            TFileStream second(path, fmOpenWrite | fmShareDenyNone);
        } catch (const EFOpenError&) {
            status = GetLastError() == ERROR_SHARING_VIOLATION ? 0 : 2;
        }
        // Ends the child without running the destructors of the objects it copied from the parent,
        // and keeps it from going on with the remaining tests.
        _exit(status);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit status has a meaning only if the child ended normally.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(BufferedReadStream, PeekShowsTheBytesAheadWithoutMovingAndStopsAtTheEnd)
{
    TMemoryStream source;
    std::vector<uint8_t> bytes(1000);
    // The values wrap at 256, and since 13 is odd the pattern repeats only after 256 bytes. A read
    // from a slightly wrong offset therefore differs.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 13);
    source.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    source.Seek(0, soBeginning);
    // A buffer of 64 bytes makes the peek of 500 below far larger than one fill.
    TBufferedReadStream buffered(&source, 64);

    // More than one refill's worth comes in one piece; the position stays.
    buffered.Seek(100, soBeginning);
    int64_t available = 0;
    const uint8_t* ahead = buffered.Peek(500, available);
    EXPECT_GE(available, 500);
    EXPECT_TRUE(std::equal(ahead, ahead + 500, bytes.begin() + 100));
    EXPECT_EQ(buffered.Position(), 100);

    // At the end it answers what is left, even for a count taken from bad data.
    buffered.Seek(990, soBeginning);
    // Adding this count to the position would overflow, so it must be cut to the 1000 - 990 = 10
    // bytes left.
    ahead = buffered.Peek(INT64_MAX, available);
    EXPECT_EQ(available, 10);
    EXPECT_EQ(ahead[9], bytes[999]);
    buffered.Seek(2000, soBeginning);
    buffered.Peek(1, available);
    EXPECT_EQ(available, 0);
}

TEST(BufferedReadStream, ReadsAcrossBufferEdgesSeeksAndRefusesWrites)
{
    TMemoryStream source;
    // Two full buffers and a part of a third, so reads can cross an edge and also end in a partly
    // filled buffer.
    std::vector<uint8_t> bytes(TBufferedReadStream::BufferSize * 2 + 123);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7);
    source.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    // The source is left at 10 on purpose: the buffered stream must take over that position.
    source.Seek(10, soBeginning);

    TBufferedReadStream buffered(&source);
    EXPECT_EQ(buffered.Position(), 10);
    EXPECT_EQ(buffered.Size(), static_cast<int64_t>(bytes.size()));

    // A read that straddles the first buffer's end, then a read larger than a buffer.
    std::vector<uint8_t> straddle(100);
    // Fifty bytes lie on each side of the first buffer's edge.
    buffered.Seek(TBufferedReadStream::BufferSize - 50, soBeginning);
    buffered.ReadBuffer(straddle.data(), 100);
    EXPECT_TRUE(std::equal(straddle.begin(), straddle.end(), bytes.begin() + TBufferedReadStream::BufferSize - 50));
    std::vector<uint8_t> large(TBufferedReadStream::BufferSize + 10);
    buffered.Seek(5, soBeginning);
    buffered.ReadBuffer(large.data(), static_cast<int64_t>(large.size()));
    EXPECT_TRUE(std::equal(large.begin(), large.end(), bytes.begin() + 5));

    // Backwards seeks read the right bytes again; the end gives short reads.
    uint8_t one = 0;
    buffered.Seek(3, soBeginning);
    buffered.ReadBuffer(&one, 1);
    EXPECT_EQ(one, bytes[3]);
    // One byte is left, so Read returns 1 of the 10 asked for. At the end ReadBuffer then raises
    // an error.
    buffered.Seek(-1, soEnd);
    EXPECT_EQ(buffered.Read(large.data(), 10), 1);
    EXPECT_THROW(buffered.ReadBuffer(&one, 1), EReadError);
    EXPECT_THROW(buffered.WriteBuffer(&one, 1), EWriteError);
}
