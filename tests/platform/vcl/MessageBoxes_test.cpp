/*
 * Checks the message boxes and input queries (their look, button sets, activation and answers)
 * with no person at the screen. A modal handler scope plays the user: while one lives, a box that
 * opens is handed to its lambda, which records what the test needs and may click a button, and the
 * call that opened the box then returns its answer. So the scope has to exist before that call.
 * Layout and paint tests skip the modal run: they build a box, then measure it or paint it into a
 * raster image or a recording painter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics/RasterPainter.h"
#include "platform/graphics/RecordingPainter.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MessageForm.h"
#include "platform/vcl/ModalHandler.h"
#include "platform/windows/WindowManager.h"

namespace {

// The cast is unchecked, so Form has to be a TMessageForm; an input query form must not come here.
// Captions keep their ampersands and the order of Choices(), which is why the expectations read
// "&Yes" and not "Yes".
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
    // The lambda holds its own copy of Caption but points to this object, so a TPressing has to
    // stay where it was constructed. The click comes last because the fields must be read from the
    // box before a choice can end it. An empty caption presses nothing, which tests the answer of
    // a box closed without a choice.
    explicit TPressing(const AnsiString& Caption)
        : FScope([this, Caption](TCustomForm* Form) {
            Title = Form->Caption();
            Text = static_cast<TMessageForm*>(Form)->Message()->Caption();
            Captions = ButtonCaptions(Form);
            Window = Form->Handle();
            // Read while the box is up, because activation goes back to the earlier window once it
            // closes.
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
    // Declared last, so it is constructed after the fields its lambda writes and destroyed before
    // them.
    TModalHandlerScope FScope;
};

TMessageForm* MessageFormOf(const std::unique_ptr<TForm>& Form)
{
    return static_cast<TMessageForm*>(Form.get());
}

// The icon static as the box paints it.
TRasterImage PaintedIcon(TMessageForm* Box)
{
    // Icon() is null for a box without an icon, so callers check it first. The image has exactly
    // the icon's size, which makes pixel (0, 0) the icon's own corner.
    TDialogText* icon = Box->Icon();
    TRasterImage image(icon->Width(), icon->Height());
    TRasterPainter painter(image);
    icon->PaintTo(&painter);
    return image;
}

enum THue { Blue, Red, Yellow };

struct TIconLook {
    THue Body = Blue;
    int Light = 0; // pixels near white
    int Dark = 0; // pixels near black
};

// The average colour of the pixels that differ from the box's colour, and how
// many light and dark pixels the glyph leaves.
TIconLook LookOf(const TRasterImage& Image, TColor Background)
{
    // The comparison below is exact, so the ground has to be converted to the same form as the
    // pixels. A Background other than the one the icon was painted on would count the corners as
    // part of the picture.
    TRgba ground = ColorToRgba(Background);
    long r = 0, g = 0, b = 0, count = 0;
    TIconLook look;
    for (int y = 0; y < Image.Height(); ++y) {
        for (int x = 0; x < Image.Width(); ++x) {
            TRgba pixel = Image.Pixel(x, y);
            if (pixel == ground) continue;
            r += pixel.R, g += pixel.G, b += pixel.B, ++count;
            if (pixel.R > 230 && pixel.G > 230 && pixel.B > 230) ++look.Light;
            if (pixel.R < 60 && pixel.G < 60 && pixel.B < 60) ++look.Dark;
        }
    }
    // Avoids a division by zero when nothing was painted. The look returned then says Blue, but
    // with zero light and dark pixels, so the glyph check still fails for an empty picture.
    if (count == 0) return look;
    r /= count, g /= count, b /= count;
    // The order of the tests matters. An average of (40, 90, 200) has blue on top and gives Blue;
    // (220, 190, 40) fails that, but 190 > 80 gives Yellow; (200, 60, 50) fails both, since 60 is
    // not above 100, and ends as Red.
    look.Body = b > r && b > g ? Blue : g > b * 2 ? Yellow : Red;
    return look;
}

} // namespace

TEST(MessageBoxes, EachKindOfBoxPaintsItsStandardIconLeftOfItsText)
{
    struct Case {
        const char* Name;
        std::unique_ptr<TForm> Box;
        TMessageIcon Icon;
        THue Body;
        bool DarkGlyph;
    };
    // Builds a box from message box flags without showing it. Arrange comes after the text and the
    // button are in, so that both take part in the layout.
    auto boxOfFlags = [](UINT Flags) {
        auto box = std::make_unique<TMessageForm>(nullptr);
        box->SetMessage("text", MessageBoxIcon(Flags));
        box->AddChoice(IDOK, "OK", "OK", mrOk);
        box->Arrange();
        return std::unique_ptr<TForm>(std::move(box));
    };
    // The order carries meaning: the first four are dialogs made by type, the last four are boxes
    // made from flags, and the picture comparison after the loop splits the list at index 4.
    Case cases[] = {
        {"information", std::unique_ptr<TForm>(CreateMessageDialog("text", mtInformation, {mbOK})),
            icInformation, Blue, false},
        {"confirmation", std::unique_ptr<TForm>(CreateMessageDialog("text", mtConfirmation, {mbYes})),
            icQuestion, Blue, false},
        {"warning", std::unique_ptr<TForm>(CreateMessageDialog("text", mtWarning, {mbOK})), icWarning, Yellow,
            true},
        {"error", std::unique_ptr<TForm>(CreateMessageDialog("text", mtError, {mbOK})), icError, Red, false},
        {"MB_ICONQUESTION", boxOfFlags(MB_ICONQUESTION), icQuestion, Blue, false},
        {"MB_ICONSTOP", boxOfFlags(MB_ICONSTOP), icError, Red, false},
        {"MB_ICONWARNING", boxOfFlags(MB_ICONWARNING), icWarning, Yellow, true},
        {"MB_ICONINFORMATION", boxOfFlags(MB_ICONINFORMATION), icInformation, Blue, false},
    };
    std::vector<TRasterImage> pictures;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TMessageForm* box = MessageFormOf(c.Box);
        ASSERT_NE(box->Icon(), nullptr);
        EXPECT_EQ(box->IconKind(), c.Icon);
        // The icon can also be reached as dialog item 20 of the box's window, and the handle found
        // there leads back to the same control object.
        EXPECT_EQ(FindControl(GetDlgItem(box->Handle(), 20)), box->Icon());
        EXPECT_LE(box->Icon()->Left() + box->Icon()->Width(), box->Message()->Left());
        TRasterImage picture = PaintedIcon(box);
        TIconLook look = LookOf(picture, box->Color());
        EXPECT_EQ(look.Body, c.Body);
        // The warning's glyph is dark on yellow, the others are light on blue or red, so each case
        // picks the counter that its glyph fills. More than 20 such pixels are asked for, so a few
        // stray ones do not pass as a glyph.
        EXPECT_GT(c.DarkGlyph ? look.Dark : look.Light, 20) << "no glyph";
        // The disc or triangle leaves the corners on the box's colour.
        EXPECT_EQ(RgbaToColor(picture.Pixel(0, 0)), ColorToRGB(box->Color()));
        pictures.push_back(picture);
    }
    // Both kinds average to Blue and have a light glyph, so only the pictures themselves can tell
    // them apart.
    EXPECT_NE(pictures[0], pictures[1]) << "information and question look alike";
    // Looks for each flag box's picture among the four dialog pictures. A match with any of them
    // is enough here, because the IconKind check in the loop has already tied each case to its
    // kind.
    for (size_t i = 4; i < pictures.size(); ++i)
        EXPECT_TRUE(std::find(pictures.begin(), pictures.begin() + 4, pictures[i]) != pictures.begin() + 4)
            << cases[i].Name << " differs from the dialog of its kind";

    // A custom dialog and a box without an icon flag have no icon control at all, not an empty
    // one.
    std::unique_ptr<TForm> plain(CreateMessageDialog("text", mtCustom, {mbOK}));
    EXPECT_EQ(MessageFormOf(plain)->Icon(), nullptr);
    std::unique_ptr<TForm> noIcon = boxOfFlags(MB_OK);
    EXPECT_EQ(MessageFormOf(noIcon)->Icon(), nullptr);
}

TEST(MessageBoxes, TheTextSitsOnTheBoxColourInsideItsMarginsAndLongTextsWrap)
{
    const AnsiString shortText = "Do you really want to leave the demo?";
    AnsiString longText;
    // Gives "word0 word1 ... word39", 269 characters with single blanks between the words. The
    // single blanks matter later, when the drawn lines are joined again.
    for (int i = 0; i < 40; ++i)
        longText += (i ? " " : "") + AnsiString("word") + std::to_string(i);
    for (const AnsiString& text : {shortText, longText}) {
        SCOPED_TRACE(text);
        std::unique_ptr<TForm> form(CreateMessageDialog(text, mtConfirmation, {mbYes, mbNo}));
        TMessageForm* box = MessageFormOf(form);
        TDialogText* message = box->Message();
        EXPECT_EQ(message->Color(), box->Color());
        EXPECT_EQ(box->Icon()->Color(), box->Color());
        const int margin = 12;
        // The text, the icon and the last button stand for the whole layout; each has to keep 12
        // pixels from all four edges of the client area.
        for (TControl* control : std::vector<TControl*> {message, box->Icon(), box->Choices().back()}) {
            EXPECT_GE(control->Left(), margin) << control->Name();
            EXPECT_GE(control->Top(), margin) << control->Name();
            EXPECT_LE(control->Left() + control->Width(), box->ClientWidth() - margin) << control->Name();
            EXPECT_LE(control->Top() + control->Height(), box->ClientHeight() - margin) << control->Name();
        }
        EXPECT_GE(box->Choices().front()->Top(), message->Top() + message->Height() + margin);

        // Every word is drawn, on lines that fit the text's width.
        TRecordingPainter painter;
        message->PaintTo(&painter);
        AnsiString drawn;
        int lines = 0;
        for (const TPaintCall& call : painter.Calls) {
            if (call.Op != poDrawText || call.Text.empty()) continue;
            // A line break takes the place of one blank, so joining the lines with a blank has to
            // give the text back. A word lost or split, or a blank left at a line's end, would
            // show in the comparison.
            drawn += (drawn.empty() ? "" : " ") + call.Text;
            ++lines;
            // The start of the line counts too: a line drawn at X = 4 with an extent of 100 needs
            // a text control at least 104 wide.
            EXPECT_LE(call.Point.X + TextMetrics().TextExtent(call.Text, call.Font).cx, message->Width());
            EXPECT_LE(call.Point.Y + TextMetrics().TextExtent(call.Text, call.Font).cy, message->Height());
        }
        EXPECT_EQ(drawn, text);
        if (text == longText) {
            EXPECT_GE(lines, 3);
            EXPECT_LE(box->ClientWidth(), 560);
        }
    }
}

TEST(MessageBoxes, MessageDlgShowsTheClassicButtonsAndAnswersThePressedOne)
{
    // The button is found by "Yes" although its caption is "&Yes": the lookup does not need the
    // ampersand.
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
        // Nothing is pressed and the answer is ignored, since these cases are about the title and
        // the buttons. A new scope for each case keeps the recorded fields of one box apart from
        // the next.
        TPressing closing("");
        MessageDlg("text", c.type, c.buttons, 0);
        // A custom dialog has no title of its own and shows the application's, so the empty title
        // in its table row is not compared.
        EXPECT_EQ(closing.Title, c.type == mtCustom ? Application->Title() : AnsiString(c.title));
        EXPECT_EQ(closing.Captions, c.captions);
    }
}

TEST(MessageBoxes, MessageDlgDefaultAndCancelButtonsFollowTheClassicChoice)
{
    // The set holds neither OK nor Cancel, so other buttons take their parts: Yes becomes the
    // default and No the one that cancels.
    std::unique_ptr<TForm> form(CreateMessageDialog("Retry?", mtWarning, {mbYes, mbNo, mbRetry}));
    auto* message = static_cast<TMessageForm*>(form.get());
    const std::vector<TButton*>& buttons = message->Choices();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0]->Name(), "Yes");
    EXPECT_TRUE(buttons[0]->Default());
    EXPECT_TRUE(buttons[1]->Cancel());
    EXPECT_EQ(buttons[2]->ModalResult(), mrRetry);
    // Buttons carry their answer's id as dialog item id, and the text is item 0xFFFF, so code that
    // knows just the window handle can find them.
    EXPECT_EQ(FindControl(GetDlgItem(form->Handle(), IDNO)), buttons[1]);
    EXPECT_EQ(GetDlgItemText(form->Handle(), 0xFFFF), "Retry?");
}

TEST(MessageBoxes, ApplicationMessageBoxAnswersTheButtonsId)
{
    // MB_DEFBUTTON2 makes No the default, so the IDCANCEL expected here can come only from the
    // button that was pressed.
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
        // With an empty caption the box ends without a choice: MB_OK still answers IDOK, MB_YESNO
        // with the second button as default answers IDNO, and MB_YESNOCANCEL answers IDCANCEL
        // although Yes is its first button.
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
        // When a window loses activation, the low word of WParam is WA_INACTIVE and LParam holds
        // the window that takes over. Only the first such window is kept, so later changes of
        // activation cannot overwrite it.
        if (Message.Msg == WM_ACTIVATE && LOWORD(Message.WParam) == WA_INACTIVE && !activatedInstead)
            activatedInstead = reinterpret_cast<HWND>(Message.LParam);
    });
    TPressing pressing("OK");
    ShowMessage("Hello");
    EXPECT_NE(pressing.Window, nullptr);
    EXPECT_EQ(activatedInstead, pressing.Window);
    EXPECT_EQ(pressing.Title, Application->Title());
    // Closing the box gives activation back to the form that had it before.
    EXPECT_EQ(GetActiveWindow(), owner.Handle());
}

TEST(MessageBoxes, WithoutAHandlerBoxesReportTheirTextAndAnswerTheirDefault)
{
    // No handler scope may be alive in this test. The box is then written to stderr as "title:
    // text" and answers its default button; with MB_DEFBUTTON3 on Abort, Retry, Ignore that is the
    // third, IDIGNORE.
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
        // Captured anew for each case, so text from an earlier box cannot satisfy the search.
        testing::internal::CaptureStderr();
        int answer = Application->MessageBox("Disk full", "Copy", c.flags);
        AnsiString written = testing::internal::GetCapturedStderr();
        EXPECT_EQ(answer, c.answer) << c.flags;
        EXPECT_NE(written.find("Copy: Disk full"), AnsiString::npos) << written;
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageDlg("Overwrite?", mtConfirmation, {mbYes, mbNo}, 0), mrYes);
    // With neither Yes nor OK in the set, the first button, Abort, is the answer.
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
            // The typed text replaces "English" and is not added to it. It has to be typed before
            // OK is clicked, because the click ends the query.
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
        // Cancel drops what was typed, and InputBox returns the default it was given.
        EXPECT_EQ(InputBox("Rename", "New name:", "English"), "English");
    }
    // Both scopes have ended, so nobody answers this query and the default comes back here as
    // well.
    EXPECT_EQ(InputBox("Rename", "New name:", "unanswered"), "unanswered");
}
