// The sound-alike lookup and the plain lookup over an arbitrary language file.
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    fuzz::SetUp();
    AnsiString name = fuzz::FileIn("LOOKUP.LAN");
    fuzz::WriteInput(name, Data, Size);
    fuzz::TFuzzSetup setup;
    try {
        // A load that throws does not end the run: the lookups below still take place with
        // whatever state it left.
        setup.Glotter->SetLanguageFile(name);
    } catch (const Exception&) {
    }
    // Each mode has its own try block, so an exception from the first lookup does not skip the
    // second.
    for (bool soundMode : {true, false}) {
        try {
            TStringList found;
            AnsiString text = "Cancel";
            setup.Glotter->GetExternalStrings(1, "Button1", "Caption", text, soundMode, &found);
        } catch (const Exception&) {
        }
    }
    return 0;
}
