/*
 * Works out the per-user configuration folder from the environment and places profile file names
 * in it. The environment is read again on each call, so a changed variable takes effect at once.
 */
#include "platform/windows/WinDir.h"

#include <cstdlib>
#include <filesystem>

#include <pwd.h>
#include <unistd.h>

namespace {

// Makes an unset variable look like an empty one, so callers test only for empty.
AnsiString Variable(const char* Name)
{
    const char* value = std::getenv(Name);
    return value != nullptr ? value : "";
}

AnsiString HomeDirectory()
{
    AnsiString home = Variable("HOME");
    if (!home.empty()) return home;
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "/tmp";
}

AnsiString ConfiguredDirectory()
{
    AnsiString windir = Variable("GLOTTER_WINDIR");
    if (!windir.empty()) return windir;
    AnsiString config = Variable("XDG_CONFIG_HOME");
    if (config.empty()) config = HomeDirectory() + "/.config";
    return config + "/glotter";
}

AnsiString WithoutTrailingSlash(AnsiString Path)
{
    // Stops at one character so that the root "/" survives; "/a//" becomes "/a".
    while (Path.size() > 1 && Path.back() == '/')
        Path.pop_back();
    return Path;
}

} // namespace

AnsiString GetWindowsDirectory()
{
    AnsiString directory = WithoutTrailingSlash(ConfiguredDirectory());
    std::error_code ignored;
    // The error_code overload reports a failed creation without throwing, and the result is
    // deliberately dropped.
    std::filesystem::create_directories(directory, ignored);
    return directory;
}

AnsiString GetSystemProfileName() { return GetWindowsDirectory() + "/WIN.INI"; }

AnsiString ExpandProfileName(const AnsiString& FileName)
{
    if (FileName.find('/') != AnsiString::npos) return FileName;
    AnsiString directory = GetWindowsDirectory();
    // The root already ends in a slash, so a second one is not added.
    return directory == "/" ? directory + FileName : directory + "/" + FileName;
}
