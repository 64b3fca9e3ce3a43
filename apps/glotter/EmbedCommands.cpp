// The commands for texts that a form keeps inside, in the LanguagesData of its
// TGlotter: extract writes them into a translator's text file, embed reads them
// back into the form file. The text file is the one export and import use.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>

#include "apps/glotter/Commands.h"
#include "apps/glotter/FileArguments.h"
#include "apps/glotter/FileReplacement.h"
#include "apps/glotter/FormFileSource.h"
#include "apps/glotter/LanguageFileReader.h"
#include "apps/glotter/Output.h"
#include "apps/glotter/StoreNames.h"
#include "engine/Glotter.h"

namespace {

// Moves texts between the LanguagesData block of a form file and a translator's text file, in both
// directions. Both commands open the form, pick one TGlotter and read its texts into a store.
// Extract then exports that store to the text file or to standard output, while embed imports the
// text file into it and splices the newly written block into the form's text. The target is
// replaced only after the export or import has succeeded.
struct TEmbedOptions {
    AnsiString FormFile;
    AnsiString TextFile;
    AnsiString Glotter;
    TNames Languages;
};

// No names give a null filter, which stands for every language, rather than an empty list.
// RunEmbed passes the list from TextFileLanguages, which is never empty, so its filter is always
// set.
std::unique_ptr<TStringList> LanguageFilter(const TNames& Languages)
{
    if (Languages.empty()) return nullptr;
    auto filter = std::make_unique<TStringList>();
    for (const std::string& name : Languages)
        filter->Add(name);
    return filter;
}

void RequireDifferentFiles(const TEmbedOptions& Options)
{
    RequireNoDirectory(Options.TextFile);
    std::error_code error;
    // Compares the files themselves, not their names, so another spelling of the path or a link is
    // caught too. When the text file does not exist yet, the call answers false and a first
    // extract goes ahead.
    if (std::filesystem::equivalent(Options.TextFile, Options.FormFile, error))
        throw EToolError(Options.TextFile + " is the form file itself");
}

// Only builds the error; both export paths of RunExtract throw it.
EToolError ExportRefused(const TEmbedOptions& Options)
{
    return EToolError("cannot write every text to " + Options.TextFile
        + " (a text that holds a line break does not fit on one line)");
}

int RunExtract(const TEmbedOptions& Options)
{
    TFormFileSource source(Options.FormFile);
    if (!source.Open()) return ExitFailure;
    const TEmbeddedGlotter& embedded = source.EmbeddingGlotter(Options.Glotter);
    TFileGlotter store;
    source.ReadStore(*store, embedded);
    // Unknown names are refused before any output is created, so a misspelt language does not
    // touch the text file.
    for (const std::string& name : Options.Languages)
        if (store->FindLanguage(name, false) < 0)
            throw EToolError(embedded.Name + " of " + Options.FormFile + " has no language " + name);
    // Used only for the closing message; the export itself goes by the filter.
    TNames languages = LanguagesInTextOrder(*store, Options.Languages);

    std::unique_ptr<TStringList> filter = LanguageFilter(Options.Languages);
    // Export writes to a file name, so the texts pass through a scratch file on their way to
    // standard output. This path returns before the closing message, which would otherwise mix
    // with the texts.
    if (IsStandardOutput(Options.TextFile)) {
        TScratchFile scratch;
        if (!scratch.Create()) return ExitFailure;
        if (!store->Export(scratch.Name(), embedded.SectionName, filter.get())) throw ExportRefused(Options);
        return scratch.CopyToStandardOutput() ? ExitSuccess : ExitFailure;
    }
    RequireDifferentFiles(Options);
    // Texts of other forms and languages in the file stay, as with export.
    TFileReplacement replacement(FullPath(Options.TextFile));
    if (!replacement.Create(true)) return ExitFailure;
    if (!store->Export(replacement.Name(), embedded.SectionName, filter.get())) throw ExportRefused(Options);
    // Reached only when Export succeeded; a refused export throws before the commit.
    if (!replacement.Commit()) return ExitFailure;
    std::cout << "Extracted " << embedded.SectionName << " ("
              << (languages.empty() ? "no texts" : JoinNames(languages)) << ") from " << Options.FormFile
              << " to " << Options.TextFile << "\n";
    return ExitSuccess;
}

// The languages of the form's sections in the text file, in file order, filtered by
// the named ones, each of which the file must hold. False when the file cannot be
// read (reported).
bool TextFileLanguages(TGlotter& Store, const AnsiString& TextFile, const AnsiString& Section,
    const TEmbedOptions& Options, TNames& Languages)
{
    TStringList sections;
    if (!Store.ReadSections(TextFile, &sections, Section)) return false;
    TNames listed;
    for (int i = 0; i < sections.Count(); ++i)
        listed.push_back(sections.Strings(i));
    for (const std::string& name : Options.Languages)
        if (!Named(listed, name))
            throw EToolError(Options.TextFile + " has no section " + Section + "." + name);
    // Goes by the file's order and drops repeats: if the file lists German, French, German, the
    // result is German, French, and with --language French just French.
    for (const std::string& name : listed)
        if ((Options.Languages.empty() || Named(Options.Languages, name)) && !Named(Languages, name))
            Languages.push_back(name);
    // A named language that is not listed has already thrown above, so this happens only when the
    // text file holds no section of the form at all.
    if (Languages.empty()) throw EToolError(Options.TextFile + " has no section of " + Section);
    return true;
}

int RunEmbed(const TEmbedOptions& Options)
{
    TFormFileSource source(Options.FormFile);
    if (!source.Open(true)) return ExitFailure;
    const TEmbeddedGlotter& embedded = source.EmbeddingGlotter(Options.Glotter);
    TFileGlotter store;
    source.ReadStore(*store, embedded);
    // Taken before the import, as the languages new to the form are found by comparing with this
    // list at the end.
    TNames before = StoreLanguages(*store);

    RequireDifferentFiles(Options);
    AnsiString textFile = FullPath(Options.TextFile);
    TNames languages;
    if (!TextFileLanguages(*store, textFile, embedded.SectionName, Options, languages)) return ExitFailure;
    std::unique_ptr<TStringList> filter = LanguageFilter(languages);
    // Notes the order of the texts before Import changes the store. Restore has to come after the
    // import and before WriteEmbeddedData, or the block would not be written in the noted order.
    TTextOrder order(*store);
    try {
        if (!store->Import(textFile, embedded.SectionName, filter.get())) return ExitFailure;
    } catch (const EConvertError& e) {
        // The form file has not been touched at this point, so a bad key leaves it as it was.
        throw EToolError(Options.TextFile + " holds a key that is not understood (" + e.Message() + ")");
    }

    order.Restore(*store);
    AnsiString text = source.Form().Splice(embedded, WriteEmbeddedData(*store));
    // Compares the whole form text. Replace runs only on a difference, so embedding the same texts
    // again leaves the file alone and says "no change".
    bool changed = text != source.Form().Text();
    if (changed && !source.Replace(text)) return ExitFailure;
    std::cout << "Embedded " << embedded.SectionName << " (" << JoinNames(languages) << ") into "
              << Options.FormFile << (changed ? "" : " (no change)") << "\n";
    TNames added;
    for (const std::string& language : StoreLanguages(*store))
        if (!Named(before, language)) added.push_back(language);
    if (!added.empty()) std::cout << "New languages: " << JoinNames(added) << "\n";
    return ExitSuccess;
}

// Sets up the arguments that both commands share; only the help texts differ. The parser keeps
// references to Options, so the caller must keep it alive until the line is parsed.
CLI::App* AddEmbedOptions(
    CLI::App* Command, TEmbedOptions& Options, const char* TextHelp, const char* LanguageHelp)
{
    Command->add_option("FORMFILE", Options.FormFile, "The form file")->required();
    Command->add_option("TXTFILE", Options.TextFile, TextHelp)->required();
    Command->add_option("--glotter", Options.Glotter, "The TGlotter of that name (default: the first one)")
        ->type_name("NAME");
    // One name per use of the option, so that in "--language German texts.txt" the file name is
    // not taken for a second language.
    Command->add_option("--language", Options.Languages, LanguageHelp)
        ->allow_extra_args(false)
        ->type_name("NAME");
    Command->footer("The form section in the text file is the form's class and the TGlotter's name, "
                    "such as TAboutFormGlotter1. A TGlotter that names a LanguageFile keeps its texts "
                    "there: use export and import on that file.");
    return Command;
}

} // namespace

TCommand AddExtractCommand(CLI::App& App)
{
    // Shared with the returned action, which runs after this function has ended.
    auto options = std::make_shared<TEmbedOptions>();
    CLI::App* command = App.add_subcommand(
        "extract", "Write the texts that a form file keeps in LanguagesData into a text file");
    AddEmbedOptions(command, *options, "The text file; texts already in it are replaced",
        "Extract only this language (repeatable)");
    return {command, [options] { return RunExtract(*options); }};
}

TCommand AddEmbedCommand(CLI::App& App)
{
    auto options = std::make_shared<TEmbedOptions>();
    CLI::App* command = App.add_subcommand(
        "embed", "Read a form's texts from a text file into the LanguagesData of its form file");
    AddEmbedOptions(command, *options, "The text file",
        "Embed only this language (repeatable); languages new to the form are added");
    return {command, [options] { return RunEmbed(*options); }};
}
