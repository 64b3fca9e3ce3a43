#pragma once
// The syntax tree back to text, in the layout of the classic designer: two blanks
// of indentation a level, long strings cut into pieces joined with +, binary data
// at 64 hexadecimal digits a line. Control bytes are written as #nn; every other
// byte, UTF-8 included, as it is. ParseForm reads the text back to an equal tree.
#include "platform/classes/FormSyntax.h"

AnsiString PrintForm(const TFormObject& Root);

// A float as the form file holds it: shortest round-trip digits, always with a
// point or an exponent, never depending on the locale.
AnsiString FormFloatText(double Value);
