#pragma once
// The temporary directory and unique temporary file names, after GetTempPath and
// GetTempFileName. Failures answer an empty name and set the last error.
#include "platform/rtl/Exceptions.h"

// $TMPDIR when set and not empty, else /tmp; always with a trailing '/'.
AnsiString GetTempPath();

// Names PathName/PPPUUUU.TMP: PPP the first three bytes of PrefixString, UUUU four
// upper-case hexadecimal digits. With Unique 0 the digits are chosen so that the
// name is new, and the file is created empty in the same step (ERROR_FILE_EXISTS when
// all 65535 names are taken); otherwise the low 16 bits of Unique are used and
// nothing is created or checked. An empty PathName means the current directory.
AnsiString GetTempFileName(const AnsiString& PathName, const AnsiString& PrefixString, unsigned Unique = 0);

// The new content of Target is written under "<Target>.UUUU.TMP" beside it, so a
// file left by a process that died says what it belongs to (a name too long for
// that is cut to fit). CreateTempFileFor creates
// such a name new and empty (an empty name and the last error on failure); the writer
// keeps it open with an exclusive lock (FileLockExclusive) while it writes.
AnsiString CreateTempFileFor(const AnsiString& Target);
// Deletes the files of that form for Target that no live process holds locked.
void RemoveLeftoverTempFilesFor(const AnsiString& Target);
