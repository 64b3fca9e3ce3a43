/*
 * Maps case, compares, builds fold keys and replaces text by decoding system code page bytes into
 * code points and applying ICU's case rules to them. Casing and folded replacement work one
 * character at a time, while comparison and fold keys use full folding, where one character may
 * become several. Pure ASCII takes shortcuts that must give the same answers as the ICU path.
 * Results depend on the code page set at the time of the call, so fold keys made under different
 * code pages are not comparable.
 */
#include "platform/rtl/AnsiStrings.h"

#include "platform/rtl/CodePage.h"

#include <algorithm>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>
#include <vector>

namespace {

bool IsAscii(unsigned char Byte) { return Byte < 0x80; }

char AsciiLower(char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C + ('a' - 'A')) : C; }

char AsciiUpper(char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - ('a' - 'A')) : C; }

// ASCII bytes are mapped directly and the rest go through decode, map and encode. In Windows-1252
// the micro sign 0xB5 has the capital U+039C, which the code page lacks, so its original bytes are
// copied instead. A byte that is no valid character has no case mapping and comes back unchanged.
template<typename MapCode, typename MapAscii>
AnsiString MapCase(const AnsiString& S, MapCode mapCode, MapAscii mapAscii)
{
    AnsiString result;
    result.reserve(S.size());
    for (std::size_t offset = 0; offset < S.size();) {
        if (IsAscii(static_cast<unsigned char>(S[offset]))) {
            result += mapAscii(S[offset++]);
            continue;
        }
        char32_t code;
        std::size_t length = DecodeAnsiChar(S, offset, code);
        if (!AppendAnsiChar(result, static_cast<char32_t>(mapCode(static_cast<UChar32>(code)))))
            result.append(S, offset, length);
        offset += length;
    }
    return result;
}

// From must lie on a character boundary. Escaped bytes stay lone low surrogates: decoding yields
// no high surrogate that could pair with them.
icu::UnicodeString ToUnicode(const AnsiString& S, std::size_t From)
{
    icu::UnicodeString result;
    for (std::size_t offset = From; offset < S.size();) {
        char32_t code;
        offset += DecodeAnsiChar(S, offset, code);
        result.append(static_cast<UChar32>(code));
    }
    return result;
}

// Code point order matters for characters above U+FFFF, whose UTF-16 surrogates would otherwise
// sort before U+E000..U+FFFF. If ICU reports an error, the unfolded texts are compared so that
// there is still a definite order.
int CompareFolded(const AnsiString& S1, const AnsiString& S2, std::size_t From)
{
    icu::UnicodeString u1 = ToUnicode(S1, From);
    icu::UnicodeString u2 = ToUnicode(S2, From);
    UErrorCode status = U_ZERO_ERROR;
    int result = u_strCaseCompare(u1.getBuffer(), u1.length(), u2.getBuffer(), u2.length(),
        U_FOLD_CASE_DEFAULT | U_COMPARE_CODE_POINT_ORDER, &status);
    return U_SUCCESS(status) ? result : u1.compareCodePointOrder(u2);
}

// Reduces results of any magnitude to -1, 0 or 1.
int Sign(int Value) { return (Value > 0) - (Value < 0); }

// Ties a folded code to the bytes it came from, so that a match found in folded text can be cut
// out of the original.
struct TFoldedChar {
    UChar32 Code;
    std::size_t Offset;
    std::size_t Length;
};

std::vector<TFoldedChar> FoldChars(const AnsiString& S)
{
    std::vector<TFoldedChar> chars;
    for (std::size_t offset = 0; offset < S.size();) {
        char32_t code;
        std::size_t length = DecodeAnsiChar(S, offset, code);
        // This is simple folding, one code to one code, which keeps the offsets usable. As a
        // result "ß" does not match "ss" in a replacement, although AnsiSameText finds them equal.
        chars.push_back({u_foldCase(static_cast<UChar32>(code), U_FOLD_CASE_DEFAULT), offset, length});
        offset += length;
    }
    return chars;
}

// The caller ensures that At + Pattern.size() does not exceed Text.size().
bool MatchesAt(const std::vector<TFoldedChar>& Text, std::size_t At, const std::vector<TFoldedChar>& Pattern)
{
    for (std::size_t i = 0; i < Pattern.size(); ++i) {
        if (Text[At + i].Code != Pattern[i].Code) return false;
    }
    return true;
}

AnsiString ReplaceExact(
    const AnsiString& S, const AnsiString& OldPattern, const AnsiString& NewPattern, bool All)
{
    AnsiString result;
    std::size_t from = 0;
    // The search resumes behind the replaced part, so inserted text is not searched again: "aaa"
    // with "aa" replaced by "a" gives "aa". An empty OldPattern would never advance; StringReplace
    // filters it out.
    for (std::size_t at = S.find(OldPattern); at != AnsiString::npos; at = S.find(OldPattern, from)) {
        result.append(S, from, at - from).append(NewPattern);
        from = at + OldPattern.size();
        if (!All) break;
    }
    return result.append(S, from, AnsiString::npos);
}

AnsiString ReplaceFolded(
    const AnsiString& S, const AnsiString& OldPattern, const AnsiString& NewPattern, bool All)
{
    std::vector<TFoldedChar> text = FoldChars(S);
    std::vector<TFoldedChar> pattern = FoldChars(OldPattern);
    AnsiString result;
    std::size_t from = 0;
    for (std::size_t at = 0; at + pattern.size() <= text.size();) {
        if (!MatchesAt(text, at, pattern)) {
            ++at;
            continue;
        }
        result.append(S, from, text[at].Offset - from).append(NewPattern);
        at += pattern.size();
        // A match at the very end has no following character to take an offset from, so the rest
        // starts at S.size() and is empty.
        from = at < text.size() ? text[at].Offset : S.size();
        if (!All) break;
    }
    return result.append(S, from, AnsiString::npos);
}

} // namespace

AnsiString AnsiUpperCase(const AnsiString& S) { return MapCase(S, u_toupper, AsciiUpper); }

AnsiString AnsiLowerCase(const AnsiString& S) { return MapCase(S, u_tolower, AsciiLower); }

int AnsiCompareText(const AnsiString& S1, const AnsiString& S2)
{
    // Case folding works character by character, so an equal ASCII prefix can be
    // skipped without ICU; folding maps to lower case, so ASCII compares that way too.
    std::size_t common = std::min(S1.size(), S2.size());
    for (std::size_t i = 0; i < common; ++i) {
        unsigned char c1 = static_cast<unsigned char>(S1[i]);
        unsigned char c2 = static_cast<unsigned char>(S2[i]);
        // Everything before i was ASCII in both texts, so i is a character boundary in each and
        // decoding can start there.
        if (!IsAscii(c1) || !IsAscii(c2)) return Sign(CompareFolded(S1, S2, i));
        char l1 = AsciiLower(static_cast<char>(c1));
        char l2 = AsciiLower(static_cast<char>(c2));
        if (l1 != l2) return l1 < l2 ? -1 : 1;
    }
    // Folding never makes a character vanish, so the longer text sorts after.
    if (S1.size() == S2.size()) return 0;
    return S1.size() < S2.size() ? -1 : 1;
}

bool AnsiSameText(const AnsiString& S1, const AnsiString& S2) { return AnsiCompareText(S1, S2) == 0; }

// NOTE: the key holds the folded text's UTF-16 code units, not UTF-8: bytes that are
// no character decode to code units that UTF-8 could not tell apart.
AnsiString AnsiFoldCase(const AnsiString& S)
{
    AnsiString key;
    auto append = [&key](char16_t Unit) {
        key += static_cast<char>(Unit & 0xFF);
        key += static_cast<char>(Unit >> 8);
    };
    // The shortcut must produce the same bytes as the ICU path: "A" gives 0x61 0x00 either way,
    // low byte first.
    if (std::all_of(S.begin(), S.end(), [](char C) { return IsAscii(static_cast<unsigned char>(C)); })) {
        key.reserve(S.size() * 2);
        for (char c : S)
            append(static_cast<char16_t>(AsciiLower(c)));
        return key;
    }
    icu::UnicodeString folded = ToUnicode(S, 0).foldCase(U_FOLD_CASE_DEFAULT);
    for (int32_t i = 0; i < folded.length(); ++i)
        append(folded.charAt(i));
    return key;
}

int AnsiCompareStr(const AnsiString& S1, const AnsiString& S2)
{
    // Byte order of well-formed UTF-8 is code point order. In Windows-1252 it is not: the euro
    // sign is byte 0x80 but U+20AC, and sorts after byte 0xFF, so both texts are decoded.
    if (GetSystemCodePage() == cpUTF8) return Sign(S1.compare(S2));
    return Sign(ToUnicode(S1, 0).compareCodePointOrder(ToUnicode(S2, 0)));
}

bool AnsiSameStr(const AnsiString& S1, const AnsiString& S2) { return S1 == S2; }

TReplaceFlags::TReplaceFlags(std::initializer_list<TReplaceFlag> Flags)
{
    for (TReplaceFlag flag : Flags)
        FBits |= 1u << flag;
}

AnsiString StringReplace(
    const AnsiString& S, const AnsiString& OldPattern, const AnsiString& NewPattern, TReplaceFlags Flags)
{
    // An empty pattern matches nothing, and returning here also protects both replace loops, which
    // need a match to have a length.
    if (OldPattern.empty()) return S;
    if (!Flags.Contains(rfIgnoreCase))
        return ReplaceExact(S, OldPattern, NewPattern, Flags.Contains(rfReplaceAll));
    return ReplaceFolded(S, OldPattern, NewPattern, Flags.Contains(rfReplaceAll));
}
