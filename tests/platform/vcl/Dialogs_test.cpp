/*
 * Drives the common dialogs without a user. Execute of a modal dialog hands its form to the
 * handler that a TModalHandlerScope has installed; the handler finds controls by their template
 * ids, types, chooses and clicks, and Execute returns false if it leaves the form without a
 * result. Message boxes opened on the way reach the same handler, nested inside the first call.
 * Find and replace boxes are modeless, so those tests work on the open box after Execute has
 * returned. The parsers for filters, mounts, printers and colours are tested on plain values
 * first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/classes/Strings.h"
#include "platform/graphics/Font.h"
#include "platform/vcl/ColorDialogForm.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/FileBrowsing.h"
#include "platform/vcl/FileDialogForm.h"
#include "platform/vcl/FindDialogForm.h"
#include "platform/vcl/MessageForm.h"
#include "platform/vcl/ModalHandler.h"
#include "platform/vcl/Printers.h"
#include "platform/windows/WindowManager.h"
#include "support/TempDir.h"

namespace {

// Goes from the id to the window and from there to its control, as code would that knows no more
// than the dialog's handle. Callers cast the result down when they need more than TWinControl
// offers.
TWinControl* Item(TCustomForm* Form, int Id) { return FindControl(GetDlgItem(Form->Handle(), Id)); }

AnsiString ItemText(HWND Dialog, int Id) { return GetDlgItemText(Dialog, Id); }

std::vector<AnsiString> Lines(TStrings* Strings)
{
    std::vector<AnsiString> lines;
    for (int index = 0; index < Strings->Count(); ++index)
        lines.push_back(Strings->Strings(index));
    return lines;
}

// Answers the dialog's form with Dialog, and any message box it opens with Box
// (which gets the box's text); returns the texts of the boxes shown.
class TDialogDriver {
public:
    // The handler captures this, so the driver must stay where it was built for as long as dialogs
    // run.
    TDialogDriver(
        std::function<void(TCustomForm*)> Dialog, std::function<int(const AnsiString&)> Box = nullptr)
        : FScope([this, Dialog, Box](TCustomForm* Form) {
            if (auto* box = dynamic_cast<TMessageForm*>(Form)) {
                // The text is noted before the box is answered, so Boxes also lists a box for
                // which no Box function was given.
                Boxes.push_back(box->Message()->Caption());
                // Box returns the id of the button to press, such as IDNO.
                if (Box) ClickControl(Item(Form, Box(box->Message()->Caption())));
                return;
            }
            Dialog(Form);
        })
    {
    }
    std::vector<AnsiString> Boxes;

private:
    // Declared after Boxes, so that the list exists before the handler can be called and outlives
    // the scope.
    TModalHandlerScope FScope;
};

} // namespace

// ------------------------------------------------------------ file system helpers

TEST(DialogsFileBrowsing, FiltersAndMasksFollowTheClassicRules)
{
    // The parts between the bars are read in pairs of description and mask. "Dangling" has no mask
    // to go with it and is dropped, which leaves two items.
    std::vector<TFileFilterItem> items
        = ParseFileFilter("Text files|*.txt|Icons (*.ICO;*.EXE)|*.ICO; *.EXE|Dangling");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].Description, "Icons (*.ICO;*.EXE)");
    EXPECT_EQ(items[1].Mask, "*.ICO; *.EXE");
    EXPECT_TRUE(ParseFileFilter("").empty());

    // The rows pin these rules: letter case is ignored, also beyond ASCII; one matching mask of a
    // list is enough, and blanks around it do not count; ".*" also fits a name without a dot; no
    // mask at all lets the name through. The row of many "*a" is there for speed as well: the name
    // ends in b and the mask in c, so a matcher that tries out each way to split the name would
    // take very long to say no.
    struct Case {
        const char* name;
        const char* masks;
        bool matches;
    } cases[] = {
        {"notes.txt", "*.txt", true},
        {"NOTES.TXT", "*.txt", true},
        {"notes.txt.bak", "*.txt", false},
        {"logo.ico", "*.ICO; *.EXE", true},
        {"setup.exe", "*.ICO; *.EXE", true},
        {"Makefile", "*.*", true},
        {"Makefile", "Makefile.*", true},
        {"data1.lan", "data?.lan", true},
        {"data10.lan", "data?.lan", false},
        {"anything", "", true},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*a*c", false},
        {"flag.ico", "*.ICO;*.EXE;*.DLL", true},
        {"Tool.Dll", "*.ICO;*.EXE;*.DLL", true},
        {"\xC3\xA9t\xC3\xA9.txt", "\xC3\x89T\xC3\x89.*", true}, // "été.txt" ~ "ÉTÉ.*"
        {"\xCE\xA9mega.lan", "\xCF\x89MEGA.LAN", true}, // "Ωmega.lan" ~ "ωMEGA.LAN"
        {"\xE6\x97\xA5\xE6\x9C\xAC.ico", "??.ICO", true}, // "?" is one character, not one byte
        {"\xE6\x97\xA5.ico", "??.ICO", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesFileMask(c.name, c.masks), c.matches) << c.name << " ~ " << c.masks;
}

TEST(DialogsFileBrowsing, MountPointsLeavePseudoFileSystemsOutAndUnescapeBlanks)
{
    // The second field is the mount point and the third the type. Blanks part the fields, so a
    // blank inside a path is written as the octal escape \040.
    const char* mounts = "sysfs /sys sysfs rw 0 0\n"
                         "proc /proc proc rw 0 0\n"
                         "/dev/sda1 / ext4 rw 0 0\n"
                         "/dev/sdb1 /media/usb\\040stick vfat rw 0 0\n"
                         "tmpfs /tmp tmpfs rw 0 0\n"
                         "broken-line-without-fields\n";
    std::vector<AnsiString> points = ParseMountPoints(mounts);
    // sysfs and proc are left out by their type, while tmpfs stays, as files can be kept there.
    // The line without fields is skipped, and the order is that of the text.
    EXPECT_EQ(points, (std::vector<AnsiString> {"/", "/media/usb stick", "/tmp"}));
    // "/" leads to this path as well, so the deepest fitting mount point has to win.
    EXPECT_EQ(MountPointOf("/media/usb stick/photos", points), "/media/usb stick");
    EXPECT_EQ(MountPointOf("/media/usbstick", points), "/");
    // ".." takes /home/dev back to /home, "etc" is added and "." changes nothing, which gives
    // /home/etc/hosts.
    EXPECT_EQ(ResolvePath("/home/dev", "../etc/./hosts"), "/home/etc/hosts");
    EXPECT_EQ(ParentFolder("/home"), "/");
}

TEST(DialogsPrinters, SpoolerFilesGiveNamesStatesAndTheDefault)
{
    // The opening tag carries the name and tells whether the printer is the default one. The last
    // section has no name and yields no entry, so two printers are left.
    std::vector<TPrinterInfo> cups = ParseCupsPrinters("# written by cupsd\n"
                                                       "<Printer Office>\n"
                                                       "Info Office laser\n"
                                                       "Location Room 12\n"
                                                       "MakeModel Generic PCL\n"
                                                       "State Stopped\n"
                                                       "</Printer>\n"
                                                       "<DefaultPrinter Hall>\n"
                                                       "State Idle\n"
                                                       "</DefaultPrinter>\n"
                                                       "<Printer>\n"
                                                       "</Printer>\n");
    ASSERT_EQ(cups.size(), 2u);
    EXPECT_EQ(cups[0].Name, "Office");
    EXPECT_EQ(cups[0].Comment, "Office laser");
    EXPECT_EQ(cups[0].Location, "Room 12");
    EXPECT_EQ(cups[0].Status, "Stopped");
    EXPECT_FALSE(cups[0].IsDefault);
    EXPECT_TRUE(cups[1].IsDefault);

    // A backslash at the end of a line joins the next one to it. The names stand before the first
    // colon, split by bars: the first is the printer's name and the one after it serves as the
    // comment.
    std::vector<TPrinterInfo> printcap = ParsePrintcap("# comment\n"
                                                       "lp|Generic printer:\\\n"
                                                       "    :sd=/var/spool/lpd/lp:\n"
                                                       "draft:lp=/dev/lp1:\n");
    ASSERT_EQ(printcap.size(), 2u);
    EXPECT_EQ(printcap[0].Name, "lp");
    EXPECT_EQ(printcap[0].Comment, "Generic printer");
    EXPECT_TRUE(printcap[0].IsDefault);
    EXPECT_EQ(printcap[1].Name, "draft");
}

TEST(DialogsColors, HueSaturationAndLuminosityRunFromZeroTo240)
{
    // The three numbers are hue, saturation and luminosity. 240 is a full turn of hue, so green
    // lies at a third, 80, and blue at 160. Greys have no hue of their own; they get 160 with
    // saturation 0. clGray has 128 in its channels, and 128 * 240 / 255 is about 120; the way back
    // gives 127.5, which has to be rounded up to reach 128 again.
    struct Case {
        TColor color;
        THls hls;
    } cases[] = {
        {clRed, {0, 240, 120}},
        {clLime, {80, 240, 120}},
        {clBlue, {160, 240, 120}},
        {clWhite, {160, 0, 240}},
        {clBlack, {160, 0, 0}},
        {clGray, {160, 0, 120}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorToHls(c.color), c.hls) << ColorToString(c.color);
        EXPECT_EQ(HlsToColor(c.hls), c.color) << ColorToString(c.color);
    }
}

// ------------------------------------------------------------------ file dialogs

class DialogsFile : public testing::Test {
protected:
    // The files are made out of alphabetical order, so that a sorted list proves something, and
    // the names with a leading dot are there to be left out of both lists.
    void SetUp() override
    {
        std::filesystem::create_directory(Dir.Path() / "docs");
        std::filesystem::create_directory(Dir.Path() / ".hidden");
        for (const char* name : {"b.txt", "a.txt", "logo.ico", ".profile"})
            WriteWholeFile(Dir.File(name), "x");
        Dialog.SetInitialDir(Dir.Path().string());
        Dialog.SetFilter("Text files (*.txt)|*.txt|All files|*.*");
        Dialog.SetOptions({ofNoChangeDir, ofHideReadOnly});
    }

    TempDir Dir;
    TOpenDialog Dialog {nullptr};
};

TEST_F(DialogsFile, ShowsTheFolderThroughTheTemplatesControlsAndAcceptsAChosenFile)
{
    TDialogDriver driver([&](TCustomForm* Form) {
        HWND dialog = Form->Handle();
        EXPECT_EQ(Form->Caption(), "Open");
        EXPECT_EQ(ItemText(dialog, 1090), "File &name:");
        EXPECT_EQ(ItemText(dialog, 1089), "Files of &type:");
        EXPECT_EQ(ItemText(dialog, 1091), "Look &in:");
        EXPECT_EQ(ItemText(dialog, -1), "&Folders:");
        EXPECT_EQ(ItemText(dialog, 1088), Dir.Path().string());
        // The label comes directly before the name field and the file list directly after it. Code
        // that reaches a label as the neighbour of its field depends on this order.
        EXPECT_EQ(GetWindow(GetDlgItem(dialog, 1152), GW_HWNDPREV), GetDlgItem(dialog, 1090));
        EXPECT_EQ(GetWindow(GetDlgItem(dialog, 1152), GW_HWNDNEXT), GetDlgItem(dialog, 1120));

        auto* files = dynamic_cast<TListBox*>(Item(Form, 1120));
        auto* folders = dynamic_cast<TListBox*>(Item(Form, 1121));
        // A failed assertion leaves just this lambda. The form then has no result, so Execute
        // returns false and the assertion outside stops the test.
        ASSERT_TRUE(files && folders);
        EXPECT_EQ(Lines(files->Items()), (std::vector<AnsiString> {"a.txt", "b.txt"}));
        // The folder is not a root, so ".." leads the list; .hidden does not appear.
        EXPECT_EQ(Lines(folders->Items()), (std::vector<AnsiString> {"..", "docs"}));
        // Entry 1 is "All files", and choosing it must refill the list at once. "*.*" adds
        // logo.ico but still not .profile.
        ChooseItem(Item(Form, 1136), 1);
        EXPECT_EQ(Lines(files->Items()), (std::vector<AnsiString> {"a.txt", "b.txt", "logo.ico"}));

        ChooseItem(files, 1);
        EXPECT_EQ(Item(Form, 1152)->Text(), "b.txt");
        ClickControl(Item(Form, IDOK));
    });
    ASSERT_TRUE(Dialog.Execute());
    EXPECT_EQ(Dialog.FileName(), Dir.File("b.txt"));
    EXPECT_EQ(Lines(Dialog.Files()), (std::vector<AnsiString> {Dir.File("b.txt")}));
    // FilterIndex counts from 1, so entry 1 of the combo box comes back as 2.
    EXPECT_EQ(Dialog.FilterIndex(), 2);
    // The handle belongs to the running dialog, so it is null again once Execute has returned.
    EXPECT_EQ(Dialog.Handle(), nullptr);
}

TEST_F(DialogsFile, CancelLeavesThePropertiesAlone)
{
    Dialog.SetFileName("keep.txt");
    TDialogDriver driver([](TCustomForm* Form) {
        // The name is typed but then cancelled, so it must reach neither FileName nor Files.
        TypeText(Item(Form, 1152), "a.txt");
        ClickControl(Item(Form, IDCANCEL));
    });
    EXPECT_FALSE(Dialog.Execute());
    EXPECT_EQ(Dialog.FileName(), "keep.txt");
    EXPECT_EQ(Dialog.Files()->Count(), 0);
}

TEST_F(DialogsFile, TypedFoldersAreEnteredAndMasksFilterTheList)
{
    TDialogDriver driver([&](TCustomForm* Form) {
        auto* form = static_cast<TFileDialogForm*>(Form);
        // A folder's name with OK opens that folder and empties the field instead of closing the
        // dialog.
        TypeText(form->FileNameEdit(), "docs");
        ClickControl(Item(Form, IDOK));
        EXPECT_EQ(form->Folder(), Dir.File("docs"));
        EXPECT_EQ(form->FileNameEdit()->Text(), "");
        // Entry 0 is "..", so the double click goes from docs back to the starting folder.
        form->FolderList()->SetItemIndex(0);
        form->FolderList()->DblClick();
        EXPECT_EQ(form->Folder(), Dir.Path().string());
        // A typed mask replaces the chosen filter for the list. It is no file name, so the dialog
        // stays open without a result.
        TypeText(form->FileNameEdit(), "*.ico");
        ClickControl(Item(Form, IDOK));
        EXPECT_EQ(Lines(form->FileList()->Items()), (std::vector<AnsiString> {"logo.ico"}));
        EXPECT_EQ(Form->ModalResult(), mrNone);
    });
    EXPECT_FALSE(Dialog.Execute());
}

TEST_F(DialogsFile, FilterPatternsFindFilesWhateverTheirLetterCase)
{
    for (const char* name : {"flag.ico", "Tool.Dll", "SETUP.EXE", "readme.txt"})
        WriteWholeFile(Dir.File(name), "x");
    Dialog.SetFilter("All (*.ICO, *.EXE, *.DLL)|*.ICO;*.EXE;*.DLL|Icons (*.ICO)|*.ICO");
    TDialogDriver driver([&](TCustomForm* Form) {
        auto* form = static_cast<TFileDialogForm*>(Form);
        // The order ignores letter case as well: SETUP.EXE stands between logo.ico and Tool.Dll,
        // where plain byte order would put the capitals first.
        EXPECT_EQ(Lines(form->FileList()->Items()),
            (std::vector<AnsiString> {"flag.ico", "logo.ico", "SETUP.EXE", "Tool.Dll"}));
        ChooseItem(form->TypeCombo(), 1);
        EXPECT_EQ(Lines(form->FileList()->Items()), (std::vector<AnsiString> {"flag.ico", "logo.ico"}));
        ChooseItem(form->FileList(), 0);
        ClickControl(Item(Form, IDOK));
    });
    ASSERT_TRUE(Dialog.Execute());
    EXPECT_EQ(Dialog.FileName(), Dir.File("flag.ico"));
}

TEST_F(DialogsFile, MissingFilesAreRefusedWithAMessageWhenTheyMustExist)
{
    // The option is added to the set from SetUp, which keeps the others.
    Dialog.SetOptions(Dialog.Options() + TOpenOptions {ofFileMustExist});
    TDialogDriver driver(
        [](TCustomForm* Form) {
            TypeText(Item(Form, 1152), "missing.txt");
            // The click opens the message box, and the nested handler call answers it before the
            // click returns. The file dialog must still be open then, so Cancel is needed to end
            // it.
            ClickControl(Item(Form, IDOK));
            EXPECT_EQ(Form->ModalResult(), mrNone);
            ClickControl(Item(Form, IDCANCEL));
        },
        [](const AnsiString&) { return IDOK; });
    EXPECT_FALSE(Dialog.Execute());
    ASSERT_EQ(driver.Boxes.size(), 1u);
    EXPECT_NE(driver.Boxes[0].find("File not found"), AnsiString::npos);
    // Position 0 means that the message starts with the full path, not just the typed name.
    EXPECT_EQ(driver.Boxes[0].find(Dir.File("missing.txt")), 0u);
}

TEST_F(DialogsFile, SaveAsksBeforeReplacingAndAppendsTheDefaultExtension)
{
    TSaveDialog save(nullptr);
    save.SetInitialDir(Dir.Path().string());
    // The extension is given with its dot, and the result must still be "a.txt" with a single one.
    save.SetDefaultExt(".txt");
    save.SetOptions({ofOverwritePrompt, ofNoChangeDir});
    std::vector<int> answers = {IDNO, IDYES};
    TDialogDriver driver(
        [](TCustomForm* Form) {
            EXPECT_EQ(Form->Caption(), "Save As");
            EXPECT_EQ(Item(Form, IDOK)->Caption(), "&Save");
            // The typed "a" becomes a.txt, which SetUp has created, so OK asks first. The answer
            // No keeps the dialog open; the second OK asks again and Yes closes it, hence two
            // boxes.
            TypeText(Item(Form, 1152), "a");
            ClickControl(Item(Form, IDOK));
            EXPECT_EQ(Form->ModalResult(), mrNone);
            ClickControl(Item(Form, IDOK));
        },
        [&](const AnsiString&) {
            int answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        });
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName(), Dir.File("a.txt"));
    EXPECT_EQ(driver.Boxes.size(), 2u);
    EXPECT_FALSE(save.Options().Contains(ofExtensionDifferent));
}

TEST_F(DialogsFile, WithoutAHandlerTheDialogIsCancelled)
{
    // No driver exists in this test, so nobody could press a button; Execute has to return by
    // itself instead of waiting.
    EXPECT_FALSE(Dialog.Execute());
    EXPECT_EQ(Dialog.FileName(), "");
}

// ------------------------------------------------- control IDs and sibling order

namespace {

// A dialog component that re-captions its dialog by control ID from its window
// procedure, as a translating subclass does, and records what it saw.
template<class Base> class TRecordingDialog : public Base {
public:
    using Base::Base;

    // The base class handles the message first, then it is recorded, and the new caption comes
    // last. A trigger that arrives more than once just sets the same text again. As long as
    // Caption is empty, the class records and changes nothing.
    void WndProc(TMessage& Message) override
    {
        Base::WndProc(Message);
        Seen.push_back(Message.Msg);
        if (Message.Msg == Trigger && !Caption.empty()) SetDlgItemText(GetActiveWindow(), TargetId, Caption);
    }

    UINT Trigger = WM_WINDOWPOSCHANGED;
    int TargetId = 1;
    AnsiString Caption;
    std::vector<UINT> Seen;
};

bool Saw(const std::vector<UINT>& Seen, UINT Msg)
{
    return std::find(Seen.begin(), Seen.end(), Msg) != Seen.end();
}

struct TSiblingCase {
    int Id;
    UINT Relation; // GW_HWNDPREV, GW_HWNDNEXT, or 0 for the control itself
    const char* Text;
};

void ExpectTexts(HWND Dialog, const std::vector<TSiblingCase>& Cases)
{
    for (const TSiblingCase& c : Cases) {
        HWND control = GetDlgItem(Dialog, c.Id);
        // A null control must not reach GetWindow below. The assertion returns from this helper
        // alone, so the remaining rows are skipped while the calling test goes on.
        ASSERT_NE(control, nullptr) << c.Id;
        HWND target = c.Relation ? GetWindow(control, c.Relation) : control;
        EXPECT_EQ(GetWindowText(target), c.Text) << c.Id << " " << c.Relation;
    }
}

} // namespace

TEST(DialogsTemplates, ModalDialogsCarryTheTemplateIdsAndSiblings)
{
    TempDir empty;
    // Both names point into an empty folder, so there are no printers whatever the machine has set
    // up. The former sources are put back at the end, as they are shared with the other tests.
    TPrinterSources previous = SetPrinterSources({empty.File("none.conf"), empty.File("none.cap")});
    struct Case {
        const char* name;
        std::function<bool(TModalHandler)> execute;
        std::vector<TSiblingCase> texts;
    } cases[] = {
        {"print",
            [](TModalHandler handler) {
                // The scope lives as long as this call, so the handler serves this one dialog and
                // is gone before the next row installs its own.
                TModalHandlerScope scope(handler);
                return TPrintDialog(nullptr).Execute();
            },
            {{1075, 0, "Printer"}, {1093, 0, "&Name:"}, {1072, 0, "Print range"}, {1056, 0, "&All"},
                {1057, 0, "&Selection"}, {1058, 0, "Pa&ges"}, {1089, 0, "&from:"}, {1090, 0, "&to:"},
                {1091, 0, "Print &quality:"}, {1040, 0, "Print to fi&le"}, {1024, 0, "&Setup..."},
                {1073, 0, "Copies"}, {1092, 0, "Number of &copies:"}, {1041, 0, "C&ollate"},
                {1095, 0, "Status:"}, {1094, 0, "Type:"}, {1097, 0, "Where:"}, {1096, 0, "Comment:"},
                {1025, 0, "&Properties"}, {1099, 0, "No printers are installed"}}},
        {"printer setup",
            [](TModalHandler handler) {
                TModalHandlerScope scope(handler);
                return TPrinterSetupDialog(nullptr).Execute();
            },
            {{1075, 0, "Printer"}, {1058, 0, "&Default printer"}, {1088, 0, "(no default printer)"},
                {1059, 0, "Specific &printer:"}, {1072, 0, "Orientation"}, {1056, 0, "P&ortrait"},
                {1057, 0, "L&andscape"}, {1073, 0, "Paper"}, {1089, 0, "Si&ze:"}, {1090, 0, "&Source:"},
                {1024, 0, "&Options..."}}},
        {"font",
            [](TModalHandler handler) {
                TModalHandlerScope scope(handler);
                return TFontDialog(nullptr).Execute();
            },
            {{1088, 0, "&Font:"}, {1072, 0, "Effects"}, {1040, 0, "Stri&keout"}, {1041, 0, "&Underline"},
                {1091, 0, "&Color:"}, {1089, 0, "Font st&yle:"}, {1073, 0, "Sample"}, {1090, 0, "&Size:"},
                {1094, 0, "Sc&ript:"}, {1093, 0, ""}, {1026, 0, "&Apply"}, {1136, 0, "MS Sans Serif"}}},
        {"color",
            [](TModalHandler handler) {
                // Several labels of this dialog are looked up as the next sibling of a control
                // with a known id, such as "&Custom colors:" after 720. Moving a control in the
                // template breaks these rows even if the ids stay the same.
                TModalHandlerScope scope(handler);
                return TColorDialog(nullptr).Execute();
            },
            {{-1, 0, "&Basic colors:"}, {720, GW_HWNDNEXT, "&Custom colors:"},
                {719, 0, "&Define Custom Colors >>"}, {709, GW_HWNDNEXT, "Color"},
                {730, GW_HWNDNEXT, "|S&olid"}, {723, 0, "Hu&e:"}, {724, 0, "&Sat:"}, {725, 0, "&Lum:"},
                {726, 0, "&Red:"}, {727, 0, "&Green:"}, {728, 0, "Bl&ue:"},
                {712, 0, "&Add to Custom Colors"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this flag a dialog that never called its handler would pass unnoticed, because
        // the unanswered dialog is expected to return false too.
        bool handled = false;
        bool confirmed = c.execute([&](TCustomForm* Form) {
            handled = true;
            ExpectTexts(Form->Handle(), c.texts);
            ExpectTexts(Form->Handle(), {{IDOK, 0, "OK"}, {IDCANCEL, 0, "Cancel"}, {1038, 0, "&Help"}});
        });
        EXPECT_TRUE(handled);
        EXPECT_FALSE(confirmed);
    }
    SetPrinterSources(previous);
}

TEST(DialogsTemplates, WndProcSeesTheDialogsMessagesAndRecaptionsByControlId)
{
    TempDir dir;
    struct Case {
        UINT trigger;
    } cases[] = {{WM_WINDOWPOSCHANGED}, {WM_WINDOWPOSCHANGING}, {WM_ENTERIDLE}};
    for (const Case& c : cases) {
        TRecordingDialog<TOpenDialog> dialog(nullptr);
        dialog.SetInitialDir(dir.Path().string());
        dialog.Trigger = c.trigger;
        dialog.TargetId = 1090;
        dialog.Caption = "Datei&name:";
        HWND shown = nullptr;
        TDialogDriver driver([&](TCustomForm* Form) {
            // The handle has to be read in here, since it is null again after Execute.
            shown = dialog.Handle();
            EXPECT_EQ(shown, Form->Handle());
            // Whichever of the three messages is the trigger, it has to arrive before the handler
            // gets the form, or the label would still have its old text.
            EXPECT_EQ(GetDlgItemText(Form->Handle(), 1090), "Datei&name:") << c.trigger;
        });
        dialog.Execute();
        EXPECT_NE(shown, nullptr);
        for (UINT message : {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_ACTIVATE, WM_ENTERIDLE})
            EXPECT_TRUE(Saw(dialog.Seen, message)) << message;
    }
}

// ------------------------------------------------------- find and replace dialogs

TEST(DialogsFind, TheModelessBoxReportsTheTextAndOptionsOfEachSearch)
{
    TRecordingDialog<TFindDialog> dialog(nullptr);
    dialog.SetFindText("old");
    dialog.SetOptions({frDown, frShowHelp});
    std::vector<std::pair<AnsiString, TFindOptions>> finds;
    int closes = 0;
    dialog.OnFind = [&](TObject*) { finds.push_back({dialog.FindText(), dialog.Options()}); };
    dialog.OnClose = [&](TObject*) { ++closes; };
    // Showing the box must bring about a WM_KILLFOCUS, which then renames the check box 1041. The
    // bytes C3 9F in the caption are one letter, ß, in UTF-8.
    dialog.Trigger = WM_KILLFOCUS;
    dialog.TargetId = 1041;
    dialog.Caption = "Gro\xc3\x9f/klein";

    // The box is modeless, so Execute returns while it is open and the test goes on through its
    // handle.
    ASSERT_TRUE(dialog.Execute());
    HWND box = dialog.Handle();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetActiveWindow(), box);
    EXPECT_TRUE(Saw(dialog.Seen, WM_KILLFOCUS));
    ExpectTexts(box,
        {{1152, GW_HWNDPREV, "Fi&nd what:"}, {1040, 0, "Match &whole word only"},
            {1041, 0, "Gro\xc3\x9f/klein"}, {1072, 0, "Direction"}, {1056, 0, "&Up"}, {1057, 0, "&Down"},
            {IDOK, 0, "&Find Next"}, {IDCANCEL, 0, "Cancel"}, {1038, 0, "&Help"}});
    EXPECT_EQ(GetDlgItemText(box, 1152), "old");

    auto* edit = static_cast<TEdit*>(FindControl(GetDlgItem(box, 1152)));
    // An empty search text must turn the find button off. Starting from an empty field also makes
    // the typed text exactly "needle".
    edit->SetText("");
    EXPECT_FALSE(FindControl(GetDlgItem(box, IDOK))->Enabled());
    TypeText(edit, "needle");
    ClickControl(FindControl(GetDlgItem(box, 1041)));
    ClickControl(FindControl(GetDlgItem(box, 1056)));
    ClickControl(FindControl(GetDlgItem(box, IDOK)));
    ASSERT_EQ(finds.size(), 1u);
    EXPECT_EQ(finds[0].first, "needle");
    // The click on Up removes frDown and the one on 1041 adds frMatchCase. frFindNext comes from
    // the button, and frShowHelp stays from the start.
    EXPECT_EQ(finds[0].second, (TFindOptions {frFindNext, frMatchCase, frShowHelp}));

    // A second Execute while the box is open must return true and keep the same window instead of
    // opening another.
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Handle(), box);
    ClickControl(FindControl(GetDlgItem(box, IDCANCEL)));
    EXPECT_EQ(dialog.Handle(), nullptr);
    EXPECT_EQ(closes, 1);
    // The dialog lets go of its handle at once, but a release that waits for the message loop
    // needs this call before IsWindow is asked.
    Application->ProcessMessages();
    EXPECT_FALSE(IsWindow(box));
}

TEST(DialogsFind, ReplaceAndReplaceAllReportTheirRequest)
{
    TReplaceDialog dialog(nullptr);
    dialog.SetFindText("colour");
    dialog.SetReplaceText("color");
    std::vector<TFindOptions> replaces;
    int finds = 0;
    // The options are copied at the moment of the request, as the next button changes them.
    dialog.OnReplace = [&](TObject*) { replaces.push_back(dialog.Options()); };
    dialog.OnFind = [&](TObject*) { ++finds; };
    ASSERT_TRUE(dialog.Execute());
    HWND box = dialog.Handle();
    ExpectTexts(box,
        {{1152, GW_HWNDPREV, "Fi&nd what:"}, {1152, GW_HWNDNEXT, "Re&place with:"}, {1153, 0, "color"},
            {1024, 0, "&Replace"}, {1025, 0, "Replace &All"}});
    auto* replaceEdit = static_cast<TEdit*>(FindControl(GetDlgItem(box, 1153)));
    replaceEdit->SetText("");
    TypeText(replaceEdit, "tint");
    // The first two clicks go to OnReplace and the third to OnFind. frReplace and frReplaceAll
    // exclude each other, so the flag of the first click must be gone at the second.
    ClickControl(FindControl(GetDlgItem(box, 1024)));
    ClickControl(FindControl(GetDlgItem(box, 1025)));
    ClickControl(FindControl(GetDlgItem(box, IDOK)));
    ASSERT_EQ(replaces.size(), 2u);
    EXPECT_TRUE(replaces[0].Contains(frReplace));
    EXPECT_FALSE(replaces[0].Contains(frReplaceAll));
    EXPECT_TRUE(replaces[1].Contains(frReplaceAll));
    EXPECT_FALSE(replaces[1].Contains(frReplace));
    EXPECT_EQ(finds, 1);
    EXPECT_EQ(dialog.ReplaceText(), "tint");
    dialog.CloseDialog();
}

// --------------------------------------------------------- font and colour dialogs

TEST(DialogsFont, OffersTheScreensFontsAndTakesTheChosenFont)
{
    TFontDialog dialog(nullptr);
    // fdLimitSize puts the two sizes below into force, both for the list, which ends at 24, and
    // for typed sizes.
    dialog.SetOptions({fdEffects, fdLimitSize});
    dialog.SetMinFontSize(8);
    dialog.SetMaxFontSize(24);
    std::vector<AnsiString> boxes;
    TDialogDriver driver(
        [&](TCustomForm* Form) {
            auto* names = static_cast<TComboBox*>(Item(Form, 1136));
            EXPECT_EQ(Lines(names->Items()), Lines(Screen->Fonts()));
            auto* sizes = static_cast<TComboBox*>(Item(Form, 1138));
            EXPECT_EQ(sizes->Items()->Strings(sizes->Items()->Count() - 1), "24");
            ChooseItem(names, names->Items()->IndexOf("Arial"));
            // Entry 2 of the style list is the one that gives fsBold; the underline comes from the
            // check box 1041 further down.
            ChooseItem(Item(Form, 1137), 2);
            sizes->SetText("");
            // 48 is above the limit of 24, so OK shows the message and leaves the dialog open. The
            // second try with 12 is accepted, which makes one box in all.
            TypeText(sizes, "48");
            ClickControl(Item(Form, IDOK));
            EXPECT_EQ(Form->ModalResult(), mrNone);
            sizes->SetText("");
            TypeText(sizes, "12");
            ClickControl(Item(Form, 1041));
            ChooseItem(Item(Form, 1139), 9);
            // The sample must show the chosen font before the dialog is confirmed.
            EXPECT_EQ(static_cast<TControl*>(Item(Form, 1092))->Font()->Name(), "Arial");
            ClickControl(Item(Form, IDOK));
        },
        [](const AnsiString&) { return IDOK; });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(driver.Boxes, (std::vector<AnsiString> {"Size must be between 8 and 24 points."}));
    EXPECT_EQ(dialog.Font()->Name(), "Arial");
    EXPECT_EQ(dialog.Font()->Size(), 12);
    EXPECT_EQ(dialog.Font()->Style(), (TFontStyles {fsBold, fsUnderline}));
    EXPECT_EQ(dialog.Font()->Color(), clRed);
}

TEST(DialogsColor, PicksBasicColorsDefinesCustomOnesAndWritesThemBack)
{
    TColorDialog dialog(nullptr);
    dialog.SetColor(clBlue);
    // A line holds the slot, ColorA to ColorP, and the colour in hex digits. The line for ColorC
    // cannot be read as a colour and must not keep the dialog from opening.
    dialog.CustomColors()->Add("ColorB=00FF00");
    dialog.CustomColors()->Add("ColorC=not a colour");
    TDialogDriver driver([](TCustomForm* Form) {
        auto* form = static_cast<TColorDialogForm*>(Form);
        EXPECT_EQ(form->CurrentColor(), clBlue);
        EXPECT_FALSE(Item(Form, 710)->Visible());
        // The slots count from 0, so ColorB is slot 1. Slot 0 was not given and shows white.
        EXPECT_EQ(form->CustomColors()->Colors(1), TColor(0x00FF00));
        ChooseItem(form->CustomColors(), 0);
        EXPECT_EQ(form->CurrentColor(), clWhite);
        ChooseItem(form->BasicColors(), 8);
        EXPECT_EQ(form->CurrentColor(), clRed);
        ClickControl(Item(Form, 719));
        // The part for defining colours stays hidden until 719 is clicked. Its fields then hold
        // the current colour: red has hue 0 and saturation 240.
        EXPECT_TRUE(Item(Form, 710)->Visible());
        EXPECT_EQ(Item(Form, 703)->Text(), "0");
        EXPECT_EQ(Item(Form, 704)->Text(), "240");
        auto* green = static_cast<TEdit*>(Item(Form, 707));
        green->SetText("");
        // Typing the green value changes the colour at once and keeps red at 255 and blue at 0.
        TypeText(green, "128");
        EXPECT_EQ(form->CurrentColor(), RGBToColor(255, 128, 0));
        ClickControl(Item(Form, 712));
        ClickControl(Item(Form, IDOK));
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Color(), RGBToColor(255, 128, 0));
    TStrings* custom = dialog.CustomColors();
    // The digits run blue, green, red: 255, 128, 0 becomes 00, 80, FF. The colour lands in ColorA
    // because slot 0 was the last one chosen, and the untouched ColorP is written as white.
    EXPECT_EQ(custom->Values("ColorA"), "0080FF");
    EXPECT_EQ(custom->Values("ColorB"), "00FF00");
    EXPECT_EQ(custom->Values("ColorP"), "FFFFFF");
}

// --------------------------------------------------------------- print dialogs

class DialogsPrint : public testing::Test {
protected:
    // Points the printer list at files of this test and keeps the former sources and settings.
    // Both are shared by the whole program, so a printer chosen in one test would otherwise carry
    // over into the next; TearDown puts them back. The printcap file is named but not written.
    void SetUp() override
    {
        WriteWholeFile(Dir.File("printers.conf"),
            "<Printer Office>\nInfo Laser\nLocation Room 12\n</Printer>\n"
            "<DefaultPrinter Hall>\nState Processing\n</DefaultPrinter>\n");
        FPrevious = SetPrinterSources({Dir.File("printers.conf"), Dir.File("printcap")});
        FSettings = PrinterSettings();
    }
    void TearDown() override
    {
        SetPrinterSources(FPrevious);
        PrinterSettings() = FSettings;
    }

    TempDir Dir;

private:
    TPrinterSources FPrevious;
    TPrinterSettings FSettings;
};

TEST_F(DialogsPrint, TakesCopiesAndAPageRangeWithinTheLimits)
{
    TPrintDialog dialog(nullptr);
    dialog.SetOptions({poPageNums});
    dialog.SetMinPage(1);
    dialog.SetMaxPage(10);
    TDialogDriver driver(
        [](TCustomForm* Form) {
            HWND box = Form->Handle();
            auto* printers = static_cast<TComboBox*>(Item(Form, 1139));
            EXPECT_EQ(Lines(printers->Items()), (std::vector<AnsiString> {"Office", "Hall"}));
            // Hall is preselected although it comes second, as its section is marked as the
            // default. Its state "Processing" is shown as "Printing".
            EXPECT_EQ(printers->Text(), "Hall");
            EXPECT_EQ(GetDlgItemText(box, 1099), "Printing");
            ChooseItem(printers, 0);
            EXPECT_EQ(GetDlgItemText(box, 1101), "Room 12");
            // The page fields stay disabled until the choice 1058, "Pages", is made.
            EXPECT_FALSE(Item(Form, 1152)->Enabled());
            ClickControl(Item(Form, 1058));
            EXPECT_TRUE(Item(Form, 1152)->Enabled());
            auto* to = static_cast<TEdit*>(Item(Form, 1153));
            to->SetText("");
            // 12 is beyond MaxPage, so OK gives the message with the limits 1 and 10 and the
            // dialog stays open for the corrected range 2 to 5.
            TypeText(to, "12");
            ClickControl(Item(Form, IDOK));
            EXPECT_EQ(Form->ModalResult(), mrNone);
            static_cast<TEdit*>(Item(Form, 1152))->SetText("2");
            to->SetText("5");
            static_cast<TEdit*>(Item(Form, 1154))->SetText("3");
            ClickControl(Item(Form, 1041));
            ClickControl(Item(Form, IDOK));
        },
        [](const AnsiString&) { return IDOK; });
    ASSERT_TRUE(dialog.Execute());
    ASSERT_EQ(driver.Boxes.size(), 1u);
    EXPECT_NE(driver.Boxes[0].find("between 1 and 10"), AnsiString::npos);
    EXPECT_EQ(dialog.PrintRange(), prPageNums);
    EXPECT_EQ(dialog.FromPage(), 2);
    EXPECT_EQ(dialog.ToPage(), 5);
    EXPECT_EQ(dialog.Copies(), 3);
    EXPECT_TRUE(dialog.Collate());
    // The printer goes into the shared settings, while range, copies and collating are read from
    // the dialog itself.
    EXPECT_EQ(PrinterSettings().PrinterName, "Office");
}

TEST_F(DialogsPrint, WithoutPrintersOnlyPrintingToAFileCanBeConfirmed)
{
    // The returned sources are not needed, since TearDown goes back to those saved in SetUp.
    SetPrinterSources({Dir.File("none.conf"), Dir.File("none.cap")});
    TPrintDialog dialog(nullptr);
    dialog.SetOptions({poPrintToFile});
    TDialogDriver driver([](TCustomForm* Form) {
        EXPECT_FALSE(Item(Form, IDOK)->Enabled());
        // Clicking the disabled button must have no effect. Once printing to a file is chosen, the
        // same click confirms the dialog without a printer.
        ClickControl(Item(Form, IDOK));
        EXPECT_EQ(Form->ModalResult(), mrNone);
        ClickControl(Item(Form, 1040));
        ClickControl(Item(Form, IDOK));
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_TRUE(dialog.PrintToFile());
    // With no printer, the setup dialog cannot be confirmed, though the driver's handler is still
    // installed.
    EXPECT_FALSE(TPrinterSetupDialog(nullptr).Execute());
}

TEST_F(DialogsPrint, SetupChoosesPrinterOrientationAndPaper)
{
    TDialogDriver driver([](TCustomForm* Form) {
        EXPECT_EQ(GetDlgItemText(Form->Handle(), 1088), "(currently Hall)");
        EXPECT_FALSE(Item(Form, 1136)->Enabled());
        // The printer list is disabled while the default printer is selected, so this choice has
        // to come before the one in the list.
        ClickControl(Item(Form, 1059));
        ChooseItem(Item(Form, 1136), 0);
        ClickControl(Item(Form, 1057));
        auto* specific = static_cast<TDialogRadioButton*>(Item(Form, 1059));
        // The orientation was clicked after the printer choice. Both use radio buttons, so this
        // shows that the two groups do not clear each other.
        EXPECT_TRUE(specific->Checked());
        ChooseItem(Item(Form, 1137), 4);
        ClickControl(Item(Form, IDOK));
    });
    ASSERT_TRUE(TPrinterSetupDialog(nullptr).Execute());
    // Entry 0 of the list is Office, the first section in the file, and it replaces the default
    // Hall in the shared settings.
    EXPECT_EQ(PrinterSettings().PrinterName, "Office");
    EXPECT_EQ(PrinterSettings().Orientation, poLandscape);
    EXPECT_EQ(PrinterSettings().PaperSize, "Letter");
}
