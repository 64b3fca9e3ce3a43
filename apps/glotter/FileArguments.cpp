/*
 * Turns the names given to commands into files that can be read, tested or written, and reports
 * failures through the kit's file error or as EToolError. ReadTextFileBytes takes a source into
 * memory in one pass; a TScratchFile can then give those bytes a name that can be opened again. In
 * the other direction, a caller fills a TScratchFile by its name and CopyToStandardOutput streams
 * it out. Create has to succeed before the name is used, and the destructor deletes the file.
 */
#include "apps/glotter/FileArguments.h"

#include <filesystem>
#include <iostream>
#include <vector>

#include <sys/stat.h>

#include "apps/glotter/Output.h"
#include "engine/Glotter.h"
#include "persistence/LanguageFileFormat.h"
#include "platform/windows/ErrorCodes.h"
#include "platform/windows/Files.h"
#include "platform/windows/Profiles.h"
#include "platform/windows/TempFiles.h"

bool ShowLastFileError(const AnsiString& FileName)
{
    // Must run straight after the failed call, as another call can replace the last error. The
    // false result lets callers return it directly.
    TGlotter::ShowFileError(FileName, static_cast<uint16_t>(GetLastError()));
    return false;
}

AnsiString FullPath(const AnsiString& FileName)
{
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(FileName, error);
    return error ? FileName : path.lexically_normal().string();
}

void RequireNoDirectory(const AnsiString& FileName)
{
    std::error_code error;
    if (std::filesystem::is_directory(FileName, error)) throw EToolError(FileName + " is a directory");
}

bool IsStandardOutput(const AnsiString& FileName) { return FileName == "-"; }

bool IsRegularFile(const AnsiString& FileName)
{
    struct stat status { };
    return ::stat(FileName.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool ReadTextFileBytes(const AnsiString& FileName, AnsiString& Bytes)
{
    RequireNoDirectory(FileName);
    TFileHandle file(FileOpen(FileName, fmOpenRead | fmShareDenyWrite));
    if (!file.Valid()) return ShowLastFileError(FileName);
    constexpr int BlockSize = 65536;
    Bytes.clear();
    for (;;) {
        std::size_t held = Bytes.size();
        Bytes.resize(held + BlockSize);
        int got = FileRead(file.Get(), Bytes.data() + held, BlockSize);
        if (got < 0) return ShowLastFileError(FileName);
        Bytes.resize(held + static_cast<std::size_t>(got));
        // Tested after each block, so the bytes held exceed MaxProfileBytes by at most one block,
        // even when a device never ends.
        if (Bytes.size() > static_cast<std::size_t>(MaxProfileBytes)) {
            TGlotter::ShowFileError(FileName, ERROR_NOT_ENOUGH_MEMORY);
            return false;
        }
        if (got < BlockSize) return true;
    }
}

TScratchFile::~TScratchFile()
{
    if (!FName.empty()) DeleteFile(FName);
}

bool TScratchFile::Create(const AnsiString& Bytes)
{
    AnsiString folder = GetTempPath();
    FName = GetTempFileName(folder, "GLT");
    if (FName.empty()) return ShowLastFileError(folder);
    if (Bytes.empty()) return true;
    TFileHandle file(FileOpen(FName, fmOpenWrite | fmShareExclusive));
    int size = static_cast<int>(Bytes.size());
    // Close belongs to the test because a write can fail as late as the close.
    if (!file.Valid() || FileWrite(file.Get(), Bytes.data(), size) != size || !file.Close())
        return ShowLastFileError(FName);
    return true;
}

bool TScratchFile::CopyToStandardOutput() const
{
    TFileHandle file(FileOpen(FName, fmOpenRead | fmShareDenyWrite));
    if (!file.Valid()) return ShowLastFileError(FName);
    constexpr int BlockSize = 65536;
    std::vector<char> block(BlockSize);
    for (;;) {
        int got = FileRead(file.Get(), block.data(), BlockSize);
        if (got < 0) return ShowLastFileError(FName);
        std::cout.write(block.data(), got);
        if (got < BlockSize) break;
    }
    std::cout.flush();
    // Tested after the flush, since buffered output can fail only when it is flushed.
    if (!std::cout) throw EToolError("cannot write to standard output");
    return true;
}
