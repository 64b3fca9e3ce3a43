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

constexpr char UpperAscii(char Byte)
{
    return Byte >= 'a' && Byte <= 'z' ? static_cast<char>(Byte - 'a' + 'A') : Byte;
}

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

enum TRecordScan { rsText, rsOtherLanguage, rsOtherKind, rsEndOfBlock, rsNotInView };

// The fields of a text record that the lookup uses, as views into the reader's
// bytes or, where those moved meanwhile, as copies.
class TTextRecord {
public:
    int LanguageID = 0;
    std::string_view Text;
    std::string_view ComponentName;
    std::string_view PropName;

    // Decodes the record at Bytes when all of it lies before Limit; Next receives
    // the byte after it. The strings of a record of another language than Wanted
    // are passed over.
    TRecordScan Scan(const uint8_t* Bytes, const uint8_t* Limit, int Wanted, const uint8_t*& Next)
    {
        if (Limit - Bytes < 6) return rsNotInView;
        if (Bytes[0] != 1 || Bytes[1] != 0) {
            Next = Bytes + 2;
            return rsEndOfBlock;
        }
        if (Bytes[2] != rkProperty) {
            Next = Bytes + 4;
            return rsOtherKind;
        }
        LanguageID = static_cast<int16_t>(static_cast<uint16_t>(Bytes[4] | Bytes[5] << 8));
        const uint8_t* at = Bytes + 6;
        if (!ScanString(at, Limit, Text) || !ScanString(at, Limit, ComponentName)
            || !ScanString(at, Limit, PropName) || Limit - at < 2)
            return rsNotInView;
        Next = at + 2;
        return LanguageID == Wanted ? rsText : rsOtherLanguage;
    }

    // The same through the reader's checked reads, which fetch what is not in view
    // and raise EReadError where the stream ends.
    TRecordScan Read(TRecordReader& Reader, int Wanted)
    {
        if (Reader.Short() != 1) return rsEndOfBlock;
        if ((Reader.Short() & 0xFF) != rkProperty) return rsOtherKind;
        LanguageID = Reader.Short();
        if (LanguageID != Wanted) {
            Reader.SkipString();
            Reader.SkipString();
            Reader.SkipString();
            Reader.Short();
            return rsOtherLanguage;
        }
        ReadStrings(Reader);
        return rsText;
    }

private:
    static bool ScanString(const uint8_t*& At, const uint8_t* Limit, std::string_view& Bytes)
    {
        if (At >= Limit) return false;
        int64_t length = *At++;
        if (length == 255) {
            if (Limit - At < 4) return false;
            length = static_cast<int32_t>(static_cast<uint32_t>(At[0]) | static_cast<uint32_t>(At[1]) << 8
                | static_cast<uint32_t>(At[2]) << 16 | static_cast<uint32_t>(At[3]) << 24);
            At += 4;
        }
        if (length < 0 || Limit - At < length) return false;
        Bytes = {reinterpret_cast<const char*>(At), static_cast<size_t>(length)};
        At += length;
        return true;
    }

    void ReadStrings(TRecordReader& Reader)
    {
        int64_t at = Reader.Position();
        uint32_t refills = Reader.Refills();
        Text = Reader.String();
        ComponentName = Reader.String();
        PropName = Reader.String();
        Reader.Short();
        if (Reader.Refills() == refills) return;
        // The record straddled the bytes in view.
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

// Hands each text record of Wanted's language in a texts block to Found until the
// block's end marker or the section's end; true when Found asked to stop.
template<typename TFound>
bool ScanTextsBlock(TRecordReader& Reader, int64_t SectionEnd, int Wanted, TFound&& Found)
{
    TTextRecord record;
    while (Reader.Position() < SectionEnd) {
        // The records that lie wholly in view, decoded directly.
        const uint8_t* start = Reader.ViewBegin();
        const uint8_t* limit = Reader.ViewEnd();
        const uint8_t* at = start;
        const int64_t left = SectionEnd - Reader.Position();
        TRecordScan scan = rsNotInView;
        while (at - start < left) {
            const uint8_t* next = nullptr;
            scan = record.Scan(at, limit, Wanted, next);
            if (scan == rsNotInView) break;
            at = next;
            if (scan == rsEndOfBlock) break;
            if (scan == rsText && Found(record)) {
                Reader.Advance(at);
                return true;
            }
        }
        Reader.Advance(at);
        if (scan == rsEndOfBlock) return false;
        if (scan != rsNotInView) continue;
        // One record across the end of the bytes in view, or cut off.
        scan = record.Read(Reader, Wanted);
        if (scan == rsEndOfBlock) return false;
        if (scan == rsText && Found(record)) return true;
    }
    return false;
}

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
    while (sections.Next()) {
        if (sections.Name() != LanguagesSectionName && sections.Name() != ownSection) {
            bool stop = ScanTextsBlock(reader, sections.End(), LanguageID, [&](const TTextRecord& record) {
                if (SoundMode) {
                    if ((record.PropName == "Caption" || record.PropName == "Text")
                        && HasSoundCode(record.Text, wanted)) {
                        found.assign(record.Text);
                        List->Add(found);
                    }
                    return false;
                }
                if (record.PropName != PropName || record.ComponentName != ComponentName) return false;
                Text.assign(record.Text);
                return true;
            });
            if (stop) return;
        }
        sections.Skip();
    }
}
