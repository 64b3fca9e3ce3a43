/*
 * Fixes the byte format in which a TGlotter stores its languages and texts, and what reading does
 * to entries already in the store. The data is a languages block (date stamp, reserved number,
 * language records) followed by a texts block, and each block ends with a marker; they must be
 * read in the order in which they were written. The Encoding tests cover the strings and integers
 * beneath both blocks, and the Stream tests compare whole blocks and the merged list. The last
 * tests go through ReadData and WriteData, where a language file, if set, takes the place of the
 * data in the form.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Glotter.h"
#include "support/GlotterFixture.h"
#include "platform/classes/FormWriter.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Icon.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/Forms.h"
#include "platform/windows/Files.h"
#include "support/TempDir.h"

namespace {

// Bytes from hexadecimal pairs; blanks and the separators of the tables are skipped.
AnsiString Hex(const AnsiString& Text)
{
    AnsiString bytes;
    // A value of -1 means that no first digit is waiting for its partner. A single digit left at
    // the end is dropped without notice.
    int high = -1;
    for (char c : Text) {
        int digit = isdigit(static_cast<unsigned char>(c)) ? c - '0'
            : isxdigit(static_cast<unsigned char>(c))      ? (tolower(c) - 'a' + 10)
                                                           : -1;
        if (digit < 0) continue;
        if (high < 0) {
            high = digit;
        } else {
            bytes += static_cast<char>(high << 4 | digit);
            high = -1;
        }
    }
    return bytes;
}

AnsiString Contents(TMemoryStream& Stream)
{
    // The size is passed along because the data contains zero bytes, at which a plain C string
    // would end.
    return AnsiString(static_cast<const char*>(Stream.Memory()), static_cast<size_t>(Stream.Size()));
}

// A stream positioned at the start of Bytes.
struct TBytes {
    explicit TBytes(const AnsiString& Bytes)
    {
        Stream.WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
        // Writing leaves the position at the end, where a reader would find nothing.
        Stream.SetPosition(0);
    }
    TMemoryStream Stream;
};

void ExpectReadError(const std::function<void()>& Call, const char* What)
{
    EXPECT_THROW(Call(), EReadError) << What;
}

constexpr TRgba Red {255, 0, 0, 255};

// The first 80 bytes of the stored data of the worked example, and the end of its texts block.
const AnsiString StoredExample = Hex("05 33 35 35 39 38"
                                     "01 00"
                                     "01 00  00 00  00 00  07 45 6E 67 6C 69 73 68  00 00"
                                     "01 00  00 00  01 00  07 53 77 65 64 69 73 68  00 00"
                                     "00 00"
                                     "01 00  01 00  01 00"
                                     "0B 48 61 6D 74 61 20 66 72 61 6E 3A"
                                     "09 54 4C 6F 61 64 46 72 6F 6D"
                                     "07 43 61 70 74 69 6F 6E"
                                     "FF FF"
                                     "00 00");

class Stream : public TGlotterFixture {
protected:
    void Read(const AnsiString& Bytes)
    {
        TBytes data(Bytes);
        G->ReadLanguages(&data.Stream);
        G->ReadProperties(&data.Stream);
        // The two blocks must use up the bytes exactly, so data with anything behind the texts
        // block cannot go through this helper.
        EXPECT_EQ(data.Stream.Remaining(), 0);
    }
    AnsiString Written()
    {
        TMemoryStream out;
        G->WriteLanguages(&out);
        G->WriteProperties(&out);
        return Contents(out);
    }


    // Turns the list into strings that keep its order, so one comparison covers content, IDs and
    // positions. A text shows as language ID, component, property and index before the colon:
    // 1TLoadFromCaption-1:Hamta fran: is language 1, TLoadFrom, Caption, index -1.
    std::vector<AnsiString> Entries() const
    {
        std::vector<AnsiString> entries;
        for (PLangText p : List()) {
            if (!p)
                entries.push_back("(gap)");
            else if (p->Kind == rkLanguage)
                entries.push_back(p->Text + "=" + std::to_string(p->LanguageID) + (p->Icon ? " icon" : ""));
            else
                entries.push_back(TextKey(*p) + ":" + p->Text);
        }
        return entries;
    }

};

// Builds a record without an icon: marker 1, kind 0, the ID with its low byte first, the name
// behind its length, and a zero icon flag. ID 1 and Dansk give 01 00 00 00 01 00 05, the name,
// then 00 00. The length is a single byte, so names must stay below 255 bytes.
AnsiString LanguageRecord(int ID, const AnsiString& Name)
{
    AnsiString bytes = Hex("01 00 00 00");
    bytes += static_cast<char>(ID & 0xFF);
    bytes += static_cast<char>(ID >> 8 & 0xFF);
    bytes += static_cast<char>(Name.size());
    return bytes + Name + Hex("00 00");
}

// The stamp is always 35598, so tests that compare written bytes with this block must set that
// data date first.
AnsiString LanguagesBlock(const AnsiString& Records)
{
    return Hex("05 33 35 35 39 38 00 00") + Records + Hex("00 00");
}

} // namespace

TEST_F(Stream, TheWorkedExampleReads)
{
    Read(StoredExample);
    EXPECT_EQ(G->DataDate(), 35598);
    EXPECT_EQ(
        Entries(), (std::vector<AnsiString> {"English=0", "Swedish=1", "1TLoadFromCaption-1:Hamta fran:"}));
}

TEST_F(Stream, TheWorkedExampleWritesBackWithTheReservedNumberZero)
{
    Read(StoredExample);
    AnsiString expected = StoredExample;
    // The stamp takes bytes 0 to 5, a length and five digits, so byte 6 is the low byte of the
    // reserved number. The example holds 1 there; reading accepts it, but writing puts 0.
    expected[6] = '\0';
    EXPECT_EQ(Written(), expected);
}

TEST_F(Stream, ANewStoreWritesItsDesignLanguage)
{
    G->SetDataDate(35598);
    TMemoryStream languages;
    G->WriteLanguages(&languages);
    EXPECT_EQ(Contents(languages), LanguagesBlock(LanguageRecord(0, "English")));
    TMemoryStream texts;
    G->WriteProperties(&texts);
    // A texts block without records is just its end marker.
    EXPECT_EQ(Contents(texts), Hex("00 00"));
}

TEST_F(Stream, WithoutADateTheStampIsTodayAndDataDateStaysUnset)
{
    // The date is taken before and after the write, so the test also holds when midnight falls in
    // between.
    const double before = std::floor(Date());
    TMemoryStream out;
    G->WriteLanguages(&out);
    const double after = std::floor(Date());
    out.SetPosition(0);
    const AnsiString stamp = TGlotter::ReadString(&out);
    EXPECT_TRUE(stamp == FloatToStr(before) || stamp == FloatToStr(after)) << stamp;
    // Writing today's stamp must not store it, or the next write would repeat an old date.
    EXPECT_EQ(G->DataDate(), -1);
}

TEST_F(Stream, AReadStampIsWrittenAgain)
{
    const AnsiString block = Hex("06") + "728584" + Hex("00 00 00 00");
    TBytes data(block);
    G->ReadLanguages(&data.Stream);
    EXPECT_EQ(G->DataDate(), 728584);
    TMemoryStream out;
    G->WriteLanguages(&out);
    out.SetPosition(0);
    EXPECT_EQ(TGlotter::ReadString(&out), "728584");
}

TEST_F(Stream, TheStampUsesAFullStopAndReadsEitherSeparator)
{
    // The separator is global and would affect later tests, so it is put back at the end. The
    // checks in between are EXPECTs, since a failed ASSERT would return before that.
    const char saved = DecimalSeparator;
    DecimalSeparator = ',';
    G->SetDataDate(35598.5);
    TMemoryStream out;
    G->WriteLanguages(&out);
    out.SetPosition(0);
    EXPECT_EQ(TGlotter::ReadString(&out), "35598.5");
    struct Case {
        const char* stamp;
        double date;
    };
    // Both separators are read while the comma is the current one. A stamp that is no number, or
    // an empty one, gives -1, the value for an unset date.
    const Case cases[]
        = {{"35598.5", 35598.5}, {"35598,5", 35598.5}, {"35598", 35598}, {"today", -1}, {"", -1}};
    for (const Case& c : cases) {
        AnsiString block;
        block += static_cast<char>(strlen(c.stamp));
        TBytes data(block + c.stamp + Hex("00 00 00 00"));
        // Starting from 0 shows that a -1 comes from reading this stamp and is not left from the
        // case before.
        G->SetDataDate(0);
        G->ReadLanguages(&data.Stream);
        EXPECT_EQ(G->DataDate(), c.date) << c.stamp;
    }
    DecimalSeparator = saved;
}

TEST(Encoding, StringsTakeAShortOrALongLength)
{
    struct Case {
        size_t length;
        AnsiString prefix;
    };
    // Lengths up to 254 take one byte. The byte FF announces a length of four bytes, low byte
    // first, so 255 itself already needs the long form; 70000 is hexadecimal 11170 and becomes 70
    // 11 01 00.
    const Case cases[] = {
        {0, Hex("00")},
        {1, Hex("01")},
        {254, Hex("FE")},
        {255, Hex("FF FF 00 00 00")},
        {70000, Hex("FF 70 11 01 00")},
    };
    for (const Case& c : cases) {
        const AnsiString text(c.length, 'x');
        TMemoryStream out;
        TGlotter::WriteString(&out, text);
        EXPECT_EQ(Contents(out), c.prefix + text) << c.length;
        out.SetPosition(0);
        EXPECT_EQ(TGlotter::ReadString(&out), text) << c.length;
        EXPECT_EQ(out.Remaining(), 0);
    }
}

TEST(Encoding, AStringIsWrittenUpToItsFirstZeroByte)
{
    TMemoryStream out;
    // The explicit length of 5 keeps the zero byte inside the string; without it the constructor
    // itself would stop at ab.
    TGlotter::WriteString(&out, AnsiString("ab\0cd", 5));
    EXPECT_EQ(Contents(out), Hex("02 61 62"));
}

TEST(Encoding, ShortIntegersKeepTheLowSixteenBits)
{
    struct Case {
        int32_t value;
        bool Long;
        AnsiString bytes;
        int32_t readBack;
    };
    // The short form is read back with its sign: 40000 is hexadecimal 9C40, written as 40 9C, and
    // returns as 40000 - 65536 = -25536. Values from -32768 to 32767 survive the round trip.
    const Case cases[] = {
        {-1, false, Hex("FF FF"), -1},
        {40000, false, Hex("40 9C"), -25536},
        {65535, false, Hex("FF FF"), -1},
        {32767, false, Hex("FF 7F"), 32767},
        {-32768, false, Hex("00 80"), -32768},
        {-2, true, Hex("FE FF FF FF"), -2},
        {0x12345678, true, Hex("78 56 34 12"), 0x12345678},
    };
    for (const Case& c : cases) {
        TMemoryStream out;
        TGlotter::WriteInteger(&out, c.value, c.Long);
        EXPECT_EQ(Contents(out), c.bytes) << c.value;
        out.SetPosition(0);
        EXPECT_EQ(TGlotter::ReadInteger(&out, c.Long), c.readBack) << c.value;
    }
}

TEST(Encoding, LengthsBeyondTheEndRaiseAReadErrorAtOnce)
{
    struct Case {
        const char* what;
        AnsiString bytes;
    };
    // After the FF, the first case holds 7FFFFFFF, or 2147483647, and the second 80000000, which
    // is negative as a signed number. Both must end in a read error, not in an attempt to make
    // room for such a string.
    const Case cases[] = {
        {"long length of 2 GB", Hex("FF FF FF FF 7F 61 62 63")},
        {"negative long length", Hex("FF 00 00 00 80 61")},
        {"short length beyond the end", Hex("0A 61 62 63")},
        {"long length cut off", Hex("FF 05 00")},
        {"no length at all", ""},
    };
    for (const Case& c : cases) {
        TBytes data(c.bytes);
        ExpectReadError([&] { TGlotter::ReadString(&data.Stream); }, c.what);
    }
    // One byte is there where a short integer needs two.
    TBytes half(Hex("01"));
    ExpectReadError([&] { TGlotter::ReadInteger(&half.Stream, false); }, "half a short integer");
}

TEST_F(Stream, ALaterRecordForTheSameTextWins)
{
    // After the marker, kind 1 and language 0 come the text, the component, the property and the
    // index, here FF FF for -1.
    const AnsiString record1
        = Hex("01 00 01 00 00 00 05") + "First" + Hex("05") + "Form1" + Hex("07") + "Caption" + Hex("FF FF");
    const AnsiString record2
        = Hex("01 00 01 00 00 00 06") + "Second" + Hex("05") + "Form1" + Hex("07") + "Caption" + Hex("FF FF");
    // Index 0 makes this a different text, although language, component and property are the same.
    const AnsiString other
        = Hex("01 00 01 00 00 00 04") + "Line" + Hex("05") + "Form1" + Hex("07") + "Caption" + Hex("00 00");
    // The winning text takes the place of the first record, so Second stands before Line although
    // it is read last.
    Read(LanguagesBlock("") + record1 + other + record2 + Hex("00 00"));
    EXPECT_EQ(
        Entries(), (std::vector<AnsiString> {"English=0", "0Form1Caption-1:Second", "0Form1Caption0:Line"}));
}

TEST_F(Stream, RecordsOfAnotherKindAreSkippedAndOtherMarkersEndTheBlock)
{
    const AnsiString text
        = Hex("01 00 01 00 00 00 02") + "Hi" + Hex("05") + "Form1" + Hex("04") + "Hint" + Hex("FF FF");
    // A record of kind 2 or 256 consists of its marker and kind alone, so reading goes on right
    // behind it. The marker 7 ends the block just as 0 does, and the four bytes of rest stay
    // unread.
    TBytes data(Hex("01 00 02 00") + text + Hex("01 00 00 01") + Hex("07 00") + "rest");
    G->ReadProperties(&data.Stream);
    EXPECT_EQ(Entries(), (std::vector<AnsiString> {"English=0", "0Form1Hint-1:Hi"}));
    EXPECT_EQ(data.Stream.Remaining(), 4);
}

TEST_F(Stream, ALanguageWithIDZeroReplacesTheDesignLanguage)
{
    AddText(0, "Form1", "Caption", "Hello");
    // Only the name of language 0 changes; the text stored under that ID stays and now belongs to
    // Svenska.
    Read(LanguagesBlock(LanguageRecord(0, "Svenska")) + Hex("00 00"));
    EXPECT_EQ(Entries(), (std::vector<AnsiString> {"Svenska=0", "0Form1Caption-1:Hello"}));
}

TEST_F(Stream, ALanguageRecordOfAnotherKindIsDropped)
{
    // The record is read to its end, icon flag included, before it is dropped; otherwise the end
    // marker behind it would be read from the wrong place.
    Read(LanguagesBlock(Hex("01 00 01 00 00 00 04") + "Text" + Hex("00 00")) + Hex("00 00"));
    EXPECT_EQ(Entries(), (std::vector<AnsiString> {"English=0"}));
}

TEST_F(Stream, ALanguageReadUnderAnIDInUseKeepsTheOldOneWhenItIsNotListed)
{
    auto* icon = new TIcon;
    icon->SetRaster(TRasterImage(32, 32, Red));
    ASSERT_TRUE(G->AddLanguage("Deutsch", icon));
    AddText(1, "Form1", "Caption", "Hallo");
    Read(LanguagesBlock(LanguageRecord(1, "Dansk")) + Hex("00 00"));
    // The old language comes back under a fresh ID with its icon, but without its texts.
    EXPECT_EQ(Entries(), (std::vector<AnsiString> {"English=0", "Dansk=1", "Deutsch=2 icon"}));
}

TEST_F(Stream, ALanguageReadUnderAnIDInUseReplacesTheOneListed)
{
    ASSERT_TRUE(G->AddLanguage("Deutsch", nullptr));
    // The update comes between the two additions on purpose: it leaves Deutsch listed and Dansk
    // not listed, one for each case below.
    G->UpdateList(false);
    ASSERT_TRUE(G->AddLanguage("Dansk", nullptr));
    struct Case {
        int id;
        const char* name;
        std::vector<AnsiString> entries;
    };
    const Case cases[] = {
        // Listed: no copy is kept.
        {1, "Deutsch", {"English=0", "Dansk=2", "Deutsch=1"}},
        // Not listed, and its old name is taken on re-adding: no duplicate.
        {2, "Dansk", {"English=0", "Deutsch=1", "Dansk=2"}},
    };
    // Both cases work on the same store, so the second starts from the result of the first. A
    // replaced language moves to the end of the list, which is why the order changes each time.
    for (const Case& c : cases) {
        Read(LanguagesBlock(LanguageRecord(c.id, c.name)) + Hex("00 00"));
        EXPECT_EQ(Entries(), c.entries) << c.name;
    }
}

TEST_F(Stream, OnlyTextEntriesOfKindPropertyAreWritten)
{
    G->SetDataDate(35598);
    AddText(0, "Form1", "Caption", "Hi");
    // This entry and the null one after it must leave no trace in the block, not even an empty
    // record.
    AddText(0, "Gone1", "Caption", "Bye", rkInvalid);
    List().Add(nullptr);
    TMemoryStream out;
    G->WriteProperties(&out);
    EXPECT_EQ(Contents(out),
        Hex("01 00 01 00 00 00 02") + "Hi" + Hex("05") + "Form1" + Hex("07") + "Caption"
            + Hex("FF FF 00 00"));
    // Takes the null entry out again, so the fixture is left with a list without gaps.
    List().Pack();
}

TEST_F(Stream, AnIconTakesExactlyItsSlot)
{
    auto* icon = new TIcon;
    icon->SetRaster(TRasterImage(16, 16, Red));
    ASSERT_TRUE(G->AddLanguage("Deutsch", icon));
    G->SetDataDate(35598);
    const AnsiString written = Written();
    // The first 24 bytes are the stamp (6), the reserved number (2) and the English record (16).
    // Cutting there drops the end marker, so that the Deutsch record with icon flag 1 can follow.
    const AnsiString head = LanguagesBlock(LanguageRecord(0, "English")).substr(0, 24)
        + Hex("01 00 00 00 01 00 07") + "Deutsch" + Hex("01 00");
    // The slot is 766 bytes whatever the size of the icon, and the 4 bytes behind it are the end
    // markers of the two blocks.
    ASSERT_EQ(written.size(), head.size() + 766 + 4);
    EXPECT_EQ(written.substr(0, head.size()), head);
    // An icon file starts this way: a reserved 0, type 1 for icons, and a count of one image.
    EXPECT_EQ(written.substr(head.size(), 6), Hex("00 00 01 00 01 00"));
    EXPECT_EQ(written.substr(head.size() + 766), Hex("00 00 00 00"));

    // Deutsch has to go first, so that the entry and icon found after reading can only come from
    // the written bytes.
    ASSERT_TRUE(G->DeleteLanguage("Deutsch"));
    Read(written);
    ASSERT_EQ(Entries(), (std::vector<AnsiString> {"English=0", "Deutsch=1 icon"}));
    TRasterImage raster = List()[1]->Icon->ToRaster();
    EXPECT_EQ(raster.Width(), 32);
    EXPECT_EQ(raster.Height(), 32);
    // The icon went in as 16 by 16. Red in the last corner shows that it was enlarged to fill the
    // slot's 32 by 32 and not just placed in the upper left.
    EXPECT_EQ(raster.Pixel(31, 31), Red);
}

TEST_F(Stream, ADamagedIconRaisesAReadErrorAndKeepsWhatWasMerged)
{
    // Records are merged one by one, so Deutsch is already in the store when the next record
    // fails. Nothing is rolled back, and Dansk is not added without its icon.
    const AnsiString good = LanguageRecord(1, "Deutsch");
    const AnsiString damaged = Hex("01 00 00 00 02 00 05") + "Dansk" + Hex("01 00") + AnsiString(766, '\xFF');
    TBytes data(LanguagesBlock(good + damaged));
    ExpectReadError([&] { G->ReadLanguages(&data.Stream); }, "damaged icon");
    EXPECT_EQ(Entries(), (std::vector<AnsiString> {"English=0", "Deutsch=1"}));

    // The first 8 bytes are the stamp and the reserved number without the end marker. The slot
    // then has 100 of its 766 bytes.
    TBytes cut(LanguagesBlock("").substr(0, 8) + Hex("01 00 00 00 02 00 05") + "Dansk" + Hex("01 00")
        + AnsiString(100, '\0'));
    ExpectReadError([&] { G->ReadLanguages(&cut.Stream); }, "icon slot cut off");
}

TEST_F(Stream, LanguagesDataTravelsWithTheForm)
{
    Read(StoredExample);
    const AnsiString text = WriteComponentToText(FForm);
    EXPECT_NE(text.find("LanguagesData = {"), AnsiString::npos) << text;
    // The loaded form owns the component found in it, so copy is valid only as long as loaded
    // lives.
    std::unique_ptr<TCustomForm> loaded(CreateFormFromText(text, nullptr));
    auto* copy = dynamic_cast<TGlotter*>(loaded->FindComponent("Glotter1"));
    ASSERT_NE(copy, nullptr);
    // Entries reads the fixture's own store, so the list of the copy is collected here.
    std::vector<AnsiString> entries;
    for (PLangText p : *copy->Languages())
        entries.push_back(p->Kind == rkLanguage ? p->Text : TextKey(*p) + ":" + p->Text);
    EXPECT_EQ(entries, (std::vector<AnsiString> {"English", "Swedish", "1TLoadFromCaption-1:Hamta fran:"}));
    EXPECT_EQ(copy->DataDate(), 35598);
}

TEST_F(Stream, WithALanguageFileTheFormKeepsNoDataOfItsOwn)
{
    TempDir dir;
    const AnsiString file = dir.File("Forms.lan");
    G->SetLanguageFile(file);
    ASSERT_EQ(G->LanguageFile(), file);

    TMemoryStream out;
    G->WriteData(&out);
    // Nothing at all is written, not even the end markers of two empty blocks.
    EXPECT_EQ(out.Size(), 0);
    EXPECT_NE(WriteComponentToText(FForm).find("LanguagesData = {}"), AnsiString::npos);

    TBytes data(StoredExample);
    G->ReadData(&data.Stream);
    // The example's Swedish and its text do not arrive: with a language file set, data stored in
    // the form is not merged.
    EXPECT_EQ(Entries(), (std::vector<AnsiString> {"English=0"}));
}

TEST_F(Stream, WithoutALanguageFileLanguagesDataHoldsBothBlocks)
{
    TBytes data(StoredExample);
    G->ReadData(&data.Stream);
    EXPECT_EQ(data.Stream.Remaining(), 0);
    TMemoryStream out;
    G->WriteData(&out);
    // The example has set the data date, so both writes carry the stamp 35598 and not the current
    // day.
    EXPECT_EQ(Contents(out), Written());
}

TEST_F(Stream, WhileDesignedTheFormWritesToItsLanguageFile)
{
    TempDir dir;
    ASSERT_TRUE(G->AddLanguage("Deutsch", nullptr));
    AddText(1, "Glotter1", "#Greeting", "Hallo");
    // The extension decides the format: Forms.lan becomes a language file in the sense of
    // IsLanguageFile, Forms.txt does not, yet both hold the text.
    for (const char* name : {"Forms.lan", "Forms.txt"}) {
        const AnsiString file = dir.File(name);
        G->SetLanguageFile(file);
        ASSERT_EQ(G->LanguageFile(), file);
        // Design mode is on only around the write. Without it WriteData leaves the stream just as
        // empty, so the file itself has to be checked below.
        G->SetDesigning(true);
        TMemoryStream out;
        G->WriteData(&out);
        G->SetDesigning(false);
        EXPECT_EQ(out.Size(), 0) << name;
        EXPECT_TRUE(FileExists(file)) << name;
        EXPECT_EQ(TGlotter::IsLanguageFile(file), AnsiString(name) == "Forms.lan") << name;
        EXPECT_NE(ReadWholeFile(file).find("Hallo"), AnsiString::npos) << name;
    }
}
