// Rows of the Language Editor: the form list over the sections of a language file,
// against walking the same headers with plain reads, and the outline of one
// language's texts, against one pass over the store that builds the same strings.
#include "bench/BenchRows.h"

#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <memory>

#include "bench/BenchFiles.h"
#include "bench/BenchForm.h"
#include "bench/PeerTable.h"
#include "controls/Mcombbox.h"
#include "editor/Langedit.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Outline.h"

namespace bench {

namespace {

struct THeaderFile {
    TScratchDir Folder;
    AnsiString Name;
    int Sections = 0;
};

// A language file of Entries texts in sections of a hundred.
const THeaderFile& HeaderFile(int Entries)
{
    static std::map<int, std::unique_ptr<THeaderFile>> files;
    auto& file = files[Entries];
    if (!file) {
        file = std::make_unique<THeaderFile>();
        file->Name = file->Folder.File("FORMS.LAN");
        file->Sections = Entries / BenchTextsPerSection;
        WriteLanguageFile(file->Name, file->Sections, BenchTextsPerSection);
    }
    return *file;
}

void KitFormList(benchmark::State& State, int Entries)
{
    const THeaderFile& file = HeaderFile(Entries);
    TBenchSetup setup(1, false);
    setup.Glotter()->SetLanguageFile(file.Name);
    auto editor = std::make_unique<TLangEditorForm>(nullptr);
    editor->FGlotter = setup.Glotter();
    for (auto _ : State)
        editor->UpdateFormList();
    // The edited form's own section is not in the file, so every section is listed.
    if (editor->FormList->Items()->Count() != file.Sections + 1)
        State.SkipWithError("the list is incomplete");
    editor->FGlotter = nullptr;
}

bool ReadExactly(int Handle, void* Buffer, size_t Count, off_t At)
{
    return pread(Handle, Buffer, Count, At) == static_cast<ssize_t>(Count);
}

// The headers read one field at a time, as any reader of the format must.
void PeerFormList(benchmark::State& State, int Entries)
{
    const THeaderFile& file = HeaderFile(Entries);
    std::vector<AnsiString> names;
    for (auto _ : State) {
        names.clear();
        int handle = open(file.Name.c_str(), O_RDONLY);
        uint8_t length = 0;
        off_t at = 0;
        ReadExactly(handle, &length, 1, at);
        at += 1 + length;
        for (;;) {
            int16_t marker = 0;
            int32_t end = 0;
            if (!ReadExactly(handle, &marker, 2, at) || marker != 1) break;
            if (!ReadExactly(handle, &end, 4, at + 2) || !ReadExactly(handle, &length, 1, at + 6)) break;
            AnsiString name(length, '\0');
            if (!ReadExactly(handle, name.data(), length, at + 7)) break;
            names.push_back(std::move(name));
            at = end;
        }
        close(handle);
    }
    if (static_cast<int>(names.size()) != file.Sections + 1) State.SkipWithError("the walk is incomplete");
}

// Entries texts of one language (and as many of another and the design texts).
struct TOutlineSetup {
    explicit TOutlineSetup(int Entries)
        : Setup(Entries / SlotsPerPanel, true)
        , Editor(std::make_unique<TLangEditorForm>(nullptr))
        , Outline(std::make_unique<TOutline>(nullptr))
    {
        Editor->FGlotter = Setup.Glotter();
    }
    ~TOutlineSetup() { Editor->FGlotter = nullptr; }

    TBenchSetup Setup;
    std::unique_ptr<TLangEditorForm> Editor;
    std::unique_ptr<TOutline> Outline;
};

void KitAddUsedProp(benchmark::State& State, int Entries)
{
    TOutlineSetup setup(Entries);
    TCustomOutline* outline = setup.Outline.get();
    for (auto _ : State)
        setup.Editor->AddUsedProp(outline, Languages[0], false);
    if (outline->ItemCount() != Entries + Entries / SlotsPerPanel)
        State.SkipWithError("the outline is incomplete");
}

// One pass over the store that builds each node's path as the outline shows it.
void PeerAddUsedProp(benchmark::State& State, int Entries)
{
    TOutlineSetup setup(Entries);
    TGlotter* glotter = setup.Setup.Glotter();
    const int id = glotter->FindLanguage(Languages[0], true);
    std::vector<std::pair<AnsiString, AnsiString>> nodes;
    for (auto _ : State) {
        nodes.clear();
        TLangTextList* store = glotter->Languages();
        for (int i = 0; i < store->Count(); ++i) {
            PLangText entry = store->Items(i);
            if (entry->Kind != rkProperty || entry->LanguageID != id) continue;
            AnsiString label = entry->PropName;
            if (entry->ObjectNr >= 0)
                label += entry->PropName.str() == "Font" ? AnsiString(".Name")
                                                         : " " + IntToStr(entry->ObjectNr);
            nodes.emplace_back(entry->ComponentName, std::move(label));
        }
        benchmark::DoNotOptimize(nodes.data());
    }
    if (static_cast<int>(nodes.size()) != Entries) State.SkipWithError("the pass found too little");
}

} // namespace

void AddEditorRows()
{
    AddRow({"Form list over 1,000 sections", "UpdateFormList", "pread of every section header", 3.0, 100000,
        KitFormList, PeerFormList});
    AddRow({"Outline of 10,000 texts of one language", "AddUsedProp", "one pass building the node texts", 3.0,
        10000, KitAddUsedProp, PeerAddUsedProp});
}

} // namespace bench
