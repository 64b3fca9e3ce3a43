// glotter pseudo SOURCE [SECTION] [--name Pseudo] [--expand PERCENT] [--form FORMFILE]...:
// adds, or replaces, a language whose texts are the design texts pseudo-localised,
// so that a developer sees which texts do not fit or are not translated before any
// translator starts. Values that the program reads (numbers, colours, enumeration
// names, fonts, locale settings) are copied unchanged, so the language still works
// and passes the lint.
#include <CLI/CLI.hpp>

#include <iostream>
#include <map>
#include <memory>
#include <regex>

#include "apps/glotter/Commands.h"
#include "apps/glotter/HostedForms.h"
#include "apps/glotter/LocaleRows.h"
#include "apps/glotter/Output.h"
#include "apps/glotter/Pseudo.h"
#include "apps/glotter/SectionSource.h"
#include "apps/glotter/SlotLabels.h"
#include "engine/Glotter.h"
#include "platform/classes/Collection.h"
#include "platform/graphics/Colors.h"

namespace {

struct TPseudoOptions {
    AnsiString Source;
    AnsiString Section;
    AnsiString Name = "Pseudo";
    int Expand = 40;
    std::vector<std::string> Forms;
};

// A design text and whether it is free text; MaxBytes limits a short string.
struct TDesignText {
    AnsiString Text;
    bool Free = true;
    int MaxBytes = 0;
};
using TDesignTexts = std::map<TSlot, TDesignText>;

const std::regex& ProgramValue()
{
    // Numbers, True/False, $hex, identifiers with a lower-case prefix (taCenter,
    // clWindow) and sets of them ([fsBold,fsItalic]).
    static const std::regex value(
        R"(^\s*(-?[0-9]+([.,][0-9]+)?|True|False|\$[0-9A-Fa-f]+|[a-z]{2,3}[A-Z]\w*|\[\s*([a-z]{2,3}[A-Z]\w*\s*,?\s*)*\])\s*$)");
    return value;
}

// Without the form, the text itself and the slot's name tell what it holds.
TDesignText Guessed(PLangText Entry)
{
    TDesignText design {Entry->Text};
    int colour = 0;
    if (Entry->IsUserString()) {
        // A user string may hold a number or a name that the program reads.
        design.Free = UserStringKey(Entry) != "Locale" && !std::regex_match(Entry->Text, ProgramValue());
    } else if (TLocaleRowKind row = LocaleRowKind(Entry->PropName); row != lrNone) {
        design.Free = IsLocaleText(row);
    } else if (std::regex_match(Entry->Text, ProgramValue()) || IdentToColor(Entry->Text, colour)) {
        design.Free = false;
    } else if (AnsiString prop = Entry->PropName;
               Entry->ObjectNr >= 0 && prop.size() >= 4 && prop.compare(prop.size() - 4, 4, "Font") == 0) {
        design.Free = false; // a font's name or size
    } else if (Entry->ObjectNr < 0 && (Entry->PropName == "Caption" || Entry->PropName == "Text")) {
        design.MaxBytes = 255;
    }
    return design;
}

// With the form, the property's type tells: strings are free text (but for names
// such as a font's), everything else is a value the program reads.
TDesignText Bound(TGlotter& Hosted, PLangText Entry)
{
    if (!Entry->PropInfo) return Guessed(Entry);
    TDesignText design {Entry->Text};
    PPropInfo prop = Entry->PropInfo;
    if (Entry->ObjectNr >= 0 && prop->Kind() == tkClass) {
        TObject* held = GetObjectProp(Entry->Instance, prop);
        if (dynamic_cast<TStrings*>(held) || dynamic_cast<TCollection*>(held)) return design;
        prop = held ? Hosted.GetSubPropInfo(Entry, held) : nullptr;
        if (!prop) return Guessed(Entry);
    }
    TTypeKind kind = prop->Kind();
    design.Free = (kind == tkString || kind == tkLString || kind == tkWString) && prop->Name != "Name";
    if (kind == tkString) design.MaxBytes = static_cast<int>(prop->PropType->MaxLength);
    return design;
}

bool IsDesignText(PLangText Entry) { return Entry && Entry->Kind == rkProperty && Entry->LanguageID == 0; }

TDesignTexts DesignTexts(TGlotter& Store, TGlotter* Hosted)
{
    TDesignTexts texts;
    if (Hosted)
        for (PLangText entry : *Hosted->Languages())
            if (IsDesignText(entry) && entry != Hosted->Languages()->Items(0))
                texts.emplace(SlotOf(entry), Bound(*Hosted, entry));
    for (int i = 1; i < Store.Languages()->Count(); ++i) {
        PLangText entry = Store.Languages()->Items(i);
        if (IsDesignText(entry)) texts.emplace(SlotOf(entry), Guessed(entry));
    }
    return texts;
}

// Slots that a translation has but that no design text is known for.
std::vector<AnsiString> UnknownSlots(TGlotter& Store, const TDesignTexts& Texts)
{
    std::set<TSlot> unknown;
    std::vector<AnsiString> labels;
    for (PLangText entry : *Store.Languages())
        if (entry && entry->Kind == rkProperty && entry->LanguageID != 0 && Texts.count(SlotOf(entry)) == 0
            && unknown.insert(SlotOf(entry)).second)
            labels.push_back(SlotLabel(nullptr, entry));
    return labels;
}

int LanguageForPseudo(TGlotter& Store, const AnsiString& Name)
{
    if (Store.FindLanguage(Name, false) == 0) throw EToolError(Name + " is the design language");
    if (Store.FindLanguage(Name, false) > 0)
        Store.EmptyLanguage(Name);
    else if (!Store.AddLanguage(Name, nullptr))
        throw EToolError("cannot add the language " + Name);
    Store.Languages()->Pack();
    return Store.FindLanguage(Name, true);
}

void AddText(TGlotter& Store, int LanguageID, const TSlot& Slot, const AnsiString& Text)
{
    PLangText entry = nullptr;
    Store.MakeNew(entry);
    entry->Kind = rkProperty;
    entry->LanguageID = LanguageID;
    entry->ComponentName = std::get<0>(Slot);
    entry->PropName = std::get<1>(Slot);
    entry->ObjectNr = std::get<2>(Slot);
    entry->Text = Text;
    Store.Languages()->Add(entry);
}

// The component name that the TGlotter's own texts carry.
AnsiString OwnName(TGlotter& Store, TGlotter* Hosted)
{
    if (Hosted) return Hosted->Name();
    for (PLangText entry : *Store.Languages())
        if (entry && entry->Kind == rkProperty
            && (entry->IsUserString() || LocaleRowKind(entry->PropName) != lrNone))
            return entry->ComponentName;
    return Store.Name();
}

struct TPseudoCount {
    int Changed = 0;
    int Kept = 0;
    std::vector<AnsiString> Unknown;
};

TPseudoCount MakePseudo(TGlotter& Store, TGlotter* Hosted, const TPseudoOptions& Options)
{
    TDesignTexts texts = DesignTexts(Store, Hosted);
    AnsiString designName = Store.Languages()->Items(0)->Text;
    AnsiString locale = Store.LanguageLocale(designName);
    int id = LanguageForPseudo(Store, Options.Name);
    TPseudoCount count;
    count.Unknown = UnknownSlots(Store, texts);
    for (const auto& [slot, design] : texts) {
        AnsiString text
            = design.Free ? PseudoText(design.Text, Options.Expand, design.MaxBytes) : design.Text;
        AddText(Store, id, slot, text);
        (design.Free && text != design.Text ? count.Changed : count.Kept) += 1;
    }
    // The plural rules stay the design language's, so its messages fit.
    TSlot localeSlot {OwnName(Store, Hosted), "#Locale", -1};
    bool hasLocale = false;
    for (const auto& [slot, design] : texts)
        hasLocale = hasLocale || std::get<1>(slot) == "#Locale";
    if (!hasLocale && !locale.empty()) AddText(Store, id, localeSlot, locale);
    return count;
}

int RunPseudo(const TPseudoOptions& Options)
{
    if (Options.Expand < 0 || Options.Expand > 1000)
        throw EToolError("--expand is a percentage from 0 to 1000");
    if (Options.Name.empty()) throw EToolError("--name must not be empty");
    THostedForms hosted;
    AnsiString exeDir = FolderOf(Options.Source);
    for (const std::string& form : Options.Forms)
        hosted.Load(form, exeDir);
    TSectionSource source(Options.Source);
    if (!source.Open(true)) return ExitFailure;
    if (source.Kind() == TSectionSource::skFormFile) hosted.Load(Options.Source, exeDir);
    for (const AnsiString& section : source.Sections(Options.Section)) {
        TFileGlotter store = source.Read(section);
        TPseudoCount count = MakePseudo(*store, hosted.Find(section), Options);
        if (!source.Write(section, *store, Options.Name)) return ExitFailure;
        std::cout << section << ": " << Options.Name << " has " << count.Changed << " pseudo texts and "
                  << count.Kept << " values kept as they are\n";
        if (!count.Unknown.empty()) {
            std::cout << "  no design text here (name the form with --form):";
            for (const AnsiString& label : count.Unknown)
                std::cout << " " << label;
            std::cout << "\n";
        }
    }
    return source.Commit() ? ExitSuccess : ExitFailure;
}

} // namespace

TCommand AddPseudoCommand(CLI::App& App)
{
    auto options = std::make_shared<TPseudoOptions>();
    CLI::App* command = App.add_subcommand("pseudo",
        "Add a pseudo language of accented, longer design texts, to test layouts before translation");
    command->add_option("SOURCE", options->Source, "The language file, form file or text file")->required();
    command->add_option("SECTION", options->Section, "Only this form section (default: all)");
    command->add_option("--name", options->Name, "The pseudo language's name")->capture_default_str();
    command->add_option("--expand", options->Expand, "How much longer each text gets, in percent")
        ->capture_default_str();
    command
        ->add_option("--form", options->Forms,
            "A form file whose texts the language file translates (repeatable): it gives the design "
            "texts that the file does not hold")
        ->allow_extra_args(false)
        ->type_name("FORMFILE");
    return {command, [options] { return RunPseudo(*options); }};
}
