// The commands that move texts between files: export, import, sections, remove.
//
// NOTE: text files are always named with their full path. The profile functions
// behind Export and Import put a bare file name into the Windows directory, as
// Windows does, where a user of the shell would never look for it.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "apps/glotter/Commands.h"
#include "apps/glotter/FileArguments.h"
#include "apps/glotter/FormHost.h"
#include "apps/glotter/LanguageFileReader.h"
#include "apps/glotter/Output.h"
#include "apps/glotter/StoreNames.h"
#include "apps/glotter/Progress.h"
#include "apps/glotter/TextFileCheck.h"
#include "engine/Glotter.h"
#include "platform/rtl/FileNames.h"
#include "platform/windows/ErrorCodes.h"
#include "platform/windows/Files.h"
#include "platform/windows/TempFiles.h"

namespace {


struct TExportOptions {
    AnsiString LanFile;
    AnsiString Section;
    AnsiString TextFile;
    TNames Languages;
};

// An empty Languages takes every language the text file has for the section, and an empty FormFile
// skips the check of the keys against a form.
struct TImportOptions {
    AnsiString TextFile;
    AnsiString Section;
    AnsiString LanFile;
    TNames Languages;
    bool Strict = false;
    AnsiString FormFile;
};

struct TSectionsOptions {
    AnsiString TextFile;
    AnsiString Form;
    bool Json = false;
};

struct TRemoveOptions {
    AnsiString LanFile;
    AnsiString Section;
};

// Checked before the kit reads the section, which would take a section that is not
// there for an empty one.
void RequireSection(TLanguageFileReader& File, const AnsiString& Section)
{
    // Refused by name before the lookup, so that the message gives the real reason whether or not
    // the file holds such a section.
    if (Section == LanguagesSectionName)
        throw EToolError(AnsiString(LanguagesSectionName) + " holds the languages, not the texts of a form");
    if (!File.FindSection(Section)) throw EToolError(File.FileName() + " has no section " + Section);
}

void LoadSection(TGlotter& Glotter, const AnsiString& LanFile, const AnsiString& Section)
{
    // Export and import both load through here after OpenSoundLanguageFile has accepted the file,
    // so data that still fails to load gives the same message in both commands.
    try {
        Glotter.LoadFromFile(LanFile, Section);
    } catch (const EStreamError& e) {
        throw EToolError(DamagedMessage(LanFile, e.Message()));
    }
}

// The named languages, each of which the store must know.
void RequireLanguages(const TGlotter& Glotter, const TNames& Named, const AnsiString& Where)
{
    // An empty Named passes. The first unknown name ends the run, and RunExport calls this before
    // it creates any file, so a mistyped language leaves nothing behind.
    for (const std::string& name : Named)
        if (Glotter.FindLanguage(name, false) < 0) throw EToolError(Where + " has no language " + name);
}

// Gives the new content of Target a unique name in the target's folder, and puts
// it in place only once it is whole.
class TTextFileReplacement {
public:
    // Only notes the target; nothing is on the disk before Create. The target needs its folder in
    // the name, because Create takes the folder from it.
    explicit TTextFileReplacement(const AnsiString& Target)
        : FTarget(Target)
    {
    }
    ~TTextFileReplacement()
    {
        // FName is empty until Create has made the file, and FCommitted is set once the rename has
        // moved it away. Between the two the new content is deleted, which covers early returns
        // and exceptions alike.
        if (!FName.empty() && !FCommitted) DeleteFile(FName);
    }
    TTextFileReplacement(const TTextFileReplacement&) = delete;
    TTextFileReplacement& operator=(const TTextFileReplacement&) = delete;

    // Starts the new content as a copy of the target, when it exists; false after
    // the file error was shown.
    bool Create()
    {
        // The target's own folder keeps both names on one file system, which a rename needs to
        // replace the target in a single step.
        AnsiString folder = ExtractFilePath(FTarget);
        FName = GetTempFileName(folder, "GLT");
        if (FName.empty()) {
            TGlotter::ShowFileError(folder, static_cast<uint16_t>(GetLastError()));
            return false;
        }
        namespace fs = std::filesystem;
        std::error_code error;
        // With no target there is nothing to copy, and the empty file just created is the starting
        // content.
        if (!fs::exists(FTarget, error)) return true;
        // The temporary file already exists at this point, so without overwrite_existing the copy
        // would fail.
        fs::copy_file(FTarget, FName, fs::copy_options::overwrite_existing, error);
        // The rename puts this file in the target's place together with its permissions. A
        // temporary file can have narrower ones, so those of the target are copied first.
        if (!error) fs::permissions(FName, fs::status(FTarget, error).permissions(), error);
        if (error) throw EToolError("cannot copy " + FTarget + ": " + error.message());
        return true;
    }

    const AnsiString& Name() const { return FName; }

    bool Commit()
    {
        // After a failed rename FCommitted stays false, so the destructor still deletes the new
        // content.
        if (!RenameFile(FName, FTarget)) {
            TGlotter::ShowFileError(FTarget, static_cast<uint16_t>(GetLastError()));
            return false;
        }
        FCommitted = true;
        return true;
    }

private:
    AnsiString FTarget;
    AnsiString FName;
    bool FCommitted = false;
};

// The language file, the section and the named languages are checked before any output file
// exists. The languages then go one by one into a temporary file, which is either renamed over the
// target or copied to standard output. Leaving early by return or exception destroys the
// replacement uncommitted, so a target that existed keeps its old texts.
int RunExport(const TExportOptions& Options)
{
    RequireNoDirectory(Options.LanFile);
    bool toStandardOutput = IsStandardOutput(Options.TextFile);
    if (!toStandardOutput) RequireNoDirectory(Options.TextFile);
    TLanguageFileReader file(Options.LanFile);
    if (!OpenSoundLanguageFile(file)) return ExitFailure;
    RequireSection(file, Options.Section);
    TFileGlotter glotter;
    LoadSection(*glotter, Options.LanFile, Options.Section);
    RequireLanguages(*glotter, Options.Languages, Options.LanFile);
    TNames languages = LanguagesInTextOrder(*glotter, Options.Languages);

    // Standard output gets the texts through a file of their own.
    TScratchFile scratch;
    // Stays empty for standard output; otherwise it is filled only after the target has passed the
    // tests below.
    std::optional<TTextFileReplacement> replacement;
    AnsiString written;
    if (toStandardOutput) {
        if (!scratch.Create()) return ExitFailure;
        written = scratch.Name();
    } else {
        AnsiString target = FullPath(Options.TextFile);
        std::error_code error;
        // Compares the files and not their spelling, so a link or a second path to the language
        // file is caught too. A target that does not exist yet gives false, and the export goes
        // on.
        if (std::filesystem::equivalent(target, Options.LanFile, error))
            throw EToolError(Options.TextFile + " is the language file itself");
        // Renaming over a read-only file can succeed where writing into it would fail, so the
        // attribute has to be tested here.
        if (FileIsReadOnly(target)) {
            TGlotter::ShowFileError(Options.TextFile, ERROR_ACCESS_DENIED);
            return ExitFailure;
        }
        replacement.emplace(target);
        if (!replacement->Create()) return ExitFailure;
        written = replacement->Name();
    }
    TProgress progress("export", static_cast<int>(languages.size()));
    // One call for each language moves the progress on and lets a failure name the language it
    // concerns. Without languages the loop does not run, and the commit puts in place an unchanged
    // copy of the target, or an empty file when there was none.
    for (const std::string& language : languages) {
        progress.Step(language);
        TStringList filter;
        filter.Add(language);
        if (glotter->Export(written, Options.Section, &filter)) continue;
        // Fetched at once, before another call can replace it. ERROR_INVALID_PARAMETER is taken to
        // mean a text that does not fit the file format and gets its own message; other codes are
        // shown as file errors.
        uint32_t error = GetLastError();
        if (error != ERROR_INVALID_PARAMETER) {
            // Names the file the user gave, as the temporary name would mean nothing to them.
            TGlotter::ShowFileError(Options.TextFile, static_cast<uint16_t>(error));
            return ExitFailure;
        }
        throw EToolError("cannot write every text of " + language + " to " + Options.TextFile
            + " (a text that holds a line break does not fit on one line)");
    }
    progress.Finish();
    // Returns before the summary below, which would otherwise end up among the texts on standard
    // output.
    if (toStandardOutput) return scratch.CopyToStandardOutput() ? ExitSuccess : ExitFailure;
    if (!replacement->Commit()) return ExitFailure;
    std::cout << "Exported " << Options.Section << " ("
              << (languages.empty() ? "no texts" : JoinNames(languages)) << ") to " << Options.TextFile
              << "\n";
    return ExitSuccess;
}

// The languages of Section in the text file in file order, filtered by the named
// ones, each of which the file must hold. False when the file cannot be read (reported).
bool TextFileLanguages(
    TGlotter& Glotter, const AnsiString& TextFile, const TImportOptions& Options, TNames& Languages)
{
    // Read with a section name, the list holds the language part alone: for Section.German the
    // entry is German. TextFile can be the name of a scratch file here, so the messages use
    // Options.TextFile.
    TStringList sections;
    if (!Glotter.ReadSections(TextFile, &sections, Options.Section)) return false;
    TNames listed;
    for (int i = 0; i < sections.Count(); ++i)
        listed.push_back(sections.Strings(i));
    // Each named language is looked up before one is chosen, so asking for German and French where
    // the file has only German stops the import instead of taking half of it.
    for (const std::string& name : Options.Languages)
        if (std::find(listed.begin(), listed.end(), name) == listed.end())
            throw EToolError(Options.TextFile + " has no section " + Options.Section + "." + name);
    for (const std::string& name : listed) {
        bool chosen = Options.Languages.empty()
            || std::find(Options.Languages.begin(), Options.Languages.end(), name) != Options.Languages.end();
        // A language listed twice is taken once, at its first place: German, French, German gives
        // German, French. Results are appended, so the caller passes an empty Languages.
        if (chosen && std::find(Languages.begin(), Languages.end(), name) == Languages.end())
            Languages.push_back(name);
    }
    // Named languages that are absent have been refused above, so this is reached only when the
    // file lists no language for the section.
    if (Languages.empty()) throw EToolError(Options.TextFile + " has no section of " + Options.Section);
    return true;
}

// The form the texts are for, loaded as its application would; the TGlotter of the section.
std::unique_ptr<TCustomForm> LoadFormOfSection(const TImportOptions& Options, TGlotter*& Glotter)
{
    RequireNoDirectory(Options.FormFile);
    // Tested apart from loading, so that a missing file gets the kit's file error. The null result
    // tells the caller that the failure has been shown, while the other failures here are thrown.
    if (!FileExists(Options.FormFile)) {
        TGlotter::ShowFileError(Options.FormFile, static_cast<uint16_t>(GetLastError()));
        return nullptr;
    }
    std::error_code error;
    // Made absolute first, because a bare file name has no parent path. The form's own folder then
    // serves as its application's folder.
    std::filesystem::path folder = std::filesystem::absolute(Options.FormFile, error).parent_path();
    std::unique_ptr<TCustomForm> form;
    try {
        form = LoadHostedForm(Options.FormFile, IncludeTrailingPathDelimiter(folder.string()));
    } catch (const EStreamError& e) {
        throw EToolError(Options.FormFile + " cannot be loaded: " + e.Message());
    }
    for (int i = 0; i < form->ComponentCount(); ++i) {
        auto* glotter = dynamic_cast<TGlotter*>(form->Components(i));
        // Glotter has to come in as null, which the test after the loop relies on. The component
        // belongs to the form, so the pointer is valid only as long as the returned form lives.
        if (glotter && glotter->FormSectionName() == Options.Section) Glotter = glotter;
    }
    if (!Glotter) throw EToolError(Options.FormFile + " has no TGlotter of section " + Options.Section);
    return form;
}

// The lines that the import drops, and with a form the keys it would not bind, each
// reported as a warning; false when they were found under --strict or the form
// could not be read.
bool ReportDroppedLines(const AnsiString& Bytes, const TImportOptions& Options, const TNames& Languages)
{
    TTextFileCheck check = CheckTextFile(Bytes, Options.Section, Languages, Options.Languages);
    // Only the warnings are moved out; check.Keys is still needed for the comparison with the
    // form.
    std::vector<TTextFileWarning> warnings = std::move(check.Warnings);
    if (!Options.FormFile.empty()) {
        TGlotter* glotter = nullptr;
        std::unique_ptr<TCustomForm> form = LoadFormOfSection(Options, glotter);
        if (!form) return false;
        std::vector<TTextFileWarning> unbound = CheckKeysOfForm(check.Keys, *form, *glotter);
        warnings.insert(warnings.end(), unbound.begin(), unbound.end());
        std::stable_sort(warnings.begin(), warnings.end(),
            [](const TTextFileWarning& a, const TTextFileWarning& b) { return a.Line < b.Line; });
    }
    for (const TTextFileWarning& warning : warnings)
        ReportWarning(Options.TextFile + ":" + std::to_string(warning.Line) + ": " + warning.What);
    // Without --strict the warnings are only shown and the import goes on. With it a single
    // warning is enough to stop, but only after all of them have been listed.
    if (!Options.Strict || warnings.empty()) return true;
    ReportError(Options.TextFile + ": " + std::to_string(warnings.size())
        + (warnings.size() == 1 ? " warning" : " warnings") + ", so nothing is imported (--strict)");
    return false;
}

// Works in memory until the end: the old section is loaded, the text file is checked, each
// language is imported into the glotter, and only SaveToFile writes the language file. A failure
// at the second of three languages therefore leaves that file as it was, without the first
// language.
int RunImport(const TImportOptions& Options)
{
    // RequireSection cannot be used here, because an import may create the section or even the
    // whole file.
    if (Options.Section == LanguagesSectionName)
        throw EToolError(AnsiString(LanguagesSectionName) + " holds the languages, not the texts of a form");
    RequireNoDirectory(Options.TextFile);
    RequireNoDirectory(Options.LanFile);
    TFileGlotter glotter;
    // Noted now because SaveToFile creates the file, and the summary still has to tell a new file
    // from an old one.
    bool existed = FileExists(Options.LanFile);
    // A missing file is no error; nothing is loaded then. The reader lives in this block only, so
    // it is gone before the file is written.
    if (existed) {
        // NOTE: a file that is not a sound language file is never replaced.
        TLanguageFileReader file(Options.LanFile);
        if (!OpenSoundLanguageFile(file)) return ExitFailure;
        LoadSection(*glotter, Options.LanFile, Options.Section);
    }
    // The languages before the import, against which the last step finds the new ones.
    TNames before = StoreLanguages(*glotter);
    AnsiString bytes;
    if (!ReadTextFileBytes(Options.TextFile, bytes)) return ExitFailure;
    // The kit reads the text file more than once, which a pipe or a device cannot give.
    AnsiString textFile = FullPath(Options.TextFile);
    // Declared outside the condition so that the temporary file outlives the import loop, which
    // opens it by name.
    TScratchFile snapshot;
    if (!IsRegularFile(textFile)) {
        if (!snapshot.Create(bytes)) return ExitFailure;
        textFile = snapshot.Name();
    }
    TNames languages;
    if (!TextFileLanguages(*glotter, textFile, Options, languages)) return ExitFailure;
    // Has to come before the first Import, so that --strict can stop while the store is still
    // unchanged.
    if (!ReportDroppedLines(bytes, Options, languages)) return ExitFailure;

    TProgress progress("import", static_cast<int>(languages.size()));
    for (const std::string& language : languages) {
        progress.Step(language);
        TStringList filter;
        filter.Add(language);
        try {
            if (!glotter->Import(textFile, Options.Section, &filter)) return ExitFailure;
        } catch (const EConvertError& e) {
            // Thrown before the save, so the languages imported by earlier rounds are dropped with
            // the glotter.
            throw EToolError(Options.TextFile + " holds a key that is not understood (" + e.Message() + ")");
        }
    }
    progress.Finish();
    if (!glotter->SaveToFile(Options.LanFile, Options.Section)) return ExitFailure;

    std::cout << "Imported " << Options.Section << " (" << JoinNames(languages) << ") into "
              << Options.LanFile << (existed ? "" : " (new file)") << "\n";
    TNames added;
    // With German before and German, French after, only French is reported as new.
    for (const std::string& language : StoreLanguages(*glotter))
        if (std::find(before.begin(), before.end(), language) == before.end()) added.push_back(language);
    if (!added.empty()) std::cout << "New languages: " << JoinNames(added) << "\n";
    return ExitSuccess;
}

int RunSections(const TSectionsOptions& Options)
{
    // Set before the first check, so that the choice is made before anything can be reported.
    SetJsonOutput(Options.Json);
    RequireNoDirectory(Options.TextFile);
    TFileGlotter glotter;
    TStringList sections;
    if (!glotter->ReadSections(Options.TextFile, &sections, Options.Form)) return ExitFailure;
    int status = ExitSuccess;
    // An empty list makes the command fail but does not end it: with --json the document is still
    // printed, with an empty array and the failing status.
    if (sections.Count() == 0) {
        ReportError(Options.TextFile
            + (Options.Form.empty() ? AnsiString(" has no sections") : " has no section of " + Options.Form));
        status = ExitFailure;
    }
    if (Options.Json) {
        TJson names = TJson::array();
        for (int i = 0; i < sections.Count(); ++i)
            names.push_back(JsonText(sections.Strings(i)));
        TJson document {{"file", JsonText(Options.TextFile)}};
        // Present only when a form was asked for, so its absence tells a reader of the document
        // that the list was not filtered.
        if (!Options.Form.empty()) document["form"] = JsonText(Options.Form);
        document["sections"] = names;
        return PrintJsonResult(document, status);
    }
    for (int i = 0; i < sections.Count(); ++i)
        std::cout << sections.Strings(i) << "\n";
    return status;
}

int RunRemove(const TRemoveOptions& Options)
{
    RequireNoDirectory(Options.LanFile);
    {
        // The block ends the reader before the glotter works on the same file.
        TLanguageFileReader file(Options.LanFile);
        if (!OpenSoundLanguageFile(file)) return ExitFailure;
        RequireSection(file, Options.Section);
    }
    TFileGlotter glotter;
    // RemoveForm returns nothing, so a failure that the kit only shows in a box is noticed through
    // this watch. It has to exist before the first call that could show one.
    TBoxWatch watch;
    try {
        glotter->SetLanguageFile(Options.LanFile);
        // An empty name after the assignment means that the glotter did not take the file, so
        // there is nothing to remove from.
        if (glotter->LanguageFile().empty()) return ExitFailure;
        glotter->RemoveForm(Options.Section);
    } catch (const EStreamError& e) {
        throw EToolError(DamagedMessage(Options.LanFile, e.Message()));
    }
    if (watch.AnyShown()) return ExitFailure;
    std::cout << "Removed " << Options.Section << " from " << Options.LanFile << "\n";
    return ExitSuccess;
}

void AddLanguageOption(CLI::App* Command, TNames& Languages, const char* Help)
{
    // A vector option would take the arguments after it as further values. With one value each,
    // "--language German app.lan" leaves app.lan to the positional arguments, and several
    // languages need the option repeated.
    Command->add_option("--language", Languages, Help)->allow_extra_args(false)->type_name("NAME");
}

} // namespace

TCommand AddExportCommand(CLI::App& App)
{
    // The parser keeps references to these fields and fills them after this function has returned.
    // The returned lambda holds the shared pointer and so keeps them alive until the command runs.
    auto options = std::make_shared<TExportOptions>();
    CLI::App* command
        = App.add_subcommand("export", "Write a form's texts from a language file into a text file");
    command->add_option("LANFILE", options->LanFile, "The language file")->required();
    command->add_option("SECTION", options->Section, "The form section, such as TMainFormGlotter1")
        ->required();
    command
        ->add_option("TXTFILE", options->TextFile,
            "The text file, or - for standard output; texts already in it are replaced")
        ->required();
    AddLanguageOption(command, options->Languages, "Export only this language (repeatable)");
    return {command, [options] { return RunExport(*options); }};
}

TCommand AddImportCommand(CLI::App& App)
{
    // Shared with the lambda for the same reason as in AddExportCommand.
    auto options = std::make_shared<TImportOptions>();
    CLI::App* command
        = App.add_subcommand("import", "Read a form's texts from a text file into a language file");
    command->add_option("TXTFILE", options->TextFile, "The text file")->required();
    command->add_option("SECTION", options->Section, "The form section, such as TMainFormGlotter1")
        ->required();
    command->add_option("LANFILE", options->LanFile, "The language file; created when it does not exist")
        ->required();
    AddLanguageOption(command, options->Languages, "Import only this language (repeatable)");
    command->add_flag("--strict", options->Strict, "Treat every warning as an error: import nothing");
    command
        ->add_option("--form", options->FormFile, "Also warn of keys that name what this form does not have")
        ->type_name("FORMFILE");
    return {command, [options] { return RunImport(*options); }};
}

TCommand AddSectionsCommand(CLI::App& App)
{
    auto options = std::make_shared<TSectionsOptions>();
    CLI::App* command = App.add_subcommand("sections", "List the sections of a text file");
    command->add_option("TXTFILE", options->TextFile, "The text file")->required();
    // Takes the name of a section, unlike the --form of import, which takes a form file.
    command->add_option("--form", options->Form, "List the languages of this form section only")
        ->type_name("SECTION");
    command->add_flag("--json", options->Json, "Write one JSON document");
    return {command, [options] { return RunSections(*options); }};
}

TCommand AddRemoveCommand(CLI::App& App)
{
    // The lambda must capture the pointer by value; a reference to this local would dangle once
    // the function returns.
    auto options = std::make_shared<TRemoveOptions>();
    CLI::App* command = App.add_subcommand("remove", "Remove a form's section from a language file");
    command->add_option("LANFILE", options->LanFile, "The language file")->required();
    command->add_option("SECTION", options->Section, "The form section to remove")->required();
    return {command, [options] { return RunRemove(*options); }};
}
