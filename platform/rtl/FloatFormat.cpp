// Sections: plain formats (FloatToStrF and the currency patterns), format strings
// (FormatFloat, FormatCurr), and reading numbers (StrToFloat).
#include "platform/rtl/FloatFormat.h"

#include "platform/rtl/FloatRec.h"
#include "platform/rtl/FormatSettings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace {

constexpr int DoublePrecision = 15;
constexpr int CurrencyPrecision = 19;
// Currency values are rounded to this many decimals before any format is applied.
constexpr int CurrencyScale = 4;

AnsiString SpecialText(const TFloatRec& Rec)
{
    if (Rec.Special == fsNaN) return "NAN";
    return Rec.Negative ? "-INF" : "INF";
}

// A value that rounding has brought to zero loses its minus, so -0.001 at two decimals shows
// "0.00". Callers must therefore round first.
AnsiString SignOf(const TFloatRec& Rec) { return Rec.Negative && !Rec.IsZero() ? "-" : ""; }

void AppendThousand(AnsiString& Out)
{
    if (ThousandSeparator != '\0') Out += ThousandSeparator;
}

// The digits before the point, grouped by three when Thousands is set.
AnsiString IntegerPart(const TFloatRec& Rec, bool Thousands)
{
    // The record reads as 0.Digits times ten to the Exponent, so 12.5 has digits "125" and
    // exponent 2. At zero or below nothing stands before the point.
    if (Rec.Exponent <= 0) return "0";
    AnsiString text;
    for (int i = 0; i < Rec.Exponent; ++i) {
        text += Rec.DigitAt(i);
        // Digits still to come before the point. For 1234567 it is 6 after the "1" and 3 after the
        // "4", which gives 1,234,567; at 0 no separator may follow.
        int left = Rec.Exponent - 1 - i;
        if (Thousands && left > 0 && left % 3 == 0) AppendThousand(text);
    }
    return text;
}

AnsiString FractionPart(const TFloatRec& Rec, int Decimals)
{
    AnsiString text;
    // The index may be negative (0.05 has digit "5" and exponent -1) or past the last digit. Both
    // rely on DigitAt giving '0' there.
    for (int i = 0; i < Decimals; ++i)
        text += Rec.DigitAt(Rec.Exponent + i);
    return text;
}

AnsiString ExponentPart(int Exponent, int MinDigits, bool AlwaysSign)
{
    AnsiString digits = std::to_string(std::abs(Exponent));
    if (static_cast<int>(digits.size()) < MinDigits)
        digits.insert(0, static_cast<std::size_t>(MinDigits) - digits.size(), '0');
    AnsiString sign = Exponent < 0 ? "-" : (AlwaysSign ? "+" : "");
    return "E" + sign + digits;
}

// Leaves out the sign, because CurrencyText places it by pattern while the other callers put
// SignOf in front.
AnsiString FixedText(const TFloatRec& Rec, int Decimals, bool Thousands)
{
    AnsiString text = IntegerPart(Rec, Thousands);
    if (Decimals > 0) text += DecimalSeparator + FractionPart(Rec, Decimals);
    return text;
}

AnsiString GeneralText(const TFloatRec& Rec, int Precision, int ExponentDigits)
{
    if (Rec.IsZero()) return "0";
    // Just the decimals the digits need: "125" with exponent 2 needs one, "12" with exponent 4
    // needs none.
    int decimals = std::max(0, static_cast<int>(Rec.Digits.size()) - Rec.Exponent);
    // Exponent -3 is the lowest fixed case, 0.0001; one step smaller shows as "1E-5". Above
    // Precision, fixed notation would need more digits than were asked for.
    if (Rec.Exponent <= Precision && Rec.Exponent >= -3) return SignOf(Rec) + FixedText(Rec, decimals, false);
    AnsiString text = SignOf(Rec) + Rec.Digits.substr(0, 1);
    if (Rec.Digits.size() > 1) text += DecimalSeparator + Rec.Digits.substr(1);
    // One digit now stands before the point instead of none, so the exponent drops by one.
    return text + ExponentPart(Rec.Exponent - 1, ExponentDigits, false);
}

AnsiString ExponentText(const TFloatRec& Rec, int Precision, int ExponentDigits)
{
    AnsiString text = SignOf(Rec) + Rec.DigitAt(0);
    // The temporary record with exponent 1 makes FractionPart start at the second digit. 1234.5 at
    // precision 3 has digits "123" and exponent 4, and becomes "1.23E+3".
    if (Precision > 1) text += DecimalSeparator + FractionPart(TFloatRec {Rec.Digits, 1}, Precision - 1);
    // Zero has no leading digit to scale by, so its exponent is set to 0.
    int exponent = Rec.IsZero() ? 0 : Rec.Exponent - 1;
    return text + ExponentPart(exponent, std::max(ExponentDigits, 1), true);
}

AnsiString CurrencyText(const TFloatRec& Rec, int Decimals)
{
    static const std::array<const char*, 4> Positive = {"$1", "1$", "$ 1", "1 $"};
    // In both tables '$' stands for CurrencyString and '1' for the number; other characters are
    // copied. The position in the table is the format number, so the order must not change.
    static const std::array<const char*, 16> Negative = {"($1)", "-$1", "$-1", "$1-", "(1$)", "-1$", "1-$",
        "1$-", "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};
    // NOTE: a format number out of range, as data may set it, shows as format 0.
    const char* pattern = Rec.Negative && !Rec.IsZero()
        ? Negative[NegCurrFormat < Negative.size() ? NegCurrFormat : 0]
        : Positive[CurrencyFormat < Positive.size() ? CurrencyFormat : 0];
    // Grouped but unsigned: the minus or the brackets come from the pattern.
    AnsiString number = FixedText(Rec, Decimals, true);
    AnsiString text;
    for (const char* p = pattern; *p; ++p) {
        if (*p == '$')
            text += CurrencyString;
        else if (*p == '1')
            text += number;
        else
            text += *p;
    }
    return text;
}

// Rec holds the value's unrounded digits.
AnsiString DecimalToText(TFloatRec Rec, TFloatFormat Format, int Precision, int Digits)
{
    if (Rec.Special != fsFinite) return SpecialText(Rec);
    // Also brings the 19 digits that CurrToStrF asks for down to 18.
    Precision = std::clamp(Precision, 1, 18);
    if (Format == ffGeneral || Format == ffExponent) {
        RoundDecimal(Rec, Precision);
        int exponentDigits = std::clamp(Digits, 0, 4);
        return Format == ffGeneral ? GeneralText(Rec, Precision, exponentDigits)
                                   : ExponentText(Rec, Precision, exponentDigits);
    }
    // Tested before rounding. 1234567 at precision 4 becomes "1.235E6". The call cannot recurse
    // again, since ffGeneral returns in the branch above.
    if (Rec.Exponent > Precision) return DecimalToText(Rec, ffGeneral, Precision, 0);
    Digits = std::clamp(Digits, 0, 18);
    // Rounding comes before any text is made, so a carry reaches the integer part (9.99 at one
    // decimal is 10.0) and the sign test sees the final value.
    RoundDecimal(Rec, Precision, Digits);
    if (Format == ffCurrency) return CurrencyText(Rec, Digits);
    return SignOf(Rec) + FixedText(Rec, Digits, Format == ffNumber);
}

TFloatRec CurrencyDecimal(Currency Value) { return FloatToDecimal(Value, CurrencyPrecision, CurrencyScale); }

// One section of a format string, as its placeholders describe it.
struct TSection {
    AnsiString Text;
    int IntegerPlaces = 0;
    int FractionPlaces = 0;
    // Fewest integer digits to show; shorter numbers are padded with zeros on the left.
    int MinInteger = 0;
    // Fewest decimals to show, counted up to the last '0' after the point.
    int MinFraction = 0;
    bool Thousands = false;
    bool Scientific = false;
};

bool IsQuote(char C) { return C == '"' || C == '\''; }

// An E without a sign after it is ordinary text, so words in a format do not turn on scientific
// notation.
bool IsExponentAt(const AnsiString& Text, std::size_t I)
{
    return (Text[I] == 'E' || Text[I] == 'e') && I + 1 < Text.size()
        && (Text[I + 1] == '+' || Text[I + 1] == '-');
}

std::size_t SkipQuoted(const AnsiString& Text, std::size_t I)
{
    // A quote closes with the same character that opened it; without a close, the literal runs to
    // the end of the text.
    std::size_t close = Text.find(Text[I], I + 1);
    return close == AnsiString::npos ? Text.size() : close + 1;
}

std::vector<AnsiString> SplitSections(const AnsiString& Format)
{
    std::vector<AnsiString> sections(1);
    for (std::size_t i = 0; i < Format.size();) {
        if (IsQuote(Format[i])) {
            std::size_t next = SkipQuoted(Format, i);
            // The quotes are kept, because ScanSection and TSectionWriter must still recognise the
            // literal. Skipping it whole keeps a ';' inside from splitting.
            sections.back().append(Format, i, next - i);
            i = next;
        } else if (Format[i] == ';') {
            // A third ';' ends the scan, and whatever follows it is dropped.
            if (sections.size() == 3) break;
            sections.emplace_back();
            ++i;
        } else {
            sections.back() += Format[i++];
        }
    }
    return sections;
}

TSection ScanSection(const AnsiString& Text)
{
    TSection section {Text};
    bool afterPoint = false;
    int firstZero = -1;
    // Stops at the exponent, so the zeros after E+ are not counted as decimals.
    for (std::size_t i = 0; i < Text.size() && !section.Scientific;) {
        char c = Text[i];
        if (IsQuote(c)) {
            i = SkipQuoted(Text, i);
            continue;
        }
        if (c == '0' || c == '#') {
            int& places = afterPoint ? section.FractionPlaces : section.IntegerPlaces;
            ++places;
            // A '#' before a later '0' is forced as well: "0.0#0" needs three decimals.
            if (c == '0' && afterPoint) section.MinFraction = places;
            if (c == '0' && !afterPoint && firstZero < 0) firstZero = places - 1;
        } else if (c == '.') {
            afterPoint = true;
        } else if (c == ',') {
            section.Thousands = true;
        } else if (IsExponentAt(Text, i)) {
            section.Scientific = true;
        }
        ++i;
    }
    // Every place from the first '0' on is required. "#,##0" has four places with the first zero
    // at index 3, so one digit; "0###" needs four.
    section.MinInteger = firstZero < 0 ? 0 : section.IntegerPlaces - firstZero;
    return section;
}

TFloatRec RoundForSection(TFloatRec Rec, const TSection& Section, int Precision)
{
    // Scientific sections count significant digits over both sides of the point: "0.00E+00" rounds
    // to 3. The lower bound of 1 covers a section without placeholders.
    if (Section.Scientific)
        RoundDecimal(Rec, std::clamp(Section.IntegerPlaces + Section.FractionPlaces, 1, Precision));
    else
        RoundDecimal(Rec, Precision, Section.FractionPlaces);
    return Rec;
}

// Writes one section with the rounded value, placeholder by placeholder.
class TSectionWriter {
public:
    // Rec must already be rounded for this section. The digits are split into integer and fraction
    // text here, and Write then deals them out to the placeholders.
    TSectionWriter(const TSection& Section, const TFloatRec& Rec)
        : FSection(Section)
    {
        if (Section.Scientific)
            SplitScientific(Rec);
        else
            SplitFixed(Rec);
    }

    // Meant for one call per object, since the place counters and flags are not reset.
    AnsiString Write()
    {
        const AnsiString& text = FSection.Text;
        for (std::size_t i = 0; i < text.size();) {
            if (IsQuote(text[i])) {
                i = AppendQuoted(text, i);
                continue;
            }
            i = WriteAt(text, i);
        }
        return FOut;
    }

private:
    void SplitFixed(const TFloatRec& Rec)
    {
        // Adds nothing for a value below one, so "#.##" shows 0.5 as ".5", while "0.##" gets its
        // zero from PadInteger.
        for (int i = 0; i < Rec.Exponent; ++i)
            FInteger += Rec.DigitAt(i);
        // Digits present after the point, up to the decimals the section has. 1.5 in "0.00##" has
        // one, and MinFraction raises it to two: "1.50".
        int available
            = std::clamp(static_cast<int>(Rec.Digits.size()) - Rec.Exponent, 0, FSection.FractionPlaces);
        for (int i = 0; i < std::max(available, FSection.MinFraction); ++i)
            FFraction += Rec.DigitAt(Rec.Exponent + i);
        PadInteger();
    }

    void SplitScientific(const TFloatRec& Rec)
    {
        int integerPlaces = FSection.IntegerPlaces;
        if (!Rec.IsZero()) {
            for (int i = 0; i < integerPlaces; ++i)
                FInteger += Rec.DigitAt(i);
            // Taking all integer places from the digits lowers the exponent by as many. 12345 in
            // "00.0E+0" gives "12", "3" and exponent 5 - 2, so "12.3E+3".
            FExponent = Rec.Exponent - integerPlaces;
        }
        int available
            = std::clamp(static_cast<int>(Rec.Digits.size()) - integerPlaces, 0, FSection.FractionPlaces);
        for (int i = 0; i < std::max(available, FSection.MinFraction); ++i)
            FFraction += Rec.DigitAt(integerPlaces + i);
        PadInteger();
    }

    void PadInteger()
    {
        if (static_cast<int>(FInteger.size()) < FSection.MinInteger)
            FInteger.insert(0, static_cast<std::size_t>(FSection.MinInteger) - FInteger.size(), '0');
    }

    std::size_t WriteAt(const AnsiString& Text, std::size_t I)
    {
        char c = Text[I];
        // Placeholders after the exponent have no digits left to show and are dropped.
        if (FExponentDone && (c == '0' || c == '#')) return I + 1;
        if (c == '0' || c == '#') {
            if (FPointDone)
                WriteFractionDigit();
            else
                WriteIntegerDigit();
        } else if (c == '.') {
            if (!FPointDone) WritePoint();
        } else if (IsExponentAt(Text, I) && !FExponentDone) {
            return WriteExponent(Text, I);
        } else if (c != ',') {
            // A comma only switches the grouping on, wherever it stands.
            FOut += c;
        }
        return I + 1;
    }

    // The digits that have no placeholder of their own go before the first one.
    void WriteLeadingDigits()
    {
        if (FLeadingDone) return;
        FLeadingDone = true;
        // 12345 in "0" has one place, so four digits go out ahead of it. Without this the number
        // would lose its high digits.
        int extra = static_cast<int>(FInteger.size()) - FSection.IntegerPlaces;
        for (int i = 0; i < extra; ++i)
            WriteInteger(i);
    }

    void WriteIntegerDigit()
    {
        WriteLeadingDigits();
        // Places are matched from the right, so a short number leaves the first ones negative and
        // unwritten. 123 in "00-00" is padded to "0123" and gives "01-23".
        int index = static_cast<int>(FInteger.size()) - FSection.IntegerPlaces + FIntegerPlace++;
        if (index >= 0) WriteInteger(index);
    }

    void WriteInteger(int Index)
    {
        FOut += FInteger[static_cast<std::size_t>(Index)];
        int left = static_cast<int>(FInteger.size()) - 1 - Index;
        if (FSection.Thousands && !FSection.Scientific && left > 0 && left % 3 == 0) AppendThousand(FOut);
    }

    void WritePoint()
    {
        WriteLeadingDigits();
        // Set even when no separator is written, because later placeholders must take decimals,
        // not integer digits.
        FPointDone = true;
        // Without decimals the separator goes too: 5 in "0.##" is "5".
        if (!FFraction.empty()) FOut += DecimalSeparator;
    }

    void WriteFractionDigit()
    {
        if (FFractionPlace < static_cast<int>(FFraction.size()))
            FOut += FFraction[static_cast<std::size_t>(FFractionPlace)];
        ++FFractionPlace;
    }

    std::size_t WriteExponent(const AnsiString& Text, std::size_t I)
    {
        WriteLeadingDigits();
        FExponentDone = true;
        bool alwaysSign = Text[I + 1] == '+';
        std::size_t end = I + 2;
        int zeros = 0;
        // All zeros are consumed so that none is later read as a placeholder, though at most four
        // set the width.
        for (; end < Text.size() && Text[end] == '0'; ++end)
            ++zeros;
        AnsiString part = ExponentPart(FExponent, std::min(zeros, 4), alwaysSign);
        // ExponentPart writes a capital E; this restores the letter case used in the format.
        part[0] = Text[I];
        FOut += part;
        return end;
    }

    std::size_t AppendQuoted(const AnsiString& Text, std::size_t I)
    {
        std::size_t close = Text.find(Text[I], I + 1);
        if (close == AnsiString::npos) {
            FOut.append(Text, I + 1, AnsiString::npos);
            return Text.size();
        }
        FOut.append(Text, I + 1, close - I - 1);
        return close + 1;
    }

    // A reference, so the section must outlive the writer.
    const TSection& FSection;
    AnsiString FInteger;
    AnsiString FFraction;
    int FExponent = 0;
    int FIntegerPlace = 0;
    int FFractionPlace = 0;
    bool FLeadingDone = false;
    bool FPointDone = false;
    bool FExponentDone = false;
    AnsiString FOut;
};

// The negative section formats the magnitude; the zero section serves every value
// that rounds to zero.
AnsiString FormatDecimal(const AnsiString& Format, const TFloatRec& Value, int Precision)
{
    std::vector<AnsiString> sections = SplitSections(Format);
    // An empty second or third section counts as absent, and the value falls back to the first.
    bool hasNegative = sections.size() > 1 && !sections[1].empty();
    bool hasZero = sections.size() > 2 && !sections[2].empty();
    std::size_t chosen = Value.Negative && hasNegative ? 1 : 0;
    TSection section = ScanSection(sections[chosen]);
    TFloatRec rounded = RoundForSection(Value, section, Precision);
    // Whether a value is zero is known only after rounding by its own section: -0.001 with
    // "0.00;(0.00);none" first takes the negative section, then moves to the third.
    if (rounded.IsZero() && hasZero) {
        chosen = 2;
        section = ScanSection(sections[chosen]);
        rounded = TFloatRec {};
    }
    // The sign goes before the whole section, literals included: -5 in "$0.00" is "-$5.00". The
    // negative section must bring its own mark.
    AnsiString sign = chosen == 0 ? SignOf(rounded) : "";
    return sign + TSectionWriter(section, rounded).Write();
}

// An empty first section counts as an empty format even if others follow, so those are ignored.
bool IsEmptyFormat(const AnsiString& Format) { return Format.empty() || Format[0] == ';'; }

// Checks the shape of a number and gives it back in the form std::from_chars reads.
bool NormaliseNumber(const AnsiString& S, AnsiString& Number, long& Magnitude)
{
    std::size_t first = S.find_first_not_of(' ');
    std::size_t last = S.find_last_not_of(' ');
    if (first == AnsiString::npos) return false;
    std::size_t i = first;
    std::size_t end = last + 1;
    // A plus sign is dropped because std::from_chars does not accept one.
    if (S[i] == '-' || S[i] == '+') Number += S[i++] == '-' ? "-" : "";
    int integerDigits = 0;
    int significantDigits = 0;
    int fractionDigits = 0;
    for (; i < end && S[i] >= '0' && S[i] <= '9'; ++i, ++integerDigits) {
        // Leading zeros do not count, so "0012" has two significant digits.
        significantDigits += significantDigits > 0 || S[i] != '0';
        Number += S[i];
    }
    if (i < end && S[i] == DecimalSeparator) {
        Number += '.';
        for (++i; i < end && S[i] >= '0' && S[i] <= '9'; ++i, ++fractionDigits)
            Number += S[i];
    }
    // One digit on either side is enough: "5." and ".5" pass, a lone separator does not. Words
    // such as "inf" fail here too.
    if (integerDigits + fractionDigits == 0) return false;
    long exponent = 0;
    if (i < end && (S[i] == 'e' || S[i] == 'E')) {
        Number += 'e';
        std::size_t digitsStart = ++i;
        bool negative = false;
        if (i < end && (S[i] == '-' || S[i] == '+')) {
            negative = S[i] == '-';
            Number += S[i++];
            // Moves the start past the sign, so "1e-" is still seen to have no exponent digits.
            ++digitsStart;
        }
        for (; i < end && S[i] >= '0' && S[i] <= '9'; ++i) {
            Number += S[i];
            // The cap keeps a very long exponent from overflowing; the full digits still go into
            // Number.
            exponent = std::min(exponent * 10 + (S[i] - '0'), 1000000L);
        }
        if (i == digitsStart) return false;
        exponent = negative ? -exponent : exponent;
    }
    // A rough power of ten that tells overflow from underflow: "1e400" gives 401, "1e-400" gives
    // -399.
    Magnitude = significantDigits + exponent;
    // Anything left over, as in "12x" or "1 2", makes the text invalid.
    return i == end;
}

} // namespace

AnsiString FloatToStr(double Value) { return FloatToStrF(Value, ffGeneral, DoublePrecision, 0); }

AnsiString FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits)
{
    // The digits are taken at 18 places, more than a double's shortest form needs, so
    // DecimalToText does the one real rounding.
    return DecimalToText(FloatToDecimal(Value, 18), Format, Precision, Digits);
}

AnsiString FormatFloat(const AnsiString& Format, double Value)
{
    if (IsEmptyFormat(Format)) return FloatToStr(Value);
    TFloatRec rec = FloatToDecimal(Value, 18);
    if (rec.Special != fsFinite) return SpecialText(rec);
    return FormatDecimal(Format, rec, DoublePrecision);
}

AnsiString FormatCurr(const AnsiString& Format, Currency Value)
{
    if (IsEmptyFormat(Format)) return CurrToStr(Value);
    TFloatRec rec = CurrencyDecimal(Value);
    if (rec.Special != fsFinite) return SpecialText(rec);
    return FormatDecimal(Format, rec, CurrencyPrecision);
}

AnsiString CurrToStr(Currency Value)
{
    TFloatRec rec = CurrencyDecimal(Value);
    if (rec.Special != fsFinite) return SpecialText(rec);
    // No more than four, since CurrencyDecimal has already rounded: 1250.5 shows one decimal, 1200
    // none.
    int decimals = std::max(0, static_cast<int>(rec.Digits.size()) - rec.Exponent);
    return SignOf(rec) + FixedText(rec, decimals, false);
}

AnsiString CurrToStrF(Currency Value, TFloatFormat Format, int Digits)
{
    if (Format == ffGeneral) return CurrToStr(Value);
    return DecimalToText(CurrencyDecimal(Value), Format, CurrencyPrecision, Digits);
}

double StrToFloat(const AnsiString& S)
{
    double value;
    if (!TryStrToFloat(S, value)) throw EConvertError("'" + S + "' is not a valid floating point value");
    return value;
}

double StrToFloatDef(const AnsiString& S, double Default)
{
    double value;
    return TryStrToFloat(S, value) ? value : Default;
}

bool TryStrToFloat(const AnsiString& S, double& Value)
{
    AnsiString number;
    long magnitude = 0;
    if (!NormaliseNumber(S, number, magnitude)) return false;
    double parsed = 0;
    std::from_chars_result result = std::from_chars(number.data(), number.data() + number.size(), parsed);
    // std::from_chars reports this for values too large and too small alike, so the magnitude has
    // to decide.
    if (result.ec == std::errc::result_out_of_range) {
        // Too small a value reads as zero; too large a one is refused.
        if (magnitude > 0) return false;
        parsed = number[0] == '-' ? -0.0 : 0.0;
    } else if (result.ec != std::errc() || result.ptr != number.data() + number.size()) {
        return false;
    }
    // Reached on success alone; a failed call leaves the caller's Value as it was.
    Value = parsed;
    return true;
}

Currency StrToCurr(const AnsiString& S)
{
    TFloatRec rec = CurrencyDecimal(StrToFloat(S));
    // Rebuilds the rounded digits as text to get the double nearest to the four-decimal value:
    // 12.34567 becomes "0.123457e2", read back as 12.3457.
    AnsiString text = (rec.Negative ? "-0." : "0.") + rec.Digits + "e" + std::to_string(rec.Exponent);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}
