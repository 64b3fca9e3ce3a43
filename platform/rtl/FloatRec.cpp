/*
 * Turns a double into decimal digits with an exponent and rounds them in decimal. FloatToDecimal
 * sets NaN and infinity apart, has std::to_chars print the shortest text that reads back as the
 * same value, lets ParseScientific split it and passes the result to RoundDecimal, which callers
 * can also use on its own. StripZeros restores the form without outer zeros after parsing and
 * after rounding.
 */
#include "platform/rtl/FloatRec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

void StripZeros(TFloatRec& Rec)
{
    std::size_t last = Rec.Digits.find_last_not_of('0');
    Rec.Digits.erase(last == AnsiString::npos ? 0 : last + 1);
    std::size_t first = Rec.Digits.find_first_not_of('0');
    if (first == AnsiString::npos) {
        Rec.Digits.clear();
        Rec.Exponent = 0;
        return;
    }
    Rec.Digits.erase(0, first);
    Rec.Exponent -= static_cast<int>(first);
}

// Parses the scientific text of std::to_chars: "-d.ddde+xx".
TFloatRec ParseScientific(const char* First, const char* Last)
{
    TFloatRec rec;
    if (First < Last && *First == '-') {
        rec.Negative = true;
        ++First;
    }
    const char* e = std::find(First, Last, 'e');
    for (const char* p = First; p < e; ++p) {
        if (*p != '.') rec.Digits += *p;
    }
    int exponent = 0;
    if (e < Last) std::from_chars(e + 1 + (e[1] == '+'), Last, exponent);
    // Scientific text has one digit before the point and 0.Digits has none, so the exponent grows
    // by one: -12.5 prints as "-1.25e+01" and becomes Digits "125" with Exponent 2.
    rec.Exponent = exponent + 1;
    StripZeros(rec);
    return rec;
}

// Adds one unit in the last place of Digits.
void Increment(TFloatRec& Rec)
{
    for (std::size_t i = Rec.Digits.size(); i-- > 0;) {
        if (Rec.Digits[i] != '9') {
            ++Rec.Digits[i];
            return;
        }
        Rec.Digits[i] = '0';
    }
    // The digits were all 9, or there were none: "99" is "00" by now and becomes "100", one place
    // longer, hence the larger exponent.
    Rec.Digits.insert(Rec.Digits.begin(), '1');
    ++Rec.Exponent;
}

} // namespace

char TFloatRec::DigitAt(int Position) const
{
    if (Position < 0 || Position >= static_cast<int>(Digits.size())) return '0';
    return Digits[static_cast<std::size_t>(Position)];
}

TFloatRec FloatToDecimal(double Value, int Precision, int Decimals)
{
    TFloatRec rec;
    if (std::isnan(Value)) {
        rec.Special = fsNaN;
        return rec;
    }
    rec.Negative = std::signbit(Value);
    if (std::isinf(Value)) {
        rec.Special = fsInfinite;
        return rec;
    }
    char buffer[64];
    std::to_chars_result end
        = std::to_chars(buffer, buffer + sizeof buffer, Value, std::chars_format::scientific);
    rec = ParseScientific(buffer, end.ptr);
    RoundDecimal(rec, Precision, Decimals);
    return rec;
}

void RoundDecimal(TFloatRec& Rec, int Precision, int Decimals)
{
    if (Rec.Special != fsFinite || Rec.Digits.empty()) return;
    // The number of digits to keep. 0.05 is "5" with Exponent -1, so one decimal keeps 0 digits;
    // the 5 rounds up and Increment makes "1" with Exponent 0, which is 0.1.
    long keep = std::min<long>(std::max(Precision, 1), static_cast<long>(Rec.Exponent) + Decimals);
    if (keep >= static_cast<long>(Rec.Digits.size())) return;
    if (keep < 0) {
        Rec.Digits.clear();
        Rec.Exponent = 0;
        return;
    }
    bool roundUp = Rec.Digits[static_cast<std::size_t>(keep)] >= '5';
    Rec.Digits.resize(static_cast<std::size_t>(keep));
    if (roundUp) Increment(Rec);
    StripZeros(Rec);
}
