// glotter form FORMFILE [--exe-dir DIR] [--translate LANGUAGE]... [--save-to LANFILE] [--json]:
// a form at run time, as its application shows it after start-up and after each
// change of language.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <set>

#include "apps/glotter/Commands.h"
#include "apps/glotter/FileArguments.h"
#include "apps/glotter/FormFileSource.h"
#include "apps/glotter/FormHost.h"
#include "apps/glotter/Output.h"
#include "apps/glotter/SlotLabels.h"
#include "engine/Glotter.h"
#include "platform/rtl/FileNames.h"
#include "platform/windows/ErrorCodes.h"
#include "platform/windows/Files.h"

namespace {

struct TFormOptions {
    AnsiString FormFile;
    AnsiString ExeDir;
    std::vector<std::string> Languages;
    AnsiString SaveTo;
    bool Json = false;
};

using TNamedTexts = std::vector<std::pair<AnsiString, AnsiString>>;

// Holds copies of the texts, so a later translation of the same form does not change the states
// recorded before it.
struct TFormState {
    AnsiString Language;
    std::optional<bool> Translated; // none for the start-up
    TNamedTexts Values;
    TNamedTexts Strings;
};

// The present value of every slot the store names, once each, in store order.
TNamedTexts SlotValues(TGlotter& Glotter)
{
    TNamedTexts values;
    std::set<TSlot> seen;
    for (PLangText entry : *Glotter.Languages()) {
        // User strings have no slot on the form and are collected by UserStrings instead.
        if (!entry || entry->Kind != rkProperty || entry->IsUserString()) continue;
        // A slot can have an entry for each language. The first one fixes its place in the list
        // and the others are skipped, so a caption with German and French texts appears once.
        if (!seen.insert(SlotOf(entry)).second) continue;
        // Read from the form's property and not from the entry, so it shows what a translation
        // really left there.
        values.emplace_back(SlotLabel(&Glotter, entry), Glotter.GetStringOfProp(entry));
    }
    return values;
}

TNamedTexts UserStrings(TGlotter& Glotter)
{
    std::vector<AnsiString> keys;
    std::set<AnsiString> seen;
    // The insertion stands last in the condition, so a key enters the set only for a user string,
    // and only its first entry adds it to the list.
    for (PLangText entry : *Glotter.Languages())
        if (entry && entry->Kind == rkProperty && entry->IsUserString()
            && seen.insert(UserStringKey(entry)).second)
            keys.push_back(UserStringKey(entry));
    TNamedTexts strings;
    // Asked by key, because the entry that supplied the key may belong to a language other than
    // the current one.
    for (const AnsiString& key : keys)
        strings.emplace_back(key, Glotter.GetString(key));
    return strings;
}

TFormState StateOf(TGlotter& Glotter, std::optional<bool> Translated)
{
    return {Glotter.CurrentLanguage(), Translated, SlotValues(Glotter), UserStrings(Glotter)};
}

AnsiString ExeDirOf(const TFormOptions& Options)
{
    std::error_code error;
    // A folder given by the user has to exist, while the default is derived from the form file
    // without a test. Both end in a delimiter, so that a file name can be appended directly.
    if (!Options.ExeDir.empty()) {
        if (!DirectoryExists(Options.ExeDir)) throw EToolError(Options.ExeDir + " is not a directory");
        return IncludeTrailingPathDelimiter(std::filesystem::absolute(Options.ExeDir, error).string());
    }
    // Made absolute first, as a bare name has no parent: from /home/u, forms/Main.dfm gives
    // /home/u/forms/.
    std::filesystem::path form = std::filesystem::absolute(Options.FormFile, error);
    return IncludeTrailingPathDelimiter(form.parent_path().string());
}

std::unique_ptr<TCustomForm> LoadForm(const TFormOptions& Options)
{
    try {
        // EFOpenError is a kind of EStreamError, so its handler has to come first; otherwise a
        // file that cannot be opened would be explained as damaged. It returns null because the
        // error has been shown already.
        return LoadHostedForm(Options.FormFile, ExeDirOf(Options));
    } catch (const EFOpenError&) {
        TGlotter::ShowFileError(Options.FormFile, static_cast<uint16_t>(GetLastError()));
        return nullptr;
    } catch (const EStreamError& e) {
        ExplainDamagedData(Options.FormFile);
        throw EToolError(Options.FormFile + " cannot be loaded: " + e.Message());
    }
}

TJson TextsJson(const TNamedTexts& Texts)
{
    TJson object = TJson::object();
    // An object keeps one value for a name, so equal labels would leave only the last text.
    for (const auto& [name, text] : Texts)
        object[JsonKey(name)] = JsonText(text);
    return object;
}

TJson FormJson(const TCustomForm& Form, const TGlotter& Glotter, const std::vector<TFormState>& States)
{
    TJson states = TJson::array();
    for (const TFormState& state : States) {
        // Null marks the start-up, where no translation was asked for; after that it is the result
        // of Translate.
        TJson translated = state.Translated ? TJson(*state.Translated) : TJson(nullptr);
        states.push_back({{"language", JsonText(state.Language)}, {"translated", translated},
            {"values", TextsJson(state.Values)}, {"strings", TextsJson(state.Strings)}});
    }
    return {{"form", JsonText(Form.Name())}, {"glotter", JsonText(Glotter.Name())}, {"states", states}};
}

void PrintTexts(const TNamedTexts& Texts, const char* Indent)
{
    for (const auto& [name, text] : Texts)
        std::cout << Indent << name << " = " << text << "\n";
}

void PrintForm(const TCustomForm& Form, const TGlotter& Glotter, const std::vector<TFormState>& States)
{
    std::cout << "Form " << Form.Name() << " (" << Form.ClassName() << "), " << Glotter.Name() << ", section "
              << Glotter.FormSectionName() << "\n";
    for (const TFormState& state : States) {
        if (!state.Translated)
            std::cout << "Start-up: " << state.Language << "\n";
        else
            std::cout << "Translate: " << state.Language << (*state.Translated ? ", translated" : ", failed")
                      << "\n";
        PrintTexts(state.Values, "  ");
        if (state.Strings.empty()) continue;
        std::cout << "  User strings:\n";
        PrintTexts(state.Strings, "    ");
    }
}

// Without its language file a form runs with its design texts only, and every other
// language is unknown to it: the missing file is then the cause to report. Empty
// when the file is there or none is named.
AnsiString MissingLanguageFile(const TGlotter& Glotter, const AnsiString& FormFile)
{
    const AnsiString& named = Glotter.LanguageFile();
    if (named.empty()) return AnsiString();
    AnsiString expanded = Glotter.PathName(named);
    if (FileExists(expanded)) return AnsiString();
    // The spelling in the form is added only when expansion changed it, as with a name that holds
    // %EXEPATH%, so the user sees both the path tried and where it came from.
    AnsiString spelled = named == expanded ? AnsiString() : " (" + named + ")";
    return FormFile + ": the language file that " + Glotter.Name() + " names, " + expanded + spelled
        + ", does not exist";
}

bool AnyUnknown(const TGlotter& Glotter, const std::vector<std::string>& Languages)
{
    for (const std::string& language : Languages)
        if (Glotter.FindLanguage(language, false) < 0) return true;
    return false;
}

AnsiString LanguageNames(const TGlotter& Glotter)
{
    AnsiString names;
    for (PLangText entry : *Glotter.Languages())
        if (entry && entry->Kind == rkLanguage) names += (names.empty() ? "" : ", ") + entry->Text;
    return names;
}

int RunForm(const TFormOptions& Options)
{
    SetJsonOutput(Options.Json);
    RequireNoDirectory(Options.FormFile);
    if (!Options.SaveTo.empty()) RequireNoDirectory(Options.SaveTo);
    std::unique_ptr<TCustomForm> form = LoadForm(Options);
    if (!form) return ExitFailure;
    TGlotter* glotter = FirstGlotter(form.get());
    if (!glotter) throw EToolError(Options.FormFile + " has no TGlotter");
    // Lets messages queued while loading be handled before the start-up state is read.
    Application->ProcessMessages();

    int status = ExitSuccess;
    AnsiString missingFile = MissingLanguageFile(*glotter, Options.FormFile);
    bool unknownAsked = AnyUnknown(*glotter, Options.Languages);
    // A missing language file is an error only when a requested language is unknown because of it.
    // Without --translate, or when the form itself knows the languages asked for, it stays a
    // warning and the status remains success.
    if (!missingFile.empty() && unknownAsked) {
        ReportError(missingFile);
        status = ExitFailure;
    } else if (!missingFile.empty())
        ReportWarning(missingFile);
    // The start-up state is recorded before the first translation. Asking for German and then
    // French thus gives three states, the last one reached from German and not from the start-up.
    std::vector<TFormState> states {StateOf(*glotter, std::nullopt)};
    for (const std::string& language : Options.Languages) {
        if (glotter->FindLanguage(language, false) < 0) {
            // With the file missing, the cause has been reported once above, so only the status is
            // set here. The remaining languages are still tried in either case.
            if (missingFile.empty())
                ReportError(Options.FormFile + " has no language " + language + " (its languages are "
                    + LanguageNames(*glotter) + ")");
            status = ExitFailure;
            continue;
        }
        // Has to be read before Translate, which can change the current language. A false result
        // for the language that was already current is not counted as a failure.
        bool current = language == glotter->CurrentLanguage();
        bool translated = glotter->Translate(language, true);
        Application->ProcessMessages();
        states.push_back(StateOf(*glotter, translated));
        if (!translated && !current) {
            ReportError("not every text of " + language + " could be written");
            status = ExitFailure;
        }
    }
    // Runs after the last translation. A failed save changes only the status, so the states are
    // still printed.
    if (!Options.SaveTo.empty() && !glotter->SaveToFile(Options.SaveTo, glotter->FormSectionName()))
        status = ExitFailure;
    if (Options.Json) return PrintJsonResult(FormJson(*form, *glotter, states), status);
    PrintForm(*form, *glotter, states);
    return status;
}

} // namespace

TCommand AddFormCommand(CLI::App& App)
{
    // The parser writes into these fields after this function has returned, so the lambda shares
    // their ownership.
    auto options = std::make_shared<TFormOptions>();
    CLI::App* command
        = App.add_subcommand("form", "Load a form file at run time and show its translated texts");
    command
        ->add_option("FORMFILE", options->FormFile,
            "The form file; its TGlotter takes its texts from the language file it names, or else from "
            "its LanguagesData")
        ->required();
    command->add_option("--exe-dir", options->ExeDir, "The folder that %EXEPATH% names (default: the form's)")
        ->type_name("DIR");
    // One value for each use keeps a FORMFILE that follows from being taken as a language. The
    // order on the command line is the order of the translations.
    command->add_option("--translate", options->Languages, "Translate into this language next (repeatable)")
        ->allow_extra_args(false)
        ->type_name("LANGUAGE");
    command
        ->add_option(
            "--save-to", options->SaveTo, "Write the form's texts as its section of this language file")
        ->type_name("LANFILE");
    command->add_flag("--json", options->Json, "Write one JSON document");
    return {command, [options] { return RunForm(*options); }};
}
