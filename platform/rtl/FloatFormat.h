#pragma once
// Floating-point and currency text, in the classic forms, using the formatting
// variables (DecimalSeparator, ThousandSeparator, CurrencyString, CurrencyFormat,
// NegCurrFormat, CurrencyDecimals) as they are when the routine runs.
//
// Values are first taken to their shortest round-trip decimal digits, then rounded
// in decimal, half away from zero, to the precision and the decimals asked for.
// So FormatFloat('0.00', 0.125) gives "0.13", as the text 0.125 suggests.
// Infinity and not-a-number format as "INF", "-INF" and "NAN".
#include "platform/rtl/Exceptions.h"

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// NOTE: held in a double but always taken at four decimals, as the classic
// fixed-point currency type holds it.
using Currency = double;

// Shortest text with at most 15 significant digits: fixed notation unless the value
// needs more than 15 digits before the point or is below 0.0001 ("1E20", "1.5E-7").
AnsiString FloatToStr(double Value);
// Precision: significant digits (1..18). Digits: for ffGeneral and ffExponent the
// minimum digits of the exponent (0..4), otherwise the decimals (0..18). The fixed
// formats fall back to ffGeneral when the value has more than Precision digits
// before the point.
AnsiString FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits);

// Format strings of up to three sections "positive;negative;zero" made of
// 0 (digit or zero), # (digit or nothing), . (decimal point), , (thousand
// separators), E+ E- e+ e- (scientific, followed by up to four 0 for the exponent
// digits) and literals in '' or "". An empty format gives FloatToStr's text.
AnsiString FormatFloat(const AnsiString& Format, double Value);
AnsiString FormatCurr(const AnsiString& Format, Currency Value);

// Fixed notation with up to four decimals, never scientific.
AnsiString CurrToStr(Currency Value);
AnsiString CurrToStrF(Currency Value, TFloatFormat Format, int Digits);

// Optional sign, digits with DecimalSeparator, optional exponent; blanks around are
// allowed. Bad text, or a value beyond the range of a double, raises EConvertError
// "'x' is not a valid floating point value".
double StrToFloat(const AnsiString& S);
double StrToFloatDef(const AnsiString& S, double Default);
bool TryStrToFloat(const AnsiString& S, double& Value);
Currency StrToCurr(const AnsiString& S);
