/*
 * Builds text from a format string by copying the plain parts and replacing each % specifier with
 * a converted argument. Format makes a TFormatter for one call; Run finds a percent sign, and
 * ReadSpecifier reads index, alignment, width, precision and type in that order, then converts and
 * pads. The position FNext in the argument list is shared by values, * widths and * precisions, so
 * the reading order decides which argument each one gets. A bad format or argument throws, and the
 * text built so far is dropped.
 */
#include "platform/rtl/Format.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/FormatSettings.h"

#include <cstdio>

namespace {

// Beyond this a width or precision is taken as a broken format, not a request for
// megabytes of padding.
constexpr long MaxFieldSize = 65536;

// -1 stands for a width or precision that the format left out.
struct TSpecifier {
    bool LeftAlign = false;
    long Width = -1;
    long Precision = -1;
    char Type = 0;
};

class TFormatter {
public:
    TFormatter(const AnsiString& Fmt, const TVarRec* Args, std::size_t Count)
        : FFmt(Fmt)
        , FArgs(Args)
        , FCount(Count)
    {
    }

    // Serves for one call: FOut and FNext keep their values afterwards, so a second run would
    // append to the first.
    AnsiString Run()
    {
        for (std::size_t i = 0; i < FFmt.size();) {
            std::size_t percent = FFmt.find('%', i);
            FOut.append(FFmt, i, percent == AnsiString::npos ? AnsiString::npos : percent - i);
            if (percent == AnsiString::npos) break;
            i = ReadSpecifier(percent + 1);
        }
        return FOut;
    }

private:
    [[noreturn]] void Invalid() const
    {
        throw EConvertError("Format '" + FFmt + "' invalid or incompatible with argument");
    }

    [[noreturn]] void Missing() const { throw EConvertError("No argument for format '" + FFmt + "'"); }

    const TVarRec& NextArg()
    {
        if (FNext >= FCount) Missing();
        return FArgs[FNext++];
    }

    // Reading past the end raises, so a format that stops within a specifier, such as "%5", fails
    // here and the parsing methods need no length checks of their own.
    char At(std::size_t I) const
    {
        if (I >= FFmt.size()) Invalid();
        return FFmt[I];
    }

    static bool IsDigit(char C) { return C >= '0' && C <= '9'; }

    // A decimal number or *, at I; false when there is neither.
    bool Number(std::size_t& I, long& Value)
    {
        if (At(I) == '*') {
            ++I;
            const TVarRec& arg = NextArg();
            if (arg.VType() != TVarRec::vtInteger) Invalid();
            Value = ClampField(arg.AsInteger());
            return true;
        }
        if (!IsDigit(At(I))) return false;
        Value = 0;
        while (IsDigit(At(I))) {
            Value = Value * 10 + (FFmt[I++] - '0');
            // Checked after each digit, so Value stays far below the limit of long however many
            // digits follow.
            if (Value > MaxFieldSize) Invalid();
        }
        return true;
    }

    // Raises for a value outside -65536..65536 rather than limiting it, so the narrowing to long
    // loses nothing. Negative values pass, as ReadSpecifier gives them a meaning.
    long ClampField(std::int64_t Value) const
    {
        if (Value > MaxFieldSize || Value < -MaxFieldSize) Invalid();
        return static_cast<long>(Value);
    }

    std::size_t ReadSpecifier(std::size_t I)
    {
        if (At(I) == '%') {
            FOut += '%';
            return I + 1;
        }
        TSpecifier field;
        ReadIndex(I);
        if (At(I) == '-') {
            field.LeftAlign = true;
            ++I;
        }
        // A negative width from an argument aligns left, a negative precision is none.
        if (Number(I, field.Width) && field.Width < 0) {
            field.LeftAlign = true;
            field.Width = -field.Width;
        }
        if (At(I) == '.') {
            ++I;
            // A point without a number is read as precision 0, unlike no point at all, which
            // leaves -1.
            if (!Number(I, field.Precision)) field.Precision = 0;
        }
        field.Type = At(I);
        FOut += Pad(Convert(field), field);
        return I + 1;
    }

    // An index is a number (or *) followed by a colon; otherwise the text read is
    // the width, so I goes back.
    void ReadIndex(std::size_t& I)
    {
        std::size_t start = I;
        if (At(I) != '*' && !IsDigit(At(I))) return;
        // Number moves FNext when it reads a *, so that must be undone as well: in "%*d" the * is
        // first tried as an index, then read again as the width from the same argument.
        std::size_t next = FNext;
        long index = 0;
        Number(I, index);
        if (At(I) != ':') {
            I = start;
            FNext = next;
            return;
        }
        if (index < 0) Invalid();
        // Reading goes on from here: "%1:s %s" takes arguments 1 and 2, and "%0:*d" takes the
        // width from argument 0 and the value from argument 1. An index past the end raises in
        // NextArg.
        FNext = static_cast<std::size_t>(index);
        ++I;
    }

    AnsiString Pad(const AnsiString& Text, const TSpecifier& Field) const
    {
        // Also true for the -1 of no width. Text longer than the width is not cut, and sizes count
        // bytes.
        if (Field.Width <= static_cast<long>(Text.size())) return Text;
        AnsiString blanks(static_cast<std::size_t>(Field.Width) - Text.size(), ' ');
        return Field.LeftAlign ? Text + blanks : blanks + Text;
    }

    AnsiString Convert(const TSpecifier& Field)
    {
        char type = Field.Type >= 'A' && Field.Type <= 'Z' ? static_cast<char>(Field.Type + ('a' - 'A'))
                                                           : Field.Type;
        switch (type) {
        case 'd':
            return Decimal(IntegerArg(), Field);
        case 'u':
            return WithLeastDigits(std::to_string(IntegerArg().AsUnsigned()), Field);
        case 'x':
            return WithLeastDigits(Hex(IntegerArg().AsUnsigned()), Field);
        case 'e':
            return FloatToStrF(FloatArg(), ffExponent, Precision(Field, 15), 3);
        case 'f':
            return FloatToStrF(FloatArg(), ffFixed, 15, Precision(Field, 2));
        case 'g':
            return FloatToStrF(FloatArg(), ffGeneral, Precision(Field, 15), 0);
        case 'n':
            return FloatToStrF(FloatArg(), ffNumber, 15, Precision(Field, 2));
        case 'm':
            return FloatToStrF(FloatArg(), ffCurrency, 15, Precision(Field, CurrencyDecimals));
        case 's':
            return String(Field);
        case 'p':
            return Pointer();
        default:
            Invalid();
        }
    }

    // The kinds must match exactly: an integer given for %f raises instead of being converted.
    const TVarRec& TypedArg(TVarRec::TVarType Type)
    {
        const TVarRec& arg = NextArg();
        if (arg.VType() != Type) Invalid();
        return arg;
    }

    const TVarRec& IntegerArg() { return TypedArg(TVarRec::vtInteger); }

    double FloatArg() { return TypedArg(TVarRec::vtExtended).AsExtended(); }

    static int Precision(const TSpecifier& Field, int Default)
    {
        return Field.Precision < 0 ? Default : static_cast<int>(Field.Precision);
    }

    static AnsiString WithLeastDigits(AnsiString Digits, const TSpecifier& Field)
    {
        if (Field.Precision > static_cast<long>(Digits.size()))
            Digits.insert(0, static_cast<std::size_t>(Field.Precision) - Digits.size(), '0');
        return Digits;
    }

    static AnsiString Decimal(const TVarRec& Arg, const TSpecifier& Field)
    {
        if (Arg.IsUnsigned() || Arg.AsInteger() >= 0)
            return WithLeastDigits(std::to_string(Arg.AsUnsigned()), Field);
        // Negating through unsigned bits also works for the lowest 64-bit value, whose magnitude
        // does not fit std::int64_t. For -5 the inverted bits are 4, and adding 1 gives 5. The
        // sign goes in front of the padded digits, so "%.3d" gives "-005".
        std::uint64_t magnitude = ~static_cast<std::uint64_t>(Arg.AsInteger()) + 1;
        return "-" + WithLeastDigits(std::to_string(magnitude), Field);
    }

    static AnsiString Hex(std::uint64_t Value)
    {
        char buffer[24];
        std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(Value));
        return buffer;
    }

    AnsiString String(const TSpecifier& Field)
    {
        const AnsiString& text = TypedArg(TVarRec::vtString).AsString();
        if (Field.Precision < 0 || Field.Precision >= static_cast<long>(text.size())) return text;
        return Utf8Truncate(text, static_cast<int>(Field.Precision));
    }

    AnsiString Pointer()
    {
        const void* pointer = TypedArg(TVarRec::vtPointer).AsPointer();
        char buffer[24];
        std::snprintf(buffer, sizeof buffer, "%016llX",
            static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(pointer)));
        return buffer;
    }

    // The format string and the arguments are not copied, so they must outlive the formatter;
    // Format ensures this by running it within one expression.
    const AnsiString& FFmt;
    const TVarRec* FArgs;
    std::size_t FCount;
    std::size_t FNext = 0;
    AnsiString FOut;
};

} // namespace

// A signed value of at most 32 bits was sign-extended into FInteger. Cutting it back to 32 bits
// makes "%x" of an int -1 give FFFFFFFF and not sixteen F digits.
std::uint64_t TVarRec::AsUnsigned() const
{
    if (FWide || FUnsigned) return static_cast<std::uint64_t>(FInteger);
    return static_cast<std::uint32_t>(FInteger);
}

AnsiString Format(const AnsiString& Fmt, std::initializer_list<TVarRec> Args)
{
    return Format(Fmt, Args.begin(), Args.size());
}

AnsiString Format(const AnsiString& Fmt, const std::vector<TVarRec>& Args)
{
    return Format(Fmt, Args.data(), Args.size());
}

AnsiString Format(const AnsiString& Fmt, const TVarRec* Args, std::size_t Count)
{
    return TFormatter(Fmt, Args, Count).Run();
}
