// The PO reader on arbitrary bytes: one of the tool's errors, or texts that the
// PO writer writes and the reader reads back unchanged.
#include "apps/glotter/PoFormat.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/InterchangeFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    fuzz::SetUp();
    AnsiString name = fuzz::FileIn("fuzz.po");
    fuzz::WriteInput(name, Data, Size);
    std::vector<TIncoming> texts;
    try {
        texts = ReadPoFile(name);
    } catch (const Exception&) {
        return 0;
    }
    AnsiString again = fuzz::FileIn("again.po");
    WritePoFile(fuzz::CatalogOf(texts), again);
    fuzz::RequireSameTexts(texts, ReadPoFile(again));
    return 0;
}
