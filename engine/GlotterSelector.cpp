// TGlotter: the language list, the adopted control or menu that may stand in for
// it, and the handlers that turn a user's choice into a translation.
//
// Every item of the list, and of an adopted list, carries its language entry as
// the item's object.
#include "engine/Glotter.h"

#include <vector>

#include "engine/SlotIndex.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Tabs.h"

namespace {

// True while the click handler of an adopted radio group runs, in any TGlotter, so
// that the refill its translation causes leaves the radio group alone.
bool UnderRadioGroupClick = false;

// NOTE: a language entry is no TObject; it travels in the object slot of list items
// only to be read back by EntryOf, and is never used as an object.
TObject* ItemObject(PLangText Entry) { return reinterpret_cast<TObject*>(Entry); }

PLangText EntryOf(const TStrings* List, int Index)
{
    if (!List || Index < 0 || Index >= List->Count()) return nullptr;
    return reinterpret_cast<PLangText>(List->Objects(Index));
}

AnsiString TextOf(const TStrings* List, int Index)
{
    return Index >= 0 && Index < List->Count() ? List->Get(Index) : AnsiString();
}

// The item whose sub-items list the languages: a menu's root, or the adopted item.
TMenuItem* AdoptedMenu(TComponent* Adopted)
{
    if (auto* menu = dynamic_cast<TMenu*>(Adopted)) return menu->Items();
    return dynamic_cast<TMenuItem*>(Adopted);
}

} // namespace

PLangText TGlotter::ItemLanguage(int Index) const { return EntryOf(Items(), Index); }

// ---------------------------------------------------------------------- the list

void TGlotter::UpdateList(bool Reapply)
{
    PLangText selected = SelectedLanguage();
    const int selID = selected ? selected->LanguageID : -1;
    Items()->Clear();
    // One walk over the store finds the languages and this component's own texts.
    const bool reapply = !IsBeingDesigned() && FLanguages->Count() > 0 && Reapply;
    const TSharedString own = Name();
    std::vector<PLangText> ownTexts;
    const int count = FLanguages->Count();
    for (int i = 0; i < count; ++i) {
        if (i + ScanAhead < count) PrefetchLangText(FLanguages->Items(i + ScanAhead));
        PLangText entry = FLanguages->Items(i);
        if (!entry) continue;
        if (entry->Kind == rkProperty) {
            if (reapply && entry->LanguageID == selID && entry->ComponentName == own)
                ownTexts.push_back(entry);
            continue;
        }
        if (entry->Kind != rkLanguage || FLanguageFilter->IndexOf(entry->Text) != -1) continue;
        int item = Items()->AddObject(entry->Text, ItemObject(entry));
        // NOTE: icon slots stay by position, so one left by an earlier fill would
        // show next to another language.
        if (entry->Icon)
            AttachIcon(item, entry->Icon);
        else
            DetachIcon(item);
    }
    for (PLangText entry : ownTexts)
        SetStringOfProp(entry);
    SetItemIndex(-1);
    auto selectFirst = [this](auto matches) {
        for (int i = 0; i < Items()->Count(); ++i)
            if (PLangText entry = ItemLanguage(i); entry && matches(*entry)) {
                SetItemIndex(i);
                return;
            }
    };
    if (IsBeingDesigned()) {
        const AnsiString& design = FLanguages->Items(0)->Text;
        for (int i = 0; i < Items()->Count() && ItemIndex() < 0; ++i)
            if (Items()->Get(i) == design) SetItemIndex(i);
    } else if (selID != -1) {
        selectFirst([selID](const TLangText& Entry) { return Entry.LanguageID == selID; });
    }
    if (ItemIndex() < 0)
        selectFirst([this](const TLangText& Entry) { return Entry.Text == FDefaultLanguage; });
    if (FAdoptOn) FillAdopted();
    UpdateLanguageSelection();
}

void TGlotter::FillAdopted()
{
    SetVisible(false);
    TStrings* list = nullptr;
    if (auto* tabSet = dynamic_cast<TTabSet*>(FAdoptOn)) {
        list = tabSet->Tabs();
        tabSet->OnClick = [this](TObject* Sender) { OnTabSetClick(Sender); };
    } else if (auto* listBox = dynamic_cast<TListBox*>(FAdoptOn)) {
        list = listBox->Items();
        listBox->OnClick = [this](TObject* Sender) { OnListBoxClick(Sender); };
    } else if (auto* comboBox = dynamic_cast<TComboBox*>(FAdoptOn)) {
        list = comboBox->Items();
        comboBox->OnClick = [this](TObject* Sender) { OnComboBoxClick(Sender); };
    } else if (auto* radioGroup = dynamic_cast<TRadioGroup*>(FAdoptOn)) {
        if (UnderRadioGroupClick) return;
        list = radioGroup->Items();
        radioGroup->OnClick = [this](TObject* Sender) { OnRadioGroupClick(Sender); };
    }
    if (list) {
        list->BeginUpdate();
        list->Clear();
        for (int i = 0; i < Items()->Count(); ++i)
            list->AddObject(Items()->Get(i), Items()->Objects(i));
        list->EndUpdate();
        return;
    }
    TMenuItem* menu = AdoptedMenu(FAdoptOn);
    if (!menu) return;
    for (int i = menu->Count() - 1; i >= 0; --i)
        menu->Delete(i);
    for (int i = 0; i < Items()->Count(); ++i) {
        auto* item = new TMenuItem(this);
        item->SetCaption(Items()->Get(i));
        item->OnClick = [this](TObject* Sender) { OnMenuItemClick(Sender); };
        item->SetRadioItem(true);
        menu->Insert(0, item);
    }
}

void TGlotter::UpdateLanguageSelection()
{
    if (!FAdoptOn) return;
    const AnsiString sel = IsBeingDesigned() ? FLanguages->Items(0)->Text : TextOf(Items(), ItemIndex());
    if (auto* tabSet = dynamic_cast<TTabSet*>(FAdoptOn)) {
        tabSet->SetTabIndex(tabSet->Tabs()->IndexOf(sel));
    } else if (auto* listBox = dynamic_cast<TListBox*>(FAdoptOn)) {
        listBox->SetItemIndex(listBox->Items()->IndexOf(sel));
    } else if (auto* comboBox = dynamic_cast<TComboBox*>(FAdoptOn)) {
        comboBox->SetItemIndex(comboBox->Items()->IndexOf(sel));
    } else if (auto* radioGroup = dynamic_cast<TRadioGroup*>(FAdoptOn)) {
        radioGroup->SetItemIndex(radioGroup->Items()->IndexOf(sel));
    } else if (TMenuItem* menu = AdoptedMenu(FAdoptOn)) {
        for (int i = 0; i < menu->Count(); ++i)
            menu->Items(i)->SetChecked(menu->Items(i)->Caption() == sel);
    }
}

// -------------------------------------------------------------------- the choices

void TGlotter::LanguageChanged(TObject* Sender)
{
    if (FApplicationChange) FApplicationChange(this);
    if (PLangText entry = SelectedLanguage()) Translate(entry->Text, true);
}

void TGlotter::ChooseAdopted(const AnsiString& Chosen, PLangText Entry)
{
    if (!Entry || Chosen == TextOf(Items(), ItemIndex())) return;
    // NOTE: the adopted control keeps the entries of the last fill, which may have
    // been deleted since.
    if (FLanguages->IndexOf(Entry) == -1 || Entry->Kind != rkLanguage) return;
    Translate(Entry->Text, true);
    if (FApplicationChange) FApplicationChange(this);
}

void TGlotter::OnTabSetClick(TObject* Sender)
{
    if (auto* tabSet = dynamic_cast<TTabSet*>(Sender))
        ChooseAdopted(
            TextOf(tabSet->Tabs(), tabSet->TabIndex()), EntryOf(tabSet->Tabs(), tabSet->TabIndex()));
}

void TGlotter::OnListBoxClick(TObject* Sender)
{
    if (auto* listBox = dynamic_cast<TListBox*>(Sender))
        ChooseAdopted(
            TextOf(listBox->Items(), listBox->ItemIndex()), EntryOf(listBox->Items(), listBox->ItemIndex()));
}

void TGlotter::OnComboBoxClick(TObject* Sender)
{
    if (auto* comboBox = dynamic_cast<TComboBox*>(Sender))
        ChooseAdopted(TextOf(comboBox->Items(), comboBox->ItemIndex()),
            EntryOf(comboBox->Items(), comboBox->ItemIndex()));
}

void TGlotter::OnRadioGroupClick(TObject* Sender)
{
    auto* radioGroup = dynamic_cast<TRadioGroup*>(Sender);
    if (UnderRadioGroupClick || !radioGroup) return;
    struct TClickScope {
        TClickScope() { UnderRadioGroupClick = true; }
        ~TClickScope() { UnderRadioGroupClick = false; }
    } scope;
    ChooseAdopted(TextOf(radioGroup->Items(), radioGroup->ItemIndex()),
        EntryOf(radioGroup->Items(), radioGroup->ItemIndex()));
}

void TGlotter::OnMenuItemClick(TObject* Sender)
{
    if (auto* item = dynamic_cast<TMenuItem*>(Sender))
        ChooseAdopted(item->Caption(), ItemLanguage(Items()->IndexOf(item->Caption())));
}
