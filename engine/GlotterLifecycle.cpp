// TGlotter: construction, start-up (Loaded), keeping the store in step with the
// components of the form (Notification), and the AdoptOn and LanguageFilter setters.
//
// A component without an owner form has nothing to bind or translate: its store
// still works, but binding leaves the entries as they are and Translate answers false.
#include "engine/Glotter.h"

#include "engine/WalkBuffers.h"
#include "platform/design/Design.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Tabs.h"

GLOTTER_REGISTER_CLASS(TGlotter)
{
    c.Property("About", &TGlotter::About, &TGlotter::SetAbout);
    c.Property("AdoptOn", &TGlotter::AdoptOn, &TGlotter::SetAdoptOn);
    c.Property("DefaultLanguage", &TGlotter::DefaultLanguage, &TGlotter::SetDefaultLanguage);
    c.Property(
        "DisableBrowseAtRunTime", &TGlotter::DisableBrowseAtRunTime, &TGlotter::SetDisableBrowseAtRunTime);
    c.Property("LanguageFilter", &TGlotter::LanguageFilter, &TGlotter::SetLangFilter);
    c.Property("LanguageFile", &TGlotter::LanguageFile, &TGlotter::SetLanguageFile);
    c.Property("Languages", &TGlotter::Languages, &TGlotter::SetLanguages);
    c.Property("OnTranslate", &TGlotter::OnTranslate);
    c.Property("OnTranslated", &TGlotter::OnTranslated);
    // Republished: the application's handler, which the component's own change handling calls.
    c.Property("OnChange", &TGlotter::GetOnChange, &TGlotter::SetOnChange);
}

namespace {

const char* const DesignLanguageName = "English";
const char* const IllegalAdoptOnMessage = "Error setting AdoptOn property, an illigal component";

void ShowWriteFailure(const AnsiString& FileName, const AnsiString& Reason)
{
    try {
        MessageDlg(FileName + ": " + Reason, mtError, {mbOK}, 0);
    } catch (...) {
        // Nothing is left to tell the user with.
    }
}

TCustomForm* FormOf(TComponent* AOwner)
{
    if (!AOwner) return nullptr;
    if (auto* form = dynamic_cast<TCustomForm*>(AOwner)) return form;
    return dynamic_cast<TCustomForm*>(AOwner->Owner());
}

AnsiString StartBaseDirectory(const TComponent* Glotter)
{
    if (Glotter->HasState(csDesigning))
        if (TFormDesigner* designer = Designer(Glotter)) return designer->GetProjectDirectory();
    return ExtractFilePath(Application->ExeName());
}

} // namespace

bool TGlotter::CanAdopt(const TComponent* Value)
{
    return Value->InheritsFrom(TTabSet::StaticClass()) || Value->InheritsFrom(TMainMenu::StaticClass())
        || Value->InheritsFrom(TPopupMenu::StaticClass()) || Value->InheritsFrom(TListBox::StaticClass())
        || Value->InheritsFrom(TComboBox::StaticClass()) || Value->InheritsFrom(TRadioGroup::StaticClass())
        || Value->InheritsFrom(TMenuItem::StaticClass());
}

namespace {

} // namespace

TGlotter::TGlotter(TComponent* AOwner)
    : TMComboBox(AOwner)
{
    FOwnerForm = FormOf(AOwner);
    FLanguages = new TLangTextList;
    FLanguageFilter = new TStringList;
    FUpdateWindowsIni = false;
    FRefreshAfterLoad = true;
    FBaseDirectory = StartBaseDirectory(this);
    FApplicationChange = OnChange;
    OnChange = nullptr;
    PLangText design = nullptr;
    MakeNew(design);
    design->Kind = rkLanguage;
    design->LanguageID = 0;
    design->Text = DesignLanguageName;
    FLanguages->Add(design);
    FDefaultLanguage = DesignLanguageName;
    FCurrentLanguage = DesignLanguageName;
}

TGlotter::~TGlotter()
{
    ForgetPostedLanguages();
    ClearLanguages();
    if (FLanguages->Count() > 0) {
        PLangText design = FLanguages->Items(0);
        FLanguages->Delete(0);
        DisposeLangText(design);
    }
    delete FLanguageFilter;
    delete FLanguages;
}

void TGlotter::Loaded()
{
    inherited::Loaded();
    if (!FLanguageFile.empty()) {
        if (UsesLanguageFile())
            LoadFromFile(FLanguageFile, FormSectionName());
        else
            Import(FLanguageFile, FormSectionName(), nullptr);
    } else {
        UpdateLanguages();
        UpdateList(true);
        UpdateDesignProperties();
    }
    if (Items()->Count() > 0)
        if (PLangText first = ItemLanguage(0)) FCurrentLanguage = first->Text;
    if (!IsBeingDesigned()) ChooseStartLanguage();
}

void TGlotter::ChooseStartLanguage()
{
    AnsiString language = LanguageOfOtherForms();
    if (language.empty()) language = FDefaultLanguage;
    if (!language.empty()) {
        int found = -1;
        for (int i = 0; i < Items()->Count() && found < 0; ++i)
            if (PLangText entry = ItemLanguage(i); entry && entry->Text == language) found = i;
        SetItemIndex(found);
    }
    if (ItemIndex() < 0) SetItemIndex(0);
    LanguageChanged(this);
}

// The language shown by the other open forms; the last form in the application's order wins.
AnsiString TGlotter::LanguageOfOtherForms() const
{
    AnsiString language;
    AnsiString formClassName = GetFormClassName();
    for (int i = 0; i < Application->ComponentCount(); ++i) {
        auto* form = dynamic_cast<TCustomForm*>(Application->Components(i));
        if (!form || form->ClassName() == formClassName) continue;
        if (TGlotter* glotter = FirstGlotter(form))
            if (PLangText selected = glotter->SelectedLanguage()) language = selected->Text;
    }
    return language;
}

void TGlotter::Change() { LanguageChanged(this); }

void TGlotter::Notification(TComponent* AComponent, TOperation Operation)
{
    inherited::Notification(AComponent, Operation);
    if (!AComponent || AComponent == this) return;
    bool named = !AComponent->Name().empty();
    bool changed = false;
    if (Operation == opRemove) {
        if (HasState(csDestroying)) return;
        // NOTE: also an unnamed adopted component, so that AdoptOn never dangles.
        if (AComponent == FAdoptOn) SetAdoptOn(nullptr);
        if (named) {
            InvalidateEntriesOf(AComponent, changed);
            if (changed) UpdateObjectNr();
        }
    } else {
        if (!named || HasState(csLoading)) return;
        RevalidateEntriesOf(AComponent, changed);
    }
    if (changed && !FLanguageFile.empty() && FormLives()) WriteStoreToFile();
    BindEntries(Operation == opRemove ? AComponent : nullptr);
}

// NOTE: a form that is still being read, or whose reading failed and is being torn
// down, or that is going away, has nothing the file should keep; and a store whose
// read broke off holds only part of the form's texts, so writing it would drop the rest.
bool TGlotter::FormLives() const
{
    auto settled = [](const TComponent* Component) {
        return !Component || (!Component->HasState(csLoading) && !Component->HasState(csDestroying));
    };
    return FStoreComplete && settled(this) && settled(Owner()) && settled(FOwnerForm);
}

void TGlotter::InvalidateEntriesOf(TComponent* AComponent, bool& Changed)
{
    for (int i = 1; i < FLanguages->Count(); ++i) {
        PLangText entry = FLanguages->Items(i);
        if (entry && entry->Kind == rkProperty && entry->ComponentName == AComponent->Name()) {
            entry->Kind = rkInvalid;
            entry->Instance = nullptr;
            entry->PropInfo = nullptr;
            Changed = true;
        }
    }
}

void TGlotter::RevalidateEntriesOf(TComponent* AComponent, bool& Changed)
{
    for (int i = 1; i < FLanguages->Count(); ++i) {
        PLangText entry = FLanguages->Items(i);
        if (entry && entry->Kind == rkInvalid && entry->ComponentName == AComponent->Name()) {
            entry->Kind = rkProperty;
            Changed = true;
        }
    }
}

bool TGlotter::UsesLanguageFile() const { return UpperCase(ExtractFileExt(FLanguageFile)) == ".LAN"; }

// The store as it is, without binding or capture first: the texts of a component
// on its way out are still written as valid texts.
// NOTE: Notification runs inside the destructors of the removed components, where
// an error must not escape; it is shown instead.
void TGlotter::WriteStoreToFile()
{
    try {
        if (UsesLanguageFile())
            SaveToFile(FLanguageFile, FormSectionName());
        else
            Export(FLanguageFile, FormSectionName(), nullptr);
    } catch (const std::exception& error) {
        ShowWriteFailure(PathName(FLanguageFile), error.what());
    }
}

void TGlotter::SetAdoptOn(TComponent* Value)
{
    if (Value == FAdoptOn) return;
    if (Value && !CanAdopt(Value)) {
        MessageDlg(IllegalAdoptOnMessage, mtError, {mbOK}, 0);
        return;
    }
    // Components of another owner do not tell this one of their end by themselves.
    if (FAdoptOn) FAdoptOn->RemoveFreeNotification(this);
    FAdoptOn = Value;
    if (FAdoptOn && FAdoptOn->Owner() != Owner()) FAdoptOn->FreeNotification(this);
    if (!HasState(csLoading)) UpdateList(false);
}

void TGlotter::SetLangFilter(TStrings* Value)
{
    if (!Value) return;
    if (Value != FLanguageFilter) FLanguageFilter->Assign(Value);
    UpdateList(true);
}

TGlotter* FirstGlotter(const TCustomForm* Form)
{
    for (int i = 0; i < Form->ComponentCount(); ++i)
        if (auto* glotter = dynamic_cast<TGlotter*>(Form->Components(i))) return glotter;
    return nullptr;
}
