// The Ts reader on arbitrary bytes: one of the tool's errors, or texts that the
// Ts writer writes and the reader reads back unchanged.
#include "apps/glotter/TsFormat.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/InterchangeFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    fuzz::SetUp();
    std::vector<TIncoming> texts;
    try {
        texts = ReadTsText(fuzz::InputText(Data, Size), "fuzz.ts");
    } catch (const Exception&) {
        return 0;
    }
    fuzz::RequireSameTexts(texts, ReadTsText(WriteTs(fuzz::CatalogOf(texts)), "again.ts"));
    return 0;
}
