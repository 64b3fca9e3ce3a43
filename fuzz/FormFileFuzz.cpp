// The form-file reader on arbitrary text.
#include "fuzz/FuzzSupport.h"
#include "platform/classes/FormLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    fuzz::SetUp();
    try {
        delete ReadForm(fuzz::InputText(Data, Size), nullptr);
    } catch (const Exception&) {
    }
    return 0;
}
