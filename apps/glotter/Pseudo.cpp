#include "apps/glotter/Pseudo.h"

#include <unicode/messagepattern.h>

#include <vector>

#include "platform/rtl/CodePage.h"

namespace {

// Look-alikes, and the ones Windows-1252 holds for a code page without the first.
struct TLookAlike {
    char32_t Wide;
    char32_t Latin1;
};
constexpr TLookAlike Lower[26] = {{U'à', U'à'}, {U'ƀ', U'b'}, {U'ç', U'ç'}, {U'đ', U'ð'}, {U'é', U'é'},
    {U'ƒ', U'ƒ'}, {U'ĝ', U'g'}, {U'ĥ', U'h'}, {U'î', U'î'}, {U'ĵ', U'j'}, {U'ķ', U'k'}, {U'ĺ', U'l'},
    {U'ɱ', U'm'}, {U'ñ', U'ñ'}, {U'ö', U'ö'}, {U'þ', U'þ'}, {U'ǫ', U'q'}, {U'ŕ', U'r'}, {U'š', U'š'},
    {U'ţ', U't'}, {U'û', U'û'}, {U'ṽ', U'v'}, {U'ŵ', U'w'}, {U'ẋ', U'x'}, {U'ý', U'ý'}, {U'ž', U'ž'}};
constexpr TLookAlike Upper[26] = {{U'Å', U'Å'}, {U'Ɓ', U'B'}, {U'Ç', U'Ç'}, {U'Đ', U'Ð'}, {U'É', U'É'},
    {U'Ƒ', U'F'}, {U'Ĝ', U'G'}, {U'Ĥ', U'H'}, {U'Î', U'Î'}, {U'Ĵ', U'J'}, {U'Ķ', U'K'}, {U'Ĺ', U'L'},
    {U'Ṁ', U'M'}, {U'Ñ', U'Ñ'}, {U'Ö', U'Ö'}, {U'Þ', U'Þ'}, {U'Ǫ', U'Q'}, {U'Ŕ', U'R'}, {U'Š', U'Š'},
    {U'Ţ', U'T'}, {U'Û', U'Û'}, {U'Ṽ', U'V'}, {U'Ŵ', U'W'}, {U'Ẋ', U'X'}, {U'Ý', U'Ý'}, {U'Ž', U'Ž'}};

constexpr char Padding = '~';

// Appends C, or its look-alike when it is an ASCII letter; answers the number of
// characters appended (1).
void AppendLookAlike(AnsiString& Out, char C)
{
    const TLookAlike* table = C >= 'a' && C <= 'z' ? Lower : C >= 'A' && C <= 'Z' ? Upper : nullptr;
    if (!table) {
        Out += C;
        return;
    }
    const TLookAlike& look = table[C >= 'a' ? C - 'a' : C - 'A'];
    if (!AppendAnsiChar(Out, look.Wide) && !AppendAnsiChar(Out, look.Latin1)) Out += C;
}

// A Format directive starting at I (a '%'): its length, 0 when none starts there.
size_t DirectiveLength(const AnsiString& S, size_t I)
{
    size_t j = I + 1;
    if (j < S.size() && S[j] == '%') return 2;
    auto digitsOrStar = [&] {
        if (j < S.size() && S[j] == '*') {
            ++j;
            return;
        }
        while (j < S.size() && S[j] >= '0' && S[j] <= '9')
            ++j;
    };
    digitsOrStar();
    if (j < S.size() && S[j] == ':') {
        ++j;
    } else {
        j = I + 1;
    }
    if (j < S.size() && S[j] == '-') ++j;
    digitsOrStar();
    if (j < S.size() && S[j] == '.') {
        ++j;
        digitsOrStar();
    }
    if (j >= S.size()) return 0;
    static const AnsiString types = "duxefgnmspDUXEFGNMSP";
    return types.find(S[j]) != AnsiString::npos ? j + 1 - I : 0;
}

// A &key& reference starting at I, by the rules of GetSubString: its length, 0 when none.
size_t ReferenceLength(const AnsiString& S, size_t I)
{
    size_t close = S.find('&', I + 2);
    if (close == AnsiString::npos || close - I - 1 > 255) return 0;
    AnsiString key = S.substr(I + 1, close - I - 1);
    return key.find(' ') == AnsiString::npos ? close + 1 - I : 0;
}

// The letters of one run of literal text, with what the kit reads kept as it is.
// Answers the number of characters of the run that count for the padding.
int AccentRun(const AnsiString& S, AnsiString& Out)
{
    int characters = 0;
    for (size_t i = 0; i < S.size();) {
        char c = S[i];
        size_t keep = 0;
        if (c == '%') keep = DirectiveLength(S, i);
        if (c == '&') keep = i + 1 < S.size() && S[i + 1] == '&' ? 2 : ReferenceLength(S, i);
        if (keep > 0) {
            Out += S.substr(i, keep);
            i += keep;
            continue;
        }
        if (c == '&') { // the accelerator marker: the letter after it is the key
            Out += c;
            ++i;
            continue;
        }
        char32_t code = 0;
        size_t length = DecodeAnsiChar(S, i, code);
        if (length == 1)
            AppendLookAlike(Out, c);
        else
            Out += S.substr(i, length);
        i += length;
        ++characters;
    }
    return characters;
}

// An ICU message: only the literal text between its syntax changes. False when S
// is no message with arguments.
bool AccentMessage(const AnsiString& S, AnsiString& Out, int& Characters)
{
    if (S.find('{') == AnsiString::npos) return false;
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString pattern = icu::UnicodeString::fromUTF8(AnsiToUtf8(S));
    icu::MessagePattern parsed(pattern, nullptr, status);
    if (U_FAILURE(status) || parsed.countParts() < 3) return false;
    std::vector<std::pair<int32_t, bool>> cuts; // position, literal text follows
    for (int32_t i = 0; i < parsed.countParts(); ++i) {
        const icu::MessagePattern::Part& part = parsed.getPart(i);
        UMessagePatternPartType type = part.getType();
        bool literalFollows = type == UMSGPAT_PART_TYPE_MSG_START || type == UMSGPAT_PART_TYPE_ARG_LIMIT
            || type == UMSGPAT_PART_TYPE_SKIP_SYNTAX || type == UMSGPAT_PART_TYPE_INSERT_CHAR
            || type == UMSGPAT_PART_TYPE_REPLACE_NUMBER;
        cuts.push_back({part.getIndex(), false});
        cuts.push_back({part.getLimit(), literalFollows});
    }
    Characters = 0;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        int32_t from = cuts[i].first;
        int32_t to = cuts[i + 1].first;
        if (to <= from) continue;
        std::string piece;
        pattern.tempSubStringBetween(from, to).toUTF8String(piece);
        AnsiString text = Utf8ToAnsi(piece);
        if (cuts[i].second)
            Characters += AccentRun(text, Out);
        else
            Out += text;
    }
    return true;
}

bool IsBlank(char C) { return C == ' ' || C == '\t'; }

} // namespace

AnsiString PseudoText(const AnsiString& Text, int Expand, int MaxBytes)
{
    if (Text.empty()) return Text;
    // A tab starts a menu's shortcut text, which stays.
    size_t tab = Text.find('\t');
    AnsiString shortcut = tab == AnsiString::npos ? AnsiString() : Text.substr(tab);
    AnsiString body = Text.substr(0, tab);
    size_t first = 0;
    while (first < body.size() && IsBlank(body[first]))
        ++first;
    size_t last = body.size();
    while (last > first && IsBlank(body[last - 1]))
        --last;
    size_t ending = last;
    while (ending > first && (body[ending - 1] == '.' || body[ending - 1] == ':'))
        --ending;
    AnsiString core = body.substr(first, ending - first);
    if (core.empty()) return Text;

    AnsiString accented;
    int characters = 0;
    if (!AccentMessage(core, accented, characters)) characters = AccentRun(core, accented);
    AnsiString head = body.substr(0, first) + "[" + accented;
    AnsiString tail = "]" + body.substr(ending) + shortcut;
    int padding = Expand > 0 ? (characters * Expand + 99) / 100 : 0;
    if (MaxBytes > 0)
        while (padding > 0 && static_cast<int>(head.size() + tail.size()) + padding > MaxBytes)
            --padding;
    return head + AnsiString(static_cast<size_t>(padding), Padding) + tail;
}
