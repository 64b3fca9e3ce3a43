/*
 * Cuts form text into tokens in one forward pass, looking at most two characters ahead. Next skips
 * blanks and picks a reader by the first character; the readers consume through Take, which keeps
 * line and column in step with the offset. Each notes its start before consuming, so errors can
 * point there. The text is referenced, not copied, and must outlive the lexer.
 */
#include "platform/classes/FormLexer.h"

#include <charconv>
#include <cmath>

namespace {

bool IsIdentStart(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_'; }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsIdentChar(char ch) { return IsIdentStart(ch) || IsDigit(ch); }

// The -1 also ends the digit loops at the end of the text, where Peek returns a zero character.
int HexValue(char ch)
{
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// Encodes a code in two to four bytes; the last six bits are common to the branches and added at
// the end. 0x20AC becomes E2 82 AC. There is no one-byte form, since ReadEscape passes only codes
// above 255.
void AppendUtf8(AnsiString& into, uint32_t code)
{
    if (code < 0x800) {
        into += static_cast<char>(0xC0 | (code >> 6));
    } else if (code < 0x10000) {
        into += static_cast<char>(0xE0 | (code >> 12));
        into += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    } else {
        into += static_cast<char>(0xF0 | (code >> 18));
        into += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        into += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    }
    into += static_cast<char>(0x80 | (code & 0x3F));
}

const AnsiString symbols = "=:,+[]()<>";

} // namespace

void RaiseFormError(TFormPosition Position, const AnsiString& Message)
{
    throw EReadError("Line " + std::to_string(Position.Line) + ", column " + std::to_string(Position.Column)
        + ": " + Message);
}

TFormLexer::TFormLexer(const AnsiString& Text)
    : FText(Text)
{
}

// The zero character past the end matches no digit, letter or quote, so most scanning loops need
// no end test.
char TFormLexer::Peek(size_t Ahead) const { return FPos + Ahead < FText.size() ? FText[FPos + Ahead] : '\0'; }

// Does not check for the end: callers must have seen a character with Peek or AtEnd first.
char TFormLexer::Take()
{
    char ch = FText[FPos++];
    if (ch == '\n') {
        ++FLine;
        FColumn = 1;
    } else {
        ++FColumn;
    }
    return ch;
}

void TFormLexer::SkipBlanks()
{
    // The cast keeps bytes from 0x80 up from turning negative and passing as blanks. AtEnd is
    // needed because the zero Peek returns at the end would count as a blank too.
    while (!AtEnd() && static_cast<unsigned char>(Peek()) <= ' ')
        Take();
}

TFormToken TFormLexer::Next()
{
    SkipBlanks();
    if (AtEnd()) {
        TFormToken end;
        end.Position = Here();
        return end;
    }
    char ch = Peek();
    if (IsIdentStart(ch)) return ReadIdent();
    // A minus counts only with a digit or $ right behind it; alone it falls through to the invalid
    // character error.
    if (IsDigit(ch) || (ch == '-' && (IsDigit(Peek(1)) || Peek(1) == '$'))) return ReadNumber();
    if (ch == '$') return ReadHexNumber();
    if (ch == '\'' || ch == '#') return ReadString();
    if (ch == '{') return ReadBinary();
    if (symbols.find(ch) != AnsiString::npos) {
        TFormToken token;
        token.Kind = ftSymbol;
        token.Position = Here();
        token.Symbol = Take();
        return token;
    }
    RaiseFormError(Here(), "Invalid character '" + AnsiString(1, ch) + "'");
}

TFormToken TFormLexer::ReadIdent()
{
    TFormToken token;
    token.Kind = ftIdent;
    token.Position = Here();
    for (;;) {
        while (!AtEnd() && IsIdentChar(Peek()))
            token.Text += Take();
        // A dot joins only when a letter or underscore follows: Font.Name is one token, while in
        // Font.1 the token ends before the dot.
        if (Peek() != '.' || !IsIdentStart(Peek(1))) break;
        token.Text += Take();
    }
    return token;
}

TFormToken TFormLexer::ReadNumber()
{
    TFormPosition start = Here();
    if (Peek() == '-' && Peek(1) == '$') {
        Take();
        TFormToken token = ReadHexNumber();
        token.Position = start;
        // Sixteen digits can set the sign bit. Refusing those keeps the negation in range; -$FF
        // gives -255.
        if (token.Integer < 0) RaiseFormError(start, "Hexadecimal number is out of range");
        token.Integer = -token.Integer;
        return token;
    }
    size_t first = FPos;
    if (Peek() == '-') Take();
    bool isFloat = false;
    while (IsDigit(Peek()))
        Take();
    if (Peek() == '.' && IsDigit(Peek(1))) {
        isFloat = true;
        Take();
        while (IsDigit(Peek()))
            Take();
    }
    // An exponent makes a float even without a dot, as in 1e5. With no digit behind it the letter
    // is left over and the number is refused below.
    if ((Peek() == 'e' || Peek() == 'E')
        && (IsDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2))))) {
        isFloat = true;
        Take();
        if (Peek() == '+' || Peek() == '-') Take();
        while (IsDigit(Peek()))
            Take();
    }
    const char* begin = FText.data() + first;
    const char* end = FText.data() + FPos;
    TFormToken token;
    token.Position = start;
    // The end was fixed above, so a suffix letter is consumed but not converted. Only floats may
    // have one: 1.5d passes, 12d is refused.
    if (isFloat) {
        // The classic writer marks single, currency and date values with a letter.
        if (Peek() == 's' || Peek() == 'c' || Peek() == 'd') Take();
        token.Kind = ftFloat;
        auto result = std::from_chars(begin, end, token.Float);
        if (result.ec != std::errc() || !std::isfinite(token.Float))
            RaiseFormError(start, "Invalid floating point number " + AnsiString(begin, end));
    } else {
        token.Kind = ftInteger;
        auto result = std::from_chars(begin, end, token.Integer);
        if (result.ec != std::errc())
            RaiseFormError(start, "Integer " + AnsiString(begin, end) + " is out of range");
    }
    // Refuses text glued to a number, such as 12abc or 1.2.3, instead of splitting it into two
    // tokens.
    if (IsIdentChar(Peek()) || Peek() == '.')
        RaiseFormError(start, "Invalid number " + AnsiString(begin, end) + Peek());
    return token;
}

TFormToken TFormLexer::ReadHexNumber()
{
    TFormToken token;
    token.Kind = ftInteger;
    token.Hex = true;
    token.Position = Here();
    Take();
    uint64_t value = 0;
    int digits = 0;
    while (HexValue(Peek()) >= 0) {
        // Sixteen digits fill 64 bits; one more would push the top ones out. Leading zeros count
        // as well.
        if (++digits > 16) RaiseFormError(token.Position, "Hexadecimal number is out of range");
        value = value << 4 | static_cast<uint64_t>(HexValue(Take()));
    }
    if (digits == 0 || IsIdentChar(Peek())) RaiseFormError(token.Position, "Invalid hexadecimal number");
    // Keeps the bit pattern, so sixteen F digits become -1.
    token.Integer = static_cast<int64_t>(value);
    return token;
}

TFormToken TFormLexer::ReadString()
{
    TFormToken token;
    token.Kind = ftString;
    token.Position = Here();
    while (Peek() == '\'' || Peek() == '#') {
        if (Peek() == '\'')
            ReadQuoted(token.Text);
        else
            ReadEscape(token.Text);
    }
    return token;
}

void TFormLexer::ReadQuoted(AnsiString& Into)
{
    TFormPosition start = Here();
    Take();
    for (;;) {
        // A string cannot run over a line end. The error names the opening quote, not the place
        // where the line stopped.
        if (AtEnd() || Peek() == '\n' || Peek() == '\r') RaiseFormError(start, "Unterminated string");
        char ch = Take();
        if (ch != '\'') {
            Into += ch;
        } else if (Peek() == '\'') {
            // A doubled quote stands for one: 'it''s' yields it's.
            Into += Take();
        } else {
            return;
        }
    }
}

void TFormLexer::ReadEscape(AnsiString& Into)
{
    TFormPosition start = Here();
    Take();
    uint32_t code = 0;
    int digits = 0;
    if (Peek() == '$') {
        Take();
        // The digit limits keep the code within 32 bits: seven hexadecimal digits are 28 bits,
        // eight decimal ones at most 99999999. Digits beyond the limit stay in the text.
        while (HexValue(Peek()) >= 0 && digits < 7) {
            code = code << 4 | static_cast<uint32_t>(HexValue(Take()));
            ++digits;
        }
    } else {
        while (IsDigit(Peek()) && digits < 8) {
            code = code * 10 + static_cast<uint32_t>(Take() - '0');
            ++digits;
        }
    }
    // Refuses missing digits, codes past the Unicode range and the surrogate halves, which UTF-8
    // cannot encode.
    if (digits == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        RaiseFormError(start, "Invalid character code");
    // NOTE: up to 255 a code is a byte of the system code page, as the classic
    // files hold them; larger codes come from Unicode files and become UTF-8.
    if (code <= 0xFF)
        Into += static_cast<char>(code);
    else
        AppendUtf8(Into, code);
}

TFormToken TFormLexer::ReadBinary()
{
    TFormToken token;
    token.Kind = ftBinary;
    token.Position = Here();
    Take();
    int pending = -1;
    for (;;) {
        // Blanks are skipped before every digit, so lines may break even between the two halves of
        // a byte.
        SkipBlanks();
        if (AtEnd()) RaiseFormError(token.Position, "Unterminated binary data");
        TFormPosition at = Here();
        char ch = Take();
        if (ch == '}') break;
        int digit = HexValue(ch);
        if (digit < 0)
            RaiseFormError(at, "Invalid hexadecimal digit '" + AnsiString(1, ch) + "' in binary data");
        if (pending < 0) {
            pending = digit;
        } else {
            // The first digit is the high half: 4 then A gives 0x4A.
            token.Text += static_cast<char>(pending << 4 | digit);
            pending = -1;
        }
    }
    if (pending >= 0) RaiseFormError(token.Position, "Odd number of hexadecimal digits in binary data");
    return token;
}
