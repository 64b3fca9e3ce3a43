#pragma once
// What every fuzz target shares: a private Windows directory for the files it
// writes, message boxes answered at once, and a small form with a TGlotter.
//
// A target catches the kit's own exceptions (class Exception), which is how bad
// data must end; anything else escapes and is a finding.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/Glotter.h"
#include "platform/vcl/Forms.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size);

class TFuzzForm : public TForm {
    GLOTTER_CLASS(TFuzzForm, TForm)
public:
    using TForm::TForm;
};

namespace fuzz {

// Prepares the process once; every target calls it first.
void SetUp();
// A path in the private directory.
AnsiString FileIn(const AnsiString& Name);
void WriteInput(const AnsiString& FileName, const uint8_t* Data, size_t Size);
AnsiString InputText(const uint8_t* Data, size_t Size);

// A form with Button1 and Glotter1, whose section in a language file is "TFuzzFormGlotter1".
struct TFuzzSetup {
    std::unique_ptr<TFuzzForm> Form;
    TGlotter* Glotter;
    TFuzzSetup();
};

} // namespace fuzz
