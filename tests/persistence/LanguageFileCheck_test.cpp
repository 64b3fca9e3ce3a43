// The one verdict on a language file's soundness that the commands and the rewrites
// share: every header walked, every block read, every block ending where its
// header says.
#include <gtest/gtest.h>

#include "FileFixture.h"
#include "persistence/LanguageFileFormat.h"
#include "platform/classes/Streams.h"

using namespace filefixture;

namespace {

// Answers the verdict on the bytes as a text, empty when nothing is wrong. The stream is handed
// over with its position at the end, where WriteBuffer left it.
AnsiString Damage(const AnsiString& Bytes)
{
    TMemoryStream stream;
    stream.WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
    return LanguageFileDamage(&stream);
}

} // namespace

TEST(LanguageFileCheck, NamesWhatIsWrongOrNothing)
{
    const AnsiString languages = LanguagesBlock({"English", "Swedish"});
    const AnsiString texts = TextsBlock({{1, "Button1", "Caption", "Ja"}, {1, "Button1", "Hint", "Tryck"}});
    const AnsiString sound = LanguageFileBytes({{"Languages:", languages}, {"TMainFormGlotter1", texts}});
    // A record of another kind is passed over by the readers, and so here.
    const AnsiString otherKind = TFileBytes().Short(1).Short(7).Raw(texts).Bytes();
    // Dropping the 2 bytes of the end marker lets a case append a further header, which then
    // starts at ownMarker.
    const AnsiString withoutEnd = sound.substr(0, sound.size() - 2);
    const int32_t ownMarker = static_cast<int32_t>(withoutEnd.size());
    // A file without the banner or without sections counts as undamaged. A header with an
    // unreadable name is reported by the last section that could be named. An extra "!" in the
    // payload is counted by the header but not used by the block, so the two ends differ by one
    // byte.
    const std::pair<AnsiString, AnsiString> cases[] = {
        {sound, ""},
        {LanguageFileBytes({}), ""},
        {"no banner at all", ""},
        {LanguageFileBytes({{"Languages:", languages}, {"TMainFormGlotter1", otherKind}}), ""},
        {sound.substr(0, 34), "the first section is cut off"},
        {withoutEnd + TFileBytes().Short(1).Long(1000).Bytes(),
            "the file is cut off after section TMainFormGlotter1"},
        {withoutEnd + TFileBytes().Short(1).Long(ownMarker).String("TLoop").Short(0).Bytes(),
            "section TLoop points back to position " + std::to_string(ownMarker)
                + ", so the sections after it cannot be reached"},
        {sound.substr(0, sound.size() - 8) + TFileBytes().Short(0).Bytes(),
            "section TMainFormGlotter1 is cut off"},
        {LanguageFileBytes({{"Languages:", languages + "!"}, {"TMainFormGlotter1", texts}}),
            "section Languages: does not end where its header says"},
        {LanguageFileBytes({{"Languages:",
             TFileBytes()
                 .String("35598")
                 .Short(0)
                 .Short(1)
                 .Short(rkLanguage)
                 .Short(1)
                 .String("Dansk")
                 .Short(1)
                 .Raw(AnsiString(766, '\xFF'))
                 .Short(0)
                 .Bytes()}}),
            "section Languages: is cut off"},
    };
    for (const auto& [bytes, why] : cases)
        EXPECT_EQ(Damage(bytes), why) << bytes.size() << " bytes";
}

// Two faults are put in one file, and the one in the earlier section has to be reported although
// the header after it is bad as well.
TEST(LanguageFileCheck, ADamagedBlockComesBeforeWhatTheWalkFoundLater)
{
    const AnsiString texts = TextsBlock({{1, "Button1", "Caption", "Ja"}});
    AnsiString bytes
        = LanguageFileBytes({{"Languages:", LanguagesBlock({"English"})}, {"TMainFormGlotter1", texts}});
    bytes.resize(bytes.size() - 2);
    const int32_t ownMarker = static_cast<int32_t>(bytes.size());
    // This header takes 12 bytes: 2 for the marker, 4 for the end position and 6 for the length
    // byte with "TLoop". The erase below therefore goes back over the final 2, these 12 and the 2
    // that closed the texts block. Later bytes move down by 2 while the stored positions keep
    // their old values.
    bytes += TFileBytes().Short(1).Long(ownMarker).String("TLoop").Short(0).Bytes();
    // The main form's texts now lack their end and run into the looping header.
    bytes.erase(bytes.size() - 2 - 12 - 2, 2);
    EXPECT_EQ(DamagedLanguageFileMessage("LANG.LAN", Damage(bytes)),
        "LANG.LAN is damaged (section TMainFormGlotter1 does not end where its header says)");
}
