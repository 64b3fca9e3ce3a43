/*
 * Checks the TGlotter as a language selector: its own item list, the list controls and menus it
 * adopts through AdoptOn, and its behavior in the designer. A test loads a form with one control
 * of each adoptable kind, picks a language with ChooseItem or a menu click, and looks at the
 * caption of Button1 to see whether the form was translated. The Selector fixture records
 * translations and change events in two vectors, which show how often and in which order things
 * happened.
 */
#include <functional>
#include <ostream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PassFixture.h"
#include "platform/classes/Strings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/HeadlessWidgetset.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/ModalHandler.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Tabs.h"

using namespace passfixture;
using testing::ElementsAre;

namespace {

// English has no row here: its caption OK is the one in the form text. The Hint row belongs to the
// TGlotter itself and tells whether a refill reapplied its own texts.
const std::vector<TText> Captions = {
    {1, "Button1", "Caption", -1, "Los"},
    {2, "Button1", "Caption", -1, "Kör"},
    {2, "Glotter1", "Hint", -1, "Språk"},
};

// A form with every kind of control a TGlotter can adopt, and its TGlotter.
AnsiString SelectorForm(const AnsiString& GlotterExtra, const AnsiString& DefaultLanguage = "")
{
    // LangItem and its child OldItem stand in the menu beforehand, so that adopting either the
    // menu or the item has an entry to displace.
    return R"(object SelectorForm: TSelectorForm
  object Button1: TButton
    Caption = 'OK'
  end
  object ListBox1: TListBox
  end
  object TabSet1: TTabSet
  end
  object ComboBox1: TComboBox
    Style = csDropDownList
  end
  object RadioGroup1: TRadioGroup
    Height = 100
  end
  object MainMenu1: TMainMenu
    object LangItem: TMenuItem
      Caption = 'Language'
      object OldItem: TMenuItem
        Caption = 'Old'
      end
    end
  end
)" + GlotterObject(ThreeLanguages, Captions, DefaultLanguage, GlotterExtra)
        + "end\n";
}

std::vector<AnsiString> Lines(const TStrings* List)
{
    std::vector<AnsiString> lines;
    for (int i = 0; i < List->Count(); ++i)
        lines.push_back(List->Get(i));
    return lines;
}

class Selector : public testing::Test {
protected:
    void Load(const AnsiString& GlotterExtra, const AnsiString& DefaultLanguage = "")
    {
        Form = Forms.Load(SelectorForm(GlotterExtra, DefaultLanguage));
        Glotter = GlotterOf(Form);
        // A failed assertion leaves Load alone and not the calling test.
        ASSERT_NE(Glotter, nullptr);
        // The handlers are attached after loading, so whatever the form triggers while it is read
        // is not recorded.
        Glotter->OnTranslate
            = [this](TObject*, const AnsiString& Language) { Translations.push_back(Language); };
        // Stores the caption as it is at the moment of the event. The old caption means that the
        // handler ran before the translation, the new one that it ran after.
        Glotter->SetOnChange([this](TObject* Sender) {
            EXPECT_EQ(Sender, Glotter);
            CaptionsAtChange.push_back(Caption());
        });
    }

    template<class T> T* Get(const AnsiString& Name) { return Find<T>(Form, Name); }
    AnsiString Caption() { return Get<TButton>("Button1")->Caption(); }

    TForms Forms;
    TCustomForm* Form = nullptr;
    TGlotter* Glotter = nullptr;
    std::vector<AnsiString> Translations;
    std::vector<AnsiString> CaptionsAtChange;
};

TEST_F(Selector, ListsTheLanguagesWithTheirEntriesAndTheFilterHidesSomeIgnoringCase)
{
    Load("");
    EXPECT_THAT(Lines(Glotter->Items()), ElementsAre("English", "Deutsch", "Svenska"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Glotter->ItemLanguage(i), Glotter->Languages()->Items(i)) << i;
    // The indexes just outside the list on both sides give nullptr.
    EXPECT_EQ(Glotter->ItemLanguage(-1), nullptr);
    EXPECT_EQ(Glotter->ItemLanguage(3), nullptr);

    TStringList filter;
    filter.Add("deutsch");
    Glotter->SetLangFilter(&filter);
    EXPECT_THAT(Lines(Glotter->Items()), ElementsAre("English", "Svenska"));
    // With Deutsch hidden, Svenska moves from index 2 to 1, so an item index must be turned into a
    // language through ItemLanguage and not by its place in the store.
    EXPECT_EQ(Glotter->ItemLanguage(1)->Text, "Svenska");
    // Filtered out of the list, the language can still be asked for.
    EXPECT_TRUE(Glotter->Translate("Deutsch", false));
    EXPECT_EQ(Caption(), "Los");
}

TEST_F(Selector, PickingALanguageTranslatesAfterTheApplicationHandlerAndTellsTheOtherForms)
{
    Load("");
    TCustomForm* other = Forms.Load(SelectorForm(""));
    ChooseItem(Glotter, 2);
    EXPECT_EQ(Caption(), "Kör");
    // The handler still saw OK, so for a pick in the component's own list OnChange comes before
    // the translation.
    EXPECT_EQ(CaptionsAtChange, std::vector<AnsiString> {"OK"});
    EXPECT_EQ(Translations, std::vector<AnsiString> {"Svenska"});
    // The second form is examined after the message queue has been processed. Its own translation
    // does not appear in Translations, because the handlers are attached to the first form's
    // TGlotter.
    Application->ProcessMessages();
    EXPECT_EQ(GlotterOf(other)->CurrentLanguage(), "Svenska");
    EXPECT_EQ(Find<TButton>(other, "Button1")->Caption(), "Kör");

    // Picking the current language again translates nothing.
    ChooseItem(Glotter, 2);
    EXPECT_EQ(Translations.size(), 1u);
}

TEST_F(Selector, ARefillAfterTheSelectedLanguageWasDeletedFallsBackToTheDefault)
{
    Load("");
    Glotter->SetItemIndex(1);
    ASSERT_TRUE(Glotter->DeleteLanguage("Deutsch"));
    Glotter->UpdateList(false);
    EXPECT_THAT(Lines(Glotter->Items()), ElementsAre("English", "Svenska"));
    // Index 1 still exists and now means Svenska. The selection follows the language and not the
    // position, so it returns to English.
    EXPECT_EQ(Glotter->ItemIndex(), 0);
}

// Svenska is selected, whose Hint row reads Språk. UpdateList(false) keeps the hint set by hand,
// while UpdateList(true) puts the stored one back.
TEST_F(Selector, ARefillReappliesTheComponentsOwnTextsOnlyWhenAsked)
{
    Load("");
    Glotter->SetItemIndex(2);
    Glotter->SetHint("none");
    Glotter->UpdateList(false);
    EXPECT_EQ(Glotter->Hint(), "none");
    EXPECT_EQ(Glotter->ItemIndex(), 2);
    Glotter->UpdateList(true);
    EXPECT_EQ(Glotter->Hint(), "Språk");
}

TEST_F(Selector, WithoutASelectionTheDefaultLanguageIsSelectedByItsExactName)
{
    Load("", "Deutsch");
    EXPECT_EQ(Glotter->ItemIndex(), 1);
    Glotter->SetItemIndex(-1);
    Glotter->UpdateList(false);
    EXPECT_EQ(Glotter->ItemIndex(), 1);
    // The case must match here, unlike in the language filter: deutsch finds no item, and the
    // index stays -1.
    Glotter->SetDefaultLanguage("deutsch");
    Glotter->SetItemIndex(-1);
    Glotter->UpdateList(false);
    EXPECT_EQ(Glotter->ItemIndex(), -1);
}

// An icon belongs to a language, not to a place in the list. With Deutsch filtered out, index 1 is
// Svenska and must not show the red icon; once the filter is empty again, the icon returns with
// Deutsch.
TEST_F(Selector, ARefillClearsTheIconOfAnItemWhoseLanguageHasNone)
{
    Load("");
    TIcon red;
    red.SetRaster(TRasterImage(32, 32, TRgba {255, 0, 0, 255}));
    ASSERT_TRUE(Glotter->AddIcon("Deutsch", &red));
    ASSERT_NE(Glotter->GetIcon(1), nullptr);

    TStringList filter;
    filter.Add("Deutsch");
    Glotter->SetLangFilter(&filter);
    EXPECT_EQ(Glotter->Items()->Get(1), "Svenska");
    EXPECT_EQ(Glotter->GetIcon(1), nullptr);

    filter.Clear();
    Glotter->SetLangFilter(&filter);
    ASSERT_NE(Glotter->GetIcon(1), nullptr);
    EXPECT_EQ(Glotter->GetIcon(1)->ToRaster(), red.ToRaster());
}

// -------------------------------------------------------------- adopted lists

struct TAdoptedList {
    const char* Name;
    // The controls share no common access to their lists, so each case brings functions that fetch
    // the list and the selected index.
    std::function<TStrings*(TComponent*)> List;
    std::function<int(TComponent*)> Selected;
};

// The casts are unchecked: a name must stand for a control of exactly that class in SelectorForm.
const TAdoptedList AdoptedLists[] = {
    {"ListBox1", [](TComponent* C) { return static_cast<TListBox*>(C)->Items(); },
        [](TComponent* C) { return static_cast<TListBox*>(C)->ItemIndex(); }},
    {"TabSet1", [](TComponent* C) { return static_cast<TTabSet*>(C)->Tabs(); },
        [](TComponent* C) { return static_cast<TTabSet*>(C)->TabIndex(); }},
    {"ComboBox1", [](TComponent* C) { return static_cast<TComboBox*>(C)->Items(); },
        [](TComponent* C) { return static_cast<TComboBox*>(C)->ItemIndex(); }},
    {"RadioGroup1", [](TComponent* C) { return static_cast<TRadioGroup*>(C)->Items(); },
        [](TComponent* C) { return static_cast<TRadioGroup*>(C)->ItemIndex(); }},
};

// GoogleTest finds this function by its name and signature and uses it to show the parameter in
// messages.
void PrintTo(const TAdoptedList& Adopted, std::ostream* Out) { *Out << Adopted.Name; }

class SelectorAdoptedList : public Selector, public testing::WithParamInterface<TAdoptedList> { };

TEST_P(SelectorAdoptedList, ShowsTheLanguagesAndAClickTranslatesOnce)
{
    const TAdoptedList& adopted = GetParam();
    Load(AnsiString("    AdoptOn = ") + adopted.Name + "\n    Visible = True\n");
    TControl* control = Get<TControl>(adopted.Name);
    ASSERT_NE(control, nullptr);
    // The form text sets Visible to True, so adoption is what hides the component.
    EXPECT_FALSE(Glotter->Visible());
    TStrings* list = adopted.List(control);
    EXPECT_THAT(Lines(list), ElementsAre("English", "Deutsch", "Svenska"));
    // The adopted list carries the same objects as the component's own list, in the same order.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list->Objects(i), Glotter->Items()->Objects(i)) << i;
    EXPECT_EQ(adopted.Selected(control), 0);
    CaptionsAtChange.clear();

    ChooseItem(control, 2);
    EXPECT_EQ(Caption(), "Kör");
    EXPECT_EQ(Translations, std::vector<AnsiString> {"Svenska"});
    // For a click in an adopted control the handler already sees the translated caption, the
    // reverse of a pick in the component's own list.
    EXPECT_EQ(CaptionsAtChange, std::vector<AnsiString> {"Kör"});
    EXPECT_EQ(Glotter->ItemIndex(), 2);
    EXPECT_EQ(adopted.Selected(control), 2);
    EXPECT_THAT(Lines(list), ElementsAre("English", "Deutsch", "Svenska"));

    // Returning to the design language counts as a translation as well.
    ChooseItem(control, 0);
    EXPECT_EQ(Caption(), "OK");
    EXPECT_EQ(Translations.size(), 2u);
}

TEST_P(SelectorAdoptedList, ALanguageDeletedSinceTheLastFillCannotBeChosen)
{
    const TAdoptedList& adopted = GetParam();
    Load(AnsiString("    AdoptOn = ") + adopted.Name + "\n");
    TControl* control = Get<TControl>(adopted.Name);
    ASSERT_TRUE(Glotter->DeleteLanguage("Deutsch"));
    // Deleting a language does not refill the adopted list, so the stale item is still there to be
    // clicked. The click must then neither translate nor change the form.
    ASSERT_EQ(adopted.List(control)->Get(1), "Deutsch");
    ChooseItem(control, 1);
    EXPECT_TRUE(Translations.empty());
    EXPECT_EQ(Caption(), "OK");
}

// Runs both parameterized tests for each control and names the runs after it. GoogleTest accepts
// only letters, digits and underscores in such names, which the control names satisfy.
INSTANTIATE_TEST_SUITE_P(Controls, SelectorAdoptedList, testing::ValuesIn(AdoptedLists),
    [](const testing::TestParamInfo<TAdoptedList>& Info) { return AnsiString(Info.param.Name); });

// Counts how often the headless view was told of changed items. A control without a view gives 0,
// which looks the same as one that was never refilled, so a test should make sure that the view
// exists.
size_t ItemsChanges(const TControl* Control)
{
    const THeadlessView* view = HeadlessWidgetset()->View(Control);
    return view ? static_cast<size_t>(std::count(view->Changes.begin(), view->Changes.end(), vcItems)) : 0;
}

TEST_F(Selector, AnAdoptedRadioGroupIsNotRefilledDuringItsOwnClick)
{
    Load("    AdoptOn = RadioGroup1\n");
    auto* group = Get<TRadioGroup>("RadioGroup1");
    // The view is needed before the click, or the two counts would agree without proving anything.
    Form->HandleNeeded();
    ASSERT_NE(HeadlessWidgetset()->View(group), nullptr);
    size_t refills = ItemsChanges(group);
    ChooseItem(group, 1);
    EXPECT_EQ(Caption(), "Los");
    EXPECT_EQ(Translations, std::vector<AnsiString> {"Deutsch"});
    EXPECT_EQ(ItemsChanges(group), refills);
    EXPECT_EQ(group->ItemIndex(), 1);
    // Outside its click the radio group is refilled like any adopted list.
    Glotter->UpdateList(false);
    EXPECT_GT(ItemsChanges(group), refills);
}

// -------------------------------------------------------------- adopted menus

struct TMenuState {
    AnsiString Caption;
    bool RadioItem;
    bool Checked;
    // Comparing whole states lets a test check order, captions and check marks of a menu at once.
    bool operator==(const TMenuState&) const = default;
};

// Takes the direct sub-items and does not descend into theirs.
std::vector<TMenuState> MenuStates(const TMenuItem* Menu)
{
    std::vector<TMenuState> states;
    for (int i = 0; i < Menu->Count(); ++i)
        states.push_back({Menu->Items(i)->Caption(), Menu->Items(i)->RadioItem(), Menu->Items(i)->Checked()});
    return states;
}

TEST_F(Selector, AnAdoptedMainMenuListsTheLanguagesInReverseOrderWithTheCurrentOneChecked)
{
    Load("    AdoptOn = MainMenu1\n");
    TMenuItem* top = Get<TMainMenu>("MainMenu1")->Items();
    // The languages replace the former top-level entries. They are radio items, and exactly one is
    // checked.
    EXPECT_EQ(MenuStates(top),
        (std::vector<TMenuState> {
            {"Svenska", true, false}, {"Deutsch", true, false}, {"English", true, true}}));
    // The old item is taken out, not freed.
    auto* old = Get<TMenuItem>("LangItem");
    // The form still finds the item by name, while its parent is gone.
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->Parent(), nullptr);
    CaptionsAtChange.clear();

    // Index 1 is the middle one of three and so means Deutsch in either order.
    top->Items(1)->Click();
    EXPECT_EQ(Caption(), "Los");
    EXPECT_EQ(CaptionsAtChange, std::vector<AnsiString> {"Los"});
    EXPECT_EQ(MenuStates(top),
        (std::vector<TMenuState> {
            {"Svenska", true, false}, {"Deutsch", true, true}, {"English", true, false}}));
    // A click on the language already checked adds no translation.
    top->Items(1)->Click();
    EXPECT_EQ(Translations.size(), 1u);
}

TEST_F(Selector, AnAdoptedMenuItemGetsTheLanguagesAsItsSubItems)
{
    Load("    AdoptOn = LangItem\n");
    auto* item = Get<TMenuItem>("LangItem");
    // The top level is untouched when an item is adopted; the exchange takes place one level
    // below.
    EXPECT_EQ(Get<TMainMenu>("MainMenu1")->Items()->Count(), 1);
    EXPECT_EQ(MenuStates(item),
        (std::vector<TMenuState> {
            {"Svenska", true, false}, {"Deutsch", true, false}, {"English", true, true}}));
    EXPECT_EQ(Get<TMenuItem>("OldItem")->Parent(), nullptr);

    // The order is reversed, so index 0 is Svenska, the last language stored.
    item->Items(0)->Click();
    EXPECT_EQ(Caption(), "Kör");
    EXPECT_EQ(MenuStates(item)[0], (TMenuState {"Svenska", true, true}));
}

// -------------------------------------------------------------------- designer

TEST_F(Selector, InTheDesignerTheDesignLanguageIsShownAndPaintingRefillsTheList)
{
    Load("    AdoptOn = ListBox1\n");
    Form->SetDesigning(true);
    // In the designer the chosen index does not survive the refill: UpdateList goes back to item
    // 0, the design language, and the adopted list box follows.
    Glotter->SetItemIndex(2);
    Glotter->UpdateList(false);
    EXPECT_EQ(Glotter->ItemIndex(), 0);
    auto* listBox = Get<TListBox>("ListBox1");
    EXPECT_THAT(Lines(listBox->Items()), ElementsAre("English", "Deutsch", "Svenska"));
    EXPECT_EQ(listBox->ItemIndex(), 0);

    // The list is emptied so that its return can come from nothing but the paint message.
    Glotter->Items()->Clear();
    Glotter->Perform(WM_PAINT, 0, 0);
    EXPECT_THAT(Lines(Glotter->Items()), ElementsAre("English", "Deutsch", "Svenska"));
    EXPECT_EQ(Glotter->ItemIndex(), 0);
}

TEST_F(Selector, AtRunTimePaintingLeavesTheListAlone)
{
    Load("");
    // The counterpart of the designer case: without SetDesigning the emptied list stays empty
    // after a paint.
    Glotter->Items()->Clear();
    Glotter->Perform(WM_PAINT, 0, 0);
    EXPECT_EQ(Glotter->Items()->Count(), 0);
}

} // namespace
