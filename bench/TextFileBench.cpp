// Rows of the translators' text files: import against inih, export against fwrite.
#include "bench/BenchRows.h"

#include <ini.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include "bench/BenchFiles.h"
#include "bench/BenchForm.h"
#include "bench/PeerTable.h"
#include "platform/windows/Files.h"

namespace bench {

namespace {

constexpr int KeysPerLanguage = 10000;
const char* const FormSectionName = "TBenchFormGlotter1";

// Keys beyond ten thousand reuse the same slots in a further language, so 100,000 keys need no
// more panels than 10,000.
int PanelsFor(int Keys) { return std::min(Keys, KeysPerLanguage) / SlotsPerPanel; }

struct TTextFile {
    TScratchDir Folder;
    AnsiString Name;
};

// Generates the file for a size on first use and keeps it, so that import and inih parse the same
// bytes and repeated calls of a benchmark don't write it again.
const TTextFile& TextFile(int Keys)
{
    static std::map<int, std::unique_ptr<TTextFile>> files;
    auto& file = files[Keys];
    if (!file) {
        file = std::make_unique<TTextFile>();
        file->Name = file->Folder.File("bench.txt");
        WriteTextFile(file->Name, FormSectionName, Keys);
    }
    return *file;
}

void KitImport(benchmark::State& State, int Keys)
{
    const TTextFile& file = TextFile(Keys);
    bool imported = true;
    int entries = 0;
    for (auto _ : State) {
        State.PauseTiming();
        // Each iteration imports into a new setup, as otherwise later ones would meet the texts of
        // the first. Building and destroying it happens with the clock stopped.
        auto setup = std::make_unique<TBenchSetup>(PanelsFor(Keys), false);
        State.ResumeTiming();
        // Import stands left of &&, so it still runs after a failure, and one failure is
        // remembered to the end.
        imported = setup->Glotter()->Import(file.Name, FormSectionName, nullptr) && imported;
        State.PauseTiming();
        entries = setup->Glotter()->Languages()->Count();
        setup.reset();
        State.ResumeTiming();
    }
    if (!imported || entries < Keys) State.SkipWithError("the import lost keys");
}

struct TIniEntry {
    AnsiString Section;
    AnsiString Key;
    AnsiString Value;
};

// Copies the three strings into the vector, because inih reuses its buffers for the following
// lines. The result 1 tells inih that the line was accepted; 0 would make it report an error.
int KeepIniEntry(void* User, const char* Section, const char* Key, const char* Value)
{
    static_cast<std::vector<TIniEntry>*>(User)->push_back({Section, Key, Value});
    return 1;
}

void PeerImport(benchmark::State& State, int Keys)
{
    const TTextFile& file = TextFile(Keys);
    std::vector<TIniEntry> entries;
    for (auto _ : State) {
        // Without this the entries of all iterations would pile up and the count checked after the
        // loop would be too high.
        entries.clear();
        if (ini_parse(file.Name.c_str(), KeepIniEntry, &entries) != 0) State.SkipWithError("inih failed");
    }
    if (entries.size() != static_cast<size_t>(Keys)) State.SkipWithError("inih lost keys");
}

// A store of Texts texts over the form's slots, ten thousand a language.
std::unique_ptr<TBenchSetup> ExportSetup(int Texts)
{
    // Text i goes to language i / 10,000 and slot i % 10,000: text 12,345 is slot 2,345 of the
    // second language. The panels must therefore provide a slot for each text of one language.
    auto setup = std::make_unique<TBenchSetup>(PanelsFor(Texts), false);
    TGlotter* glotter = setup->Glotter();
    const auto& slots = setup->Slots();
    for (int i = 0; i < Texts; ++i) {
        AnsiString language = TextFileLanguage(i / KeysPerLanguage);
        // The language is added at its first text, so that the lookup for LanguageID below finds
        // it.
        if (glotter->FindLanguage(language, true) < 0) glotter->AddLanguage(language, nullptr);
        const TBoundSlot& slot = slots[static_cast<size_t>(i % KeysPerLanguage)];
        PLangText entry = nullptr;
        glotter->MakeNew(entry);
        entry->Kind = rkProperty;
        entry->LanguageID = glotter->FindLanguage(language, true);
        entry->ComponentName = slot.Panel->Name();
        entry->PropName = SlotProperty(slot.Slot);
        entry->ObjectNr = SlotObjectNr(slot.Slot);
        entry->Text = language + " " + slot.MsgId;
        glotter->Languages()->Add(entry);
    }
    return setup;
}

void KitExport(benchmark::State& State, int Texts)
{
    TScratchDir folder;
    AnsiString name = folder.File("export.txt");
    // Filled once, outside the timed loop, so only the export itself is measured.
    auto setup = ExportSetup(Texts);
    bool exported = true;
    for (auto _ : State) {
        State.PauseTiming();
        // Removes the previous iteration's output off the clock, so that each export starts
        // without a target file.
        DeleteFile(name);
        State.ResumeTiming();
        exported = setup->Glotter()->Export(name, FormSectionName, nullptr) && exported;
    }
    if (!exported) State.SkipWithError("the export failed");
}

void Put(const AnsiString& Text, FILE* File) { std::fwrite(Text.data(), 1, Text.size(), File); }

// The same lines as the export, section by section, with the stdio buffer.
void WriteLines(const TGlotter* Glotter, FILE* File)
{
    // Indexed by LanguageID, which must stay below 64. The names are gathered in a pass of their
    // own, so a heading can be written wherever the language's entry stands in the list.
    std::vector<AnsiString> names(64);
    for (PLangText entry : *Glotter->Languages())
        if (entry->Kind == rkLanguage) names[static_cast<size_t>(entry->LanguageID)] = entry->Text;
    int section = -1;
    for (PLangText entry : *Glotter->Languages()) {
        if (entry->Kind != rkProperty) continue;
        // A heading is written whenever the language differs from that of the previous property,
        // so texts grouped by language get one heading each. The initial -1 gives the first
        // property its heading.
        if (entry->LanguageID != section) {
            section = entry->LanguageID;
            Put("\n[" + AnsiString(FormSectionName) + "." + names[static_cast<size_t>(section)] + "]\n",
                File);
        }
        Put(entry->ComponentName, File);
        std::fputc('.', File);
        Put(entry->PropName, File);
        // A negative ObjectNr means no suffix; 3 gives a line such as Panel.Prop%3=Text.
        if (entry->ObjectNr >= 0) std::fprintf(File, "%%%d", entry->ObjectNr);
        std::fputc('=', File);
        Put(entry->Text, File);
        std::fputc('\n', File);
    }
}

void PeerExport(benchmark::State& State, int Texts)
{
    TScratchDir folder;
    AnsiString name = folder.File("export.txt");
    auto setup = ExportSetup(Texts);
    for (auto _ : State) {
        State.PauseTiming();
        DeleteFile(name);
        State.ResumeTiming();
        FILE* file = std::fopen(name.c_str(), "wb");
        WriteLines(setup->Glotter(), file);
        // Closing flushes what stdio still buffers, so it belongs to the timed work, and a write
        // that fails only then shows up in its result.
        if (std::fclose(file) != 0) State.SkipWithError("fwrite failed");
    }
}

} // namespace

// Both rows compare at 100,000, which is also the last growth size. The kit's runs at 1,000 and
// 10,000 texts stay within one language, while the largest spans ten.
void AddTextFileRows()
{
    AddRow({"Import a text file of 100,000 keys", "Import", "inih parsing the same file", 3.0, 100000,
        KitImport, PeerImport});
    AddRow(
        {"Export 100,000 texts", "Export", "fwrite of the same lines", 3.0, 100000, KitExport, PeerExport});
}

} // namespace bench
