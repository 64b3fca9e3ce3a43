// The user's input through Qt's own test support: clicks, typing and keys come
// back as the platform's events, focus and activation follow the window manager,
// posted messages and modal forms run in Qt's event loops.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "QtFixture.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ModalHandler.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WindowManager.h"
#include "widgetset/qt/QtTextMetrics.h"

namespace {

// Starts each test with the form already on the screen. The pointers are looked up by name after
// the form is built and are borrowed from it, so none may be used after FreeForms().
class InputTest : public QtFixture {
protected:
    void SetUp() override
    {
        QtFixture::SetUp();
        Form = MakeForm(InputFormText);
        Edit1 = Find<TEdit>(Form, "Edit1");
        Edit2 = Find<TEdit>(Form, "Edit2");
        Button1 = Find<TButton>(Form, "Button1");
        Button2 = Find<TButton>(Form, "Button2");
        CheckBox1 = Find<TCheckBox>(Form, "CheckBox1");
        ComboBox1 = Find<TComboBox>(Form, "ComboBox1");
        ListBox1 = Find<TListBox>(Form, "ListBox1");
        // The form is shown and settled before a test begins, so that the controls have widgets to
        // receive the input.
        Form->Show();
        Settle();
    }

    TCustomForm* Form = nullptr;
    TEdit* Edit1 = nullptr;
    TEdit* Edit2 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TComboBox* ComboBox1 = nullptr;
    TListBox* ListBox1 = nullptr;
};

} // namespace

TEST_F(InputTest, AClickIsThePlatformsClickAndACheckBoxToggles)
{
    int clicks = 0;
    Button2->OnClick = [&](TObject*) { ++clicks; };
    QTest::mouseClick(WidgetOf(Button2), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    // The release must also reach Qt's button, or it would go on looking pressed.
    EXPECT_FALSE(WidgetOf<QPushButton>(Button2)->isDown());

    QTest::mouseClick(WidgetOf(CheckBox1), Qt::LeftButton);
    EXPECT_TRUE(CheckBox1->Checked());
    EXPECT_EQ(WidgetOf<QCheckBox>(CheckBox1)->checkState(), Qt::Checked);
    // A second click has to undo the first, in the platform's state and in the widget's alike.
    QTest::mouseClick(WidgetOf(CheckBox1), Qt::LeftButton);
    EXPECT_FALSE(CheckBox1->Checked());
    EXPECT_EQ(WidgetOf<QCheckBox>(CheckBox1)->checkState(), Qt::Unchecked);
    FreeForms();
}

TEST_F(InputTest, APressReleasedOutsideTheButtonIsNoClick)
{
    int clicks = 0;
    Button2->OnClick = [&](TObject*) { ++clicks; };
    QWidget* button = WidgetOf(Button2);
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_TRUE(static_cast<QPushButton*>(button)->isDown());
    // The release is sent to the button that got the press, as happens while a button holds the
    // mouse, but at a point 20 pixels beyond its right edge.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(button->width() + 20, 5));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(static_cast<QPushButton*>(button)->isDown());
    FreeForms();
}

TEST_F(InputTest, AClickFocusesAndTypingGoesThroughThePlatformsEdit)
{
    int enters = 0;
    int changes = 0;
    Edit2->OnEnter = [&](TObject*) { ++enters; };
    Edit2->OnChange = [&](TObject*) { ++changes; };
    QTest::mouseClick(WidgetOf(Edit2), Qt::LeftButton);
    EXPECT_TRUE(Edit2->Focused());
    EXPECT_EQ(enters, 1);

    // MaxLength 3 counts bytes and never splits a character: "é" takes two.
    QTest::keyClick(WidgetOf(Edit2), Qt::Key_A);
    // The text is passed along explicitly, because a key code alone does not supply the character
    // for a letter outside ASCII.
    QTest::sendKeyEvent(
        QTest::Click, WidgetOf(Edit2), Qt::Key_Eacute, QString::fromUtf8("é"), Qt::NoModifier);
    QTest::keyClick(WidgetOf(Edit2), Qt::Key_Z);
    // "a" takes one byte and "é" two, which fills the three allowed; "z" is refused and causes no
    // change event, hence two changes for three keys.
    EXPECT_EQ(Edit2->Text(), "a\xC3\xA9");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(WidgetOf<QLineEdit>(Edit2)->text(), QString::fromUtf8("aé"));
    // One Backspace removes the whole character, both bytes of it, and leaves one byte of three.
    QTest::keyClick(WidgetOf(Edit2), Qt::Key_Backspace);
    EXPECT_EQ(Edit2->Text(), "a");
    EXPECT_EQ(WidgetOf<QLineEdit>(Edit2)->text(), QStringLiteral("a"));
    FreeForms();
}

TEST_F(InputTest, KeysReachKeyPreviewWithVirtualKeyCodes)
{
    struct TKeyCase {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        WORD Expected;
        TShiftState Shift;
    };
    // The codes name keys, not characters: Shift+7 stays '7' whatever it types, and the 5 of the
    // keypad differs from the 5 of the main row.
    const TKeyCase cases[] = {
        {Qt::Key_A, Qt::NoModifier, 'A', {}},
        {Qt::Key_7, Qt::ShiftModifier, '7', {ssShift}},
        {Qt::Key_F5, Qt::ControlModifier, VK_F5, {ssCtrl}},
        {Qt::Key_Delete, Qt::NoModifier, VK_DELETE, {}},
        {Qt::Key_PageDown, Qt::NoModifier, VK_NEXT, {}},
        {Qt::Key_Escape, Qt::NoModifier, VK_ESCAPE, {}},
        {Qt::Key_Comma, Qt::NoModifier, 0xBC, {}},
        {Qt::Key_5, Qt::KeypadModifier, 0x65, {}},
    };
    WORD seenKey = 0;
    TShiftState seenShift;
    // With key preview on, the form's handler sees keys that are meant for the focused edit.
    Form->SetKeyPreview(true);
    Form->OnKeyDown = [&](TObject*, WORD& Key, TShiftState Shift) {
        seenKey = Key;
        seenShift = Shift;
    };
    Edit1->SetFocus();
    for (const TKeyCase& entry : cases) {
        // Reset for each case, so that a key that never arrives is not hidden by the code of the
        // one before.
        seenKey = 0;
        QTest::keyClick(WidgetOf(Edit1), entry.Key, entry.Modifiers);
        EXPECT_EQ(seenKey, entry.Expected) << entry.Key;
        EXPECT_EQ(seenShift, entry.Shift) << entry.Key;
    }
    FreeForms();
}

TEST_F(InputTest, TabMovesThePlatformsFocusAndQtFollows)
{
    std::vector<AnsiString> events;
    Edit1->OnExit = [&](TObject*) { events.push_back("exit Edit1"); };
    Edit2->OnEnter = [&](TObject*) { events.push_back("enter Edit2"); };
    Edit1->SetFocus();
    // Focus set on the platform's side has to reach Qt before Qt's focus widget is compared.
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(Edit1));

    QTest::keyClick(WidgetOf(Edit1), Qt::Key_Tab);
    EXPECT_TRUE(Edit2->Focused());
    // The old control is left before the new one is entered, and each event comes once.
    EXPECT_EQ(events, (std::vector<AnsiString> {"exit Edit1", "enter Edit2"}));
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(Edit2));

    // Shift+Tab walks back the same way, and both sides must agree again.
    QTest::keyClick(WidgetOf(Edit2), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(Edit1->Focused());
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf(Edit1));
    FreeForms();
}

TEST_F(InputTest, EnterInAnEditClicksTheDefaultButton)
{
    int clicks = 0;
    Button1->OnClick = [&](TObject*) { ++clicks; };
    Edit1->SetFocus();
    QTest::keyClick(WidgetOf(Edit1), Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    // The key is used up by the default button; nothing of it may end up in the edit.
    EXPECT_EQ(Edit1->Text(), "");
    FreeForms();
}

TEST_F(InputTest, SpaceOnAFocusedCheckBoxToggles)
{
    CheckBox1->SetFocus();
    // The key below goes to Qt's focus widget, so Qt must first have followed the platform's
    // focus.
    Settle();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(CheckBox1->Checked());
}

TEST_F(InputTest, ChoosingFromTheDropDownListIsTheUsersChoice)
{
    std::vector<AnsiString> events;
    ComboBox1->OnDropDown = [&](TObject*) { events.push_back("drop down"); };
    ComboBox1->OnCloseUp = [&](TObject*) { events.push_back("close up"); };
    // The entry records the text at the time of the event, which shows that the new choice is
    // already in place when the handler runs.
    ComboBox1->OnChange = [&](TObject*) { events.push_back("change " + ComboBox1->Text()); };
    auto* combo = WidgetOf<QComboBox>(ComboBox1);
    combo->showPopup();
    EXPECT_TRUE(ComboBox1->DroppedDown());
    QAbstractItemView* list = combo->view();
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 0)).center());
    EXPECT_EQ(ComboBox1->ItemIndex(), 2);
    EXPECT_FALSE(ComboBox1->DroppedDown());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "drop down");
    // Only the opening has a fixed place in the order. The change and the closing are merely
    // searched for, so either may come first.
    EXPECT_NE(std::find(events.begin(), events.end(), "change Three"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "close up"), events.end());
    EXPECT_EQ(combo->currentText(), QStringLiteral("Three"));
    FreeForms();
}

TEST_F(InputTest, ListBoxClicksChooseAndDoubleClicksAreThePlatforms)
{
    int clicks = 0;
    int doubleClicks = 0;
    ListBox1->OnClick = [&](TObject*) { ++clicks; };
    ListBox1->OnDblClick = [&](TObject*) { ++doubleClicks; };
    auto* list = WidgetOf<QListWidget>(ListBox1);
    QPoint gamma = list->visualItemRect(list->item(2)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, gamma);
    // Rows count from 0 on both sides, so index 2 is the third row.
    EXPECT_EQ(ListBox1->ItemIndex(), 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(list->item(2)->isSelected());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, gamma);
    EXPECT_EQ(doubleClicks, 1);

    // From row 2 the key leads to row 1, and the selection moves along instead of growing.
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(ListBox1->ItemIndex(), 1);
    EXPECT_TRUE(list->item(1)->isSelected());
    EXPECT_FALSE(list->item(2)->isSelected());
    FreeForms();
}

TEST_F(InputTest, ActivationGoesBothWays)
{
    TCustomForm* other = MakeForm(InputFormText);
    // Both forms come from the same text and would otherwise lie on top of each other.
    other->SetLeft(400);
    std::vector<AnsiString> events;
    Form->OnActivate = [&](TObject*) { events.push_back("first active"); };
    Form->OnDeactivate = [&](TObject*) { events.push_back("first inactive"); };
    other->OnActivate = [&](TObject*) { events.push_back("second active"); };
    other->Show();
    Settle();
    EXPECT_EQ(GetActiveWindow(), other->Handle());
    EXPECT_EQ(QApplication::activeWindow(), WidgetOf(other));

    // Showing the second form has already logged events; they are dropped so that only the next
    // change of activation counts.
    events.clear();
    // From Qt to the platform: the window is activated as a widget, and the platform's active
    // window must follow. The second form logs no deactivation, so a single entry is expected.
    WidgetOf(Form)->activateWindow();
    Settle();
    EXPECT_EQ(GetActiveWindow(), Form->Handle());
    EXPECT_EQ(events, std::vector<AnsiString> {"first active"});
    EXPECT_EQ(Screen->ActiveForm(), Form);

    // The opposite way, from the platform to Qt.
    SetActiveWindow(other->Handle());
    Settle();
    EXPECT_EQ(QApplication::activeWindow(), WidgetOf(other));
    FreeForms();
}

TEST_F(InputTest, AClickIntoAnotherFormActivatesIt)
{
    TCustomForm* other = MakeForm(InputFormText);
    other->SetLeft(400);
    other->Show();
    Settle();
    // The other form has to be the active one first; otherwise the click below would prove
    // nothing.
    ASSERT_EQ(GetActiveWindow(), other->Handle());
    QTest::mouseClick(WidgetOf(Edit2), Qt::LeftButton);
    EXPECT_EQ(GetActiveWindow(), Form->Handle());
    EXPECT_TRUE(Edit2->Focused());
}

TEST_F(InputTest, PostedMessagesAreDeliveredByQtsOwnLoop)
{
    std::vector<UINT> seen;
    Form->AddMessageObserver([&](TCustomForm*, TMessage& Message) {
        // The platform's own messages lie below WM_USER and would make the list unpredictable.
        if (Message.Msg >= WM_USER) seen.push_back(Message.Msg);
    });
    PostMessage(Form->Handle(), WM_USER + 1, 0, 0);
    QEventLoop loop;
    // A quit() called before exec() would have no effect. Queued, it runs inside the loop, so the
    // posted message must have been delivered by the time it ends the loop.
    QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    loop.exec();
    EXPECT_EQ(seen, std::vector<UINT> {WM_USER + 1});
    FreeForms();
}

TEST_F(InputTest, AModalMessageBoxIsARealWindowThatAClickAnswers)
{
    QString title;
    bool shown = false;
    bool modal = false;
    // MessageBox() returns only when the box is answered, so the handler does the looking and the
    // clicking while the box is open. It keeps its findings in locals, to be checked after the box
    // is gone.
    TModalHandlerScope handler([&](TCustomForm* Box) {
        QWidget* window = ViewWidget(Box);
        // A fatal assertion inside the handler leaves only the handler, not the test.
        ASSERT_NE(window, nullptr);
        shown = window->isVisible();
        modal = window->windowModality() == Qt::ApplicationModal;
        title = window->windowTitle();
        TControl* no = FindControlByCaption(Box, "No");
        ASSERT_NE(no, nullptr);
        QTest::mouseClick(ViewWidget(no), Qt::LeftButton);
    });
    int answer = Application->MessageBox("Save the file?", "Question", MB_YESNO);
    EXPECT_EQ(answer, IDNO);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(modal);
    EXPECT_EQ(title, QStringLiteral("Question"));
    EXPECT_EQ(Qt->Widgetset()->ModalRuns(), 1);
}

TEST_F(InputTest, TheUsersResizingAndClosingGoToTheForm)
{
    bool asked = false;
    Form->OnCloseQuery = [&](TObject*, bool& CanClose) {
        // The flag tells a close that was asked about and refused from one that never reached the
        // form.
        asked = true;
        CanClose = false;
    };
    // Resizing and closing happen on the native window below the widget, where a window manager's
    // requests arrive too.
    QWindow* window = WidgetOf(Form)->windowHandle();
    ASSERT_NE(window, nullptr);
    window->resize(300, 200);
    Settle();
    EXPECT_EQ(Form->Width(), 300);
    EXPECT_EQ(Form->Height(), 200);

    window->close();
    Settle();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(Form->Visible());
    EXPECT_TRUE(WidgetOf(Form)->isVisible());
    // Without the objection the same close goes through. It hides the form but does not free it,
    // so the form can still be asked about its state.
    Form->OnCloseQuery = nullptr;
    window->close();
    Settle();
    EXPECT_FALSE(Form->Visible());
    EXPECT_FALSE(WidgetOf(Form)->isVisible());
    FreeForms();
}

TEST_F(QtFixture, AQtWidgetsetInstalledOverAnotherOneDeliversAndMeasures)
{
    // A second scope on top of the one from the fixture; from here on the inner widgetset has to
    // do the work.
    TQtScope again;
    TCustomForm* form = MakeForm(InputFormText);
    form->Show();
    std::vector<UINT> seen;
    form->AddMessageObserver([&](TCustomForm*, TMessage& Message) {
        if (Message.Msg == WM_USER + 2) seen.push_back(Message.Msg);
    });
    PostMessage(form->Handle(), WM_USER + 2, 0, 0);
    // Qt's own event processing is used on purpose, to show that the message arrives without the
    // widgetset's Settle().
    QCoreApplication::processEvents();
    EXPECT_EQ(seen.size(), 1u);
    TFontData font;
    // The platform's measure of a text must equal Qt's for the same font, or layouts would not fit
    // what is drawn.
    EXPECT_EQ(TextMetrics().TextExtent("W", font).cx,
        QFontMetrics(QtFont(font)).horizontalAdvance(QLatin1Char('W')));
    // The form was shown under the inner scope, so it goes before that scope ends.
    FreeForms();
}

TEST_F(QtFixture, WithoutAHandlerTheModalLoopRunsUntilTheUserAnswers)
{
    Qt->Widgetset()->SetInteractive(true);
    TCustomForm* dialog = MakeForm(InputFormText);
    auto* go = dynamic_cast<TButton*>(dialog->FindComponent("Button1"));
    ASSERT_NE(go, nullptr);
    // A button with a modal result ends the modal loop when clicked, and ShowModal() returns that
    // value.
    go->SetModalResult(mrOk);
    int idles = 0;
    std::vector<UINT> posted;
    dialog->AddMessageObserver([&](TCustomForm*, TMessage& Message) {
        if (Message.Msg == WM_ENTERIDLE) ++idles;
        if (Message.Msg == WM_USER + 3) posted.push_back(Message.Msg);
    });
    // A message can only be posted to an existing handle, and the dialog has not been shown yet.
    dialog->HandleNeeded();
    PostMessage(dialog->Handle(), WM_USER + 3, 0, 0);
    bool modal = false;
    // The user clicks once the loop waits for them.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            // This runs inside ShowModal(), the only time at which the window is both visible and
            // modal.
            modal = ViewWidget(dialog)->isVisible()
                && ViewWidget(dialog)->windowModality() == Qt::ApplicationModal;
            QTest::mouseClick(ViewWidget(go), Qt::LeftButton);
        },
        Qt::QueuedConnection);
    // The click was queued beforehand because this call blocks until the dialog is answered.
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_TRUE(modal);
    EXPECT_EQ(posted.size(), 1u);
    // How often the loop falls idle depends on timing, so only a minimum is required.
    EXPECT_GE(idles, 1);
    EXPECT_FALSE(ViewWidget(dialog)->isVisible());
    FreeForms();
}

TEST_F(QtFixture, InputBoxesAndCommonDialogsAreRealWindows)
{
    QString prompt;
    TModalHandlerScope typing([&](TCustomForm* Box) {
        ASSERT_TRUE(ViewWidget(Box)->isVisible());
        // The edit is searched for among Qt's children of the box, so the keys take the same way
        // as a user's.
        auto* edit = ViewWidget(Box)->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, "Bob");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    AnsiString name = "Al";
    EXPECT_TRUE(InputQuery("Name", "Your name:", name));
    // The typed name replaces the "Al" given as the default instead of being added to it.
    EXPECT_EQ(name, "Bob");

    QStringList shown;
    // Installed while the first handler is still in place; the newer one has to get the dialog
    // that opens next.
    TModalHandlerScope browsing([&](TCustomForm* Dialog) {
        shown << ViewWidget(Dialog)->windowTitle();
        shown << QString::number(ViewWidget(Dialog)->findChildren<QListWidget*>().size());
        // Cancelling makes Execute() return false.
        CloseModal(Dialog, mrCancel);
    });
    TOpenDialog dialog(nullptr);
    EXPECT_FALSE(dialog.Execute());
    // Two entries also mean that the handler ran exactly once; a second run would have added two
    // more.
    EXPECT_EQ(shown, (QStringList {"Open", "2"}));
}
