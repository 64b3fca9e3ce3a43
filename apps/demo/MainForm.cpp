/*
 * Runs the demo's main window and everything in it that code, not the form file, has to translate.
 * ShowValues is the centre: it runs at creation and after each translation, and rewrites the
 * price, the date, the status bar and the orders from the current locale settings and messages.
 * FillOrders rebuilds the list and ends by refreshing the item count, which also follows the
 * selection. Quitting goes through ConfirmQuit, whether it starts from the Exit command or from
 * closing the window.
 */
#include "apps/demo/MainForm.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "apps/demo/AboutBox.h"
#include "apps/demo/OptionsForm.h"
#include "controls/Mbuttons.h"
#include "engine/Glotter.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"

GLOTTER_REGISTER_CLASS(TMainForm)
{
    c.Handler("FormCreate", &TMainForm::FormCreate);
    c.Handler("FormCloseQuery", &TMainForm::FormCloseQuery);
    c.Handler("OptionsClick", &TMainForm::OptionsClick);
    c.Handler("AboutClick", &TMainForm::AboutClick);
    c.Handler("TranslationsClick", &TMainForm::TranslationsClick);
    c.Handler("ExitClick", &TMainForm::ExitClick);
    c.Handler("Glotter1Translated", &TMainForm::Glotter1Translated);
    c.Handler("ListView1SelectItem", &TMainForm::ListView1SelectItem);
    c.Field("Glotter1", &TMainForm::Glotter1);
    c.Field("MButtons1", &TMainForm::MButtons1);
    c.Field("LanguageMenu", &TMainForm::LanguageMenu);
    c.Field("OptionsItem", &TMainForm::OptionsItem);
    c.Field("ExitItem", &TMainForm::ExitItem);
    c.Field("AboutItem", &TMainForm::AboutItem);
    c.Field("PriceValue", &TMainForm::PriceValue);
    c.Field("DateValue", &TMainForm::DateValue);
    c.Field("ListView1", &TMainForm::ListView1);
    c.Field("StatusBar1", &TMainForm::StatusBar1);
}

namespace {

constexpr Currency MachinePrice = 1234.5;

// ProductKey is the name of a message, not a text to show; FillOrders looks it up again for each
// language.
struct TOrder {
    const char* ProductKey;
    int Quantity;
    Currency Price;
};

// The position here is also the row in the list view, which is how ShowItemCount finds the
// quantity.
constexpr TOrder Orders[] = {
    {"Product1", 1, MachinePrice},
    {"Product2", 3, 14.9},
    {"Product3", 2, 9.95},
};

// A literal of a FormatCurr format; a double quote in it could not be told from its end.
AnsiString Quoted(AnsiString Text)
{
    // Dropping the quotes loses a character of the currency text but keeps the format well formed:
    // a"b becomes "ab" in quotes.
    std::erase(Text, '"');
    return "\"" + Text + "\"";
}

} // namespace

AnsiString CurrencyPattern()
{
    AnsiString number = "#,##0";
    // Two decimals give #,##0.00; with none the point is left out as well.
    if (CurrencyDecimals > 0) number += "." + AnsiString(CurrencyDecimals, '0');
    // With $ and two decimals, 0 gives "$"#,##0.00, 1 gives #,##0.00"$", 2 gives "$ "#,##0.00 and
    // the default, which takes 3 and the rest, #,##0.00" $".
    switch (CurrencyFormat) {
    case 0:
        return Quoted(CurrencyString) + number;
    case 1:
        return number + Quoted(CurrencyString);
    case 2:
        return Quoted(CurrencyString + " ") + number;
    default:
        return number + Quoted(" " + CurrencyString);
    }
}

TMainForm::TMainForm(TComponent* AOwner)
    : TForm(AOwner)
{
    LoadFormResource(this, "MainForm.dfm");
}

TOptionsForm* TMainForm::ShowOptions()
{
    // Made once; later calls show the same window again.
    if (!FOptions) Application->CreateForm(FOptions);
    FOptions->Show();
    return FOptions;
}

void TMainForm::ShowAbout()
{
    auto box = std::make_unique<TAboutBox>(Application);
    box->ShowModal();
}

bool TMainForm::ConfirmQuit()
{
    // The re-captioning is on only while this question is open, so the answer is kept in a
    // variable until it has been switched off.
    MButtons1->SetTranslate(true);
    TModalResult answer = MessageDlg(Glotter1->GetString("QuitQuestion"), mtConfirmation, {mbYes, mbNo}, 0);
    MButtons1->SetTranslate(false);
    return answer == mrYes;
}

// Needed even when a translation ran during loading, since that call found null fields and
// returned without showing anything.
void TMainForm::FormCreate(TObject* Sender) { ShowValues(); }

void TMainForm::FormCloseQuery(TObject* Sender, bool& CanClose)
{
    // A quit already confirmed by ExitClick is not asked about a second time.
    CanClose = FQuitConfirmed || ConfirmQuit();
}

void TMainForm::OptionsClick(TObject* Sender) { ShowOptions(); }

void TMainForm::AboutClick(TObject* Sender) { ShowAbout(); }

// The developer translates the running window in place.
void TMainForm::TranslationsClick(TObject* Sender) { Glotter1->Edit(nullptr); }

void TMainForm::ExitClick(TObject* Sender)
{
    if (!ConfirmQuit()) return;
    // Must be set before Close, which leads to FormCloseQuery.
    FQuitConfirmed = true;
    Close();
}

void TMainForm::Glotter1Translated(TObject* Sender, const AnsiString& LanguageName, bool Successful)
{
    ShowValues();
}

// NOTE: also runs while the form file is read, before the fields are bound, when
// the start-up language differs from the design language.
void TMainForm::ShowValues()
{
    if (!Glotter1 || !PriceValue || !DateValue || !StatusBar1 || !ListView1) return;
    // The pattern is built afresh each time, because the currency settings may have changed with
    // the language.
    PriceValue->SetCaption(FormatCurr(CurrencyPattern(), MachinePrice));
    DateValue->SetCaption(FormatDateTime("dddddd", Date()));
    StatusBar1->Panels()->Items(1)->SetText(LanguageStatus());
    FillOrders();
}

AnsiString TMainForm::LanguageStatus() const
{
    try {
        return Format(Glotter1->GetString("LanguageStatus"), {Glotter1->CurrentLanguage()});
    } catch (const EConvertError&) {
        // A translated format that does not take the language's name.
        return Glotter1->CurrentLanguage();
    }
}

void TMainForm::ListView1SelectItem(TObject* Sender, TListItem* Item, bool Selected)
{
    // A deselection is ignored, so the count stays until another row is selected or the list is
    // refilled.
    if (Selected) ShowItemCount();
}

void TMainForm::ShowItemCount()
{
    int index = ListView1->ItemIndex();
    AnsiString text;
    // Without a valid row the text stays empty, which clears the panel.
    if (index >= 0 && index < static_cast<int>(std::size(Orders)))
        text = Glotter1->FormatMessage("ItemCount", {{"count", Orders[index].Quantity}});
    StatusBar1->Panels()->Items(2)->SetText(text);
}

void TMainForm::FillOrders()
{
    // The order chosen stays chosen in the next language; the first one to begin with.
    int chosen = std::max(ListView1->ItemIndex(), 0);
    TListItems* items = ListView1->Items();
    items->BeginUpdate();
    items->Clear();
    for (const TOrder& order : Orders) {
        TListItem* item = items->Add();
        item->SetCaption(Glotter1->GetString(order.ProductKey));
        item->SubItems()->Add(IntToStr(order.Quantity));
        // The amount is for the whole order: 3 pieces at 14.9 show 44.70 with two decimals.
        item->SubItems()->Add(FormatCurr(CurrencyPattern(), order.Quantity * order.Price));
    }
    items->EndUpdate();
    // Clearing the list loses the selection, so the index was read before it and is put back here.
    ListView1->SetItemIndex(chosen);
    // Called directly because the message must change with the language even if the same row stays
    // chosen.
    ShowItemCount();
}
