/*
 * Replaces a file by building its successor beside it and renaming that over the old one. The
 * constructor settles the real path, Create makes the temporary file and gives it the permissions
 * of an existing target, the content comes from Write or from a caller that uses the name, and
 * Commit renames. FName and FCommitted tell the destructor whether a temporary file is left to
 * delete, so leaving before the commit keeps the target as it was.
 */
#include "apps/glotter/FileReplacement.h"

#include <filesystem>

#include "apps/glotter/FileArguments.h"
#include "apps/glotter/Output.h"
#include "engine/Glotter.h"
#include "platform/rtl/FileNames.h"
#include "platform/windows/ErrorCodes.h"
#include "platform/windows/Files.h"
#include "platform/windows/TempFiles.h"

namespace fs = std::filesystem;

namespace {

AnsiString ResolvedTarget(const AnsiString& Target)
{
    std::error_code error;
    fs::path path = fs::absolute(Target, error);
    if (error) return Target;
    // A rename over a link would replace the link itself, so the path is resolved to the file
    // behind it.
    if (fs::is_symlink(path, error)) {
        fs::path resolved = fs::canonical(path, error);
        if (!error) return resolved.string();
    }
    return path.lexically_normal().string();
}

} // namespace

TFileReplacement::TFileReplacement(const AnsiString& Target)
    : FTarget(ResolvedTarget(Target))
{
}

TFileReplacement::~TFileReplacement()
{
    if (!FName.empty() && !FCommitted) DeleteFile(FName);
}

bool TFileReplacement::Create(bool CopyTarget)
{
    AnsiString folder = ExtractFilePath(FTarget);
    FName = GetTempFileName(folder, "GLT");
    if (FName.empty()) {
        ShowLastFileError(folder);
        return false;
    }
    std::error_code error;
    if (!fs::exists(FTarget, error)) return true;
    if (CopyTarget) fs::copy_file(FTarget, FName, fs::copy_options::overwrite_existing, error);
    // The new file is the old one's successor: same permissions.
    if (!error) fs::permissions(FName, fs::status(FTarget, error).permissions(), error);
    if (error) throw EToolError("cannot copy " + FTarget + ": " + error.message());
    return true;
}

bool TFileReplacement::Write(const AnsiString& Text)
{
    THandle handle = FileOpen(FName, fmOpenWrite | fmShareExclusive);
    if (handle == INVALID_HANDLE_VALUE) {
        ShowLastFileError(FName);
        return false;
    }
    bool written = true;
    for (size_t done = 0; written && done < Text.size();) {
        // Pieces of at most 1 MiB keep the size within an int: 2.5 MiB goes out as 1, 1 and 0.5.
        int piece = static_cast<int>(std::min<size_t>(Text.size() - done, 1 << 20));
        written = FileWrite(handle, Text.data() + done, piece) == piece;
        done += static_cast<size_t>(piece);
    }
    written = written && FileFlush(handle);
    // Shown before FileClose, which could replace the last error.
    if (!written) ShowLastFileError(FTarget);
    FileClose(handle);
    return written;
}

bool TFileReplacement::Commit()
{
    if (!RenameFile(FName, FTarget)) {
        ShowLastFileError(FTarget);
        return false;
    }
    FCommitted = true;
    return true;
}
