// glotter check LANFILE [SECTION] [--json] [--fail-missing]: translation coverage;
// with --lint the faults of the translations (Lint.h); with --layout FORMFILE...
// the texts that do not fit their controls (LayoutCommand.h).
//
// The translated slots of a form section are the slots that any language other
// than the design language has a text for. Each such language is measured against
// them, and against the user strings that any other language of the section has.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <set>

#include "apps/glotter/Commands.h"
#include "apps/glotter/FileArguments.h"
#include "apps/glotter/FormFileSource.h"
#include "apps/glotter/LanguageFileReader.h"
#include "apps/glotter/LayoutCommand.h"
#include "apps/glotter/Lint.h"
#include "apps/glotter/Output.h"
#include "apps/glotter/Progress.h"
#include "apps/glotter/SlotLabels.h"
#include "engine/Glotter.h"

namespace {

// Measures how completely each language covers the translated texts of a language file, or of the
// texts a form file keeps inside, and reports it as text or JSON. RunCheck first hands over to the
// layout or lint run when one is asked for. Otherwise the languages are read first, then each
// section's texts go into a store of their own, TSectionTexts gathers them in one pass, and its
// Measure compares one language at a time with the result. Printing and exit status both work from
// the same list of TSectionCoverage, so all measuring is done before anything is printed.
struct TCheckOptions {
    AnsiString LanFile;
    AnsiString Section;
    bool Json = false;
    bool FailMissing = false;
    bool Lint = false;
    AnsiString FailOn;
    std::vector<std::string> Forms;
    TLayoutOptions Layout;
};

// ID 0 is the design language. It stays in the language lists, so that its user strings count, but
// MeasureStore makes no coverage for it.
struct TLanguageRef {
    int ID;
    AnsiString Name;
};

// Covered counts slots only, so Covered plus the size of Missing equals the section's Slots. User
// strings have no such count and appear only when they are missing.
struct TCoverage {
    TLanguageRef Language;
    int Covered = 0;
    std::vector<AnsiString> Missing;
    std::vector<AnsiString> MissingStrings;
};

struct TSectionCoverage {
    AnsiString Name;
    int Slots = 0;
    std::vector<TCoverage> Languages;
};

// What the texts of one section hold, by language.
class TSectionTexts {
public:
    // Languages decides which texts count: an entry whose language ID is not in the list is left
    // out altogether.
    TSectionTexts(TGlotter& Glotter, const std::vector<TLanguageRef>& Languages);

    int SlotCount() const { return static_cast<int>(FSlots.size()); }
    TCoverage Measure(const TLanguageRef& Language) const;

private:
    struct TLabelledSlot {
        TSlot Slot;
        AnsiString Label;
    };

    // FSlots and FStrings are vectors so that missing texts are listed in the order in which the
    // store first shows them. The two sets below answer whether a given language has a given text.
    std::vector<TLabelledSlot> FSlots;
    std::vector<AnsiString> FStrings;
    std::set<std::pair<int, TSlot>> FSlotsByLanguage;
    std::set<std::pair<int, AnsiString>> FStringsByLanguage;
};

// With languages 0, 1 and 2, take a slot A that has texts in 0 and 1, and a slot B that has one in
// 0 alone. FSlots then holds A only: language 1 covers 1 of 1, language 2 covers 0 of 1 and misses
// A, and B counts for nobody.
TSectionTexts::TSectionTexts(TGlotter& Glotter, const std::vector<TLanguageRef>& Languages)
{
    std::set<int> known;
    for (const TLanguageRef& language : Languages)
        known.insert(language.ID);
    std::set<TSlot> slots;
    std::set<AnsiString> strings;
    for (PLangText entry : *Glotter.Languages()) {
        if (!entry || entry->Kind != rkProperty || known.count(entry->LanguageID) == 0) continue;
        // User strings are told apart before SlotOf is asked, and they follow another rule: a
        // string that only the design language has still enters FStrings, so every other language
        // is then missing it.
        if (entry->IsUserString()) {
            AnsiString key = UserStringKey(entry);
            FStringsByLanguage.insert({entry->LanguageID, key});
            // insert answers whether the key is new, so a string found in several languages is
            // listed once, at its first place.
            if (strings.insert(key).second) FStrings.push_back(key);
            continue;
        }
        TSlot slot = SlotOf(entry);
        FSlotsByLanguage.insert({entry->LanguageID, slot});
        // The slot is recorded for its language above in any case, but joins the slots to be
        // translated only when the language is not 0. The label comes from the first such entry.
        if (entry->LanguageID != 0 && slots.insert(slot).second)
            FSlots.push_back({slot, SlotLabel(nullptr, entry)});
    }
}

// Walks the section's slots and strings and looks each one up under this language's ID. A section
// without translated slots gives 0 covered and nothing missing, which still reads as complete when
// no strings are missing either.
TCoverage TSectionTexts::Measure(const TLanguageRef& Language) const
{
    TCoverage coverage;
    coverage.Language = Language;
    for (const TLabelledSlot& slot : FSlots) {
        if (FSlotsByLanguage.count({Language.ID, slot.Slot}) > 0)
            ++coverage.Covered;
        else
            coverage.Missing.push_back(slot.Label);
    }
    for (const AnsiString& key : FStrings)
        if (FStringsByLanguage.count({Language.ID, key}) == 0) coverage.MissingStrings.push_back(key);
    return coverage;
}

// Reads the file's languages into a store that lives only for this call, and copies out ID and
// name, so the result does not depend on the store. The same list then serves every section.
std::vector<TLanguageRef> FileLanguages(TLanguageFileReader& File)
{
    TFileGlotter glotter;
    File.ReadLanguages(*glotter);
    std::vector<TLanguageRef> languages;
    for (PLangText entry : *glotter->Languages())
        if (entry && entry->Kind == rkLanguage) languages.push_back({entry->LanguageID, entry->Text});
    return languages;
}

TSectionCoverage MeasureStore(
    TGlotter& Glotter, const AnsiString& Name, const std::vector<TLanguageRef>& Languages)
{
    TSectionTexts texts(Glotter, Languages);
    TSectionCoverage coverage;
    coverage.Name = Name;
    coverage.Slots = texts.SlotCount();
    for (const TLanguageRef& language : Languages)
        if (language.ID != 0) coverage.Languages.push_back(texts.Measure(language));
    return coverage;
}

// Each section gets a fresh store. With a shared one, the texts of an earlier section would count
// as slots of the next.
TSectionCoverage MeasureSection(
    TLanguageFileReader& File, const TSectionInfo& Section, const std::vector<TLanguageRef>& Languages)
{
    TFileGlotter glotter;
    File.ReadTexts(*glotter, Section);
    return MeasureStore(*glotter, Section.Name, Languages);
}

// The TGlotter components of a form file that keep their texts in LanguagesData,
// each measured as the section of its texts; Section chooses one.
bool MeasureFormFile(const TCheckOptions& Options, std::vector<TSectionCoverage>& Coverage)
{
    TFormFileSource source(Options.LanFile);
    if (!source.Open()) return false;
    for (const TEmbeddedGlotter& embedded : source.Form().Glotters()) {
        // A TGlotter that names a LanguageFile is passed over, as its texts are not in this form
        // file.
        if (!embedded.LanguageFile.empty()
            || (!Options.Section.empty() && embedded.SectionName != Options.Section))
            continue;
        TFileGlotter glotter;
        source.ReadStore(*glotter, embedded);
        // Here the languages come from the component's own store, so two TGlotters of one form may
        // be measured against different languages.
        std::vector<TLanguageRef> languages;
        for (PLangText entry : *glotter->Languages())
            if (entry && entry->Kind == rkLanguage) languages.push_back({entry->LanguageID, entry->Text});
        Coverage.push_back(MeasureStore(*glotter, embedded.SectionName, languages));
    }
    if (!Coverage.empty()) return true;
    if (!Options.Section.empty())
        throw EToolError(Options.LanFile + " has no form section " + Options.Section);
    throw EToolError(Options.LanFile + " has no TGlotter that keeps its texts in LanguagesData");
}

// The pointers lead to the reader's own section records, so File has to outlive the result. The
// section that lists the languages holds no form texts: it is left out of the full list, and
// asking for it by name fails like an unknown section.
std::vector<const TSectionInfo*> ChosenSections(const TLanguageFileReader& File, const AnsiString& Section)
{
    std::vector<const TSectionInfo*> sections;
    if (!Section.empty()) {
        const TSectionInfo* section = File.FindSection(Section);
        if (!section || Section == LanguagesSectionName)
            throw EToolError(File.FileName() + " has no form section " + Section);
        sections.push_back(section);
        return sections;
    }
    for (const TSectionInfo& section : File.Sections())
        if (section.Name != LanguagesSectionName) sections.push_back(&section);
    return sections;
}

TJson TextsJson(const std::vector<AnsiString>& Texts)
{
    // Starting from an explicit array keeps an empty list a list in the output.
    TJson list = TJson::array();
    for (const AnsiString& text : Texts)
        list.push_back(JsonText(text));
    return list;
}

TJson CheckJson(const std::vector<TSectionCoverage>& Sections)
{
    TJson sections = TJson::array();
    for (const TSectionCoverage& section : Sections) {
        TJson languages = TJson::array();
        for (const TCoverage& coverage : section.Languages)
            languages.push_back({{"id", coverage.Language.ID}, {"name", JsonText(coverage.Language.Name)},
                {"covered", coverage.Covered}, {"missing", TextsJson(coverage.Missing)},
                {"missingStrings", TextsJson(coverage.MissingStrings)}});
        sections.push_back(
            {{"name", JsonText(section.Name)}, {"slots", section.Slots}, {"languages", languages}});
    }
    return TJson {{"sections", sections}};
}

// Prints one indented line such as "missing: A, B", or nothing at all for an empty list. The
// separator starts as a space and becomes a comma after the first item.
void PrintList(const char* Title, const std::vector<AnsiString>& Items)
{
    if (Items.empty()) return;
    std::cout << "    " << Title << ":";
    const char* separator = " ";
    for (const AnsiString& item : Items) {
        std::cout << separator << item;
        separator = ", ";
    }
    std::cout << "\n";
}

void PrintCheck(const std::vector<TSectionCoverage>& Sections)
{
    for (const TSectionCoverage& section : Sections) {
        std::cout << section.Name << ": " << section.Slots << " translated slots\n";
        for (const TCoverage& coverage : section.Languages) {
            std::cout << "  " << coverage.Language.Name << " (" << coverage.Language.ID
                      << "): " << coverage.Covered << " of " << section.Slots << " covered";
            // Complete needs both lists empty, so a language can show "3 of 3 covered" without
            // "complete" when it lacks a user string.
            bool complete = coverage.Missing.empty() && coverage.MissingStrings.empty();
            std::cout << (complete ? ", complete\n" : "\n");
            PrintList("missing", coverage.Missing);
            PrintList("missing strings", coverage.MissingStrings);
        }
    }
}

// Adds up over sections and languages, so one slot that two languages lack counts as 2.
int CountMissing(const std::vector<TSectionCoverage>& Sections)
{
    int missing = 0;
    for (const TSectionCoverage& section : Sections)
        for (const TCoverage& coverage : section.Languages)
            missing += static_cast<int>(coverage.Missing.size() + coverage.MissingStrings.size());
    return missing;
}

// Missing texts change the exit status only with --fail-missing; otherwise they are merely listed
// and the status is success.
int MissingStatus(const TCheckOptions& Options, const std::vector<TSectionCoverage>& Coverage)
{
    int missing = CountMissing(Coverage);
    if (Options.FailMissing && missing > 0) {
        ReportError(std::to_string(missing) + " translations are missing");
        return ExitFailure;
    }
    return ExitSuccess;
}

// With --layout the positional arguments are form files too.
int RunLayoutCheck(const TCheckOptions& Options, const TLayoutRunner& Runner)
{
    if (!Runner) throw EToolError("this build of the tool has no windows for --layout");
    // Options is shared and const, so the file list is put together in a copy.
    TLayoutOptions layout = Options.Layout;
    // Each file goes in at the front, so SECTION is inserted before LANFILE to end up behind it.
    // With LANFILE a, SECTION b and --layout c the list grows from c to b, c and then to a, b, c,
    // the order of the command line.
    for (const AnsiString& file : {Options.Section, Options.LanFile})
        if (!file.empty()) layout.Forms.insert(layout.Forms.begin(), file);
    layout.Json = Options.Json;
    for (const std::string& file : layout.Forms)
        RequireNoDirectory(file);
    return Runner(layout);
}

int RunCheck(const TCheckOptions& Options, const TLayoutRunner& Runner)
{
    SetJsonOutput(Options.Json);
    // Comes before the check of LanFile, which may be empty when --layout names the files.
    if (!Options.Layout.Forms.empty()) return RunLayoutCheck(Options, Runner);
    RequireNoDirectory(Options.LanFile);
    if (Options.Lint)
        return RunLint({Options.LanFile, Options.Section, Options.Forms, Options.Json, Options.FailOn});
    if (IsEmbeddingFormFile(Options.LanFile)) {
        std::vector<TSectionCoverage> coverage;
        if (!MeasureFormFile(Options, coverage)) return ExitFailure;
        int status = MissingStatus(Options, coverage);
        if (Options.Json) return PrintJsonResult(CheckJson(coverage), status);
        PrintCheck(coverage);
        return status;
    }
    TLanguageFileReader file(Options.LanFile);
    if (!file.Open()) return ExitFailure;
    if (!file.HasBanner()) throw EToolError(NotALanguageFileMessage(Options.LanFile));
    std::vector<TSectionCoverage> coverage;
    // Damage known after opening does not stop the run: the sections that can be read are still
    // measured and printed, but the exit status becomes a failure.
    AnsiString damage = file.Damage();
    // Follows the reading so that the handler can name the place where it broke off. It starts as
    // the languages section because that one is read first.
    AnsiString reading = LanguagesSectionName;
    try {
        std::vector<TLanguageRef> languages = FileLanguages(file);
        std::vector<const TSectionInfo*> sections = ChosenSections(file, Options.Section);
        // Lives inside the try block, so the progress display is gone before errors and results
        // are written.
        TProgress progress("check", static_cast<int>(sections.size()));
        for (const TSectionInfo* section : sections) {
            reading = section->Name;
            progress.Step(reading);
            coverage.push_back(MeasureSection(file, *section, languages));
        }
    } catch (const EStreamError&) {
        // Sections measured before the break stay in the coverage and are still printed.
        damage = "section " + reading + " is cut off";
    }
    int status = ExitSuccess;
    if (!damage.empty()) {
        ReportError(DamagedMessage(Options.LanFile, damage));
        status = ExitFailure;
    } else {
        // Asked only for an undamaged file, since a count of missing texts from a partly read file
        // would be too low or misleading.
        status = MissingStatus(Options, coverage);
    }
    if (Options.Json) return PrintJsonResult(CheckJson(coverage), status);
    PrintCheck(coverage);
    return status;
}

} // namespace

TCommand AddCheckCommand(CLI::App& App, TLayoutRunner Layout)
{
    // The parser writes into these options through references and the action reads them after this
    // function has returned, so the callbacks share ownership of them.
    auto options = std::make_shared<TCheckOptions>();
    CLI::App* command = App.add_subcommand("check", "Show how far each language covers the translated texts");
    command->add_option("LANFILE", options->LanFile,
        "The language file, or a form file whose TGlotter keeps its texts in LanguagesData");
    command->add_option(
        "SECTION", options->Section, "Check only this form section, such as TAboutFormGlotter1");
    command->add_flag("--json", options->Json, "Write one JSON document");
    command->add_flag("--fail-missing", options->FailMissing, "Exit with status 1 when anything is missing");
    CLI::Option* lint = command->add_flag("--lint", options->Lint,
        "Find faults of the translations: placeholders, references, messages, types, whitespace, "
        "accelerators");
    command
        ->add_option("--fail-on", options->FailOn, "With --lint: exit with status 1 on a finding this grave")
        ->check(CLI::IsMember({"warning", "error"}))
        ->needs(lint);
    // Takes one value each time it is given; without allow_extra_args(false) a list option would
    // also swallow positional arguments that follow it.
    command
        ->add_option("--form", options->Forms,
            "With --lint: a form file whose texts the language file translates (repeatable)")
        ->allow_extra_args(false)
        ->type_name("FORMFILE")
        ->needs(lint);
    // Takes several files in a row, unlike --form. A file given before the option lands in LANFILE
    // or SECTION, and RunLayoutCheck puts it back into the list.
    CLI::Option* layout = command
                              ->add_option("--layout", options->Layout.Forms,
                                  "Load these form files in windows, translate each into its languages and "
                                  "report every text that does not fit its control")
                              ->type_name("FORMFILE")
                              ->excludes(lint);
    command
        ->add_option("--language", options->Layout.Languages,
            "With --layout: only this language (repeatable; default: every language of each form)")
        ->allow_extra_args(false)
        ->type_name("NAME")
        ->needs(layout);
    command
        ->add_option("--screenshots", options->Layout.Screenshots,
            "With --layout: save each form per language as DIR/FORM-LANGUAGE.png, the controls whose "
            "text does not fit outlined in red")
        ->type_name("DIR")
        ->needs(layout);
    command
        ->add_option("--exe-dir", options->Layout.ExeDir,
            "With --layout: the folder that %EXEPATH% names (default: each form file's)")
        ->type_name("DIR")
        ->needs(layout);
    // LANFILE is required unless --layout names the files.
    command->parse_complete_callback([options] {
        if (options->LanFile.empty() && options->Layout.Forms.empty()) throw CLI::RequiredError("LANFILE");
    });
    return {command, [options, Layout] { return RunCheck(*options, Layout); }};
}
