#pragma once
// Behaviour that every widgetset shows alike: the same test bodies run against
// the headless widgetset and the Qt one. A backend is a type with
//     class Scope;                                  installs the widgetset for its lifetime
//     static void Settle();                         lets the widgetset deliver and redraw
//     static AnsiString Shown(TControl*);           the text the user sees on a control
//     static std::vector<AnsiString> ShownMenu(TMenuItem*);
//                                                   the sub-items the user sees: caption, then
//                                                   " (o)" for a radio item, " *" when checked
//     static void Choose(TControl*, int Index);     the user picks an item of a list control
//     static void ChooseMenuItem(TMenuItem*);       the user chooses a shown menu item
//     static bool ShownAsWindow(TCustomForm*);      the form is a window on the screen
// A test program instantiates the suite for its backends:
//     INSTANTIATE_TYPED_TEST_SUITE_P(Name, WidgetsetBehaviour, testing::Types<A, B>);
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controls/Mbuttons.h"
#include "engine/Glotter.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/HeadlessWidgetset.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/ModalHandler.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WindowManager.h"

namespace behaviour {

struct TText {
    int LanguageID;
    AnsiString ComponentName;
    AnsiString PropName;
    AnsiString Text;
};

// LanguagesData as a form file writes it: the languages English (0), Deutsch (1)
// and Svenska (2), then the texts.
inline AnsiString LanguagesData(const std::vector<TText>& Texts)
{
    AnsiString hex;
    auto byte = [&hex](int Value) {
        static const char digits[] = "0123456789ABCDEF";
        hex += digits[(Value >> 4) & 0xF];
        hex += digits[Value & 0xF];
    };
    auto word = [&](int Value) {
        byte(Value & 0xFF);
        byte((Value >> 8) & 0xFF);
    };
    auto string = [&](const AnsiString& Text) {
        byte(static_cast<int>(Text.size()));
        for (char ch : Text)
            byte(static_cast<unsigned char>(ch));
    };
    string("35598");
    word(0);
    const char* const languages[] = {"English", "Deutsch", "Svenska"};
    for (int id = 0; id < 3; ++id) {
        word(1);
        word(rkLanguage);
        word(id);
        string(languages[id]);
        word(0);
    }
    word(0);
    for (const TText& text : Texts) {
        word(1);
        word(rkProperty);
        word(text.LanguageID);
        string(text.Text);
        string(text.ComponentName);
        string(text.PropName);
        word(0xFFFF);
    }
    word(0);
    return hex;
}

// The main form: a button, a check box, a language menu and its TGlotter, shown
// as a combo box; Extra goes into the TGlotter object.
inline AnsiString MainFormText(const AnsiString& Extra = "")
{
    return R"(object MainForm: TBehaviourMain
  Left = 20
  Top = 20
  Caption = 'Main'
  ClientHeight = 160
  ClientWidth = 300
  Menu = MainMenu1
  object Button1: TButton
    Left = 8
    Top = 8
    Width = 90
    Height = 25
    Caption = 'OK'
  end
  object CheckBox1: TCheckBox
    Left = 8
    Top = 40
    Width = 120
    Height = 17
    Caption = 'Loud'
  end
  object MainMenu1: TMainMenu
    object LanguageItem: TMenuItem
      Caption = '&Language'
    end
  end
  object Glotter1: TGlotter
    Left = 8
    Top = 70
    Width = 150
    Visible = True
)" + Extra
        + "    LanguagesData = {\n      "
        + LanguagesData({
            {1, "Button1", "Caption", "Los"},
            {2, "Button1", "Caption", "K\xC3\xB6r"},
            {1, "CheckBox1", "Caption", "Laut"},
            {2, "CheckBox1", "Caption", "H\xC3\xB6gt"},
            {1, "TBehaviourMain", "Caption", "Hauptfenster"},
            {2, "TBehaviourMain", "Caption", "Huvudf\xC3\xB6nster"},
            {1, "LanguageItem", "Caption", "&Sprache"},
            {2, "LanguageItem", "Caption", "&Spr\xC3\xA5k"},
        })
        + "}\n  end\nend\n";
}

// A second form of another class, with its own texts.
inline AnsiString SecondFormText()
{
    return R"(object SecondForm: TBehaviourSecond
  Left = 340
  Top = 20
  Caption = 'Options'
  ClientHeight = 100
  ClientWidth = 200
  object CloseButton: TButton
    Left = 8
    Top = 8
    Width = 90
    Height = 25
    Caption = 'Close'
  end
  object Glotter1: TGlotter
    LanguagesData = {
      )"
        + LanguagesData({
            {1, "CloseButton", "Caption",
                "Schlie\xC3\x9F"
                "en"},
            {2, "CloseButton", "Caption", "St\xC3\xA4ng"},
            {1, "TBehaviourSecond", "Caption", "Optionen"},
            {2, "TBehaviourSecond", "Caption", "Alternativ"},
        })
        + "}\n  end\nend\n";
}

} // namespace behaviour

// The reference backend: what the headless widgetset shows is the controls' state.
struct THeadlessBackend {
    class Scope {
    public:
        Scope() { SetWidgetset(nullptr); }
    };
    static void Settle() { Application->ProcessMessages(); }
    static AnsiString Shown(TControl* Control) { return Control->Caption(); }
    static std::vector<AnsiString> ShownMenu(TMenuItem* Item)
    {
        std::vector<AnsiString> shown;
        for (int i = 0; i < Item->Count(); ++i) {
            TMenuItem* sub = Item->Items(i);
            if (!sub->Visible()) continue;
            shown.push_back(sub->Caption() + (sub->RadioItem() ? " (o)" : "") + (sub->Checked() ? " *" : ""));
        }
        return shown;
    }
    static void Choose(TControl* Control, int Index) { ChooseItem(Control, Index); }
    static void ChooseMenuItem(TMenuItem* Item) { Item->Click(); }
    static bool ShownAsWindow(TCustomForm* Form)
    {
        return Form->HandleAllocated() && IsWindowVisible(Form->Handle()) && HeadlessWidgetset()
            && HeadlessWidgetset()->View(Form);
    }
};

template<class Backend> class WidgetsetBehaviour : public testing::Test {
protected:
    void SetUp() override { FScope = std::make_unique<typename Backend::Scope>(); }
    void TearDown() override
    {
        for (auto form = FForms.rbegin(); form != FForms.rend(); ++form)
            delete *form;
        FScope.reset();
        ClearPostedMessages();
    }

    // Forms belong to the application, which is how a TGlotter finds the others.
    TCustomForm* Show(const AnsiString& Text)
    {
        TCustomForm* form = CreateFormFromText(Text, Application);
        FForms.push_back(form);
        form->Show();
        Backend::Settle();
        return form;
    }
    template<class T> static T* Named(TCustomForm* Form, const AnsiString& Name)
    {
        auto* found = dynamic_cast<T*>(Form->FindComponent(Name));
        EXPECT_NE(found, nullptr) << Name;
        return found;
    }
    static TGlotter* GlotterOf(TCustomForm* Form) { return Named<TGlotter>(Form, "Glotter1"); }

private:
    std::unique_ptr<typename Backend::Scope> FScope;
    std::vector<TCustomForm*> FForms;
};

TYPED_TEST_SUITE_P(WidgetsetBehaviour);

TYPED_TEST_P(WidgetsetBehaviour, PickingALanguageTranslatesWhatTheFormShows)
{
    using B = TypeParam;
    TCustomForm* form = this->Show(behaviour::MainFormText());
    EXPECT_EQ(B::Shown(form), "Main");
    EXPECT_EQ(B::Shown(this->template Named<TButton>(form, "Button1")), "OK");

    B::Choose(this->GlotterOf(form), 1);
    B::Settle();
    EXPECT_EQ(B::Shown(form), "Hauptfenster");
    EXPECT_EQ(B::Shown(this->template Named<TButton>(form, "Button1")), "Los");
    EXPECT_EQ(B::Shown(this->template Named<TCheckBox>(form, "CheckBox1")), "Laut");
    EXPECT_EQ(B::Shown(this->GlotterOf(form)), "Deutsch");
}

TYPED_TEST_P(WidgetsetBehaviour, TheOtherOpenFormsFollow)
{
    using B = TypeParam;
    TCustomForm* main = this->Show(behaviour::MainFormText());
    TCustomForm* second = this->Show(behaviour::SecondFormText());
    B::Choose(this->GlotterOf(main), 2);
    B::Settle();
    EXPECT_EQ(B::Shown(second), "Alternativ");
    EXPECT_EQ(B::Shown(this->template Named<TButton>(second, "CloseButton")), "St\xC3\xA4ng");
    EXPECT_EQ(this->GlotterOf(second)->CurrentLanguage(), "Svenska");

    this->GlotterOf(second)->Translate("Deutsch", true);
    B::Settle();
    EXPECT_EQ(B::Shown(main), "Hauptfenster");
    EXPECT_EQ(B::Shown(this->template Named<TButton>(main, "Button1")), "Los");
}

TYPED_TEST_P(WidgetsetBehaviour, TheAdoptedMenuListsTheLanguagesAndSwitchesThem)
{
    using B = TypeParam;
    TCustomForm* form = this->Show(behaviour::MainFormText("    AdoptOn = LanguageItem\n"));
    auto* menu = this->template Named<TMenuItem>(form, "LanguageItem");
    std::vector<AnsiString> listed = B::ShownMenu(menu);
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed, THeadlessBackend::ShownMenu(menu));

    TMenuItem* german = nullptr;
    for (int i = 0; i < menu->Count(); ++i)
        if (menu->Items(i)->Caption() == "Deutsch") german = menu->Items(i);
    ASSERT_NE(german, nullptr);
    B::ChooseMenuItem(german);
    B::Settle();
    EXPECT_EQ(B::Shown(this->template Named<TButton>(form, "Button1")), "Los");
    EXPECT_EQ(this->GlotterOf(form)->CurrentLanguage(), "Deutsch");
    std::vector<AnsiString> after = B::ShownMenu(menu);
    EXPECT_NE(std::find(after.begin(), after.end(), "Deutsch (o) *"), after.end());
}

TYPED_TEST_P(WidgetsetBehaviour, AMessageBoxIsAWindowWithRecaptionedButtonsThatAHandlerAnswers)
{
    using B = TypeParam;
    TCustomForm* form = this->Show(behaviour::MainFormText());
    auto* buttons = new TMButtons(form);
    buttons->Captions()->Clear();
    buttons->Captions()->Add("Yes|&Ja");
    buttons->Captions()->Add("No|&Nein");
    buttons->SetTranslate(true);
    bool shown = false;
    AnsiString yes;
    TModalHandlerScope handler([&](TCustomForm* Box) {
        shown = B::ShownAsWindow(Box);
        TControl* button = FindControlByCaption(Box, "Ja");
        ASSERT_NE(button, nullptr);
        yes = B::Shown(button);
        ClickControl(button);
    });
    EXPECT_EQ(Application->MessageBox("Go on?", "Question", MB_YESNO), IDYES);
    EXPECT_TRUE(shown);
    EXPECT_EQ(yes, "&Ja");
    buttons->SetTranslate(false);
}

REGISTER_TYPED_TEST_SUITE_P(WidgetsetBehaviour, PickingALanguageTranslatesWhatTheFormShows,
    TheOtherOpenFormsFollow, TheAdoptedMenuListsTheLanguagesAndSwitchesThem,
    AMessageBoxIsAWindowWithRecaptionedButtonsThatAHandlerAnswers);
