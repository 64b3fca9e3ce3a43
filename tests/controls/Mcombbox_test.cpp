/*
 * Checks a combo box that draws its own items, with an optional icon beside the text. The geometry
 * tests hand PaintItem a recording painter and compare the logged calls, so they need no screen;
 * one test renders into a bitmap and reads pixels instead. An icon is drawn when it is attached to
 * the slot with the item's index and ShowIcons is on. The form test at the end reads a combo box
 * from form text and writes it back, for which its form class is registered by name.
 */
#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "controls/Mcombbox.h"
#include "platform/classes/FormWriter.h"
#include "platform/classes/Strings.h"
#include "platform/design/Design.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/HeadlessWidgetset.h"

namespace {

constexpr TRgba Red {255, 0, 0, 255};
constexpr TRgba Clear {0, 0, 0, 0};

// A 32 x 32 icon: red on the left half, transparent on the right half.
std::unique_ptr<TIcon> HalfRedIcon()
{
    TRasterImage raster(32, 32, Clear);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x)
            raster.SetPixel(x, y, Red);
    auto icon = std::make_unique<TIcon>();
    icon->SetRaster(raster);
    return icon;
}

std::unique_ptr<TIcon> SolidIcon(TRgba Colour)
{
    auto icon = std::make_unique<TIcon>();
    icon->SetRaster(TRasterImage(32, 32, Colour));
    return icon;
}

class MComboBox : public testing::Test {
protected:
    void SetUp() override
    {
        // It has no owner, so the unique_ptr alone deletes it, and no parent unless a test gives
        // it one.
        Combo = std::make_unique<TMComboBox>(nullptr);
        Combo->Items()->Add("Deutsch");
        Combo->Items()->Add("Svenska");
    }

    std::vector<TPaintCall> Paint(int Index, TRect Rect)
    {
        TRecordingPainter painter;
        Combo->PaintItem(&painter, Index, Rect, {});
        return painter.Calls;
    }

    std::unique_ptr<TMComboBox> Combo;
};

TEST_F(MComboBox, PublishesItsPropertiesInOrderWithTheirDefaults)
{
    std::vector<AnsiString> names;
    for (const auto& prop : TMComboBox::StaticClass()->OwnProps)
        names.push_back(prop->Name);
    EXPECT_THAT(names,
        testing::ElementsAre("Align", "AlignIcon", "AlignText", "Ctl3D", "Color", "DropDownCount", "Enabled",
            "Font", "Height", "IconMargin", "ItemHeight", "Items", "OnChange", "OnClick", "OnDragDrop",
            "OnDragOver", "OnDrawingItem", "OnDrawItem", "OnEndDrag", "OnEnter", "OnExit", "OnLoaded",
            "OnMouseDown", "OnMouseMove", "OnMouseUp", "PopupMenu", "ShowIcons", "ShowHint", "Sorted", "Text",
            "ResizeIcon", "TextMargin", "Visible"));

    // A form file leaves out a value equal to its default, so the defaults must match what the
    // constructor sets; the next test checks those values. Ctl3D, Height and ShowHint have no
    // default and are written whatever they hold.
    auto defaultOf = [](const char* Name) { return GetPropInfo(TMComboBox::StaticClass(), Name)->Default; };
    EXPECT_EQ(defaultOf("AlignIcon"), oaLeft);
    EXPECT_EQ(defaultOf("Color"), clWindow);
    EXPECT_EQ(defaultOf("DropDownCount"), 8);
    EXPECT_EQ(defaultOf("IconMargin"), 1);
    EXPECT_EQ(defaultOf("ItemHeight"), 16);
    EXPECT_EQ(defaultOf("TextMargin"), 5);
    EXPECT_EQ(defaultOf("Visible"), 0);
    for (const char* alwaysStored : {"Ctl3D", "Height", "ShowHint"})
        EXPECT_EQ(defaultOf(alwaysStored), TPropInfo::NoDefault) << alwaysStored;
}

TEST_F(MComboBox, StartsHiddenAndOwnerDrawnWithItsMargins)
{
    EXPECT_FALSE(Combo->Visible());
    EXPECT_EQ(Combo->Style(), csOwnerDrawFixed);
    EXPECT_EQ(Combo->AlignIcon(), oaLeft);
    EXPECT_EQ(Combo->AlignText(), oaLeft);
    EXPECT_EQ(Combo->IconMargin(), 1);
    EXPECT_EQ(Combo->TextMargin(), 5);
    EXPECT_FALSE(Combo->ShowIcons());
    EXPECT_FALSE(Combo->ResizeIcon());
    EXPECT_EQ(Combo->DrawFontHeight(), 0);
    EXPECT_TRUE(static_cast<bool>(Combo->OnDrawItem));
    // The control is 6 pixels taller than an item; the designer and form tests below rely on the
    // same difference.
    EXPECT_EQ(Combo->Height(), 16 + 6);
}

TEST_F(MComboBox, IconSlotsGrowOnDemandAndHoldCopies)
{
    auto red = SolidIcon(Red);
    EXPECT_FALSE(Combo->AttachIcon(0, nullptr));
    EXPECT_EQ(Combo->GetIcon(0), nullptr);
    ASSERT_TRUE(Combo->AttachIcon(1, red.get()));
    ASSERT_TRUE(Combo->AttachIcon(5, red.get()));
    // Attaching at 5 leaves 2 to 4 as empty slots, the refused null leaves 0 empty, and nothing
    // was attached as high as 6; asking for any of them gives null.
    for (int empty : {0, 2, 3, 4, 6})
        EXPECT_EQ(Combo->GetIcon(empty), nullptr) << empty;
    ASSERT_NE(Combo->GetIcon(5), nullptr);
    // Another object with the same pixels: the combo box keeps a copy, so the caller's icon may be
    // deleted.
    EXPECT_NE(Combo->GetIcon(5), red.get());
    EXPECT_EQ(Combo->GetIcon(5)->ToRaster(), red->ToRaster());

    EXPECT_FALSE(Combo->DetachIcon(2));
    EXPECT_FALSE(Combo->DetachIcon(6));
    EXPECT_TRUE(Combo->DetachIcon(5));
    EXPECT_EQ(Combo->GetIcon(5), nullptr);
    EXPECT_FALSE(Combo->DetachIcon(5));
    // Slots stay by position whatever happens to the items.
    Combo->Items()->Clear();
    EXPECT_NE(Combo->GetIcon(1), nullptr);
}

TEST_F(MComboBox, SettersRepaintOnlyForANewValue)
{
    TForm form(nullptr);
    Combo->SetParent(&form);
    Combo->HandleNeeded();
    const THeadlessView* view = HeadlessWidgetset()->View(Combo.get());
    ASSERT_NE(view, nullptr);
    int before = view->Invalidations;
    // These are the values the combo box starts with, so none of the six calls may repaint.
    Combo->SetAlignIcon(oaLeft);
    Combo->SetAlignText(oaLeft);
    Combo->SetIconMargin(1);
    Combo->SetTextMargin(5);
    Combo->SetShowIcons(false);
    Combo->SetResizeIcon(false);
    EXPECT_EQ(view->Invalidations, before);

    struct TSetter {
        const char* Name;
        std::function<void(TMComboBox*)> Set;
    };
    const TSetter setters[] = {
        {"AlignIcon", [](TMComboBox* C) { C->SetAlignIcon(oaRight); }},
        {"AlignText", [](TMComboBox* C) { C->SetAlignText(oaCenter); }},
        {"IconMargin", [](TMComboBox* C) { C->SetIconMargin(3); }},
        {"TextMargin", [](TMComboBox* C) { C->SetTextMargin(0); }},
        {"ShowIcons", [](TMComboBox* C) { C->SetShowIcons(true); }},
        {"ResizeIcon", [](TMComboBox* C) { C->SetResizeIcon(true); }},
    };
    for (const TSetter& setter : setters) {
        int count = view->Invalidations;
        setter.Set(Combo.get());
        EXPECT_GT(view->Invalidations, count) << setter.Name;
    }
    // A parent destroys its child controls. The form is a local, so the combo box has to leave it
    // first, or it would be deleted twice, by the form and by the fixture.
    Combo->SetParent(nullptr);
}

TEST_F(MComboBox, ShowIconsMakesTheListOwnerDrawnAgain)
{
    // csDropDown has no owner drawing, without which icons could not appear, so switching them on
    // has to bring the other style back.
    Combo->SetStyle(csDropDown);
    Combo->SetShowIcons(true);
    EXPECT_EQ(Combo->Style(), csOwnerDrawFixed);
}

TEST_F(MComboBox, HeightBecomesTheItemHeightOnlyInTheDesigner)
{
    // At run time the assigned height is dropped and 16 + 6 = 22 remains. In the designer it is
    // turned into an item height, 40 - 6 = 34.
    Combo->SetHeight(40);
    EXPECT_EQ(Combo->ItemHeight(), 16);
    EXPECT_EQ(Combo->Height(), 22);

    Combo->SetDesigning(true);
    Combo->SetHeight(40);
    EXPECT_EQ(Combo->ItemHeight(), 34);
    EXPECT_EQ(Combo->Height(), 40);
    EXPECT_EQ(Combo->Style(), csOwnerDrawFixed);
    EXPECT_FALSE(Combo->Sorted());
}

TEST_F(MComboBox, AResizeMessageInTheDesignerSetsTheItemHeight)
{
    Combo->SetDesigning(true);
    // The low word is the width and the high word the height, so the height is 46 and the item
    // height 46 - 6 = 40.
    Combo->Perform(WM_SIZE, 0, MAKELPARAM(145, 46));
    EXPECT_EQ(Combo->ItemHeight(), 40);
    EXPECT_EQ(Combo->Height(), 46);
}

TEST_F(MComboBox, CreateParamsAddsStyleBitsTwoAndFour)
{
    TCreateParams params;
    static_cast<TWinControl*>(Combo.get())->CreateParams(params);
    EXPECT_EQ(params.Style & 0x6, 0x6u);
}

TEST_F(MComboBox, DropDownKeepsTheDrawingFontHeight)
{
    ASSERT_EQ(Combo->Font()->Height(), -11);
    int dropDowns = 0;
    Combo->OnDropDown = [&](TObject*) { ++dropDowns; };
    Combo->SetDroppedDown(true);
    EXPECT_EQ(dropDowns, 1);
    EXPECT_EQ(Combo->DrawFontHeight(), -11);
    // Dropping down gives the control's font the height of the control, so the height from before,
    // -11, is kept apart and used for the items. Of the two calls painted below, the first is the
    // background and the second the text.
    EXPECT_EQ(Combo->Font()->Height(), Combo->Height());

    auto calls = Paint(0, Rect(0, 0, 100, 16));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].Font.Height, -11);
}

TEST(MComboBoxRegistration, RegistersOnMultiLingual)
{
    RegisterMcombbox();
    EXPECT_THAT(PaletteComponents("Multi Lingual"), testing::Contains(TMComboBox::StaticClass()));
}

// ------------------------------------------------------------------ drawing geometry

struct TDrawCase {
    const char* Name;
    TOwnAlign AlignIcon;
    TOwnAlign AlignText;
    bool ResizeIcon;
    bool ShowIcons;
    TRect Item;
    // Expected painter calls in drawing order: the background, the icon if it is shown, then the
    // text. The fill covers the whole item, while the text is clipped to R.
    std::vector<AnsiString> Log;
};

// "Deutsch" is 7 characters of 7 x 13 pixels: 49 wide. R is the item less one pixel
// on the left and on the right.
const TDrawCase DrawCases[] = {
    {"icons hidden", oaLeft, oaLeft, false, false, Rect(0, 0, 100, 16),
        {"FillRect(0,0,100,16,clWindow)",
            "DrawText(6,1,'Deutsch',font=-11,color=clWindowText,clip=1,0,99,16,back=clWindow)"}},
    {"left, stretched", oaLeft, oaLeft, true, true, Rect(0, 0, 100, 16),
        {"FillRect(0,0,100,16,clWindow)", "StretchDraw(2,0,18,16,TBitmap,32x32)",
            "DrawText(22,1,'Deutsch',font=-11,color=clWindowText,clip=1,0,99,16,back=clWindow)"}},
    {"left, natural size", oaLeft, oaLeft, false, true, Rect(0, 0, 100, 16),
        {"FillRect(0,0,100,16,clWindow)", "DrawGraphic(2,-9,TBitmap,32x32)",
            "DrawText(39,1,'Deutsch',font=-11,color=clWindowText,clip=1,0,99,16,back=clWindow)"}},
    {"second item, natural size", oaLeft, oaLeft, false, true, Rect(0, 16, 100, 32),
        {"FillRect(0,16,100,32,clWindow)", "DrawGraphic(2,7,TBitmap,32x32)",
            "DrawText(39,17,'Deutsch',font=-11,color=clWindowText,clip=1,16,99,32,back=clWindow)"}},
    {"right, stretched, text left", oaRight, oaLeft, true, true, Rect(0, 0, 100, 16),
        {"FillRect(0,0,100,16,clWindow)", "StretchDraw(83,0,98,16,TBitmap,32x32)",
            "DrawText(6,1,'Deutsch',font=-11,color=clWindowText,clip=1,0,99,16,back=clWindow)"}},
    {"right, stretched, text right", oaRight, oaRight, true, true, Rect(0, 0, 100, 16),
        {"FillRect(0,0,100,16,clWindow)", "StretchDraw(83,0,98,16,TBitmap,32x32)",
            "DrawText(29,1,'Deutsch',font=-11,color=clWindowText,clip=1,0,99,16,back=clWindow)"}},
    {"right, natural size, text right", oaRight, oaRight, false, true, Rect(0, 0, 100, 16),
        {"FillRect(0,0,100,16,clWindow)", "DrawGraphic(66,-9,TBitmap,32x32)",
            "DrawText(12,1,'Deutsch',font=-11,color=clWindowText,clip=1,0,99,16,back=clWindow)"}},
    {"no icon, text right", oaLeft, oaRight, false, false, Rect(0, 0, 100, 16),
        {"FillRect(0,0,100,16,clWindow)",
            "DrawText(45,1,'Deutsch',font=-11,color=clWindowText,clip=1,0,99,16,back=clWindow)"}},
    // Centred positions are measured from 0, and halves round to even: 49 / 2 gives 24.
    {"centre, stretched", oaCenter, oaCenter, true, true, Rect(0, 0, 100, 16),
        {"FillRect(0,0,100,16,clWindow)", "StretchDraw(41,0,57,16,TBitmap,32x32)",
            "DrawText(25,1,'Deutsch',font=-11,color=clWindowText,clip=1,0,99,16,back=clWindow)"}},
    {"centre, natural size", oaCenter, oaLeft, false, true, Rect(10, 0, 110, 16),
        {"FillRect(10,0,110,16,clWindow)", "DrawGraphic(39,-9,TBitmap,32x32)",
            "DrawText(16,1,'Deutsch',font=-11,color=clWindowText,clip=11,0,109,16,back=clWindow)"}},
};

// GoogleTest finds this by argument type and prints the case's name in a failure instead of its
// raw bytes.
void PrintTo(const TDrawCase& Case, std::ostream* Out) { *Out << Case.Name; }

class MComboBoxDrawing : public MComboBox, public testing::WithParamInterface<TDrawCase> { };

// For an item (0,0,100,16), R runs from 1 to 99. With TextMargin 5, text without an icon starts at
// 1 + 5 = 6, or at 99 - 5 - 49 = 45 when aligned right. A right-aligned 32 pixel icon with
// IconMargin 1 starts at 99 - 1 - 32 = 66, and right-aligned text then ends 5 pixels before it,
// starting at 66 - 5 - 49 = 12.
TEST_P(MComboBoxDrawing, PlacesIconAndText)
{
    const TDrawCase& c = GetParam();
    auto icon = SolidIcon(Red);
    ASSERT_TRUE(Combo->AttachIcon(0, icon.get()));
    Combo->SetAlignIcon(c.AlignIcon);
    Combo->SetAlignText(c.AlignText);
    Combo->SetResizeIcon(c.ResizeIcon);
    Combo->SetShowIcons(c.ShowIcons);
    TRecordingPainter painter;
    Combo->PaintItem(&painter, 0, c.Item, {});
    EXPECT_EQ(painter.Log(), c.Log);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MComboBoxDrawing, testing::ValuesIn(DrawCases), [](const testing::TestParamInfo<TDrawCase>& Info) {
        AnsiString name;
        // GoogleTest wants letters, digits and underscores in a test name, and different names
        // within a suite: "left, stretched" becomes "left__stretched". The cast is needed because
        // isalnum is undefined for negative values other than EOF, which a signed char can hold.
        for (char ch : AnsiString(Info.param.Name))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST_F(MComboBox, AnItemWithoutAUsableIconDrawsOnlyItsText)
{
    Combo->SetShowIcons(true);
    TIcon empty;
    ASSERT_TRUE(Combo->AttachIcon(0, &empty));
    // Item 0 has an icon without an image, item 1 has none. Neither keeps room for one: the text
    // starts at 1 + 5 = 6, as with icons off.
    for (int index : {0, 1}) {
        auto calls = Paint(index, Rect(0, 0, 100, 16));
        ASSERT_EQ(calls.size(), 2u) << index;
        EXPECT_EQ(calls[1].Op, poDrawText);
        EXPECT_EQ(calls[1].Point, Point(6, 1));
    }
}

TEST_F(MComboBox, OnDrawingItemComesFirstAndAnApplicationHandlerReplacesTheDrawing)
{
    TRecordingPainter painter;
    std::vector<int> seen;
    Combo->OnDrawingItem = [&](TObject* Sender, int Index) {
        EXPECT_EQ(Sender, Combo.get());
        // An empty call list at this point shows that the event comes even before the background
        // is filled.
        EXPECT_TRUE(painter.Calls.empty());
        seen.push_back(Index);
    };
    Combo->PaintItem(&painter, 1, Rect(0, 16, 100, 32), {});
    EXPECT_EQ(seen, std::vector<int> {1});
    EXPECT_EQ(painter.Calls.back().Text, "Svenska");

    int custom = 0;
    // The built-in drawing is itself an OnDrawItem handler, and OnDrawingItem comes with it.
    // Replacing the handler silences both: nothing is painted and seen stays at one entry.
    Combo->OnDrawItem = [&](TWinControl*, int, TRect, TOwnerDrawState) { ++custom; };
    painter.Clear();
    Combo->PaintItem(&painter, 0, Rect(0, 0, 100, 16), {});
    EXPECT_EQ(custom, 1);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_TRUE(painter.Calls.empty());
}

TEST_F(MComboBox, TheIconIsDrawnOnTheControlColourIntoTheRaster)
{
    auto icon = HalfRedIcon();
    ASSERT_TRUE(Combo->AttachIcon(0, icon.get()));
    Combo->SetColor(clYellow);
    Combo->SetShowIcons(true);
    Combo->SetResizeIcon(true);
    Combo->PaintItems();
    TBitmap* bitmap = Combo->ItemsBitmap();
    ASSERT_NE(bitmap, nullptr);
    // The icon is stretched into (2, 0, 18, 16): its red half, then its transparent
    // half showing the control's colour.
    EXPECT_EQ(bitmap->Pixel(2, 0), clRed);
    // Stretched to 16 columns, each half of the icon is 8 wide: 2 to 9 are red, 10 to 17 show the
    // colour behind. Columns 1 and 18 lie just outside the icon.
    EXPECT_EQ(bitmap->Pixel(9, 15), clRed);
    EXPECT_EQ(bitmap->Pixel(10, 8), clYellow);
    EXPECT_EQ(bitmap->Pixel(17, 8), clYellow);
    EXPECT_EQ(bitmap->Pixel(18, 8), clYellow);
    EXPECT_EQ(bitmap->Pixel(1, 8), clYellow);
    // The second item has no icon; its text starts at R.Left + TextMargin.
    EXPECT_EQ(bitmap->Pixel(2, 20), clYellow);
}

// ------------------------------------------------------------------ form files

class TComboForm : public TForm {
    GLOTTER_CLASS(TComboForm, TForm)
public:
    using TForm::TForm;
    void ComboLoaded(TObject* Sender) { LoadedBy.push_back(Sender); }
    std::vector<TObject*> LoadedBy;
};

// Form text names its class and handlers as words; this registration is what lets "TComboForm" and
// "ComboLoaded" be found when the text is read.
GLOTTER_REGISTER_CLASS(TComboForm) { c.Handler("ComboLoaded", &TComboForm::ComboLoaded); }

TEST(MComboBoxForm, LoadsWithItsItemHeightAndRaisesOnLoaded)
{
    std::unique_ptr<TCustomForm> form(CreateFormFromText(R"(object ComboForm: TComboForm
  object Combo1: TMComboBox
    Height = 29
    ItemHeight = 23
    AlignText = oaRight
    OnLoaded = ComboLoaded
    Items.Strings = (
      'One')
  end
end
)",
        Application));
    auto* combo = dynamic_cast<TMComboBox*>(form->FindComponent("Combo1"));
    ASSERT_NE(combo, nullptr);
    // The text gives Height 29 and ItemHeight 23, which agree by the usual 6 pixels, so neither
    // has to give way to the other.
    EXPECT_EQ(combo->ItemHeight(), 23);
    EXPECT_EQ(combo->Height(), 29);
    EXPECT_EQ(combo->AlignText(), oaRight);
    EXPECT_FALSE(combo->Visible());
    // Comparing the whole list checks the sender and also that the event was raised exactly once.
    EXPECT_EQ(static_cast<TComboForm*>(form.get())->LoadedBy, std::vector<TObject*> {combo});
    // The built-in drawing has no handler name, so it is not written back.
    EXPECT_THAT(WriteComponentToText(form.get()), testing::Not(testing::HasSubstr("OnDrawItem")));
}

} // namespace
