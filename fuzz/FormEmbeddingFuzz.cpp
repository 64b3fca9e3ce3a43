// The form-file path of extract and embed on arbitrary text: every TGlotter's
// LanguagesData is found, read into a store, written back and spliced in. The
// answer is one of the kit's errors, or a text that differs only in that block and
// reads back with the block that was written; anything else aborts.
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "persistence/FormEmbedding.h"

namespace {

void Require(bool Holds)
{
    if (!Holds) std::abort();
}

void RoundTrip(const TFormEmbedding& Form, size_t Index)
{
    const TEmbeddedGlotter& glotter = Form.Glotters()[Index];
    TForm parent(nullptr);
    auto* store = new TGlotter(&parent);
    store->SetParent(&parent);
    try {
        ReadEmbeddedData(*store, glotter);
    } catch (const EDamagedLanguagesData&) {
        return;
    }
    const AnsiString data = WriteEmbeddedData(*store);
    const AnsiString spliced = Form.Splice(glotter, data);
    const AnsiString& text = Form.Text();
    Require(spliced.compare(0, glotter.SpliceStart, text, 0, glotter.SpliceStart) == 0);
    const size_t tail = text.size() - glotter.SpliceEnd;
    Require(spliced.size() >= tail
        && spliced.compare(spliced.size() - tail, tail, text, glotter.SpliceEnd, tail) == 0);
    try {
        TFormEmbedding again(spliced);
        Require(again.Glotters().size() == Form.Glotters().size());
        const TEmbeddedGlotter& written = again.Glotters()[Index];
        Require(written.Name == glotter.Name && written.HasData && written.Data == data);
    } catch (const Exception&) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    fuzz::SetUp();
    try {
        TFormEmbedding form(fuzz::InputText(Data, Size));
        for (size_t i = 0; i < form.Glotters().size(); ++i)
            RoundTrip(form, i);
    } catch (const Exception&) {
    }
    return 0;
}
