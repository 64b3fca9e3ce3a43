/*
 * Drives the language editor of a TGlotter through simulated clicks and keys, and checks what
 * reaches the controls, the glotter's in-memory texts and the language file. SetUp writes sections
 * for forms 2 and 3 to a temporary file, then keeps form 1 alive as the one being edited. A test
 * hands its steps to Edit, which opens the editor modally and runs them from the modal handler, so
 * they work on the open form. The same handler answers message boxes and gathers their texts in
 * Seen. Results are then read from the store with FindText, or from the file with TextInFile,
 * which loads a section into a fresh form.
 */
#include <gtest/gtest.h>

#include "support/StoreRecords.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>

#include "controls/Mcombbox.h"
#include "editor/Langedit.h"
#include "engine/Glotter.h"
#include "platform/classes/Resources.h"
#include "platform/graphics/Colors.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/MessageForm.h"
#include "platform/vcl/ModalHandler.h"
#include "platform/vcl/Outline.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/windows/Files.h"
#include "platform/windows/Profiles.h"
#include "support/TempDir.h"

namespace {

// The languages added by hand. English is absent because LoadForm sets it as DefaultLanguage,
// which makes the fourth language.
const char* const Languages[] = {"Deutsch", "Svenska", "Suomi"};

// Builds a form from its text description, holding one label and one glotter. Number goes into
// both the form's name and its class: "2" gives Form2 of class TForm2, whose section the tests
// know as TForm2Glotter1. The control is a TLabel whatever Control calls it, so Button1 and Edit1
// are labels too. The caller owns the form.
std::unique_ptr<TComponent> LoadForm(const AnsiString& Number, const AnsiString& Control)
{
    const AnsiString text = "object Form" + Number + ": TForm" + Number + "\n" + "  object " + Control
        + ": TLabel\n    Caption = 'Name'\n  end\n"
        + "  object Glotter1: TGlotter\n    DefaultLanguage = 'English'\n  end\nend\n";
    return std::unique_ptr<TComponent>(LoadFormFromString(text, nullptr));
}

// Copies the entries in display order, so that a whole list can be compared in one expectation.
std::vector<AnsiString> ItemsOfList(TMComboBox* Combo)
{
    std::vector<AnsiString> items;
    for (int i = 0; i < Combo->Items()->Count(); ++i)
        items.push_back(Combo->Items()->Get(i));
    return items;
}

// The pointer is borrowed from Form and is good only while Form lives. It is null if Glotter1 is
// missing or is not a TGlotter.
TGlotter* GlotterOf(TComponent* Form) { return dynamic_cast<TGlotter*>(Form->FindComponent("Glotter1")); }

PLangText AddText(TGlotter* G, const AnsiString& Language, const AnsiString& Component,
    const AnsiString& Prop, const AnsiString& Text)
{
    return AddLanguageText(G, Language, Component, Prop, Text);
}

// Searches the store in order and returns the first entry that matches in language, component and
// property, or null. The language name is turned into an ID first, because entries carry only the
// ID. Entries of kind rkLanguage are passed over, as they are not property texts. The result
// points into G's own list, so an edit of the text shows through it.
PLangText FindText(
    TGlotter* G, const AnsiString& Language, const AnsiString& Component, const AnsiString& Prop)
{
    const int id = G->FindLanguage(Language, true);
    for (int i = 0; i < G->Languages()->Count(); ++i) {
        PLangText p = G->Languages()->Items(i);
        if (p->Kind != rkLanguage && p->LanguageID == id && p->ComponentName.str() == Component
            && p->PropName.str() == Prop)
            return p;
    }
    return nullptr;
}

// The text that a fresh component reads from the file for one form section.
AnsiString TextInFile(const AnsiString& File, const AnsiString& Number, const AnsiString& Language,
    const AnsiString& Component, const AnsiString& Prop)
{
    // A new form has none of the texts held by the form under edit, so whatever is found below was
    // read from the file.
    auto form = LoadForm(Number, Component);
    TGlotter* g = GlotterOf(form.get());
    g->SetRefreshAfterLoad(false);
    if (!g->LoadFromFile(File, g->FormSectionName())) return "<no section>";
    PLangText p = FindText(g, Language, Component, Prop);
    return p ? p->Text : AnsiString("<none>");
}

// A language file with three forms in four languages, the first form open with
// the editor on its TGlotter; boxes the editor shows are answered in turn.
class LangEditorTexts : public testing::Test {
protected:
    void SetUp() override
    {
        // A null key deletes the whole settings section. Otherwise a LastValueID left by an
        // earlier test would decide which grid row is selected at the start.
        WritePrivateProfileString(GlotterSettingsSection, nullptr, nullptr, GlotterSettingsFile);
        Lan = Dir.File("app.lan");
        // Lan has to be set by now, since WriteOtherForm saves to it. "Bezeichnungen" in form 3 is
        // chosen to sound like form 1's "Bezeichnung" for the lookup test, while "Knopf" does not.
        WriteOtherForm("2", "Button1", "Knopf", "Knapp");
        WriteOtherForm("3", "Edit1", "Bezeichnungen", "Text");
        Form = LoadForm("1", "Label1");
        G = GlotterOf(Form.get());
        AddLanguages(G);
        // The order of these calls matters: the outline shows the leaves as Caption, Tag, Color,
        // and the paging test walks them in that order.
        AddText(G, "Deutsch", "Label1", "Caption", "Bezeichnung");
        AddText(G, "Deutsch", "Label1", "Tag", "5");
        AddText(G, "Deutsch", "Label1", "Color", "clRed");
        AddText(G, "Svenska", "Label1", "Caption", "Benämning");
        AddText(G, "Suomi", "Label1", "Caption", "Nimi");
        AddText(G, "English", "Label1", "Caption", "Name");
        ASSERT_TRUE(G->SaveToFile(Lan, G->FormSectionName()));
        G->SetLanguageFile(Lan);
        ASSERT_EQ(G->LanguageFile(), Lan);
        G->UpdateLanguages();
        ASSERT_NE(FindText(G, "Deutsch", "Label1", "Tag")->PropInfo, nullptr);
    }

    // A failed ASSERT leaves only the function it stands in, and that function must return void.
    // This holds for the other helpers with an ASSERT too; the caller carries on after the
    // failure.
    static void AddLanguages(TGlotter* G)
    {
        for (const char* language : Languages)
            ASSERT_TRUE(G->AddLanguage(language, nullptr));
        G->UpdateList(false);
    }

    // The form and its glotter are gone when this returns; only the section in the file remains.
    // Suomi gets no text here, although the language itself is added.
    void WriteOtherForm(const AnsiString& Number, const AnsiString& Control, const AnsiString& German,
        const AnsiString& Swedish)
    {
        auto form = LoadForm(Number, Control);
        TGlotter* g = GlotterOf(form.get());
        AddLanguages(g);
        AddText(g, "Deutsch", Control, "Caption", German);
        AddText(g, "Svenska", Control, "Caption", Swedish);
        ASSERT_TRUE(g->SaveToFile(Lan, g->FormSectionName()));
    }

    using TAct = std::function<void(TLangEditorForm* Editor)>;

    // Opens the editor on G and runs Act while it is shown, returning once the editor has closed.
    // If Act leaves no modal result, the editor is closed with mrCancel. Texts committed by Act
    // are in the store already, so tests can check them after this call.
    void Edit(const TAct& Act)
    {
        bool inEditor = false;
        // Called for each modal form that is shown, including boxes that open while Act is still
        // running. The inEditor flag marks that nested case, so Act is not started again from
        // inside itself.
        TModalHandlerScope scope([&](TCustomForm* Shown) {
            auto* editor = dynamic_cast<TLangEditorForm*>(Shown);
            if (editor && !inEditor) {
                inEditor = true;
                Act(editor);
                inEditor = false;
                // Reached even when an ASSERT inside Act fails, because that returns from Act
                // alone. Without it the modal loop would have nothing to end it.
                if (Shown->ModalResult() == mrNone) CloseModal(Shown, mrCancel);
                return;
            }
            auto* box = dynamic_cast<TMessageForm*>(Shown);
            // Recorded before the button is looked for, so that the failure message below can
            // quote the box. A form that is not a TMessageForm is recorded by its caption.
            Seen.push_back(box ? box->Message()->Caption() : Shown->Caption());
            // Information is acknowledged and questions are answered Yes.
            TControl* ok = FindControlByCaption(Shown, "OK");
            TControl* yes = FindControlByCaption(Shown, "Yes");
            ASSERT_TRUE(ok || yes) << Seen.back();
            ClickControl(ok ? ok : yes);
        });
        G->Edit(nullptr);
    }

    static void Choose(TLangEditorForm* Editor, const AnsiString& Language)
    {
        int item = Editor->LanguageListBox->Items()->IndexOf(Language);
        ASSERT_NE(item, -1) << Language;
        ChooseItem(Editor->LanguageListBox, item);
    }
    // Clicks the outline's node of Path as a user does: the outline takes the
    // focus, then the row is chosen.
    static void ChooseNode(TLangEditorForm* Editor, const AnsiString& Path)
    {
        TCustomOutline* outline = Editor->PropList;
        int index = Editor->DoListContain(outline, Path);
        ASSERT_NE(index, -1) << Path;
        // Children of a collapsed node have no visible row, so the tree is opened before the row
        // is chosen.
        Editor->PropList->FullExpand();
        Editor->PropList->SetFocus();
        ChooseItem(Editor->PropList, index);
    }
    // Gives -1 if the section is not in the list. Callers look the position up because the order
    // of the forms after the first is not fixed.
    static int FormItem(TLangEditorForm* Editor, const AnsiString& Section)
    {
        return Editor->FormList->Items()->IndexOf(Section);
    }
    static AnsiString SelectedPath(TLangEditorForm* Editor)
    {
        return Editor->PropList->Items(Editor->PropList->SelectedItem())->FullPath();
    }
    // Replaces the whole text and commits it with Enter. The box is emptied first, or the typed
    // characters would mix with the old value.
    static void Enter(TLangEditorForm* Editor, const AnsiString& Text)
    {
        Editor->EditDropDown->SetText("");
        TypeText(Editor->EditDropDown, Text);
        PressKey(Editor->EditDropDown, VK_RETURN);
    }

    // Members are destroyed in reverse order, so Form goes before the directory that holds its
    // language file. G belongs to Form and is never deleted here.
    TempDir Dir;
    AnsiString Lan;
    std::unique_ptr<TComponent> Form;
    TGlotter* G = nullptr;
    std::vector<AnsiString> Seen;
};

TEST_F(LangEditorTexts, AnEditedTextGoesIntoTheStoreAndTheGridShowsTheOtherLanguages)
{
    Edit([&](TLangEditorForm* editor) {
        Choose(editor, "Deutsch");
        // A language change selects the first leaf and shows its value.
        EXPECT_EQ(SelectedPath(editor), "Label1\\Caption");
        EXPECT_TRUE(editor->EditDropDown->Enabled());
        EXPECT_EQ(editor->EditDropDown->Text(), "Bezeichnung");
        EXPECT_TRUE(editor->EditDropDown->Focused());
        TStringGrid* grid = editor->GridValues;
        // The chosen language is left out of the grid: four languages less Deutsch give rows 0 to
        // 2.
        ASSERT_EQ(grid->RowCount(), 3);
        EXPECT_EQ(grid->Cells(0, 0), "Svenska");
        EXPECT_EQ(grid->Cells(1, 0), "Benämning");
        EXPECT_EQ(grid->Cells(0, 1), "Suomi");
        EXPECT_EQ(grid->Cells(0, 2), "English");
        // No remembered language: the design language's row.
        EXPECT_EQ(grid->Row(), 2);
        EXPECT_GT(grid->ColWidths(0), 1);
        // With three rows the second column takes the width that the first leaves, less 2. The
        // test with six rows expects 16 instead of 2.
        EXPECT_EQ(grid->ColWidths(1), grid->Width() - (grid->ColWidths(0) + 2));

        Enter(editor, "Beschriftung");
        EXPECT_EQ(FindText(G, "Deutsch", "Label1", "Caption")->Text, "Beschriftung");
        EXPECT_TRUE(editor->FModified);
        EXPECT_EQ(editor->ModalResult(), mrNone) << "Enter in the box must not close the editor";

        // A double click takes the other language's text, committed on leaving the box.
        grid->MoveCurrent(0, 0);
        editor->GridValuesDblClick(grid);
        EXPECT_EQ(editor->EditDropDown->Text(), "Benämning");
        // Escape drops the text taken from the grid and brings back the last committed one, which
        // is "Beschriftung" and not the "Bezeichnung" from the file.
        PressKey(editor->EditDropDown, VK_ESCAPE);
        EXPECT_EQ(editor->EditDropDown->Text(), "Beschriftung");
        EXPECT_EQ(editor->ModalResult(), mrNone);
    });
    EXPECT_TRUE(Seen.empty());
    // Row 0, Svenska, was the current grid row when the editor closed, and its language name is
    // what gets remembered.
    EXPECT_EQ(
        GetPrivateProfileString(GlotterSettingsSection, "LastValueID", "", GlotterSettingsFile), "Svenska");
}

TEST_F(LangEditorTexts, AbcForAnIntegerIsRejectedAndTheOldValueComesBack)
{
    Edit([&](TLangEditorForm* editor) {
        Choose(editor, "Deutsch");
        ChooseNode(editor, "Label1\\Tag");
        EXPECT_EQ(editor->EditDropDown->Text(), "5");
        EXPECT_EQ(editor->EditDropDown->Style(), csSimple);
        // The rejected entry raises a box, which Edit answers with OK before Enter returns. The
        // old "5" must then be back and the editor still unmodified.
        Enter(editor, "abc");
        EXPECT_EQ(editor->EditDropDown->Text(), "5");
        EXPECT_FALSE(editor->FModified);
        Enter(editor, "12");
    });
    // A single message proves that the later "12" was accepted without complaint.
    EXPECT_EQ(Seen, (std::vector<AnsiString> {"'abc' is an invalid value"}));
    EXPECT_EQ(FindText(G, "Deutsch", "Label1", "Tag")->Text, "12");
}

TEST_F(LangEditorTexts, AColourPropertyListsTheColourNamesAndAcceptsOne)
{
    Edit([&](TLangEditorForm* editor) {
        Choose(editor, "Deutsch");
        ChooseNode(editor, "Label1\\Color");
        EXPECT_EQ(editor->EditDropDown->Style(), csDropDown);
        std::vector<AnsiString> names;
        // The expected names come from the same enumeration that the platform offers, so the test
        // does not depend on a fixed list of colours.
        GetColorValues([&](const AnsiString& Name) { names.push_back(Name); });
        ASSERT_EQ(editor->EditDropDown->Items()->Count(), static_cast<int>(names.size()));
        EXPECT_EQ(editor->EditDropDown->Items()->Get(0), names.front());
        Enter(editor, "clNavy");
        Enter(editor, "clNoSuchColour");
    });
    EXPECT_EQ(Seen, (std::vector<AnsiString> {"'clNoSuchColour' is an invalid value"}));
    EXPECT_EQ(FindText(G, "Deutsch", "Label1", "Color")->Text, "clNavy");
}

TEST_F(LangEditorTexts, PageKeysMoveThroughTheLeavesAndStopAtBothEnds)
{
    Edit([&](TLangEditorForm* editor) {
        Choose(editor, "Deutsch");
        ASSERT_EQ(SelectedPath(editor), "Label1\\Caption");
        // Caption is the first leaf, so Page Up has nowhere to go and the selection stays.
        PressKey(editor->EditDropDown, VK_PRIOR);
        EXPECT_EQ(SelectedPath(editor), "Label1\\Caption");
        PressKey(editor->EditDropDown, VK_NEXT);
        EXPECT_EQ(SelectedPath(editor), "Label1\\Tag");
        EXPECT_EQ(editor->EditDropDown->Text(), "5");
        PressKey(editor->EditDropDown, VK_NEXT);
        ASSERT_EQ(SelectedPath(editor), "Label1\\Color");
        // A text typed and left with Page Down is committed first.
        editor->EditDropDown->SetText("");
        TypeText(editor->EditDropDown, "clBlue");
        // Color is the last leaf, so Page Down commits the text but does not move. The selection
        // staying put must not cost the user the entry.
        PressKey(editor->EditDropDown, VK_NEXT);
        EXPECT_EQ(SelectedPath(editor), "Label1\\Color");
        EXPECT_EQ(editor->EditDropDown->Text(), "clBlue");
        PressKey(editor->EditDropDown, VK_PRIOR);
        EXPECT_EQ(SelectedPath(editor), "Label1\\Tag");

        // A component node leaves nothing to edit.
        ChooseNode(editor, "Label1");
        EXPECT_FALSE(editor->EditDropDown->Enabled());
        EXPECT_EQ(editor->EditDropDown->Text(), "");
    });
    EXPECT_EQ(FindText(G, "Deutsch", "Label1", "Color")->Text, "clBlue");
}

TEST_F(LangEditorTexts, AnotherFormIsEditedWithoutChecksAndWrittenBackWhenLeft)
{
    Edit([&](TLangEditorForm* editor) {
        EXPECT_TRUE(editor->FormList->Enabled());
        EXPECT_TRUE(editor->FormDeleteBtn->Enabled());
        std::vector<AnsiString> forms = ItemsOfList(editor->FormList);
        ASSERT_EQ(forms.size(), 3u);
        EXPECT_EQ(forms[0], "TForm1Glotter1");
        // Only the first place is certain, as it belongs to the edited form. The rest are compared
        // as a set, so their order in the file does not matter.
        EXPECT_EQ(std::set<AnsiString>(forms.begin() + 1, forms.end()),
            (std::set<AnsiString> {"TForm2Glotter1", "TForm3Glotter1"}));
        Choose(editor, "Deutsch");
        ChooseItem(editor->FormList, FormItem(editor, "TForm2Glotter1"));
        EXPECT_EQ(editor->FCurrentForm, "TForm2Glotter1");
        // Another form's section is edited through a separate glotter, so G and its texts stay
        // untouched until the user comes back to item 0.
        EXPECT_NE(editor->FGlotter, G);
        EXPECT_EQ(SelectedPath(editor), "Button1\\Caption");
        EXPECT_EQ(editor->EditDropDown->Text(), "Knopf");
        Enter(editor, "Schaltfläche");
        EXPECT_TRUE(editor->FModified);
        // Nothing is written until the form is left.
        EXPECT_EQ(TextInFile(Lan, "2", "Deutsch", "Button1", "Caption"), "Knopf");
        // Leaving the form is what saves it: the file held "Knopf" just above and must hold
        // "Schaltfläche" after this, with FModified cleared.
        ChooseItem(editor->FormList, 0);
        EXPECT_FALSE(editor->FModified);
        EXPECT_EQ(editor->FGlotter, G);
        EXPECT_EQ(TextInFile(Lan, "2", "Deutsch", "Button1", "Caption"), "Schaltfläche");
        EXPECT_EQ(SelectedPath(editor), "Label1\\Caption");
    });
    EXPECT_TRUE(Seen.empty());
    // Writing form 2's section back must leave the neighbouring section as it was.
    EXPECT_EQ(TextInFile(Lan, "3", "Deutsch", "Edit1", "Caption"), "Bezeichnungen");
}

TEST_F(LangEditorTexts, RemovingAFormAsksAndRewritesTheFileWithoutIt)
{
    Edit([&](TLangEditorForm* editor) {
        ChooseItem(editor->FormList, FormItem(editor, "TForm3Glotter1"));
        ClickControl(editor->FormDeleteBtn);
        EXPECT_EQ(
            ItemsOfList(editor->FormList), (std::vector<AnsiString> {"TForm1Glotter1", "TForm2Glotter1"}));
        // The removed form was the one on show, so the editor falls back to the first item and to
        // G.
        EXPECT_EQ(editor->FormList->ItemIndex(), 0);
        EXPECT_EQ(editor->FGlotter, G);
    });
    EXPECT_EQ(Seen, (std::vector<AnsiString> {"Are you sure you want to remove TForm3Glotter1"}));
    EXPECT_EQ(TextInFile(Lan, "3", "Deutsch", "Edit1", "Caption"), "<none>");
    EXPECT_EQ(TextInFile(Lan, "2", "Deutsch", "Button1", "Caption"), "Knopf");
}

TEST_F(LangEditorTexts, TheRowHeightRoundsHalvesToEvenAndManyLanguagesMakeRoomForTheScrollBar)
{
    for (const char* language : {"Français", "Italiano", "Español"})
        ASSERT_TRUE(G->AddLanguage(language, nullptr));
    for (const char* language : {"Français", "Italiano", "Español"})
        AddText(G, language, "Label1", "Caption", language);
    // Edit loads the language file when it opens, so the added languages are saved first and stand
    // in both the store and the file.
    ASSERT_TRUE(G->SaveToFile(Lan, G->FormSectionName()));
    Edit([&](TLangEditorForm* editor) {
        Choose(editor, "Deutsch");
        TStringGrid* grid = editor->GridValues;
        struct {
            int Height;
            int RowHeight;
        } cases[] = {{50, 11}, {54, 13}, {52, 12}, {58, 13}};
        for (auto c : cases) {
            grid->SetHeight(c.Height);
            // The row height is worked out when a node is clicked, so the handler is called again
            // after each change of height.
            editor->PropListClick(editor->PropList);
            EXPECT_EQ(grid->DefaultRowHeight(), c.RowHeight) << c.Height;
        }
        // Seven languages less the chosen one.
        ASSERT_EQ(grid->RowCount(), 6);
        EXPECT_EQ(grid->ColWidths(1), grid->Width() - (grid->ColWidths(0) + 16));
    });
}

TEST_F(LangEditorTexts, ExpandAllTogglesWithItsCaption)
{
    Edit([&](TLangEditorForm* editor) {
        Choose(editor, "Deutsch");
        ClickControl(editor->ExpandAllBtn);
        // The caption names what the next click will do, so it changes to collapsing once the tree
        // is open.
        EXPECT_EQ(editor->ExpandAllBtn->Caption(), "Collap&se All");
        // Outline items count from 1, so this is the Label1 node at the top.
        EXPECT_TRUE(editor->PropList->Items(1)->Expanded());
        ClickControl(editor->ExpandAllBtn);
        EXPECT_EQ(editor->ExpandAllBtn->Caption(), "E&xpand All");
        EXPECT_FALSE(editor->PropList->Items(1)->Expanded());
        EXPECT_TRUE(editor->LookupText->Enabled());
    });
}

TEST_F(LangEditorTexts, LookupOffersTheOtherFormsSoundAlikeCaptions)
{
    Edit([&](TLangEditorForm* editor) {
        Choose(editor, "Deutsch");
        ASSERT_EQ(SelectedPath(editor), "Label1\\Caption");
        EXPECT_EQ(editor->EditDropDown->Style(), csSimple);
        ClickControl(editor->LookupText);
        ASSERT_TRUE(editor->LookupText->Checked());
        EXPECT_EQ(editor->EditDropDown->Style(), csDropDown);
        // Only form 3's caption qualifies. The text of the edited form itself is not offered, and
        // "Knopf" does not sound alike.
        ASSERT_EQ(editor->EditDropDown->Items()->Count(), 1);
        EXPECT_EQ(editor->EditDropDown->Items()->Get(0), "Bezeichnungen");
        EXPECT_EQ(editor->EditDropDown->Text(), "Bezeichnung");
        // A text without a sound-alike elsewhere gets no list.
        PressKey(editor->EditDropDown, VK_NEXT);
        EXPECT_EQ(editor->EditDropDown->Items()->Count(), 0);
        EXPECT_EQ(editor->EditDropDown->Style(), csSimple);
    });
}

TEST_F(LangEditorTexts, RightToLeftEntryPostsALeftArrowAfterEachCharacter)
{
    Edit([&](TLangEditorForm* editor) {
        Choose(editor, "Deutsch");
        std::vector<WORD> released;
        // Records key releases in order, which shows both that an arrow was sent and that it came
        // after the typed key.
        editor->EditDropDown->OnKeyUp = [&](TObject*, WORD& Key, TShiftState) { released.push_back(Key); };
        auto typed = [&](WORD Key) {
            released.clear();
            PressKey(editor->EditDropDown, Key);
            // The arrow is posted, not sent, so it would still be waiting in the queue if the
            // messages were not pumped before the result is read.
            Application->ProcessMessages();
            return released;
        };
        EXPECT_EQ(typed('A'), (std::vector<WORD> {'A'}));
        editor->Directional->SetChecked(true);
        // The arrow comes after the key's own release, once posted messages are delivered.
        for (WORD key : {WORD('A'), WORD('0'), WORD(' ')})
            EXPECT_EQ(typed(key), (std::vector<WORD> {key, VK_LEFT})) << key;
        // Keys that enter no character get no arrow, even with Directional still checked.
        for (WORD key : {VK_HOME, VK_BACK})
            EXPECT_EQ(typed(key), (std::vector<WORD> {key})) << key;
    });
}

// ------------------------------------------------------------------ bad files

TEST_F(LangEditorTexts, AForeignBannerListsOnlyTheEditedFormAndSaysNothing)
{
    const AnsiString banner = "Another banner";
    // Writes a length byte of 14, the 14 characters of the banner and a two-byte 1, low byte
    // first. The explicit length keeps the zero byte, at which a plain C string would end.
    std::ofstream(Lan, std::ios::binary | std::ios::trunc)
        << static_cast<char>(banner.size()) << banner << std::string("\x01\x00", 2);
    Edit([&](TLangEditorForm* editor) {
        EXPECT_EQ(ItemsOfList(editor->FormList), (std::vector<AnsiString> {"TForm1Glotter1"}));
    });
    EXPECT_TRUE(Seen.empty());
}

TEST_F(LangEditorTexts, ASectionPointingBackEndsTheListWithoutLooping)
{
    std::string bytes = ReadWholeFile(Lan);
    const size_t at = bytes.find("TForm2Glotter1");
    ASSERT_NE(at, std::string::npos);
    // Form 2's section is made to end at its own marker: short marker, long end, name.
    const size_t marker = at - 1 - 4 - 2;
    ASSERT_EQ(bytes[marker], 1);
    // Stores the offset low byte first: a marker at 300, which is 0x12C, becomes 2C 01 00 00. A
    // reader that follows this end lands on the same section again.
    for (int i = 0; i < 4; ++i)
        bytes[marker + 2 + static_cast<size_t>(i)] = static_cast<char>(marker >> (8 * i));
    std::ofstream(Lan, std::ios::binary | std::ios::trunc) << bytes;
    std::vector<AnsiString> expected {"TForm1Glotter1"};
    // Form 3 can be listed only if its section lies before the altered one, since the list ends
    // there. The test works this out from the bytes and so does not rely on the order of saving.
    if (bytes.find("TForm3Glotter1") < at) expected.push_back("TForm3Glotter1");
    Edit([&](TLangEditorForm* editor) { EXPECT_EQ(ItemsOfList(editor->FormList), expected); });
    EXPECT_EQ(FindText(G, "Deutsch", "Label1", "Caption")->Text, "Bezeichnung");
}

TEST_F(LangEditorTexts, ALockedFileIsReportedAndTheStoreKeepsItsTexts)
{
    // The exclusive share mode makes other attempts to open the file fail for as long as this
    // handle is open.
    THandle writer = FileOpen(Lan, fmOpenReadWrite | fmShareExclusive);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    Edit([&](TLangEditorForm* editor) {
        EXPECT_EQ(ItemsOfList(editor->FormList), (std::vector<AnsiString> {"TForm1Glotter1"}));
    });
    // Closed before the checks, because a failing ASSERT would return and leave the file locked
    // while the temporary directory is cleared.
    FileClose(writer);
    // Edit's own load reports it, and so does the form list.
    ASSERT_EQ(Seen.size(), 2u);
    for (const AnsiString& seen : Seen)
        EXPECT_NE(seen.find("app.lan): Sharing violation"), AnsiString::npos) << seen;
    EXPECT_EQ(FindText(G, "Deutsch", "Label1", "Caption")->Text, "Bezeichnung");
}

TEST_F(LangEditorTexts, AFileDeletedWhileOpenIsSilentAndLosesNoText)
{
    Edit([&](TLangEditorForm* editor) {
        Choose(editor, "Deutsch");
        Enter(editor, "Beschriftung");
        std::filesystem::remove(Lan);
        ChooseItem(editor->FormList, FormItem(editor, "TForm2Glotter1"));
        // With the file gone there is nothing to load for form 2, so its outline is empty and no
        // box appears.
        EXPECT_EQ(editor->PropList->ItemCount(), 0);
        ChooseItem(editor->FormList, 0);
        EXPECT_EQ(SelectedPath(editor), "Label1\\Caption");
        // The entry made before the deletion comes from G's store, which a visit to another form
        // does not discard.
        EXPECT_EQ(editor->EditDropDown->Text(), "Beschriftung");
    });
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty vector.
    EXPECT_TRUE(Seen.empty()) << Seen.front();
    EXPECT_EQ(FindText(G, "Deutsch", "Label1", "Caption")->Text, "Beschriftung");
}

} // namespace
