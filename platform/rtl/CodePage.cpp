/*
 * Translates between bytes and code points for the current system code page, and between that code
 * page and UTF-8. DecodeAnsiChar and AppendAnsiChar form a pair: invalid UTF-8 bytes travel as
 * escape codes and are written back as the same bytes. The conversion routines do not keep escapes
 * when producing Windows-1252. The code page is one unsynchronised process-wide variable, and
 * changing it reinterprets existing strings without converting them, so it should be set before
 * text is processed.
 */
#include "platform/rtl/CodePage.h"

#include <array>
#include <unicode/utf8.h>

namespace {

TCodePage SystemCodePage = cpUTF8;

constexpr char32_t EscapeBase = 0xDC00;

// Bytes 0x80..0x9F of Windows-1252; the five bytes it leaves undefined map to the C1
// controls of the same value, as Windows converts them.
constexpr std::array<char32_t, 32> Windows1252High = {
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F,
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

// Just the upper half of the byte range is escaped, because bytes below 0x80 are valid characters
// in both code pages.
bool IsEscape(char32_t Code) { return Code >= EscapeBase + 0x80 && Code <= EscapeBase + 0xFF; }

char32_t DecodeWindows1252(unsigned char Byte)
{
    if (Byte >= 0x80 && Byte <= 0x9F) return Windows1252High[Byte - 0x80];
    return Byte;
}

// Codes 0x80..0x9F are not taken as bytes directly but looked up in the table: U+0081 is found and
// gives 0x81, U+0080 is not found and fails, and U+20AC at index 0 gives 0x80. Byte is left unset
// on failure.
bool EncodeWindows1252(char32_t Code, char& Byte)
{
    if (Code < 0x80 || (Code >= 0xA0 && Code <= 0xFF)) {
        Byte = static_cast<char>(Code);
        return true;
    }
    for (std::size_t i = 0; i < Windows1252High.size(); ++i) {
        if (Windows1252High[i] == Code) {
            Byte = static_cast<char>(0x80 + i);
            return true;
        }
    }
    return false;
}

std::size_t DecodeUtf8(const AnsiString& S, std::size_t Offset, char32_t& Code)
{
    int32_t index = static_cast<int32_t>(Offset);
    int32_t length = static_cast<int32_t>(S.size());
    UChar32 decoded;
    U8_NEXT(reinterpret_cast<const uint8_t*>(S.data()), index, length, decoded);
    // U8_NEXT may have moved index over several bytes of a broken sequence. Taking just one byte
    // lets each bad byte get its own escape, so none is lost: a stray 0xE9 becomes U+DCE9.
    if (decoded < 0) {
        Code = EscapeBase + static_cast<unsigned char>(S[Offset]);
        return 1;
    }
    Code = static_cast<char32_t>(decoded);
    return static_cast<std::size_t>(index) - Offset;
}

void AppendUtf8(AnsiString& Out, char32_t Code)
{
    char buffer[U8_MAX_LENGTH];
    int32_t length = 0;
    UBool failed = false;
    U8_APPEND(reinterpret_cast<uint8_t*>(buffer), length, U8_MAX_LENGTH, static_cast<UChar32>(Code), failed);
    if (failed)
        Out += '?';
    else
        Out.append(buffer, static_cast<std::size_t>(length));
}

// Gives the length a lead byte promises. Bytes that cannot start a well-formed sequence, such as
// 0xC0, 0xC1 and 0xF5 upwards, count as single bytes.
std::size_t Utf8SequenceLength(unsigned char Lead)
{
    if (Lead >= 0xF0 && Lead <= 0xF4) return 4;
    if (Lead >= 0xE0) return Lead <= 0xEF ? 3 : 1;
    if (Lead >= 0xC2) return 2;
    return 1;
}

} // namespace

void SetSystemCodePage(TCodePage CodePage) { SystemCodePage = CodePage; }

TCodePage GetSystemCodePage() { return SystemCodePage; }

AnsiString Utf8Truncate(const AnsiString& S, int MaxBytes)
{
    if (MaxBytes <= 0) return AnsiString();
    std::size_t limit = static_cast<std::size_t>(MaxBytes);
    if (S.size() <= limit) return S;
    if (SystemCodePage == cpWindows1252) return S.substr(0, limit);
    // Only a lead byte at most three bytes back can start the character that the cut
    // would split; a longer run of continuation bytes is invalid text, cut plainly.
    for (std::size_t back = 0; back < 4 && back < limit; ++back) {
        // S is longer than limit, so S[start] exists, and back < limit keeps start - 1 from going
        // below zero.
        std::size_t start = limit - back;
        unsigned char byte = static_cast<unsigned char>(S[start]);
        // The byte after the cut starts a new character, so the cut falls between characters.
        if ((byte & 0xC0) != 0x80) return S.substr(0, start);
        unsigned char lead = static_cast<unsigned char>(S[start - 1]);
        // The lead byte is found; if its character would reach past limit, the cut moves before
        // it. For "aé" (61 C3 A9) and a limit of 2, the lead at 1 needs bytes up to 3, so "a"
        // remains.
        if ((lead & 0xC0) != 0x80)
            return S.substr(0, start - 1 + Utf8SequenceLength(lead) > limit ? start - 1 : limit);
    }
    return S.substr(0, limit);
}

std::size_t DecodeAnsiChar(const AnsiString& S, std::size_t Offset, char32_t& Code)
{
    if (SystemCodePage == cpUTF8) return DecodeUtf8(S, Offset, Code);
    Code = DecodeWindows1252(static_cast<unsigned char>(S[Offset]));
    return 1;
}

bool AppendAnsiChar(AnsiString& Out, char32_t Code)
{
    // Escapes are handled before the code page is looked at. The surrogate test below would
    // otherwise reject them and the original byte would be lost.
    if (IsEscape(Code)) {
        Out += static_cast<char>(Code - EscapeBase);
        return true;
    }
    if (SystemCodePage == cpUTF8) {
        if (Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF)) return false;
        AppendUtf8(Out, Code);
        return true;
    }
    char byte;
    if (!EncodeWindows1252(Code, byte)) return false;
    Out += byte;
    return true;
}

AnsiString AnsiToUtf8(const AnsiString& S)
{
    // UTF-8 text is returned as it is, including any invalid bytes.
    if (SystemCodePage == cpUTF8) return S;
    AnsiString result;
    result.reserve(S.size());
    for (char byte : S)
        AppendUtf8(result, DecodeWindows1252(static_cast<unsigned char>(byte)));
    return result;
}

AnsiString Utf8ToAnsi(const AnsiString& S)
{
    if (SystemCodePage == cpUTF8) return S;
    AnsiString result;
    result.reserve(S.size());
    for (std::size_t offset = 0; offset < S.size();) {
        char32_t code;
        offset += DecodeUtf8(S, offset, code);
        char byte;
        // An escape stands for an invalid input byte, so a broken sequence gives one '?' for each
        // of its bytes.
        result += !IsEscape(code) && EncodeWindows1252(code, byte) ? byte : '?';
    }
    return result;
}

bool IsUtf8(const AnsiString& S)
{
    size_t i = 0;
    while (i < S.size()) {
        auto byte = static_cast<unsigned char>(S[i]);
        size_t length = byte < 0x80 ? 1
            : (byte >> 5) == 6      ? 2
            : (byte >> 4) == 14     ? 3
            : (byte >> 3) == 30     ? 4
                                    : 0;
        // A stray continuation byte has length 0 and fails, as does a sequence cut off by the end
        // of S. Empty text passes.
        if (length == 0 || i + length > S.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(S[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}
