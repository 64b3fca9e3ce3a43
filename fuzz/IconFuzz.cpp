// The icon-file codec: reading, and writing back what was read.
#include "fuzz/FuzzSupport.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Icon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    fuzz::SetUp();
    TMemoryStream stream;
    stream.WriteBuffer(Data, static_cast<int64_t>(Size));
    stream.SetPosition(0);
    TIcon icon;
    try {
        icon.LoadFromStream(&stream);
        TMemoryStream written;
        icon.SaveToStream(&written);
    } catch (const Exception&) {
    }
    return 0;
}
