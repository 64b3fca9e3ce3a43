// Opening and saving form files in design mode, and the files the host refuses.
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "HostFixture.h"
#include "apps/designer/ObjectInspector.h"
#include "engine/Glotter.h"
#include "platform/classes/FormWriter.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

namespace {

namespace fs = std::filesystem;

using DesignDocument = HostFixture;

// HostFormText yields nine components owned by the form, nested ones and the menu item included.
// The count check keeps the loop after it from passing on a form that was read empty.
TEST_F(DesignDocument, OpensEveryComponentInDesignModeWithTheFormsFolderAsProjectDirectory)
{
    OpenText(HostFormText);
    ASSERT_NE(Form(), nullptr);
    EXPECT_EQ(Form()->ClassName(), "THostForm");
    EXPECT_TRUE(Form()->HasState(csDesigning));
    ASSERT_GT(Form()->ComponentCount(), 5);
    for (int i = 0; i < Form()->ComponentCount(); ++i)
        EXPECT_TRUE(Form()->Components(i)->HasState(csDesigning)) << Form()->Components(i)->Name();
    EXPECT_EQ(Designer(Form()), Surface());
    // OkButton sits inside Box, so its designer is found through a parent and not on the form
    // directly.
    EXPECT_EQ(Designer(Find<TComponent>("OkButton")), Surface());
    // The directory ends in a slash, so a file name can be appended to it as it stands.
    EXPECT_EQ(Surface()->GetProjectDirectory(), Dir.Path().string() + "/");
    EXPECT_EQ(Window->Caption(), "glotter-designer - Host.dfm");
    EXPECT_FALSE(Window->Document().Modified());
}

TEST_F(DesignDocument, TheDesignersModifiedMarksTheTitleAndSavingClearsIt)
{
    AnsiString file = OpenText(HostFormText);
    // Nothing on the form has changed here: the call alone sets the mark, and a successful save
    // takes it off again.
    Surface()->Modified();
    EXPECT_EQ(Window->Caption(), "glotter-designer - Host.dfm *");
    ASSERT_TRUE(Window->SaveFile()) << Window->LastError();
    EXPECT_EQ(Window->Caption(), "glotter-designer - Host.dfm");
    EXPECT_EQ(ReadWholeFile(file), WriteComponentToText(Form()));
}

TEST_F(DesignDocument, ASavedFormReopensWithTheSameComponentsPropertiesAndStore)
{
    AnsiString file = OpenText(HostFormText);
    auto* glotter = Find<TGlotter>("Glotter1");
    ASSERT_TRUE(glotter->AddLanguage("Deutsch", nullptr));
    glotter->UpdateList(true);
    Find<TMemo>("NotesMemo")->SetWidth(136);
    // Taken after both changes and before the save, this text is what the reopened form must
    // reproduce. The check below makes sure that the language store is part of it, or the
    // comparison would prove nothing about the store.
    const AnsiString saved = WriteComponentToText(Form());
    ASSERT_NE(saved.find("LanguagesData"), AnsiString::npos);
    ASSERT_TRUE(Window->SaveFile()) << Window->LastError();
    ASSERT_TRUE(Window->OpenFile(file)) << Window->LastError();
    EXPECT_EQ(WriteComponentToText(Form()), saved);
    EXPECT_EQ(Find<TMemo>("NotesMemo")->Width(), 136);
    // Opening replaced the form, so the components are looked up again; the earlier glotter
    // pointer belongs to the form that is gone.
    auto* reopened = Find<TGlotter>("Glotter1");
    ASSERT_EQ(reopened->Languages()->Count(), 2);
    EXPECT_EQ(reopened->Languages()->Items(1)->Text, "Deutsch");
    EXPECT_EQ(Form()->FindComponent("NotesMemo")->Owner(), Form());
}

// A component that is no control keeps its place on the form in the form file.
TEST_F(DesignDocument, TheIconPlaceOfANonVisualComponentIsStoredAsLeftAndTop)
{
    AnsiString file = OpenText(HostFormText);
    auto* dialog = Find<TComponent>("MOpenDialog1");
    // 272 and 200 are the Left and Top that HostFormText gives the dialog.
    EXPECT_EQ(TDesignSurface::DesignPosition(dialog).X, 272);
    EXPECT_EQ(TDesignSurface::DesignPosition(dialog).Y, 200);
    TDesignSurface::SetDesignPosition(dialog, 40, 208);
    ASSERT_TRUE(Window->SaveFileAs(Dir.File("Moved.dfm")));
    const AnsiString text = ReadWholeFile(Dir.File("Moved.dfm"));
    // The match runs on into the next object to tie the two lines to the dialog. The writer puts
    // it directly before NotesMemo, although HostFormText lists it last.
    EXPECT_NE(text.find("    Left = 40\n    Top = 208\n  end\n  object NotesMemo"), AnsiString::npos) << text;
    ASSERT_TRUE(Window->OpenFile(Dir.File("Moved.dfm")));
    EXPECT_EQ(TDesignSurface::DesignPosition(Find<TComponent>("MOpenDialog1")).X, 40);
    EXPECT_EQ(TDesignSurface::DesignPosition(Find<TComponent>("MOpenDialog1")).Y, 208);
    // The form was saved under another name, so the first file must still lack the new position.
    // HostFormText has no other "Left = 40" that could be found here.
    EXPECT_EQ(ReadWholeFile(file).find("Left = 40"), AnsiString::npos);
}

// A file that cannot be opened leaves the open form as it was, with the reader's
// message in an error box.
TEST_F(DesignDocument, ABadFormFileOpensNothingAndReportsWhy)
{
    struct TCase {
        const char* Name;
        const char* Text; // nullptr: the file does not exist
        const char* Message;
    };
    const TCase cases[] = {
        {"syntax", "object Broken: TForm\n  Caption = \n  Left = 3\nend\n",
            "Line 3, column 8: Property name expected"},
        {"unknown class",
            "object Broken: TForm\n  object Memo1: TMemo\n  end\n  object Odd1: TNoSuchThing\n  end\nend\n",
            "Line 4, column 3: Class TNoSuchThing not found"},
        {"bad value", "object Broken: TForm\n  Left = 'far'\nend\n", "Line 2"},
        {"missing", nullptr, "Missing.dfm"},
    };
    AnsiString good = OpenText(HostFormText);
    TCustomForm* open = Form();
    // A form left over from a failed read would show as an extra component of Application.
    const int applicationComponents = Application->ComponentCount();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The fixture gathers box texts for the whole test, so each case starts from an empty
        // list.
        Boxes.clear();
        AnsiString file = Dir.File(c.Text ? "Broken.dfm" : "Missing.dfm");
        if (c.Text) WriteWholeFile(file, c.Text);
        auto boxes = KeepBoxes();
        EXPECT_FALSE(Window->OpenFile(file));
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_NE(Boxes[0].find(c.Message), AnsiString::npos) << Boxes[0];
        EXPECT_EQ(Boxes[0], Window->LastError());
        EXPECT_EQ(Form(), open);
        EXPECT_EQ(Window->Document().FileName(), good);
        EXPECT_EQ(Application->ComponentCount(), applicationComponents);
        // Memo1 would turn up here if the reader put components into the open form before it
        // failed.
        EXPECT_EQ(Form()->FindComponent("Memo1"), nullptr);
    }
}

// Saving never leaves a half-written form file: the old file stays as it was
// when the new one cannot be made, and no temporary file is left behind.
TEST_F(DesignDocument, ASaveThatFailsReportsAndKeepsTheOldFile)
{
    AnsiString file = OpenText(HostFormText);
    const AnsiString before = ReadWholeFile(file);
    // The form now differs from its file, so that a write that went through would show in the
    // comparison with the old text.
    Find<TMemo>("NotesMemo")->SetWidth(200);
    Surface()->Modified();

    struct TCase {
        const char* Name;
        std::function<AnsiString()> Target; // "" skips the case
    };
    // Each obstacle is built by a function that runs only when its case does. Made up front, the
    // read-only folder would keep the other two cases from creating their files.
    const TCase cases[] = {
        {"read-only folder",
            [&]() -> AnsiString {
                if (geteuid() == 0) return ""; // root writes into read-only folders
                chmod(Dir.Path().c_str(), 0555);
                return file;
            }},
        {"folder that is a file",
            [&]() -> AnsiString {
                // A plain file stands where the path needs a folder, so nothing can be created
                // below it.
                WriteWholeFile(Dir.File("plain"), "x");
                return Dir.File("plain") + "/Host.dfm";
            }},
        {"name of a folder",
            [&]() -> AnsiString {
                // The folder holds another one, so it is not empty and cannot simply be replaced
                // by a file.
                fs::create_directories(Dir.Path() / "Taken.dfm" / "inside");
                return Dir.File("Taken.dfm");
            }},
    };
    int run = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        AnsiString target = c.Target();
        if (target.empty()) continue;
        ++run;
        Boxes.clear();
        auto boxes = KeepBoxes();
        EXPECT_FALSE(Window->SaveFileAs(target));
        // The folder is made writable again before any check can end the test; otherwise the next
        // cases could not set up and the folder could not be emptied.
        chmod(Dir.Path().c_str(), 0755);
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_NE(Boxes[0].find("Cannot write"), AnsiString::npos) << Boxes[0];
        EXPECT_EQ(ReadWholeFile(file), before);
        EXPECT_TRUE(Window->Document().Modified());
        EXPECT_EQ(Window->Document().FileName(), file);
        // A leftover temporary file would show by a leading dot in its name. The iterator itself
        // skips the entries "." and "..".
        for (const auto& entry : fs::directory_iterator(Dir.Path()))
            EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    }
    // Root skips the first case and runs two, other users run all three. The count keeps the test
    // from passing with nothing tried.
    EXPECT_GE(run, 2);
}

// With a LanguageFile the store lives in that file, beside the form: saving the
// form writes it, and the form opened again reads it.
TEST_F(DesignDocument, SavingWritesTheLanguageFileOfATGlotterThatNamesOne)
{
    AnsiString text = HostFormText;
    const AnsiString visible = "    Visible = True\n";
    // The new line goes right after Visible, which only Glotter1 has in HostFormText, so the
    // property lands in that object.
    text.insert(text.find(visible) + visible.size(), "    LanguageFile = '%EXEPATH%Texts.LAN'\n");
    // The handler is in place before the form is opened, so a box shown while reading counts too.
    auto boxes = KeepBoxes();
    AnsiString file = OpenText(text);
    auto* glotter = Find<TGlotter>("Glotter1");
    ASSERT_TRUE(glotter->AddLanguage("Deutsch", nullptr));
    ASSERT_TRUE(Window->SaveFile()) << Window->LastError();
    ASSERT_TRUE(fs::exists(Dir.Path() / "Texts.LAN"));
    // A file that did not exist yet is named in full, as the component names it.
    EXPECT_NE(ReadWholeFile(file).find("LanguageFile = '" + Dir.File("Texts.LAN") + "'"), AnsiString::npos);
    EXPECT_EQ(ReadWholeFile(file).find("LanguagesData = {\n      05"), AnsiString::npos);

    ASSERT_TRUE(Window->OpenFile(file)) << Window->LastError();
    auto* reopened = Find<TGlotter>("Glotter1");
    ASSERT_EQ(reopened->Languages()->Count(), 2);
    EXPECT_EQ(reopened->Languages()->Items(1)->Text, "Deutsch");
    // Found beside the form, it is named from the project directory again.
    ASSERT_TRUE(Window->SaveFile()) << Window->LastError();
    EXPECT_NE(ReadWholeFile(file).find("LanguageFile = '%EXEPath%Texts.LAN'"), AnsiString::npos)
        << ReadWholeFile(file);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(Boxes.empty()) << Boxes.front();
}

// The form's code is not there under design, but the names of its handlers are
// kept and written back.
TEST_F(DesignDocument, HandlerNamesSurviveOpeningAndSaving)
{
    AnsiString text = HostFormText;
    const AnsiString caption = "      Caption = 'OK'\n";
    // The six leading spaces in the search text pick the button's own caption, and OnClick is
    // written at the same depth. OnCreate goes in front of Menu and so belongs to the form.
    text.insert(text.find(caption) + caption.size(), "      OnClick = OkButtonClick\n");
    text.insert(text.find("  Menu = MainMenu1\n"), "  OnCreate = FormCreate\n");
    AnsiString file = OpenText(text);
    auto* button = Find<TButton>("OkButton");
    // The event can hold a name with nothing to call: it tests as false while HandlerName still
    // returns the text from the file.
    EXPECT_FALSE(button->OnClick);
    EXPECT_EQ(button->OnClick.HandlerName(), "OkButtonClick");
    // The inspector shows the selected component, so the button is clicked before its row is read.
    Click(button, 3, 3);
    EXPECT_EQ(Window->Inspector()->RowValue("OnClick"), "OkButtonClick");
    Surface()->Modified();
    ASSERT_TRUE(Window->SaveFile()) << Window->LastError();
    const AnsiString saved = ReadWholeFile(file);
    EXPECT_NE(saved.find("      OnClick = OkButtonClick\n"), AnsiString::npos) << saved;
    EXPECT_NE(saved.find("  OnCreate = FormCreate\n"), AnsiString::npos) << saved;
}

} // namespace
