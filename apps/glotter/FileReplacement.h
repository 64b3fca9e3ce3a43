#pragma once
// The new content of a file, built under a unique name in the file's own folder
// and put in place by one rename once it is whole: a run that is killed leaves the
// old file or the new one, never a part of either. Unless committed, the new
// content is deleted again.
#include "platform/rtl/Exceptions.h"

class TFileReplacement {
public:
    // Target is replaced; a symbolic link is followed, so the file it names changes
    // and the link stays.
    explicit TFileReplacement(const AnsiString& Target);
    ~TFileReplacement();
    TFileReplacement(const TFileReplacement&) = delete;
    TFileReplacement& operator=(const TFileReplacement&) = delete;

    // Creates the new content empty, or as a copy of the target when CopyTarget is
    // set and the target exists. False after the file error was shown; EToolError
    // when the copy fails.
    bool Create(bool CopyTarget);
    // Writes Text as the whole new content and forces it to the disk; false after
    // the file error was shown.
    bool Write(const AnsiString& Text);
    const AnsiString& Name() const { return FName; }
    const AnsiString& Target() const { return FTarget; }
    // Renames the new content over the target; false after the file error was shown.
    bool Commit();

private:
    AnsiString FTarget;
    AnsiString FName;
    bool FCommitted = false;
};
