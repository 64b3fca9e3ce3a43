/*
 * Fills one target language of a TGlotter's store from another language, from the form's design
 * values or from the language file. FGlotter, FTargetLanguage and FPropList must be set before the
 * dialog is shown, since the first activation and the OK handler work from them. Activation lists
 * the possible sources, each change of the list decides which options are open, and on OK
 * CopyEntries picks or creates the target entries while SetValue finds the text for each. Position
 * 0 of LanguageList stands for no source language.
 */
#include "editor/Copyfrom.h"

#include "editor/DialogHelp.h"
#include "editor/Langedit.h"
#include "engine/Glotter.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Outline.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/windows/Profiles.h"

GLOTTER_REGISTER_CLASS(TCopyFromForm)
{
    c.Handler("FormCreate", &TCopyFromForm::FormCreate);
    c.Handler("FormActivate", &TCopyFromForm::FormActivate);
    c.Handler("LanguageListChange", &TCopyFromForm::LanguageListChange);
    c.Handler("OKBtnClick", &TCopyFromForm::OKBtnClick);
    c.Handler("HelpBtnClick", &TCopyFromForm::HelpBtnClick);
    c.Handler("FormKeyDown", &TCopyFromForm::FormKeyDown);
    c.Field("Bevel1", &TCopyFromForm::Bevel1);
    c.Field("CopyFromLabel", &TCopyFromForm::CopyFromLabel);
    c.Field("LanguageList", &TCopyFromForm::LanguageList);
    c.Field("Overwrite", &TCopyFromForm::Overwrite);
    c.Field("SetValues", &TCopyFromForm::SetValues);
    c.Field("Design", &TCopyFromForm::Design);
    c.Field("Selected", &TCopyFromForm::Selected);
    c.Field("ExternalProp", &TCopyFromForm::ExternalProp);
    c.Field("OKBtn", &TCopyFromForm::OKBtn);
    c.Field("CancelBtn", &TCopyFromForm::CancelBtn);
    c.Field("HelpBtn", &TCopyFromForm::HelpBtn);
    c.Field("Glotter1", &TCopyFromForm::Glotter1);
}

namespace {

// ObjectNr belongs to the key: two entries with the same component and property names but
// different numbers are different texts.
bool SameProperty(const TLangText& A, const TLangText& B)
{
    return A.ComponentName == B.ComponentName && A.PropName == B.PropName && A.ObjectNr == B.ObjectNr;
}

// Accepts null, so store slots and outline data can be passed in without a test.
bool IsTextOf(const TLangText* Entry, int LanguageID)
{
    return Entry && Entry->Kind == rkProperty && Entry->LanguageID == LanguageID;
}

} // namespace

TCopyFromForm::TCopyFromForm(TComponent* AOwner)
    : TForm(AOwner)
{
    LoadFormResource(this, "CopyFromForm.dfm");
}

void TCopyFromForm::FormCreate(TObject* Sender)
{
    // Glotter1 holds this dialog's own texts; it is separate from FGlotter, whose store is edited.
    AnsiString languageFile = ReadGlotterSetting("LanguageFile", "");
    if (!languageFile.empty()) Glotter1->SetLanguageFile(languageFile);
    Glotter1->Translate(ReadGlotterSetting("Language", "English"), false);
}

void TCopyFromForm::FormActivate(TObject* Sender)
{
    if (FActivated) return;
    FActivated = true;
    if (FGlotter) {
        TLangTextList* store = FGlotter->Languages();
        // Entry 0 is the design language's, never a source.
        for (int i = 1; i < store->Count(); ++i) {
            PLangText entry = store->Items(i);
            if (!entry || entry->Kind != rkLanguage) continue;
            // With a language file the target can take its texts from other forms.
            if (entry->Text == FTargetLanguage && FGlotter->LanguageFile().empty()) continue;
            LanguageList->Items()->Add(entry->Text);
        }
    }
    LanguageList->SetItemIndex(0);
    LanguageListChange(LanguageList);
    // The caption is its own format string and is overwritten by the result, so this step can work
    // only once; FActivated sees to that.
    Overwrite->SetCaption(Format(Overwrite->Caption(), {FTargetLanguage}));
}

AnsiString TCopyFromForm::SourceLanguage() const
{
    const int item = LanguageList->ItemIndex();
    // Both -1 (nothing selected) and 0 (no source) give an empty name.
    return item <= 0 ? AnsiString() : LanguageList->Items()->Get(item);
}

bool TCopyFromForm::IsSourceChosen() const { return LanguageList->ItemIndex() > 0; }

void TCopyFromForm::LanguageListChange(TObject* Sender)
{
    ExternalProp->SetEnabled(FGlotter && !FGlotter->LanguageFile().empty());
    // The target's own name is in the list only when a language file is set.
    if (IsSourceChosen() && SourceLanguage() == FTargetLanguage) {
        Overwrite->SetEnabled(false);
        Selected->SetEnabled(false);
    } else if (!IsSourceChosen()) {
        // Without a source, CopyEntries does nothing but refresh the target's own texts, and that
        // only with Overwrite checked, so the box is checked before it is locked.
        Overwrite->SetChecked(true);
        Overwrite->SetEnabled(false);
        Selected->SetEnabled(false);
    } else {
        Overwrite->SetEnabled(true);
        Selected->SetEnabled(true);
    }
}

void TCopyFromForm::OKBtnClick(TObject* Sender)
{
    if (!FGlotter) return;
    // An error ends the copying where it is: what was copied stays in the store.
    TScreenCursorScope busy;
    CopyEntries();
}

void TCopyFromForm::CopyEntries()
{
    // With true, FindLanguage gives a language ID to compare with LanguageID; with false, as the
    // editor uses it, a position in the store.
    const int sourceID = IsSourceChosen() ? FGlotter->FindLanguage(SourceLanguage(), true) : -1;
    const int targetID = FGlotter->FindLanguage(FTargetLanguage, true);
    TLangTextList* store = FGlotter->Languages();
    // Entries appended below are not visited.
    const int count = store->Count();
    for (int i = 1; i < count; ++i) {
        PLangText entry = store->Items(i);
        if (IsSourceChosen() && IsTextOf(entry, sourceID)) {
            PLangText target = ListedTargetEntry(*entry, targetID);
            if (!target) {
                PLangText copy = FGlotter->CopyLangText(entry);
                // The ID has to change before SetValue runs, because ExternalText looks the text
                // up by the entry's own LanguageID.
                copy->LanguageID = targetID;
                // Until Add has succeeded the copy belongs to this method, so a failure frees it
                // here before the error goes on.
                try {
                    SetValue(copy, sourceID);
                    store->Add(copy);
                } catch (...) {
                    FGlotter->DisposeLangText(copy);
                    throw;
                }
            } else if (Overwrite->Checked()) {
                SetValue(target, sourceID);
            }
        } else if (!IsSourceChosen() && IsTextOf(entry, targetID) && Overwrite->Checked()) {
            SetValue(entry, sourceID);
        }
    }
}

// The outline lists the target language's entries, so only those count as there.
TLangText* TCopyFromForm::ListedTargetEntry(const TLangText& Source, int TargetID) const
{
    if (!FPropList) return nullptr;
    // Outline items count from 1 up to and including ItemCount, unlike the store's positions,
    // which start at 0.
    for (int i = 1; i <= FPropList->ItemCount(); ++i) {
        auto* listed = static_cast<PLangText>(FPropList->Items(i)->Data());
        if (IsTextOf(listed, TargetID) && SameProperty(*listed, Source)) return listed;
    }
    return nullptr;
}

// Takes the text from the source language, the language file or the design value, whichever button
// is checked. The early returns leave Entry's text as it is, for instance when the source language
// has no text under that key.
void TCopyFromForm::SetValue(TLangText* Entry, int SourceID)
{
    AnsiString text;
    if (Selected->Checked()) {
        if (!IsSourceChosen()) return;
        bool found = false;
        TLangTextList* store = FGlotter->Languages();
        for (int i = 1; i < store->Count(); ++i) {
            PLangText source = store->Items(i);
            // The search runs on after a match, so if a key occurs twice the later entry's text is
            // used.
            if (IsTextOf(source, SourceID) && SameProperty(*source, *Entry)) {
                text = source->Text;
                found = true;
            }
        }
        if (!found) return;
    } else if (ExternalProp->Checked()) {
        text = ExternalText(Entry);
    } else {
        text = DesignText(Entry);
    }
    // The entry is touched only here, after the lookup, so a lookup that throws leaves its old
    // text in place.
    TGlotter::AssignString(Entry->Text, text);
}

AnsiString TCopyFromForm::ExternalText(TLangText* Entry)
{
    AnsiString text;
    FGlotter->GetExternalStrings(
        Entry->LanguageID, Entry->ComponentName, Entry->PropName, text, false, nullptr);
    // Empty means not found, so an external text that is itself empty is also replaced by the
    // design value.
    return text.empty() ? DesignText(Entry) : text;
}

// A message has no property on the form: its design value is the design
// language's text of the same key.
AnsiString TCopyFromForm::DesignText(TLangText* Entry)
{
    if (!Entry->IsUserString()) return FGlotter->GetStringOfProp(Entry);
    for (PLangText entry : *FGlotter->Languages())
        if (IsTextOf(entry, 0) && SameProperty(*entry, *Entry)) return entry->Text;
    // With no design text for this key the entry gets its own text back, and SetValue changes
    // nothing.
    return Entry->Text;
}

void TCopyFromForm::HelpBtnClick(TObject* Sender)
{
    ShowDialogHelp(Glotter1);
}

void TCopyFromForm::FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift)
{
    // Ctrl+Alt+E edits the texts of this dialog, not those of FGlotter.
    if (Key == 'E' && Shift.Contains(ssCtrl) && Shift.Contains(ssAlt)) Glotter1->Edit(nullptr);
}
