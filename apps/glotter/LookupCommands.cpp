// The sound-alike commands: soundex, and lookup of other forms' texts in a
// language file as the Language Editor and the copy-from dialog find them.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

#include "apps/glotter/Commands.h"
#include "apps/glotter/FileArguments.h"
#include "apps/glotter/LanguageFileReader.h"
#include "apps/glotter/Output.h"
#include "engine/Glotter.h"

namespace {

struct TSoundexOptions {
    std::vector<std::string> Texts;
    bool Json = false;
};

struct TLookupOptions {
    AnsiString LanFile;
    AnsiString Section;
    AnsiString Language;
    AnsiString Sound;
    // Empty means a lookup by sound; otherwise it holds exactly the two values that the option
    // demands, so indexes 0 and 1 are valid.
    std::vector<std::string> Exact; // component and property
    bool Json = false;
};

int RunSoundex(const TSoundexOptions& Options)
{
    SetJsonOutput(Options.Json);
    // Filled only with --json; otherwise each code is printed as soon as it is computed.
    TJson codes = TJson::array();
    for (const std::string& text : Options.Texts) {
        AnsiString code = TGlotter::Soundex(text);
        if (Options.Json)
            codes.push_back({{"text", JsonText(text)}, {"code", JsonText(code)}});
        else
            std::cout << code << "\n";
    }
    if (Options.Json) return PrintJsonResult({{"codes", codes}}, ExitSuccess);
    return ExitSuccess;
}

// A component of section Section: with no form, its form section name is its own name.
TFileGlotter SectionGlotter(const TLookupOptions& Options)
{
    TFileGlotter glotter;
    try {
        glotter->SetName(Options.Section);
    } catch (const EComponentError&) {
        // The component error becomes an EToolError, so the user reads about the section argument
        // rather than about a component name.
        throw EToolError(Options.Section + " is not the name of a form section");
    }
    try {
        glotter->SetLanguageFile(Options.LanFile);
    } catch (const EStreamError& e) {
        // The stream error is reworded to name the language file, since its own message alone need
        // not say which file is damaged.
        throw EToolError(DamagedMessage(Options.LanFile, e.Message()));
    }
    return glotter;
}

// Echoes the query beside the results. Either "sound" or "exact" is present, never both, which
// tells a reader of the document which mode ran. "texts" is an array even when nothing was found.
TJson LookupJson(const TLookupOptions& Options, const std::vector<AnsiString>& Texts)
{
    TJson document {{"file", JsonText(Options.LanFile)}, {"section", JsonText(Options.Section)},
        {"language", JsonText(Options.Language)}};
    if (Options.Exact.empty())
        document["sound"] = JsonText(Options.Sound);
    else
        document["exact"]
            = {{"component", JsonText(Options.Exact[0])}, {"property", JsonText(Options.Exact[1])}};
    TJson texts = TJson::array();
    for (const AnsiString& text : Texts)
        texts.push_back(JsonText(text));
    document["texts"] = texts;
    return document;
}

// The texts found: every sound-alike, or the one text of a component's property.
// Empty after a file error was shown.
std::vector<AnsiString> LookUp(TGlotter& Glotter, int LanguageID, const TLookupOptions& Options, bool& Failed)
{
    // Must be created before the lookup: it remembers the box count at this point, and AnyShown
    // compares the later count with it.
    TBoxWatch watch;
    std::vector<AnsiString> texts;
    if (Options.Exact.empty()) {
        // A local copy, because Options is const and the call takes the text as a variable; in the
        // exact branch the same parameter brings the result back.
        AnsiString text = Options.Sound;
        TStringList found;
        Glotter.GetExternalStrings(LanguageID, "", "", text, true, &found);
        for (int i = 0; i < found.Count(); ++i)
            texts.push_back(found.Strings(i));
    } else {
        AnsiString text;
        Glotter.GetExternalStrings(LanguageID, Options.Exact[0], Options.Exact[1], text, false, nullptr);
        // An empty text counts as not found, so the exact lookup gives either one text or none.
        if (!text.empty()) texts.push_back(text);
    }
    // Lets the caller tell an empty result after a file error from a lookup that simply found
    // nothing.
    Failed = watch.AnyShown();
    return texts;
}

AnsiString NothingFoundMessage(const TLookupOptions& Options)
{
    AnsiString what = Options.Exact.empty() ? "that sounds like " + Options.Sound
                                            : "for " + Options.Exact[0] + "." + Options.Exact[1];
    return "no other form of " + Options.LanFile + " has a " + Options.Language + " text " + what;
}

int RunLookup(const TLookupOptions& Options)
{
    SetJsonOutput(Options.Json);
    RequireNoDirectory(Options.LanFile);
    {
        // The inner block ends the reader's life before SectionGlotter hands the same file to the
        // component. An early return here relies on the error having been reported already.
        TLanguageFileReader file(Options.LanFile);
        if (!OpenSoundLanguageFile(file)) return ExitFailure;
    }
    TFileGlotter glotter = SectionGlotter(Options);
    // The component can be left without a language file and without an exception; the lookup then
    // has nothing to search, so the command stops.
    if (glotter->LanguageFile().empty()) return ExitFailure;
    int id = glotter->FindLanguage(Options.Language, true);
    if (id < 0) throw EToolError(Options.LanFile + " has no language " + Options.Language);
    bool failed = false;
    std::vector<AnsiString> texts = LookUp(*glotter, id, Options, failed);
    // Tested before the empty result, so that a file error is not followed by a misleading message
    // that nothing was found.
    if (failed) return ExitFailure;
    int status = ExitSuccess;
    if (texts.empty()) {
        // Reported before the JSON document is printed, because PrintJsonResult takes its "error"
        // text from the first error reported.
        ReportError(NothingFoundMessage(Options));
        status = ExitFailure;
    }
    if (Options.Json) return PrintJsonResult(LookupJson(Options, texts), status);
    for (const AnsiString& text : texts)
        std::cout << text << "\n";
    return status;
}

} // namespace

TCommand AddSoundexCommand(CLI::App& App)
{
    // The parser writes into these fields after this function has returned. The lambda's copy of
    // the shared pointer keeps them alive until the command runs.
    auto options = std::make_shared<TSoundexOptions>();
    CLI::App* command = App.add_subcommand("soundex", "Show the sound code of each text");
    command->add_option("TEXT", options->Texts, "The texts")->required();
    command->add_flag("--json", options->Json, "Write one JSON document");
    return {command, [options] { return RunSoundex(*options); }};
}

TCommand AddLookupCommand(CLI::App& App)
{
    auto options = std::make_shared<TLookupOptions>();
    CLI::App* command = App.add_subcommand("lookup", "Find texts of the other forms of a language file");
    command->add_option("LANFILE", options->LanFile, "The language file")->required();
    command->add_option("SECTION", options->Section, "The form section that asks; its own texts are left out")
        ->required();
    command->add_option("--language", options->Language, "The language of the texts")
        ->required()
        ->type_name("NAME");
    CLI::Option_group* mode = command->add_option_group("mode", "What to look for (one of them)");
    mode->add_option("--sound", options->Sound, "List every caption or text that sounds like TEXT")
        ->type_name("TEXT");
    mode->add_option("--exact", options->Exact, "Show the text of this component and property")
        ->expected(2)
        ->type_name("COMPONENT PROPERTY");
    // Exactly one of --sound and --exact must be given; LookUp and LookupJson depend on this when
    // they choose the mode by whether Exact is empty.
    mode->require_option(1);
    command->add_flag("--json", options->Json, "Write one JSON document");
    return {command, [options] { return RunLookup(*options); }};
}
