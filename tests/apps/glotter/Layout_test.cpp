// glotter check --layout: the texts that do not fit their controls once a form is
// translated, measured with Qt's fonts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>

#include "ToolRun.h"
#include "platform/graphics/Png.h"

namespace fs = std::filesystem;

namespace {

// One button too narrow for its German caption, one wide enough for every
// language, a check box whose Swedish text is too long for it, and an auto-sized
// label that the form's edge cuts off in German.
const char* const ShopForm = "object ShopForm: TShopForm\n"
                             "  Caption = 'Shop'\n"
                             "  ClientWidth = 320\n"
                             "  ClientHeight = 120\n"
                             "  object SaveButton: TButton\n"
                             "    Left = 8\n"
                             "    Top = 8\n"
                             "    Width = 60\n"
                             "    Height = 25\n"
                             "    Caption = '&Save'\n"
                             "  end\n"
                             "  object OpenButton: TButton\n"
                             "    Left = 100\n"
                             "    Top = 8\n"
                             "    Width = 200\n"
                             "    Height = 25\n"
                             "    Caption = '&Open'\n"
                             "  end\n"
                             "  object PaidBox: TCheckBox\n"
                             "    Left = 8\n"
                             "    Top = 44\n"
                             "    Width = 90\n"
                             "    Height = 20\n"
                             "    Caption = 'Paid'\n"
                             "  end\n"
                             "  object NoteLabel: TLabel\n"
                             "    Left = 200\n"
                             "    Top = 90\n"
                             "    Caption = 'Paid in full'\n"
                             "  end\n"
                             "  object Glotter1: TGlotter\n"
                             "    Left = 8\n"
                             "    Top = 80\n"
                             "  end\n"
                             "end\n";

// The section names join the form's class with the component name Glotter1, and the keys name the
// form's controls, so all of them must follow ShopForm. Of these eight texts three are too long
// for their controls: SaveButton and NoteLabel in Deutsch and PaidBox in Svenska. The sets and
// counts in the tests below rest on that, so a change to a text, a Width or a Left here or in
// ShopForm may change them too.
const char* const ShopTexts = "[TShopFormGlotter1.Deutsch]\n"
                              "SaveButton.Caption=&Speichern unter neuem Namen\n"
                              "OpenButton.Caption=Ö&ffnen\n"
                              "PaidBox.Caption=Bezahlt\n"
                              "NoteLabel.Caption=Vollständig bezahlt und verbucht\n"
                              "[TShopFormGlotter1.Svenska]\n"
                              "SaveButton.Caption=&Spara\n"
                              "OpenButton.Caption=&Öppna\n"
                              "PaidBox.Caption=Betald av kunden i förskott\n"
                              "NoteLabel.Caption=Betald\n";

// NOTE: fontconfig keeps its configuration, which Qt loads, until the process
// ends; under LeakSanitizer the tool would fail for that alone.
void SuppressSystemLeaks()
{
    // Static, because LSAN_OPTIONS goes on naming the file in this directory after the function
    // has returned.
    static TempDir folder;
    std::string file = folder.File("lsan.supp");
    WriteWholeFile(file, "leak:libfontconfig.so\n");
    const char* options = std::getenv("LSAN_OPTIONS");
    // SetUp calls this for every test of the fixture. From the second call on the path already
    // stands in the variable, and without this return the same entry would be appended again each
    // time.
    if (options && std::string(options).find(file) != std::string::npos) return;
    // LeakSanitizer takes options separated by colons, so options that the caller has set are kept
    // and the new one goes behind them: "a=1" becomes "a=1:suppressions=FILE". An unset and an
    // empty variable both give no prefix, hence no leading colon.
    std::string value = options && *options ? std::string(options) + ":" : std::string();
    // The last argument makes setenv replace an existing value; with 0 a variable that is already
    // set would keep its old text and the suppression would be lost.
    setenv("LSAN_OPTIONS", (value + "suppressions=" + file).c_str(), 1);
}

class GlotterLayout : public testing::Test {
protected:
    void SetUp() override
    {
        // This has to come before the first run of the tool, since a process gets the environment
        // that holds when it is started.
        SuppressSystemLeaks();
        WriteWholeFile(FDir.File("Shop.dfm"), ShopForm);
        WriteWholeFile(FDir.File("Shop.txt"), ShopTexts);
        TToolRun embed = Run({"embed", "Shop.dfm", "Shop.txt"});
        // A fatal failure in SetUp makes GoogleTest skip the test's body, so no test goes on to
        // judge a form that lacks its translations.
        ASSERT_EQ(embed.Status, 0) << embed.Err;
    }
    // Passes the fixture's directory along with the arguments, so that the tests can name their
    // files without a path, as in "Shop.dfm".
    TToolRun Run(const std::vector<std::string>& Args) const { return RunTool(Args, FDir.Path().string()); }

    TempDir FDir;
};

// The findings as (control, language, text).
std::set<std::tuple<std::string, std::string, std::string>> LayoutFound(const TJson& Findings)
{
    // A set makes the comparison independent of the order in which the tool lists its findings. It
    // also merges equal entries, so a finding reported twice would look like one here.
    std::set<std::tuple<std::string, std::string, std::string>> found;
    for (const TJson& f : Findings)
        found.insert({f["control"].get<std::string>(), f["language"].get<std::string>(),
            f["text"].get<std::string>()});
    return found;
}

// Gives the first finding for the control, whatever its language, or null if there is none;
// callers must assert on the result before they dereference it. The pointer leads into Findings,
// so the document has to outlive it, which is why the test below holds it in a variable.
const TJson* FindingOf(const TJson& Findings, const std::string& Control)
{
    for (const TJson& f : Findings)
        if (f["control"] == Control) return &f;
    return nullptr;
}

TRasterImage ReadPng(const std::string& File)
{
    // The span is built from this string's pointer and length, so the string must stay alive and
    // unchanged until the decoding is done.
    std::string bytes = ReadWholeFile(File);
    TByteSpan span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), File.c_str());
    return DecodePng(span, 4096);
}

} // namespace

// Runs the check twice on the same form, as JSON and as plain text, and expects the same three
// faults from both. Finding a fault is enough for exit status 1, without a further option.
TEST_F(GlotterLayout, ReportsTheTextsThatDoNotFitWithTheirWidths)
{
    TToolRun run = Run({"check", "--layout", "Shop.dfm", "--json"});
    EXPECT_EQ(run.Status, 1) << run.Err;
    EXPECT_NE(run.Err.find("glotter: 3 texts do not fit their controls"), std::string::npos) << run.Err;
    TJson document = run.Json();
    EXPECT_EQ(document["valid"], false);
    // The whole set is compared, so the texts that do fit must be absent as well: OpenButton in
    // both languages, PaidBox in Deutsch, SaveButton and NoteLabel in Svenska, and the design
    // texts.
    std::set<std::tuple<std::string, std::string, std::string>> expected {
        {"SaveButton", "Deutsch", "Speichern unter neuem Namen"},
        {"PaidBox", "Svenska", "Betald av kunden i förskott"},
        {"NoteLabel", "Deutsch", "Vollständig bezahlt und verbucht"}};
    EXPECT_EQ(LayoutFound(document["findings"]), expected) << document.dump(1);
    // A button leaves 6 pixels each side for its frame, a check box 20 for its box.
    const TJson* save = FindingOf(document["findings"], "SaveButton");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ((*save)["form"], "ShopForm");
    EXPECT_EQ((*save)["available"], 60 - 12);
    // The needed width depends on the font that is found on the machine, so the test sets only a
    // lower bound, while the available width follows from the form alone and is compared exactly.
    EXPECT_GT((*save)["needed"].get<int>(), 100);
    const TJson* paid = FindingOf(document["findings"], "PaidBox");
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ((*paid)["available"], 90 - 20);
    EXPECT_GT((*paid)["needed"].get<int>(), (*paid)["available"].get<int>());
    // An auto-sized label has what the form shows right of it.
    const TJson* note = FindingOf(document["findings"], "NoteLabel");
    ASSERT_NE(note, nullptr);
    // NoteLabel has no Width of its own in ShopForm. It starts at 200 in a client area 320 wide,
    // which leaves 120.
    EXPECT_EQ((*note)["available"], 320 - 200);
    EXPECT_GT((*note)["needed"].get<int>(), 120);

    TToolRun plain = Run({"check", "--layout", "Shop.dfm"});
    EXPECT_EQ(plain.Status, 1);
    EXPECT_NE(plain.Out.find("ShopForm: SaveButton (Deutsch): \"Speichern unter neuem Namen\" needs "),
        std::string::npos)
        << plain.Out;
    // The one form counts once per language, design language included: English, Deutsch and
    // Svenska make three.
    EXPECT_NE(plain.Out.find("3 texts do not fit; checked 3 form translations\n"), std::string::npos)
        << plain.Out;
}

TEST_F(GlotterLayout, LanguageChoosesWhatIsChecked)
{
    // Without --language the form has three findings, two in Deutsch and one in Svenska. No case
    // expects three, so each of them would fail if the option had no effect.
    struct TCase {
        std::vector<std::string> Languages;
        int Status;
        size_t Findings;
    } cases[] = {
        {{"English"}, 0, 0},
        {{"Deutsch"}, 1, 2},
        {{"Svenska", "English"}, 1, 1},
    };
    for (const TCase& c : cases) {
        std::vector<std::string> args {"check", "--layout", "Shop.dfm", "--json"};
        // The option is repeated for each language: the last case runs with "--language Svenska
        // --language English".
        for (const std::string& language : c.Languages)
            args.insert(args.end(), {"--language", language});
        TToolRun run = Run(args);
        EXPECT_EQ(run.Status, c.Status) << c.Languages[0] << run.Err;
        const TJson document = run.Json();
        EXPECT_EQ(document["findings"].size(), c.Findings) << run.Out;
        // The number of findings alone would not show that they belong to the right language, so
        // each one must name a language that was asked for.
        for (const TJson& f : document["findings"])
            EXPECT_NE(std::find(c.Languages.begin(), c.Languages.end(), f["language"]), c.Languages.end());
    }
    // A language that no form has is an error and not an empty result; otherwise a misspelt name
    // would look like a form without faults.
    TToolRun unknown = Run({"check", "--layout", "Shop.dfm", "--language", "Suomi"});
    EXPECT_EQ(unknown.Status, 1);
    EXPECT_NE(unknown.Err.find("none of the forms has the language Suomi"), std::string::npos) << unknown.Err;
}

TEST_F(GlotterLayout, ScreenshotsOutlineTheFaultyControlsInRed)
{
    // Without QT_QPA_PLATFORM the command chooses the offscreen platform itself.
    std::optional<std::string> platform;
    // The text is copied because the pointer from getenv need not stay valid once the variable is
    // removed. The optional keeps "not set" apart from "set to an empty text", so that the
    // restoring below does not create a variable that was not there.
    if (const char* value = std::getenv("QT_QPA_PLATFORM")) platform = value;
    unsetenv("QT_QPA_PLATFORM");
    TToolRun run = Run({"check", "--layout", "Shop.dfm", "--screenshots", "shots"});
    // Restored right after the run and before the checks: an ASSERT in the loop below leaves the
    // test at once, and the tests after it would then run in a changed environment.
    if (platform) setenv("QT_QPA_PLATFORM", platform->c_str(), 1);
    EXPECT_EQ(run.Status, 1) << run.Err;
    const TRgba red {255, 0, 0, 255};
    struct TCase {
        const char* File;
        bool SaveOutlined;
        bool PaidOutlined;
    } cases[] = {
        {"ShopForm-English.png", false, false},
        {"ShopForm-Deutsch.png", true, false},
        {"ShopForm-Svenska.png", false, true},
    };
    for (const TCase& c : cases) {
        fs::path file = FDir.Path() / "shots" / c.File;
        ASSERT_TRUE(fs::exists(file)) << c.File;
        TRasterImage image = ReadPng(file.string());
        // The checks below use the form's client coordinates directly as pixel positions, without
        // offset or scale, so the picture must be at least as wide as ClientWidth.
        EXPECT_GE(image.Width(), 320) << c.File;
        // The outline runs one and two pixels outside the control.
        EXPECT_EQ(image.Pixel(8 - 1, 8 - 1) == red, c.SaveOutlined) << c.File;
        // SaveButton starts at y 8 and is 25 high, so its last row is 32 and row 33 is the first
        // one below it. Column 38 is about the middle of its width of 60. With the corner at (7,
        // 7) above, this shows that the outline goes round the control.
        EXPECT_EQ(image.Pixel(8 + 30, 8 + 25) == red, c.SaveOutlined) << c.File;
        // PaidBox starts at (8, 44) and is 20 high, so (6, 54) lies two pixels to its left,
        // halfway down.
        EXPECT_EQ(image.Pixel(8 - 2, 44 + 10) == red, c.PaidOutlined) << c.File;
        // OpenButton fits in every language, so the pixel at its corner must not be red in any of
        // the three pictures; this would catch an outline drawn round all controls.
        EXPECT_NE(image.Pixel(100 - 1, 8 - 1), red) << c.File;
    }
}

TEST_F(GlotterLayout, AFileThatIsNoFormIsRefused)
{
    // Broken.dfm has a string without its closing quote, so it cannot be parsed. Plain.dfm is well
    // formed but has no TGlotter component, and without one a form has no translations that could
    // be measured.
    struct TCase {
        const char* Name;
        const char* Bytes;
        const char* Error;
    } cases[] = {
        {"Broken.dfm", "object Broken: TForm\n  Caption = 'Unclosed\n",
            "Broken.dfm cannot be loaded as a form"},
        {"Plain.dfm", "object Plain: TForm\n  Caption = 'Plain'\nend\n", "Plain.dfm has no TGlotter"},
    };
    for (const TCase& c : cases) {
        WriteWholeFile(FDir.File(c.Name), c.Bytes);
        // Shop.dfm comes first and has findings of its own, so the status alone would prove
        // nothing. The "error" text below shows that the run ended because of the second file.
        TToolRun run = Run({"check", "--layout", "Shop.dfm", c.Name, "--json"});
        EXPECT_EQ(run.Status, 1) << c.Name;
        EXPECT_EQ(run.Json()["valid"], false) << run.Out;
        EXPECT_NE(run.Json()["error"].get<std::string>().find(c.Error), std::string::npos) << run.Out;
    }
    TToolRun missing = Run({"check", "--layout", "Gone.dfm"});
    EXPECT_EQ(missing.Status, 1);
    EXPECT_NE(missing.Err.find("Gone.dfm is not a file"), std::string::npos) << missing.Err;
}

TEST_F(GlotterLayout, TheDemoAndTheKitsDialogsFitInEveryLanguage)
{
    fs::path demoForms = fs::path(GLOTTER_EXAMPLES).parent_path() / "apps/demo/forms";
    std::vector<std::string> args {
        "check", "--json", "--exe-dir", fs::path(GLOTTER_TOOL).parent_path().string(), "--layout"};
    // The order in which a directory_iterator gives the files is unspecified. That does no harm
    // here, since nothing below depends on which form comes first.
    for (const fs::path& folder : {demoForms, fs::path(GLOTTER_DIALOGS)})
        for (const fs::directory_entry& file : fs::directory_iterator(folder))
            if (file.path().extension() == ".dfm") args.push_back(file.path().string());
    // Five arguments are fixed, so this asks for at least eight forms. Without it, folders that
    // hold no .dfm file would leave nothing to measure and the test would say nothing about the
    // forms.
    ASSERT_GE(args.size(), 5u + 3 + 5);
    TToolRun run = Run(args);
    EXPECT_EQ(run.Status, 0) << run.Out << run.Err;
    // Comparing with an empty array, rather than asking for the size, also fails when the key is
    // absent or null.
    EXPECT_EQ(run.Json()["findings"], TJson::array());
}
