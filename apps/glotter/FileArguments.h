#pragma once
// The files that commands are given: folders refused with one message, "-" for
// standard output, and text files read once, whatever kind of file they are.
#include "platform/rtl/Exceptions.h"

// Shows the kit's file error for the last error of a file call on FileName; false.
bool ShowLastFileError(const AnsiString& FileName);

// The absolute, normalised path; the name itself when it has none.
AnsiString FullPath(const AnsiString& FileName);

// Raises EToolError "NAME is a directory" for a folder given where a file belongs.
void RequireNoDirectory(const AnsiString& FileName);

// "-" names standard output for every command that writes a text file.
bool IsStandardOutput(const AnsiString& FileName);

// The bytes of a text file, read once and within the limit of a profile, also from a
// device or a pipe; false after the kit's file error was shown.
bool ReadTextFileBytes(const AnsiString& FileName, AnsiString& Bytes);

// Whether the name is a regular file, which can be read more than once.
bool IsRegularFile(const AnsiString& FileName);

// A temporary file of the temporary folder, removed when this ends.
class TScratchFile {
public:
    TScratchFile() = default;
    ~TScratchFile();
    TScratchFile(const TScratchFile&) = delete;
    TScratchFile& operator=(const TScratchFile&) = delete;

    // Creates the file, empty or with Bytes; false after the file error was shown.
    bool Create(const AnsiString& Bytes = AnsiString());
    const AnsiString& Name() const { return FName; }
    // Copies the file to standard output; false after the file error was shown.
    bool CopyToStandardOutput() const;

private:
    AnsiString FName;
};
