// The sound-alike commands: soundex, and lookup of other forms' texts in a
// language file as the Language Editor and the copy-from dialog find them.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

#include "apps/glotter/Commands.h"
#include "apps/glotter/LanguageFileReader.h"
#include "apps/glotter/Output.h"
#include "engine/Glotter.h"

namespace {

struct TSoundexOptions {
    std::vector<std::string> Texts;
};

struct TLookupOptions {
    AnsiString LanFile;
    AnsiString Section;
    AnsiString Language;
    AnsiString Sound;
    std::vector<std::string> Exact; // component and property
};

int RunSoundex(const TSoundexOptions& Options)
{
    for (const std::string& text : Options.Texts)
        std::cout << TGlotter::Soundex(text) << "\n";
    return ExitSuccess;
}

// A component of section Section: with no form, its form section name is its own name.
TFileGlotter SectionGlotter(const TLookupOptions& Options)
{
    TFileGlotter glotter;
    try {
        glotter->SetName(Options.Section);
    } catch (const EComponentError&) {
        throw EToolError(Options.Section + " is not the name of a form section");
    }
    try {
        glotter->SetLanguageFile(Options.LanFile);
    } catch (const EStreamError& e) {
        throw EToolError(DamagedMessage(Options.LanFile, e.Message()));
    }
    return glotter;
}

int RunLookup(const TLookupOptions& Options)
{
    {
        TLanguageFileReader file(Options.LanFile);
        if (!OpenSoundLanguageFile(file)) return ExitFailure;
    }
    TFileGlotter glotter = SectionGlotter(Options);
    if (glotter->LanguageFile().empty()) return ExitFailure;
    int id = glotter->FindLanguage(Options.Language, true);
    if (id < 0) throw EToolError(Options.LanFile + " has no language " + Options.Language);
    TBoxWatch watch;
    if (Options.Exact.empty()) {
        AnsiString text = Options.Sound;
        TStringList found;
        glotter->GetExternalStrings(id, "", "", text, true, &found);
        for (int i = 0; i < found.Count(); ++i)
            std::cout << found.Strings(i) << "\n";
        return watch.AnyShown() ? ExitFailure : ExitSuccess;
    }
    AnsiString text;
    glotter->GetExternalStrings(id, Options.Exact[0], Options.Exact[1], text, false, nullptr);
    if (watch.AnyShown()) return ExitFailure;
    if (text.empty()) {
        ReportError("no other form of " + Options.LanFile + " has a " + Options.Language + " text for "
            + Options.Exact[0] + "." + Options.Exact[1]);
        return ExitFailure;
    }
    std::cout << text << "\n";
    return ExitSuccess;
}

} // namespace

TCommand AddSoundexCommand(CLI::App& App)
{
    auto options = std::make_shared<TSoundexOptions>();
    CLI::App* command = App.add_subcommand("soundex", "Show the sound code of each text");
    command->add_option("TEXT", options->Texts, "The texts")->required();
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
    mode->require_option(1);
    return {command, [options] { return RunLookup(*options); }};
}
