/*
 * Tests the behaviour of bitmap buttons and speed buttons on a form. For TBitBtn, the kind
 * supplies caption, modal result and the default or cancel role, and the tests follow what happens
 * when one of these is set separately, loaded from form text or written back. Clicks are then sent
 * to check that they end or close the form. For TSpeedButton, the subject is the down state shared
 * by a group.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/classes/FormWriter.h"
#include "platform/graphics/Graphics.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ModalHandler.h"

TEST(ButtonsBitBtn, EachKindGivesItsCaptionModalResultAndDefaultOrCancel)
{
    struct Case {
        TBitBtnKind kind;
        const char* caption;
        TModalResult result;
        bool isDefault;
        bool isCancel;
    } cases[] = {
        {bkOK, "OK", mrOk, true, false},
        {bkCancel, "Cancel", mrCancel, false, true},
        {bkHelp, "&Help", mrNone, false, false},
        {bkYes, "&Yes", mrYes, true, false},
        {bkNo, "&No", mrNo, false, true},
        {bkClose, "&Close", mrNone, false, false},
        {bkAbort, "Abort", mrAbort, false, false},
        {bkRetry, "&Retry", mrRetry, false, false},
        {bkIgnore, "&Ignore", mrIgnore, false, false},
        {bkAll, "&All", mrAll, false, false},
    };
    // The form owns the buttons made below and frees them when it goes out of scope.
    TForm form(nullptr);
    for (const Case& test : cases) {
        auto* button = new TBitBtn(&form);
        button->SetKind(test.kind);
        EXPECT_EQ(button->Kind(), test.kind);
        EXPECT_EQ(button->Caption(), test.caption);
        EXPECT_EQ(button->ModalResult(), test.result);
        EXPECT_EQ(button->Default(), test.isDefault);
        EXPECT_EQ(button->Cancel(), test.isCancel);
        // A caption supplied by the kind doesn't count as custom, which is what keeps it out of a
        // written form.
        EXPECT_FALSE(button->IsCustomCaption());
    }
}

TEST(ButtonsBitBtn, ACaptionKeepsTheKindButAnotherModalResultMakesItCustom)
{
    TForm form(nullptr);
    auto* button = new TBitBtn(&form);
    button->SetKind(bkYes);
    button->SetCaption("&Ja");
    EXPECT_EQ(button->Kind(), bkYes);
    EXPECT_TRUE(button->IsCustomCaption());
    // bkYes stands for mrYes, so mrAll contradicts the kind and turns it into bkCustom. The
    // caption stays as it was.
    button->SetModalResult(mrAll);
    EXPECT_EQ(button->Kind(), bkCustom);
    EXPECT_EQ(button->Caption(), "&Ja");

    EXPECT_THROW(button->SetNumGlyphs(5), ERangeError);
    // The direct setter reports a bad count with ERangeError, while access by name is stopped
    // earlier by the range of the type TNumGlyphs. Both 5 and 0 lie outside it, and the old value
    // 1 remains.
    EXPECT_THROW(SetOrdProp(button, "NumGlyphs", 0), EPropertyError);
    EXPECT_EQ(button->NumGlyphs(), 1);
    EXPECT_EQ(GetPropInfo(button, "NumGlyphs")->PropType->Name, "TNumGlyphs");
}

TEST(ButtonsBitBtn, AFormFileKeepsACaptionReadBeforeTheKindAndStoresOnlyWhatDiffers)
{
    // YesBtn has its caption in front of its kind. Properties are set in the order of the text, so
    // setting the kind must not overwrite a caption that is already there.
    const char* text = R"(object BitForm: TForm
  Caption = 'Bit buttons'
  object YesBtn: TBitBtn
    Caption = '&Oui'
    Kind = bkYes
    TabOrder = 0
  end
  object NoBtn: TBitBtn
    Kind = bkNo
    TabOrder = 1
  end
end
)";
    std::unique_ptr<TCustomForm> form(CreateFormFromText(text, nullptr));
    auto* yes = dynamic_cast<TBitBtn*>(form->FindComponent("YesBtn"));
    auto* no = dynamic_cast<TBitBtn*>(form->FindComponent("NoBtn"));
    ASSERT_TRUE(yes && no);
    EXPECT_EQ(yes->Caption(), "&Oui");
    EXPECT_EQ(yes->ModalResult(), mrYes);
    EXPECT_TRUE(yes->Default());
    EXPECT_EQ(no->Caption(), "&No");
    EXPECT_TRUE(no->Cancel());

    AnsiString written = WriteComponentToText(form.get());
    EXPECT_NE(written.find("Caption = '&Oui'"), AnsiString::npos);
    // The caption of NoBtn equals the one its kind supplies, so writing it would be redundant;
    // reading the kind brings it back. The same goes for the modal result and Cancel.
    EXPECT_EQ(written.find("Caption = '&No'"), AnsiString::npos);
    EXPECT_EQ(written.find("ModalResult"), AnsiString::npos);
    EXPECT_EQ(written.find("Cancel = True"), AnsiString::npos);
}

TEST(ButtonsBitBtn, ClickingEndsTheModalFormWithItsResultAndCloseClosesTheForm)
{
    TForm form(nullptr);
    auto* retry = new TBitBtn(&form);
    retry->SetParent(&form);
    retry->SetKind(bkRetry);
    auto* close = new TBitBtn(&form);
    close->SetParent(&form);
    close->SetKind(bkClose);
    {
        // ShowModal doesn't return until the form has a result, so the click has to come from a
        // handler installed beforehand. The scope removes the handler before the form is shown
        // again.
        TModalHandlerScope handler(
            [&](TCustomForm* Shown) { ClickControl(FindControlByCaption(Shown, "Retry")); });
        EXPECT_EQ(form.ShowModal(), mrRetry);
    }
    form.Show();
    ASSERT_TRUE(form.Visible());
    // bkClose has no modal result; the click closes the form itself, so it also works on a form
    // that isn't modal.
    ClickControl(close);
    EXPECT_FALSE(form.Visible());
}

TEST(ButtonsSpeedButton, AGroupKeepsAtMostOneButtonDown)
{
    TForm form(nullptr);
    TSpeedButton* buttons[3];
    int clicks = 0;
    // The loop variable is a reference to the pointer, so the new button is stored in the array.
    for (TSpeedButton*& button : buttons) {
        button = new TSpeedButton(&form);
        button->SetParent(&form);
        button->SetGroupIndex(1);
        button->OnClick = [&clicks](TObject*) { ++clicks; };
    }
    // Sends the messages straight to the button, which also works while the form isn't shown. The
    // point (3, 3) lies inside the button for both press and release.
    auto mouseClick = [](TSpeedButton* Button) {
        Button->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        Button->Perform(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    };
    mouseClick(buttons[0]);
    EXPECT_TRUE(buttons[0]->Down());
    form.Show();
    ClickControl(buttons[1]);
    EXPECT_FALSE(buttons[0]->Down());
    EXPECT_TRUE(buttons[1]->Down());
    mouseClick(buttons[1]); // without AllowAllUp the down button stays down
    EXPECT_TRUE(buttons[1]->Down());
    // Set on the third button but effective for the second, since the group shares the setting.
    buttons[2]->SetAllowAllUp(true); // for the whole group
    mouseClick(buttons[1]);
    EXPECT_FALSE(buttons[1]->Down());
    // Each of the four clicks counts, including the one that left the down button down.
    EXPECT_EQ(clicks, 4);

    auto* plain = new TSpeedButton(&form);
    // This button has no group index, and without a group it can't stay down.
    plain->SetDown(true);
    EXPECT_FALSE(plain->Down());
    EXPECT_EQ(plain->Width(), 23);
    EXPECT_EQ(plain->Height(), 22);
}
