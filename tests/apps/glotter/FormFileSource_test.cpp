// The form file under extract and embed: replaced whole, and only when nobody else
// wrote it since it was read.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "apps/glotter/FormFileSource.h"
#include "apps/glotter/Output.h"
#include "support/TempDir.h"

namespace {

// G has no LanguagesData yet, so Spliced differs from this only by the property that the splice
// adds.
const char* const Form = "object F: TForm\n  object G: TGlotter\n  end\nend\n";
// The one data byte 0x01 becomes the hex digits 01.
const char* const Spliced
    = "object F: TForm\n  object G: TGlotter\n    LanguagesData = {\n      01}\n  end\nend\n";

// Counts directory entries, so a symbolic link counts as one and a leftover temporary file would
// show up.
int FilesIn(const TempDir& Dir)
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(Dir.Path()))
        ++count;
    return count;
}

// The result of FindGlotter is dereferenced unchecked, so the opened form must hold a TGlotter.
AnsiString SplicedText(const TFormFileSource& Source)
{
    return Source.Form().Splice(*Source.Form().FindGlotter(""), "\x01");
}

} // namespace

TEST(FormFileSource, ReplacesTheFileWholeWithItsPermissions)
{
    TempDir dir;
    const std::string path = dir.File("F.dfm");
    WriteWholeFile(path, Form);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    std::filesystem::create_symlink(path, dir.File("Link.dfm"));

    // Opened through the link, so Replace has to write to the link's target and leave the link
    // itself in place.
    TFormFileSource source(dir.File("Link.dfm"));
    ASSERT_TRUE(source.Open(true));
    EXPECT_EQ(SplicedText(source), Spliced);
    ASSERT_TRUE(source.Replace(SplicedText(source)));
    EXPECT_EQ(ReadWholeFile(path), Spliced);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("Link.dfm")));
    struct stat status { };
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    // F.dfm and Link.dfm; a third entry would be a leftover of the replacement.
    EXPECT_EQ(FilesIn(dir), 2);
}

TEST(FormFileSource, AFileWrittenMeanwhileKeepsTheOtherProgramsVersion)
{
    // Only G and H differ, so a comparison of sizes alone would miss the change.
    const char* const other = "object F: TForm\n  object H: TGlotter\n  end\nend\n"; // the same size
    for (bool renamedOver : {false, true}) {
        TempDir dir;
        const std::string path = dir.File("F.dfm");
        WriteWholeFile(path, Form);
        TFormFileSource source(path);
        ASSERT_TRUE(source.Open(true));
        // A rename puts another file under the same path, while the other branch writes to the
        // path directly. Both must be noticed.
        if (renamedOver) {
            WriteWholeFile(dir.File("New.dfm"), other);
            std::filesystem::rename(dir.File("New.dfm"), path);
        } else {
            WriteWholeFile(path, other);
        }
        EXPECT_THROW(source.Replace(SplicedText(source)), EToolError) << renamedOver;
        EXPECT_EQ(ReadWholeFile(path), other);
        EXPECT_EQ(FilesIn(dir), 1) << "the new content is gone again";
    }
}
