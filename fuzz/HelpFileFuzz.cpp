// The help-file reader.
#include "fuzz/FuzzSupport.h"
#include "platform/vcl/HelpFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    fuzz::SetUp();
    try {
        THelpFile help = THelpFile::Parse(fuzz::InputText(Data, Size), "FUZZ.HLP");
        // The context of the last topic listed must lead back to a topic. A null answer traps,
        // which the catch below cannot swallow as it does the kit's exceptions.
        if (!help.Topics().empty() && help.Topic(help.Topics().back().Context) == nullptr) __builtin_trap();
    } catch (const Exception&) {
    }
    return 0;
}
