// Icon extraction from icon, executable and PNG files, and the handles it gives.
#include "fuzz/FuzzSupport.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/IconExtract.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    fuzz::SetUp();
    TMemoryStream stream;
    stream.WriteBuffer(Data, static_cast<int64_t>(Size));
    for (UINT index : {0u, 1u}) {
        HICON handle = ExtractIconFromStream(&stream, index);
        // As with the Win32 ExtractIcon, 0 means no icon and 1 an unsuitable file, so neither is a
        // handle to use or destroy.
        if (reinterpret_cast<std::uintptr_t>(handle) <= 1) continue;
        TIcon icon;
        icon.SetHandle(handle);
        // The handle goes before the save, so the icon has to write itself without it. No catch
        // surrounds this, so an exception ends the run.
        DestroyIcon(handle);
        TMemoryStream written;
        icon.SaveToStream(&written);
    }
    return 0;
}
