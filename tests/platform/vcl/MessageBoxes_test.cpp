#include <gtest/gtest.h>

#include <vector>

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MessageForm.h"
#include "platform/vcl/ModalHandler.h"
#include "platform/windows/WindowManager.h"

namespace {

std::vector<AnsiString> ButtonCaptions(TCustomForm* Form)
{
    std::vector<AnsiString> captions;
    for (TButton* button : static_cast<TMessageForm*>(Form)->Choices())
        captions.push_back(button->Caption());
    return captions;
}

// Presses the button of that caption on every box shown, and remembers the box.
class TPressing {
public:
    explicit TPressing(const AnsiString& Caption)
        : FScope([this, Caption](TCustomForm* Form) {
            Title = Form->Caption();
            Text = static_cast<TMessageForm*>(Form)->Message()->Caption();
            Captions = ButtonCaptions(Form);
            Window = Form->Handle();
            ActiveWhileShown = GetActiveWindow() == Window;
            if (!Caption.empty()) ClickControl(FindControlByCaption(Form, Caption));
        })
    {
    }
    AnsiString Title;
    AnsiString Text;
    std::vector<AnsiString> Captions;
    HWND Window = nullptr;
    bool ActiveWhileShown = false;

private:
    TModalHandlerScope FScope;
};

} // namespace

TEST(MessageBoxes, MessageDlgShowsTheClassicButtonsAndAnswersThePressedOne)
{
    TPressing pressing("Yes");
    EXPECT_EQ(MessageDlg("Save changes?", mtConfirmation, mbYesNoCancel, 0), mrYes);
    EXPECT_EQ(pressing.Title, "Confirm");
    EXPECT_EQ(pressing.Text, "Save changes?");
    EXPECT_EQ(pressing.Captions, (std::vector<AnsiString> {"&Yes", "&No", "Cancel"}));
    EXPECT_TRUE(pressing.ActiveWhileShown);

    struct Case {
        TMsgDlgType type;
        TMsgDlgButtons buttons;
        const char* title;
        std::vector<AnsiString> captions;
    } cases[] = {
        {mtWarning, {mbOK}, "Warning", {"OK"}},
        {mtError, mbAbortRetryIgnore, "Error", {"&Abort", "&Retry", "&Ignore"}},
        {mtInformation, {mbOK, mbHelp}, "Information", {"OK", "&Help"}},
        {mtConfirmation, {mbYes, mbNo, mbAll, mbNoToAll, mbYesToAll}, "Confirm",
            {"&Yes", "&No", "&All", "N&o to All", "Yes to &All"}},
        {mtCustom, {mbOK}, "", {"OK"}},
    };
    for (const Case& c : cases) {
        TPressing closing("");
        MessageDlg("text", c.type, c.buttons, 0);
        EXPECT_EQ(closing.Title, c.type == mtCustom ? Application->Title() : AnsiString(c.title));
        EXPECT_EQ(closing.Captions, c.captions);
    }
}

TEST(MessageBoxes, MessageDlgDefaultAndCancelButtonsFollowTheClassicChoice)
{
    std::unique_ptr<TForm> form(CreateMessageDialog("Retry?", mtWarning, {mbYes, mbNo, mbRetry}));
    auto* message = static_cast<TMessageForm*>(form.get());
    const std::vector<TButton*>& buttons = message->Choices();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0]->Name(), "Yes");
    EXPECT_TRUE(buttons[0]->Default());
    EXPECT_TRUE(buttons[1]->Cancel());
    EXPECT_EQ(buttons[2]->ModalResult(), mrRetry);
    EXPECT_EQ(FindControl(GetDlgItem(form->Handle(), IDNO)), buttons[1]);
    EXPECT_EQ(GetDlgItemText(form->Handle(), 0xFFFF), "Retry?");
}

TEST(MessageBoxes, ApplicationMessageBoxAnswersTheButtonsId)
{
    TPressing pressing("Cancel");
    EXPECT_EQ(Application->MessageBox(
                  "Delete the file?", "Glotter", MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2),
        IDCANCEL);
    EXPECT_EQ(pressing.Title, "Glotter");
    EXPECT_EQ(pressing.Captions, (std::vector<AnsiString> {"&Yes", "&No", "Cancel"}));

    struct Case {
        UINT flags;
        const char* press;
        int answer;
    } cases[] = {
        {MB_OK, "OK", IDOK},
        {MB_OKCANCEL, "OK", IDOK},
        {MB_ABORTRETRYIGNORE, "Ignore", IDIGNORE},
        {MB_RETRYCANCEL, "Retry", IDRETRY},
        {MB_YESNO, "No", IDNO},
        {MB_OK, "", IDOK}, // closed without a choice
        {MB_YESNO | MB_DEFBUTTON2, "", IDNO},
        {MB_YESNOCANCEL, "", IDCANCEL},
    };
    for (const Case& c : cases) {
        TPressing answering(c.press);
        EXPECT_EQ(ShowPlatformMessageBox("text", "caption", c.flags), c.answer) << c.flags << " " << c.press;
    }
}

TEST(MessageBoxes, TheBoxIsActivatedInPlaceOfTheActiveForm)
{
    TForm owner(nullptr);
    owner.Show();
    HWND activatedInstead = nullptr;
    owner.AddMessageObserver([&](TCustomForm*, TMessage& Message) {
        if (Message.Msg == WM_ACTIVATE && LOWORD(Message.WParam) == WA_INACTIVE && !activatedInstead)
            activatedInstead = reinterpret_cast<HWND>(Message.LParam);
    });
    TPressing pressing("OK");
    ShowMessage("Hello");
    EXPECT_NE(pressing.Window, nullptr);
    EXPECT_EQ(activatedInstead, pressing.Window);
    EXPECT_EQ(pressing.Title, Application->Title());
    EXPECT_EQ(GetActiveWindow(), owner.Handle());
}

TEST(MessageBoxes, WithoutAHandlerBoxesReportTheirTextAndAnswerTheirDefault)
{
    struct Case {
        UINT flags;
        int answer;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        int answer = Application->MessageBox("Disk full", "Copy", c.flags);
        AnsiString written = testing::internal::GetCapturedStderr();
        EXPECT_EQ(answer, c.answer) << c.flags;
        EXPECT_NE(written.find("Copy: Disk full"), AnsiString::npos) << written;
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageDlg("Overwrite?", mtConfirmation, {mbYes, mbNo}, 0), mrYes);
    EXPECT_EQ(MessageDlg("Go on?", mtWarning, {mbAbort, mbIgnore}, 0), mrAbort);
    AnsiString written = testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("Confirm: Overwrite?"), AnsiString::npos) << written;
}

TEST(MessageBoxes, InputBoxesTakeTheTypedTextOnlyWhenConfirmed)
{
    AnsiString prompt;
    {
        TModalHandlerScope scope([&](TCustomForm* Form) {
            auto* form = static_cast<TInputQueryForm*>(Form);
            prompt = form->Prompt()->Caption();
            EXPECT_EQ(Form->Caption(), "Rename");
            EXPECT_EQ(form->Edit()->Text(), "English");
            TypeText(form->Edit(), "Deutsch");
            ClickControl(FindControlByCaption(Form, "OK"));
        });
        AnsiString value = "English";
        EXPECT_TRUE(InputQuery("Rename", "New &name:", value));
        EXPECT_EQ(value, "Deutsch");
    }
    EXPECT_EQ(prompt, "New &name:");
    {
        TModalHandlerScope scope([](TCustomForm* Form) {
            TypeText(static_cast<TInputQueryForm*>(Form)->Edit(), "ignored");
            ClickControl(FindControlByCaption(Form, "Cancel"));
        });
        EXPECT_EQ(InputBox("Rename", "New name:", "English"), "English");
    }
    EXPECT_EQ(InputBox("Rename", "New name:", "unanswered"), "unanswered");
}
