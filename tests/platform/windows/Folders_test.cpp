/*
 * Checks how temporary files are named, created and swept, and how the Windows directory is
 * chosen, against real files in a scratch folder per test. Environment variables steer the code
 * under test, so TEnvironment changes them and its destructor restores them. Tests that need both
 * declare the TempDir first, so the environment is put back before the folder goes. Failures are
 * read as an empty name plus GetLastError.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>

#include "platform/windows/ErrorCodes.h"
#include "platform/windows/Files.h"
#include "platform/windows/TempFiles.h"
#include "platform/windows/WinDir.h"
#include "support/TempDir.h"

namespace {

// Sets or unsets environment variables for one test and puts them back afterwards.
class TEnvironment {
public:
    ~TEnvironment()
    {
        // A variable that was unset before the test is unset again rather than left as an empty
        // string, which a reader could tell apart.
        for (auto& [name, value] : FSaved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    void Set(const std::string& Name, const char* Value)
    {
        // Only the first Set of a name records the old value. Setting TMPDIR three times still
        // restores what it held before the test, not the second value.
        if (!FSaved.count(Name)) {
            const char* old = std::getenv(Name.c_str());
            // The old value is copied into a string because the pointer from getenv may stop being
            // valid once setenv changes the variable.
            FSaved[Name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (Value)
            setenv(Name.c_str(), Value, 1);
        else
            unsetenv(Name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> FSaved;
};

} // namespace

TEST(TempFiles, TempPathComesFromTmpdirWithTrailingSlash)
{
    TEnvironment environment;
    environment.Set("TMPDIR", "/some/where");
    EXPECT_EQ(GetTempPath(), "/some/where/");
    // A slash that is already there is not doubled.
    environment.Set("TMPDIR", "/some/where/");
    EXPECT_EQ(GetTempPath(), "/some/where/");
    environment.Set("TMPDIR", nullptr);
    EXPECT_EQ(GetTempPath(), "/tmp/");
}

TEST(TempFiles, UniqueNamesAreCreatedEmpty)
{
    TempDir dir;
    std::set<std::string> names;
    // The prefix is cut to three characters, so "TMPLONGER" gives TMP, followed by four upper-case
    // hex digits.
    const std::regex pattern(dir.Path().string() + "/TMP[0-9A-F]{4}\\.TMP");
    for (int i = 0; i < 200; ++i) {
        std::string name = GetTempFileName(dir.Path().string(), "TMPLONGER");
        ASSERT_TRUE(std::regex_match(name, pattern)) << name;
        EXPECT_TRUE(FileExists(name));
        EXPECT_EQ(ReadWholeFile(name), "");
        names.insert(name);
    }
    // The files stay on disk during the loop, so a repeated number would have met an existing
    // file. A set of 200 proves that no name came back twice.
    EXPECT_EQ(names.size(), 200u);
}

TEST(TempFiles, GivenUniqueNumberNamesWithoutCreating)
{
    TempDir dir;
    // A nonzero number is used as given, cut to its low 16 bits: 0x1002A becomes 002A. The caller
    // then owns the choice of name, and no file is made.
    std::string name = GetTempFileName(dir.Path().string() + "/", "ab", 0x1002A);
    EXPECT_EQ(name, dir.File("ab002A.TMP"));
    EXPECT_FALSE(FileExists(name));
}

TEST(TempFiles, MissingFolderIsPathNotFound)
{
    TempDir dir;
    EXPECT_EQ(GetTempFileName(dir.File("missing"), "TMP"), "");
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST(WindowsDirectory, ChosenFromTheEnvironmentAndCreated)
{
    TempDir dir;
    TEnvironment environment;
    // The trailing slash is dropped from the result, and the folder does not exist until the call
    // makes it.
    environment.Set("GLOTTER_WINDIR", dir.File("windir/").c_str());
    EXPECT_EQ(GetWindowsDirectory(), dir.File("windir"));
    EXPECT_TRUE(DirectoryExists(dir.File("windir")));
    EXPECT_EQ(ExpandProfileName("GLOTTER.INI"), dir.File("windir/GLOTTER.INI"));
    // A name that contains a slash is left as it is; only a bare file name is placed in the
    // Windows directory.
    EXPECT_EQ(ExpandProfileName("sub/x.ini"), "sub/x.ini");
    EXPECT_EQ(GetSystemProfileName(), dir.File("windir/WIN.INI"));

    // With the first variable unset the choice falls to XDG_CONFIG_HOME, and below to HOME. The
    // parent folders are missing too, so the whole path has to be created.
    environment.Set("GLOTTER_WINDIR", nullptr);
    environment.Set("XDG_CONFIG_HOME", dir.File("config").c_str());
    EXPECT_EQ(GetWindowsDirectory(), dir.File("config/glotter"));
    EXPECT_TRUE(DirectoryExists(dir.File("config/glotter")));

    environment.Set("XDG_CONFIG_HOME", nullptr);
    environment.Set("HOME", dir.File("home").c_str());
    EXPECT_EQ(GetWindowsDirectory(), dir.File("home/.config/glotter"));
    EXPECT_TRUE(DirectoryExists(dir.File("home/.config/glotter")));
}

TEST(TempFiles, ATargetsTemporaryFileSaysWhatItBelongsTo)
{
    TempDir dir;
    std::string target = dir.File("LANG.LAN");
    const std::regex pattern(dir.Path().string() + "/LANG\\.LAN\\.[0-9A-F]{4}\\.TMP");
    std::string first = CreateTempFileFor(target);
    std::string second = CreateTempFileFor(target);
    EXPECT_TRUE(std::regex_match(first, pattern)) << first;
    EXPECT_TRUE(std::regex_match(second, pattern)) << second;
    EXPECT_NE(first, second);
    EXPECT_EQ(ReadWholeFile(first), "");
    // The suffix, such as ".12AB.TMP", takes 9 characters. A 255-character name is therefore cut
    // to 246, so that the whole stays at 255, the usual limit for one file name.
    std::string longName = dir.File(std::string(255, 'n'));
    std::string cut = CreateTempFileFor(longName);
    EXPECT_EQ(cut.substr(0, cut.size() - 9), dir.File(std::string(246, 'n'))) << cut;
    RemoveLeftoverTempFilesFor(longName);
    EXPECT_FALSE(FileExists(cut)) << "the sweep finds the cut name too";
    EXPECT_EQ(CreateTempFileFor(dir.File("missing/LANG.LAN")), "");
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST(TempFiles, LeftoversThatNoProcessHoldsAreRemovedAndNothingElse)
{
    TempDir dir;
    std::string target = dir.File("LANG.LAN");
    std::string orphan = CreateTempFileFor(target);
    std::string held = CreateTempFileFor(target);
    // An open handle with an exclusive lock stands for a writer still at work; the sweep must
    // leave such a file alone.
    THandle writer = FileCreate(held, fmShareExclusive);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(FileLockExclusive(writer));
    // Near misses: the target itself, five digits, text after the suffix, lower-case hex, another
    // target, a longer name that ends like the target, and a plain temporary file.
    const std::vector<std::string> others = {"LANG.LAN", "LANG.LAN.12345.TMP", "LANG.LAN.12AB.TMP.old",
        "LANG.LAN.12ab.TMP", "OTHER.LAN.12AB.TMP", "XLANG.LAN.12AB.TMP", "TMP12AB.TMP"};
    for (const std::string& name : others)
        WriteWholeFile(dir.File(name), "keep");

    RemoveLeftoverTempFilesFor(target);
    EXPECT_FALSE(FileExists(orphan));
    EXPECT_TRUE(FileExists(held)) << "a live writer holds it";
    for (const std::string& name : others)
        EXPECT_TRUE(FileExists(dir.File(name))) << name;
    // Closing the handle gives up the lock, so the same file now counts as a leftover.
    FileClose(writer);
    RemoveLeftoverTempFilesFor(target);
    EXPECT_FALSE(FileExists(held));
}
