// edit: the Language Editor in windows on a form file, run in-process on Qt's
// offscreen platform with the modal handler acting as the developer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>

#include "ToolRun.h"
#include "apps/glotter/EditCommand.h"
#include "apps/glotter/Output.h"
#include "editor/Langedit.h"
#include "engine/Glotter.h"
#include "persistence/FormEmbedding.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MessageForm.h"
#include "platform/vcl/ModalHandler.h"
#include "platform/vcl/StdCtrls.h"

// NOTE: fontconfig, which Qt's font database loads, keeps its configuration until
// the process ends; that is no leak of ours.
// The tool's library names the same two libraries; either definition serves.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions()
{
    // LeakSanitizer reads one suppression per line; leak: is followed by a pattern that is matched
    // against the modules, functions and source files in the stack of a leak.
    return "leak:libfontconfig.so\nleak:libgettextpo.so\n";
}

namespace {

// Glotter1 has neither LanguagesData nor LanguageFile here, so a save has to add the block. Left
// is its last property, which fixes the place where the tests expect the block.
const char* const NoteForm = "object NoteForm: TNoteForm\n"
                             "  Caption = 'Notes'\n"
                             "  object SaveButton: TButton\n"
                             "    Caption = '&Save'\n"
                             "  end\n"
                             "  object Glotter1: TGlotter\n"
                             "    Left = 8\n"
                             "  end\n"
                             "end\n";

// Sets or clears an environment variable for one test.
class TEnvironment {
public:
    // A null Value removes the variable instead of setting it to an empty text. Only the pointer
    // Name is kept, so it has to outlive the object; the tests pass literals.
    TEnvironment(const char* Name, const char* Value)
        : FName(Name)
    {
        // The old value is copied before setenv or unsetenv runs, since either may invalidate the
        // pointer that getenv returned.
        if (const char* old = std::getenv(Name)) FOld = old;
        if (Value)
            setenv(Name, Value, 1);
        else
            unsetenv(Name);
    }
    // An empty FOld means the variable did not exist before, so it is removed again rather than
    // left behind with an empty value.
    ~TEnvironment()
    {
        if (FOld)
            setenv(FName, FOld->c_str(), 1);
        else
            unsetenv(FName);
    }

private:
    const char* FName;
    std::optional<std::string> FOld;
};

class GlotterEdit : public testing::Test {
protected:
    std::string FormFile() const { return Dir.File("Note.dfm"); }

    // Runs the command; the editor adds the language Svenska and closes with Button.
    int EditAddingSwedish(const char* Button, const AnsiString& ExeDir = "")
    {
        // Set by the handler and checked after the run; without it, a command that returned
        // success without opening the editor would go unnoticed here.
        bool edited = false;
        // The handler answers two kinds of dialog: the editor itself, and the input query in which
        // the name of the new language is typed.
        TModalHandlerScope scope([&](TCustomForm* Form) {
            if (auto* editor = dynamic_cast<TLangEditorForm*>(Form)) {
                edited = true;
                EXPECT_TRUE(editor->FGlotter->ComponentState().Contains(csDesigning));
                ClickControl(editor->LangAddBtn);
                ClickControl(FindControlByCaption(editor, Button));
                // If the click left the editor without a modal result, it is closed as cancelled,
                // so that the modal run can still end.
                if (Form->ModalResult() == mrNone) CloseModal(Form, mrCancel);
                return;
            }
            auto* input = dynamic_cast<TInputQueryForm*>(Form);
            // A failed ASSERT returns from the lambda only; EditAddingSwedish carries on, and the
            // failure stays recorded.
            ASSERT_NE(input, nullptr) << Form->Caption();
            input->Edit()->SetText("");
            TypeText(input->Edit(), "Svenska");
            ClickControl(FindControlByCaption(Form, "OK"));
        });
        int status = RunEdit({FormFile(), "", ExeDir});
        EXPECT_TRUE(edited);
        return status;
    }

    static bool HoldsLanguage(TGlotter& Store, const char* Language)
    {
        return Store.FindLanguage(Language, false) != -1;
    }

    // gtest builds a new fixture for each test, so the variable is in place before the test body
    // runs and is restored afterwards.
    TEnvironment Platform {"QT_QPA_PLATFORM", "offscreen"};
    TempDir Dir;
};

TEST_F(GlotterEdit, OkWritesOnlyTheLanguagesDataBlockOfTheFormFile)
{
    WriteWholeFile(FormFile(), NoteForm);
    EXPECT_EQ(EditAddingSwedish("OK"), ExitSuccess);
    const std::string written = ReadWholeFile(FormFile());
    TFormEmbedding form(written);
    const TEmbeddedGlotter* embedded = form.FindGlotter("");
    // These two stop the test on failure, because the lines below dereference embedded and read
    // its data.
    ASSERT_NE(embedded, nullptr);
    ASSERT_TRUE(embedded->HasData);
    // The data is read from the written file into a fresh store, so the test sees what was saved
    // and not what the editor held in memory.
    TGlotter store(nullptr);
    ReadEmbeddedData(store, *embedded);
    EXPECT_TRUE(HoldsLanguage(store, "Svenska"));
    // Nothing but the new block: the text before it and after it is the old file's.
    const std::string original = NoteForm;
    const size_t blockLine = written.find("    LanguagesData = {");
    ASSERT_NE(blockLine, std::string::npos) << written;
    // The searched text first matches at the end of Glotter1: the end of SaveButton is followed by
    // another object, not by the end of the form.
    EXPECT_EQ(written.substr(0, blockLine), original.substr(0, original.find("  end\nend\n")));
    EXPECT_EQ(written.substr(written.find('}', blockLine) + 1), "\n  end\nend\n");
}

TEST_F(GlotterEdit, CancelWritesNothing)
{
    WriteWholeFile(FormFile(), NoteForm);
    // Cancelling is no error: the command succeeds, and only the unchanged file shows that nothing
    // was saved.
    EXPECT_EQ(EditAddingSwedish("Cancel"), ExitSuccess);
    EXPECT_EQ(ReadWholeFile(FormFile()), NoteForm);
}

TEST_F(GlotterEdit, AComponentWithALanguageFileHasItWrittenAndTheFormFileStays)
{
    std::string form = NoteForm;
    form.insert(form.find("    Left = 8"), "    LanguageFile = '%EXEPATH%Note.LAN'\n");
    WriteWholeFile(FormFile(), form);
    // The directory passed as ExeDir is where Note.LAN is looked for below, so it takes the place
    // of %EXEPATH%.
    EXPECT_EQ(EditAddingSwedish("OK", Dir.Path().string()), ExitSuccess);
    EXPECT_EQ(ReadWholeFile(FormFile()), form);
    TGlotter store(nullptr);
    store.SetRefreshAfterLoad(false);
    // The section name joins the class of the form and the name of the component: TNoteForm and
    // Glotter1 give TNoteFormGlotter1.
    ASSERT_TRUE(store.LoadFromFile(Dir.File("Note.LAN"), "TNoteFormGlotter1"));
    EXPECT_TRUE(HoldsLanguage(store, "Svenska"));
}

TEST(GlotterEditWithoutDisplay, RefusesWithAClearMessage)
{
    TempDir dir;
    WriteWholeFile(dir.File("Note.dfm"), NoteForm);
    // All three variables have to be gone before the tool runs. They come back when the objects
    // leave scope, after the last check.
    TEnvironment display("DISPLAY", nullptr);
    TEnvironment wayland("WAYLAND_DISPLAY", nullptr);
    TEnvironment platform("QT_QPA_PLATFORM", nullptr);
    TToolRun run = RunTool({"edit", "Note.dfm"}, dir.Path().string());
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("no display"), std::string::npos) << run.Err;
    EXPECT_EQ(ReadWholeFile(dir.File("Note.dfm")), NoteForm);
}

} // namespace
