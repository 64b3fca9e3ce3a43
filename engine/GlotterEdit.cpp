// TGlotter: opening the Language Editor on the component, and the about box.
//
// The editor edits the store in place. At run time it sees the form in its first
// language, so that captured values are the form's own, and the form goes back to
// the language it showed once the editor is gone, also when an error ends the
// editing.
#include <memory>

#include "engine/Glotter.h"
#include "platform/design/Design.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"

namespace {

TLanguageEditorFactory EditorFactory = nullptr;

const char* const AboutText = "Glotter version 1.3\n\n"
                              "Translates the forms of an application at run time.";

} // namespace

void SetLanguageEditorFactory(TLanguageEditorFactory Factory) { EditorFactory = Factory; }

void TGlotter::Edit(TStrings* HiddenLanguages)
{
    if (FLanguages->Count() == 0) return;
    if (!EditorFactory) throw Exception("The Language Editor is not part of this program");

    AnsiString rememberedName;
    int rememberedID = -1;
    std::unique_ptr<TCustomForm> editor;
    const AnsiString firstLanguage = FLanguages->Items(0)->Text;
    const bool designing = IsBeingDesigned();
    // Run time, showing another language than the first: the editor sees the first.
    auto showsOtherLanguage
        = [&] { return !designing && !rememberedName.empty() && rememberedName != firstLanguage; };
    auto finish = [&] {
        editor.reset();
        UpdateList(true);
        if (showsOtherLanguage() && Translate(rememberedName, false)) SelectLanguageItem(rememberedID);
    };
    try {
        {
            TScreenCursorScope busy;
            if (ItemIndex() == -1 && Items()->Count() > 0) SetItemIndex(0);
            if (PLangText selected = SelectedLanguage()) {
                rememberedName = selected->Text;
                rememberedID = selected->LanguageID;
            }
            if (showsOtherLanguage()) Translate(firstLanguage, false);
            if (!FLanguageFile.empty()) {
                if (UsesLanguageFile())
                    LoadFromFile(FLanguageFile, FormSectionName());
                else
                    Import(FLanguageFile, FormSectionName(), nullptr);
            }
            editor.reset(EditorFactory(this, HiddenLanguages));
        }
        {
            TScreenCursorScope busy;
            UpdateLanguages();
            UpdateDesignProperties();
        }
        if (editor->ShowModal() == mrOk) {
            TFormDesigner* designer = designing ? Designer(this) : nullptr;
            if (designer) designer->Modified();
            if (!FLanguageFile.empty()) WriteStoreToFile();
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TGlotter::ShowAbout() { MessageDlg(AboutText, mtInformation, {mbOK}, 0); }
