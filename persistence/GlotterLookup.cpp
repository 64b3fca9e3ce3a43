// Sound-alike lookup: a Soundex variant that keeps the first character as it is,
// and the search for texts of the other forms in the shared language file.
//
// NOTE: a text that is empty, or holds only "&", has no first character to keep;
// its code is the empty text, which equals no code of a text with a character.
#include "engine/Glotter.h"

#include <iterator>
#include <string_view>

#include "persistence/LanguageFileFormat.h"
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

struct TTextRecord {
    int LanguageID = 0;
    AnsiString Text;
    AnsiString ComponentName;
    AnsiString PropName;
};

// The next text record of a texts block; false at its end marker. Records of
// another kind are passed over.
bool NextTextRecord(TStream* Stream, int64_t SectionEnd, TTextRecord& Record)
{
    while (Stream->Position() < SectionEnd) {
        if (TGlotter::ReadInteger(Stream, false) != 1) return false;
        if ((TGlotter::ReadInteger(Stream, false) & 0xFF) != rkProperty) continue;
        Record.LanguageID = TGlotter::ReadInteger(Stream, false);
        TGlotter::ReadString(Stream, Record.Text);
        TGlotter::ReadString(Stream, Record.ComponentName);
        TGlotter::ReadString(Stream, Record.PropName);
        TGlotter::ReadInteger(Stream, false);
        return true;
    }
    return false;
}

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
    THandleStream handle(file.Get());
    TBufferedReadStream stream(&handle);
    if (!ReadLanguageFileBanner(&stream)) return;
    AnsiString wanted = SoundMode ? Soundex(Text) : AnsiString();
    AnsiString ownSection = FormSectionName();
    TSectionWalker sections(&stream);
    TTextRecord record;
    while (sections.Next()) {
        if (sections.Name() != LanguagesSectionName && sections.Name() != ownSection) {
            while (NextTextRecord(&stream, sections.End(), record)) {
                if (record.LanguageID != LanguageID) continue;
                if (SoundMode) {
                    if ((record.PropName == "Caption" || record.PropName == "Text")
                        && Soundex(record.Text) == wanted)
                        List->Add(record.Text);
                } else if (record.PropName == PropName && record.ComponentName == ComponentName) {
                    Text = record.Text;
                    return;
                }
            }
        }
        sections.Skip();
    }
}
