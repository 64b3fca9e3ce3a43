// Rows of the shared language file: loading one section, saving one section, and
// the sound-alike lookup over every section, against a gettext switch, plain reads and cp.
#include "bench/BenchRows.h"

#include <fcntl.h>
#include <libintl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <memory>

#include "bench/BenchFiles.h"
#include "bench/BenchForm.h"
#include "bench/PeerTable.h"

extern char** environ;
// NOTE: GNU gettext's documented way to make a changed LANGUAGE take effect.
extern "C" int _nl_msg_cat_cntr;

namespace bench {

namespace {

constexpr int PanelsPerSection = BenchTextsPerSection / 2 / SlotsPerPanel;

struct TLanguageFile {
    TScratchDir Folder;
    AnsiString Name;
    TLanguageFileLayout Layout;
    int Middle = 0;
};

// A file of Entries texts in sections of a hundred; the section in the middle is the one used.
const TLanguageFile& LanguageFile(int Entries)
{
    static std::map<int, std::unique_ptr<TLanguageFile>> files;
    auto& file = files[Entries];
    if (!file) {
        file = std::make_unique<TLanguageFile>();
        file->Name = file->Folder.File("BENCH.LAN");
        int sections = Entries / BenchTextsPerSection;
        file->Layout = WriteLanguageFile(file->Name, sections, BenchTextsPerSection);
        file->Middle = sections / 2;
    }
    return *file;
}

void KitLoad(benchmark::State& State, int Entries)
{
    const TLanguageFile& file = LanguageFile(Entries);
    TBenchSetup setup(PanelsPerSection, false);
    bool found = true;
    for (auto _ : State)
        found = setup.Glotter()->LoadFromFile(file.Name, FormSection(file.Middle)) && found;
    if (!found || setup.Glotter()->Languages()->Count() < BenchTextsPerSection)
        State.SkipWithError("the section was not loaded");
}

// The 100 texts of a section as a gettext program holds them: msgids of the design
// texts, in catalogues of both languages.
struct TSectionCatalogues {
    TScratchDir Folder;
    AnsiString Domain = "load" + std::to_string(BenchTextsPerSection);
    std::vector<AnsiString> MsgIds;

    TSectionCatalogues()
    {
        int panels = BenchTextsPerSection / SlotsPerPanel;
        BuildCatalogues(Folder.Path(), Domain, panels);
        bindtextdomain(Domain.c_str(), Folder.Path().c_str());
        for (int panel = 0; panel < panels; ++panel)
            for (int slot = 0; slot < SlotsPerPanel; ++slot)
                MsgIds.push_back(DesignText(panel, slot));
    }
};

// What a program without the kit does to show a section's texts in another
// language: switch to the other catalogue and translate each text.
void PeerLoad(benchmark::State& State, int /*Entries*/)
{
    static TSectionCatalogues catalogues;
    int language = 0;
    const char* last = nullptr;
    for (auto _ : State) {
        language = 1 - language;
        setenv("LANGUAGE", LanguageCodes[language], 1);
        ++_nl_msg_cat_cntr;
        for (const AnsiString& msgId : catalogues.MsgIds) {
            last = dgettext(catalogues.Domain.c_str(), msgId.c_str());
            benchmark::DoNotOptimize(last);
        }
    }
    if (!last
        || TranslatedText(language, BenchTextsPerSection / SlotsPerPanel - 1, SlotsPerPanel - 1) != last)
        State.SkipWithError("gettext did not find the catalogue");
}

// The physical limit of a load: reading the section's bytes, which builds nothing.
void RawLoad(benchmark::State& State, int Entries)
{
    const TLanguageFile& file = LanguageFile(Entries);
    int64_t begin = file.Layout.PayloadBegin[static_cast<size_t>(file.Middle)];
    int64_t end = file.Layout.PayloadEnd[static_cast<size_t>(file.Middle)];
    AnsiString bytes;
    for (auto _ : State) {
        int handle = open(file.Name.c_str(), O_RDONLY);
        bytes.resize(static_cast<size_t>(end - begin));
        if (pread(handle, bytes.data(), bytes.size(), begin) != static_cast<ssize_t>(bytes.size()))
            State.SkipWithError("short read");
        close(handle);
        benchmark::DoNotOptimize(bytes.data());
    }
}

void KitSave(benchmark::State& State, int Entries)
{
    const TLanguageFile& file = LanguageFile(Entries);
    TBenchSetup setup(PanelsPerSection, false);
    AnsiString section = FormSection(file.Middle);
    if (!setup.Glotter()->LoadFromFile(file.Name, section)) State.SkipWithError("the section was not loaded");
    bool saved = true;
    for (auto _ : State)
        saved = setup.Glotter()->SaveToFile(file.Name, section) && saved;
    if (!saved || ReadFileBytes(file.Name).size() != static_cast<size_t>(file.Layout.Size))
        State.SkipWithError("the save changed the file");
}

bool Copy(const AnsiString& Source, const AnsiString& Target)
{
    const char* arguments[] = {"cp", Source.c_str(), Target.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "cp", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0)
        return false;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    // The kit forces its new file to the disk before the rename; a fair copy does too.
    int handle = open(Target.c_str(), O_WRONLY);
    if (handle < 0) return false;
    bool synced = fsync(handle) == 0;
    return close(handle) == 0 && synced;
}

void PeerSave(benchmark::State& State, int Entries)
{
    const TLanguageFile& file = LanguageFile(Entries);
    AnsiString copy = file.Folder.File("COPY.LAN");
    for (auto _ : State)
        if (!Copy(file.Name, copy)) State.SkipWithError("cp failed");
}

void KitLookup(benchmark::State& State, int Entries)
{
    const TLanguageFile& file = LanguageFile(Entries);
    TBenchSetup setup(PanelsPerSection, false);
    setup.Glotter()->SetLanguageFile(file.Name);
    TStringList found;
    for (auto _ : State) {
        found.Clear();
        AnsiString text = TranslatedText(0, 1, 0);
        setup.Glotter()->GetExternalStrings(1, PanelName(1), "Caption", text, true, &found);
    }
    if (found.Count() < file.Middle) State.SkipWithError("the lookup found too little");
}

void PeerLookup(benchmark::State& State, int Entries)
{
    const TLanguageFile& file = LanguageFile(Entries);
    AnsiString bytes;
    for (auto _ : State) {
        int handle = open(file.Name.c_str(), O_RDONLY);
        bytes.resize(static_cast<size_t>(file.Layout.Size));
        if (read(handle, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            State.SkipWithError("short read");
        close(handle);
        benchmark::DoNotOptimize(bytes.data());
    }
}

} // namespace

void AddLanguageFileRows()
{
    AddRow({"Load 1 of 1,000 sections of 100 texts", "LoadFromFile",
        "LANGUAGE switched to the other .mo + dgettext of 100 texts", 3.0, 100000, KitLoad, PeerLoad,
        "reading the section's bytes", RawLoad});
    AddRow({"Save 1 of 1,000 sections of 100 texts", "SaveToFile", "cp of the whole file + fsync", 2.0,
        100000, KitSave, PeerSave});
    AddRow({"Sound-alike lookup over 1,000 sections", "GetExternalStrings", "reading the whole file", 3.0,
        100000, KitLookup, PeerLookup});
}

} // namespace bench
