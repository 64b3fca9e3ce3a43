#pragma once
// The building blocks of the platform's own dialog forms (common dialogs,
// message and input boxes).
//
// Rules of the module:
// - Every control of a dialog is a direct child of the dialog form, created in
//   the order of the classic template, so that GetDlgItem finds it by its control
//   ID and GetWindow walks the template's sibling order. Group boxes are frames
//   drawn behind their controls, not their parents.
// - Static texts are windows of their own (TDialogText), as the template's static
//   controls are, so that WM_GETTEXT and WM_SETTEXT reach them. They take the
//   dialog's colour, as statics do.
// - A dialog form centres itself when it is first activated; that move reaches
//   the window as WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED while the dialog
//   is the active window, as the classic dialogs see it.
#include <memory>
#include <vector>

#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

class TBitmap;
class TRasterImage;

// The control ID of the common dialogs' Help button (pshHelp).
constexpr int IdHelp = 1038;

// A static text that is a window.
class TDialogText : public TCustomControl {
    GLOTTER_CLASS(TDialogText, TCustomControl)
public:
    explicit TDialogText(TComponent* AOwner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    // With ShowAccelChar "&x" shows as x; without it the text is shown as it is.
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool Value);
    // With WordWrap lines longer than the width break at blanks.
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);

    void Paint() override;
    void CreateParams(TCreateParams& Params) override;

private:
    TAlignment FAlignment = taLeftJustify;
    bool FShowAccelChar = true;
    bool FWordWrap = false;
};

// The lines that Text shows in Font: broken at line breaks, and, when Width is
// positive, at the last blank before a line would grow wider than Width. A word
// wider than Width keeps a line of its own.
std::vector<AnsiString> DialogTextLines(const AnsiString& Text, const TFontData& Font, int Width);

// A static that shows a picture centred on the dialog's colour, as the icon static
// of a template does; its text, empty by default, is not shown.
class TDialogIcon : public TDialogText {
    GLOTTER_CLASS(TDialogIcon, TDialogText)
public:
    explicit TDialogIcon(TComponent* AOwner);
    ~TDialogIcon() override;

    void SetImage(const TRasterImage& Value);
    TBitmap* Picture() const { return FPicture.get(); }

    void Paint() override;

private:
    std::unique_ptr<TBitmap> FPicture;
};

// A radio button grouped by number rather than by parent, as the radio buttons
// of a template are grouped: checking one unchecks the others of its group on
// the same parent only.
class TDialogRadioButton : public TCustomCheckBox {
    GLOTTER_CLASS(TDialogRadioButton, TCustomCheckBox)
public:
    explicit TDialogRadioButton(TComponent* AOwner);

    int Group() const { return FGroup; }
    void SetGroup(int Value) { FGroup = Value; }
    // Checks this button and unchecks the others of its group.
    void Select();

    void CreateParams(TCreateParams& Params) override;

protected:
    void ButtonClicked() override { Select(); }

private:
    int FGroup = 0;
};

class TDialogForm : public TForm {
    GLOTTER_CLASS(TDialogForm, TForm)
public:
    explicit TDialogForm(TComponent* AOwner);

    // Where the dialog goes when it is first activated; a negative coordinate
    // centres it on the screen along that axis (the default for both).
    void PlaceAt(int X, int Y);

protected:
    // Creates a control of class T as the next child, with its control ID and bounds.
    template<class T> T* Add(int Id, int Left, int Top, int Width, int Height)
    {
        T* control = new T(this);
        Place(control, Left, Top, Width, Height);
        control->SetCtlID(Id);
        return control;
    }
    TDialogText* AddText(int Id, const AnsiString& Caption, int Left, int Top, int Width, int Height = 16);
    TButton* AddButton(int Id, const AnsiString& Caption, int Left, int Top, int Width = 75, int Height = 23);
    TCheckBox* AddCheckBox(int Id, const AnsiString& Caption, int Left, int Top, int Width, int Height = 17);
    TRadioButton* AddRadioButton(
        int Id, const AnsiString& Caption, int Left, int Top, int Width, int Height = 17);
    TGroupBox* AddGroupBox(int Id, const AnsiString& Caption, int Left, int Top, int Width, int Height);
    TEdit* AddEdit(int Id, int Left, int Top, int Width, int Height = 21);
    TComboBox* AddComboBox(int Id, TComboBoxStyle Style, int Left, int Top, int Width, int Height = 21);
    TListBox* AddListBox(int Id, int Left, int Top, int Width, int Height);

    // A message box over this dialog, titled with its caption.
    int Ask(const AnsiString& Text, UINT Flags);

    void Activate() override;

private:
    void Place(TControl* Control, int Left, int Top, int Width, int Height);

    bool FPlacedOnActivate = false;
    int FPlaceX = -1;
    int FPlaceY = -1;
};

// A number typed into an edit; Default when it holds none.
int EditNumber(TCustomEdit* Edit, int Default);
