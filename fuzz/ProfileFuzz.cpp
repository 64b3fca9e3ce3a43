// The profile (INI) reader: every section and key of an arbitrary text, then a
// write, whose text must read back the value written.
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "platform/windows/ProfileText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    fuzz::SetUp();
    try {
        TProfileText profile(fuzz::InputText(Data, Size));
        for (const AnsiString& section : profile.ReadSections())
            for (const AnsiString& key : profile.ReadSection(section))
                profile.ReadString(section, key);
        profile.WriteString("Fuzz", "Key", "Value");
        if (TProfileText(profile.Text()).ReadString("Fuzz", "Key") != AnsiString("Value")) std::abort();
    } catch (const Exception&) {
    }
    return 0;
}
