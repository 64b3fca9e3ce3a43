// Runs `glotter-demo --screenshots DIR` on Qt's offscreen platform, as scripts/demo
// does without a display, and checks the pictures and the table it prints.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sys/wait.h>
#include <vector>

#include "platform/graphics/Png.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The language part of the picture names, in the same order as the table's text columns.
const std::array<const char*, 4> Codes = {"en", "de", "sv", "fr"};
const std::array<const char*, 4> Windows = {"MainForm", "OptionsForm", "AboutBox", "QuitQuestion"};

using TRow = std::array<std::string, 4>;

// Status stays -1 unless the demo exits normally. Rows maps a slot such as "MainForm.Caption" to
// its texts in English, German, Swedish and French.
struct TRun {
    int Status = -1;
    std::string Output;
    std::string Errors;
    std::vector<std::string> Header;
    std::map<std::string, TRow> Rows;
};

// Looks beside the running test program, through Linux's /proc, so the working directory doesn't
// matter.
fs::path DemoProgram() { return fs::read_symlink("/proc/self/exe").parent_path() / "glotter-demo"; }

// Cuts at " | " and trims the padding on the right: "A  | B" gives "A" and "B". A bar without a
// space on both sides stays in its cell, and a line without a separator comes back as one cell.
std::vector<std::string> SplitCells(const std::string& Line)
{
    std::vector<std::string> cells;
    size_t start = 0;
    for (;;) {
        size_t bar = Line.find(" | ", start);
        std::string cell = Line.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        // For a blank cell the search gives npos, and npos + 1 is 0, so the whole cell is erased.
        cell.erase(cell.find_last_not_of(' ') + 1);
        cells.push_back(cell);
        if (bar == std::string::npos) return cells;
        start = bar + 3;
    }
}

// Continuation lines (empty first cell) carry on the cells of the row above.
void ParseTable(TRun& Run)
{
    std::istringstream lines(Run.Output);
    std::string line;
    std::string slot;
    for (int number = 0; std::getline(lines, line); ++number) {
        std::vector<std::string> cells = SplitCells(line);
        if (number == 0) Run.Header = cells;
        // The first line is kept as the header only and the second is passed over. Later lines
        // count only with a slot and four texts, so a text that itself held " | " would drop its
        // line.
        if (number < 2 || cells.size() != 5) continue;
        // Kept from line to line, so that a continuation line finds the row it belongs to.
        if (!cells[0].empty()) slot = cells[0];
        TRow& row = Run.Rows[slot];
        for (size_t i = 0; i < 4; ++i) {
            if (cells[i + 1].empty()) continue;
            // Wrapped pieces are joined by one space: "Asks before the" and "demo closes" become
            // "Asks before the demo closes". Empty cells are skipped, so a shorter text gets no
            // trailing space.
            row[i] += (row[i].empty() ? "" : " ") + cells[i + 1];
        }
    }
}

TRgba PixelOf(const fs::path& File, int X, int Y)
{
    std::string bytes = ReadWholeFile(File.string());
    // The span is built on the string's own memory, so the string has to stay alive until the
    // picture is decoded.
    TByteSpan span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), File.c_str());
    return DecodePng(span, 4096).Pixel(X, Y);
}

// NOTE: fontconfig keeps its configuration, which Qt loads, until the process
// ends; under LeakSanitizer the demo would fail for that alone.
void SuppressSystemLeaks()
{
    // Static, because the demo reads the file after this function has returned.
    static TempDir folder;
    std::string file = folder.File("lsan.supp");
    WriteWholeFile(file, "leak:libfontconfig.so\n");
    const char* options = std::getenv("LSAN_OPTIONS");
    std::string value = options && *options ? std::string(options) + ":" : std::string();
    // Options already set are kept in front, parted by a colon: "verbosity=1" becomes
    // "verbosity=1:suppressions=" and the path. The demo inherits the variable.
    setenv("LSAN_OPTIONS", (value + "suppressions=" + file).c_str(), 1);
}

// The demo runs once for the whole suite, and the tests only look at what that run left behind.
class DemoRun : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        FFolder = new TempDir;
        FRun = new TRun;
        // Both environment changes must come before popen, since the child gets its environment
        // when it starts.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        SuppressSystemLeaks();
        // The table comes through the pipe while error output goes to a file of its own, so
        // messages can't get between the table's lines. The quotes keep paths with spaces
        // together.
        std::string command = "'" + DemoProgram().string() + "' --screenshots '" + FFolder->File("shots")
            + "' 2>'" + FFolder->File("errors") + "'";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::array<char, 4096> buffer;
        // Reads until the demo closes its output; closing the pipe earlier could cut it off while
        // it is still writing.
        for (size_t read; (read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
            FRun->Output.append(buffer.data(), read);
        int status = pclose(pipe);
        // pclose returns a wait status, not the exit code: on Linux an exit code of 1 arrives as
        // 256. Any other ending is stored as -1, which fails EndsWell.
        FRun->Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // Read after pclose has waited for the command, when the error file is complete.
        FRun->Errors = ReadWholeFile(FFolder->File("errors"));
        ParseTable(*FRun);
    }
    static void TearDownTestSuite()
    {
        delete FRun;
        delete FFolder;
    }

    // "MainForm" and "de" give shots/MainForm-de.png below the suite's folder.
    static fs::path Shot(const std::string& Window, const std::string& Code)
    {
        return FFolder->Path() / "shots" / (Window + "-" + Code + ".png");
    }

    // Static, as the suite's set-up runs without a fixture object and every test gets a new one.
    static TempDir* FFolder;
    static TRun* FRun;
};

TempDir* DemoRun::FFolder = nullptr;
TRun* DemoRun::FRun = nullptr;

TEST_F(DemoRun, EndsWell)
{
    EXPECT_EQ(FRun->Status, 0) << FRun->Errors;
    // Looks for the demo's own message prefix only, so other lines on the error output are let
    // through.
    EXPECT_EQ(FRun->Errors.find("glotter-demo:"), std::string::npos) << FRun->Errors;
}

TEST_F(DemoRun, WritesAPictureOfEveryWindowInEveryLanguageThatDiffersByLanguage)
{
    for (const char* window : Windows) {
        // Starts empty for each window: a picture is compared with the earlier languages of the
        // same window, six pairs in all.
        std::vector<std::string> pictures;
        for (const char* code : Codes) {
            fs::path file = Shot(window, code);
            ASSERT_TRUE(fs::exists(file)) << file;
            std::string bytes = ReadWholeFile(file.string());
            TByteSpan span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), file.c_str());
            TRasterImage image = DecodePng(span, 4096);
            // The lower bounds catch a picture that decodes but shows no window of a usable size.
            EXPECT_GT(image.Width(), 100) << file;
            EXPECT_GT(image.Height(), 50) << file;
            for (const std::string& other : pictures)
                EXPECT_NE(other, bytes) << file << " looks like another language's picture";
            pictures.push_back(bytes);
        }
    }
}

// The points are fixed pixels in the offscreen layout, so moving or resizing a control in these
// windows can call for new ones. The French flag is sampled near both ends, blue left and red
// right, so a mirrored flag fails.
TEST_F(DemoRun, PicturesShowTheColoursAndFlagsOfTheirLanguage)
{
    struct TCase {
        const char* Window;
        const char* Code;
        int X;
        int Y;
        TRgba Colour;
    };
    // The sample panel's background right of its text, and the flag's middle row.
    const TCase cases[] = {
        {"OptionsForm", "en", 400, 258, {255, 255, 255, 255}},
        {"OptionsForm", "de", 400, 258, {255, 255, 0, 255}},
        {"OptionsForm", "sv", 400, 258, {0, 255, 255, 255}},
        {"OptionsForm", "fr", 400, 258, {192, 192, 192, 255}},
        {"AboutBox", "de", 26, 32, {255, 0, 0, 255}},
        {"AboutBox", "sv", 20, 23, {0, 0, 255, 255}},
        {"AboutBox", "sv", 27, 23, {255, 255, 0, 255}},
        {"AboutBox", "fr", 20, 32, {0, 0, 255, 255}},
        {"AboutBox", "fr", 42, 32, {255, 0, 0, 255}},
    };
    for (const TCase& c : cases) {
        TRgba pixel = PixelOf(Shot(c.Window, c.Code), c.X, c.Y);
        EXPECT_EQ(pixel, c.Colour) << c.Window << "-" << c.Code << " at " << c.X << "," << c.Y << ": "
                                   << int(pixel.R) << " " << int(pixel.G) << " " << int(pixel.B);
    }
}

TEST_F(DemoRun, TableShowsEveryWindowInEveryLanguage)
{
    EXPECT_EQ(FRun->Header,
        (std::vector<std::string> {"Text", "English", "Deutsch", "Svenska",
            "Fran\xC3\xA7"
            "ais"}));
    // Texts stand in the header's order. Only these slots are compared; further rows in the output
    // are ignored. Literals are split where a hex digit follows an escape, as the "b" after \x9C.
    const std::map<std::string, TRow> expected = {
        // A caption, a menu, list lines, list-view columns and items, panels, hints.
        {"MainForm.Caption", {"Glotter demo", "Glotter-Demo", "Glotter-demo", "D\xC3\xA9mo Glotter"}},
        {"MainForm.LanguageMenu", {"Language", "Sprache", "Spr\xC3\xA5k", "Langue"}},
        {"MainForm.ListBox1[2]", {"Cherries", "Kirschen", "K\xC3\xB6rsb\xC3\xA4r", "Cerises"}},
        {"MainForm.ListView1.Columns[1]", {"Quantity", "Menge", "Antal", "Quantit\xC3\xA9"}},
        {"MainForm.ListView1[2]", {"Milk jug", "Milchkanne", "Mj\xC3\xB6lkkanna", "Pot \xC3\xA0 lait"}},
        {"MainForm.StatusBar1[0]", {"Ready", "Bereit", "Klar", "Pr\xC3\xAAt"}},
        {"MainForm.StatusBar1[1]",
            {"Language: English", "Sprache: Deutsch", "Spr\xC3\xA5k: Svenska",
                "Langue : Fran\xC3\xA7"
                "ais"}},
        {"MainForm.StatusBar1[2]", {"1 item", "1 Artikel", "1 artikel", "1 article"}},
        {"MainForm.ExitButton.Hint",
            {"Asks before the demo closes", "Fragt, bevor die Demo schlie\xC3\x9Ft",
                "Fr\xC3\xA5gar innan demot st\xC3\xA4ngs", "Demande avant de fermer la d\xC3\xA9mo"}},
        // Locale settings: currency, separators and their placement.
        {"MainForm.PriceValue",
            {"$1,234.50", "1.234,50 \xE2\x82\xAC", "1 234,50 kr", "1 234,50 \xE2\x82\xAC"}},
        {"MainForm.ListView1[1][1]", {"$44.70", "44,70 \xE2\x82\xAC", "44,70 kr", "44,70 \xE2\x82\xAC"}},
        // The second and third window follow, both ways.
        {"OptionsForm.Glotter1",
            {"English", "Deutsch", "Svenska",
                "Fran\xC3\xA7"
                "ais"}},
        {"OptionsForm.UnitsGroup[1]", {"Imperial", "Angloamerikanisch", "Brittiska", "Imp\xC3\xA9riales"}},
        {"AboutBox.Caption",
            {"About the demo",
                "\xC3\x9C"
                "ber die Demo",
                "Om demot", "\xC3\x80 propos de la d\xC3\xA9mo"}},
        // The message box, re-captioned by TMButtons.
        {"QuitQuestion.Caption",
            {"Please confirm", "Bitte best\xC3\xA4tigen",
                "Bekr\xC3\xA4"
                "fta",
                "Confirmation"}},
        {"QuitQuestion.Yes", {"Yes", "Ja", "Ja", "Oui"}},
        {"QuitQuestion.No", {"No", "Nein", "Nej", "Non"}},
    };
    for (const auto& [slot, texts] : expected) {
        // Uses find, because indexing would quietly add an empty row and hide that the slot is
        // missing.
        auto found = FRun->Rows.find(slot);
        ASSERT_NE(found, FRun->Rows.end()) << slot << " is missing in\n" << FRun->Output;
        EXPECT_EQ(found->second, texts) << slot;
    }
}

// The date depends on the day of the run, so only the parts that mark each language are checked.
TEST_F(DemoRun, TodaysDateFollowsTheLanguage)
{
    // If the row is missing, indexing gives four empty strings, and every check below fails.
    const TRow& dates = FRun->Rows["MainForm.DateValue"];
    auto namesOneOf = [](const std::string& Date, std::vector<std::string> Days) {
        for (const std::string& day : Days) {
            // With start position 0, rfind can match only at the beginning, so this is a test for
            // a prefix.
            if (Date.rfind(day, 0) == 0) return true;
        }
        return false;
    };
    EXPECT_TRUE(
        namesOneOf(dates[0], {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}))
        << dates[0];
    // The comma belongs to the German pattern and is checked with the name, as is the space after
    // the French names.
    EXPECT_TRUE(namesOneOf(
        dates[1], {"Sonntag,", "Montag,", "Dienstag,", "Mittwoch,", "Donnerstag,", "Freitag,", "Samstag,"}))
        << dates[1];
    // Swedish is recognised by the word between weekday and date, not by the weekday's name.
    EXPECT_NE(dates[2].find(" den "), std::string::npos) << dates[2];
    EXPECT_TRUE(namesOneOf(
        dates[3], {"dimanche ", "lundi ", "mardi ", "mercredi ", "jeudi ", "vendredi ", "samedi "}))
        << dates[3];
}

} // namespace
