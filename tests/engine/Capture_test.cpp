/*
 * Checks how property values are read from a live form into the design-language entries of a
 * TGlotter, and how Translate writes entries back to the form. Load streams a form from text, and
 * the first capture has already happened when it returns. Tests that add entries later call
 * UpdateLanguages before they read or translate, and call UpdateDesignProperties when they want a
 * new capture. GetStringOfProp reads a single slot without a capture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PassFixture.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

using namespace passfixture;

namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

const std::vector<TLanguage> TwoLanguages = {{0, "English"}, {1, "Deutsch"}};

// The design-language texts as "Component.Property/ObjectNr" and text.
std::vector<std::pair<AnsiString, AnsiString>> DesignSlots(const TGlotter* Glotter)
{
    // Keeps the order in which DesignTexts returns the entries. The tests compare with
    // ElementsAre, so that order is part of what they check.
    std::vector<std::pair<AnsiString, AnsiString>> slots;
    for (PLangText entry : DesignTexts(Glotter))
        slots.emplace_back(
            entry->ComponentName + "." + entry->PropName + "/" + IntToStr(entry->ObjectNr), entry->Text);
    return slots;
}

class CaptureTest : public ::testing::Test {
protected:
    // Each form gets three languages, with 0 (English) as the design language, whatever the texts
    // use. The form is kept in Form so that a test can reach its controls after loading.
    TGlotter* Load(const std::vector<TText>& Texts)
    {
        Form = Forms.Load(
            PassFormText(GlotterObject({{0, "English"}, {1, "Deutsch"}, {2, "Svenska"}}, Texts)));
        return GlotterOf(Form);
    }

    TForms Forms;
    TCustomForm* Form = nullptr;
};

TEST_F(CaptureTest, EverySlotAnotherLanguageTranslatesGetsTheValueTheFormShows)
{
    // Five texts give three design entries. Label1.Caption is translated twice but captured once,
    // and the language 0 text for Gauge1.Level disappears because no other language has that slot.
    TGlotter* glotter = Load({
        {1, "Button1", "Caption", -1, "Los"},
        {1, "Button1", "Hint", -1, "Drücken"},
        {2, "Label1", "Caption", -1, "Namn"},
        {1, "Label1", "Caption", -1, "Name"},
        {0, "Gauge1", "Level", -1, "99"},
    });
    EXPECT_THAT(DesignSlots(glotter),
        ElementsAre(Pair("Button1.Caption/-1", "OK"), Pair("Button1.Hint/-1", "Press"),
            Pair("Label1.Caption/-1", "Name")));
}

TEST_F(CaptureTest, ARepeatedCaptureFollowsTheSlotsAsTheyNowStand)
{
    TGlotter* glotter = Load({{1, "Button1", "Caption", -1, "Los"}, {1, "Label1", "Caption", -1, "Name"}});
    ASSERT_THAT(DesignSlots(glotter),
        ElementsAre(Pair("Button1.Caption/-1", "OK"), Pair("Label1.Caption/-1", "Name")));
    // DeleteResource takes a position in Languages(), so the entry is looked up first. With its
    // only translation gone, Button1.Caption must drop out of the next capture.
    glotter->DeleteResource(glotter->Languages()->IndexOf(FindText(glotter, 1, "Button1", "Caption")));
    glotter->Languages()->Pack();
    AddText(glotter, {2, "Button1", "Hint", -1, "Tryck"});
    glotter->UpdateLanguages();
    // The second round must give the same list as the first: a capture replaces the earlier design
    // entries and does not append to them.
    for (int capture = 0; capture < 2; ++capture) {
        glotter->UpdateDesignProperties();
        EXPECT_THAT(DesignSlots(glotter),
            ElementsAre(Pair("Label1.Caption/-1", "Name"), Pair("Button1.Hint/-1", "Press")));
    }
}

TEST_F(CaptureTest, CaptureReadsWhatTheFormShowsNowAndKeepsUserStrings)
{
    TGlotter* glotter
        = Load({{1, "Button1", "Caption", -1, "Los"}, {0, "Glotter1", "#Greeting", -1, "Hello"}});
    // The caption changes after the first capture took "OK", so only a new capture can find
    // "Changed". The "#Greeting" entry also has language 0 and no translation, yet it must survive
    // with its text, and GetString finds it by the name without "#".
    Find<TButton>(Form, "Button1")->SetCaption("Changed");
    glotter->UpdateDesignProperties();
    EXPECT_THAT(DesignSlots(glotter), ElementsAre(Pair("Button1.Caption/-1", "Changed")));
    PLangText greeting = FindText(glotter, 0, "Glotter1", "#Greeting");
    ASSERT_NE(greeting, nullptr);
    EXPECT_EQ(greeting->Text, "Hello");
    EXPECT_EQ(glotter->GetString("Greeting"), "Hello");
}

TEST_F(CaptureTest, DefaultPropExistOnlyOnceCaptureRan)
{
    TGlotter* glotter = Load({});
    // Adding and binding a translation does not create its design entry; the answer turns true
    // only after UpdateDesignProperties.
    PLangText text = AddText(glotter, {1, "Label1", "Hint", -1, "Hinweis"});
    glotter->UpdateLanguages();
    EXPECT_FALSE(glotter->DefaultPropExist(text));
    glotter->UpdateDesignProperties();
    EXPECT_TRUE(glotter->DefaultPropExist(text));
    // ObjectNr is part of what identifies a slot. The captured entry has -1, so the same component
    // and property with number 0 does not match it.
    PLangText other = AddText(glotter, {1, "Label1", "Hint", 0, "Hinweis"});
    EXPECT_FALSE(glotter->DefaultPropExist(other));
}

TEST_F(CaptureTest, ColoursAreCapturedByNameOrNumberAndWrittenBack)
{
    TGlotter* glotter = Load({{1, "Label1", "Color", -1, "clRed"}});
    PLangText design = FindText(glotter, 0, "Label1", "Color");
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->Text, "clBtnFace");

    auto* label = Find<TLabel>(Form, "Label1");
    // This value has no colour name, so the capture gives it in decimal: 0x123456 is 1193046. The
    // earlier clBtnFace was captured by name.
    label->SetColor(TColor(0x123456));
    glotter->UpdateDesignProperties();
    // The entry is looked up again, so the check does not depend on the earlier one surviving a
    // new capture.
    design = FindText(glotter, 0, "Label1", "Color");
    EXPECT_EQ(design->Text, "1193046");
    ASSERT_TRUE(glotter->Translate("Deutsch", false));
    EXPECT_EQ(label->Color(), clRed);
    // Going back to the design language writes the captured "1193046", which must parse to the
    // same colour that clRed had just replaced.
    ASSERT_TRUE(glotter->Translate("English", false));
    EXPECT_EQ(label->Color(), TColor(0x123456));
}

// Slot says what to read and leaves its Text empty; Expected is what GetStringOfProp must return
// for it. An empty Expected covers numbers outside a collection, a missing component and a user
// string, none of which may fail the read.
struct TReadCase {
    TText Slot;
    AnsiString Expected;
};

// Gauge1 is set to Letter 'q', Level 7, Ratio 0.5, Mode pmIdle, Flags [] by the form.
const TReadCase ReadCases[] = {
    {{1, "Button1", "Caption", -1, ""}, "OK"},
    {{1, "Button1", "Hint", -1, ""}, "Press"},
    {{1, "Gauge1", "Letter", -1, ""}, "q"},
    {{1, "Gauge1", "Level", -1, ""}, "7"},
    {{1, "Gauge1", "Ratio", -1, ""}, "0.5"},
    {{1, "Gauge1", "Mode", -1, ""}, "pmIdle"},
    {{1, "Gauge1", "Flags", -1, ""}, "0"},
    {{1, "Gauge1", "OnPing", -1, ""}, "TNotifyEvent"},
    {{1, "Label1", "Color", -1, ""}, "clBtnFace"},
    {{1, "Label1", "Font", 3, ""}, "Arial"},
    {{1, "Label1", "Font", 1, ""}, "clWindowText"},
    {{1, "Label1", "Font", 99, ""}, ""},
    {{1, "Label1", "Font", -1, ""}, ""},
    {{1, "ListBox1", "Items", 2, ""}, "Three"},
    {{1, "ListBox1", "Items", 3, ""}, ""},
    {{1, "StatusBar1", "Panels", 0, ""}, "Ready"},
    {{1, "StatusBar1", "Panels", 1, ""}, ""},
    {{1, "ListView1", "Columns", 0, ""}, "Name"},
    {{1, "HeaderControl1", "Sections", 0, ""}, "Left"},
    {{1, "DBGrid1", "Columns", 0, ""}, "Amount"},
    {{1, "Notebook1", "Pages", 0, ""}, "Default"},
    {{1, "TPassForm1", "Caption", -1, ""}, "Pass"},
    {{1, "Glotter1", "#Greeting", -1, ""}, ""},
    {{1, "Missing1", "Caption", -1, ""}, ""},
};

TEST_F(CaptureTest, GetStringOfPropReadsEveryKindOfSlot)
{
    TGlotter* glotter = Load({});
    // Entries are added in the order of ReadCases, so the same index i pairs an entry with its
    // expected text further down. ObjectNr counts from 0: Items 2 is "Three", the last item, and
    // Items 3 reads as empty.
    std::vector<PLangText> entries;
    for (const TReadCase& read : ReadCases)
        entries.push_back(AddText(glotter, read.Slot));
    glotter->UpdateLanguages();
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(glotter->GetStringOfProp(entries[i]), ReadCases[i].Expected)
            << ReadCases[i].Slot.ComponentName << "." << ReadCases[i].Slot.PropName << "/"
            << ReadCases[i].Slot.ObjectNr;
}

TEST_F(CaptureTest, ACharacterOfCodeZeroIsOneCharacter)
{
    TGlotter* glotter = Load({});
    Find<TPassGauge>(Form, "Gauge1")->Letter = '\0';
    PLangText letter = AddText(glotter, {1, "Gauge1", "Letter", -1, ""});
    glotter->UpdateLanguages();
    // The expected string has length 1. Built from a plain "\0" literal it would be empty, and the
    // check would no longer tell a zero character from no text.
    EXPECT_EQ(glotter->GetStringOfProp(letter), AnsiString(1, '\0'));
}

// Makes a round trip: read the slots into language 1 entries, overwrite the form, let Translate
// write the entries, then compare.
TEST_F(CaptureTest, EveryCapturedTextIsWrittenBackToTheSameValue)
{
    TGlotter* glotter = Load({});
    auto* gauge = Find<TPassGauge>(Form, "Gauge1");
    gauge->Flags = {pfRed, pfBlue};
    gauge->Mode = pmDone;
    // One third has no exact decimal form, so the ratio is later compared through FloatToStr, at
    // the precision that the text can carry.
    gauge->SetRatio(1.0 / 3.0);
    const std::vector<TText> slots = {
        {1, "Gauge1", "Flags", -1, ""},
        {1, "Gauge1", "Mode", -1, ""},
        {1, "Gauge1", "Ratio", -1, ""},
        {1, "Gauge1", "Letter", -1, ""},
        {1, "Label1", "Font", 3, ""},
        {1, "ListBox1", "Items", 0, ""},
    };
    std::vector<PLangText> entries;
    for (const TText& slot : slots)
        entries.push_back(AddText(glotter, slot));
    glotter->UpdateLanguages();
    // The texts are stored in the Deutsch entries themselves, which makes the later Translate
    // write exactly what was read here.
    for (PLangText entry : entries)
        entry->Text = glotter->GetStringOfProp(entry);
    // Each slot whose value is checked below gets a different one first, so a slot that Translate
    // skipped would show up. Letter goes from 'q' to 'x', for example, and must come back as 'q'.
    gauge->Flags = {};
    gauge->Mode = pmIdle;
    gauge->SetRatio(0);
    gauge->Letter = 'x';
    Find<TLabel>(Form, "Label1")->Font()->SetName("Times");
    Find<TListBox>(Form, "ListBox1")->Items()->Put(0, "Zero");

    ASSERT_TRUE(glotter->Translate("Deutsch", false)); // writes the captured texts
    EXPECT_EQ(gauge->Flags, TPassFlags({pfRed, pfBlue}));
    EXPECT_EQ(gauge->Mode, pmDone);
    EXPECT_EQ(FloatToStr(gauge->Ratio()), FloatToStr(1.0 / 3.0));
    EXPECT_EQ(gauge->Letter, 'q');
    EXPECT_EQ(Find<TListBox>(Form, "ListBox1")->Items()->Strings(0), "One");
    // Reads each slot once more. This also covers the font name, which was set to "Times" and has
    // no check of its own above.
    for (PLangText entry : entries)
        EXPECT_EQ(glotter->GetStringOfProp(entry), entry->Text)
            << entry->ComponentName << "." << entry->PropName;
}

} // namespace
