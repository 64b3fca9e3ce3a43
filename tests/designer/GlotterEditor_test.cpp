/*
 * Runs the commands of the component editor and the Edit of two property editors against a glotter
 * on a form in design, and checks which modal forms open and what state is left behind. A test
 * wraps the action in Answering and afterwards reads Shown, the designer's count of changes or the
 * application's help settings. Those help settings outlive a single test, so a test that sets a
 * help file or a help handler clears it again at its end.
 */
#include "DesignedGlotter.h"

#include "designer/GlotterEditor.h"
#include "editor/Langedit.h"
#include "platform/vcl/HeadlessWidgetset.h"
#include "support/StoreRecords.h"

namespace {

using TGlotterEditorTest = DesignedGlotter;

TEST_F(TGlotterEditorTest, OffersThreeCommands)
{
    TComponentEditorPtr editor = ComponentEditor();
    ASSERT_NE(dynamic_cast<TGlotterEditor*>(editor.get()), nullptr);
    ASSERT_EQ(editor->GetVerbCount(), 3);
    EXPECT_EQ(editor->GetVerb(0), "About ...");
    EXPECT_EQ(editor->GetVerb(1), "Help Contents");
    EXPECT_EQ(editor->GetVerb(2), "Edit Languages");
    // Indexes outside 0 to 2 give an empty caption on both sides of the range and do not throw.
    EXPECT_EQ(editor->GetVerb(3), "");
    EXPECT_EQ(editor->GetVerb(-1), "");
    // Commands that are not there do nothing.
    Answering({}, [&] {
        editor->ExecuteVerb(3);
        editor->ExecuteVerb(-1);
    });
    EXPECT_TRUE(Shown.empty());
}

TEST_F(TGlotterEditorTest, TheAboutBoxComesFromTheCommandTheDoubleClickAndTheProperty)
{
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"command 0", [&] { ComponentEditor()->ExecuteVerb(0); }},
        {"double click", [&] { ComponentEditor()->Edit(); }},
        {"About property", [&] { PropertyEditor("About")->Edit(); }},
    };
    for (const auto& [way, act] : ways) {
        SCOPED_TRACE(way);
        Shown.clear();
        // One answer for one box: a way that opens nothing leaves the answer over, and a second
        // box finds none, so both fail.
        Answering({AboutBox()}, act);
        EXPECT_EQ(Shown, (std::vector<AnsiString> {"TMessageForm"}));
    }
}

TEST_F(TGlotterEditorTest, HelpShowsTheComponentEditorsTopicAndKeepsTheApplicationsHelpFile)
{
    Application->SetHelpFile("demo.hlp");
    const int topics = HeadlessWidgetset()->HelpTopicsShown();
    Answering({}, [&] { ComponentEditor()->ExecuteVerb(1); });
    EXPECT_EQ(HeadlessWidgetset()->HelpTopicsShown(), topics + 1);
    EXPECT_EQ(Application->LastHelpFile(), "GLOTTER.HLP");
    EXPECT_EQ(Application->LastHelpContext(), 10);
    EXPECT_EQ(HeadlessWidgetset()->HelpTitleShown(), "Glotter: the component editor");
    EXPECT_EQ(Application->HelpFile(), "demo.hlp");
    Application->SetHelpFile("");
}

TEST_F(TGlotterEditorTest, HelpThatFailsStillGivesTheHelpFileBack)
{
    Application->SetHelpFile("demo.hlp");
    AnsiString fileDuringHelp;
    Application->OnHelp = [&](WORD Command, int Data, bool& CallHelp) -> bool {
        // Noted before the throw, to show that the help file had been switched when the call
        // failed and so really had to be given back.
        fileDuringHelp = Application->HelpFile();
        throw Exception("No help today");
    };
    EXPECT_THROW(ComponentEditor()->ExecuteVerb(1), Exception);
    // The handler refers to a local of this test, so it must be gone before the test returns.
    Application->OnHelp = nullptr;
    EXPECT_EQ(fileDuringHelp, "GLOTTER.HLP");
    EXPECT_EQ(Application->HelpFile(), "demo.hlp");
    Application->SetHelpFile("");
}

// The Language Editor opens on the component itself, with no hidden languages,
// from the command and from the Languages property; with nothing in the store it
// does not open.
TEST_F(TGlotterEditorTest, EditLanguagesOpensTheEditorUnlessTheStoreIsEmpty)
{
    ASSERT_TRUE(G->AddLanguage("Deutsch", nullptr));
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"command 2", [&] { ComponentEditor()->ExecuteVerb(2); }},
        {"Languages property", [&] { PropertyEditor("Languages")->Edit(); }},
    };
    for (const auto& [way, act] : ways) {
        SCOPED_TRACE(way);
        Shown.clear();
        TGlotter* edited = nullptr;
        // Starts as a non-null pointer, so the later check against nullptr passes only if the
        // answer ran and read the editor's field.
        TStrings* hidden = G->Items();
        Answering({[&](TCustomForm* Form) {
            auto* editor = dynamic_cast<TLangEditorForm*>(Form);
            ASSERT_NE(editor, nullptr);
            edited = editor->FGlotter;
            hidden = editor->FHiddenLanguages;
            CloseModal(Form, mrCancel);
        }},
            act);
        EXPECT_EQ(Shown, (std::vector<AnsiString> {"TLangEditorForm"}));
        EXPECT_EQ(edited, G);
        EXPECT_EQ(hidden, nullptr);
        EXPECT_EQ(FDesigner->ModifiedCount(), 0);
    }

    // Language entries and texts share this list, so it is emptied down to the last record. The
    // pointer is fetched before Delete takes it out of the list, and the record is released after
    // that.
    while (G->Languages()->Count() > 0) {
        PLangText entry = G->Languages()->Items(0);
        G->Languages()->Delete(0);
        G->DisposeLangText(entry);
    }
    ASSERT_EQ(G->Languages()->Count(), 0);
    const int forms = Screen->FormCount();
    for (const auto& [way, act] : ways) {
        SCOPED_TRACE(way);
        Shown.clear();
        Answering({}, act);
        EXPECT_TRUE(Shown.empty());
        EXPECT_EQ(Screen->FormCount(), forms);
    }
}

TEST_F(TGlotterEditorTest, AtRunTimeTheEditorSeesTheFirstLanguageAndTheChosenOneComesBack)
{
    FForm->SetDesigning(false);
    auto* label = new TLabel(FForm);
    label->SetName("Label1");
    label->SetParent(FForm);
    label->SetCaption("Name");
    ASSERT_TRUE(G->AddLanguage("Deutsch", nullptr));
    ASSERT_TRUE(G->AddLanguage("Svenska", nullptr));
    AddLanguageText(G, "Deutsch", "Label1", "Caption", "Vorname");
    AddLanguageText(G, "Svenska", "Label1", "Caption", "Namn");
    G->UpdateLanguages();
    G->UpdateDesignProperties();
    G->UpdateList(false);
    // Choosing Deutsch puts its text on the label, so the editor is opened while a language other
    // than the first is applied.
    ChooseItem(G, G->Items()->IndexOf("Deutsch"));
    ASSERT_EQ(label->Caption(), "Vorname");

    AnsiString seen;
    Answering({[&](TCustomForm* Form) {
        // Read while the editor is open: the first language is applied then, so the label shows
        // Name and not Vorname.
        seen = label->Caption();
        CloseModal(Form, mrCancel);
    }},
        [&] { ComponentEditor()->ExecuteVerb(2); });
    EXPECT_EQ(seen, "Name");
    EXPECT_EQ(label->Caption(), "Vorname");
    ASSERT_NE(G->SelectedLanguage(), nullptr);
    EXPECT_EQ(G->SelectedLanguage()->Text, "Deutsch");
    EXPECT_EQ(G->CurrentLanguage(), "Deutsch");
}

} // namespace
