/*
 * Checks that the multilingual versions of the common dialogs put their caption, title and font
 * properties on the right controls, and at the right moment. Most tests take their dialogs from
 * the table in Cases(), create them with Make() and open them with WhileShown(), which passes the
 * live window to a lambda that looks up controls through ControlAt() and TextAt(). The printer
 * sources are swapped for the length of each fixture test and put back afterwards. The later tests
 * cover the captions as published properties: streaming to a form file, the palette, and
 * translation by a TGlotter fed with data that TLanguagesData encodes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "controls/MDialogs.h"
#include "engine/Glotter.h"
#include "platform/classes/FormLoader.h"
#include "platform/classes/FormWriter.h"
#include "platform/design/Design.h"
#include "platform/vcl/ModalHandler.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WindowManager.h"
#include "support/TempDir.h"

namespace {

// Starts at the control with the given id and walks Steps siblings along Relation. Next(709, 2),
// for instance, is the second window after control 709. A control whose id does not identify it
// can be reached this way from a neighbour. With no Relation the control itself is the answer; the
// result is null when the id is not found or the siblings run out.
HWND ControlAt(HWND Dialog, const TDialogControl& Control)
{
    HWND window = GetDlgItem(Dialog, Control.Id);
    for (int step = 0; Control.Relation && step < Control.Steps && window; ++step)
        window = GetWindow(window, Control.Relation);
    return window;
}

AnsiString TextAt(HWND Dialog, const TDialogControl& Control)
{
    HWND window = ControlAt(Dialog, Control);
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_NE(window, nullptr) << Control.Id;
    return GetWindowText(window);
}

constexpr TDialogControl Next(int Id, int Steps = 1) { return {Id, GW_HWNDNEXT, Steps}; }
constexpr TDialogControl Previous(int Id) { return {Id, GW_HWNDPREV, 1}; }

// Shows Dialog as a user gets it and hands its window to Inspect: a modal dialog
// from inside the modal loop, the modeless find and replace boxes between Execute
// and CloseDialog.
void WhileShown(TCommonDialog* Dialog, const std::function<void(HWND)>& Inspect)
{
    if (auto* find = dynamic_cast<TFindDialog*>(Dialog)) {
        find->Execute();
        // A fatal failure here leaves only WhileShown; the calling test carries on with its next
        // step.
        ASSERT_NE(find->Handle(), nullptr);
        Inspect(find->Handle());
        find->CloseDialog();
        // Handles what closing the box left in the queue, so that it does not arrive while the
        // next dialog is being tested.
        Application->ProcessMessages();
        return;
    }
    // Inspect runs inside Execute, from the modal handler. If the dialog never reached its modal
    // loop, the expectations in Inspect would simply not run and the test would pass, so the flag
    // is checked afterwards.
    bool shown = false;
    TModalHandlerScope scope([&](TCustomForm* Form) {
        shown = true;
        Inspect(Form->Handle());
    });
    Dialog->Execute();
    EXPECT_TRUE(shown);
}

// A text expected on one control. Written as {{1090}, "Filename:"}, the control is found by its id
// alone.
struct TShownText {
    TDialogControl Control;
    const char* Text;
};

struct TDialogCase {
    const char* Name;
    std::function<TCommonDialog*(TComponent*)> Create;
    // The message on which this dialog writes its texts to its controls, once it has been armed by
    // WM_SETFOCUS.
    UINT Trigger;
    const char* Title;
    std::vector<TShownText> Texts;
};

class MDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Points the printer lists at two files in the test's own folder that nothing here
        // creates, so the machine's real printers have no influence. The expected "(no default
        // printer)" depends on this. The former sources are kept for TearDown.
        FPrinters = SetPrinterSources({Folder.File("printers.conf"), Folder.File("printcap")});
    }
    void TearDown() override { SetPrinterSources(FPrinters); }

    // The dialog belongs to Owner, so the caller must not delete it. File dialogs start in the
    // test's folder, which keeps the machine's current directory out of the picture.
    TCommonDialog* Make(const TDialogCase& Case)
    {
        TCommonDialog* dialog = Case.Create(&Owner);
        if (auto* file = dynamic_cast<TOpenDialog*>(dialog)) file->SetInitialDir(Folder.Path().string());
        return dialog;
    }

    // The expected texts are the captions a dialog has when nothing was set, compared exactly,
    // ampersands included. The order of the rows matters: the font test pairs its own list with
    // this one by index, so a row added or moved here must be added or moved there.
    std::vector<TDialogCase> Cases() const
    {
        return {
            {"open", [](TComponent* O) { return new TMOpenDialog(O); }, WM_WINDOWPOSCHANGED, "Open",
                {{{1090}, "Filename:"}, {{1089}, "File type:"}, {{-1}, "Directory"}, {{1091}, "Drives"},
                    {{IDOK}, "&OK"}, {{IDCANCEL}, "&Cancel"}, {{1038}, "&Help"}, {{1040}, "&Read only"},
                    {{1037}, "&Network"}}},
            {"save", [](TComponent* O) { return new TMSaveDialog(O); }, WM_ENTERIDLE, "Save",
                {{{1090}, "Filename:"}, {{-1}, "Directory"}, {{IDOK}, "&OK"}, {{1040}, "Read only"}}},
            {"print", [](TComponent* O) { return new TMPrintDialog(O); }, WM_WINDOWPOSCHANGED, "Print",
                {{{1093}, "Printer name"}, {{1075}, "Printer"}, {{1072}, "Range"}, {{1056}, "All"},
                    {{1058}, "Pages"}, {{1089}, "From"}, {{1090}, "To"}, {{1040}, "File"}, {{1024}, "&Setup"},
                    {{1092}, "Nr"}, {{1041}, "Collate"}, {{1095}, "Status"}, {{1096}, "Comment"},
                    {{1025}, "&Properties"}, {{IDOK}, "&OK"}}},
            {"printer setup", [](TComponent* O) { return new TMPrinterSetupDialog(O); }, WM_WINDOWPOSCHANGED,
                "Printer setup",
                {{{1075}, "Printer"}, {{1093}, "Name"}, {{1058}, "Default"}, {{1088}, "(no default printer)"},
                    {{1059}, "Specific &printer:"}, {{1072}, "Orientation"}, {{1057}, "Landscape"},
                    {{1089}, "Size"}, {{1090}, "Source"}, {{1024}, "&Options"}, {{1097}, "Where"}}},
            {"find", [](TComponent* O) { return new TMFindDialog(O); }, WM_KILLFOCUS, "Find",
                {{Previous(1152), "Find text"}, {{1040}, "Match word"}, {{1041}, "Match case"},
                    {{1072}, "Direction"}, {{1056}, "Up"}, {{1057}, "Down"}, {{IDOK}, "&Find next"},
                    {{IDCANCEL}, "&Cancel"}}},
            {"replace", [](TComponent* O) { return new TMReplaceDialog(O); }, WM_KILLFOCUS, "Replace",
                {{Previous(1152), "&Find"}, {Next(1152), "Replace with"}, {{1024}, "&Replace"},
                    {{1025}, "Replace &all"}, {{IDOK}, "&Find next"}}},
            {"font", [](TComponent* O) { return new TMFontDialog(O); }, WM_WINDOWPOSCHANGED, "Font",
                {{{1088}, "Font"}, {{1072}, "Effects"}, {{1040}, "Strikout"}, {{1089}, "Style"},
                    {{1090}, "Size"}, {{1094}, "Script"}, {{1093}, ""}, {{1026}, "&Apply"}}},
            {"color", [](TComponent* O) { return new TMColorDialog(O); }, WM_WINDOWPOSCHANGING, "Color",
                {{{-1}, "&Basic"}, {Next(720), "&Custom"}, {{719}, "&Define"}, {Next(709), "Color"},
                    {Next(709, 2), "Solid"}, {{723}, "Hue"}, {{728}, "Blue"}, {{712}, "&Add"}}},
        };
    }

    // Members are destroyed in reverse order, so Owner and its dialogs go before the folder they
    // were pointed at.
    TempDir Folder;
    TComponent Owner {nullptr};

private:
    TPrinterSources FPrinters;
};

} // namespace

TEST_F(MDialogs, EachDialogShowsItsTextsOnTheTemplateControls)
{
    for (const TDialogCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        // No message is sent by hand here: opening the dialog has to bring the trigger by itself.
        WhileShown(Make(c), [&](HWND Dialog) {
            EXPECT_EQ(GetWindowText(Dialog), c.Title);
            for (const TShownText& text : c.Texts)
                EXPECT_EQ(TextAt(Dialog, text.Control), text.Text) << text.Control.Id;
        });
    }
}

TEST_F(MDialogs, TextsComeWithTheTriggerOnlyAndAgainAfterTheDialogGetsTheFocus)
{
    // The four messages that serve as a trigger for one dialog or another. Each dialog must answer
    // its own and ignore the other three.
    const UINT messages[] = {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_ENTERIDLE, WM_KILLFOCUS};
    for (const TDialogCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        WhileShown(Make(c), [&](HWND Dialog) {
            // The Cancel button stands for the rest of the texts. Overwriting it with "gone" shows
            // whether the dialog has written its captions again.
            HWND cancel = GetDlgItem(Dialog, IDCANCEL);
            SetWindowText(cancel, "gone");
            SendMessage(Dialog, WM_SETFOCUS, 0, 0);
            for (UINT message : messages)
                if (message != c.Trigger) SendMessage(Dialog, message, 0, 0);
            EXPECT_EQ(GetWindowText(cancel), "gone");

            SendMessage(Dialog, c.Trigger, 0, 0);
            EXPECT_EQ(GetWindowText(cancel), "&Cancel");

            // The trigger can arrive many times while a dialog is open. After one application the
            // dialog is disarmed, so a text changed since then stays until WM_SETFOCUS arrives
            // again.
            SetWindowText(cancel, "gone");
            SendMessage(Dialog, c.Trigger, 0, 0);
            EXPECT_EQ(GetWindowText(cancel), "gone") << "applied once until the focus returns";

            SendMessage(Dialog, WM_SETFOCUS, 0, 0);
            SendMessage(Dialog, c.Trigger, 0, 0);
            EXPECT_EQ(GetWindowText(cancel), "&Cancel");
        });
    }
}

TEST_F(MDialogs, AnEmptyCaptionLeavesTheControlsOwnText)
{
    TMOpenDialog open(&Owner);
    open.SetInitialDir(Folder.Path().string());
    open.SetCaptionOK("");
    open.SetCaptionHelp("");
    WhileShown(&open, [](HWND Dialog) {
        // "&Open" is the template's own text and differs from the default caption "&OK", which
        // proves that nothing was written. For Help both texts are the same, so that line shows
        // only that the button was not blanked. Cancel, whose caption was not emptied, is still
        // set.
        EXPECT_EQ(GetDlgItemText(Dialog, IDOK), "&Open");
        EXPECT_EQ(GetDlgItemText(Dialog, 1038), "&Help");
        EXPECT_EQ(GetDlgItemText(Dialog, IDCANCEL), "&Cancel");
    });

    TMFindDialog find(&Owner);
    find.SetTitle("");
    find.SetCaptionFind("");
    WhileShown(&find, [](HWND Dialog) {
        EXPECT_EQ(GetWindowText(Dialog), "Find");
        EXPECT_EQ(TextAt(Dialog, Previous(1152)), "Fi&nd what:");
    });
}

TEST_F(MDialogs, CaptionsAndTitlesAreCutAt255BytesWithoutSplittingACharacter)
{
    // Text is what the property is given, Shown what must reach the screen. The limit counts
    // bytes: 300 are cut to 255, and exactly 255 pass unchanged.
    struct Case {
        AnsiString Text;
        AnsiString Shown;
    } cases[] = {
        {AnsiString(300, 'a'), AnsiString(255, 'a')},
        {AnsiString(255, 'b'), AnsiString(255, 'b')},
        // 150 two-byte characters: the 128th would end at byte 256.
        [] {
            AnsiString umlauts;
            for (int i = 0; i < 150; ++i)
                umlauts += "\xc3\xa4";
            // 127 whole characters take 254 bytes; a 255th byte would be half a character.
            return Case {umlauts, umlauts.substr(0, 254)};
        }(),
    };
    // Both ways are tried, a control's caption in a modal dialog and the window title of a
    // modeless one.
    for (const Case& c : cases) {
        TMOpenDialog open(&Owner);
        open.SetInitialDir(Folder.Path().string());
        open.SetCaptionOK(c.Text);
        WhileShown(&open, [&](HWND Dialog) { EXPECT_EQ(GetDlgItemText(Dialog, IDOK), c.Shown); });

        TMFindDialog find(&Owner);
        find.SetTitle(c.Text);
        WhileShown(&find, [&](HWND Dialog) { EXPECT_EQ(GetWindowText(Dialog), c.Shown); });
    }
}

TEST_F(MDialogs, TheColourDialogPutsEachCaptionOnTheControlOfItsRow)
{
    // The nine captions all differ, so two of them swapped would be noticed. The bar in "|Rein"
    // must appear as it is.
    TMColorDialog dialog(&Owner);
    dialog.SetCaptionHue("Farbton");
    dialog.SetCaptionSat("S\xc3\xa4ttigung");
    dialog.SetCaptionLum("Helligkeit");
    dialog.SetCaptionRed("Rot");
    dialog.SetCaptionGreen("Gr\xc3\xbcn");
    dialog.SetCaptionBlue("Blau");
    dialog.SetCaptionCustom("&Eigene Farben:");
    dialog.SetCaptionColor("Farbe");
    dialog.SetCaptionSolid("|Rein");
    WhileShown(&dialog, [](HWND Dialog) {
        // The heading of the custom colours lies between controls 720 and 721: Cases() reaches it
        // forwards from 720, this table backwards from 721.
        const TShownText rows[] = {{{723}, "Farbton"}, {{724}, "S\xc3\xa4ttigung"}, {{725}, "Helligkeit"},
            {{726}, "Rot"}, {{727}, "Gr\xc3\xbcn"}, {{728}, "Blau"}, {{730}, "Farbe"}, {{731}, "|Rein"},
            {Previous(721), "&Eigene Farben:"}};
        for (const TShownText& row : rows)
            EXPECT_EQ(TextAt(Dialog, row.Control), row.Text) << row.Control.Id;
    });
}

TEST_F(MDialogs, TheFontGoesToTheListedControlsSentByTheOpenDialogPostedByTheOthers)
{
    TFont font;
    font.SetName("Arial");
    font.SetSize(14);
    struct Case {
        const char* Name;
        std::vector<TDialogControl> Controls;
    } lists[] = {
        {"open", {{1090}, {1152}, {-1}, {IDOK}, {IDCANCEL}}},
        {"save", {{1090}, {1136}, {IDOK}, {IDCANCEL}}},
        {"print", {{1093}, {1072}, {1154}, {IDOK}, {IDCANCEL}}},
        {"printer setup", {{1058}, {1072}, {1089}, {IDOK}, {IDCANCEL}}},
        {"find", {{-1}, {1152}, {1057}, {IDOK}, {IDCANCEL}}},
        {"replace", {{-1}, Next(1152), {1153}, {1025}, {IDCANCEL}}},
        {"font", {{1088}, {1136}, {1094}, {IDOK}, {IDCANCEL}}},
        {"color", {{-1}, Next(720), Next(709, 2), {727}, {712}, {IDCANCEL}}},
    };
    std::vector<TDialogCase> cases = Cases();
    for (size_t index = 0; index < cases.size(); ++index) {
        const TDialogCase& c = cases[index];
        SCOPED_TRACE(c.Name);
        TCommonDialog* dialog = Make(c);
        // In the font dialog, Font is the font the user chooses, so the one for its controls is a
        // property of its own.
        const char* fontProperty = dynamic_cast<TMFontDialog*>(dialog) ? "DisplayFont" : "Font";
        SetObjectProp(dialog, GetPropInfo(dialog, fontProperty), &font);
        // Setting the property must copy the font's values and not keep the pointer: the dialogs
        // live as long as the fixture, the local font only as long as this test.
        ASSERT_NE(static_cast<TFont*>(GetObjectProp(dialog, GetPropInfo(dialog, fontProperty))), &font);
        // Only the open dialog hands the font over by a sent message, which takes effect at once;
        // for the others it waits in the queue.
        bool sent = dynamic_cast<TMOpenDialog*>(dialog) != nullptr;
        auto fontOf = [](HWND Dialog, const TDialogControl& Control) {
            return FindControl(ControlAt(Dialog, Control))->Font();
        };
        WhileShown(dialog, [&](HWND Dialog) {
            // Delivers the posted font messages of the first showing, so that both kinds of dialog
            // start from the same state.
            Application->ProcessMessages();
            TFont* cancel = fontOf(Dialog, {IDCANCEL});
            EXPECT_EQ(cancel->Name(), "Arial") << "once shown";
            // Another name is put directly on the control's font, so that a second application can
            // be told from the first.
            cancel->SetName("MS Sans Serif");
            SendMessage(Dialog, WM_SETFOCUS, 0, 0);
            SendMessage(Dialog, c.Trigger, 0, 0);
            // At this point the open dialog's button is Arial again, while in the others it must
            // still be MS Sans Serif until the queue is processed.
            EXPECT_EQ(cancel->Name() == "Arial", sent) << "before the posted messages arrive";
            Application->ProcessMessages();
            for (const TDialogControl& control : lists[index].Controls) {
                EXPECT_EQ(fontOf(Dialog, control)->Name(), "Arial") << control.Id;
                EXPECT_EQ(fontOf(Dialog, control)->Size(), 14) << control.Id;
            }
        });
    }
}

TEST_F(MDialogs, TheFontDialogShowsDisplayFontOnItsControlsAndKeepsTheChosenFont)
{
    TMFontDialog dialog(&Owner);
    // Two different fonts show which is used where: control 1088 must be drawn in Courier New,
    // while control 1136 offers Times New Roman as the choice. Font must still be the same after
    // closing.
    dialog.DisplayFont()->SetName("Courier New");
    dialog.Font()->SetName("Times New Roman");
    WhileShown(&dialog, [](HWND Dialog) {
        Application->ProcessMessages();
        EXPECT_EQ(FindControl(GetDlgItem(Dialog, 1088))->Font()->Name(), "Courier New");
        EXPECT_EQ(GetDlgItemText(Dialog, 1136), "Times New Roman");
    });
    EXPECT_EQ(dialog.Font()->Name(), "Times New Roman");
}

TEST_F(MDialogs, TheFindDialogRetranslatesWhenTheUserComesBackAndNeverTouchesAnotherWindow)
{
    std::unique_ptr<TForm> main(new TForm(nullptr));
    auto* button = new TButton(main.get());
    button->SetParent(main.get());
    // The same id as the box's own OK button, so a caption written to a control of the wrong
    // window would replace "Main".
    button->SetCtlID(IDOK);
    button->SetCaption("Main");
    main->Show();

    TMFindDialog dialog(&Owner);
    dialog.Execute();
    HWND box = dialog.Handle();
    ASSERT_EQ(GetActiveWindow(), box);
    EXPECT_EQ(GetDlgItemText(box, IDOK), "&Find next");

    // Setting a caption does not touch the open box, and neither does leaving it. The new text
    // shows only when the user comes back.
    dialog.SetCaptionFindNext("&Weitersuchen");
    SetActiveWindow(main->Handle());
    EXPECT_EQ(GetDlgItemText(box, IDOK), "&Find next");
    // Coming back, the box's own window takes the focus and hands it on to the edit.
    SetFocus(box);
    EXPECT_EQ(GetFocus(), GetDlgItem(box, 1152));
    EXPECT_EQ(GetDlgItemText(box, IDOK), "&Weitersuchen");

    dialog.SetCaptionFindNext("Weiter");
    SetActiveWindow(main->Handle());
    // WPARAM of WM_KILLFOCUS is the window that gains the focus, here the main form. The box must
    // update its own controls and leave that window's button alone.
    SendMessage(box, WM_KILLFOCUS, reinterpret_cast<WPARAM>(main->Handle()), 0);
    EXPECT_EQ(GetDlgItemText(box, IDOK), "Weiter");
    EXPECT_EQ(button->Caption(), "Main");
    dialog.CloseDialog();
    Application->ProcessMessages();
}

TEST_F(MDialogs, WithoutPrintersThePrintDialogsShowTheirTextsAndCannotBeConfirmed)
{
    TMPrintDialog print(&Owner);
    print.SetCaptionOK("&Drucken");
    TMPrinterSetupDialog setup(&Owner);
    setup.SetCaptionOK("&Weiter");
    // The element type is spelled out because the two pointers have different types, from which no
    // list type can be deduced.
    for (TCommonDialog* dialog : std::initializer_list<TCommonDialog*> {&print, &setup}) {
        AnsiString shown;
        WhileShown(dialog, [&](HWND Dialog) {
            shown = GetDlgItemText(Dialog, IDOK);
            // With no printer there is nothing to confirm, so OK is disabled although its caption
            // is still set. The click checks that the disabled button does nothing.
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Dialog, IDOK)));
            ClickControl(FindControl(GetDlgItem(Dialog, IDOK)));
        });
        EXPECT_EQ(shown, dialog == &print ? "&Drucken" : "&Weiter");
        // Run once more without the handler of WhileShown, the dialog must report that it was not
        // confirmed.
        EXPECT_FALSE(dialog->Execute());
    }
}

TEST_F(MDialogs, TheCaptionsArePublishedLongStringsThatTheNextExecuteShows)
{
    TMSaveDialog dialog(&Owner);
    dialog.SetInitialDir(Folder.Path().string());
    PPropInfo caption = GetPropInfo(&dialog, "CaptionFileName");
    ASSERT_NE(caption, nullptr);
    // A long string holds more than 255 characters. The property must return all 400, and the cut
    // to 255 happens only on the way to the control.
    EXPECT_EQ(caption->Kind(), tkLString);
    AnsiString longText(400, 'x');
    SetStrProp(&dialog, caption, longText);
    EXPECT_EQ(dialog.CaptionFileName(), longText);
    SetStrProp(&dialog, "Title", "Speichern unter");
    WhileShown(&dialog, [](HWND Dialog) {
        EXPECT_EQ(GetWindowText(Dialog), "Speichern unter");
        EXPECT_EQ(GetDlgItemText(Dialog, 1090), AnsiString(255, 'x'));
    });
}

TEST_F(MDialogs, EmptyCaptionsAreStoredInTheFormFileAndReadBackEmpty)
{
    for (const TDialogCase& c : Cases()) {
        // Created without an owner, so the unique_ptr alone deletes it.
        std::unique_ptr<TCommonDialog> dialog(c.Create(nullptr));
        dialog->SetName("Dialog1");
        std::vector<PPropInfo> captions;
        // The captions are found by type and by the start of their name, so one added later is
        // covered without a change here.
        for (PPropInfo prop : GetPropList(dialog.get(), TypeKinds({tkString, tkLString})))
            if (prop->Name.starts_with("Caption")) {
                captions.push_back(prop);
                SetStrProp(dialog.get(), prop, "");
            }
        // Guards the loops below: with an empty list they would check nothing and pass.
        ASSERT_GE(captions.size(), 9u) << c.Name;
        AnsiString text = WriteComponentToText(dialog.get());
        std::unique_ptr<TComponent> read(ReadForm(text, nullptr));
        for (PPropInfo prop : captions) {
            // The empty value has to be written out. If it were left out, reading the form would
            // leave the default caption in place, and a caption emptied on purpose would come
            // back.
            EXPECT_NE(text.find(prop->Name + " = ''"), AnsiString::npos) << c.Name << " " << prop->Name;
            EXPECT_EQ(GetStrProp(read.get(), prop->Name), "") << c.Name << " " << prop->Name;
        }
    }
}

TEST(MDialogsRegistration, TheEightDialogsGoOnThePaletteMultiLingual)
{
    // The palette page may hold other components too, so each class is looked for and neither
    // order nor number is compared.
    RegisterMDialogs();
    std::vector<TClass> classes = PaletteComponents("Multi Lingual");
    for (TClass dialog : {TMOpenDialog::StaticClass(), TMSaveDialog::StaticClass(),
             TMPrintDialog::StaticClass(), TMPrinterSetupDialog::StaticClass(), TMFindDialog::StaticClass(),
             TMReplaceDialog::StaticClass(), TMFontDialog::StaticClass(), TMColorDialog::StaticClass()})
        EXPECT_NE(std::find(classes.begin(), classes.end(), dialog), classes.end()) << dialog->Name;
}

namespace {

// LanguagesData as a form file holds it, in hexadecimal: the languages block and
// the texts block of short integers and length-prefixed strings.
class TLanguagesData {
public:
    // Each call appends to the same string, so the order is fixed: the constructor opens the
    // languages block, then one Language() for each language, Texts() once, one Text() for each
    // entry, and Hex() last.
    TLanguagesData()
    {
        String("35598");
        Short(0);
    }
    // An entry starts with 1. The 0 that Texts() writes where another entry could begin ends the
    // block.
    TLanguagesData& Language(int Id, const AnsiString& Name)
    {
        Short(1);
        Short(rkLanguage);
        Short(Id);
        String(Name);
        Short(0);
        return *this;
    }
    TLanguagesData& Texts()
    {
        Short(0);
        return *this;
    }
    // The value is stored ahead of the component and property names, which is not the order of the
    // parameters.
    TLanguagesData& Text(
        int LanguageId, const AnsiString& Component, const AnsiString& Property, const AnsiString& Value)
    {
        Short(1);
        Short(rkProperty);
        Short(LanguageId);
        String(Value);
        String(Component);
        String(Property);
        Short(-1);
        return *this;
    }
    // Writes the 0 that ends the texts block, so call it just once: a second call would append
    // another.
    AnsiString Hex()
    {
        Short(0);
        return FHex;
    }

private:
    void Byte(int Value)
    {
        static const char digits[] = "0123456789ABCDEF";
        FHex += digits[(Value >> 4) & 0xF];
        FHex += digits[Value & 0xF];
    }
    // Low byte first: 1 becomes 0100, and -1 becomes FFFF.
    void Short(int Value)
    {
        Byte(Value & 0xFF);
        Byte((Value >> 8) & 0xFF);
    }
    // One length byte and then the bytes of the text, so a text can have at most 255 of them.
    // "Deutsch" becomes 0744657574736368. The length counts bytes and not characters: the
    // translated OK caption with its two-byte umlaut has 8.
    void String(const AnsiString& Text)
    {
        Byte(static_cast<int>(Text.size()));
        for (char ch : Text)
            Byte(static_cast<unsigned char>(ch));
    }
    AnsiString FHex;
};

} // namespace

TEST_F(MDialogs, AGlotterTranslatesTheCaptionsAndTheNextExecuteShowsThem)
{
    // Three texts for language 1. The names must match the objects in the form text below. The
    // file name label gets no entry, so its default has to stay in both languages.
    AnsiString data = TLanguagesData()
                          .Language(1, "Deutsch")
                          .Texts()
                          .Text(1, "OpenDialog1", "CaptionOK", "\xc3\x96&ffnen")
                          .Text(1, "OpenDialog1", "CaptionCancel", "Abbrechen")
                          .Text(1, "OpenDialog1", "Title", "Datei laden")
                          .Hex();
    std::unique_ptr<TCustomForm> form(CreateFormFromText("object DialogHost1: TDialogHost\n"
                                                         "  object OpenDialog1: TMOpenDialog\n"
                                                         "  end\n"
                                                         "  object Glotter1: TGlotter\n"
                                                         "    LanguagesData = {"
            + data + "}\n  end\nend\n",
        Application));
    auto* dialog = dynamic_cast<TMOpenDialog*>(form->FindComponent("OpenDialog1"));
    auto* glotter = dynamic_cast<TGlotter*>(form->FindComponent("Glotter1"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(glotter, nullptr);
    dialog->SetInitialDir(Folder.Path().string());
    // Opens the dialog anew on each call, since changed captions reach the controls with the next
    // Execute.
    auto shownTexts = [&] {
        std::vector<AnsiString> texts;
        WhileShown(dialog, [&](HWND Dialog) {
            texts = {GetWindowText(Dialog), GetDlgItemText(Dialog, IDOK), GetDlgItemText(Dialog, IDCANCEL),
                GetDlgItemText(Dialog, 1090)};
        });
        return texts;
    };

    EXPECT_EQ(shownTexts(), (std::vector<AnsiString> {"Open", "&OK", "&Cancel", "Filename:"}));
    ASSERT_TRUE(glotter->Translate("Deutsch", false));
    // The translation lands in the property first; the dialog needs no knowledge of the TGlotter.
    EXPECT_EQ(dialog->CaptionOK(), "\xc3\x96&ffnen");
    EXPECT_EQ(
        shownTexts(), (std::vector<AnsiString> {"Datei laden", "\xc3\x96&ffnen", "Abbrechen", "Filename:"}));
    // The data holds no English texts, so going back must restore the values the properties had
    // before the first translation.
    ASSERT_TRUE(glotter->Translate("English", false));
    EXPECT_EQ(shownTexts(), (std::vector<AnsiString> {"Open", "&OK", "&Cancel", "Filename:"}));
}
