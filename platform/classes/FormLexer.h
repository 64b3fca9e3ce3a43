#pragma once
// The first stage of reading a text form file: bytes to tokens.
//
// A quoted string and the #nn escapes glued to it ('abc'#13#10'def') make one
// string token; joining strings with + is the parser's business. Binary data in
// braces is decoded here, so a token never holds more bytes than the text did.
// Every token carries the line and column (1-based, in bytes) where it starts,
// and every error raises EReadError naming them.
#include <cstdint>

#include "platform/rtl/Exceptions.h"

enum TFormTokenKind { ftEnd, ftIdent, ftInteger, ftFloat, ftString, ftBinary, ftSymbol };

struct TFormPosition {
    int Line = 1;
    int Column = 1;
};

struct TFormToken {
    TFormTokenKind Kind = ftEnd;
    TFormPosition Position;
    AnsiString Text; // identifier (dots included), string bytes, binary bytes
    int64_t Integer = 0;
    bool Hex = false; // an integer written with $
    double Float = 0;
    char Symbol = 0; // = : , + [ ] ( ) < >
};

// "Line 12, column 5: <Message>", raised as EReadError.
[[noreturn]] void RaiseFormError(TFormPosition Position, const AnsiString& Message);

class TFormLexer {
public:
    explicit TFormLexer(const AnsiString& Text);
    TFormLexer(const TFormLexer&) = delete;
    TFormLexer& operator=(const TFormLexer&) = delete;

    // The next token; ftEnd at the end of the text, and again on every later call.
    TFormToken Next();

private:
    bool AtEnd() const { return FPos >= FText.size(); }
    char Peek(size_t Ahead = 0) const;
    char Take();
    TFormPosition Here() const { return {FLine, FColumn}; }
    void SkipBlanks();

    TFormToken ReadIdent();
    TFormToken ReadNumber();
    TFormToken ReadHexNumber();
    TFormToken ReadString();
    void ReadQuoted(AnsiString& Into);
    void ReadEscape(AnsiString& Into);
    TFormToken ReadBinary();

    const AnsiString& FText;
    size_t FPos = 0;
    int FLine = 1;
    int FColumn = 1;
};
