/*
 * Turns the readable source into the demo's language file by passing it through real forms.
 * SaveForm does the work for one form: it sets up the languages, imports the form's section,
 * checks the result and writes it. A failed step raises Exception, so a form's section is written
 * only after both checks have passed. The three forms save into the same target one after another.
 */
#include "apps/demo/LanguageFileMaker.h"

#include <memory>
#include <set>
#include <vector>

#include "apps/demo/AboutBox.h"
#include "apps/demo/DemoLanguages.h"
#include "apps/demo/MainForm.h"
#include "apps/demo/OptionsForm.h"
#include "engine/Glotter.h"
#include "platform/graphics/Icon.h"
#include "platform/rtl/SysUtils.h"
#include "platform/windows/Files.h"

namespace {

AnsiString SlotName(const TLangText& Entry)
{
    AnsiString name = Entry.ComponentName + "." + Entry.PropName;
    // A negative ObjectNr means that the property has no numbered parts. Number 2 gives
    // "Component.Property%2".
    if (Entry.ObjectNr >= 0) name += "%" + IntToStr(Entry.ObjectNr);
    return name;
}

void GiveLanguages(TGlotter* Glotter)
{
    Glotter->ClearLanguages();
    const std::vector<TDemoLanguage>& languages = DemoLanguages();
    // The design language is not added, it only receives its flag. This icon stays owned here and
    // is freed on return.
    std::unique_ptr<TIcon> designFlag(MakeFlagIcon(languages[0].Code));
    if (!Glotter->AddIcon(languages[0].Name, designFlag.get()))
        throw Exception("The design language is not " + languages[0].Name);
    for (size_t id = 1; id < languages.size(); ++id) {
        const TDemoLanguage& language = languages[id];
        // The ID must equal the position in DemoLanguages, because CheckLanguages and the table of
        // texts count on that order. The lookup runs only once the language has been added.
        if (!Glotter->AddLanguage(language.Name, MakeFlagIcon(language.Code))
            || Glotter->FindLanguage(language.Name, true) != static_cast<int>(id))
            throw Exception("Cannot add the language " + language.Name);
    }
}

// Every form's store must list the same languages with the same IDs, since the
// file keeps one languages section for all of them.
void CheckLanguages(TGlotter* Glotter, const AnsiString& Source)
{
    // The two tests work together: with four languages, an entry with ID 4 or more is reported by
    // name, and a wrong number of entries is caught by the count.
    int count = 0;
    for (PLangText entry : *Glotter->Languages()) {
        if (entry->Kind != rkLanguage) continue;
        ++count;
        if (entry->LanguageID >= static_cast<int>(DemoLanguages().size()))
            throw Exception(Source + ": unknown language " + entry->Text);
    }
    if (count != static_cast<int>(DemoLanguages().size()))
        throw Exception(Source + ": the languages of " + Glotter->FormSectionName() + " are not the demo's");
}

void CheckTexts(TGlotter* Glotter, const AnsiString& Source)
{
    const AnsiString section = Glotter->FormSectionName();
    for (PLangText entry : *Glotter->Languages()) {
        // Entries that match nothing on the form are reported first, before translations are
        // compared.
        if (entry->Kind == rkInvalid) throw Exception(Source + ": " + section + " has no " + SlotName(*entry));
    }
    for (const TDemoLanguage& language : DemoLanguages()) {
        int id = Glotter->FindLanguage(language.Name, true);
        // The design texts, ID 0, are the measure: each of their keys must also occur among the
        // language's own. For the design language itself the comparison always holds.
        std::set<AnsiString> translated;
        for (PLangText entry : *Glotter->Languages()) {
            if (entry->Kind == rkProperty && entry->LanguageID == id) translated.insert(SlotKey(*entry));
        }
        for (PLangText entry : *Glotter->Languages()) {
            if (entry->Kind == rkProperty && entry->LanguageID == 0 && !translated.count(SlotKey(*entry)))
                throw Exception(Source + ": " + section + "." + language.Name + " lacks " + SlotName(*entry));
        }
    }
}

void SaveForm(TGlotter* Glotter, const AnsiString& Source, const AnsiString& Target)
{
    // The languages go in before the import, so that the source's language names meet IDs that are
    // already fixed.
    GiveLanguages(Glotter);
    const AnsiString section = Glotter->FormSectionName();
    if (!Glotter->Import(Source, section, nullptr)) throw Exception("Cannot read " + Source);
    CheckLanguages(Glotter, Source);
    CheckTexts(Glotter, Source);
    if (!Glotter->SaveToFile(Target, section)) throw Exception("Cannot write " + Target);
}

} // namespace

void MakeLanguageFile(const AnsiString& Source, const AnsiString& Target)
{
    // The sections are saved one by one into Target, so an old file has to go first or its
    // contents could remain among them.
    if (FileExists(Target) && !DeleteFile(Target)) throw Exception("Cannot replace " + Target);
    auto main = std::make_unique<TMainForm>(Application);
    auto options = std::make_unique<TOptionsForm>(Application);
    auto about = std::make_unique<TAboutBox>(Application);
    SaveForm(main->Glotter1, Source, Target);
    SaveForm(options->Glotter1, Source, Target);
    SaveForm(about->Glotter1, Source, Target);
}
