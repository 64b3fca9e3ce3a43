// The memory a store of a hundred thousand texts takes, against the bytes of its texts.
#include "bench/BenchRows.h"

#include <malloc.h>

#include "bench/BenchFiles.h"
#include "bench/BenchForm.h"
#include "bench/PeerTable.h"
#include "platform/classes/Streams.h"

namespace bench {

namespace {

constexpr int StoreEntries = 100000;

// Counts the bytes malloc has handed out, from its arenas and from separately mapped blocks. Large
// buffers may come only from the second group, so the sum is needed to see them.
size_t HeapInUse()
{
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

} // namespace

void AddMemoryFigure()
{
    TScratchDir folder;
    AnsiString name = folder.File("STORE.LAN");
    TLanguageFileLayout layout = WriteLanguageFile(name, 1, StoreEntries);
    AnsiString bytes = ReadFileBytes(name);
    TMemoryStream stream;
    auto begin = static_cast<size_t>(layout.PayloadBegin[0]);
    stream.WriteBuffer(
        bytes.data() + begin, static_cast<int64_t>(layout.PayloadEnd[0]) - static_cast<int64_t>(begin));
    // Writing left the position at the end, so the stream is rewound for the read to start at the
    // payload.
    stream.SetPosition(0);
    bytes = AnsiString();
    TBenchSetup setup(1, false);
    malloc_trim(0);
    // The stream is already allocated here and lives past the second reading, so the difference
    // leaves its buffer out.
    size_t before = HeapInUse();
    setup.Glotter()->ReadProperties(&stream);
    size_t used = HeapInUse() - before;
    size_t textBytes = 0;
    int entries = 0;
    for (PLangText entry : *setup.Glotter()->Languages()) {
        if (entry->Kind == rkLanguage) continue;
        textBytes += entry->Text.size();
        ++entries;
    }
    // The limit is three bytes per text byte plus 100 per entry: 100,000 entries with 2,000,000
    // text bytes may take 16,000,000.
    AddFigure({"Memory of a store of " + std::to_string(entries) + " texts", static_cast<double>(used),
        3.0 * static_cast<double>(textBytes) + 100.0 * entries, "bytes"});
}

} // namespace bench
