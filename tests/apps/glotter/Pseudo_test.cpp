// glotter pseudo, and the pseudo-localisation of one text.
#include <gtest/gtest.h>

#include "ToolRun.h"
#include "apps/glotter/Pseudo.h"

// Each row feeds one text and a padding percentage to PseudoText and compares the whole result.
// The last check also passes a limit of 12, which counts UTF-8 bytes: the four accented letters
// take 9 and the brackets 2, so a single tilde fits where 400 percent would ask for sixteen.
TEST(PseudoText, AccentsPadsAndBracketsButKeepsWhatTheProgramReads)
{
    struct TCase {
        const char* Text;
        // Padding as a percentage of the characters that get accented or stand between them,
        // rounded up: Save at 40 gives 1.6, hence two tildes. Placeholders and the & of a shortcut
        // letter do not count.
        int Expand;
        const char* Expected;
    };
    // The rows fix what stays outside the brackets (outer blanks, a closing colon or ellipsis, a
    // tab with its shortcut) and what stays unaccented inside them (format specifiers, &Name&
    // references, doubled ampersands, plural syntax and {name} fields). An empty or blank text
    // comes back unchanged, without brackets.
    const TCase cases[] = {
        {"Save", 40, "[Šàṽé~~]"},
        {"Save", 0, "[Šàṽé]"},
        {"&Save as...", 40, "[&Šàṽé àš~~~]..."}, // 7 characters, 3 of padding
        {"Price:", 100, "[Þŕîçé~~~~~]:"},
        {"  Total: %s ", 0, "  [Ţöţàĺ: %s] "},
        {"%0:s of %1:d%%", 0, "[%0:s öƒ %1:d%%]"},
        {"Welcome to &AppName&!", 0, "[Ŵéĺçöɱé ţö &AppName&!]"},
        {"Open && close", 0, "[Öþéñ && çĺöšé]"},
        {"&Close\tAlt+F4", 0, "[&Çĺöšé]\tAlt+F4"},
        {"{count, plural, one {# item} other {# items}}", 0,
            "[{count, plural, one {# îţéɱ} other {# îţéɱš}}]"},
        {"{name} is in {place}", 0, "[{name} îš îñ {place}]"},
        {"", 40, ""},
        {"   ", 40, "   "},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(PseudoText(c.Text, c.Expand), c.Expected) << c.Text;
    // The padding gives way to a short string's limit; the text itself stays whole.
    EXPECT_EQ(PseudoText("Save", 400, 12), "[Šàṽé~]");
}

namespace {

// The English section has thirteen entries: six are texts to accent (Count, Hello, Name, Total,
// the month name and the caption) and seven are values such as numbers, separators, colours and a
// font name. The Deutsch section is there to show that other languages are left alone.
const char* const PseudoTexts = "[TFormGlotter1.English]\n"
                                "Glotter1.#Count={count, plural, one {# file} other {# files}}\n"
                                "Glotter1.#Hello=Hello, &Name&!\n"
                                "Glotter1.#Name=World\n"
                                "Glotter1.#Limit=25\n"
                                "Glotter1.#Total=Total: %s\n"
                                "Glotter1.DecimalSeparator=.\n"
                                "Glotter1.LongMonthNames1=January\n"
                                "Glotter1.CurrencyFormat=0\n"
                                "Button1.Caption=&Open...\n"
                                "Label1.Color=clRed\n"
                                "Label1.Alignment=taCenter\n"
                                "Label1.Width=120\n"
                                "Label1.Font%3=Arial\n"
                                "\n"
                                "[TFormGlotter1.Deutsch]\n"
                                "Button1.Caption=Ö&ffnen...\n";

} // namespace

// Runs pseudo with its default name and padding, then feeds the written file to check and message,
// so the result has to be usable by the other commands and not merely look right.
TEST(GlotterPseudo, ALanguageOfPseudoTextsThatPassesTheLint)
{
    TempDir dir;
    WriteWholeFile(dir.File("Form.txt"), PseudoTexts);
    TToolRun run = RunTool({"pseudo", "Form.txt"}, dir.Path().string());
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "TFormGlotter1: Pseudo has 6 pseudo texts and 7 values kept as they are\n");
    std::string file = ReadWholeFile(dir.File("Form.txt"));
    // The search below starts at the new section, because lines such as Glotter1.#Limit=25 also
    // stand in the English one above and would match there.
    size_t at = file.find("[TFormGlotter1.Pseudo]");
    ASSERT_NE(at, std::string::npos) << file;
    std::string pseudo = file.substr(at);
    // The tildes follow from 40 percent rounded up: the two plural branches have 5 and 6
    // characters beside the #, so 11 gives 4.4 and five tildes. Glotter1.#Locale=en is not in the
    // input; pseudo adds it and counts it in neither figure of its report.
    for (const char* line : {"Glotter1.#Count=[{count, plural, one {# ƒîĺé} other {# ƒîĺéš}}~~~~~]",
             "Glotter1.#Hello=[Ĥéĺĺö, &Name&!~~~~]", "Glotter1.#Total=[Ţöţàĺ: %s~~~]", "Glotter1.#Limit=25",
             "Glotter1.DecimalSeparator=.", "Glotter1.LongMonthNames1=[Ĵàñûàŕý~~~]",
             "Glotter1.CurrencyFormat=0", "Button1.Caption=[&Öþéñ~~]...", "Label1.Color=clRed",
             "Label1.Alignment=taCenter", "Label1.Width=120", "Label1.Font%3=Arial", "Glotter1.#Locale=en"})
        EXPECT_NE(pseudo.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << pseudo;
    // The other languages stay as they were.
    EXPECT_NE(file.find("[TFormGlotter1.Deutsch]\nButton1.Caption=Ö&ffnen...\n"), std::string::npos) << file;

    TToolRun lint
        = RunTool({"check", "--lint", "Form.txt", "--fail-on", "warning", "--json"}, dir.Path().string());
    EXPECT_EQ(lint.Status, 0) << lint.Out << lint.Err;
    EXPECT_EQ(lint.Json()["findings"], TJson::array());
    // The padding stands behind the plural block, so the chosen branch keeps all five tildes
    // although they were reckoned from both branches.
    TToolRun message
        = RunTool({"message", "Form.txt", "TFormGlotter1", "--language", "Pseudo", "Count", "count=1"},
            dir.Path().string());
    EXPECT_EQ(message.Out, "[1 ƒîĺé~~~~~]\n") << message.Err;
}

TEST(GlotterPseudo, ASecondRunReplacesTheLanguageUnderItsName)
{
    TempDir dir;
    WriteWholeFile(dir.File("Form.txt"), PseudoTexts);
    // Without padding the caption is written as [&Öþéñ]..., so the four tildes expected after the
    // second run can only come from that run.
    ASSERT_EQ(
        RunTool({"pseudo", "Form.txt", "--name", "Xx", "--expand", "0"}, dir.Path().string()).Status, 0);
    TToolRun again = RunTool(
        {"pseudo", "Form.txt", "TFormGlotter1", "--name", "Xx", "--expand", "100"}, dir.Path().string());
    ASSERT_EQ(again.Status, 0) << again.Err;
    std::string file = ReadWholeFile(dir.File("Form.txt"));
    EXPECT_EQ(Occurrences(file, "[TFormGlotter1.Xx]"), 1);
    EXPECT_NE(file.find("Button1.Caption=[&Öþéñ~~~~]...\n"), std::string::npos) << file;
    // The pseudo texts are made from the design language, so its own name is refused as a target.
    TToolRun design = RunTool({"pseudo", "Form.txt", "--name", "English"}, dir.Path().string());
    EXPECT_EQ(design.Status, 1);
    EXPECT_NE(design.Err.find("English is the design language"), std::string::npos) << design.Err;
}

TEST(GlotterPseudo, FormFilesAndLanguageFilesWithTheirForms)
{
    TExamplesDir dir;
    TToolRun form = dir.Run({"pseudo", "AboutForm.dfm"});
    ASSERT_EQ(form.Status, 0) << form.Err;
    TToolRun info = dir.Run({"info", "AboutForm.dfm", "--json"});
    EXPECT_NE(info.Out.find("Pseudo"), std::string::npos) << info.Out;
    TToolRun formLint = dir.Run({"check", "--lint", "AboutForm.dfm", "--fail-on", "warning"});
    EXPECT_EQ(formLint.Status, 0) << formLint.Out << formLint.Err;

    // The forms are passed along to supply the design texts; the output must not report that one
    // is lacking.
    TToolRun lan = dir.Run({"pseudo", "Examples.LAN", "--form", "MainForm.dfm", "--form", "OptionsForm.dfm"});
    ASSERT_EQ(lan.Status, 0) << lan.Err;
    EXPECT_EQ(lan.Out.find("no design text"), std::string::npos) << lan.Out;
    TToolRun lint = dir.Run(
        {"check", "--lint", "Examples.LAN", "--form", "MainForm.dfm", "--form", "OptionsForm.dfm", "--json"});
    ASSERT_EQ(lint.Status, 0) << lint.Err;
    const TJson findings = lint.Json()["findings"];
    // Findings about the other languages of the example are allowed here; only the generated one
    // must have none.
    for (const TJson& finding : findings)
        EXPECT_NE(finding["language"], "Pseudo") << finding.dump();
    // Translated at run time: the texts change, the font stays the design one.
    TToolRun shown = dir.Run({"form", "MainForm.dfm", "--translate", "Pseudo"});
    // Matching starts behind this heading, since the output before it could hold the same font
    // line.
    size_t pseudo = shown.Out.find("Translate: Pseudo, translated\n");
    ASSERT_NE(pseudo, std::string::npos) << shown.Out << shown.Err;
    for (const char* line : {"  TMainForm.Caption = [Éẋþéñšé ñöţéš~~~~~~]\n",
             "  TitleLabel.Font.Name = Arial\n", "  AddButton.Caption = [&Åđđ~~]...\n"})
        EXPECT_NE(shown.Out.find(line, pseudo), std::string::npos) << line << shown.Out;
}
