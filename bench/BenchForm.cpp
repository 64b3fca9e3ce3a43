/*
 * Builds the benchmark form in memory and defines what its slots are called and say. A slot number
 * from 0 to 9 maps to a property name, an object number and a text, and these pure functions also
 * feed the generated files, so form and files agree. TBenchSetup creates the panels, records each
 * slot with its design text as MsgId and, on request, fills the store with translations. WriteSlot
 * and ReadSlot then reach a slot through the published type information, which is why the classes
 * must register their properties.
 */
#include "bench/BenchForm.h"

#include <cstdio>

#include "platform/graphics/Font.h"

// PanelProp looks properties up by their published names, so a rename here must be repeated there
// and in SlotProperty.
GLOTTER_REGISTER_CLASS(TBenchPanel)
{
    PublishCaption(c);
    c.Property("Hint", &TControl::Hint, &TControl::SetHint);
    PublishFontProperties(c);
    c.Property("Lines", &TBenchPanel::Lines, &TBenchPanel::SetLines);
}

GLOTTER_REGISTER_CLASS(TBenchForm) { }

// The panel owns its string list until the destructor; SetLines copies into it and never takes
// over the list it is given.
TBenchPanel::TBenchPanel(TComponent* AOwner)
    : TGraphicControl(AOwner)
    , FLines(new TStringList)
{
}

TBenchPanel::~TBenchPanel() { delete FLines; }

namespace bench {

// Languages, LanguageCodes and Prefixes share one index, so their entries must stay in the same
// order.
const char* const Languages[2] = {"Deutsch", "Francais"};
const char* const LanguageCodes[2] = {"de", "fr"};

namespace {

const char* const SlotWords[SlotsPerPanel] = {"caption", "hint", "line one", "line two", "line three",
    "line four", "line five", "line six", "line seven", "typeface"};
const char* const Prefixes[2] = {"Deutsch ", "Francais "};

// The first letter is enough because the four names differ in it; any other name would get Font.
// The static lookups run once, which keeps them out of repeated slot writes.
PPropInfo PanelProp(const char* Name)
{
    static PPropInfo caption = GetPropInfo(TBenchPanel::StaticClass(), "Caption");
    static PPropInfo hint = GetPropInfo(TBenchPanel::StaticClass(), "Hint");
    static PPropInfo lines = GetPropInfo(TBenchPanel::StaticClass(), "Lines");
    static PPropInfo font = GetPropInfo(TBenchPanel::StaticClass(), "Font");
    switch (Name[0]) {
    case 'C':
        return caption;
    case 'H':
        return hint;
    case 'L':
        return lines;
    default:
        return font;
    }
}

PPropInfo FontNameProp()
{
    static PPropInfo name = GetPropInfo(TFont::StaticClass(), "Name");
    return name;
}

} // namespace

AnsiString PanelName(int Panel)
{
    char name[32];
    std::snprintf(name, sizeof name, "Panel%06d", Panel);
    return name;
}

AnsiString SlotProperty(int Slot)
{
    if (Slot == 0) return "Caption";
    if (Slot == 1) return "Hint";
    if (Slot == SlotsPerPanel - 1) return "Font";
    return "Lines";
}

// -1 marks a property that is itself the text. The lines count from zero, so slots 2 to 8 give 0
// to 6, and the last slot gives the number of the font's Name.
int SlotObjectNr(int Slot)
{
    if (Slot <= 1) return -1;
    if (Slot == SlotsPerPanel - 1) return FontNameObjectNr;
    return Slot - 2;
}

AnsiString DesignText(int Panel, int Slot)
{
    // Font names are short strings; every text stays well below 255 bytes.
    return "The " + AnsiString(SlotWords[Slot]) + " of panel " + std::to_string(Panel);
}

AnsiString TranslatedText(int Language, int Panel, int Slot)
{
    return Prefixes[Language] + DesignText(Panel, Slot);
}

TBenchSetup::TBenchSetup(int Panels, bool Translated)
    : FForm(new TBenchForm(nullptr))
{
    FForm->SetName("BenchForm1");
    FSlots.reserve(static_cast<size_t>(Panels) * SlotsPerPanel);
    for (int panel = 0; panel < Panels; ++panel) {
        auto* control = new TBenchPanel(FForm.get());
        control->SetName(PanelName(panel));
        for (int slot = 0; slot < SlotsPerPanel; ++slot) {
            if (slot >= 2 && slot < SlotsPerPanel - 1) control->Lines()->Add(DesignText(panel, slot));
            FSlots.push_back({control, slot, DesignText(panel, slot)});
        }
        for (const TBoundSlot& bound : std::vector<TBoundSlot>(FSlots.end() - SlotsPerPanel, FSlots.end()))
            if (bound.Slot < 2 || bound.Slot == SlotsPerPanel - 1) WriteSlot(bound, bound.MsgId);
    }
    // The form is passed as owner, as for the panels, and FGlotter is a plain pointer that nothing
    // here deletes.
    FGlotter = new TGlotter(FForm.get());
    FGlotter->SetName("Glotter1");
    FGlotter->SetParent(FForm.get());
    if (!Translated) return;
    // Both languages enter the store before the two updates, because AddTranslations itself binds
    // nothing.
    for (int language = 0; language < 2; ++language)
        AddTranslations(language);
    FGlotter->UpdateLanguages();
    FGlotter->UpdateDesignProperties();
}

TBenchSetup::~TBenchSetup() = default;

void TBenchSetup::AddTranslations(int Language)
{
    if (FGlotter->FindLanguage(Languages[Language], true) < 0)
        FGlotter->AddLanguage(Languages[Language], nullptr);
    // The id is looked up again because the language may have been added just above. Every call
    // then creates one entry per slot, without looking for entries of an earlier call.
    int id = FGlotter->FindLanguage(Languages[Language], true);
    for (const TBoundSlot& bound : FSlots) {
        PLangText entry = nullptr;
        FGlotter->MakeNew(entry);
        entry->Kind = rkProperty;
        entry->LanguageID = id;
        entry->ComponentName = bound.Panel->Name();
        entry->PropName = SlotProperty(bound.Slot);
        entry->ObjectNr = SlotObjectNr(bound.Slot);
        // MsgId is the design text, so this equals TranslatedText for the same slot, such as
        // "Deutsch The caption of panel 5".
        entry->Text = Prefixes[Language] + bound.MsgId;
        FGlotter->Languages()->Add(entry);
    }
}

// Lines are replaced by index, so the line must already exist. The font's name lies one object
// deeper: the Font object is fetched first and its Name is set there.
void WriteSlot(const TBoundSlot& Slot, const AnsiString& Text)
{
    AnsiString property = SlotProperty(Slot.Slot);
    PPropInfo prop = PanelProp(property.c_str());
    if (property == "Lines") {
        static_cast<TStrings*>(GetObjectProp(Slot.Panel, prop))->Put(SlotObjectNr(Slot.Slot), Text);
    } else if (property == "Font") {
        SetStrProp(GetObjectProp(Slot.Panel, prop), FontNameProp(), Text);
    } else {
        SetStrProp(Slot.Panel, prop, Text);
    }
}

// Takes the same three routes as WriteSlot, so both must change together.
AnsiString ReadSlot(const TBoundSlot& Slot)
{
    AnsiString property = SlotProperty(Slot.Slot);
    PPropInfo prop = PanelProp(property.c_str());
    if (property == "Lines")
        return static_cast<TStrings*>(GetObjectProp(Slot.Panel, prop))->Get(SlotObjectNr(Slot.Slot));
    if (property == "Font") return GetStrProp(GetObjectProp(Slot.Panel, prop), FontNameProp());
    return GetStrProp(Slot.Panel, prop);
}

} // namespace bench
