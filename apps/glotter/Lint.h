#pragma once
// glotter check --lint: the faults of translations that coverage does not show.
// Every text of every language but the design language is checked against its
// design text and its language:
//
//   placeholders   the Format directives differ in number, kind or index (error)
//   references     a &key& reference to a user string that neither the language
//                  nor the design language has (error), one that only the design
//                  language has (warning), a reference cycle (error)
//   messages       an ICU message that does not parse, has other argument names
//                  than the design text, or lacks a plural category that the
//                  language's locale needs (error)
//   type           a value that the locale pseudo-properties' limits refuse; with
//                  the form, one that the Language Editor refuses for the
//                  property's type: no integer, no name of the enumeration, no
//                  colour, no item of the list... (error)
//   whitespace     leading or trailing blanks, or a final full stop or colon,
//                  that differ from the design text (warning)
//   accelerators   a caption that lost the & of its design text; with the form,
//                  two captions of one parent or menu level that share their
//                  accelerator letter (warnings)
//
// A language file holds the design texts of the user strings and pseudo-properties
// only; --form names the form files that hold the others.
#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"

struct TLintOptions {
    AnsiString Source;
    AnsiString Section;
    std::vector<std::string> Forms;
    bool Json = false;
    AnsiString FailOn; // "", "warning" or "error"
};

struct TFinding {
    AnsiString Section;
    AnsiString Label;
    AnsiString Language;
    AnsiString Kind;
    AnsiString Severity; // "error" or "warning"
    AnsiString Message;
};

int RunLint(const TLintOptions& Options);
