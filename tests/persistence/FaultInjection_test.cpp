// Faults around the language file and the text files: processes killed in the
// middle of a save, writes that fail after a given number of bytes, processes that
// save at the same time, and files that change while they are read.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "FileFixture.h"
#include "platform/windows/ErrorCodes.h"
#include "support/TempDir.h"

using namespace filefixture;

namespace {

// The form's class name followed by the name Glotter1 that TTestForm gives its glotter. The text
// files in the last test use the same string before the dot in their headings.
constexpr const char* Section = "TMainFormGlotter1";

// A form whose store holds Count user strings of Text and a Swedish caption Caption.
std::unique_ptr<TTestForm> Version(
    const TempDir& Dir, const AnsiString& Caption, const AnsiString& Text, int Count)
{
    auto form = std::make_unique<TTestForm>(new TMainForm(nullptr), Base(Dir));
    form->Glotter->SetDataDate(40000);
    form->AddButtonCaption("Swedish", Caption);
    // Count and Text set how long a save takes: 1500 entries of 80 characters plus their number
    // are over 120,000 characters of text. AddUnboundText skips the UpdateLanguages call that
    // AddText would repeat for each entry.
    for (int i = 0; i < Count; ++i)
        form->AddUnboundText("Swedish", "Glotter1", "#Key" + std::to_string(i), Text + std::to_string(i));
    return form;
}

// The Swedish caption of Button1 that a fresh form loads from the file.
AnsiString LoadedCaption(const TempDir& Dir, const AnsiString& FileName, const AnsiString& SectionName)
{
    // Each call loads into a form of its own, so a caption left by an earlier load cannot pass for
    // the file's content. The two texts in angle brackets equal no expected caption and name the
    // step that failed.
    auto check = MakeForm<TMainForm>(Base(Dir));
    if (!check.Glotter->LoadFromFile(FileName, SectionName)) return "<not loaded>";
    PLangText text
        = FindText(check.Glotter, check.Glotter->FindLanguage("Swedish", true), "Button1", "Caption");
    return text == nullptr ? "<no text>" : text->Text;
}

int ExitStatus(pid_t Child)
{
    // Waiting also reaps the child. A child ended by a signal gives -1, so a crash is not taken
    // for one of the exit codes that the children choose.
    int status = 0;
    waitpid(Child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The bytes of the file that Form's save makes out of Old, found in a copy.
AnsiString SavedBytes(const TempDir& Dir, TTestForm& Form, const AnsiString& Old)
{
    AnsiString copy = Dir.File("COPY.LAN");
    WriteWholeFile(copy, Old);
    EXPECT_TRUE(Form.Glotter->SaveToFile(copy, Section));
    AnsiString bytes = ReadWholeFile(copy);
    // A leftover copy would show up in TemporaryFiles, which lists everything but LANG.LAN, and
    // would fail the check for an empty list in the write-limit test.
    std::remove(copy.c_str());
    return bytes;
}

// Dir must stay declared before Path, whose initializer uses it. gtest constructs the fixture anew
// for each test. The caption "Gammal" in Old marks the state before a save.
class FaultInjection : public testing::Test {
protected:
    TempDir Dir;
    AnsiString Path = Dir.File("LANG.LAN");
    // Another form's section, which every save must copy.
    AnsiString Old = LanguageFileBytes({{"Languages:", LanguagesBlock({"English", "Swedish"})},
        {"TOtherFormGlotter1", TextsBlock({{1, "Button1", "Caption", "Avbryt"}})},
        {Section, TextsBlock({{1, "Button1", "Caption", "Gammal"}})}});
};

} // namespace

// An undisturbed save first yields the expected new bytes, and a second one is timed. Then 200
// children start the same save and are killed after random delays. Whatever the moment, the file
// must equal one of the two states byte for byte, and must also load with the matching caption.
TEST_F(FaultInjection, ASaveKilledAtRandomMomentsLeavesTheOldOrTheNewFile)
{
    auto form = Version(Dir, "Ny", AnsiString(80, 'n'), 1500);
    AnsiString fresh = SavedBytes(Dir, *form, Old);
    ASSERT_FALSE(fresh.empty());

    // The trials spread over the length of one save, and a little beyond it.
    WriteWholeFile(Path, Old);
    auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(form->Glotter->SaveToFile(Path, Section));
    auto span
        = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    std::mt19937 random(9);
    // The delays reach one and a half times the measured save plus 200 microseconds. A save of
    // 4000 microseconds gives 0 to 6200, so kills can fall before, during and after the child's
    // save. The seed is fixed, but the range follows the measurement and differs between runs.
    std::uniform_int_distribution<long> moment(0, span.count() * 3 / 2 + 200);
    for (int trial = 0; trial < 200; ++trial) {
        // Without this reset, one trial that finished its save would leave the new bytes behind,
        // and later trials could no longer show whether the old file survives.
        WriteWholeFile(Path, Old);
        pid_t child = fork();
        // _exit ends the child without running destructors or the rest of the tests, which belong
        // to the parent.
        if (child == 0) _exit(form->Glotter->SaveToFile(Path, Section) ? 0 : 1);
        usleep(static_cast<useconds_t>(moment(random)));
        kill(child, SIGKILL);
        // The file may be read only once the child is surely gone. A child that finished early
        // stays a zombie until this call, so its process ID cannot have been reused when kill is
        // sent.
        waitpid(child, nullptr, 0);
        AnsiString bytes = ReadWholeFile(Path);
        ASSERT_TRUE(bytes == Old || bytes == fresh) << "trial " << trial << ": " << bytes.size() << " bytes";
        ASSERT_EQ(LoadedCaption(Dir, Path, Section), bytes == Old ? "Gammal" : "Ny") << "trial " << trial;
    }
}

TEST_F(FaultInjection, WritesFailingAfterAnyNumberOfBytesReportTheFileErrorAndKeepTheOldFile)
{
    auto form = Version(Dir, "Ny", AnsiString(80, 'n'), 200);
    size_t whole = SavedBytes(Dir, *form, Old).size();
    AnsiString expected = TGlotter::FileErrorText(ERROR_HANDLE_DISK_FULL);
    // The limits run from no byte at all to one byte short of the complete new file, so the new
    // content never fits.
    for (size_t limit : {size_t(0), size_t(1), size_t(31), size_t(40), whole / 2, whole - 3, whole - 1}) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        WriteWholeFile(Path, Old);
        // The limit applies to a whole process, and lowering its hard value cannot be undone
        // without privileges. It is therefore set in a child, which leaves the parent free to
        // write the next round's file.
        pid_t child = fork();
        if (child == 0) {
            TBoxRecorder boxes;
            // By default SIGXFSZ kills a process that writes past its limit. With the signal
            // ignored the write fails with an error instead, which the save can then report.
            signal(SIGXFSZ, SIG_IGN);
            rlimit fileSize {static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
            setrlimit(RLIMIT_FSIZE, &fileSize);
            bool saved = form->Glotter->SaveToFile(Path, Section);
            // Exactly one box must appear, with the expected text after the file name; the name
            // itself is not compared. A gtest failure noted in the child would be lost to the
            // parent, so the verdict travels in the exit status.
            bool reported = boxes.Texts().size() == 1
                && boxes.Texts()[0].rfind("TGlotter File error (", 0) == 0
                && boxes.Texts()[0].find("): " + expected) != AnsiString::npos;
            _exit(!saved && reported ? 0 : 1);
        }
        EXPECT_EQ(ExitStatus(child), 0) << "the save must fail with one file error box";
        EXPECT_EQ(ReadWholeFile(Path), Old);
        EXPECT_TRUE(TemporaryFiles(Dir).empty());
    }
}

TEST_F(FaultInjection, FourProcessesSavingFourSectionsAtOnceKeepEverySection)
{
    constexpr int Processes = 4;
    constexpr int Rounds = 30;
    WriteWholeFile(Path, Old);
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> children;
    for (int process = 0; process < Processes; ++process) {
        pid_t child = fork();
        if (child == 0) {
            // Nobody writes to the pipe: read blocks until every copy of the write end is closed,
            // then returns 0. A child that kept its inherited copy would hold up itself and the
            // others for good.
            close(gate[1]);
            char go = 0;
            if (read(gate[0], &go, 1) != 0) _exit(2);
            auto form = Version(Dir, "Process " + std::to_string(process), "x", 50);
            AnsiString own = "TForm" + std::to_string(process) + "Glotter1";
            for (int round = 0; round < Rounds; ++round) {
                // Swedish must have ID 1 here, because FindText answers nullptr for an absent slot
                // and the result is used directly. The changed text makes each round's save differ
                // from the one before.
                FindText(form->Glotter, 1, "Button1", "Caption")->Text
                    = "Process " + std::to_string(process) + " round " + std::to_string(round);
                if (!form->Glotter->SaveToFile(Path, own)) _exit(1);
            }
            _exit(0);
        }
        children.push_back(child);
    }
    close(gate[0]);
    // This must precede the waits below, or the children would stay blocked in read while the
    // parent waits for them.
    close(gate[1]); // every child starts at once
    for (pid_t child : children)
        EXPECT_EQ(ExitStatus(child), 0);

    std::vector<AnsiString> names = SectionNames(ReadWholeFile(Path));
    for (int process = 0; process < Processes; ++process) {
        AnsiString own = "TForm" + std::to_string(process) + "Glotter1";
        // A count of 0 means that another process's save dropped the section, and 2 that a save
        // added it again instead of replacing it. The caption must come from the last round,
        // number 29.
        EXPECT_EQ(std::count(names.begin(), names.end(), own), 1) << own;
        EXPECT_EQ(LoadedCaption(Dir, Path, own),
            "Process " + std::to_string(process) + " round " + std::to_string(Rounds - 1));
    }
    EXPECT_EQ(LoadedCaption(Dir, Path, Section), "Gammal");
    EXPECT_EQ(std::count(names.begin(), names.end(), AnsiString("TOtherFormGlotter1")), 1);
}

TEST_F(FaultInjection, ALanguageFileReplacedWhileItIsReadLoadsTheOldOrTheNewContent)
{
    // This content lacks the TOtherFormGlotter1 section, so the form's section starts at another
    // position than in Old. Positions taken from one content do not fit the other.
    AnsiString fresh = LanguageFileBytes({{"Languages:", LanguagesBlock({"English", "Swedish"})},
        {Section, TextsBlock({{1, "Button1", "Caption", "Helt ny text"}, {1, "Button1", "Hint", "Tips"}})}});
    WriteWholeFile(Path, Old);
    pid_t writer = fork();
    if (writer == 0) {
        AnsiString staging = Dir.File("STAGING.LAN");
        for (int round = 0;; ++round) {
            WriteWholeFile(staging, round % 2 ? Old : fresh);
            // On POSIX systems rename replaces the target in one step, so an open finds one
            // complete file or the other, and a file already open keeps its content. The loop ends
            // only with the SIGKILL below.
            std::rename(staging.c_str(), Path.c_str());
        }
    }
    for (int read = 0; read < 200; ++read) {
        AnsiString caption = LoadedCaption(Dir, Path, Section);
        EXPECT_TRUE(caption == "Gammal" || caption == "Helt ny text") << caption;
    }
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
}

TEST_F(FaultInjection, FilesRewrittenInPlaceWhileTheyAreReadGiveAnErrorOrAText)
{
    AnsiString text = Dir.File("LANG.TXT");
    AnsiString textA = "[TMainFormGlotter1.Swedish]\nButton1.Caption=Ja\nButton1.Hint=Tryck\n";
    AnsiString textB = "[TMainFormGlotter1.Swedish]\r\nButton1.Caption=Javisst, det blir "
                       "bra\r\n\r\n[Other.Swedish]\r\nA.B=C\r\n";
    // The Danish text stands before the Swedish one for the same slot, so the final check also
    // shows that the loader goes by language ID and not by order.
    AnsiString fresh = LanguageFileBytes({{"Languages:", LanguagesBlock({"English", "Swedish", "Danish"})},
        {Section, TextsBlock({{2, "Button1", "Caption", "Ny"}, {1, "Button1", "Caption", "Helt ny text"}})}});
    WriteWholeFile(Path, Old);
    WriteWholeFile(text, textA);
    pid_t writer = fork();
    if (writer == 0) {
        // Each rewrite empties the file first, and writes it in small pieces.
        for (int round = 0;; ++round) {
            for (const auto& [name, bytes] :
                {std::pair(Path, round % 2 ? Old : fresh), std::pair(text, round % 2 ? textA : textB)}) {
                FILE* file = std::fopen(name.c_str(), "wb");
                for (size_t at = 0; file && at < bytes.size(); at += 7) {
                    // The last piece is cut to what remains, so 20 bytes go out as 7, 7 and 6. The
                    // flush after each piece lets a reader meet the file at these partial lengths.
                    std::fwrite(bytes.data() + at, 1, std::min<size_t>(7, bytes.size() - at), file);
                    std::fflush(file);
                }
                if (file) std::fclose(file);
            }
        }
    }
    TBoxRecorder boxes; // damaged files may be reported; nothing else may happen
    for (int read = 0; read < 200; ++read) {
        auto form = MakeForm<TMainForm>(Base(Dir));
        // Results are ignored and an Exception is accepted, but any other exception type fails the
        // test. Separate try blocks let the import run even when the load throws.
        try {
            form.Glotter->LoadFromFile(Path, Section);
        } catch (const Exception&) {
        }
        try {
            form.Glotter->Import(text, Section, nullptr);
        } catch (const Exception&) {
        }
    }
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);

    // Once the files hold still, they read whole again.
    WriteWholeFile(Path, fresh);
    WriteWholeFile(text, textB);
    EXPECT_EQ(LoadedCaption(Dir, Path, Section), "Helt ny text");
    auto form = MakeForm<TMainForm>(Base(Dir));
    ASSERT_TRUE(form.Glotter->Import(text, Section, nullptr));
    PLangText caption
        = FindText(form.Glotter, form.Glotter->FindLanguage("Swedish", true), "Button1", "Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Text, "Javisst, det blir bra");
}
