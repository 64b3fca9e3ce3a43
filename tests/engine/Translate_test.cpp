/*
 * Checks how switching the language writes stored texts into the live controls of a form, and how
 * the form's original values come back. A form is loaded from text together with its entries,
 * `Translate` runs, and the properties are read from the controls. Further tests cover the events
 * around a pass, texts that cannot be written, and a component without a form. The two-form tests
 * follow a switch through the message queue, where another form takes it over only once the
 * message is handled.
 */
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PassFixture.h"
#include "platform/graphics/Font.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TabNotebk.h"
#include "platform/windows/MessageQueue.h"

using namespace passfixture;

namespace {

// A row holds language ID, component, property, object number and text. The object number is -1
// for a plain property, the index of a line or item in a list, or the number of a sub-property, as
// with the font. Swedish is left with few texts on purpose of comparison: a slot it lacks must
// show the design language.
const std::vector<TText> GermanAndSwedish = {
    {1, "Button1", "Caption", -1, "Los"},
    {1, "ListBox1", "Items", 0, "Eins"},
    {1, "ListBox1", "Items", 1, "Zwei"},
    {1, "ListBox1", "Items", 2, "Drei"},
    {1, "Label1", "Font", 3, "Courier New"},
    {1, "Label1", "Color", -1, "clRed"},
    {1, "Label1", "Alignment", -1, "taCenter"},
    {1, "Gauge1", "Level", -1, ""},
    {1, "Gauge1", "Letter", -1, "z"},
    {1, "Gauge1", "Ratio", -1, "2.25"},
    {1, "Gauge1", "Mode", -1, "pmBusy"},
    {1, "Gauge1", "Flags", -1, "5"},
    {1, "StatusBar1", "Panels", 0, "Bereit"},
    {1, "ListView1", "Columns", 0, "Vorname"},
    {1, "HeaderControl1", "Sections", 0, "Links"},
    {1, "DBGrid1", "Columns", 0, "Betrag"},
    {1, "Notebook1", "Pages", 0, "Seite"},
    {1, "TPassForm1", "Caption", -1, "Durchgang"},
    {1, "Glotter1", "#Greeting", -1, "Hallo"},
    {2, "Button1", "Caption", -1, "Kör"},
    {2, "Button1", "Hint", -1, "Tryck"},
    {2, "Label1", "Color", -1, "255"},
};

class TranslateTest : public ::testing::Test {
protected:
    // The form is loaded anew for each test, so a language switched in one test does not carry
    // over to the next.
    void SetUp() override
    {
        Form = Forms.Load(PassFormText(GlotterObject(ThreeLanguages, GermanAndSwedish)));
        Glotter = GlotterOf(Form);
    }

    template<class T> T* Get(const AnsiString& Name) { return Find<T>(Form, Name); }
    AnsiString Caption() { return Get<TButton>("Button1")->Caption(); }
    AnsiString Hint() { return Get<TButton>("Button1")->Hint(); }

    TForms Forms;
    TCustomForm* Form = nullptr;
    TGlotter* Glotter = nullptr;
};

// One row of a table: how to read a property back from the live form, and what it must read in the
// design language and in German. Values are turned into strings so that numbers, enumerations and
// texts share one type.
struct TSlotCheck {
    const char* Slot;
    std::function<AnsiString(TCustomForm*)> Read;
    AnsiString Designed;
    AnsiString German;
};

// The table below is built before a form exists, so its readers receive the form as an argument
// and cannot use the fixture's `Get`.
template<class T> T* Named(TCustomForm* Form, const char* Name) { return Find<T>(Form, Name); }

// The rows differ in how the text is converted: a constant name or enumeration name becomes its
// value, "5" becomes the bits of a set, and the empty text for Level becomes 0 and not the
// designed 7.
const TSlotCheck SlotChecks[] = {
    {"caption", [](TCustomForm* F) { return Named<TButton>(F, "Button1")->Caption(); }, "OK", "Los"},
    {"list line", [](TCustomForm* F) { return Named<TListBox>(F, "ListBox1")->Items()->Strings(1); }, "Two",
        "Zwei"},
    {"font name", [](TCustomForm* F) { return Named<TLabel>(F, "Label1")->Font()->Name(); }, "Arial",
        "Courier New"},
    {"color", [](TCustomForm* F) { return IntToStr(Named<TLabel>(F, "Label1")->Color()); },
        IntToStr(clBtnFace), IntToStr(clRed)},
    {"enumeration", [](TCustomForm* F) { return IntToStr(Named<TLabel>(F, "Label1")->Alignment()); },
        IntToStr(taLeftJustify), IntToStr(taCenter)},
    {"empty integer", [](TCustomForm* F) { return IntToStr(Named<TPassGauge>(F, "Gauge1")->Level); }, "7",
        "0"},
    {"character", [](TCustomForm* F) { return AnsiString(1, Named<TPassGauge>(F, "Gauge1")->Letter); }, "q",
        "z"},
    {"float", [](TCustomForm* F) { return FloatToStr(Named<TPassGauge>(F, "Gauge1")->Ratio()); }, "0.5",
        "2.25"},
    {"named enumeration", [](TCustomForm* F) { return IntToStr(Named<TPassGauge>(F, "Gauge1")->Mode); },
        IntToStr(pmIdle), IntToStr(pmBusy)},
    {"set", [](TCustomForm* F) { return IntToStr(Named<TPassGauge>(F, "Gauge1")->Flags.Bits()); }, "0", "5"},
    {"status panel",
        [](TCustomForm* F) {
            return Named<TStatusBar>(F, "StatusBar1")->Panels()->ItemAs<TStatusPanel>(0)->Text();
        },
        "Ready", "Bereit"},
    {"list column",
        [](TCustomForm* F) {
            return Named<TListView>(F, "ListView1")->Columns()->ItemAs<TListColumn>(0)->Caption();
        },
        "Name", "Vorname"},
    {"header section",
        [](TCustomForm* F) {
            return Named<THeaderControl>(F, "HeaderControl1")->Sections()->ItemAs<THeaderSection>(0)->Text();
        },
        "Left", "Links"},
    {"grid column title",
        [](TCustomForm* F) {
            return Named<TDBGrid>(F, "DBGrid1")->Columns()->ItemAs<TColumn>(0)->Title()->Caption();
        },
        "Amount", "Betrag"},
    {"form caption", [](TCustomForm* F) { return F->Caption(); }, "Pass", "Durchgang"},
};

TEST_F(TranslateTest, SwitchesEverySlotKindToAnotherLanguageAndBack)
{
    ASSERT_TRUE(Glotter->Translate("Deutsch", false));
    for (const TSlotCheck& check : SlotChecks)
        EXPECT_EQ(check.Read(Form), check.German) << check.Slot;
    EXPECT_EQ(Glotter->CurrentLanguage(), "Deutsch");
    ASSERT_NE(Glotter->SelectedLanguage(), nullptr);
    EXPECT_EQ(Glotter->SelectedLanguage()->Text, "Deutsch");

    // The rows above have none for language 0, so the way back depends on the values the form was
    // designed with.
    ASSERT_TRUE(Glotter->Translate("English", false));
    for (const TSlotCheck& check : SlotChecks)
        EXPECT_EQ(check.Read(Form), check.Designed) << check.Slot;
}

TEST_F(TranslateTest, FontNameIsSubPropertyThreeOfTheFont)
{
    PLangText entry = FindText(Glotter, 1, "Label1", "Font", 3);
    ASSERT_NE(entry, nullptr);
    TObject* font = Get<TLabel>("Label1")->Font();
    PPropInfo name = Glotter->GetSubPropInfo(entry, font);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Name, "Name");
    // The object number of a sub-property is its index in the class's property list. Entry 3 of
    // the font's list is Name, so a change in that order would make stored numbers point
    // elsewhere.
    EXPECT_EQ(GetPropList(TFont::StaticClass(), tkProperties)[3], name);
}

TEST_F(TranslateTest, TheNotebookPageListIsLeftAlone)
{
    ASSERT_TRUE(Glotter->Translate("Deutsch", false));
    // German has the text "Seite" for this page. It is passed over without making the pass fail.
    EXPECT_EQ(Get<TTabbedNotebook>("Notebook1")->Pages()->Strings(0), "Default");
}

TEST_F(TranslateTest, SlotsALanguageLacksShowTheDesignLanguage)
{
    ASSERT_TRUE(Glotter->Translate("Svenska", false));
    EXPECT_EQ(Caption(), "Kör");
    EXPECT_EQ(Hint(), "Tryck");
    // The Swedish text is "255", which is the value of `clRed`; the German one names the constant.
    EXPECT_EQ(Get<TLabel>("Label1")->Color(), clRed); // by number
    EXPECT_EQ(Get<TListBox>("ListBox1")->Items()->Strings(0), "One");

    ASSERT_TRUE(Glotter->Translate("Deutsch", false));
    EXPECT_EQ(Caption(), "Los");
    // German has no Hint. The design text must replace the Swedish "Tryck", which would otherwise
    // stay from the previous pass.
    EXPECT_EQ(Hint(), "Press");
}

TEST_F(TranslateTest, TextsInAnotherOrderThanTheDesignLanguagesAreAllFoundDone)
{
    AddText(Glotter, {2, "ListBox1", "Items", 2, "Tre"});
    AddText(Glotter, {2, "ListBox1", "Items", 0, "Ett"});
    Glotter->UpdateLanguages();
    ASSERT_TRUE(Glotter->Translate("Svenska", false));
    TStrings* items = Get<TListBox>("ListBox1")->Items();
    EXPECT_EQ(items->Strings(0), "Ett");
    EXPECT_EQ(items->Strings(1), "Two");
    EXPECT_EQ(items->Strings(2), "Tre");
    EXPECT_EQ(Caption(), "Kör");
}

TEST_F(TranslateTest, AStoreWithGapsIsTranslatedAndCaptured)
{
    for (int i = 0; i < 200; ++i)
        AddText(Glotter, {2, "Glotter1", "#Key" + IntToStr(i), -1, "Text"});
    AddText(Glotter, {1, "Button1", "Hint", -1, "Drücken"});
    Glotter->UpdateLanguages();
    ASSERT_TRUE(Glotter->EmptyLanguage("Svenska")); // leaves its slots empty
    ASSERT_GE(Glotter->Languages()->IndexOf(nullptr), 0);
    // The design values are captured while the store has null slots; the later return to "Press"
    // shows that the capture worked.
    Glotter->UpdateDesignProperties();
    ASSERT_TRUE(Glotter->Translate("Deutsch", false));
    EXPECT_EQ(Caption(), "Los");
    EXPECT_EQ(Hint(), "Drücken");
    ASSERT_TRUE(Glotter->Translate("English", false));
    EXPECT_EQ(Hint(), "Press");
}

TEST_F(TranslateTest, UserStringsAreNeverWrittenAndDoNotFail)
{
    PLangText greeting = FindText(Glotter, 1, "Glotter1", "#Greeting");
    ASSERT_NE(greeting, nullptr);
    // A user string belongs to no property, so writing it directly answers false. The pass below
    // still succeeds, so it must skip such entries and not count them as failures.
    EXPECT_FALSE(Glotter->SetStringOfProp(greeting));
    ASSERT_TRUE(Glotter->Translate("Deutsch", false));
    EXPECT_EQ(Glotter->GetString("Greeting"), "Hallo");
}

TEST_F(TranslateTest, TheCurrentLanguageOrDesignTimeDoNothing)
{
    int events = 0;
    Glotter->OnTranslate = [&](TObject*, const AnsiString&) { ++events; };
    Glotter->OnTranslated = [&](TObject*, const AnsiString&, bool) { ++events; };
    // Notification is requested with true, yet nothing may be posted, because the form already
    // shows this language.
    EXPECT_FALSE(Glotter->Translate("English", true));
    EXPECT_FALSE(HasPostedMessages());

    // In design mode a switch would overwrite the designed values, so the call must leave the
    // caption alone and fire neither event.
    Glotter->SetDesigning(true);
    EXPECT_FALSE(Glotter->Translate("Deutsch", true));
    EXPECT_EQ(Caption(), "OK");
    EXPECT_EQ(events, 0);
    Glotter->SetDesigning(false);
}

TEST_F(TranslateTest, EventsSurroundThePassAndTheCursorIsTheHourglassWhileItWrites)
{
    AnsiString captionBefore;
    std::vector<std::pair<AnsiString, bool>> reported;
    Glotter->OnTranslate = [&](TObject* Sender, const AnsiString& Language) {
        EXPECT_EQ(Sender, Glotter);
        EXPECT_EQ(Language, "Deutsch");
        // The caption is recorded inside the event to show that `OnTranslate` runs before the
        // first write; it must still be "OK".
        captionBefore = Caption();
    };
    Glotter->OnTranslated = [&](TObject* Sender, const AnsiString& Language, bool Successful) {
        EXPECT_EQ(Caption(), "Los");
        reported.emplace_back(Language, Successful);
    };
    // A cursor other than the default shows that the previous one is restored and not simply
    // reset. The gauge notes which cursor was set while it was written.
    Screen->SetCursor(crCross);
    EXPECT_TRUE(Glotter->Translate("Deutsch", false));
    EXPECT_EQ(Get<TPassGauge>("Gauge1")->CursorWhileWritten, crHourGlass);
    EXPECT_EQ(Screen->Cursor(), crCross);
    // `Screen` is shared by the whole program, so the cursor is put back for the tests that
    // follow.
    Screen->SetCursor(crDefault);
    EXPECT_EQ(captionBefore, "OK");
    EXPECT_THAT(reported, ::testing::ElementsAre(std::make_pair(AnsiString("Deutsch"), true)));
}

TEST_F(TranslateTest, AnUnknownLanguageWritesNothingButStillReports)
{
    std::vector<bool> reported;
    Glotter->OnTranslated
        = [&](TObject*, const AnsiString&, bool Successful) { reported.push_back(Successful); };
    // The failure is reported twice, by the result and by `OnTranslated`, and the current language
    // stays what it was.
    EXPECT_FALSE(Glotter->Translate("Klingon", false));
    EXPECT_THAT(reported, ::testing::ElementsAre(false));
    EXPECT_EQ(Glotter->CurrentLanguage(), "English");
    EXPECT_EQ(Caption(), "OK");
}

// One text that cannot be written, with a reader for its target and the value that must still be
// there afterwards.
struct TBadText {
    const char* Why;
    TText Text;
    std::function<AnsiString(TCustomForm*)> Read;
    AnsiString Kept;
};

const TBadText BadTexts[] = {
    {"line beyond the list", {3, "ListBox1", "Items", 5, "Sechs"},
        [](TCustomForm* F) { return Named<TListBox>(F, "ListBox1")->Items()->Text(); }, "One\nTwo\nThree\n"},
    {"item beyond the collection", {3, "StatusBar1", "Panels", 1, "Zwei"},
        [](TCustomForm* F) { return IntToStr(Named<TStatusBar>(F, "StatusBar1")->Panels()->Count()); }, "1"},
    {"no number", {3, "Gauge1", "Level", -1, "viele"},
        [](TCustomForm* F) { return IntToStr(Named<TPassGauge>(F, "Gauge1")->Level); }, "7"},
    {"no colour", {3, "Label1", "Color", -1, "clNoSuchColour"},
        [](TCustomForm* F) { return IntToStr(Named<TLabel>(F, "Label1")->Color()); }, IntToStr(clBtnFace)},
    {"unknown enumeration name", {3, "Gauge1", "Mode", -1, "pmAsleep"},
        [](TCustomForm* F) { return IntToStr(Named<TPassGauge>(F, "Gauge1")->Mode); }, IntToStr(pmIdle)},
    {"no float", {3, "Gauge1", "Ratio", -1, "half"},
        [](TCustomForm* F) { return FloatToStr(Named<TPassGauge>(F, "Gauge1")->Ratio()); }, "0.5"},
};

TEST(TranslateFailures, ATextThatCannotBeWrittenFailsThePassAndTheRestIsWritten)
{
    for (const TBadText& bad : BadTexts) {
        TForms forms;
        // A new form for each row keeps one failure from affecting the next. The good caption
        // shares the language with the bad text, so the test can tell a failed pass from an
        // aborted one.
        TCustomForm* form = forms.Load(PassFormText(GlotterObject(
            {{0, "English"}, {3, "Fehler"}}, {{3, "Button1", "Caption", -1, "Gut"}, bad.Text})));
        TGlotter* glotter = GlotterOf(form);
        std::vector<bool> reported;
        glotter->OnTranslated
            = [&](TObject*, const AnsiString&, bool Successful) { reported.push_back(Successful); };

        EXPECT_FALSE(glotter->Translate("Fehler", false)) << bad.Why;
        EXPECT_THAT(reported, ::testing::ElementsAre(false)) << bad.Why;
        EXPECT_EQ(bad.Read(form), bad.Kept) << bad.Why;
        EXPECT_EQ(Find<TButton>(form, "Button1")->Caption(), "Gut") << bad.Why;
    }
}

TEST(TranslateForms, GetFormClassNameIsTheClassThatDerivesFromTForm)
{
    TForms forms;
    TCustomForm* form = forms.Load("object Derived: TPassForm2\nend\n");
    auto* glotter = new TGlotter(form);
    glotter->SetName("Glotter1");
    EXPECT_EQ(form->ClassName(), "TPassForm2");
    // The form is a `TPassForm2`, but the name asked for is that of its ancestor directly below
    // `TForm`. The section name puts the component's name behind it, so derived forms share one
    // section.
    EXPECT_EQ(glotter->GetFormClassName(), "TPassForm1");
    EXPECT_EQ(glotter->FormSectionName(), "TPassForm1Glotter1");
}

// Two forms, each with a TGlotter knowing English and Deutsch.
class TwoFormsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The message queue outlives a test, and leftovers would spoil the counts of handled
        // messages.
        ClearPostedMessages();
        First = Forms.Load(FormText("TPassFirstForm"));
        Second = Forms.Load(FormText("TPassSecondForm"));
        for (TCustomForm* form : {First, Second})
            GlotterOf(form)->OnTranslate = [this, form](TObject*, const AnsiString& Language) {
                Translations.push_back(form->ClassName() + " " + Language);
            };
    }

    static AnsiString FormText(const AnsiString& FormClass)
    {
        // The object name is the class name without its leading T: `TPassFirstForm` gives
        // "PassFirstForm".
        return "object " + FormClass.substr(1) + ": " + FormClass + "\n"
            + "  object Button1: TButton\n    Caption = 'OK'\n  end\n"
            + GlotterObject({{0, "English"}, {1, "Deutsch"}}, {{1, "Button1", "Caption", -1, "Los"}})
            + "end\n";
    }
    static AnsiString Caption(TCustomForm* Form) { return Find<TButton>(Form, "Button1")->Caption(); }

    TForms Forms;
    TCustomForm* First = nullptr;
    TCustomForm* Second = nullptr;
    std::vector<AnsiString> Translations;
};

TEST_F(TwoFormsTest, TheOtherFormFollowsOnceTheNotificationIsHandledAndDoesNotNotifyBack)
{
    // The second argument asks for other forms to be notified. That is done by a posted message,
    // so the second form still shows "OK" when the call returns.
    ASSERT_TRUE(GlotterOf(First)->Translate("Deutsch", true));
    EXPECT_EQ(Caption(First), "Los");
    EXPECT_EQ(Caption(Second), "OK");
    EXPECT_TRUE(HasPostedMessages());

    // One handled message means that the receiver switched without posting another; if it did, two
    // forms could keep notifying each other.
    EXPECT_EQ(ProcessPostedMessages(), 1); // the second form does not notify back
    EXPECT_EQ(Caption(Second), "Los");
    EXPECT_EQ(GlotterOf(Second)->CurrentLanguage(), "Deutsch");
    EXPECT_THAT(Translations, ::testing::ElementsAre("TPassFirstForm Deutsch", "TPassSecondForm Deutsch"));
}

TEST_F(TwoFormsTest, WithoutASelectionTheCurrentLanguageIsSent)
{
    TGlotter* first = GlotterOf(First);
    // Passing false keeps this switch from posting anything, so the second form can learn of it
    // only from `PostTranslate` below.
    ASSERT_TRUE(first->Translate("Deutsch", false));
    first->SetItemIndex(-1);
    // With no selection the argument does not matter: the current language, Deutsch, is what is
    // sent.
    first->PostTranslate("ignored");
    Application->ProcessMessages();
    EXPECT_EQ(Caption(Second), "Los");
}

TEST_F(TwoFormsTest, ANotificationToAFormFreedBeforeDeliveryIsDropped)
{
    ASSERT_TRUE(GlotterOf(First)->Translate("Deutsch", true));
    // The message is still waiting when its receiver is freed. Processing it must not reach the
    // dead form, and the log shows a translation for the first form alone.
    Forms.Free(Second);
    Application->ProcessMessages();
    EXPECT_FALSE(HasPostedMessages());
    EXPECT_THAT(Translations, ::testing::ElementsAre("TPassFirstForm Deutsch"));
}

TEST(TranslateWithoutOwner, AComponentWithoutAFormTranslatesNothing)
{
    TGlotter loose(nullptr);
    EXPECT_EQ(loose.OwnerForm(), nullptr);
    EXPECT_EQ(loose.GetFormClassName(), "");
    ASSERT_TRUE(loose.AddLanguage("Deutsch", nullptr));
    PLangText text = AddText(&loose, {1, "Button1", "Caption", -1, "Los"});
    loose.UpdateLanguages();
    // Without a form there is nothing to look Button1 up in, so the entry stays a property text
    // and is not marked invalid. It has no instance to write to either.
    EXPECT_EQ(text->Kind, rkProperty);
    EXPECT_EQ(text->Instance, nullptr);
    // Deutsch exists here, so the refusal is due to the missing form; the current language does
    // not change and nothing is posted.
    EXPECT_FALSE(loose.Translate("Deutsch", true));
    loose.PostTranslate("Deutsch");
    EXPECT_FALSE(HasPostedMessages());
    EXPECT_EQ(loose.CurrentLanguage(), "English");
}

} // namespace
