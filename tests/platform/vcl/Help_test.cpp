/*
 * Covers help from text to screen: parsing the plain-text format, limiting and loading a file,
 * finding it on disk, and showing a topic through Application. A context number is the key
 * throughout, and HelpContext turns it into a topic or, on failure, into one message box.
 * Application's help settings, the headless display records and the current folder are shared by
 * the whole process, so helpers here restore them or tests compare against a starting count.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "platform/rtl/FileNames.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/HeadlessWidgetset.h"
#include "platform/vcl/HelpFile.h"
#include "platform/vcl/MessageForm.h"
#include "platform/vcl/ModalHandler.h"
#include "platform/windows/Files.h"
#include "support/TempDir.h"

namespace {

// Holds the lenient side of the format: a comment line before the first topic, joined continuation
// lines, a blank line ending a paragraph, and "- " starting a new one. "After the list." has no
// blank line before it, so it joins the last item. The second topic shows that blanks around the
// title are trimmed while a tab within it stays.
const char* const SmallHelp = "HELP 1\n"
                              "; two topics\n"
                              "= 5 First steps\n"
                              "One line\n"
                              "  and the next.\n"
                              "\n"
                              "- an item\n"
                              "- another\n"
                              "that goes on.\n"
                              "After the list.\n"
                              "=12  Second\tone \n";

// Runs the current folder elsewhere for a scope.
class TCurrentFolder {
public:
    explicit TCurrentFolder(const std::filesystem::path& Folder)
        : FPrevious(std::filesystem::current_path())
    {
        std::filesystem::current_path(Folder);
    }
    ~TCurrentFolder() { std::filesystem::current_path(FPrevious); }

private:
    std::filesystem::path FPrevious;
};

// Answers every message box, keeping its text.
class TBoxRecorder {
public:
    // The handler captures this object, so a recorder must stay where it was built. Boxes is
    // declared before FScope and therefore outlives it. Other modal forms are closed with mrOk
    // too, but leave no entry.
    TBoxRecorder()
        : FScope([this](TCustomForm* Form) {
            if (auto* box = dynamic_cast<TMessageForm*>(Form)) Boxes.push_back(box->Message()->Caption());
            Form->SetModalResult(mrOk);
        })
    {
    }
    std::vector<AnsiString> Boxes;

private:
    TModalHandlerScope FScope;
};

// The help file that ships with the kit, in the source tree.
std::string ShippedHelpFile()
{
    // Climbs two folders up from the test data to the source root. Without the variable the path
    // is relative, so the program must then run from that root.
    const char* data = std::getenv("GLOTTER_TEST_DATA");
    return (std::filesystem::path(data ? data : "tests/data") / ".." / ".." / "docs" / "help" / "GLOTTER.HLP")
        .string();
}

// Puts the application's help file and the headless records back.
struct ApplicationHelp : testing::Test {
    // Runs after a failed assertion too, which keeps one test's help file or handler from leaking
    // into the next. The handler also captures locals of its test.
    void TearDown() override
    {
        Application->SetHelpFile("");
        Application->OnHelp = nullptr;
    }
    // A running total across tests; compare it with a value taken beforehand.
    int Shown() const { return HeadlessWidgetset()->HelpTopicsShown(); }
};

} // namespace

TEST(HelpFile, TopicsHaveATitleAndParagraphs)
{
    for (bool windows : {false, true}) {
        std::string text = SmallHelp;
        if (windows) {
            // The second pass puts a UTF-8 byte-order mark in front and turns each LF into CR LF.
            // Neither may show up in the header check, titles or paragraphs.
            std::string crlf = "\xEF\xBB\xBF";
            for (char c : text)
                crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
            text = crlf;
        }
        THelpFile help = THelpFile::Parse(text, "SMALL.HLP");
        ASSERT_EQ(help.Topics().size(), 2u) << "CR LF and a byte-order mark: " << windows;
        const THelpTopic* first = help.Topic(5);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->Title, "First steps");
        EXPECT_EQ(first->Paragraphs,
            (std::vector<AnsiString> {
                "One line and the next.", "- an item", "- another that goes on. After the list."}));
        ASSERT_NE(help.Topic(12), nullptr);
        EXPECT_EQ(help.Topic(12)->Title, "Second\tone");
        EXPECT_TRUE(help.Topic(12)->Paragraphs.empty());
        EXPECT_EQ(help.Topic(6), nullptr);
    }
}

TEST(HelpFile, BrokenRulesNameTheLine)
{
    // Messages are matched as parts of the full text, so some entries give only a fragment. Lines
    // count from 1 with the header included, and a duplicate is reported at its second appearance.
    // 2147483648 is one past the largest int, and the longer number overflows 64 bits as well. The
    // last text passes its length, 7 + 6 + 6 = 19, because a plain C string would end at the
    // embedded zero.
    struct Case {
        std::string text;
        const char* message;
    } cases[] = {
        {"", "Help file X.HLP is empty"},
        {"Help 1\n= 1 A\n", "X.HLP line 1: does not begin with \"HELP 1\""},
        {"HELP 2\n", "line 1: does not begin"},
        {"HELP 1\nstray text\n= 1 A\n", "line 2: has text before its first topic"},
        {"HELP 1\n= Title\n", "line 2: a topic needs a context number"},
        {"HELP 1\n= 0 Zero\n", "line 2: context 0 is out of range"},
        {"HELP 1\n= 2147483648 Big\n", "line 2: context 2147483648 is out of range"},
        {"HELP 1\n= 99999999999999999999999 Bigger\n", "out of range"},
        {"HELP 1\n= 12x Title\n", "line 2: a blank must follow the context number"},
        {"HELP 1\n= 7\n", "line 2: topic 7 has no title"},
        {"HELP 1\n= 7 A\ntext\n= 7 B\n", "line 4: topic 7 appears twice"},
        {std::string("HELP 1\n= 7 A\nte\0xt\n", 19), "line 3: holds binary data"},
    };
    for (const Case& c : cases) {
        // Caught by hand because the message has to be inspected, not just the type.
        try {
            THelpFile::Parse(c.text, "X.HLP");
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const EReadError& error) {
            EXPECT_NE(error.Message().find(c.message), AnsiString::npos) << error.Message();
        }
    }
    // The largest int is still a valid context, which fixes the upper bound from the accepted
    // side.
    EXPECT_EQ(THelpFile::Parse("HELP 1\n= 2147483647 Last\n", "X.HLP").Topics().front().Context, 2147483647);
}

TEST(HelpFile, LoadingChecksTheFile)
{
    TempDir dir;
    // The 15 bytes of header and topic line push the file just over the limit.
    WriteWholeFile(dir.File("BIG.HLP"), "HELP 1\n= 1 Big\n" + std::string(THelpFile::MaxFileSize, 'x'));
    EXPECT_THROW(THelpFile::Load(dir.File("BIG.HLP")), EReadError);
    EXPECT_THROW(THelpFile::Load(dir.File("NONE.HLP")), EFOpenError);
    WriteWholeFile(dir.File("SMALL.HLP"), SmallHelp);
    EXPECT_EQ(THelpFile::Load(dir.File("SMALL.HLP")).Topics().size(), 2u);
}

TEST(HelpFile, ABareNameIsLookedUpBesideTheProgramThenInItsShareFolderThenHere)
{
    TempDir dir;
    namespace fs = std::filesystem;
    fs::create_directories(dir.Path() / "bin");
    fs::create_directories(dir.Path() / "share" / "glotter");
    fs::create_directories(dir.Path() / "work");
    std::string program = dir.File("bin/tool");
    WriteWholeFile(dir.File("share/glotter/A.HLP"), SmallHelp);
    WriteWholeFile(dir.File("work/A.HLP"), SmallHelp);
    WriteWholeFile(dir.File("work/B.HLP"), SmallHelp);
    // Declared after the temporary folder, so the process leaves that folder before it is cleaned
    // up.
    TCurrentFolder here(dir.Path() / "work");
    // Read back from the system, since the current folder's path can be spelled differently from
    // the one given, for instance through a symbolic link.
    std::string work = fs::current_path().string();

    // A.HLP exists in both the share folder and the current one, and the share folder wins. The
    // result keeps "bin/.." unresolved. The program file itself does not exist; only its folder
    // matters.
    EXPECT_EQ(FindHelpFile("A.HLP", program), dir.File("bin/../share/glotter/A.HLP"));
    EXPECT_EQ(FindHelpFile("B.HLP", program), work + "/B.HLP");
    // With a copy beside the program, the same name no longer resolves to the current folder.
    WriteWholeFile(dir.File("bin/B.HLP"), SmallHelp);
    EXPECT_EQ(FindHelpFile("B.HLP", program), dir.File("bin/B.HLP"));
    EXPECT_EQ(FindHelpFile("C.HLP", program), "");
    EXPECT_EQ(FindHelpFile(dir.File("work/A.HLP"), program), dir.File("work/A.HLP"));
    EXPECT_EQ(FindHelpFile("../work/B.HLP", program), "../work/B.HLP") << "a folder is taken as it is";
    // The path exists but is a folder, so it does not count as a help file.
    EXPECT_EQ(FindHelpFile("../bin", program), "");
    EXPECT_EQ(FindHelpFile("", program), "");
}

TEST(HelpFile, TheShippedFileHasATopicForEachDialog)
{
    THelpFile help = THelpFile::Load(ShippedHelpFile());
    struct Expected {
        int context;
        const char* title;
        const char* mentions;
    } expected[] = {
        {10, "Glotter: the component editor", "Edit Languages"},
        {210, "The Language Editor", "Copy from"},
        {260, "The property picker", "New string"},
        {270, "The copy-from dialog", "Overwrite"},
    };
    for (const Expected& topic : expected) {
        const THelpTopic* found = help.Topic(topic.context);
        ASSERT_NE(found, nullptr) << topic.context;
        EXPECT_EQ(found->Title, topic.title);
        AnsiString text;
        // Paragraphs are joined first, so the search does not depend on which one holds the
        // phrase.
        for (const AnsiString& paragraph : found->Paragraphs)
            text += paragraph + "\n";
        EXPECT_NE(text.find(topic.mentions), AnsiString::npos) << topic.context;
    }
}

TEST_F(ApplicationHelp, AContextShowsItsTopicFromTheFileBesideTheProgram)
{
    ASSERT_TRUE(FileExists(ExtractFilePath(Application->ExeName()) + "GLOTTER.HLP"))
        << "the build puts the help file beside the programs";
    TBoxRecorder boxes;
    Application->SetHelpFile("GLOTTER.HLP");
    int before = Shown();
    EXPECT_TRUE(Application->HelpContext(210));
    EXPECT_EQ(HeadlessWidgetset()->HelpFileShown(), ExtractFilePath(Application->ExeName()) + "GLOTTER.HLP");
    EXPECT_EQ(HeadlessWidgetset()->HelpContextShown(), 210);
    EXPECT_EQ(HeadlessWidgetset()->HelpTitleShown(), "The Language Editor");
    EXPECT_EQ(Application->LastHelpContext(), 210);
    EXPECT_EQ(Shown(), before + 1);
    EXPECT_TRUE(boxes.Boxes.empty());

    bool asked = false;
    // Returning true with CallHelp false means the handler dealt with the request: HelpContext
    // reports success, but no topic is shown, so 210 remains the last one recorded.
    Application->OnHelp = [&](WORD Command, int Data, bool& CallHelp) {
        asked = Command == HELP_CONTEXT && Data == 260;
        CallHelp = false;
        return true;
    };
    EXPECT_TRUE(Application->HelpContext(260)) << "the handler answers";
    EXPECT_TRUE(asked);
    EXPECT_EQ(HeadlessWidgetset()->HelpContextShown(), 210);
    Application->OnHelp = nullptr;
    Application->SetHelpFile("");
    EXPECT_FALSE(Application->HelpContext(10)) << "no help file, no help";
    EXPECT_EQ(Shown(), before + 1);
    EXPECT_TRUE(boxes.Boxes.empty());
}

TEST_F(ApplicationHelp, HelpThatCannotBeShownIsToldInABox)
{
    TempDir dir;
    WriteWholeFile(dir.File("DAMAGED.HLP"), "HELP 1\n= 210 Editor\n= 210 Again\n");
    WriteWholeFile(dir.File("SMALL.HLP"), SmallHelp);
    // One case for each stage that can fail: finding the file, parsing it, and looking up the
    // topic. Each must give false and exactly one box, which is why the recorder is made anew per
    // case.
    struct Case {
        std::string file;
        int context;
        std::string message;
    } cases[] = {
        {"MISSING.HLP", 210, "Cannot find the help file MISSING.HLP."},
        {dir.File("DAMAGED.HLP"), 210,
            "Cannot show help: Help file " + dir.File("DAMAGED.HLP") + " line 3: topic 210 appears twice"},
        {dir.File("SMALL.HLP"), 210, "The help file " + dir.File("SMALL.HLP") + " has no topic 210."},
    };
    int before = Shown();
    for (const Case& c : cases) {
        TBoxRecorder boxes;
        Application->SetHelpFile(c.file);
        EXPECT_FALSE(Application->HelpContext(c.context)) << c.file;
        EXPECT_EQ(boxes.Boxes, (std::vector<AnsiString> {c.message}));
    }
    EXPECT_EQ(Shown(), before);
}
