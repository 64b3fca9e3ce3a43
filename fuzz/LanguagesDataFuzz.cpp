// The LanguagesData reader: ReadLanguages then ReadProperties on arbitrary bytes,
// then a translation pass over whatever was read.
#include "fuzz/FuzzSupport.h"
#include "platform/classes/Streams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    fuzz::SetUp();
    fuzz::TFuzzSetup setup;
    TMemoryStream stream;
    stream.WriteBuffer(Data, static_cast<int64_t>(Size));
    stream.SetPosition(0);
    try {
        setup.Glotter->ReadData(&stream);
        setup.Glotter->UpdateLanguages();
        for (PLangText entry : *setup.Glotter->Languages())
            if (entry && entry->Kind == rkLanguage) setup.Glotter->Translate(entry->Text, false);
    } catch (const Exception&) {
    }
    return 0;
}
