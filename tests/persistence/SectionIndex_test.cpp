#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileFixture.h"
#include "support/TempDir.h"

using namespace filefixture;

namespace {

AnsiString FileWith(const AnsiString& MainCaption, bool MainFirst)
{
    TFileSection languages {"Languages:", LanguagesBlock({"English", "Swedish"})};
    TFileSection main {"TMainFormGlotter1", TextsBlock({{1, "Button1", "Caption", MainCaption}})};
    TFileSection other {"TOtherFormGlotter1", TextsBlock({{1, "Button1", "Caption", "Nej"}})};
    if (MainFirst) return LanguageFileBytes({languages, main, other});
    return LanguageFileBytes({languages, other, main});
}

// Another program's rewrite in place that keeps the size and the modification time,
// as one within a tick of a coarse file system clock does.
void RewriteInPlaceKeepingTheTime(const AnsiString& FileName, const AnsiString& Bytes)
{
    struct stat before { };
    ASSERT_EQ(::stat(FileName.c_str(), &before), 0);
    ASSERT_EQ(static_cast<size_t>(before.st_size), Bytes.size());
    int handle = ::open(FileName.c_str(), O_WRONLY);
    ASSERT_GE(handle, 0);
    ASSERT_EQ(::pwrite(handle, Bytes.data(), Bytes.size(), 0), static_cast<ssize_t>(Bytes.size()));
    ::close(handle);
    timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, FileName.c_str(), times, 0), 0);
}

AnsiString SectionCaption(const TempDir& Dir, const AnsiString& FileName, const AnsiString& Section)
{
    auto form = MakeForm<TMainForm>(Dir.Path().string() + "/");
    if (!form.Glotter->LoadFromFile(FileName, Section)) return "<nothing found>";
    PLangText text = FindText(form.Glotter, 1, "Button1", "Caption");
    return text == nullptr ? "<no text>" : text->Text;
}

} // namespace

TEST(SectionIndex, LoadsOfOneUnchangedFileFindEverySectionInAnyOrder)
{
    TempDir dir;
    AnsiString path = dir.File("LANG.LAN");
    WriteWholeFile(path, FileWith("Ja", false));
    // The first load walks up to its section, the second beyond it, the third to the end.
    EXPECT_EQ(SectionCaption(dir, path, "TOtherFormGlotter1"), "Nej");
    EXPECT_EQ(SectionCaption(dir, path, "TMainFormGlotter1"), "Ja");
    EXPECT_EQ(SectionCaption(dir, path, "TThirdFormGlotter1"), "<no text>") << "the languages alone count";
    EXPECT_EQ(SectionCaption(dir, path, "TOtherFormGlotter1"), "Nej");
    EXPECT_EQ(SectionCaption(dir, path, "TThirdFormGlotter1"), "<no text>");
}

TEST(SectionIndex, AFileChangedByAnotherProgramIsReadAnew)
{
    TempDir dir;
    AnsiString path = dir.File("LANG.LAN");
    WriteWholeFile(path, FileWith("Ja1", false));
    ASSERT_EQ(SectionCaption(dir, path, "TMainFormGlotter1"), "Ja1");

    // Same size, same time, the section now in front of where it was.
    RewriteInPlaceKeepingTheTime(path, FileWith("Ja2", true));
    EXPECT_EQ(SectionCaption(dir, path, "TMainFormGlotter1"), "Ja2");

    // A new file under the name, with the section back behind the other one.
    AnsiString replacement = dir.File("NEW.LAN");
    WriteWholeFile(replacement, FileWith("Ja3", false));
    ASSERT_EQ(std::rename(replacement.c_str(), path.c_str()), 0);
    EXPECT_EQ(SectionCaption(dir, path, "TMainFormGlotter1"), "Ja3");
}

TEST(SectionIndex, ASaveOfThisProcessMovesTheSectionsOfTheFileItRead)
{
    TempDir dir;
    AnsiString path = dir.File("LANG.LAN");
    WriteWholeFile(path, FileWith("Ja", false));
    ASSERT_EQ(SectionCaption(dir, path, "TOtherFormGlotter1"), "Nej");

    // Saving puts the saving form's section right after the languages.
    auto saver = MakeForm<TMainForm>(dir.Path().string() + "/");
    ASSERT_TRUE(saver.Glotter->LoadFromFile(path, "TMainFormGlotter1"));
    saver.AddButtonCaption("Swedish", "Javisst");
    ASSERT_TRUE(saver.Glotter->SaveToFile(path, "TMainFormGlotter1"));
    EXPECT_EQ(SectionCaption(dir, path, "TOtherFormGlotter1"), "Nej");
    EXPECT_EQ(SectionCaption(dir, path, "TMainFormGlotter1"), "Javisst");
}
