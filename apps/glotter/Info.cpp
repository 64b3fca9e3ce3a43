// glotter info LANFILE [--json]: the banner, the languages and every section of a
// language file, as the kit's readers see them.
#include <CLI/CLI.hpp>

#include <cmath>
#include <iostream>
#include <map>
#include <memory>

#include "apps/glotter/Commands.h"
#include "apps/glotter/FileArguments.h"
#include "apps/glotter/FormFileSource.h"
#include "apps/glotter/LanguageFileReader.h"
#include "apps/glotter/Output.h"
#include "engine/Glotter.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/SysUtils.h"

namespace {

struct TInfoOptions {
    AnsiString FileName;
    bool Json = false;
};

struct TLanguageInfo {
    int ID;
    AnsiString Name;
    bool Icon;
};

// IsForm stays false for the languages section, which is then listed with its name and offsets
// alone. ByLanguage maps a language ID to its number of texts; the counts add up to Texts, and the
// map's order lists the IDs ascending.
struct TSectionSummary {
    TSectionInfo Section;
    bool IsForm = false;
    int Texts = 0;
    std::map<int, int> ByLanguage;
};

// A DataDate of -1 means that no date stamp was read, and an empty Damage that no damage was
// found. Valid and Damage are independent, and ProblemOf decides which of them is reported.
struct TFileInfo {
    bool Valid = false;
    double DataDate = -1;
    std::vector<TLanguageInfo> Languages;
    std::vector<TSectionSummary> Sections;
    AnsiString Damage;
};

void ReadLanguageList(TLanguageFileReader& File, TFileInfo& Info)
{
    TFileGlotter glotter;
    // With no list to read, DataDate keeps its -1 and Languages stays empty, which the output
    // shows as it is.
    if (!File.ReadLanguages(*glotter)) return;
    Info.DataDate = glotter->DataDate();
    // Languages and texts share one list, told apart by Kind, and a place in it can be null.
    for (PLangText entry : *glotter->Languages())
        if (entry && entry->Kind == rkLanguage)
            Info.Languages.push_back({entry->LanguageID, entry->Text, entry->Icon != nullptr});
}

TSectionSummary SummarizeSection(TLanguageFileReader& File, const TSectionInfo& Section)
{
    TSectionSummary summary;
    summary.Section = Section;
    if (Section.Name == LanguagesSectionName) return summary;
    summary.IsForm = true;
    // A fresh store for each section keeps the counts apart. Three texts in language 0 and two in
    // language 1 give Texts 5 and ByLanguage {0: 3, 1: 2}.
    TFileGlotter glotter;
    File.ReadTexts(*glotter, Section);
    for (PLangText entry : *glotter->Languages()) {
        if (!entry || entry->Kind != rkProperty) continue;
        ++summary.Texts;
        ++summary.ByLanguage[entry->LanguageID];
    }
    return summary;
}

// Collects as much as can be read. When a section turns out to be cut off, those summarized before
// it stay in the result, so the user sees the readable part along with the problem.
TFileInfo ReadFileInfo(TLanguageFileReader& File)
{
    TFileInfo info;
    info.Valid = File.HasBanner();
    info.Damage = File.Damage();
    // Names the section at work for the handler below. The language list is read before the walk,
    // so its section is the starting value.
    AnsiString reading = LanguagesSectionName;
    try {
        ReadLanguageList(File, info);
        for (const TSectionInfo& section : File.Sections()) {
            reading = section.Name;
            info.Sections.push_back(SummarizeSection(File, section));
        }
    } catch (const EStreamError&) {
        // A block cut off comes before whatever the walk found further on.
        info.Damage = "section " + reading + " is cut off";
    }
    return info;
}

TJson DataDateJson(double DataDate)
{
    // Whole stamps are written as integers, so 45000.0 appears as 45000 while 45000.5 stays a
    // fraction. The limit keeps the cast within int64_t; infinity passes the floor test but fails
    // the limit, and a NaN fails the first comparison, so neither is cast.
    if (DataDate == std::floor(DataDate) && std::fabs(DataDate) < 1e15) return static_cast<int64_t>(DataDate);
    return DataDate;
}

TJson InfoJson(const AnsiString& FileName, const TFileInfo& Info)
{
    // A missing stamp appears here as the number -1, where the printed form says "none".
    TJson document {
        {"file", JsonText(FileName)}, {"banner", Info.Valid}, {"dataDate", DataDateJson(Info.DataDate)}};
    TJson languages = TJson::array();
    for (const TLanguageInfo& language : Info.Languages)
        languages.push_back(
            {{"id", language.ID}, {"name", JsonText(language.Name)}, {"icon", language.Icon}});
    document["languages"] = languages;
    TJson sections = TJson::array();
    for (const TSectionSummary& summary : Info.Sections) {
        TJson section {{"name", JsonText(summary.Section.Name)}, {"start", summary.Section.Start},
            {"end", summary.Section.End}};
        // The text counts exist for form sections only, so a reader of the JSON must expect an
        // entry without "texts" and "byLanguage".
        if (summary.IsForm) {
            section["texts"] = summary.Texts;
            TJson byLanguage = TJson::object();
            // Keys of a JSON object are strings, hence the conversion of the language ID.
            for (auto [id, count] : summary.ByLanguage)
                byLanguage[IntToStr(id)] = count;
            section["byLanguage"] = byLanguage;
        }
        sections.push_back(section);
    }
    document["sections"] = sections;
    return document;
}

AnsiString DataDateText(double DataDate)
{
    if (DataDate == -1) return "none";
    AnsiString text = FloatToStr(DataDate);
    // The date is added only strictly between the two bounds; a stamp of 3000000 lies beyond them
    // and prints as the bare number.
    if (DataDate > -657434 && DataDate < 2958466) text += " (" + FormatDateTime("yyyy-mm-dd", DataDate) + ")";
    return text;
}

void PrintInfo(const AnsiString& FileName, const TFileInfo& Info)
{
    std::cout << "File: " << FileName << "\n";
    std::cout << "Banner: " << (Info.Valid ? "yes" : "no (not a language file)") << "\n";
    // Without the banner there is nothing further to list; RunInfo has reported the problem before
    // this is printed.
    if (!Info.Valid) return;
    std::cout << "Date stamp: " << DataDateText(Info.DataDate) << "\n";
    std::cout << "Languages:\n";
    for (const TLanguageInfo& language : Info.Languages)
        std::cout << "  " << language.ID << "  " << language.Name << (language.Icon ? "  (icon)" : "")
                  << "\n";
    std::cout << "Sections:\n";
    for (const TSectionSummary& summary : Info.Sections) {
        std::cout << "  " << summary.Section.Name << "  start " << summary.Section.Start << "  end "
                  << summary.Section.End;
        if (summary.IsForm) {
            std::cout << "  texts " << summary.Texts;
            // The first count opens the parenthesis and later ones follow a comma: {0: 3, 1: 2}
            // prints " (0: 3, 1: 2)". With no counts nothing was opened, so the closing one
            // depends on the map too.
            const char* separator = " (";
            for (auto [id, count] : summary.ByLanguage) {
                std::cout << separator << id << ": " << count;
                separator = ", ";
            }
            if (!summary.ByLanguage.empty()) std::cout << ")";
        }
        std::cout << "\n";
    }
}

// What one TGlotter of a form file holds. For a component that names a language file only Embedded
// is filled; both output functions test LanguageFile before they use the other fields.
struct TGlotterInfo {
    TEmbeddedGlotter Embedded;
    double DataDate = -1;
    std::vector<TLanguageInfo> Languages;
    int Texts = 0;
    std::map<int, int> ByLanguage;
};

TGlotterInfo ReadGlotterInfo(const TFormFileSource& Source, const TEmbeddedGlotter& Embedded)
{
    TGlotterInfo info;
    info.Embedded = Embedded;
    if (!Embedded.LanguageFile.empty()) return info; // the form reader ignores the block
    TFileGlotter glotter;
    Source.ReadStore(*glotter, Embedded);
    info.DataDate = glotter->DataDate();
    // One walk gathers both kinds of entry: languages go to the list, properties to the counts,
    // and other kinds are passed over.
    for (PLangText entry : *glotter->Languages()) {
        if (entry && entry->Kind == rkLanguage)
            info.Languages.push_back({entry->LanguageID, entry->Text, entry->Icon != nullptr});
        if (!entry || entry->Kind != rkProperty) continue;
        ++info.Texts;
        ++info.ByLanguage[entry->LanguageID];
    }
    return info;
}

TJson FormFileInfoJson(const TFormFileSource& Source, const std::vector<TGlotterInfo>& Glotters)
{
    TJson glotters = TJson::array();
    for (const TGlotterInfo& info : Glotters) {
        TJson glotter {
            {"name", JsonText(info.Embedded.Name)}, {"section", JsonText(info.Embedded.SectionName)}};
        // The "languageFile" key stands in place of the stamp, languages and counts. Writing their
        // defaults would look like a component that has no texts.
        if (!info.Embedded.LanguageFile.empty()) {
            glotter["languageFile"] = JsonText(info.Embedded.LanguageFile);
            glotters.push_back(glotter);
            continue;
        }
        glotter["dataDate"] = DataDateJson(info.DataDate);
        TJson languages = TJson::array();
        for (const TLanguageInfo& language : info.Languages)
            languages.push_back(
                {{"id", language.ID}, {"name", JsonText(language.Name)}, {"icon", language.Icon}});
        glotter["languages"] = languages;
        glotter["texts"] = info.Texts;
        TJson byLanguage = TJson::object();
        for (auto [id, count] : info.ByLanguage)
            byLanguage[IntToStr(id)] = count;
        glotter["byLanguage"] = byLanguage;
        glotters.push_back(glotter);
    }
    return {{"file", JsonText(Source.FileName())}, {"form", JsonText(Source.Form().RootName())},
        {"class", JsonText(Source.Form().FormClassName())}, {"glotters", glotters}};
}

void PrintFormFileInfo(const TFormFileSource& Source, const std::vector<TGlotterInfo>& Glotters)
{
    std::cout << "File: " << Source.FileName() << "\n";
    std::cout << "Form: " << Source.Form().RootName() << " (" << Source.Form().FormClassName() << ")\n";
    for (const TGlotterInfo& info : Glotters) {
        std::cout << info.Embedded.ClassName << " " << info.Embedded.Name << ", section "
                  << info.Embedded.SectionName << "\n";
        if (!info.Embedded.LanguageFile.empty()) {
            std::cout << "  Language file: " << info.Embedded.LanguageFile << " (the texts are there)\n";
            continue;
        }
        std::cout << "  Date stamp: " << DataDateText(info.DataDate) << "\n";
        std::cout << "  Languages:\n";
        for (const TLanguageInfo& language : info.Languages)
            std::cout << "    " << language.ID << "  " << language.Name << (language.Icon ? "  (icon)" : "")
                      << "\n";
        std::cout << "  Texts: " << info.Texts;
        const char* separator = " (";
        for (auto [id, count] : info.ByLanguage) {
            std::cout << separator << id << ": " << count;
            separator = ", ";
        }
        std::cout << (info.ByLanguage.empty() ? "\n" : ")\n");
    }
}

// A form file: the texts that its TGlotter components keep in LanguagesData.
int RunFormFileInfo(const TInfoOptions& Options)
{
    TFormFileSource source(Options.FileName);
    if (!source.Open()) return ExitFailure;
    source.Glotter(AnsiString()); // there must be one
    // Every component is read before anything is printed, so an EDamagedFormFile from ReadStore
    // leaves no half-finished report on the output.
    std::vector<TGlotterInfo> glotters;
    for (const TEmbeddedGlotter& embedded : source.Form().Glotters())
        glotters.push_back(ReadGlotterInfo(source, embedded));
    if (Options.Json) return PrintJsonResult(FormFileInfoJson(source, glotters), ExitSuccess);
    PrintFormFileInfo(source, glotters);
    return ExitSuccess;
}

AnsiString ProblemOf(const AnsiString& FileName, const TFileInfo& Info)
{
    // Damage goes first because it says more: a file with both problems is reported as damaged,
    // with the place. An empty result means there is nothing to report.
    if (!Info.Damage.empty()) return DamagedMessage(FileName, Info.Damage);
    if (!Info.Valid) return NotALanguageFileMessage(FileName);
    return AnsiString();
}

int RunInfo(const TInfoOptions& Options)
{
    SetJsonOutput(Options.Json);
    RequireNoDirectory(Options.FileName);
    // A form whose TGlotter components all name a language file is not taken here and goes on to
    // the language file reader below, as does a file that cannot be read.
    if (IsEmbeddingFormFile(Options.FileName)) return RunFormFileInfo(Options);
    TLanguageFileReader file(Options.FileName);
    if (!file.Open()) return ExitFailure;
    TFileInfo info = ReadFileInfo(file);
    AnsiString problem = ProblemOf(Options.FileName, info);
    // A problem does not end the command. What was read is still printed or written as JSON, and
    // only the exit status tells the failure.
    if (!problem.empty()) ReportError(problem);
    int status = problem.empty() ? ExitSuccess : ExitFailure;
    if (Options.Json) return PrintJsonResult(InfoJson(Options.FileName, info), status);
    PrintInfo(Options.FileName, info);
    return status;
}

} // namespace

TCommand AddInfoCommand(CLI::App& App)
{
    // The parser keeps references to these fields and fills them after this function has returned,
    // so they live on the heap. The returned lambda holds the shared pointer, and the options last
    // as long as the command does.
    auto options = std::make_shared<TInfoOptions>();
    CLI::App* command = App.add_subcommand("info",
        "Show the banner, languages and sections of a language file, or the texts a form file embeds");
    command
        ->add_option("LANFILE", options->FileName,
            "The language file, or a form file whose TGlotter keeps "
            "its texts in LanguagesData")
        ->required();
    command->add_flag("--json", options->Json, "Write one JSON document");
    return {command, [options] { return RunInfo(*options); }};
}
