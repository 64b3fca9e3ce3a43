#pragma once
// The pieces of the language file that its readers and writers share: the banner,
// the walk over sections, section headers with the position of their end, the
// soundness check, the lock that keeps two rebuilds of one file apart, and a handle
// closed on every path.
//
// Layout: banner string, then sections (short 1, long end position, name string,
// payload), then short 0. Every position comes from the file and is checked before
// it is used: a section must end at or after the start of its payload, so the walk
// always moves forward and ends; one that ends beyond the file makes the next read
// fail with EReadError.
#include <cstdint>

#include "platform/windows/Files.h"

class TStream;
class TRecordReader;
struct TSectionHeader;

// Reads the first string; true when it is the banner. A file too short to hold
// that string simply holds no banner.
bool ReadLanguageFileBanner(TStream* Stream);
bool ReadLanguageFileBanner(TRecordReader& Reader);
bool IsLanFileName(const AnsiString& FileName); // the upper-cased extension is ".LAN"

// Walks the section headers from the position after the banner, through the
// stream's own reads or through a record reader of it.
class TSectionWalker {
public:
    explicit TSectionWalker(TStream* Stream);
    explicit TSectionWalker(TRecordReader& Reader);

    // Reads the next header. False at any marker other than 1, at a marker whose
    // position repeats, and at a section that ends before its own payload begins;
    // EReadError when the header is cut off.
    bool Next();
    const AnsiString& Name() const { return FName; }
    // The absolute position of the first byte after the section.
    int64_t End() const { return FEnd; }
    // Where the section's marker and its payload begin.
    int64_t Marker() const { return FLastMarkerEnd - 2; }
    int64_t Payload() const { return FPayload; }
    // Moves to the next section's marker.
    void Skip();
    // Goes on as after Header, the last one an earlier walk of the same file read.
    void ResumeAfter(const TSectionHeader& Header);
    // Whether the walk ended at a section that repeats or runs backwards.
    bool Damaged() const { return FDamaged; }

private:
    bool Next(TRecordReader& Reader);

    TStream* FStream = nullptr;
    TRecordReader* FReader = nullptr;
    int64_t FLastMarkerEnd = -1;
    int64_t FEnd = 0;
    int64_t FPayload = 0;
    AnsiString FName;
    bool FDamaged = false;
};

// Writes a section marker, a placeholder for the end position and the name, and
// answers the placeholder's position for EndSection.
int64_t BeginSection(TStream* Stream, const AnsiString& Name);
// Writes the present position into the placeholder and returns to the end.
void EndSection(TStream* Stream, int64_t Placeholder);

// What is wrong with the language file on Stream, read from its start: empty for a
// sound file, and for one without the banner (which holds no sections). Every
// section header is walked and every block read as the loaders read it, and a block
// must end where its header says the section ends. Every command that reports on a
// file and every rewrite of one use this one verdict.
AnsiString LanguageFileDamage(TStream* Stream);
// "FILE is damaged (WHY)".
AnsiString DamagedLanguageFileMessage(const AnsiString& FileName, const AnsiString& Why);

// An exclusive lock on the folder of a target, held for a whole read-copy-replace, so
// that every rebuild copies the sections that the rebuild before it wrote. The folder
// outlives every rename of the target and needs no companion file.
class TLanguageFileLock {
public:
    TLanguageFileLock() = default;
    ~TLanguageFileLock();
    TLanguageFileLock(const TLanguageFileLock&) = delete;
    TLanguageFileLock& operator=(const TLanguageFileLock&) = delete;

    // Waits for the lock; false with the DOS code in the last error.
    bool Acquire(const AnsiString& Target);

private:
    THandle FHandle = INVALID_HANDLE_VALUE;
};

// Closes its handle when it goes out of scope, unless Close did already.
class TFileHandle {
public:
    explicit TFileHandle(THandle Handle)
        : FHandle(Handle)
    {
    }
    ~TFileHandle()
    {
        if (FHandle != INVALID_HANDLE_VALUE) FileClose(FHandle);
    }
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;

    THandle Get() const { return FHandle; }
    bool Valid() const { return FHandle != INVALID_HANDLE_VALUE; }
    bool Close()
    {
        THandle handle = FHandle;
        FHandle = INVALID_HANDLE_VALUE;
        return FileClose(handle);
    }

private:
    THandle FHandle;
};
