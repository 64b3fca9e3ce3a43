#pragma once
// The Win32 profile functions on INI files, with the parsing and writing rules of
// TProfileText (platform/windows/ProfileText.h).
//
// Names are C strings; nullptr stands for Win32's NULL and selects the listing and
// deleting forms below, while "" is an ordinary (empty) name. A file name without a
// folder lies in the Windows directory (platform/windows/WinDir.h); a null file name
// means the system profile.
//
// Caching: as Win32 does, the functions keep the most recently used file parsed in
// memory. Writes change that copy and are written out later, in one piece, so that
// writing n keys costs O(n): when another file is used, when the cache is flushed
// (WritePrivateProfileString with all three names null, or FlushPrivateProfile) and
// when the process exits normally. Reads see the unflushed writes. Before each use
// the file's age on disk is compared, and a file that another program rewrote is read
// again, with this process's unflushed writes applied on top of it.
//
// Writing out builds the new text in a temporary file of the same folder and renames
// it over the file, so a crash leaves the old or the new text, never a truncated one.
// As on Win32, the text is not forced to the disk: a profile is settings and exported
// texts, and one forced write would cost more than the writing of many thousand keys.
// The file is locked exclusively meanwhile, and re-read when it changed since it was
// last read, so two processes writing different keys keep each other's keys.
//
// NOTE: another process sees the writes only once they are written out; flush before
// handing the file on. A write-out that fails when the cache moves to another file or
// at exit loses the unflushed writes; flush explicitly where that matters.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/rtl/Exceptions.h"

// The most that is read of a profile file, also of a device or a pipe that tells no
// size, so that a huge or endless file fails with ERROR_NOT_ENOUGH_MEMORY instead of
// exhausting memory or never ending.
constexpr std::int64_t MaxProfileBytes = 16 << 20;

// While one lives (in any thread), the cached file's age on disk is compared only at
// its first use, not before every call, so that a batch of n reads or writes costs
// one stat. Another program's rewrite during the batch is seen at the next use after
// it. Batches nest.
class TProfileBatch {
public:
    TProfileBatch();
    ~TProfileBatch();
    TProfileBatch(const TProfileBatch&) = delete;
    TProfileBatch& operator=(const TProfileBatch&) = delete;
};

// With Section null: the section names, each followed by a NUL byte. With Key null:
// the section's key names the same way. Otherwise the key's value, or Default (without
// its trailing blanks; null is "") with the last error ERROR_FILE_NOT_FOUND.
AnsiString GetPrivateProfileString(
    const char* Section, const char* Key, const char* Default, const char* FileName);
std::vector<AnsiString> GetPrivateProfileSectionNames(const char* FileName);
// The section's keys as "Key=Value", each key once, with the value as read above.
std::vector<AnsiString> GetPrivateProfileSection(const char* Section, const char* FileName);
// The same keys and values handed to Use one by one, without a copy; Use must not call
// the profile functions. Answers false when the file could not be read.
bool EnumPrivateProfileSection(const char* Section, const char* FileName,
    const std::function<void(std::string_view Key, std::string_view Value)>& Use);
// The leading decimal digits of the value; 0 for a negative value or one without
// digits, INT_MAX for a larger number; Default for a missing key.
int GetPrivateProfileInt(const char* Section, const char* Key, int Default, const char* FileName);

// Key null: erases the section. Value null: deletes the key. All three null: flushes
// the file and, as on Win32, answers false whatever the flush did (its last error is
// ERROR_SUCCESS when it worked). The value is written as given; a section name
// holding ']', a key that is empty, holds '=' or begins with '[' or ';', and any name
// or value holding a line break are refused with ERROR_INVALID_PARAMETER, since the
// file could not give them back.
bool WritePrivateProfileString(const char* Section, const char* Key, const char* Value, const char* FileName);
// Writes out the file's unflushed writes, if it is the cached one, and reports how that went.
bool FlushPrivateProfile(const char* FileName);
// Forgets the file's unflushed writes, if it is the cached one: after a flush that
// failed, so that they are not tried again later (at exit, when the file may be gone
// or the disk still full) behind the caller's back.
void DiscardPrivateProfile(const char* FileName);

AnsiString GetProfileString(const char* Section, const char* Key, const char* Default);
int GetProfileInt(const char* Section, const char* Key, int Default);
bool WriteProfileString(const char* Section, const char* Key, const char* Value);
