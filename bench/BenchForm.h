#pragma once
// The generated form of the benchmarks: panels with ten translatable slots each
// (Caption, Hint, seven lines of Lines, Font.Name), their texts in three languages,
// and the bound slots that the peers write through the same type information.
#include <memory>
#include <vector>

#include "engine/Glotter.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"

class TBenchPanel : public TGraphicControl {
    GLOTTER_CLASS(TBenchPanel, TGraphicControl)
public:
    explicit TBenchPanel(TComponent* AOwner);
    ~TBenchPanel() override;

    TStrings* Lines() const { return FLines; }
    void SetLines(TStrings* Value) { FLines->Assign(Value); }

private:
    TStringList* FLines;
};

class TBenchForm : public TForm {
    GLOTTER_CLASS(TBenchForm, TForm)
public:
    using TForm::TForm;
};

namespace bench {

constexpr int SlotsPerPanel = 10;
constexpr int LinesPerPanel = 7;
constexpr int FontNameObjectNr = 3; // Name among TFont's published properties, sorted

// The two languages switched between; the design language keeps its default name.
extern const char* const Languages[2]; // "Deutsch", "Francais"
extern const char* const LanguageCodes[2]; // "de", "fr"

AnsiString PanelName(int Panel);
// Slot Slot (0..9) of a panel: its property name and object number.
AnsiString SlotProperty(int Slot);
int SlotObjectNr(int Slot);
// The text of a slot: the design text, or its translation into Languages[Language].
AnsiString DesignText(int Panel, int Slot);
AnsiString TranslatedText(int Language, int Panel, int Slot);

// One slot bound to the live form, as the kit's binding and a gettext program hold it.
struct TBoundSlot {
    TBenchPanel* Panel;
    int Slot;
    AnsiString MsgId;
};

// A form of Panels panels and Glotter1. With Translated, the store holds the
// translations into both languages and the captured design texts, bound.
class TBenchSetup {
public:
    TBenchSetup(int Panels, bool Translated);
    ~TBenchSetup();
    TBenchSetup(const TBenchSetup&) = delete;
    TBenchSetup& operator=(const TBenchSetup&) = delete;

    TBenchForm* Form() const { return FForm.get(); }
    TGlotter* Glotter() const { return FGlotter; }
    const std::vector<TBoundSlot>& Slots() const { return FSlots; }
    // Adds the translations of one language to the store (unbound).
    void AddTranslations(int Language);

private:
    std::unique_ptr<TBenchForm> FForm;
    TGlotter* FGlotter;
    std::vector<TBoundSlot> FSlots;
};

// Writes Text into the slot through the type information, as the kit's pass does.
void WriteSlot(const TBoundSlot& Slot, const AnsiString& Text);
AnsiString ReadSlot(const TBoundSlot& Slot);

} // namespace bench
