/*
 * Tests the private profile calls against real files, including what other programs do to those
 * files in between. Writes collect in a cache for one file and reach the disk on a flush or when
 * another file is used; reads see them at once. A flush applies the pending changes to what is on
 * disk at that time and puts a new file in place of the old. Tests therefore look at the calls'
 * answers and at the bytes on disk separately.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/windows/ErrorCodes.h"
#include "platform/windows/Files.h"
#include "platform/windows/Profiles.h"
#include "platform/windows/WinDir.h"
#include "support/FifoFeeder.h"
#include "support/TempDir.h"

namespace {

class ProfilesTest : public testing::Test {
protected:
    // Pending writes go out while the folder still exists, since members are destroyed after
    // TearDown. Nothing is then left in the shared cache for the next test.
    void TearDown() override { FlushPrivateProfile(FName.c_str()); }

    const char* Name() const { return FName.c_str(); }
    std::string OnDisk() const { return ReadWholeFile(FName); }
    // Another program's rewrite: a new file renamed over the old one.
    void ReplaceOnDisk(const std::string& Bytes) const
    {
        // The rename gives the name to a different file, so even a text of equal length can be
        // told from the old one.
        WriteWholeFile(FName + ".new", Bytes);
        std::rename((FName + ".new").c_str(), FName.c_str());
    }

    TempDir FDir;
    // Must be declared after FDir, whose File call supplies its value.
    std::string FName = FDir.File("test.ini");
};

std::string Read(const char* Section, const char* Key, const char* FileName)
{
    // The default is a text that no test file contains, so a missing key cannot be mistaken for an
    // empty value.
    return GetPrivateProfileString(Section, Key, "<default>", FileName);
}

} // namespace

TEST_F(ProfilesTest, ReadsValuesListsAndNumbers)
{
    WriteWholeFile(FName,
        "[Main]\r\nName = \"Quoted value\" \r\nCount=42\r\nTail=17abc\r\nNegative=-5\r\nWord=x\r\n"
        "[Second]\r\nKey=1\r\n[main]\r\nHidden=1\r\n");
    EXPECT_EQ(Read("MAIN", "name", Name()), "Quoted value");
    SetLastError(0);
    // Trailing blanks are cut from the default as well.
    EXPECT_EQ(GetPrivateProfileString("Main", "Missing", "fallback  ", Name()), "fallback");
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetPrivateProfileString("Main", "Missing", nullptr, Name()), "");
    EXPECT_EQ(Read("Main", "Hidden", Name()), "<default>");
    // A null section lists the section names, each closed by a null character: 5 + 7 = 12 bytes.
    // The explicit length is needed because a plain literal would end at the first null.
    EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", Name()), std::string("Main\0Second\0", 12));
    EXPECT_EQ(GetPrivateProfileString("Second", nullptr, "", Name()), std::string("Key\0", 4));
    EXPECT_EQ(GetPrivateProfileSectionNames(Name()), (std::vector<std::string> {"Main", "Second"}));
    // Entries are rebuilt from key and value, so the blanks and quotes of the file are gone.
    EXPECT_EQ(GetPrivateProfileSection("main", Name()),
        (std::vector<std::string> {"Name=Quoted value", "Count=42", "Tail=17abc", "Negative=-5", "Word=x"}));
    // Leading digits count and the rest is ignored. A value that is there but does not start with
    // a digit gives 0, also for -5; the default of -3 is used just for the missing key.
    const std::pair<const char*, int> numbers[]
        = {{"Count", 42}, {"Tail", 17}, {"Negative", 0}, {"Word", 0}, {"Missing", -3}};
    for (auto [key, number] : numbers)
        EXPECT_EQ(GetPrivateProfileInt("Main", key, -3, Name()), number) << key;
}

TEST_F(ProfilesTest, MissingFileReadsAsEmpty)
{
    SetLastError(0);
    EXPECT_EQ(Read("Any", "Key", Name()), "<default>");
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(GetPrivateProfileSectionNames(Name()).empty());
    // A read alone must not create the file.
    EXPECT_FALSE(FileExists(FName));
}

TEST_F(ProfilesTest, WritesAreDeferredUntilFlushedAndSeenMeanwhile)
{
    const int count = 2000;
    for (int i = 0; i < count; ++i) {
        std::string key = "Key" + std::to_string(i);
        ASSERT_TRUE(WritePrivateProfileString("Many", key.c_str(), std::to_string(i * 7).c_str(), Name()));
    }
    EXPECT_FALSE(FileExists(FName)) << "nothing is written before the flush";
    // 1999 * 7 = 13993, served from the cache while no file exists yet.
    EXPECT_EQ(Read("many", "KEY1999", Name()), "13993");
    EXPECT_EQ(GetPrivateProfileInt("Many", "Key10", 0, Name()), 70);

    // A different error is set first, so that ERROR_SUCCESS below must come from the flush.
    // Callers have to look at the error code, as the result is false even on success.
    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_FALSE(WritePrivateProfileString(nullptr, nullptr, nullptr, Name()))
        << "a flush answers false, as on Win32";
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    std::string expected = "[Many]\r\n";
    for (int i = 0; i < count; ++i)
        expected += "Key" + std::to_string(i) + "=" + std::to_string(i * 7) + "\r\n";
    EXPECT_EQ(OnDisk(), expected);
}

TEST_F(ProfilesTest, UsingAnotherFileWritesOutTheCachedOne)
{
    TempDir other;
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", Name()));
    EXPECT_FALSE(FileExists(FName));
    // The cache holds one file, so even a read of another, missing file forces the first one out
    // to disk.
    EXPECT_EQ(Read("S", "k", other.File("other.ini").c_str()), "<default>");
    EXPECT_EQ(OnDisk(), "[S]\r\nk=v\r\n");
}

TEST_F(ProfilesTest, DeletesKeysAndSectionsKeepingOtherLines)
{
    WriteWholeFile(FName, "; settings\n[A]\nx=1\n; note\ny=2\n\n[B]\nz=3\n\n[C]\nw=4");
    ASSERT_TRUE(WritePrivateProfileString("a", "X", nullptr, Name()));
    // A null key deletes the whole section, and the value is then ignored.
    ASSERT_TRUE(WritePrivateProfileString("b", nullptr, "ignored", Name()));
    ASSERT_TRUE(WritePrivateProfileString("C", "w", "5", Name()));
    ASSERT_TRUE(WritePrivateProfileString("C", "new", "6", Name()));
    EXPECT_EQ(Read("A", "x", Name()), "<default>");
    EXPECT_TRUE(FlushPrivateProfile(Name()));
    // The comments stay where they were, and the last line, which had no line end, gets one in the
    // file's own style.
    EXPECT_EQ(OnDisk(), "; settings\n[A]\n; note\ny=2\n\n[C]\nw=5\nnew=6\n");
}

TEST_F(ProfilesTest, RefusesWhatTheFileCouldNotGiveBack)
{
    struct TCase {
        const char* Section;
        const char* Key;
        const char* Value;
    };
    // Each of these would be read back as something else. The key "a=b" with value "v" would
    // return as key "a" with value "b=v", and a line break would start a new line.
    const TCase cases[] = {{nullptr, "k", "v"}, {"S", "a=b", "v"}, {"S", "", "v"}, {"S", "  ", "v"},
        {"S", ";k", "v"}, {"S", "[k", "v"}, {"S", "k", "two\nlines"}, {"S", "k\r", "v"}, {"S]", "k", "v"},
        {"S\n", "k", "v"}};
    for (const TCase& test : cases) {
        SetLastError(0);
        EXPECT_FALSE(WritePrivateProfileString(test.Section, test.Key, test.Value, Name()))
            << (test.Section ? test.Section : "null") << "/" << test.Key << "/" << test.Value;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
    // A missing folder is reported by the write itself, not put off until a flush that could no
    // longer tell the caller.
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", FDir.File("missing/x.ini").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(ProfilesTest, RereadsAFileThatAnotherProgramRewrote)
{
    WriteWholeFile(FName, "[S]\nk=old\n");
    EXPECT_EQ(Read("S", "k", Name()), "old");
    // Both texts are equally long, so the size alone would not reveal the change.
    ReplaceOnDisk("[S]\nk=new\n");
    EXPECT_EQ(Read("S", "k", Name()), "new");
}

TEST_F(ProfilesTest, FlushKeepsKeysThatAnotherProgramWroteMeanwhile)
{
    WriteWholeFile(FName, "[S]\nfirst=1\n");
    ASSERT_TRUE(WritePrivateProfileString("S", "mine", "2", Name()));
    // The other program adds its key after the cache has read the file. Writing out the cached
    // text as it stands would lose "theirs".
    ReplaceOnDisk("[S]\nfirst=1\ntheirs=3\n");
    EXPECT_TRUE(FlushPrivateProfile(Name()));
    EXPECT_EQ(OnDisk(), "[S]\nfirst=1\ntheirs=3\nmine=2\n");
}

TEST_F(ProfilesTest, FlushKeepsAFileThatAnotherProgramMadeMeanwhile)
{
    ASSERT_TRUE(WritePrivateProfileString("S", "mine", "1", Name()));
    // There was no file when the write was made. The flush still has to take in the new one, and
    // follows its LF line ends instead of the CRLF default.
    WriteWholeFile(FName, "[T]\ntheirs=2\n");
    EXPECT_TRUE(FlushPrivateProfile(Name()));
    EXPECT_EQ(OnDisk(), "[T]\ntheirs=2\n\n[S]\nmine=1\n");
}

TEST_F(ProfilesTest, EnumeratesASectionWithoutCopies)
{
    WriteWholeFile(FName, "[S]\nk = 'quoted' \nK=second\nother=2\n");
    ASSERT_TRUE(WritePrivateProfileString("s", "added", "3", Name()));
    std::vector<std::string> seen;
    EXPECT_TRUE(EnumPrivateProfileSection("S", Name(), [&seen](std::string_view Key, std::string_view Value) {
        seen.push_back(std::string(Key) + "=" + std::string(Value));
    }));
    // The pending "added" takes part in the listing, quotes are removed, and the duplicate K is
    // passed over.
    EXPECT_EQ(seen, (std::vector<std::string> {"k=quoted", "other=2", "added=3"}));
}

TEST_F(ProfilesTest, FlushReplacesTheFileInOneStep)
{
    WriteWholeFile(FName, "[S]\nk=old\n");
    // The open handle keeps the old file readable after its name has passed to another, so its
    // content can be checked after the flush.
    THandle before = FileOpen(FName, fmOpenRead | fmShareDenyNone);
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "new", Name()));
    ASSERT_TRUE(FlushPrivateProfile(Name()));
    EXPECT_FALSE(FileSameIdentity(before, FName)) << "a new file took the name";
    char bytes[32] = {};
    // "[S]\nk=old\n" is 10 bytes. The zeroed buffer supplies the terminator for the string
    // comparison.
    EXPECT_EQ(FileRead(before, bytes, sizeof bytes), 10);
    EXPECT_STREQ(bytes, "[S]\nk=old\n") << "the old file was never rewritten in place";
    FileClose(before);
    EXPECT_EQ(OnDisk(), "[S]\nk=new\n");
    EXPECT_EQ(FDir.Path(), std::filesystem::path(FName).parent_path());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FDir.Path()), {}), 1)
        << "no temporary file is left";
}

TEST_F(ProfilesTest, HugeFileIsRefusedWithoutLosingIt)
{
    WriteWholeFile(FName, "[S]\nk=v\n");
    // Grows the file to 32 MiB with zero bytes. The valid text is still at the start, so the
    // default returned below shows that the file is refused as a whole, not read in part.
    ASSERT_EQ(truncate(FName.c_str(), 32 << 20), 0);
    EXPECT_EQ(Read("S", "k", Name()), "<default>");
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
    // Accepting the write would let a later flush replace a file whose content was never loaded.
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "w", Name()));
    EXPECT_EQ(std::filesystem::file_size(FName), 32u << 20);
}

TEST(SystemProfile, LivesInTheWindowsDirectory)
{
    ASSERT_TRUE(WriteProfileString("intl", "sCurrency", "kr"));
    EXPECT_EQ(GetProfileString("INTL", "scurrency", ""), "kr");
    // Using this second file also pushes WIN.INI out to disk, so it needs no flush of its own
    // before its bytes are compared.
    ASSERT_TRUE(WritePrivateProfileString("Default", "Lookup", "1", "GLOTTER.INI"));
    EXPECT_EQ(GetPrivateProfileInt("Default", "Lookup", 0, "GLOTTER.INI"), 1);
    EXPECT_TRUE(FlushPrivateProfile("GLOTTER.INI"));
    // Comparing complete contents requires that neither file existed before, since a flush keeps
    // what it finds.
    EXPECT_EQ(ReadWholeFile(GetWindowsDirectory() + "/WIN.INI"), "[intl]\r\nsCurrency=kr\r\n");
    EXPECT_EQ(ReadWholeFile(GetWindowsDirectory() + "/GLOTTER.INI"), "[Default]\r\nLookup=1\r\n");
    EXPECT_EQ(GetProfileInt("intl", "Missing", 9), 9);
}

TEST(ProfileBatch, AnotherProgramsRewriteIsSeenAtTheNextUseAfterTheBatch)
{
    TempDir dir;
    std::string name = dir.File("batch.ini");
    WriteWholeFile(name, "[S]\nKey=old\n");
    {
        // While the batch object lives, the file is not checked again for changes, so the second
        // read still answers "old". The inner braces end the batch before the last read.
        TProfileBatch batch;
        EXPECT_EQ(GetPrivateProfileString("S", "Key", "", name.c_str()), "old");
        WriteWholeFile(name, "[S]\nKey=new value\n");
        EXPECT_EQ(GetPrivateProfileString("S", "Key", "", name.c_str()), "old");
    }
    EXPECT_EQ(GetPrivateProfileString("S", "Key", "", name.c_str()), "new value");
    FlushPrivateProfile(name.c_str());
}

TEST_F(ProfilesTest, APipeIsReadToItsEndAndAnEndlessDeviceUpToTheLimit)
{
    {
        // A pipe has no size to ask for beforehand, so the content must be read until the writer
        // closes it.
        TFifoFeeder pipe(FDir.File("settings.fifo"), "[Main]\nKey=from a pipe\n");
        EXPECT_EQ(Read("Main", "Key", pipe.Path().c_str()), "from a pipe");
    }
    if (!std::filesystem::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero";
    SetLastError(0);
    // This device never reports an end, so without a limit on the amount read the call would not
    // return.
    EXPECT_EQ(Read("Main", "Key", "/dev/zero"), "<default>");
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
}
