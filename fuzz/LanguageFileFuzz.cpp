// LoadFromFile on an arbitrary file, then a save over it, which must copy or refuse
// every section it finds.
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    fuzz::SetUp();
    AnsiString name = fuzz::FileIn("FUZZ.LAN");
    fuzz::WriteInput(name, Data, Size);
    fuzz::TFuzzSetup setup;
    try {
        if (setup.Glotter->LoadFromFile(name, setup.Glotter->FormSectionName()))
            setup.Glotter->SaveToFile(name, setup.Glotter->FormSectionName());
    } catch (const Exception&) {
    }
    return 0;
}
