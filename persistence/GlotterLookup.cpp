// Sound-alike lookup: a Soundex variant that keeps the first character as it is,
// and the search for texts of the other forms in the shared language file.
//
// NOTE: a text that is empty, or holds only "&", has no first character to keep;
// its code is the empty text, which equals no code of a text with a character.
#include "engine/Glotter.h"

#include <iterator>
#include <string_view>

#include "persistence/FileReadStream.h"
#include "persistence/LanguageFileFormat.h"
#include "persistence/RecordReader.h"
#include "platform/classes/Streams.h"
#include "platform/rtl/CodePage.h"
#include "platform/windows/ErrorCodes.h"

namespace {

// The digit of an upper-case letter's group; 0 for every other byte.
char SoundGroup(char Byte)
{
    static constexpr std::string_view Groups[] = {"BFPV", "CGJKQSXZ", "DT", "L", "MN", "R"};
    for (size_t group = 0; group < std::size(Groups); ++group) {
        if (Byte != 0 && Groups[group].find(Byte) != std::string_view::npos)
            return static_cast<char>('1' + group);
    }
    return 0;
}

AnsiString WithoutAccelerators(const AnsiString& Text)
{
    AnsiString text;
    text.reserve(Text.size());
    for (char byte : Text) {
        if (byte == '&') continue;
        text += byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte;
    }
    return text;
}

// Bytes of a sound code: a first character of up to four bytes and three digits.
struct TSoundCode {
    char Bytes[8] = {};
    size_t Length = 0;

    std::string_view View() const { return {Bytes, Length}; }
};

constexpr char UpperAscii(char Byte) { return Byte >= 'a' && Byte <= 'z' ? static_cast<char>(Byte - 'a' + 'A') : Byte; }

// The digit of every byte, as SoundGroup gives it after upper-casing.
struct TGroupTable {
    char Digits[256] = {};
    TGroupTable()
    {
        for (int byte = 1; byte < 256; ++byte)
            Digits[byte] = SoundGroup(UpperAscii(static_cast<char>(byte)));
    }
};

// The code of Soundex without building strings, for a text whose first character
// (after the accelerator marks) is a single byte; false for any other text.
bool QuickSoundCode(std::string_view Text, TSoundCode& Code)
{
    static const TGroupTable table;
    size_t at = Text.find_first_not_of('&');
    if (at == std::string_view::npos) {
        Code.Length = 0;
        return true;
    }
    char first = UpperAscii(Text[at]);
    if (static_cast<unsigned char>(first) >= 0x80) return false;
    Code.Bytes[0] = first;
    Code.Length = 1;
    char previous = first;
    for (++at; at < Text.size() && Code.Length < 4; ++at) {
        char digit = table.Digits[static_cast<unsigned char>(Text[at])];
        if (digit == 0) continue;
        if (digit != previous) Code.Bytes[Code.Length++] = digit;
        previous = digit;
    }
    while (Code.Length < 4)
        Code.Bytes[Code.Length++] = '0';
    return true;
}

bool HasSoundCode(std::string_view Text, const AnsiString& Wanted)
{
    // The code begins with the first byte that is not an accelerator mark, upper-cased.
    size_t at = Text.find_first_not_of('&');
    if (at == std::string_view::npos) return Wanted.empty();
    if (Wanted.empty() || UpperAscii(Text[at]) != Wanted[0]) return false;
    TSoundCode code;
    if (QuickSoundCode(Text, code)) return code.View() == Wanted;
    return TGlotter::Soundex(AnsiString(Text)) == Wanted;
}

// The fields of a text record that the lookup uses, as views into the reader's
// bytes or, where those moved meanwhile, as copies.
class TTextRecord {
public:
    int LanguageID = 0;
    std::string_view Text;
    std::string_view ComponentName;
    std::string_view PropName;

    // The next text record of a texts block; false at its end marker. Records of
    // another kind are passed over, and so are the strings of records of another
    // language than LanguageID.
    bool Next(TRecordReader& Reader, int64_t SectionEnd, int Wanted)
    {
        while (Reader.Position() < SectionEnd) {
            if (Reader.Short() != 1) return false;
            if ((Reader.Short() & 0xFF) != rkProperty) continue;
            LanguageID = Reader.Short();
            if (LanguageID != Wanted) {
                Reader.SkipString();
                Reader.SkipString();
                Reader.SkipString();
                Reader.Short();
                continue;
            }
            ReadStrings(Reader);
            return true;
        }
        return false;
    }

private:
    void ReadStrings(TRecordReader& Reader)
    {
        int64_t at = Reader.Position();
        uint32_t refills = Reader.Refills();
        Text = Reader.String();
        ComponentName = Reader.String();
        PropName = Reader.String();
        Reader.Short();
        if (Reader.Refills() == refills) return;
        // Rare: the record straddled the bytes in view.
        int64_t after = Reader.Position();
        Reader.SetPosition(at);
        FText = Reader.String();
        FComponentName = Reader.String();
        FPropName = Reader.String();
        Reader.SetPosition(after);
        Text = FText;
        ComponentName = FComponentName;
        PropName = FPropName;
    }

    AnsiString FText;
    AnsiString FComponentName;
    AnsiString FPropName;
};

// Reads whole files in few large pieces.
constexpr int64_t LookupBufferSize = 0x40000;

} // namespace

AnsiString TGlotter::Soundex(const AnsiString& Text)
{
    AnsiString text = WithoutAccelerators(Text);
    if (text.empty()) return text;
    char32_t ignored = 0;
    size_t firstLength = DecodeAnsiChar(text, 0, ignored);
    AnsiString code = text.substr(0, firstLength);
    // Collapsing compares with the raw code's previous character, which a byte
    // without a group never becomes.
    char previous = firstLength == 1 ? text[0] : 0;
    for (size_t i = firstLength; i < text.size(); ++i) {
        char digit = SoundGroup(text[i]);
        if (digit == 0) continue;
        if (digit != previous) code += digit;
        previous = digit;
    }
    code += "000";
    return code.substr(0, firstLength + 3);
}

bool TGlotter::Soundalike(const AnsiString& A, const AnsiString& B) { return Soundex(A) == Soundex(B); }

void TGlotter::GetExternalStrings(int LanguageID, const AnsiString& ComponentName, const AnsiString& PropName,
    AnsiString& Text, bool SoundMode, TStrings* List)
{
    if (FLanguageFile.empty()) return;
    if (!SoundMode) Text.clear();
    TFileHandle file(FileOpen(PathName(FLanguageFile), fmOpenRead | fmShareDenyWrite));
    if (!file.Valid()) {
        if (GetLastError() != ERROR_FILE_NOT_FOUND) ShowFileError(FLanguageFile, GetLastError());
        return;
    }
    TFileIdentity identity;
    FileOpenedIdentity(file.Get(), identity);
    TFileReadStream source(file.Get(), identity.Size);
    TBufferedReadStream stream(&source, LookupBufferSize);
    TRecordReader reader(&stream);
    if (!ReadLanguageFileBanner(reader)) return;
    AnsiString wanted = SoundMode ? Soundex(Text) : AnsiString();
    AnsiString ownSection = FormSectionName();
    AnsiString found;
    TSectionWalker sections(reader);
    TTextRecord record;
    while (sections.Next()) {
        if (sections.Name() != LanguagesSectionName && sections.Name() != ownSection) {
            while (record.Next(reader, sections.End(), LanguageID)) {
                if (SoundMode) {
                    if ((record.PropName == "Caption" || record.PropName == "Text")
                        && HasSoundCode(record.Text, wanted)) {
                        found.assign(record.Text);
                        List->Add(found);
                    }
                } else if (record.PropName == PropName && record.ComponentName == ComponentName) {
                    Text.assign(record.Text);
                    return;
                }
            }
        }
        sections.Skip();
    }
}
