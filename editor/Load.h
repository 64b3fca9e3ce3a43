#pragma once
// TLoadFrom: the Language Editor's import dialog for text files. It lists the
// forms and languages that the file's sections name, all selected; forms the
// editor does not know are shown apart and cannot be imported, and languages the
// store lacks are shown as the ones the import creates.
#include "platform/vcl/Forms.h"

class TButton;
class TGlotter;
class TLabel;
class TLangEditorForm;
class TListBox;
class TPanel;

class TLoadFrom : public TForm {
    GLOTTER_CLASS(TLoadFrom, TForm)
public:
    explicit TLoadFrom(TComponent* AOwner);

    void FormActivate(TObject* Sender);

    // Controls
    TButton* OKBtn = nullptr;
    TButton* CancelBtn = nullptr;
    TPanel* Panel1 = nullptr;
    TLabel* Label4 = nullptr;
    TListBox* FormList = nullptr;
    TLabel* Label1 = nullptr;
    TListBox* LangList = nullptr;
    TLabel* Label3 = nullptr;
    TListBox* InvalidFormList = nullptr;
    TLabel* Label2 = nullptr;
    TListBox* CreateLangList = nullptr;
    TGlotter* Glotter1 = nullptr;

    // Fields
    TLangEditorForm* FEditor = nullptr;
    AnsiString FFileName;

private:
    void ListSections();
    void ListLanguagesToCreate();
    void SetAsideUnknownForms();

    // The caption and the lists are filled at the first activation only.
    bool FActivated = false;
};
