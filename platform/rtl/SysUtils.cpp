/*
 * Converts between text and integers, maps and compares ASCII case, and trims, searches, slices
 * and quotes byte strings. Text becomes an integer through ParseInteger, which reads blanks, sign
 * and prefix and leaves the digits to ParseHex or ParseDecimal. The Try forms report failure as
 * false; the plain forms build on them to throw, the Def forms to fall back. UpperCase and
 * LowerCase share MapBytes, CompareText and CompareStr share CompareBytes, and each passes in its
 * own byte mapping.
 */
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <limits>

namespace {

// Without the cast, a byte such as 0xC3 would be negative where char is signed and count as blank,
// so trimming would eat into UTF-8 text.
bool IsBlankOrControl(char C) { return static_cast<unsigned char>(C) <= ' '; }

char AsciiUpper(char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - ('a' - 'A')) : C; }

char AsciiLower(char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C + ('a' - 'A')) : C; }

int HexDigitValue(char C)
{
    if (C >= '0' && C <= '9') return C - '0';
    if (C >= 'a' && C <= 'f') return C - 'a' + 10;
    if (C >= 'A' && C <= 'F') return C - 'A' + 10;
    return -1;
}

// The hexadecimal prefix at Pos, if any, and how long it is.
std::size_t HexPrefixLength(const AnsiString& S, std::size_t Pos)
{
    if (Pos < S.size() && (S[Pos] == '$' || S[Pos] == 'x' || S[Pos] == 'X')) return 1;
    if (Pos + 1 < S.size() && S[Pos] == '0' && (S[Pos + 1] == 'x' || S[Pos + 1] == 'X')) return 2;
    return 0;
}

bool ParseHex(const AnsiString& S, std::size_t Pos, int Bits, std::uint64_t& Magnitude)
{
    // A shift by 64 is undefined for a 64-bit value, so the full width takes its limit from
    // numeric_limits.
    std::uint64_t limit
        = Bits == 64 ? std::numeric_limits<std::uint64_t>::max() : (std::uint64_t(1) << Bits) - 1;
    Magnitude = 0;
    if (Pos >= S.size()) return false;
    for (; Pos < S.size(); ++Pos) {
        int digit = HexDigitValue(S[Pos]);
        // Tested before the shift: for 32 bits limit >> 4 is 0x0FFFFFFF, so a magnitude up to that
        // has room for one more digit. Leading zeros do not count against the width.
        if (digit < 0 || Magnitude > (limit >> 4)) return false;
        Magnitude = Magnitude << 4 | static_cast<std::uint64_t>(digit);
    }
    return true;
}

bool ParseDecimal(const AnsiString& S, std::size_t Pos, std::uint64_t Limit, std::uint64_t& Magnitude)
{
    Magnitude = 0;
    // Refuses an empty text and a sign with nothing after it.
    if (Pos >= S.size()) return false;
    for (; Pos < S.size(); ++Pos) {
        if (S[Pos] < '0' || S[Pos] > '9') return false;
        std::uint64_t digit = static_cast<std::uint64_t>(S[Pos] - '0');
        // The limit test is rearranged so that nothing can overflow. With Limit 2147483647 and
        // Magnitude 214748364, digit 7 leaves 214748364 and passes, digit 8 leaves 214748363 and
        // fails.
        if (Magnitude > (Limit - digit) / 10) return false;
        Magnitude = Magnitude * 10 + digit;
    }
    return true;
}

// Parses an integer of the given width (32 or 64 bits) as the classic Val does.
bool ParseInteger(const AnsiString& S, int Bits, std::int64_t& Value)
{
    std::size_t pos = 0;
    while (pos < S.size() && S[pos] == ' ')
        ++pos;
    bool negative = false;
    // The sign comes before the prefix, so "-$10" is -16. A blank after the sign is refused as a
    // digit.
    if (pos < S.size() && (S[pos] == '-' || S[pos] == '+')) negative = S[pos++] == '-';
    std::uint64_t magnitude;
    if (std::size_t prefix = HexPrefixLength(S, pos)) {
        if (!ParseHex(S, pos + prefix, Bits, magnitude)) return false;
        // A hexadecimal number fills the bits of the type: $FFFFFFFF is -1.
        std::uint64_t bitsValue = negative ? ~magnitude + 1 : magnitude;
        // For 32 bits the value is cut to its low half and then sign-extended: "$80000000" gives
        // -2147483648 and "-$FFFFFFFF" gives 1.
        Value = Bits == 64 ? static_cast<std::int64_t>(bitsValue)
                           : static_cast<std::int32_t>(static_cast<std::uint32_t>(bitsValue));
        return true;
    }
    // The negative side reaches one further: 2147483648 is accepted for 32 bits only after a
    // minus.
    std::uint64_t maxPositive = (std::uint64_t(1) << (Bits - 1)) - 1;
    if (!ParseDecimal(S, pos, negative ? maxPositive + 1 : maxPositive, magnitude)) return false;
    // Negated as unsigned, because the magnitude of the lowest 64-bit value has no positive signed
    // form.
    Value = negative ? static_cast<std::int64_t>(~magnitude + 1) : static_cast<std::int64_t>(magnitude);
    return true;
}

[[noreturn]] void RaiseInvalidInteger(const AnsiString& S)
{
    throw EConvertError("'" + S + "' is not a valid integer value");
}

template<typename Map> AnsiString MapBytes(AnsiString S, Map map)
{
    std::transform(S.begin(), S.end(), S.begin(), map);
    return S;
}

template<typename Map> int CompareBytes(const AnsiString& S1, const AnsiString& S2, Map map)
{
    std::size_t common = std::min(S1.size(), S2.size());
    for (std::size_t i = 0; i < common; ++i) {
        int c1 = static_cast<unsigned char>(map(S1[i]));
        int c2 = static_cast<unsigned char>(map(S2[i]));
        if (c1 != c2) return c1 - c2;
    }
    // The common part is equal, so length decides: "ab" against "abc" gives 0 - 1 = -1.
    return (S1.size() > S2.size()) - (S1.size() < S2.size());
}

} // namespace

AnsiString IntToStr(std::int64_t Value) { return std::to_string(Value); }

AnsiString IntToHex(std::int64_t Value, int Digits)
{
    static const char HexDigits[] = "0123456789ABCDEF";
    // Unsigned, so that the right shift brings in zeros and the loop ends for negative values too.
    std::uint64_t bits = static_cast<std::uint64_t>(Value);
    AnsiString result;
    do {
        result += HexDigits[bits & 0xF];
        bits >>= 4;
    } while (bits != 0);
    // Digits are gathered lowest first, so zeros appended here end up in front: 10 with 4 digits
    // builds "A000" and is reversed to "000A". Padding stops at 64 characters.
    if (Digits > static_cast<int>(result.size()))
        result.append(static_cast<std::size_t>(std::min(Digits, 64)) - result.size(), '0');
    std::reverse(result.begin(), result.end());
    return result;
}

int StrToInt(const AnsiString& S)
{
    int value;
    if (!TryStrToInt(S, value)) RaiseInvalidInteger(S);
    return value;
}

int StrToIntDef(const AnsiString& S, int Default)
{
    int value;
    return TryStrToInt(S, value) ? value : Default;
}

bool TryStrToInt(const AnsiString& S, int& Value)
{
    std::int64_t parsed;
    // On failure the caller's Value stays untouched. On success the cast loses nothing, since
    // 32-bit parsing yields only values that fit.
    if (!ParseInteger(S, 32, parsed)) return false;
    Value = static_cast<int>(parsed);
    return true;
}

std::int64_t StrToInt64(const AnsiString& S)
{
    std::int64_t value;
    if (!TryStrToInt64(S, value)) RaiseInvalidInteger(S);
    return value;
}

std::int64_t StrToInt64Def(const AnsiString& S, std::int64_t Default)
{
    std::int64_t value;
    return TryStrToInt64(S, value) ? value : Default;
}

bool TryStrToInt64(const AnsiString& S, std::int64_t& Value) { return ParseInteger(S, 64, Value); }

AnsiString UpperCase(const AnsiString& S) { return MapBytes(S, AsciiUpper); }

AnsiString LowerCase(const AnsiString& S) { return MapBytes(S, AsciiLower); }

int CompareText(const AnsiString& S1, const AnsiString& S2) { return CompareBytes(S1, S2, AsciiUpper); }

bool SameText(const AnsiString& S1, const AnsiString& S2) { return CompareText(S1, S2) == 0; }

bool SameText(const char* S1, const AnsiString& S2)
{
    auto upper = [](unsigned char C) { return C >= 'a' && C <= 'z' ? C - 'a' + 'A' : C; };
    std::size_t i = 0;
    for (; S1[i] && i < S2.size(); ++i)
        if (upper(static_cast<unsigned char>(S1[i])) != upper(static_cast<unsigned char>(S2[i])))
            return false;
    // Equal only if both texts end together; the loop also stops when just one of them does.
    return !S1[i] && i == S2.size();
}

int CompareStr(const AnsiString& S1, const AnsiString& S2)
{
    return CompareBytes(S1, S2, [](char C) { return C; });
}

AnsiString Trim(const AnsiString& S) { return TrimLeft(TrimRight(S)); }

AnsiString TrimLeft(const AnsiString& S)
{
    auto first = std::find_if_not(S.begin(), S.end(), IsBlankOrControl);
    return AnsiString(first, S.end());
}

AnsiString TrimRight(const AnsiString& S)
{
    auto last = std::find_if_not(S.rbegin(), S.rend(), IsBlankOrControl);
    // base() points just past the last byte kept; a text of blanks alone gives begin() and so an
    // empty result.
    return AnsiString(S.begin(), last.base());
}

int Pos(const AnsiString& SubStr, const AnsiString& S)
{
    if (SubStr.empty()) return 0;
    std::size_t at = S.find(SubStr);
    return at == AnsiString::npos ? 0 : static_cast<int>(at) + 1;
}

AnsiString Copy(const AnsiString& S, int Index, int Count)
{
    // Computed in 64 bits, so a huge Count cannot overflow the sum. Raising the index does not
    // shorten Count: index -1 with count 2 on "abcdef" gives "ab".
    std::int64_t start = std::max<std::int64_t>(Index, 1) - 1;
    std::int64_t end = std::min<std::int64_t>(start + Count, static_cast<std::int64_t>(S.size()));
    // Covers an index past the end as well as a zero or negative Count.
    if (start >= end) return AnsiString();
    return S.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

AnsiString QuotedStr(const AnsiString& S)
{
    AnsiString result = "'";
    for (char c : S) {
        result += c;
        if (c == '\'') result += '\'';
    }
    return result + "'";
}
