/*
 * Drives the property picker through the windows a user would see: the language editor opens,
 * Browse opens the picker on top of it, and a test's function clicks in the picker before it
 * closes. Candidates stand in the left tree, SrcList, and chosen texts in the right one, DstList;
 * the tests compare nodes by their path, such as "Label1/Caption". OK carries the chosen texts
 * into the form's TGlotter, while Cancel leaves that alone. Filter settings live in a profile
 * shared by all pickers, so the fixture clears them before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "controls/Mbuttons.h"
#include "editor/Langedit.h"
#include "engine/Glotter.h"
#include "picker/Addprop.h"
#include "platform/classes/Strings.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/MessageForm.h"
#include "platform/vcl/ModalHandler.h"
#include "platform/vcl/Outline.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/windows/Profiles.h"
#include "support/CaptionWidth.h"

// A component whose reading goes wrong: one getter raises, and one property
// declared to hold a font holds a string list.
class TPickerProbe : public TComponent {
    GLOTTER_CLASS(TPickerProbe, TComponent)
public:
    using TComponent::TComponent;
    AnsiString Broken() const { throw Exception("The value cannot be read"); }
    void SetBroken(const AnsiString&) { }
    AnsiString Caption() const { return "Probe"; }
    void SetCaption(const AnsiString&) { }
    // The getter is const but the property hands out a plain object pointer, so the constness of
    // the list is cast away here.
    TObject* Odd() const { return const_cast<TStringList*>(&FLines); }
    void SetOdd(TObject*) { }

private:
    TStringList FLines;
};

// Type() overrides the type deduced from the getter, so Odd claims to be a font while the object
// behind it is a string list.
GLOTTER_REGISTER_CLASS(TPickerProbe)
{
    c.Property("Broken", &TPickerProbe::Broken, &TPickerProbe::SetBroken);
    c.Property("Caption", &TPickerProbe::Caption, &TPickerProbe::SetCaption);
    c.Property("Odd", &TPickerProbe::Odd, &TPickerProbe::SetOdd).Type(TypeInfoOf<TFont*>());
}

namespace {

using TAct = std::function<void(TAddPropertiesForm* Picker)>;

// Nodes are numbered from 1, since number 0 is the invisible root. A parent comes before its
// children, and tests compare the whole list in that order.
std::vector<AnsiString> Paths(TCustomOutline* Outline)
{
    std::vector<AnsiString> paths;
    for (int i = 1; i <= Outline->ItemCount(); ++i)
        paths.push_back(Outline->Items(i)->FullPath());
    return paths;
}

bool Has(TCustomOutline* Outline, const AnsiString& Path)
{
    auto paths = Paths(Outline);
    return std::find(paths.begin(), paths.end(), Path) != paths.end();
}

int IndexOf(TCustomOutline* Outline, const AnsiString& Path)
{
    for (int i = 1; i <= Outline->ItemCount(); ++i)
        if (Outline->Items(i)->FullPath() == Path) return i;
    return -1;
}

// Gives null for a path that is not in the tree, so a caller that reads the entry straight away
// relies on the path being there.
PLangText EntryOf(TCustomOutline* Outline, const AnsiString& Path)
{
    const int i = IndexOf(Outline, Path);
    return i == -1 ? nullptr : static_cast<PLangText>(Outline->Items(i)->Data());
}

// Every node carries its entry, and the entry names the node.
void ExpectEveryNodeHasItsEntry(TCustomOutline* Outline)
{
    for (int i = 1; i <= Outline->ItemCount(); ++i) {
        TOutlineNode* node = Outline->Items(i);
        auto* entry = static_cast<PLangText>(node->Data());
        ASSERT_NE(entry, nullptr) << node->FullPath();
        // A node on level 1 stands for a component and carries the name itself; a deeper one, such
        // as "Font.Name" under Label1, takes it from its parent.
        const AnsiString component = node->Level() == 1 ? node->Text() : node->Parent()->Text();
        EXPECT_EQ(AnsiString(entry->ComponentName), component) << node->FullPath();
    }
}

AnsiString Setting(const char* Key)
{
    return GetPrivateProfileString(GlotterSettingsSection, Key, "<none>", GlotterSettingsFile);
}

// Builds a form with a TGlotter, two added languages and one control for each sort of property the
// picker handles: captions, hints, filled and empty lists, memo lines and a menu item. Everything
// is owned by the form, so the pointers kept here are only for looking and go stale with it.
class Picker : public testing::Test {
protected:
    void SetUp() override
    {
        // A null key together with a null value removes the whole section. The picker writes its
        // filters even on Cancel, so without this a test would start from the boxes its
        // predecessor left.
        WritePrivateProfileString(GlotterSettingsSection, nullptr, nullptr, GlotterSettingsFile);
        FForm = new TForm(nullptr);
        FForm->SetName("Form1");
        FForm->SetCaption("Main window");
        G = new TGlotter(FForm);
        G->SetName("Glotter1");
        G->SetParent(FForm);
        ASSERT_TRUE(G->AddLanguage("Deutsch", nullptr));
        ASSERT_TRUE(G->AddLanguage("Svenska", nullptr));
        G->UpdateList(false);
        Label1 = new TLabel(FForm);
        Label1->SetName("Label1");
        Label1->SetParent(FForm);
        Label1->SetCaption("Hello");
        Button1 = new TButton(FForm);
        Button1->SetName("Button1");
        Button1->SetParent(FForm);
        Button1->SetCaption("Go");
        Button1->SetHint("Starts it");
        ListBox1 = new TListBox(FForm);
        ListBox1->SetName("ListBox1");
        ListBox1->SetParent(FForm);
        for (const char* line : {"one", "two", "three"})
            ListBox1->Items()->Add(line);
        // Left empty on purpose: one test expects no node for it, another fills it with 100,000
        // lines.
        ListBox2 = new TListBox(FForm);
        ListBox2->SetName("ListBox2");
        ListBox2->SetParent(FForm);
        Memo1 = new TMemo(FForm);
        Memo1->SetName("Memo1");
        Memo1->SetParent(FForm);
        Memo1->Lines()->Add("text");
        auto* menu = new TMainMenu(FForm);
        menu->SetName("MainMenu1");
        auto* item = new TMenuItem(FForm);
        item->SetName("MenuItem1");
        item->SetCaption("&File");
        menu->Items()->Add(item);
    }
    // Deleting the form frees the components created with it as owner, TGlotter included.
    void TearDown() override { delete FForm; }

    // Opens the editor, selects Language and presses Browse; Act works on the
    // picker, which then closes with Cancel unless Act closed it.
    void Pick(const TAct& Act, const AnsiString& Language = "Deutsch")
    {
        bool shown = false;
        // Called for every modal form, and calls nest: the click on Browse does not return until
        // the picker has been handled by an inner call of this same function.
        TModalHandlerScope scope([&](TCustomForm* Form) {
            auto* editor = dynamic_cast<TLangEditorForm*>(Form);
            // Only the first language editor is taken here. Another one opened from within the
            // picker finds Editor already set and goes on to Boxes.
            if (editor && !Editor) {
                Editor = editor;
                ChooseItem(editor->LanguageListBox, editor->LanguageListBox->Items()->IndexOf(Language));
                // Browse may change the cursor while it works but has to put the old one back
                // before it returns.
                const TCursor cursor = Screen->Cursor();
                ClickControl(editor->PropAddBtn);
                EXPECT_EQ(Screen->Cursor(), cursor);
                // At this point the picker has closed and the editor is still open, so a test can
                // look at what the editor took over.
                if (AfterBrowse) AfterBrowse(editor);
                if (Form->ModalResult() == mrNone) CloseModal(Form, mrCancel);
                return;
            }
            if (auto* picker = dynamic_cast<TAddPropertiesForm*>(Form)) {
                shown = true;
                Act(picker);
                // Both trees are checked after each Act, also when it has already pressed OK or
                // Cancel, so every test guards the link between nodes and entries.
                ExpectEveryNodeHasItsEntry(picker->SrcList);
                ExpectEveryNodeHasItsEntry(picker->DstList);
                if (Form->ModalResult() == mrNone) CloseModal(Form, mrCancel);
                return;
            }
            // A form that no test expects fails here with its caption, instead of being answered
            // by chance.
            ASSERT_TRUE(Boxes) << "unexpected form " << Form->Caption();
            Boxes(Form);
        });
        // Reset so that a second Pick in the same test recognises its new editor.
        Editor = nullptr;
        G->Edit(nullptr);
        // Expectations inside Act count only if Act ran; without this check a picker that never
        // opened would let the test pass.
        EXPECT_TRUE(shown) << "the picker was not shown";
    }

    // Selects a node by its path and first opens its ancestors, stopping at the root on level 0.
    // The nodes opened this way stay open, which matters to tests that look at visibility.
    static void Select(TOutline* Outline, const AnsiString& Path)
    {
        const int i = IndexOf(Outline, Path);
        ASSERT_NE(i, -1) << Path;
        // Only a node in view can be chosen.
        for (TOutlineNode* up = Outline->Items(i)->Parent(); up && up->Level() > 0; up = up->Parent())
            up->Expand();
        Outline->SelectItem(i);
    }
    // Clicks only when the state differs, so the box goes through its own click handling and a box
    // already right causes no rebuild.
    static void Check(TCheckBox* Box, bool Checked)
    {
        if (Box->Checked() != Checked) ClickControl(Box);
    }
    static void Filters(TAddPropertiesForm* P, bool Caption, bool Hint, bool Items, bool All, bool User)
    {
        Check(P->CaptionCheckBox, Caption);
        Check(P->HintCheckBox, Hint);
        Check(P->ItemsCheckBox, Items);
        Check(P->AllCheckBox, All);
        Check(P->UserCheckBox, User);
    }
    // Keeps only entries of kind rkProperty, leaving out the language entries and those marked
    // invalid.
    std::vector<PLangText> TextsOf(int LanguageID) const
    {
        std::vector<PLangText> texts;
        for (PLangText entry : *G->Languages())
            if (entry && entry->Kind == rkProperty && entry->LanguageID == LanguageID) texts.push_back(entry);
        return texts;
    }

    TForm* FForm = nullptr;
    TGlotter* G = nullptr;
    TLabel* Label1 = nullptr;
    TButton* Button1 = nullptr;
    TListBox* ListBox1 = nullptr;
    TListBox* ListBox2 = nullptr;
    TMemo* Memo1 = nullptr;
    TLangEditorForm* Editor = nullptr;
    // Answers every modal form other than the first editor and the picker, such as input and
    // message boxes. It must be set before Pick if such a form can appear, and it has to close the
    // form itself.
    std::function<void(TCustomForm*)> Boxes;
    std::function<void(TLangEditorForm*)> AfterBrowse;
};

// The candidates already carry what an inclusion needs: the language being edited, the component
// they came from, and -1 as object number for a property that is neither a list item nor part of
// an object.
TEST_F(Picker, OpensWithTheLanguageInItsCaptionAndTheDefaultFilters)
{
    Pick([&](TAddPropertiesForm* p) {
        EXPECT_EQ(p->Caption(), "Browse properties for Deutsch");
        EXPECT_EQ(p->FGlotter, G);
        EXPECT_EQ(p->FEditor, Editor);
        EXPECT_TRUE(p->CaptionCheckBox->Checked());
        EXPECT_TRUE(p->HintCheckBox->Checked());
        EXPECT_TRUE(p->ItemsCheckBox->Checked());
        EXPECT_FALSE(p->AllCheckBox->Checked());
        EXPECT_FALSE(p->UserCheckBox->Checked());
        EXPECT_EQ(p->ActiveControl(), p->OKBtn);
        EXPECT_FALSE(p->ExcludeBtn->Enabled());
        EXPECT_TRUE(p->IncludeBtn->Enabled());
        // The form's own node carries its caption; a component's its class name.
        ASSERT_TRUE(Has(p->SrcList, "TForm/Caption"));
        EXPECT_EQ(AnsiString(EntryOf(p->SrcList, "TForm")->Text), "Main window");
        EXPECT_EQ(AnsiString(EntryOf(p->SrcList, "Label1")->Text), "TLabel");
        PLangText caption = EntryOf(p->SrcList, "Label1/Caption");
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->Text, "Hello");
        EXPECT_EQ(caption->LanguageID, G->FindLanguage("Deutsch", true));
        EXPECT_EQ(caption->ObjectNr, -1);
        EXPECT_EQ(caption->Instance, Label1);
        Select(p->SrcList, "Label1/Caption");
        EXPECT_EQ(p->SrcValue->Text(), "Hello");
    });
}

TEST_F(Picker, TheFiltersChooseWhichPropertiesAreOffered)
{
    struct TCase {
        bool Caption, Hint, Items, All, User;
        const char* Name;
        std::vector<const char*> Offered, NotOffered;
    };
    // The two rows with a user filter differ only in case: "Lines" finds the memo's lines and
    // "lines" finds nothing, so the name is compared exactly. The first row, with every box off,
    // leaves no component but Glotter1.
    const TCase cases[] = {
        {false, false, false, false, false, "", {}, {"Label1", "Button1", "ListBox1", "TForm"}},
        {true, false, false, false, false, "", {"Label1/Caption", "Button1/Caption"},
            {"Button1/Hint", "ListBox1"}},
        {false, true, false, false, false, "", {"Button1/Hint", "Label1/Hint"}, {"Button1/Caption"}},
        {false, false, false, false, true, "Lines", {"Memo1/Lines 0"}, {"Label1"}},
        {false, false, false, false, true, "lines", {}, {"Memo1"}},
        {false, false, false, true, false, "", {"Label1/Caption", "Label1/Font.Name", "Memo1/Lines 0"}, {}},
    };
    Pick([&](TAddPropertiesForm* p) {
        for (const TCase& c : cases) {
            // Only the boxes rebuild the tree, so the name goes in while all are off.
            Filters(p, false, false, false, false, false);
            p->FilterName->SetText(c.Name);
            Filters(p, c.Caption, c.Hint, c.Items, c.All, c.User);
            const AnsiString label = AnsiString("filter ") + c.Name + (c.All ? " all" : "");
            for (const char* path : c.Offered)
                EXPECT_TRUE(Has(p->SrcList, path)) << label << ": " << path;
            for (const char* path : c.NotOffered)
                EXPECT_FALSE(Has(p->SrcList, path)) << label << ": " << path;
            // The pseudo-properties come whatever the filter says.
            EXPECT_TRUE(Has(p->SrcList, "Glotter1/CurrencyString")) << label;
            EXPECT_TRUE(Has(p->SrcList, "Glotter1/SystemMenuNextWindow")) << label;
        }
        Filters(p, false, false, false, false, false);
        // Item 0 is the root, which the numbering of the visible nodes leaves out. With all
        // filters off its one child is Glotter1 with the 61 pseudo-properties.
        TOutlineNode* root = p->SrcList->Items(0);
        ASSERT_EQ(root->ChildCount(), 1);
        EXPECT_EQ(root->Child(0)->Text(), "Glotter1");
        EXPECT_EQ(root->Child(0)->ChildCount(), 61);
    });
}

TEST_F(Picker, ListsGiveOneNodePerItemAndObjectsOnePerSubProperty)
{
    Pick([&](TAddPropertiesForm* p) {
        Filters(p, false, false, true, false, false);
        EXPECT_TRUE(Has(p->SrcList, "ListBox1/Items 0"));
        EXPECT_TRUE(Has(p->SrcList, "ListBox1/Items 2"));
        EXPECT_FALSE(Has(p->SrcList, "ListBox1/Items 3"));
        // For a list the object number is the item's index, counted from 0, so "Items 1" is the
        // second line.
        EXPECT_EQ(EntryOf(p->SrcList, "ListBox1/Items 1")->ObjectNr, 1);
        EXPECT_EQ(EntryOf(p->SrcList, "ListBox1/Items 2")->Text, "three");
        EXPECT_FALSE(Has(p->SrcList, "ListBox2")); // an empty list offers nothing

        Filters(p, false, false, false, true, false);
        std::vector<AnsiString> font;
        // Finding the prefix at position 0 means that the path starts with it; dropping the 7
        // characters of "Label1/" leaves the name as shown in the tree.
        for (const AnsiString& path : Paths(p->SrcList))
            if (path.rfind("Label1/Font.", 0) == 0) font.push_back(path.substr(7));
        EXPECT_EQ(font,
            (std::vector<AnsiString> {"Font.Charset", "Font.Color", "Font.Height", "Font.Name", "Font.Pitch",
                "Font.Size", "Font.Style"}));
        PLangText name = EntryOf(p->SrcList, "Label1/Font.Name");
        EXPECT_EQ(AnsiString(name->PropName), "Font");
        // The entry names the property "Font" and gives the part by its place in the list above:
        // Charset 0, Color 1, Height 2, Name 3.
        EXPECT_EQ(name->ObjectNr, 3);
        EXPECT_EQ(name->Text, Label1->Font()->Name());
        // An empty object reference offers nothing; events are never offered.
        for (const AnsiString& path : Paths(p->SrcList)) {
            // Not found is npos, which also differs from 0, so this passes for each path that does
            // not begin with the given text.
            EXPECT_NE(path.rfind("Label1/FocusControl", 0), 0u) << path;
            EXPECT_EQ(path.find("/On"), AnsiString::npos) << path;
            EXPECT_NE(path.rfind("Glotter1/Languages", 0), 0u) << path;
        }
        // Menus have no node; their items do.
        EXPECT_FALSE(Has(p->SrcList, "MainMenu1"));
        EXPECT_TRUE(Has(p->SrcList, "MenuItem1/Caption"));
    });
}

// The numbers run in blocks: 14 formats, 12 short and 12 long month names, 7 short and 7 long day
// names, one INI switch and 8 system menu texts, 61 in all. Thus 27 is the first long month,
// because 14 + 12 numbers come before it.
TEST_F(Picker, PseudoPropertyNamesRunFromOneToSixtyOne)
{
    const std::pair<int, const char*> cases[] = {{0, ""}, {1, "CurrencyString"}, {14, "LongTimeFormat"},
        {15, "ShortMonthNames1"}, {26, "ShortMonthNames12"}, {27, "LongMonthNames1"}, {39, "ShortDayNames1"},
        {45, "ShortDayNames7"}, {52, "LongDayNames7"}, {53, "UpdateWindowsINI"}, {54, "SystemMenuRestore"},
        {61, "SystemMenuNextWindow"}, {62, ""}, {-1, ""}};
    for (auto [id, expected] : cases) {
        // Starting from "stale" shows that a number outside the range empties the name rather than
        // leaving it untouched.
        AnsiString name = "stale";
        TAddPropertiesForm::GetPropID(id, name);
        EXPECT_EQ(name, expected) << id;
    }
    // The name "Languages" is held back only on a TGlotter; the same name on a label is listed.
    EXPECT_FALSE(TAddPropertiesForm::ListOwnProperty(G, "Languages"));
    EXPECT_TRUE(TAddPropertiesForm::ListOwnProperty(G, "Items"));
    EXPECT_TRUE(TAddPropertiesForm::ListOwnProperty(Label1, "Languages"));
}

// With the caption filter alone Label1 offers a single property, so including it empties the
// component's node, which then goes too. The same holds in the other direction when the last
// chosen property is excluded.
TEST_F(Picker, IncludingAndExcludingMoveNodesWithTheirPaths)
{
    Pick([&](TAddPropertiesForm* p) {
        Filters(p, true, false, false, false, false);
        Select(p->SrcList, "Label1/Caption");
        ClickControl(p->IncludeBtn);
        EXPECT_TRUE(Has(p->DstList, "Label1/Caption"));
        EXPECT_EQ(EntryOf(p->DstList, "Label1/Caption")->Text, "Hello");
        EXPECT_EQ(EntryOf(p->DstList, "Label1")->Instance, Label1);
        EXPECT_FALSE(Has(p->SrcList, "Label1")); // its last candidate went
        EXPECT_TRUE(p->ExcludeBtn->Enabled());

        // A whole component moves with all its properties.
        Filters(p, true, true, false, false, false);
        EXPECT_FALSE(Has(p->SrcList, "Label1/Caption")); // already chosen
        Select(p->SrcList, "Button1");
        ClickControl(p->IncludeBtn);
        EXPECT_TRUE(Has(p->DstList, "Button1/Caption"));
        EXPECT_TRUE(Has(p->DstList, "Button1/Hint"));
        EXPECT_FALSE(Has(p->SrcList, "Button1"));

        // Excluding the last property of a component takes the component along.
        Select(p->DstList, "Label1/Caption");
        ClickControl(p->ExcludeBtn);
        EXPECT_FALSE(Has(p->DstList, "Label1"));
        EXPECT_TRUE(Has(p->SrcList, "Label1/Caption"));
        EXPECT_EQ(
            Paths(p->DstList), (std::vector<AnsiString> {"Button1", "Button1/Caption", "Button1/Hint"}));
    });
}

TEST_F(Picker, IncludingAPathAlreadyChosenAddsNothingAndStillRemovesIt)
{
    Pick([&](TAddPropertiesForm* p) {
        Filters(p, true, false, false, false, false);
        // A double click moves a leaf but leaves the key list as it was, so a
        // rebuild offers the property again.
        Select(p->SrcList, "Label1/Caption");
        p->SrcListDblClick(p->SrcList);
        EXPECT_TRUE(Has(p->DstList, "Label1/Caption"));
        p->SrcListDblClick(p->SrcList); // the selection is now a node with children: nothing moves
        // The box goes on and off again, so the tree is rebuilt twice and ends with the filters it
        // had before. Label1/Caption is then on both sides, which is the state this test needs.
        ClickControl(p->AllCheckBox);
        ClickControl(p->AllCheckBox);
        ASSERT_TRUE(Has(p->SrcList, "Label1/Caption"));
        Select(p->SrcList, "Label1/Caption");
        ClickControl(p->IncludeBtn);
        const auto dst = Paths(p->DstList);
        // The path and its component node must each occur once on the right, while the candidate
        // still leaves the left tree.
        EXPECT_EQ(std::count(dst.begin(), dst.end(), AnsiString("Label1/Caption")), 1);
        EXPECT_EQ(std::count(dst.begin(), dst.end(), AnsiString("Label1")), 1);
        EXPECT_FALSE(Has(p->SrcList, "Label1"));
    });
}

// After Expand All, nodes created on the right by a later move must be open as well. After
// Collapse All they must be closed, although the left tree keeps the Button1 node that was opened
// by hand.
TEST_F(Picker, ExpandAllStaysInForceForTheChosenTreeAfterMoves)
{
    Pick([&](TAddPropertiesForm* p) {
        EXPECT_FALSE(p->FExpanded);
        ClickControl(p->ExpandBtn);
        EXPECT_TRUE(p->FExpanded);
        EXPECT_EQ(p->ExpandBtn->Caption(), "C&ollapse All");
        Select(p->SrcList, "Button1/Hint");
        ClickControl(p->IncludeBtn);
        for (int i = 1; i <= p->DstList->ItemCount(); ++i)
            EXPECT_TRUE(p->DstList->Items(i)->IsVisible()) << p->DstList->Items(i)->FullPath();
        ClickControl(p->ExpandBtn);
        EXPECT_FALSE(p->FExpanded);
        EXPECT_EQ(p->ExpandBtn->Caption(), "E&xpand All");
        // Opened by hand after the collapse, so that the last check can tell whether a move
        // disturbs the left tree.
        p->SrcList->Items(IndexOf(p->SrcList, "Button1"))->Expand();
        Select(p->SrcList, "Label1/Caption");
        ClickControl(p->IncludeBtn);
        EXPECT_FALSE(p->DstList->Items(IndexOf(p->DstList, "Label1/Caption"))->IsVisible());
        // The candidates' tree keeps what it had.
        EXPECT_TRUE(p->SrcList->Items(IndexOf(p->SrcList, "Button1/Caption"))->IsVisible());
    });
}

// The string typed as "Greeting" is stored as "#Greeting" under the TGlotter, not under a control.
// The same name is entered twice, and the second entry must add neither a node nor a text.
TEST_F(Picker, ANewStringIsAddedOnceUnderTheComponent)
{
    Boxes = [](TCustomForm* Form) {
        auto* input = dynamic_cast<TInputQueryForm*>(Form);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(Form->Caption(), "New user defined string");
        EXPECT_EQ(input->Prompt()->Caption(), "Identifier");
        TypeText(input->Edit(), "Greeting");
        ClickControl(FindControlByCaption(Form, "OK"));
    };
    Pick([&](TAddPropertiesForm* p) {
        ClickControl(p->NewString);
        ClickControl(p->NewString);
        EXPECT_EQ(Paths(p->DstList), (std::vector<AnsiString> {"Glotter1", "Glotter1/#Greeting"}));
        PLangText entry = EntryOf(p->DstList, "Glotter1/#Greeting");
        EXPECT_EQ(AnsiString(entry->PropName), "#Greeting");
        EXPECT_EQ(entry->Instance, G);
        EXPECT_FALSE(p->MButtons1->Translate());
        ClickControl(p->OKBtn);
    });
    int id = G->FindLanguage("Deutsch", true);
    auto texts = TextsOf(id);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(AnsiString(texts[0]->PropName), "#Greeting");
}

// The include button leaves the key list to be refilled when it is next read:
// a rebuild of the candidates after several inclusions still leaves out every
// chosen path, pseudo-properties included.
TEST_F(Picker, ARebuildAfterInclusionsLeavesOutEveryChosenPath)
{
    Pick([&](TAddPropertiesForm* p) {
        Select(p->SrcList, "Label1/Caption");
        ClickControl(p->IncludeBtn);
        Select(p->SrcList, "Glotter1/CurrencyString");
        ClickControl(p->IncludeBtn);
        Select(p->SrcList, "Button1/Hint");
        ClickControl(p->IncludeBtn);
        // Components appear on the right in the order in which they were chosen, not in the order
        // they have on the form.
        ASSERT_EQ(Paths(p->DstList),
            (std::vector<AnsiString> {"Label1", "Label1/Caption", "Glotter1", "Glotter1/CurrencyString",
                "Button1", "Button1/Hint"}));
        // This click switches All on, which rebuilds the candidates; the one further down switches
        // it off and rebuilds them again. Button1/Hint is offered then because the hint filter is
        // on by default.
        ClickControl(p->AllCheckBox);
        for (const char* chosen : {"Label1/Caption", "Glotter1/CurrencyString", "Button1/Hint"})
            EXPECT_FALSE(Has(p->SrcList, chosen)) << chosen;
        EXPECT_TRUE(Has(p->SrcList, "Glotter1/CurrencyFormat"));
        EXPECT_TRUE(Has(p->SrcList, "Button1/Caption"));
        // Excluding offers the path again.
        Select(p->DstList, "Button1/Hint");
        ClickControl(p->ExcludeBtn);
        ClickControl(p->AllCheckBox);
        EXPECT_TRUE(Has(p->SrcList, "Button1/Hint"));
        EXPECT_FALSE(Has(p->SrcList, "Label1/Caption"));
    });
}

// User strings that only the design language holds are dropped when OK is pressed; those with a
// counterpart in another language stay. "Lone" exists in English alone, while "Shared" is also set
// in Svenska.
TEST_F(Picker, OKWritesTheChosenTextsAndDropsLoneDesignUserStrings)
{
    G->SetString("Lone", "only here");
    G->SetString("Shared", "here too");
    // SetString stores into the language being shown, so the form has to switch to Svenska before
    // the second "Shared" and back to English afterwards.
    G->Translate("Svenska", false);
    G->SetString("Shared", "även här");
    G->Translate("English", false);
    const int german = G->FindLanguage("Deutsch", true);
    // The editor shows the new text, its first property selected.
    AnsiString shown;
    AfterBrowse = [&](TLangEditorForm* Editor) {
        TOutline* list = Editor->PropList;
        if (list->SelectedItem() > 0) shown = list->Items(list->SelectedItem())->FullPath();
    };
    Pick([&](TAddPropertiesForm* p) {
        Select(p->SrcList, "Label1/Caption");
        ClickControl(p->IncludeBtn);
        ClickControl(p->OKBtn);
    });
    // The editor's own tree joins its paths with a backslash, unlike the trees of the picker.
    EXPECT_EQ(shown, "Label1\\Caption");
    auto texts = TextsOf(german);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(AnsiString(texts[0]->ComponentName), "Label1");
    EXPECT_EQ(AnsiString(texts[0]->PropName), "Caption");
    EXPECT_EQ(texts[0]->Text, "Hello");
    std::set<AnsiString> design;
    // ID 0 is English, the language the form was designed in. The caption included for Deutsch
    // must have an entry there too.
    for (PLangText entry : TextsOf(0))
        design.insert(AnsiString(entry->ComponentName) + "." + AnsiString(entry->PropName));
    EXPECT_FALSE(design.count("Glotter1.#Lone"));
    EXPECT_TRUE(design.count("Glotter1.#Shared"));
    EXPECT_TRUE(design.count("Label1.Caption")); // captured for the design language
    for (PLangText entry : *G->Languages())
        EXPECT_NE(entry, nullptr);
}

TEST_F(Picker, CancelLeavesTheStoreAloneAndStillWritesTheFilters)
{
    const int german = G->FindLanguage("Deutsch", true);
    const int before = G->Languages()->Count();
    // Written before the picker opens, because that is when the filters are read. On closing, the
    // picker replaces the "yes" with "1", as checked below.
    WritePrivateProfileString(GlotterSettingsSection, "FilterItems", "yes", GlotterSettingsFile);
    Pick([&](TAddPropertiesForm* p) {
        EXPECT_TRUE(p->ItemsCheckBox->Checked()); // a value that is no number gives the default
        Select(p->SrcList, "Label1/Caption");
        ClickControl(p->IncludeBtn);
        ClickControl(p->CaptionCheckBox);
        ClickControl(p->UserCheckBox);
        // Typing the name rebuilds nothing by itself; its effect on the tree is seen in the next
        // picker, which starts with the saved name and the user filter switched on.
        TypeText(p->FilterName, "Lines");
        ClickControl(p->CancelBtn);
    });
    EXPECT_EQ(G->Languages()->Count(), before);
    EXPECT_TRUE(TextsOf(german).empty());
    EXPECT_EQ(Setting("FilterCaption"), "0");
    EXPECT_EQ(Setting("UserFilterState"), "1");
    EXPECT_EQ(Setting("UserFilterName"), "Lines");
    EXPECT_EQ(Setting("FilterItems"), "1");
    EXPECT_EQ(Setting("FilterHint"), "1");
    EXPECT_EQ(Setting("FilterAll"), "0");
    // The next picker starts from them.
    Pick([&](TAddPropertiesForm* p) {
        EXPECT_FALSE(p->CaptionCheckBox->Checked());
        EXPECT_TRUE(p->UserCheckBox->Checked());
        EXPECT_EQ(p->FilterName->Text(), "Lines");
        EXPECT_TRUE(Has(p->SrcList, "Memo1/Lines 0"));
    });
}

// The first picker stores the text and the second has to read it back from the store: chosen on
// the right, absent on the left, with its value shown when selected.
TEST_F(Picker, ChosenTextsOfTheLanguageComeBackOnTheRightSide)
{
    const int german = G->FindLanguage("Deutsch", true);
    Pick([&](TAddPropertiesForm* p) {
        Select(p->SrcList, "Label1/Caption");
        ClickControl(p->IncludeBtn);
        ClickControl(p->OKBtn);
    });
    ASSERT_EQ(TextsOf(german).size(), 1u);
    Pick([&](TAddPropertiesForm* p) {
        EXPECT_EQ(Paths(p->DstList), (std::vector<AnsiString> {"Label1", "Label1/Caption"}));
        EXPECT_FALSE(Has(p->SrcList, "Label1/Caption"));
        Select(p->DstList, "Label1/Caption");
        EXPECT_EQ(p->DstValue->Text(), "Hello");
    });
}

// One getter raises and one property holds an object of another type than declared; each is left
// out without ending the build, so the probe's caption and the other components still appear. The
// 100,000 lines make the trees large, both when they are built and when the whole component is
// moved at once.
TEST_F(Picker, BadPropertiesAreLeftOutAndTheRestIsBuilt)
{
    auto* probe = new TPickerProbe(FForm);
    probe->SetName("Probe1");
    for (int i = 0; i < 100000; ++i)
        ListBox2->Items()->Add("line");
    Pick([&](TAddPropertiesForm* p) {
        Filters(p, true, false, true, true, false);
        EXPECT_TRUE(Has(p->SrcList, "Probe1/Caption"));
        for (const AnsiString& path : Paths(p->SrcList)) {
            EXPECT_NE(path, "Probe1/Broken");
            EXPECT_NE(path.rfind("Probe1/Odd", 0), 0u) << path;
        }
        EXPECT_TRUE(Has(p->SrcList, "Label1/Caption"));
        Filters(p, false, false, true, false, false);
        EXPECT_EQ(p->SrcList->Items(IndexOf(p->SrcList, "ListBox2"))->ChildCount(), 100000);
        Select(p->SrcList, "ListBox2");
        ClickControl(p->IncludeBtn);
        EXPECT_EQ(p->DstList->Items(IndexOf(p->DstList, "ListBox2"))->ChildCount(), 100000);
        EXPECT_FALSE(Has(p->SrcList, "ListBox2"));
    });
}

// Help has to switch the application to the picker's help file for the call and put the former
// name back afterwards. Context 260 is the number the picker's own texts hold as HelpContextNr.
TEST_F(Picker, HelpShowsThePickersTopicAndKeepsTheApplicationsHelpFile)
{
    Application->SetHelpFile("demo.hlp");
    Boxes = [](TCustomForm* Form) { CloseModal(Form, mrOk); }; // there may be no help file to show
    Pick([&](TAddPropertiesForm* p) { ClickControl(p->HelpBtn); });
    EXPECT_EQ(Application->LastHelpFile(), "GLOTTER.HLP");
    EXPECT_EQ(Application->LastHelpContext(), 260);
    EXPECT_EQ(Application->HelpFile(), "demo.hlp");
    // Application is shared by all tests in the process, so the name set here must not stay
    // behind.
    Application->SetHelpFile("");
}

// The editor that opened the picker is already noted in the fixture, so the second one, opened by
// the key, arrives at Boxes. It must work on the TGlotter inside the picker, not on the one of the
// tested form.
TEST_F(Picker, CtrlAltEOpensTheLanguageEditorOnThePickersOwnTexts)
{
    TGlotter* edited = nullptr;
    Boxes = [&](TCustomForm* Form) {
        if (auto* editor = dynamic_cast<TLangEditorForm*>(Form)) edited = editor->FGlotter;
        CloseModal(Form, mrCancel);
    };
    TGlotter* own = nullptr;
    Pick([&](TAddPropertiesForm* p) {
        own = p->Glotter1;
        PressKey(p->OKBtn, 'E', {ssCtrl, ssAlt});
    });
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(edited, own);
}

// Switches the picker through its six languages and checks that each has a full set of texts, that
// captions fit their controls, and that no two buttons share an accelerator. It works on the
// running picker, so the widths are those of the real controls and fonts.
TEST_F(Picker, EveryLanguageHasItsTwentyTwoTextsFittingWithUniqueAccelerators)
{
    Pick([&](TAddPropertiesForm* p) {
        TGlotter* own = p->Glotter1;
        const char* const languages[] = {"English", "Swedish", "Dutch", "Indonesian", "Danish", "German"};
        // English last: translating into the language shown changes nothing.
        for (int id : {1, 2, 3, 4, 5, 0}) {
            const AnsiString language = languages[id];
            EXPECT_EQ(own->FindLanguage(language, true), id);
            // Keys are gathered in a set, so a slot stored twice counts once and cannot make up
            // for a missing one.
            std::set<AnsiString> keys;
            for (PLangText entry : *own->Languages())
                if (entry->Kind == rkProperty && entry->LanguageID == id) keys.insert(SlotKey(*entry));
            EXPECT_EQ(keys.size(), 22u) << language;
            own->Translate(language, false);
            EXPECT_EQ(own->GetString("HelpContextNr"), "260");
            // The caption list of the buttons must come out the same in each language.
            EXPECT_EQ(p->MButtons1->Captions()->Get(1), "Cancel|&Cancel") << language;
            std::set<char> accelerators;
            std::vector<std::pair<TControl*, AnsiString>> captions;
            for (TControl* c : std::initializer_list<TControl*> {p->IncludeBtn, p->ExcludeBtn, p->NewString,
                     p->OKBtn, p->CancelBtn, p->HelpBtn, p->ExpandBtn})
                captions.emplace_back(c, c->Caption());
            // The expand button shows one of two captions, depending on its state. The second is a
            // stored string and has to fit the same button.
            captions.emplace_back(p->ExpandBtn, own->GetString("ExpandBtn_Collapse"));
            for (auto& [control, caption] : captions) {
                // The accelerator mark is not drawn, so it is taken out before measuring; 8 pixels
                // are kept for the button's edges.
                EXPECT_LE(
                    TextMetrics().TextExtent(WithoutAccelerator(caption), control->Font()->Data()).cx + 8,
                    control->Width())
                    << language << ": " << caption;
                // English keeps its given texts, whose Collapse and OK share a letter.
                if (id == 0 && control == p->ExpandBtn && caption != p->ExpandBtn->Caption()) continue;
                size_t amp = caption.find('&');
                ASSERT_NE(amp, AnsiString::npos) << language << ": " << caption;
                // Upper and lower case are the same key, so "&O" and "&o" clash. The cast to
                // unsigned char is needed because tolower is undefined for negative values, which
                // letters outside ASCII can have.
                char key = static_cast<char>(std::tolower(static_cast<unsigned char>(caption[amp + 1])));
                EXPECT_TRUE(accelerators.insert(key).second) << language << ": " << caption;
            }
            const AnsiString caption = p->Caption();
            EXPECT_EQ(caption.back(), ' ') << language; // the editor appends the language
            for (TControl* c : std::initializer_list<TControl*> {p->SrcLabel, p->DstLabel})
                EXPECT_LE(TextMetrics().TextExtent(c->Caption(), c->Font()->Data()).cx, c->Width())
                    << language << ": " << c->Caption();
        }
        // Puts the picker back into the language it opened with before it is closed.
        own->Translate("English", false);
    });
}

} // namespace
