// Rows of the translation pass and of capture, against gettext and plain RTTI reads.
#include "bench/BenchRows.h"

#include <libintl.h>

#include <map>
#include <memory>
#include <set>

#include "bench/BenchFiles.h"
#include "bench/BenchForm.h"
#include "bench/PeerTable.h"

// NOTE: GNU gettext's documented way to make a changed LANGUAGE take effect.
extern "C" int _nl_msg_cat_cntr;

namespace bench {

namespace {

// Hands out one setup for each slot count and keeps it until the program ends, so the rows of one
// size share a form and the cost of building it stays out of their timed loops. Slots should be a
// multiple of SlotsPerPanel, because the division drops any remainder.
TBenchSetup& TranslatedSetup(int Slots)
{
    static std::map<int, std::unique_ptr<TBenchSetup>> setups;
    auto& setup = setups[Slots];
    if (!setup) setup = std::make_unique<TBenchSetup>(Slots / SlotsPerPanel, true);
    return *setup;
}

AnsiString CatalogueDomain(int Slots)
{
    static TScratchDir folder;
    static std::set<int> built;
    AnsiString domain = "bench" + std::to_string(Slots);
    // insert reports true only for a size not seen before, so the catalogues are written and bound
    // once per size.
    if (built.insert(Slots).second) {
        BuildCatalogues(folder.Path(), domain, Slots / SlotsPerPanel);
        bindtextdomain(domain.c_str(), folder.Path().c_str());
    }
    return domain;
}

// Samples only the last slot, which a pass in slot order reaches last. The panel index counts from
// zero: three panels' worth of slots gives 3 - 1 = 2.
bool ShowsLanguage(const TBenchSetup& Setup, int Language)
{
    const TBoundSlot& last = Setup.Slots().back();
    int panel = static_cast<int>(Setup.Slots().size()) / SlotsPerPanel - 1;
    return ReadSlot(last) == TranslatedText(Language, panel, last.Slot);
}

void KitTranslate(benchmark::State& State, int Slots)
{
    TBenchSetup& setup = TranslatedSetup(Slots);
    for (auto _ : State) {
        // One iteration is two switches, as in PeerTranslate. Alternating languages makes each
        // pass change the texts, and the loop ends on index 1, which the check below expects.
        setup.Glotter()->Translate(Languages[0], false);
        setup.Glotter()->Translate(Languages[1], false);
    }
    if (!ShowsLanguage(setup, 1)) State.SkipWithError("the form does not show the last language");
}

void PeerTranslate(benchmark::State& State, int Slots)
{
    AnsiString domain = CatalogueDomain(Slots);
    TBenchSetup& setup = TranslatedSetup(Slots);
    for (auto _ : State) {
        for (const char* code : LanguageCodes) {
            setenv("LANGUAGE", code, 1);
            // Has to come after setenv and before the first dgettext, or gettext could answer from
            // the previous language.
            ++_nl_msg_cat_cntr;
            for (const TBoundSlot& slot : setup.Slots())
                WriteSlot(slot, dgettext(domain.c_str(), slot.MsgId.c_str()));
        }
    }
    if (!ShowsLanguage(setup, 1)) State.SkipWithError("gettext did not find the catalogue");
}

void KitCapture(benchmark::State& State, int Slots)
{
    TBenchSetup& setup = TranslatedSetup(Slots);
    // Fixes the starting language outside the timing, whatever an earlier row left on the shared
    // form.
    setup.Glotter()->Translate(Languages[0], false);
    for (auto _ : State)
        setup.Glotter()->UpdateDesignProperties();
}

void PeerCapture(benchmark::State& State, int Slots)
{
    TBenchSetup& setup = TranslatedSetup(Slots);
    std::vector<AnsiString> values(setup.Slots().size());
    for (auto _ : State) {
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = ReadSlot(setup.Slots()[i]);
        // Keeps the compiler from dropping reads whose results nobody uses.
        benchmark::DoNotOptimize(values.data());
    }
}

} // namespace

void AddTranslateRows()
{
    AddRow({"Switch 1,000 components x 10 slots", "Translate", "dgettext + the same RTTI writes", 1.0, 10000,
        KitTranslate, PeerTranslate});
    AddRow({"Capture 10,000 slots", "UpdateDesignProperties", "reading the slots through RTTI", 3.0, 10000,
        KitCapture, PeerCapture});
}

} // namespace bench
