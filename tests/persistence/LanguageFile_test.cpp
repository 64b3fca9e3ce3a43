/*
 * Checks how a TGlotter loads, saves and shares a language file on a real disk. The file starts
 * with a banner, followed by a languages section and one section of texts for each form; a save
 * rewrites the form's own section and carries the others over. Most tests build the bytes with the
 * file fixture, let a form work on them in a temporary folder, and compare the file, the store and
 * the message boxes afterwards. Forked children stand for other programs: they save at the same
 * time, run into a size limit or are killed halfway.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileFixture.h"
#include "platform/classes/Streams.h"
#include "platform/vcl/MessageForm.h"
#include "platform/windows/Files.h"
#include "support/TempDir.h"

using namespace filefixture;

namespace {

// Runs Child in a forked process and answers its exit status; the child leaves with
// _exit so that it never runs the parent's exit handlers.
template<class F> int InChildProcess(F Child)
{
    // The child has a copy of the memory, so gtest failures and recorded boxes in it do not reach
    // the parent. Its exit status is the only answer, which is why children return 0 or 1.
    pid_t pid = fork();
    if (pid == 0) _exit(Child());
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, which cannot be mistaken for an exit status.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Gives the languages as this TGlotter writes them, to compare with the payload of the first
// section in a file.
AnsiString LanguagesBytes(TGlotter* Glotter)
{
    TMemoryStream stream;
    Glotter->WriteLanguages(&stream);
    return AnsiString(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

AnsiString TextsBytes(TGlotter* Glotter)
{
    TMemoryStream stream;
    Glotter->WriteProperties(&stream);
    return AnsiString(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

// The Swedish caption of Button1 that the file holds for the section of form class F.
template<class F> AnsiString StoredCaption(const TempDir& Dir, const AnsiString& Section)
{
    // Reads through a new form, so the answer comes from the file and not from the store of a form
    // that saved it. The two texts in angle brackets tell a failed load from a missing caption
    // when a comparison fails.
    auto check = MakeForm<F>(Base(Dir));
    if (!check.Glotter->LoadFromFile(Dir.File("LANG.LAN"), Section)) return "<no file>";
    int swedish = check.Glotter->FindLanguage("Swedish", true);
    PLangText text = FindText(check.Glotter, swedish, "Button1", "Caption");
    return text == nullptr ? "<no text>" : text->Text;
}

class LanguageFile : public testing::Test {
protected:
    TempDir Dir;
    // Is initialised from Dir and so must stay declared after it. As gtest makes a new fixture
    // object for each test, no file passes from one test to the next.
    AnsiString Path = Dir.File("LANG.LAN");
};

} // namespace

TEST_F(LanguageFile, PathNameExpandsTheFirstMacroWhateverItsCase)
{
    auto form = MakeForm<TMainForm>("/app/");
    // The folder is put in place of the macro as it is, which gives the double slash in
    // "/data//app/x". A second macro stays unexpanded. In the long case the 300 letters after the
    // macro are cut to 255, while the folder before them stays whole.
    const std::pair<AnsiString, AnsiString> cases[] = {
        {"%exepath%LANG.LAN", "/app/LANG.LAN"},
        {"%EXEPath%LANG.LAN", "/app/LANG.LAN"},
        {"/data/%EXEPATH%x/%EXEPATH%y", "/data//app/x/%EXEPATH%y"},
        {"/data/LANG.LAN", "/data/LANG.LAN"},
        {"%EXEPATH%" + AnsiString(300, 'a'), "/app/" + AnsiString(255, 'a')},
        {"", ""},
    };
    for (const auto& [name, expanded] : cases)
        EXPECT_EQ(form.Glotter->PathName(name), expanded) << name;
}

TEST_F(LanguageFile, AssigningAMissingFileKeepsTheExpandedNameAndLeavesNoFile)
{
    TBoxRecorder boxes;
    auto form = MakeForm<TMainForm>(Base(Dir));
    form.Glotter->SetLanguageFile("%EXEPATH%NEW.LAN");
    // With no file there, the name is kept in its expanded form; a file that could be loaded gets
    // the macro, as the next test shows.
    EXPECT_EQ(form.Glotter->LanguageFile(), Dir.File("NEW.LAN"));
    EXPECT_TRUE(std::filesystem::is_empty(Dir.Path()));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(LanguageFile, AssigningAValidFileLoadsItAndStoresTheMacro)
{
    WriteWholeFile(Path, LanguageFileBytes({{"Languages:", LanguagesBlock({"English", "Swedish"})}}));
    TBoxRecorder boxes;
    auto form = MakeForm<TMainForm>(Base(Dir));
    form.Glotter->SetLanguageFile(Path);
    // The folder of the path equals the base folder given to the form and is replaced by the
    // macro, in this spelling whatever the caller used.
    EXPECT_EQ(form.Glotter->LanguageFile(), "%EXEPath%LANG.LAN");
    EXPECT_EQ(LanguageList(form.Glotter), (std::vector<AnsiString> {"English=0", "Swedish=1"}));
    EXPECT_TRUE(boxes.Boxes().empty());

    form.Glotter->SetLanguageFile("");
    EXPECT_EQ(form.Glotter->LanguageFile(), "");
}

TEST_F(LanguageFile, AssigningAFileWithoutTheBannerWarnsAndKeepsTheOldName)
{
    WriteWholeFile(Dir.File("BAD.LAN"), "not a language file");
    TBoxRecorder boxes;
    auto form = MakeForm<TMainForm>(Base(Dir));
    // Gives the form a name first, so that the refused assignment has an old value to keep.
    form.Glotter->SetLanguageFile("%EXEPATH%NEW.LAN");
    form.Glotter->SetLanguageFile(Dir.File("BAD.LAN"));
    EXPECT_EQ(form.Glotter->LanguageFile(), Dir.File("NEW.LAN"));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].Text, "Invalid language file (" + Dir.File("BAD.LAN") + ")!");
    EXPECT_EQ(boxes.Boxes()[0].Title, "Warning");
    EXPECT_EQ(boxes.Boxes()[0].Buttons, std::vector<AnsiString> {"OK"});
}

// A missing file in an existing folder passes silently, but a missing folder brings up a box and
// the name is not taken.
TEST_F(LanguageFile, AssigningANameInAMissingFolderReportsIt)
{
    TBoxRecorder boxes;
    auto form = MakeForm<TMainForm>(Base(Dir));
    AnsiString name = Dir.File("missing/LANG.LAN");
    form.Glotter->SetLanguageFile(name);
    EXPECT_EQ(form.Glotter->LanguageFile(), "");
    EXPECT_EQ(boxes.Texts(), std::vector<AnsiString> {"TGlotter File error (" + name + "): Path not found"});
}

TEST_F(LanguageFile, AssigningATextFileImportsIt)
{
    // The section line joins the form's section name and the language with a dot. Swedish is not
    // in the store before, so the import has to add it.
    WriteWholeFile(Dir.File("LANG.TXT"), "[TMainFormGlotter1.Swedish]\r\nButton1.Caption=Ja\r\n");
    auto form = MakeForm<TMainForm>(Base(Dir));
    form.Glotter->SetLanguageFile(Dir.File("LANG.TXT"));
    // An imported text file keeps its full path, although it lies in the base folder too.
    EXPECT_EQ(form.Glotter->LanguageFile(), Dir.File("LANG.TXT"));
    PLangText text
        = FindText(form.Glotter, form.Glotter->FindLanguage("Swedish", true), "Button1", "Caption");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text, "Ja");
}

TEST_F(LanguageFile, SavesTheSavingFormFirstAndCarriesTheOthersOver)
{
    auto a = MakeForm<TMainForm>(Base(Dir));
    a.AddButtonCaption("English", "OK");
    a.AddButtonCaption("Swedish", "Ja");
    a.Glotter->SetDataDate(40000);
    auto b = MakeForm<TOtherForm>(Base(Dir));
    b.AddButtonCaption("German", "Jawohl");
    b.AddButtonCaption("Swedish", "Javisst");
    b.Glotter->SetDataDate(40001);

    // One form saves with the macro and the other with the plain path. Both must reach the same
    // file, or the second save would find no section to carry over.
    ASSERT_TRUE(a.Glotter->SaveToFile("%EXEPATH%LANG.LAN", a.Glotter->FormSectionName()));
    ASSERT_TRUE(b.Glotter->SaveToFile(Path, b.Glotter->FormSectionName()));

    std::vector<TFileSection> sections = ParseLanguageFile(ReadWholeFile(Path));
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].Name, "Languages:");
    // The languages come from the form that saved last. Its texts follow, and the section of the
    // first form comes after them with its bytes unchanged.
    EXPECT_EQ(sections[0].Payload, LanguagesBytes(b.Glotter));
    EXPECT_EQ(sections[1].Name, "TOtherFormGlotter1");
    EXPECT_EQ(sections[1].Payload, TextsBytes(b.Glotter));
    EXPECT_EQ(sections[2].Name, "TMainFormGlotter1");
    EXPECT_EQ(sections[2].Payload, TextsBytes(a.Glotter));
    EXPECT_TRUE(TemporaryFiles(Dir).empty());
}

TEST_F(LanguageFile, RemovingAFormLeavesTheOtherSections)
{
    auto a = MakeForm<TMainForm>(Base(Dir));
    a.AddButtonCaption("Swedish", "Ja");
    auto b = MakeForm<TOtherForm>(Base(Dir));
    b.AddButtonCaption("Swedish", "Javisst");
    ASSERT_TRUE(a.Glotter->SaveToFile(Path, a.Glotter->FormSectionName()));
    ASSERT_TRUE(b.Glotter->SaveToFile(Path, b.Glotter->FormSectionName()));
    // Index 1 is the section of b, because the form that saves last is written directly after the
    // languages.
    AnsiString sectionOfB = ParseLanguageFile(ReadWholeFile(Path))[1].Payload;

    // RemoveForm is given only a section name and works on the file assigned here.
    b.Glotter->SetLanguageFile(Path);
    ASSERT_EQ(b.Glotter->LanguageFile(), "%EXEPath%LANG.LAN");
    b.Glotter->RemoveForm("TMainFormGlotter1");

    std::vector<TFileSection> sections = ParseLanguageFile(ReadWholeFile(Path));
    // Checking the names first also makes sure that index 1 exists for the comparison below.
    ASSERT_EQ(
        SectionNames(ReadWholeFile(Path)), (std::vector<AnsiString> {"Languages:", "TOtherFormGlotter1"}));
    EXPECT_EQ(sections[1].Payload, sectionOfB);
}

TEST_F(LanguageFile, LoadingReadsTheLanguagesAndTheOwnSection)
{
    // The form's own section comes last, so the section of the other form has to be skipped to
    // reach it. Its Swedish text stands before the English one, as the order of records need not
    // follow the numbers of the languages.
    WriteWholeFile(Path,
        LanguageFileBytes({{"Languages:", LanguagesBlock({"English", "Swedish"})},
            {"TOtherFormGlotter1", TextsBlock({{1, "Button1", "Caption", "Javisst"}})},
            {"TMainFormGlotter1",
                TextsBlock({{1, "Button1", "Caption", "Ja"}, {0, "Button1", "Caption", "OK"}})}}));
    auto form = MakeForm<TMainForm>(Base(Dir));
    ASSERT_TRUE(form.Glotter->LoadFromFile(Path, "TMainFormGlotter1"));
    EXPECT_EQ(LanguageList(form.Glotter), (std::vector<AnsiString> {"English=0", "Swedish=1"}));
    ASSERT_TRUE(form.Glotter->Translate("Swedish", false));
    EXPECT_EQ(form.Button->Caption(), "Ja");

    // This form has no section in the file, but the load still succeeds and fills in the
    // languages.
    auto other = MakeForm<TThirdForm>(Base(Dir));
    EXPECT_TRUE(other.Glotter->LoadFromFile(Path, "TThirdFormGlotter1")) << "the languages alone count";
    EXPECT_EQ(LanguageList(other.Glotter), (std::vector<AnsiString> {"English=0", "Swedish=1"}));
}

TEST_F(LanguageFile, ASectionPointingBackEndsTheScan)
{
    AnsiString languages = LanguageFileBytes({{"Languages:", LanguagesBlock({"English", "Swedish"})}});
    languages.resize(languages.size() - 2); // without the end marker
    // The banner is stored with one length byte before it, so the first section header follows
    // after 1 plus its length.
    const int32_t firstMarker = static_cast<int32_t>(1 + std::strlen(LanguageFileBanner));
    const int32_t ownMarker = static_cast<int32_t>(languages.size());
    // The header leads to itself, to the first section and into its own middle. The load asks for
    // a section that does not exist and must pass this header; following such a position could go
    // round for ever.
    for (int32_t end : {ownMarker, firstMarker, ownMarker + 2}) {
        TFileBytes bytes;
        bytes.Raw(languages).Short(1).Long(end).String("TMainFormGlotter1").Raw(TextsBlock({})).Short(0);
        WriteWholeFile(Path, bytes.Bytes());
        auto form = MakeForm<TMainForm>(Base(Dir));
        EXPECT_TRUE(form.Glotter->LoadFromFile(Path, "TThirdFormGlotter1")) << end;
        EXPECT_EQ(LanguageList(form.Glotter), (std::vector<AnsiString> {"English=0", "Swedish=1"}));
    }
}

TEST_F(LanguageFile, ADamagedFileRaisesAReadErrorAfterClosingIt)
{
    AnsiString whole = LanguageFileBytes({{"Languages:", LanguagesBlock({"English", "Swedish"})},
        {"TMainFormGlotter1",
            TextsBlock({{1, "Button1", "Caption", "Ja"}, {1, "Button1", "Hint", "Tryck"}})}});
    // Of the 12 bytes cut off, 4 are the end markers of the block and the file. The other 8 belong
    // to the second text, so the first one is still whole.
    WriteWholeFile(Path, whole.substr(0, whole.size() - 12));
    auto form = MakeForm<TMainForm>(Base(Dir));
    EXPECT_THROW(form.Glotter->LoadFromFile(Path, "TMainFormGlotter1"), EReadError);
    // A read that breaks off is not undone: languages and texts read up to that point stay in the
    // store.
    EXPECT_EQ(LanguageList(form.Glotter), (std::vector<AnsiString> {"English=0", "Swedish=1"}));
    ASSERT_NE(FindText(form.Glotter, 1, "Button1", "Caption"), nullptr) << "what was read stays";
    EXPECT_EQ(FindText(form.Glotter, 1, "Button1", "Hint"), nullptr);
    EXPECT_TRUE(DeleteFile(Path)) << "the file was closed";
    // The file was deleted above and is written again for a form whose section is absent. Here the
    // error comes from passing over the cut section, not from reading it.
    WriteWholeFile(Path, whole.substr(0, whole.size() - 12));
    EXPECT_THROW(form.Glotter->LoadFromFile(Path, "TThirdFormGlotter1"), EReadError)
        << "skipping past the end";

    // Banner, marker and end position are whole, but the section name claims a length far beyond
    // the file. That too must end in a read error.
    TFileBytes lengthBeyondEnd;
    lengthBeyondEnd.String(LanguageFileBanner).Short(1).Long(100).Raw("\xFF\xFF\xFF\xFF\x7F");
    WriteWholeFile(Path, lengthBeyondEnd.Bytes());
    EXPECT_THROW(form.Glotter->LoadFromFile(Path, "TMainFormGlotter1"), EReadError);
}

TEST_F(LanguageFile, AMissingFileIsNoErrorAndChangesNothing)
{
    TBoxRecorder boxes;
    auto form = MakeForm<TMainForm>(Base(Dir));
    form.AddButtonCaption("Swedish", "Ja");
    EXPECT_FALSE(form.Glotter->LoadFromFile(Path, "TMainFormGlotter1"));
    EXPECT_EQ(LanguageList(form.Glotter), (std::vector<AnsiString> {"English=0", "Swedish=1"}));

    // The load fails quietly for a missing file and with a box for a missing folder. The recorder
    // holds just this one message, so the first load showed none.
    AnsiString inMissingFolder = Dir.File("missing/LANG.LAN");
    EXPECT_FALSE(form.Glotter->LoadFromFile(inMissingFolder, "TMainFormGlotter1"));
    EXPECT_EQ(boxes.Texts(),
        std::vector<AnsiString> {"TGlotter File error (" + inMissingFolder + "): Path not found"});
}

TEST_F(LanguageFile, AFileWithoutTheBannerHoldsNothing)
{
    // A well-formed string of length 5, but not the banner. Unlike a missing file, such a file
    // clears the store: Swedish is gone afterwards and English alone remains.
    WriteWholeFile(Path, "\x05hello");
    auto form = MakeForm<TMainForm>(Base(Dir));
    form.AddButtonCaption("Swedish", "Ja");
    EXPECT_FALSE(form.Glotter->LoadFromFile(Path, "TMainFormGlotter1"));
    EXPECT_EQ(LanguageList(form.Glotter), std::vector<AnsiString> {"English=0"});
}

TEST_F(LanguageFile, IsLanguageFileLooksAtTheBanner)
{
    WriteWholeFile(Dir.File("GOOD.LAN"), LanguageFileBytes({}));
    // Holds the words of the banner without the length byte before them, which is not enough.
    WriteWholeFile(Dir.File("BAD.LAN"), "TGlotter v 1.00 Languages file");
    WriteWholeFile(Dir.File("EMPTY.LAN"), "");
    EXPECT_TRUE(TGlotter::IsLanguageFile(Dir.File("GOOD.LAN")));
    EXPECT_FALSE(TGlotter::IsLanguageFile(Dir.File("BAD.LAN")));
    EXPECT_FALSE(TGlotter::IsLanguageFile(Dir.File("EMPTY.LAN")));
    EXPECT_FALSE(TGlotter::IsLanguageFile(Dir.File("NONE.LAN")));
}

TEST_F(LanguageFile, MoveFileCopiesInBlocksAndDeletesTheSource)
{
    auto form = MakeForm<TMainForm>(Base(Dir));
    // The target exists from the second round on, so the move must also replace an older file, and
    // an empty source must still give a target.
    for (size_t size : {size_t(0), size_t(16383), size_t(40000)}) {
        AnsiString bytes;
        // The pattern repeats after 251 bytes, a prime number, so it does not line up with blocks
        // whose size is a power of two. A block copied twice or in the wrong order would show.
        for (size_t i = 0; i < size; ++i)
            bytes += static_cast<char>(i * 7 % 251);
        WriteWholeFile(Dir.File("SOURCE"), bytes);
        EXPECT_TRUE(form.Glotter->MoveFile(Dir.File("SOURCE"), Dir.File("TARGET"))) << size;
        EXPECT_EQ(ReadWholeFile(Dir.File("TARGET")), bytes) << size;
        EXPECT_FALSE(std::filesystem::exists(Dir.File("SOURCE")));
    }
    TBoxRecorder boxes;
    // The last round removed the source, so this call fails and the message names the source, not
    // the target.
    EXPECT_FALSE(form.Glotter->MoveFile(Dir.File("SOURCE"), Dir.File("TARGET")));
    EXPECT_EQ(boxes.Texts(),
        std::vector<AnsiString> {"TGlotter File error (" + Dir.File("SOURCE") + "): File not found"});
}

TEST_F(LanguageFile, ADamagedTargetIsRefusedWithTheMessageOfTheCheck)
{
    AnsiString whole = LanguageFileBytes({{"Languages:", LanguagesBlock({"English"})},
        {"TOtherFormGlotter1", TextsBlock({{0, "Button1", "Caption", "OK"}})}});
    // Without the 2 bytes of the end marker, a further header can be added, whose end position is
    // its own start.
    AnsiString looping = whole.substr(0, whole.size() - 2);
    int32_t ownMarker = static_cast<int32_t>(looping.size());
    looping += TFileBytes().Short(1).Long(ownMarker).String("TThirdFormGlotter1").Short(0).Bytes();
    // A texts block that ends before the end that its header gives.
    AnsiString overrun = LanguageFileBytes({{"Languages:", LanguagesBlock({"English"})},
        {"TOtherFormGlotter1", TextsBlock({{0, "Button1", "Caption", "OK"}}) + "XY"}});
    const std::pair<AnsiString, AnsiString> cases[] = {
        {whole.substr(0, whole.size() - 5), "section TOtherFormGlotter1 is cut off"},
        {looping,
            "section TThirdFormGlotter1 points back to position " + std::to_string(ownMarker)
                + ", so the sections after it cannot be reached"},
        {overrun, "section TOtherFormGlotter1 does not end where its header says"},
    };
    auto form = MakeForm<TMainForm>(Base(Dir));
    form.AddButtonCaption("Swedish", "Ja");
    // A save has to carry the other sections over, which it cannot do from a file it cannot walk.
    // It must refuse with the file's bytes unchanged and no temporary file left.
    for (const auto& [damaged, why] : cases) {
        WriteWholeFile(Path, damaged);
        // A recorder for each round, so that the list holds the message of this case alone.
        TBoxRecorder boxes;
        EXPECT_FALSE(form.Glotter->SaveToFile(Path, "TMainFormGlotter1"));
        EXPECT_EQ(boxes.Texts(), std::vector<AnsiString> {Path + " is damaged (" + why + ")"});
        EXPECT_EQ(ReadWholeFile(Path), damaged);
        EXPECT_TRUE(TemporaryFiles(Dir).empty());
    }
}

TEST_F(LanguageFile, AFullDiskIsReportedForTheTargetAndKeepsTheOldFile)
{
    AnsiString whole = LanguageFileBytes({{"Languages:", LanguagesBlock({"English"})},
        {"TOtherFormGlotter1", TextsBlock({{0, "Button1", "Caption", "OK"}})}});
    WriteWholeFile(Path, whole);
    auto form = MakeForm<TMainForm>(Base(Dir));
    // 500 texts of 100 characters come to 50,000 bytes, well over the limit of 4096 set below.
    for (int i = 0; i < 500; ++i)
        form.AddUnboundText("Swedish", "Glotter1", "#Key" + std::to_string(i), AnsiString(100, 'x'));
    // A file-size limit in a child process gives a full disk.
    int status = InChildProcess([&] {
        TBoxRecorder childBoxes;
        // Without this the signal for passing the size limit would end the child. Ignored, it lets
        // the write fail with an error that the save can report.
        signal(SIGXFSZ, SIG_IGN);
        // Both the soft and the hard limit are lowered, and an ordinary process cannot raise the
        // hard one again. The limit therefore belongs in the child, away from the later tests.
        rlimit limit {static_cast<rlim_t>(4096), static_cast<rlim_t>(4096)};
        setrlimit(RLIMIT_FSIZE, &limit);
        bool saved = form.Glotter->SaveToFile(Path, "TMainFormGlotter1");
        // The message must name the file the caller asked for and not a temporary one.
        bool reported
            = childBoxes.Texts() == std::vector<AnsiString> {"TGlotter File error (" + Path + "): Disk full"};
        return !saved && reported ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadWholeFile(Path), whole);
    EXPECT_TRUE(TemporaryFiles(Dir).empty());
}

// Replacing a file by a rename needs write permission on its folder only. The mode of the target
// would not stop such a save, so the refusal has to be made on purpose.
TEST_F(LanguageFile, AReadOnlyTargetIsRefusedAndKeptAsItIs)
{
    AnsiString whole = LanguageFileBytes({{"Languages:", LanguagesBlock({"English", "Swedish"})},
        {"TMainFormGlotter1", TextsBlock({{1, "Button1", "Caption", "Ja"}})}});
    WriteWholeFile(Path, whole);
    std::filesystem::permissions(Path,
        std::filesystem::perms::owner_read | std::filesystem::perms::group_read
            | std::filesystem::perms::others_read);
    auto form = MakeForm<TMainForm>(Base(Dir));
    form.AddButtonCaption("Swedish", "Nej");
    form.Glotter->SetLanguageFile(Path);
    // Starts recording after the assignment, so the two messages come from the save and from
    // RemoveForm.
    TBoxRecorder boxes;
    EXPECT_FALSE(form.Glotter->SaveToFile(Path, "TMainFormGlotter1"));
    form.Glotter->RemoveForm("TMainFormGlotter1");
    AnsiString refused = "TGlotter File error (" + Path + "): Access denied";
    EXPECT_EQ(boxes.Texts(), (std::vector<AnsiString> {refused, refused}));
    EXPECT_EQ(ReadWholeFile(Path), whole);
    EXPECT_TRUE(TemporaryFiles(Dir).empty());
}

TEST_F(LanguageFile, TheBoxOfAFailedSaveComesWhenTheFolderIsFreeForOtherSaves)
{
    WriteWholeFile(Path, LanguageFileBytes({{"Languages:", LanguagesBlock({"English"})}}));
    std::filesystem::permissions(Path, std::filesystem::perms::owner_read);
    // Tries to lock the folder from another process. The child opens the folder itself, because an
    // flock belongs to the open file description and a descriptor inherited from the parent would
    // share its lock. LOCK_NB makes the attempt fail at once instead of waiting.
    auto folderFree = [&] {
        return InChildProcess([&] {
            int folder = open(Dir.Path().c_str(), O_RDONLY | O_DIRECTORY);
            return folder >= 0 && flock(folder, LOCK_EX | LOCK_NB) == 0 ? 0 : 1;
        }) == 0;
    };
    std::vector<bool> freeWhileShown;
    // Runs while the box is open: it first notes whether the folder can be locked, then clicks the
    // first choice so that the save can return.
    TModalHandlerScope answer([&](TCustomForm* Form) {
        freeWhileShown.push_back(folderFree());
        if (auto* box = dynamic_cast<TMessageForm*>(Form)) ClickControl(box->Choices().front());
    });
    auto form = MakeForm<TMainForm>(Base(Dir));
    EXPECT_FALSE(form.Glotter->SaveToFile(Path, "TMainFormGlotter1"));
    // A single true means that one box came up and that the lock was already released by then.
    EXPECT_EQ(freeWhileShown, std::vector<bool> {true});
}

TEST_F(LanguageFile, ASaveRemovesWhatKilledSavesOfTheSameFileLeftAndNothingElse)
{
    auto form = MakeForm<TMainForm>(Base(Dir));
    form.AddButtonCaption("Swedish", "Ja");
    ASSERT_TRUE(form.Glotter->SaveToFile(Path, "TMainFormGlotter1"));
    // A killed save leaves its unfinished file, which no process holds any more.
    WriteWholeFile(Path + ".1A2B.TMP", "half a file");
    // Has the same ending but belongs to another target. A save must leave it alone, as its own
    // save might still be running.
    WriteWholeFile(Dir.File("OTHER.LAN.1A2B.TMP"), "another file's");
    ASSERT_TRUE(form.Glotter->SaveToFile(Path, "TMainFormGlotter1"));
    EXPECT_EQ(TemporaryFiles(Dir), std::vector<AnsiString> {"OTHER.LAN.1A2B.TMP"});
}

TEST_F(LanguageFile, TwoFormsShareAFileAndFollowARewriteByAnotherProcess)
{
    auto a = MakeForm<TMainForm>(Base(Dir));
    a.AddButtonCaption("English", "OK");
    a.AddButtonCaption("Swedish", "Ja");
    ASSERT_TRUE(a.Glotter->SaveToFile("%EXEPATH%LANG.LAN", a.Glotter->FormSectionName()));

    auto b = MakeForm<TOtherForm>(Base(Dir));
    // The file has no section for this form yet, so only the languages are taken over. The
    // captions added next go into the same two languages.
    b.Glotter->SetLanguageFile("%EXEPATH%LANG.LAN");
    EXPECT_EQ(b.Glotter->LanguageFile(), "%EXEPath%LANG.LAN");
    EXPECT_EQ(LanguageList(b.Glotter), (std::vector<AnsiString> {"English=0", "Swedish=1"}));
    b.AddButtonCaption("English", "Cancel");
    b.AddButtonCaption("Swedish", "Avbryt");
    ASSERT_TRUE(b.Glotter->SaveToFile(b.Glotter->LanguageFile(), b.Glotter->FormSectionName()));

    a.Glotter->SetLanguageFile("%EXEPATH%LANG.LAN");
    ASSERT_TRUE(a.Glotter->Translate("Swedish", false));
    EXPECT_EQ(a.Button->Caption(), "Ja");
    // Unchanged on disk: the store in memory is what the form shows.
    FindText(a.Glotter, 1, "Button1", "Caption")->Text = "Ja i minnet";
    // Two switches without a change on disk must not read the file again, or the text set in
    // memory would be lost.
    ASSERT_TRUE(a.Glotter->Translate("English", false));
    ASSERT_TRUE(a.Glotter->Translate("Swedish", false));
    EXPECT_EQ(a.Button->Caption(), "Ja i minnet");

    // The other process saves a section of the same name with a new Swedish caption.
    int status = InChildProcess([&] {
        auto c = MakeForm<TMainForm>(Base(Dir));
        c.AddButtonCaption("English", "OK");
        c.AddButtonCaption("Swedish", "Javisst");
        return c.Glotter->SaveToFile(Dir.File("LANG.LAN"), c.Glotter->FormSectionName()) ? 0 : 1;
    });
    ASSERT_EQ(status, 0);
    // The switch notices the rewritten file and reads it before translating, so the text set in
    // memory gives way to "Javisst".
    EXPECT_TRUE(a.Glotter->Translate("English", false));
    EXPECT_EQ(a.Button->Caption(), "OK");
    EXPECT_TRUE(a.Glotter->Translate("Swedish", false));
    EXPECT_EQ(a.Button->Caption(), "Javisst");
    // The form that saved last now stands first, and the section of the other form has survived a
    // save by a process that did not load it.
    EXPECT_EQ(SectionNames(ReadWholeFile(Path)),
        (std::vector<AnsiString> {"Languages:", "TMainFormGlotter1", "TOtherFormGlotter1"}));
    EXPECT_EQ(StoredCaption<TOtherForm>(Dir, "TOtherFormGlotter1"), "Avbryt");
}

TEST_F(LanguageFile, ASaveKilledAtAnyMomentLeavesAWholeFile)
{
    auto version = [&](const AnsiString& Text) {
        auto form = std::make_unique<TTestForm>(new TMainForm(nullptr), Base(Dir));
        form->Glotter->SetDataDate(40000);
        // The 3000 texts make a save long enough for a kill to hit it at work.
        for (int i = 0; i < 3000; ++i)
            form->AddUnboundText("Swedish", "Glotter1", "#Key" + std::to_string(i), Text + std::to_string(i));
        return form;
    };
    auto first = version(AnsiString(60, 'a'));
    auto second = version(AnsiString(90, 'b'));
    // Saves both versions once to learn their exact bytes. The comparison in the loop needs a
    // repeated save of the same store to give the same bytes. The prefixes of 60 and 90 characters
    // give the versions different sizes, which helps to read a failure.
    ASSERT_TRUE(second->Glotter->SaveToFile(Path, "TMainFormGlotter1"));
    AnsiString secondBytes = ReadWholeFile(Path);
    ASSERT_TRUE(first->Glotter->SaveToFile(Path, "TMainFormGlotter1"));
    AnsiString firstBytes = ReadWholeFile(Path);

    // The fixed seed repeats the same delays in each run, though the moment at which a kill hits
    // the save still varies.
    std::mt19937 random(5);
    for (int round = 0; round < 12; ++round) {
        pid_t pid = fork();
        if (pid == 0) {
            // The child saves the two versions in turn and has no way out of the loop; the signal
            // from the parent ends it.
            for (;;) {
                second->Glotter->SaveToFile(Path, "TMainFormGlotter1");
                first->Glotter->SaveToFile(Path, "TMainFormGlotter1");
            }
        }
        usleep(std::uniform_int_distribution<useconds_t>(0, 40000)(random));
        kill(pid, SIGKILL);
        // Waits until the child is really gone, so that nothing writes to the file while it is
        // read.
        waitpid(pid, nullptr, 0);
        AnsiString bytes = ReadWholeFile(Path);
        // Either version will do, as the kill may fall before or after the change of files. A
        // mixture or a cut file fails.
        EXPECT_TRUE(bytes == firstBytes || bytes == secondBytes) << "round " << round << ", " << bytes.size();
    }
    auto check = MakeForm<TMainForm>(Base(Dir));
    EXPECT_TRUE(check.Glotter->LoadFromFile(Path, "TMainFormGlotter1"));
}

TEST_F(LanguageFile, ConcurrentSavesOfTwoSectionsKeepBoth)
{
    constexpr int Rounds = 25;
    // The pipe serves as a starting gate: both children wait on it, so that their saves overlap as
    // far as possible.
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    auto saver = [&](auto Form, const AnsiString& Prefix) {
        pid_t pid = fork();
        if (pid != 0) return pid;
        // Each child must close its own copy of the writing end, because the read below ends only
        // when no process holds that end open.
        close(gate[1]);
        char go = 0;
        // Nothing is written to the pipe. When the parent closes it, read returns 0 and the child
        // goes on; only a negative result is an error.
        if (read(gate[0], &go, 1) < 0) _exit(2);
        // The form is made in the child, from the callable that the parent passed in.
        auto form = std::move(Form)();
        form.AddButtonCaption("Swedish", Prefix);
        PLangText caption = FindText(form.Glotter, 1, "Button1", "Caption");
        for (int i = 1; i <= Rounds; ++i) {
            caption->Text = Prefix + std::to_string(i);
            // A save that finds the other process at work has to wait for it, since a refusal
            // counts as a failure here.
            if (!form.Glotter->SaveToFile(Path, form.Glotter->FormSectionName())) _exit(1);
        }
        _exit(0);
    };
    pid_t first = saver([&] { return MakeForm<TMainForm>(Base(Dir)); }, "A");
    pid_t second = saver([&] { return MakeForm<TOtherForm>(Base(Dir)); }, "B");
    close(gate[0]);
    // Opens the gate for both children.
    close(gate[1]);
    for (pid_t pid : {first, second}) {
        int status = -1;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Both sections must hold their last round, "A25" and "B25". A save that carried over an old
    // copy of the other section would leave a lower number or no text.
    EXPECT_EQ(StoredCaption<TMainForm>(Dir, "TMainFormGlotter1"), "A" + std::to_string(Rounds));
    EXPECT_EQ(StoredCaption<TOtherForm>(Dir, "TOtherFormGlotter1"), "B" + std::to_string(Rounds));
}

TEST_F(LanguageFile, AFormReadWithALanguageFileTakesItsTextsFromTheFile)
{
    WriteWholeFile(Path,
        LanguageFileBytes({{"Languages:", LanguagesBlock({"English", "Swedish"})},
            {"TMainFormGlotter1",
                TextsBlock({{1, "Button1", "Caption", "Ja"}, {0, "Button1", "Caption", "OK"}})}}));
    // The embedded data would not even read; with a language file it is not looked at.
    AnsiString text = "object Form1: TMainForm\n"
                      "  object Button1: TButton\n    Caption = 'OK'\n  end\n"
                      "  object Glotter1: TGlotter\n    LanguageFile = '"
        + Path + "'\n    LanguagesData = {\n      FF}\n  end\nend\n";
    // Loads the form as a program would, with the properties of the TGlotter coming from the text
    // and not from calls.
    std::unique_ptr<TCustomForm> form(CreateFormFromText(text, nullptr));
    auto* glotter = dynamic_cast<TGlotter*>(form->FindComponent("Glotter1"));
    auto* button = dynamic_cast<TButton*>(form->FindComponent("Button1"));
    ASSERT_NE(glotter, nullptr);
    EXPECT_EQ(glotter->LanguageFile(), Path);
    EXPECT_EQ(LanguageList(glotter), (std::vector<AnsiString> {"English=0", "Swedish=1"}));
    ASSERT_TRUE(glotter->Translate("Swedish", false));
    EXPECT_EQ(button->Caption(), "Ja");
}

namespace {

// The order matters: the damaged files below keep the first text whole and break off in the
// second.
const TTextRecord OwnTexts[] = {{1, "Button1", "Caption", "Ja"}, {1, "Button1", "Hint", "Tryck"}};

// A languages section, the form's section and another form's section after it; with
// Damaged the form's section breaks off after its first text with a length that
// runs past the end of the file, while the headers still lead to the next section.
AnsiString ThreeSections(bool Damaged)
{
    AnsiString own = TextsBlock({OwnTexts[0], OwnTexts[1]});
    if (Damaged) {
        AnsiString first = TextsBlock({OwnTexts[0]});
        TFileBytes bytes;
        // Takes off the 2 bytes that end the block and begins a second record in their place, up
        // to the length that cannot be met.
        bytes.Raw(first.substr(0, first.size() - 2)).Short(1).Short(rkProperty).Short(1);
        bytes.Raw("\xFF\xFF\xFF\xFF\x7F");
        own = bytes.Bytes();
    }
    return LanguageFileBytes(
        {{"Languages:", LanguagesBlock({"English", "Swedish"})}, {"TMainFormGlotter1", own},
            {"TOtherFormGlotter1", TextsBlock({{1, "Button1", "Caption", "Javisst"}})}});
}

// The form's section as the last one, cut inside its second text.
AnsiString CutInOwnSection()
{
    AnsiString whole = LanguageFileBytes({{"Languages:", LanguagesBlock({"English", "Swedish"})},
        {"TMainFormGlotter1", TextsBlock({OwnTexts[0], OwnTexts[1]})}});
    // The 8 bytes are the two end markers of 2 bytes each and the last 4 bytes of the second text.
    return whole.substr(0, whole.size() - 8);
}

AnsiString FormWithLanguageFile(const AnsiString& FileName)
{
    // The TGlotter comes first, so that it hears of the button's end when a failed
    // load tears the components down again, last first.
    return "object Form1: TMainForm\n  object Glotter1: TGlotter\n    LanguageFile = '" + FileName
        + "'\n  end\n  object Button1: TButton\n    Caption = 'OK'\n  end\nend\n";
}

} // namespace

TEST_F(LanguageFile, AFailedFormLoadNeitherCrashesNorWritesTheFile)
{
    // The first file breaks inside the section while its headers are still in order; the second
    // simply ends too early.
    for (const AnsiString& bytes : {ThreeSections(true), CutInOwnSection()}) {
        WriteWholeFile(Path, bytes);
        TBoxRecorder boxes;
        {
            // The inner block destroys the form before the file is compared, so a write made by
            // the destructor would be noticed too.
            auto form = std::make_unique<TMainForm>(nullptr);
            EXPECT_THROW(LoadFormText(form.get(), FormWithLanguageFile(Path)), EReadError);
            // The components created before the error must be gone again, the TGlotter among them.
            EXPECT_EQ(form->ComponentCount(), 0);
        }
        EXPECT_EQ(ReadWholeFile(Path), bytes);
        EXPECT_TRUE(TemporaryFiles(Dir).empty());
    }
}

TEST_F(LanguageFile, AStoreWhoseReadBrokeOffIsNotWrittenWhenAComponentGoes)
{
    WriteWholeFile(Path, ThreeSections(false));
    auto form = MakeForm<TMainForm>(Base(Dir));
    form.AddButtonCaption("Swedish", "Ja");
    form.Glotter->SetLanguageFile(Path);
    // Makes sure that the file is attached. Without a file, the missing write at the end would
    // prove nothing.
    ASSERT_EQ(form.Glotter->PathName(form.Glotter->LanguageFile()), Path);
    AnsiString damaged = ThreeSections(true);
    WriteWholeFile(Path, damaged);
    // The changed file is read again and the read breaks off, which leaves the store with only
    // part of its texts.
    EXPECT_THROW(form.Glotter->Translate("Swedish", false), EReadError);
    // Removing a component makes the TGlotter write its file. With a store that is only partly
    // read, this would replace the file by less than it held.
    delete form.Button;
    EXPECT_EQ(ReadWholeFile(Path), damaged);
}

TEST_F(LanguageFile, AWriteOnRemovalThatFailsIsShownAndDoesNotEscapeTheDestructor)
{
    AnsiString whole = ThreeSections(false);
    WriteWholeFile(Path, whole);
    auto form = MakeForm<TMainForm>(Base(Dir));
    form.Glotter->SetLanguageFile(Path);
    ASSERT_NE(FindText(form.Glotter, 1, "Button1", "Caption"), nullptr);
    // Another program cut the file inside the other form's section.
    AnsiString cut = whole.substr(0, whole.size() - 10);
    WriteWholeFile(Path, cut);
    TBoxRecorder boxes;
    // An exception that left the destructor would end the program, so the failed write has to show
    // up as a box instead.
    delete form.Button;
    EXPECT_EQ(ReadWholeFile(Path), cut);
    EXPECT_FALSE(boxes.Boxes().empty());
    EXPECT_TRUE(TemporaryFiles(Dir).empty());
}

TEST_F(LanguageFile, AssigningAFileRecordsTheAgeOfTheFileItRead)
{
    WriteWholeFile(Path, ThreeSections(false));
    auto form = MakeForm<TMainForm>(Base(Dir));
    form.Glotter->SetLanguageFile(Path);
    // The string below is set while English is current, which is why it is looked up after
    // switching back to English.
    ASSERT_EQ(form.Glotter->CurrentLanguage(), "English");
    // Lives in memory only. If the assignment had not recorded the age of the file, the next
    // switch would take the file for a new one, read it again and lose this string.
    form.Glotter->SetString("Greeting", "Hello");
    // The file did not change: the switch keeps what the program set in memory.
    ASSERT_TRUE(form.Glotter->Translate("Swedish", false));
    EXPECT_EQ(form.Button->Caption(), "Ja");
    ASSERT_TRUE(form.Glotter->Translate("English", false));
    EXPECT_EQ(form.Glotter->GetString("Greeting"), "Hello");
}
