// Rows of the translators' PO files: import against msgfmt compiling the same
// file, export against fwrite of the same text.
#include "bench/BenchRows.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "apps/glotter/Interchange.h"
#include "apps/glotter/PoFormat.h"
#include "bench/BenchFiles.h"
#include "bench/PeerTable.h"
#include "platform/windows/Files.h"

namespace bench {

namespace {

// A language file of Slots slots in one section, with design texts and Deutsch,
// and a PO file that changes every Deutsch text.
struct TPoFiles {
    // The paths below lie in this folder, so they are valid only as long as the struct lives.
    TScratchDir Folder;
    AnsiString LanguageFile;
    AnsiString Po;
    AnsiString Language;
};

// Files are made once per slot count and kept until the program ends; the rows ask for them before
// their timed loops. The map holds pointers, so a returned reference stays valid when another size
// is added.
const TPoFiles& PoFiles(int Slots)
{
    static std::map<int, std::unique_ptr<TPoFiles>> files;
    auto& made = files[Slots];
    if (made) return *made;
    made = std::make_unique<TPoFiles>();
    made->LanguageFile = made->Folder.File("bench.lan");
    made->Po = made->Folder.File("bench.po");
    // Each slot needs a design text and a Deutsch one, hence twice the number: 100,000 slots make
    // 200,000 texts over 10,000 panels.
    WriteLanguageFile(made->LanguageFile, 1, 2 * Slots);
    TInterchangeSource source(made->LanguageFile);
    if (!source.Open({}, false)) throw Exception("cannot open the benchmark's language file");
    made->Language = source.Languages().front();
    TCatalog catalog = source.Catalog(made->Language, "en", "de");
    // Each text is altered so that the import has a change to apply in every slot; KitImport
    // checks the applied count against Slots.
    for (TSlotMessage& message : catalog.Messages)
        message.Text += " (neu)";
    WritePoFile(catalog, made->Po);
    return *made;
}

// Measures reading the PO file, opening the language file, applying the texts and saving. Each
// pass starts from a fresh copy, made with the clock stopped, because the previous pass has
// already saved the new texts into the target.
void KitImport(benchmark::State& State, int Slots)
{
    const TPoFiles& files = PoFiles(Slots);
    AnsiString target = files.Folder.File("import.lan");
    int applied = 0;
    for (auto _ : State) {
        State.PauseTiming();
        std::filesystem::copy_file(
            files.LanguageFile, target, std::filesystem::copy_options::overwrite_existing);
        State.ResumeTiming();
        std::vector<TIncoming> texts = ReadPoFile(files.Po);
        TInterchangeSource source(target);
        if (!source.Open({}, true)) State.SkipWithError("cannot open the language file");
        applied = source.Apply(files.Language, texts).Applied;
        if (!source.Save()) State.SkipWithError("cannot save the language file");
    }
    // The count is that of the last pass; fewer than Slots means that the row did not measure a
    // full import.
    if (applied != Slots) State.SkipWithError("the import lost texts");
}

// The time includes starting the shell and msgfmt, since each pass runs the whole command.
void PeerImport(benchmark::State& State, int Slots)
{
    const TPoFiles& files = PoFiles(Slots);
    AnsiString command
        = AnsiString(GLOTTER_MSGFMT) + " -o '" + files.Folder.File("bench.mo") + "' '" + files.Po + "'";
    for (auto _ : State)
        if (std::system(command.c_str()) != 0) State.SkipWithError("msgfmt failed");
}

// Opening the source and building the catalogue belong to the measured work, so nothing is carried
// over from one pass to the next. The message count is taken before writing and checked after the
// loop.
void KitExport(benchmark::State& State, int Slots)
{
    const TPoFiles& files = PoFiles(Slots);
    AnsiString target = files.Folder.File("export.po");
    size_t messages = 0;
    for (auto _ : State) {
        TInterchangeSource source(files.LanguageFile);
        if (!source.Open({}, false)) State.SkipWithError("cannot open the language file");
        TCatalog catalog = source.Catalog(files.Language, "en", "de");
        messages = catalog.Messages.size();
        WritePoFile(catalog, target);
    }
    if (messages != static_cast<size_t>(Slots)) State.SkipWithError("the export lost slots");
}

// The text the kit's export writes, written again with the stdio buffer.
void PeerExport(benchmark::State& State, int Slots)
{
    // The export runs once before the loop and its bytes are read back, so the loop times the
    // writing alone, of exactly the text that the kit produces.
    const TPoFiles& files = PoFiles(Slots);
    AnsiString target = files.Folder.File("export.po");
    TInterchangeSource source(files.LanguageFile);
    if (!source.Open({}, false)) State.SkipWithError("cannot open the language file");
    WritePoFile(source.Catalog(files.Language, "en", "de"), target);
    const AnsiString text = ReadFileBytes(target);
    for (auto _ : State) {
        FILE* file = std::fopen(target.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), file);
        // The stdio buffer is flushed on closing, so a failed write may show only here, and the
        // flush is part of the measured time.
        if (std::fclose(file) != 0) State.SkipWithError("fwrite failed");
    }
}

} // namespace

// All four functions get their files from PoFiles, so rows with an equal slot count share one
// generated set. Import and export write to targets of their own and leave the shared language
// file and PO file unchanged.
void AddInterchangeRows()
{
    AddRow({"Import a PO file of 100,000 slots", "glotter po import", "msgfmt compiling the same file", 2.0,
        100000, KitImport, PeerImport});
    AddRow({"Export 100,000 slots as PO", "glotter po export", "fwrite of the same text", 3.0, 100000,
        KitExport, PeerExport});
}

} // namespace bench
