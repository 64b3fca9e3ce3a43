#pragma once
// A number as decimal digits: the step between a binary double and any text of it.
#include "platform/rtl/Exceptions.h"

enum TFloatSpecial { fsFinite, fsInfinite, fsNaN };

// Value = 0.Digits x 10^Exponent. Digits holds no leading or trailing zeros, so zero
// is an empty Digits.
struct TFloatRec {
    AnsiString Digits;
    int Exponent = 0;
    bool Negative = false;
    TFloatSpecial Special = fsFinite;

    bool IsZero() const { return Special == fsFinite && Digits.empty(); }
    // The digit at Position (0 is the first significant digit), '0' outside Digits.
    char DigitAt(int Position) const;
};

constexpr int NoDecimalLimit = 9999;

// The shortest digits that read back as Value, rounded half away from zero to at most
// Precision significant digits and at most Decimals digits after the point.
TFloatRec FloatToDecimal(double Value, int Precision, int Decimals = NoDecimalLimit);
// Rounds Rec further, in the same way.
void RoundDecimal(TFloatRec& Rec, int Precision, int Decimals = NoDecimalLimit);
