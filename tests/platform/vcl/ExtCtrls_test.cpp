/*
 * Tests the panel, bevel, radio group and image controls. The radio group tests share a fixture
 * that builds a fresh form from one form text, then hooks the group's OnClick so that every firing
 * appends the current ItemIndex to a list. A test drives the group by property, click or mouse
 * message and compares that list and the button captions with fixed values. The panel and image
 * tests build their controls in code and check painted pixels or a painter's log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/classes/FormWriter.h"
#include "platform/classes/Strings.h"
#include "platform/graphics/Graphics.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ModalHandler.h"

namespace {

// BevelOuter is not set here, so the first test reads its default, while BevelInner is changed and
// must come back as bvLowered.
const char* const ExtFormText = R"(object ExtForm: TForm
  Caption = 'More controls'
  ClientHeight = 240
  ClientWidth = 320
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 320
    Height = 41
    Align = alTop
    BevelInner = bvLowered
    Caption = 'Header'
    TabOrder = 0
    object Bevel1: TBevel
      Left = 4
      Top = 4
      Shape = bsFrame
      Style = bsRaised
    end
  end
  object RadioGroup1: TRadioGroup
    Left = 8
    Top = 48
    Caption = 'Language'
    ItemIndex = 1
    Items.Strings = (
      'English'
      'Deutsch'
      'Svenska')
    TabOrder = 1
  end
  object Image1: TImage
    Left = 200
    Top = 48
    AutoSize = True
  end
end
)";

struct ExtCtrlsForm : testing::Test {
    std::unique_ptr<TCustomForm> Form {CreateFormFromText(ExtFormText, nullptr)};
    // Has to be declared after Form: members are initialised in declaration order, and this one
    // searches the loaded form.
    TRadioGroup* Group = dynamic_cast<TRadioGroup*>(Form->FindComponent("RadioGroup1"));
    std::vector<int> Clicks;

    ExtCtrlsForm()
    {
        // Attached after loading, so a click fired by the loader is not recorded. The stored value
        // shows that ItemIndex is already new when OnClick runs.
        Group->OnClick = [this](TObject*) { Clicks.push_back(Group->ItemIndex()); };
    }
    std::vector<AnsiString> Captions() const
    {
        std::vector<AnsiString> captions;
        for (int i = 0; i < Group->ButtonCount(); ++i)
            captions.push_back(Group->Buttons(i)->Caption());
        return captions;
    }
};

} // namespace

TEST_F(ExtCtrlsForm, TheFileGivesPanelsBevelsAndARadioGroupWithItsButtons)
{
    auto* panel = dynamic_cast<TPanel*>(Form->FindComponent("Panel1"));
    auto* bevel = dynamic_cast<TBevel*>(Form->FindComponent("Bevel1"));
    ASSERT_TRUE(panel && bevel && Group);
    EXPECT_EQ(GetStrProp(panel, "Caption"), "Header");
    EXPECT_EQ(GetEnumName(GetPropInfo(panel, "BevelInner")->PropType, GetOrdProp(panel, "BevelInner")),
        "bvLowered");
    EXPECT_EQ(
        GetEnumName(GetPropInfo(panel, "BevelOuter")->PropType, GetOrdProp(panel, "BevelOuter")), "bvRaised");
    EXPECT_EQ(panel->Color(), clBtnFace);
    EXPECT_EQ(bevel->Parent(), panel);
    EXPECT_EQ(bevel->Shape(), bsFrame);
    EXPECT_EQ(bevel->Style(), bsRaised);

    // ItemIndex came before the items and still picks its button.
    EXPECT_EQ(Group->ItemIndex(), 1);
    EXPECT_EQ(Captions(), (std::vector<AnsiString> {"English", "Deutsch", "Svenska"}));
    EXPECT_TRUE(Group->Buttons(1)->Checked());
    EXPECT_EQ(Group->Buttons(0)->ClassName(), "TRadioButton");
    EXPECT_EQ(Group->Buttons(0)->Parent(), Group);
    EXPECT_EQ(dynamic_cast<TStrings*>(GetObjectProp(Group, GetPropInfo(Group, "Items")))->Count(), 3);

    // The buttons belong to the group and are never written.
    AnsiString written = WriteComponentToText(Form.get());
    EXPECT_EQ(written.find("TRadioButton"), AnsiString::npos);
    std::unique_ptr<TCustomForm> again(CreateFormFromText(written, nullptr));
    // Reading the written text and writing it again must give the same text, which catches a
    // property that only one direction handles.
    EXPECT_EQ(WriteComponentToText(again.get()), written);
    EXPECT_TRUE(Clicks.empty());
}

TEST_F(ExtCtrlsForm, ClickingAButtonSelectsItsItemAndFiresOnClickOnce)
{
    Form->Show();
    ChooseItem(Group, 2);
    ClickControl(Group->Buttons(0));
    // The same click as raw mouse messages: press and release at (2, 2) inside the button. From
    // index 1 the selection goes 2, 0, 2, and the last ChooseItem adds nothing.
    Group->Buttons(2)->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    Group->Buttons(2)->Perform(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    ChooseItem(Group, 2); // already chosen
    EXPECT_EQ(Clicks, (std::vector<int> {2, 0, 2}));
    EXPECT_TRUE(Group->Buttons(2)->Checked());
    EXPECT_FALSE(Group->Buttons(0)->Checked());
}

TEST_F(ExtCtrlsForm, ItemIndexChecksItsButtonAndItemChangesRebuildTheButtons)
{
    // As the classic group does, checking the button from code fires OnClick too.
    Group->SetItemIndex(0);
    // Setting the index it already has fires nothing, which is why the list below holds a single
    // 0.
    Group->SetItemIndex(0);
    EXPECT_TRUE(Group->Buttons(0)->Checked());
    EXPECT_FALSE(Group->Buttons(1)->Checked());
    // An index past the end is cut to the last item: 7 becomes 2, and OnClick reports 2.
    Group->SetItemIndex(7);
    EXPECT_EQ(Group->ItemIndex(), 2);
    EXPECT_EQ(Clicks, (std::vector<int> {0, 2}));

    // Deleting the selected last item moves the selection to the new last one, from 2 to 1; an
    // empty group has index -1.
    Group->Items()->Delete(2);
    EXPECT_EQ(Group->ItemIndex(), 1);
    EXPECT_EQ(Captions(), (std::vector<AnsiString> {"English", "Deutsch"}));
    EXPECT_TRUE(Group->Buttons(1)->Checked());
    Group->Items()->Clear();
    EXPECT_EQ(Group->ItemIndex(), -1);
    EXPECT_EQ(Group->ButtonCount(), 0);
    EXPECT_THROW(Group->Buttons(0), EListError);
}

TEST_F(ExtCtrlsForm, AClickHandlerMayRefillTheGroupThatIsBeingClicked)
{
    Group->OnClick = [this](TObject*) {
        Clicks.push_back(Group->ItemIndex());
        // This replaces the buttons while the click of one of them is still running, so that
        // button must stay usable until its click returns. Index 2 then drops to 1 among two items
        // without a second OnClick.
        Group->Items()->SetCommaText("Dansk,Norsk");
    };
    Form->Show();
    ClickControl(Group->Buttons(2));
    EXPECT_EQ(Clicks, (std::vector<int> {2}));
    EXPECT_EQ(Captions(), (std::vector<AnsiString> {"Dansk", "Norsk"}));
    EXPECT_EQ(Group->ItemIndex(), 1);
}

TEST_F(ExtCtrlsForm, ColumnsLayOutTheButtons)
{
    // Three items in two columns need two rows. Buttons fill downwards, so the third one starts
    // the second column at 8 + 100 = 108.
    Group->SetBounds(0, 0, 210, 105);
    Group->SetColumns(2);
    // Two rows of 43 pixels below the caption, two columns of 100 pixels.
    EXPECT_EQ(Group->Buttons(0)->Left(), 8);
    EXPECT_EQ(Group->Buttons(1)->Top() - Group->Buttons(0)->Top(), 43);
    EXPECT_EQ(Group->Buttons(2)->Left(), 108);
    EXPECT_EQ(Group->Buttons(2)->Width(), 100);
    // The column count is cut to 16 instead of being refused.
    Group->SetColumns(40);
    EXPECT_EQ(Group->Columns(), 16);
}

TEST(ExtCtrlsPanel, BadValuesAreRefusedAndThePanelPaintsItsBevels)
{
    TForm form(nullptr);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    EXPECT_THROW(panel->SetBevelWidth(0), ERangeError);
    // The setter throws ERangeError, while a write through the property information throws
    // EPropertyError. A refused write leaves the old value in place.
    EXPECT_THROW(SetOrdProp(panel, "BorderWidth", -1), EPropertyError);
    EXPECT_THROW(SetOrdProp(panel, "BorderStyle", bsDialog), EPropertyError);
    EXPECT_EQ(panel->BevelWidth(), 1);
    EXPECT_EQ(panel->BorderWidth(), 0);
    EXPECT_EQ(panel->BorderStyle(), bsNone);

    panel->SetBounds(0, 0, 20, 10);
    panel->SetBevelInner(bvLowered);
    // The outer and inner bevels take one pixel each, so every side of the 20 by 10 panel loses
    // two.
    EXPECT_EQ(panel->InnerRect(), Rect(2, 2, 18, 8));
    TBitmap bitmap;
    bitmap.SetSize(20, 10);
    panel->PaintTo(bitmap.Canvas()->Painter());
    EXPECT_EQ(bitmap.Pixel(0, 0), ColorToRGB(clBtnHighlight)); // raised outside
    EXPECT_EQ(bitmap.Pixel(19, 9), ColorToRGB(clBtnShadow));
    EXPECT_EQ(bitmap.Pixel(1, 1), ColorToRGB(clBtnShadow)); // lowered inside
    EXPECT_EQ(bitmap.Pixel(10, 5), ColorToRGB(clBtnFace));
}

TEST(ExtCtrlsImage, AutoSizeTakesThePictureSizeAndStretchFillsTheControl)
{
    TForm form(nullptr);
    auto* image = new TImage(&form);
    image->SetAutoSize(true);
    TBitmap picture;
    picture.SetSize(30, 20);
    image->Picture()->SetGraphic(&picture);
    EXPECT_EQ(image->Width(), 30);
    EXPECT_EQ(image->Height(), 20);
    image->SetAutoSize(false);
    image->SetBounds(0, 0, 100, 50);
    EXPECT_EQ(image->DestRect(), Rect(0, 0, 30, 20));
    image->SetCenter(true);
    // Centred: (100 - 30) / 2 = 35 and (50 - 20) / 2 = 15. Stretch wins below although Center is
    // still on.
    EXPECT_EQ(image->DestRect(), Rect(35, 15, 65, 35));
    image->SetStretch(true);
    EXPECT_EQ(image->DestRect(), Rect(0, 0, 100, 50));

    TRecordingPainter painter;
    image->PaintTo(&painter);
    EXPECT_EQ(painter.Log(), (std::vector<AnsiString> {"StretchDraw(0,0,100,50,TBitmap,30x20)"}));
}
