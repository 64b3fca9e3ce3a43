// Import and ReadSections on an arbitrary text file.
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    fuzz::SetUp();
    AnsiString name = fuzz::FileIn("fuzz.txt");
    fuzz::WriteInput(name, Data, Size);
    fuzz::TFuzzSetup setup;
    try {
        TStringList sections;
        // Listing and import share one try block, so a text that makes the listing throw never
        // reaches the import. The collected sections are not checked.
        setup.Glotter->ReadSections(name, &sections, "");
        setup.Glotter->Import(name, setup.Glotter->FormSectionName(), nullptr);
    } catch (const Exception&) {
    }
    return 0;
}
