#pragma once
// The demo's main window: a menu whose Language item lists the languages, labels,
// a list box, a list view of orders, buttons with hints, a status bar, and a price
// and a date formatted with the locale settings of the language shown.
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

class TGlotter;
class TMButtons;
class TOptionsForm;

class TMainForm : public TForm {
    GLOTTER_CLASS(TMainForm, TForm)
public:
    explicit TMainForm(TComponent* AOwner);

    // Shows the options window, made on first use and owned by the application so
    // that it follows every change of language.
    TOptionsForm* ShowOptions();
    // Shows the about box modally.
    void ShowAbout();
    // Asks in a message box whose buttons MButtons1 re-captions; true for Yes.
    bool ConfirmQuit();

    void FormCreate(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void OptionsClick(TObject* Sender);
    void AboutClick(TObject* Sender);
    void TranslationsClick(TObject* Sender);
    void ExitClick(TObject* Sender);
    void Glotter1Translated(TObject* Sender, const AnsiString& LanguageName, bool Successful);
    void ListView1SelectItem(TObject* Sender, TListItem* Item, bool Selected);

    TGlotter* Glotter1 = nullptr;
    TMButtons* MButtons1 = nullptr;
    TMenuItem* LanguageMenu = nullptr;
    TMenuItem* OptionsItem = nullptr;
    TMenuItem* ExitItem = nullptr;
    TMenuItem* AboutItem = nullptr;
    TLabel* PriceValue = nullptr;
    TLabel* DateValue = nullptr;
    TListView* ListView1 = nullptr;
    TStatusBar* StatusBar1 = nullptr;

private:
    void ShowValues();
    void FillOrders();
    AnsiString LanguageStatus() const;
    // The number of pieces of the selected order, as a plural message.
    void ShowItemCount();

    TOptionsForm* FOptions = nullptr;
    bool FQuitConfirmed = false;
};

// The FormatCurr format for the present currency settings: CurrencyString placed
// as CurrencyFormat says, with CurrencyDecimals decimals.
AnsiString CurrencyPattern();
