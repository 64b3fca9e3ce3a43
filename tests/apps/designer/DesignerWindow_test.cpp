// The host's main window: the File menu with its file dialogs and the question
// before a modified form is left.
#include <functional>

#include "HostFixture.h"
#include "platform/vcl/FileDialogForm.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

namespace {

// Adds scripted answers to the host fixture: a menu click returns only after its modal forms
// close, so the answers are handed over beforehand.
class DesignerWindow : public HostFixture {
protected:
    // Runs the File menu's item of that caption, answering the modal forms in turn.
    void RunFileItem(const AnsiString& Caption, std::vector<std::function<void(TCustomForm*)>> Answers)
    {
        size_t next = 0;
        TModalHandlerScope scope([&](TCustomForm* Form) {
            Shown.push_back(Form->ClassName());
            if (auto* message = dynamic_cast<TMessageForm*>(Form))
                Boxes.push_back(message->Message()->Caption());
            // Forms beyond the given answers are cancelled so that the menu click can return. The
            // count after the click finds answers that were not used; extra forms show only in
            // Shown.
            if (next < Answers.size())
                Answers[next++](Form);
            else
                CloseModal(Form, mrCancel);
        });
        TMenuItem* item = Window->FileMenu()->Find(Caption);
        ASSERT_NE(item, nullptr) << Caption;
        item->Click();
        EXPECT_EQ(next, Answers.size());
    }
    static std::function<void(TCustomForm*)> Pick(const AnsiString& FileName)
    {
        // The name is captured by value because the function runs after Pick has returned.
        return [FileName](TCustomForm* Form) {
            auto* dialog = dynamic_cast<TFileDialogForm*>(Form);
            ASSERT_NE(dialog, nullptr) << Form->ClassName();
            TypeText(dialog->FileNameEdit(), FileName);
            EXPECT_TRUE(dialog->AcceptName()) << FileName;
        };
    }
    static std::function<void(TCustomForm*)> Answer(TModalResult Result)
    {
        return [Result](TCustomForm* Form) { CloseModal(Form, Result); };
    }

    std::vector<AnsiString> Shown;
};

TEST_F(DesignerWindow, TheFileMenuOpensAndSavesThroughTheFileDialogs)
{
    WriteWholeFile(Dir.File("Host.dfm"), HostFormText);
    RunFileItem("Open...", {Pick(Dir.File("Host.dfm"))});
    ASSERT_NE(Form(), nullptr);
    EXPECT_EQ(Window->Caption(), "glotter-designer - Host.dfm");

    Find<TMemo>("NotesMemo")->SetLeft(40);
    Surface()->Modified();
    RunFileItem("Save As...", {Pick(Dir.File("Copy.dfm"))});
    EXPECT_EQ(Window->Caption(), "glotter-designer - Copy.dfm");
    EXPECT_NE(ReadWholeFile(Dir.File("Copy.dfm")).find("Left = 40"), AnsiString::npos);
    // Save As leaves the first file alone, so it still holds the exact text written at the start.
    EXPECT_EQ(ReadWholeFile(Dir.File("Host.dfm")), HostFormText);

    // Cancelled dialogs change nothing.
    RunFileItem("Open...", {Answer(mrCancel)});
    EXPECT_EQ(Window->Document().FileName(), Dir.File("Copy.dfm"));
    // Three dialogs and no message box: after Save As the form counts as saved, so the last Open
    // asks no question.
    EXPECT_EQ(Shown, (std::vector<AnsiString> {"TFileDialogForm", "TFileDialogForm", "TFileDialogForm"}));
}

TEST_F(DesignerWindow, AModifiedFormIsSavedOrDroppedOrKeptAsTheUserAnswers)
{
    struct TCase {
        TModalResult Answer;
        bool Opened;
        bool Saved;
    };
    const TCase cases[] = {{mrYes, true, true}, {mrNo, true, false}, {mrCancel, false, false}};
    WriteWholeFile(Dir.File("Other.dfm"), "object Other: TForm\nend\n");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Answer);
        // Writing the file afresh removes the Left = 48 that the mrYes case saved, which would
        // otherwise make the mrNo case look saved.
        AnsiString file = OpenText(HostFormText);
        Find<TMemo>("NotesMemo")->SetLeft(48);
        Surface()->Modified();
        Boxes.clear();
        // The order of the answers is the order of the forms: the file is picked first, and the
        // question about the changes comes after it.
        RunFileItem("Open...", {Pick(Dir.File("Other.dfm")), Answer(c.Answer)});
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0], "Save the changes to " + file + "?");
        EXPECT_EQ(Window->Document().FileName(), c.Opened ? Dir.File("Other.dfm") : file);
        EXPECT_EQ(ReadWholeFile(file).find("Left = 48") != AnsiString::npos, c.Saved);
    }
}

TEST_F(DesignerWindow, EscapeDropsAPaletteClassAndSelectsTheForm)
{
    OpenText(HostFormText);
    // The memo is selected first, so finding the form selected later proves that Escape changed
    // the selection.
    Click(Find<TMemo>("NotesMemo"), 3, 3);
    ASSERT_TRUE(Window->PickClass("Standard", "TButton"));
    Key(Form(), VK_ESCAPE);
    EXPECT_EQ(Surface()->PendingClass(), nullptr);
    EXPECT_EQ(Surface()->Selection(), Form());
    const int count = Form()->ComponentCount();
    // With the pick dropped, a click on an empty spot must add nothing.
    Click(Form(), 300, 60);
    EXPECT_EQ(Form()->ComponentCount(), count);
}

} // namespace
