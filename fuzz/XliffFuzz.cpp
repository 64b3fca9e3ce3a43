// The Xliff reader on arbitrary bytes: one of the tool's errors, or texts that the
// Xliff writer writes and the reader reads back unchanged.
#include "apps/glotter/XliffFormat.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/InterchangeFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    fuzz::SetUp();
    std::vector<TIncoming> texts;
    try {
        texts = ReadXliffText(fuzz::InputText(Data, Size), "fuzz.xliff");
    } catch (const Exception&) {
        return 0;
    }
    fuzz::RequireSameTexts(texts, ReadXliffText(WriteXliff(fuzz::CatalogOf(texts)), "again.xliff"));
    return 0;
}
