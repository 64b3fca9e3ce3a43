/*
 * Lists, reads and writes the form sections of a form file, a language file or a text file through
 * one set of calls. Open must come first: it tells the kind from the content and fills the section
 * list that the other calls go by. Read gives a separate store for each section. Write passes a
 * language or text file to the store's own saving, but changes a form file's text in memory only,
 * so Commit must follow the last Write.
 */
#include "apps/glotter/SectionSource.h"

#include <algorithm>
#include <filesystem>

#include "apps/glotter/FormFileSource.h"
#include "apps/glotter/Output.h"
#include "engine/Glotter.h"

namespace {

// The profile functions look for a bare file name in the Windows directory.
AnsiString FullPath(const AnsiString& FileName)
{
    // With an error code, absolute reports a failure instead of throwing, and the name is then
    // used as given. Normalising works on the text alone: in /work, "./a/../b.txt" becomes
    // "/work/b.txt".
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(FileName, error);
    return error ? FileName : path.lexically_normal().string();
}

} // namespace

TSectionSource::TSectionSource(const AnsiString& FileName)
    : FFileName(FileName)
{
}

TSectionSource::~TSectionSource() = default;

bool TSectionSource::Open(bool ForChange)
{
    if (IsEmbeddingFormFile(FFileName)) {
        FKind = skFormFile;
        FForm = std::make_unique<TFormFileSource>(FFileName);
        if (!FForm->Open(ForChange)) return false;
        // The working copy that Write changes; the form in FForm keeps the text as opened, for
        // Commit to compare with.
        FFormText = FForm->Form().Text();
        // A component that names a language file is passed over, here as in Embedded and Write, so
        // each section listed can also be read and written.
        for (const TEmbeddedGlotter& embedded : FForm->Form().Glotters())
            if (embedded.LanguageFile.empty()) FSections.push_back(embedded.SectionName);
        return true;
    }
    TLanguageFileReader file(FFileName);
    if (!file.Open()) return false;
    // A file without the banner counts as a text file only if section lines are found in it;
    // otherwise the listing throws.
    if (!file.HasBanner()) {
        FKind = skTextFile;
        ListTextFileSections();
        return true;
    }
    FKind = skLanguageFile;
    // Thrown before any section is listed, so a damaged file is neither read from nor written
    // back.
    if (!file.Damage().empty()) throw EToolError(DamagedMessage(FFileName, file.Damage()));
    for (const TSectionInfo& section : file.Sections())
        if (section.Name != LanguagesSectionName) FSections.push_back(section.Name);
    return true;
}

// The form section names of the file's "[Section.Language]" lines, in file order.
void TSectionSource::ListTextFileSections()
{
    TFileGlotter store;
    TStringList lines;
    if (!store->ReadSections(FFileName, &lines, "")) throw EToolError("cannot read " + FFileName);
    for (int i = 0; i < lines.Count(); ++i) {
        AnsiString line = lines.Strings(i);
        // The section ends at the first dot: "Main.German" and "Main.French" both give "Main",
        // which is listed once. A line with no dot, or with nothing before it, is skipped.
        size_t stop = line.find('.');
        if (stop == AnsiString::npos || stop == 0) continue;
        AnsiString section = line.substr(0, stop);
        if (std::find(FSections.begin(), FSections.end(), section) == FSections.end())
            FSections.push_back(section);
    }
    if (FSections.empty())
        throw EToolError(FFileName + " is no language file, form file or text file of a form's texts");
}

std::vector<AnsiString> TSectionSource::Sections(const AnsiString& Chosen) const
{
    if (Chosen.empty()) return FSections;
    if (std::find(FSections.begin(), FSections.end(), Chosen) != FSections.end()) return {Chosen};
    // A form file's section may also be chosen by a name that FindGlotter knows. The answer is
    // still the section name, since Read and Write compare with that.
    if (FKind == skFormFile) {
        const TEmbeddedGlotter* byName = FForm->Form().FindGlotter(Chosen);
        if (byName && byName->LanguageFile.empty()) return {byName->SectionName};
    }
    throw EToolError(FFileName + " has no form section " + Chosen);
}

const TEmbeddedGlotter& TSectionSource::Embedded(const AnsiString& Section) const
{
    for (const TEmbeddedGlotter& embedded : FForm->Form().Glotters())
        if (embedded.SectionName == Section && embedded.LanguageFile.empty()) return embedded;
    throw EToolError(FFileName + " has no form section " + Section);
}

TFileGlotter TSectionSource::Read(const AnsiString& Section) const
{
    TFileGlotter store;
    if (FKind == skFormFile) {
        FForm->ReadStore(*store, Embedded(Section));
        return store;
    }
    try {
        store->SetName(Section);
    } catch (const EComponentError&) {
        throw EToolError(Section + " is not the name of a form section");
    }
    if (FKind == skTextFile) {
        if (!store->Import(FullPath(FFileName), Section, nullptr))
            throw EToolError("cannot read " + FFileName);
        return store;
    }
    try {
        store->SetLanguageFile(FFileName);
    } catch (const EStreamError& e) {
        throw EToolError(DamagedMessage(FFileName, e.Message()));
    }
    // A failure that raises no exception shows only in the store's file name staying empty.
    if (store->LanguageFile().empty()) throw EToolError("cannot read " + FFileName);
    return store;
}

bool TSectionSource::Write(const AnsiString& Section, TGlotter& Store, const AnsiString& Language)
{
    if (FKind == skLanguageFile) return Store.SaveToFile(FFileName, Section);
    if (FKind == skTextFile) {
        TStringList filter;
        filter.Add(Language);
        return Store.Export(FullPath(FFileName), Section, &filter);
    }
    // Offsets move with every change, so each one splices the text as it now is.
    TFormEmbedding form(FFormText);
    // Parsed anew from the working copy: when sections A and B are written in turn, B's splice
    // starts from the text that already holds A's new data.
    for (const TEmbeddedGlotter& embedded : form.Glotters())
        if (embedded.SectionName == Section && embedded.LanguageFile.empty()) {
            FFormText = form.Splice(embedded, WriteEmbeddedData(Store));
            return true;
        }
    throw EToolError(FFileName + " has no form section " + Section);
}

bool TSectionSource::Commit()
{
    // The kind is tested first because FForm is set for form files only. An unchanged form text
    // counts as success and leaves the file untouched.
    if (FKind != skFormFile || FFormText == FForm->Form().Text()) return true;
    return FForm->Replace(FFormText);
}
