// glotter po|xliff|ts export|import (and po template): a store's texts in the
// files that translators' tools read, and back.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

#include "apps/glotter/Commands.h"
#include "apps/glotter/FileArguments.h"
#include "apps/glotter/FileReplacement.h"
#include "apps/glotter/Interchange.h"
#include "apps/glotter/PoFormat.h"
#include "apps/glotter/TsFormat.h"
#include "apps/glotter/XliffFormat.h"

namespace {

using TNames = std::vector<std::string>;

// Every row sets exactly one of Text and Write. The registered commands keep a pointer to their
// row, so a row must outlive the parsing and running of the command line, as the static constants
// below do.
struct TFormat {
    const char* Name;
    // Includes the dot, because RunExport appends it directly to the language name under --dir.
    const char* Extension;
    // The text of the catalog, or for gettext, which writes files only, the writer.
    AnsiString (*Text)(const TCatalog& Catalog);
    // WriteCatalog calls this untested whenever Text is null, so a row without Text must have it.
    void (*Write)(const TCatalog& Catalog, const AnsiString& FileName);
    std::vector<TIncoming> (*Read)(const AnsiString& FileName);
};

// Each subcommand has its own instance. The parser fills the fields through references taken at
// registration, and the Run functions read them later. Fields that a subcommand offers no option
// for keep their defaults.
struct TInterchangeOptions {
    AnsiString Source;
    TNames Sections;
    // Export takes several, import insists on one, and template offers no such option: RunExport
    // puts a single empty name in its place.
    TNames Languages;
    AnsiString Output;
    AnsiString Dir;
    AnsiString File;
    TNames Locales;
    bool Json = false;
};

// Splits at the first equals sign, so a name cannot contain one. "German=de" maps German to de,
// and when a name is repeated the last tag wins.
std::map<std::string, std::string> LocaleMapping(const TNames& Locales)
{
    std::map<std::string, std::string> mapping;
    for (const std::string& locale : Locales) {
        size_t equals = locale.find('=');
        // Both sides must hold something: "=de" has its sign at 0, and in "German=" the sign is at
        // 6 with a size of 7.
        if (equals == std::string::npos || equals == 0 || equals + 1 == locale.size())
            throw EToolError("--locale takes NAME=TAG, not " + locale);
        mapping[locale.substr(0, equals)] = locale.substr(equals + 1);
    }
    return mapping;
}

// Turns the empty answer of LocaleTag into an error that names the option to give, so callers can
// rely on a non-empty tag.
AnsiString RequireTag(const AnsiString& Language, const std::map<std::string, std::string>& Mapping)
{
    AnsiString tag = LocaleTag(Language, Mapping);
    if (tag.empty())
        throw EToolError(
            "no locale tag is known for the language " + Language + ": give --locale " + Language + "=TAG");
    return tag;
}

// Writes through a unique name in the target's folder, so a failed run keeps the old file.
bool WriteCatalog(
    const TFormat& Format, const TCatalog& Catalog, const AnsiString& Target, const AnsiString& Source)
{
    if (IsStandardOutput(Target)) {
        TScratchFile scratch;
        if (!scratch.Create()) return false;
        if (Format.Text) {
            std::cout << Format.Text(Catalog);
            // Flushing makes a write that fails late, such as on a full disk, count in the result.
            return static_cast<bool>(std::cout.flush());
        }
        // This kind of writer needs a file name, so its output goes to a scratch file first and is
        // copied from there.
        Format.Write(Catalog, scratch.Name());
        return scratch.CopyToStandardOutput();
    }
    RequireNoDirectory(Target);
    std::error_code error;
    // Compares the files themselves, so another spelling of the path or a link to the source is
    // caught too. A target that does not exist yet only sets the error code and gives false, and
    // the export goes on.
    if (std::filesystem::equivalent(Target, Source, error)) throw EToolError(Target + " is the source itself");
    TFileReplacement replacement(Target);
    if (!replacement.Create(false)) return false;
    if (Format.Text) {
        if (!replacement.Write(Format.Text(Catalog))) return false;
    } else {
        Format.Write(Catalog, replacement.Name());
    }
    return replacement.Commit();
}

// An entry with an empty text does not count. Three messages holding "Ja", an empty entry and no
// entry give 1.
int Translated(const TCatalog& Catalog)
{
    int count = 0;
    for (const TSlotMessage& message : Catalog.Messages)
        count += message.Translated && !message.Text.empty();
    return count;
}

// Serves both export and template. Language names are all checked before the first file is
// written, but tags and file names are worked out one language at a time, so an error at a later
// language leaves the earlier files in place.
int RunExport(const TFormat& Format, const TInterchangeOptions& Options, bool Template)
{
    SetJsonOutput(Options.Json);
    auto mapping = LocaleMapping(Options.Locales);
    TInterchangeSource source(Options.Source);
    if (!source.Open(Options.Sections, false)) return ExitFailure;
    TNames languages = Options.Languages;
    // The single empty name marks the template through the rest of the function: it skips the
    // check for known languages, needs no tag and yields the design texts only.
    if (Template)
        languages = {std::string()};
    else if (languages.empty() && !Options.Dir.empty())
        languages = source.Languages();
    // Reached with -o and no --language, and also with --dir when the source has only its design
    // language.
    if (languages.empty()) throw EToolError("name the language to export with --language");
    if (!Options.Output.empty() && languages.size() > 1)
        throw EToolError("-o writes one language; use --dir for several");
    // This list leaves out the design language, so naming that one is refused as well.
    TNames known = source.Languages();
    for (const std::string& language : languages)
        if (!language.empty() && std::find(known.begin(), known.end(), language) == known.end())
            throw EToolError(Options.Source + " has no language " + language);

    // Needed even for a template, since every catalog carries the tag of its design language.
    AnsiString designTag = RequireTag(source.DesignLanguage(), mapping);
    TJson files = TJson::array();
    for (const std::string& language : languages) {
        AnsiString tag = language.empty() ? AnsiString() : RequireTag(language, mapping);
        TCatalog catalog = source.Catalog(language, designTag, tag);
        AnsiString target = Options.Output;
        if (target.empty()) {
            AnsiString name = language.empty() ? "template" : language;
            // The language name becomes a file name here. One like "pt/BR" would point into
            // another folder, so it has to be exported under a name the user chooses.
            if (name.find('/') != AnsiString::npos || name == "." || name == "..")
                throw EToolError("the language " + name + " names no file; export it with -o");
            target = (std::filesystem::path(Options.Dir) / (name + (Template ? ".pot" : Format.Extension)))
                         .string();
        }
        bool pluralKnown = true;
        // Called only for its Known result. An unknown rule gives a warning and does not stop the
        // export.
        if (!language.empty()) PluralForms(tag, pluralKnown);
        if (!pluralKnown && Format.Name == std::string("po"))
            ReportError("no plural rule is known for " + tag + ": Plural-Forms holds the English rule");
        if (!WriteCatalog(Format, catalog, target, Options.Source)) return ExitFailure;
        // A summary line would end up inside the exported text.
        if (IsStandardOutput(target)) continue; // the file is the output
        if (Options.Json)
            files.push_back({{"file", JsonText(target)}, {"language", JsonText(language)}, {"tag", tag},
                {"messages", catalog.Messages.size()}, {"translated", Translated(catalog)}});
        else
            std::cout << "Exported " << catalog.Messages.size() << " slots"
                      << (language.empty() ? AnsiString(" (template)") : " of " + language + " (" + tag + ")")
                      << " to " << target << "\n";
    }
    if (Options.Json && !IsStandardOutput(Options.Output))
        return PrintJsonResult({{"source", JsonText(Options.Source)}, {"files", files}}, ExitSuccess);
    return ExitSuccess;
}

// Starts from an explicit array, so that no reasons still give an empty list.
TJson ReasonsJson(const std::vector<TLabelledReason>& Reasons)
{
    TJson list = TJson::array();
    for (const TLabelledReason& reason : Reasons)
        list.push_back({{"label", JsonText(reason.Label)}, {"reason", JsonText(reason.Reason)}});
    return list;
}

// Refused texts do not hold back the others: with nine texts applied and one refused, the nine are
// saved and the exit status is still a failure. Skipped texts leave the status alone.
int RunImport(const TFormat& Format, const TInterchangeOptions& Options)
{
    SetJsonOutput(Options.Json);
    // The parser demands --language but lets it be repeated, so the upper limit is checked here.
    if (Options.Languages.size() != 1) throw EToolError("name the one language to import with --language");
    const AnsiString& language = Options.Languages.front();
    // The whole file is read before the source is touched: a fault applies nothing.
    std::vector<TIncoming> texts = Format.Read(Options.File);
    TInterchangeSource source(Options.Source);
    if (!source.Open(Options.Sections, true)) return ExitFailure;
    TImportReport report = source.Apply(language, texts);
    // Saving comes before any report, so the counts are printed only once the source has been
    // written.
    if (!source.Save()) return ExitFailure;
    for (const TLabelledReason& refused : report.Refused)
        ReportError("refused " + refused.Label + ": " + refused.Reason);
    int status = report.Refused.empty() ? ExitSuccess : ExitFailure;
    if (Options.Json) {
        return PrintJsonResult({{"file", JsonText(Options.File)}, {"source", JsonText(Options.Source)},
                                   {"language", JsonText(language)}, {"applied", report.Applied},
                                   {"unchanged", report.Unchanged}, {"skipped", ReasonsJson(report.Skipped)},
                                   {"refused", ReasonsJson(report.Refused)}},
            status);
    } else {
        std::cout << "Imported " << report.Applied << " texts of " << language << " from " << Options.File
                  << " into " << Options.Source << (report.Applied ? "" : " (no change)") << "\n";
        for (const TLabelledReason& skipped : report.Skipped)
            std::cout << "Skipped " << skipped.Label << ": " << skipped.Reason << "\n";
    }
    return status;
}

// Positional arguments are filled in the order they are added: SOURCE takes one word and SECTION
// the remaining ones. A command with a positional of its own must add it before or after this call
// accordingly.
void AddSourceOptions(CLI::App* Command, TInterchangeOptions& Options)
{
    Command
        ->add_option("SOURCE", Options.Source,
            "The language file, or a form file whose TGlotter keeps its texts in LanguagesData")
        ->required();
    Command->add_option("SECTION", Options.Sections, "Only this form section (repeatable; default: all)");
}

void AddExport(CLI::App& Parent, const TFormat& Format, std::vector<TCommand>& Commands)
{
    // The parser holds references into this object after the function returns. The copy of the
    // pointer in the command's lambda keeps it alive until the command runs.
    auto options = std::make_shared<TInterchangeOptions>();
    CLI::App* command = Parent.add_subcommand("export", "Write one file per language for translators");
    AddSourceOptions(command, *options);
    // Without allow_extra_args(false) a list option would also swallow the words after its value.
    // In "--language German FILE" the last word stays free for SOURCE.
    command->add_option("--language", options->Languages, "The language (repeatable with --dir; default all)")
        ->allow_extra_args(false)
        ->type_name("NAME");
    auto* output
        = command->add_option("-o,--output", options->Output, "The file to write")->type_name("FILE");
    auto* dir = command
                    ->add_option("--dir", options->Dir,
                        "Write NAME" + std::string(Format.Extension) + " per language into this folder")
                    ->type_name("DIR")
                    ->check(CLI::ExistingDirectory);
    // Rules out giving both; giving neither is caught when the command runs.
    output->excludes(dir);
    command->add_option("--locale", options->Locales, "The BCP 47 tag of a language (repeatable)")
        ->allow_extra_args(false)
        ->type_name("NAME=TAG");
    command->add_flag("--json", options->Json, "Write one JSON document");
    const TFormat* format = &Format;
    Commands.push_back({command, [options, format] {
                            if (options->Output.empty() && options->Dir.empty())
                                throw EToolError("give -o FILE or --dir DIR");
                            return RunExport(*format, *options, false);
                        }});
}

void AddImport(CLI::App& Parent, const TFormat& Format, std::vector<TCommand>& Commands)
{
    auto options = std::make_shared<TInterchangeOptions>();
    CLI::App* command = Parent.add_subcommand("import", "Read a translator's file back into the source");
    // Added ahead of the source options, so the translator's file is the first word and SOURCE the
    // second.
    command->add_option("FILE", options->File, "The translated file")->required();
    AddSourceOptions(command, *options);
    command->add_option("--language", options->Languages, "The language the file holds")
        ->allow_extra_args(false)
        ->required()
        ->type_name("NAME");
    command->add_flag("--json", options->Json, "Write one JSON document");
    const TFormat* format = &Format;
    Commands.push_back({command, [options, format] { return RunImport(*format, *options); }});
}

void AddTemplate(CLI::App& Parent, const TFormat& Format, std::vector<TCommand>& Commands)
{
    auto options = std::make_shared<TInterchangeOptions>();
    CLI::App* command = Parent.add_subcommand("template", "Write the .pot file of the design texts");
    AddSourceOptions(command, *options);
    command->add_option("-o,--output", options->Output, "The file to write")->required()->type_name("FILE");
    // Offered although no target language is written, because the design language may need a tag
    // of its own.
    command->add_option("--locale", options->Locales, "The BCP 47 tag of a language (repeatable)")
        ->allow_extra_args(false)
        ->type_name("NAME=TAG");
    command->add_flag("--json", options->Json, "Write one JSON document");
    const TFormat* format = &Format;
    Commands.push_back({command, [options, format] { return RunExport(*format, *options, true); }});
}

// The returned command owns the list of subcommands, and through their lambdas the options, so
// keeping it alive keeps everything the parser writes to.
TCommand AddFormatCommand(CLI::App& App, const TFormat& Format, const char* Help, bool WithTemplate)
{
    CLI::App* command = App.add_subcommand(Format.Name, Help);
    // Exactly one subcommand must be given, so after a successful parse the loop below finds it
    // and ExitUsage is only a fallback.
    command->require_subcommand(1);
    auto commands = std::make_shared<std::vector<TCommand>>();
    AddExport(*command, Format, *commands);
    AddImport(*command, Format, *commands);
    if (WithTemplate) AddTemplate(*command, Format, *commands);
    return {command, [commands] {
                for (const TCommand& sub : *commands)
                    if (sub.Parser->parsed()) return sub.Run();
                return ExitUsage;
            }};
}

// The null Text sends this format through Write; the other two leave Write null instead.
const TFormat PoFormat {"po", ".po", nullptr, WritePoFile, ReadPoFile};
const TFormat TsFormat {"ts", ".ts", WriteTs, nullptr, ReadTsFile};
const TFormat XliffFormat {"xliff", ".xlf", WriteXliff, nullptr, ReadXliffFile};

} // namespace

// Must run before the command line is parsed. Of the three formats only this one gets the template
// subcommand.
TCommand AddPoCommand(CLI::App& App)
{
    return AddFormatCommand(App, PoFormat, "Texts as gettext PO files (Poedit, Weblate)", true);
}

TCommand AddTsCommand(CLI::App& App)
{
    return AddFormatCommand(App, TsFormat, "Texts as Qt Linguist TS files", false);
}

TCommand AddXliffCommand(CLI::App& App)
{
    return AddFormatCommand(App, XliffFormat, "Texts as XLIFF 2.0 files (CAT tools)", false);
}
