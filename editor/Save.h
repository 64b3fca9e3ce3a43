#pragma once
// TSaveTo: the Language Editor's export dialog. It lists the editor's forms and
// languages, all selected, for the developer to choose what goes into a text
// file; a language file always gets the editor's current form alone.
#include "platform/vcl/Forms.h"

class TButton;
class TGlotter;
class TLabel;
class TLangEditorForm;
class TListBox;
class TPanel;

class TSaveTo : public TForm {
    GLOTTER_CLASS(TSaveTo, TForm)
public:
    explicit TSaveTo(TComponent* AOwner);

    void FormActivate(TObject* Sender);

    // Controls
    TButton* OKBtn = nullptr;
    TButton* CancelBtn = nullptr;
    TPanel* Panel1 = nullptr;
    TLabel* Label4 = nullptr;
    TListBox* FormList = nullptr;
    TLabel* Label1 = nullptr;
    TListBox* LangList = nullptr;
    TLabel* Label2 = nullptr;
    TGlotter* Glotter1 = nullptr;

    // Fields
    TLangEditorForm* FEditor = nullptr;

private:
    // The lists are filled at the first activation only.
    bool FActivated = false;
};
