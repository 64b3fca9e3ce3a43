// glotter check --lint: one small file per finding kind, and a clean one.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "ToolRun.h"

namespace {

// The design section that Lint puts before the section of the tested language. The details of
// these texts are what the findings are measured against: the %s of #Total, the &Name& in #Hello,
// the argument name count, the accelerator in &Open, and the colon and the full stop that end the
// two labels. The empty line at the end separates it from the section that follows.
const char* const English = "[TFormGlotter1.English]\n"
                            "Glotter1.#Total=Total: %s\n"
                            "Glotter1.#Range=%0:d to %1:d\n"
                            "Glotter1.#Name=Expense notes\n"
                            "Glotter1.#Hello=Welcome to &Name&\n"
                            "Glotter1.#Count={count, plural, one {# file} other {# files}}\n"
                            "Glotter1.DecimalSeparator=.\n"
                            "Glotter1.CurrencyDecimals=2\n"
                            "Button1.Caption=&Open\n"
                            "Label1.Caption=Price:\n"
                            "Label2.Caption=Done.\n"
                            "\n";

// One run of the lint. Kind serves only to tell the cases apart in failure messages and need not
// be a kind that the tool reports, as "lost accelerator" shows; the reported kind stands in
// Expected.
struct TKindCase {
    const char* Kind;
    const char* Language; // the section's language, whose locale counts for plurals
    const char* Lines; // the faulty texts of that language
    // The complete set of findings, in any order: a text in Lines without an entry here is one
    // that must pass.
    std::vector<std::tuple<std::string, std::string, std::string>> Expected; // label, kind, severity
};

std::set<std::tuple<std::string, std::string, std::string>> Found(const TJson& Findings)
{
    // Leaves out the message and the language, which the tests check separately. Two findings with
    // equal label, kind and severity become one entry, so the set does not tell how many there
    // were.
    std::set<std::tuple<std::string, std::string, std::string>> found;
    for (const TJson& f : Findings)
        found.insert(
            {f["label"].get<std::string>(), f["kind"].get<std::string>(), f["severity"].get<std::string>()});
    return found;
}

// Writes Form.txt anew, with the English section first and the given lines as the only section of
// Language, and lints it with JSON output. Lines must end with a line break if more is to follow,
// and More goes behind the fixed arguments, for options such as --fail-on. Form.txt stays in Dir,
// so a caller can run the tool on it once more.
TToolRun Lint(const TempDir& Dir, const std::string& Language, const std::string& Lines,
    const std::vector<std::string>& More = {})
{
    // The conversion to std::string makes the plus a concatenation; a pointer and a string literal
    // cannot be added.
    WriteWholeFile(Dir.File("Form.txt"), std::string(English) + "[TFormGlotter1." + Language + "]\n" + Lines);
    std::vector<std::string> args {"check", "--lint", "Form.txt", "--json"};
    args.insert(args.end(), More.begin(), More.end());
    return RunTool(args, Dir.Path().string());
}

} // namespace

TEST(GlotterLint, EachKindOfFinding)
{
    // Several texts are there to give no finding: "%1:d bis %0:d" has the same arguments in
    // another order, "%99999999999:s" an index beyond 32 bits, and "{sum}" stands in a text whose
    // design text is no message. In "references" #Hello names a string that does not exist and
    // #Name names itself, both errors. In "fallback reference" #Name exists only in the English
    // section, which gives just a warning. "messages" lacks the Polish few and many in #Count and
    // a closing brace in #Name.
    const TKindCase cases[] = {
        {"placeholders", "Deutsch",
            "Glotter1.#Total=Summe: %d\nGlotter1.#Range=%1:d bis %0:d\nGlotter1.#Name=Ausgaben %s\n"
            "Label1.Caption=Preis %99999999999:s:\n",
            {{"Glotter1.#Total", "placeholders", "error"}, {"Glotter1.#Name", "placeholders", "error"}}},
        {"references", "Deutsch",
            "Glotter1.#Hello=Willkommen im &Titel&\nGlotter1.#Name=&Hello& und &Name&\n"
            "Label1.Caption=Preis &Name&:\n",
            {{"Glotter1.#Hello", "references", "error"}, {"Glotter1.#Name", "references", "error"}}},
        {"fallback reference", "Deutsch", "Glotter1.#Hello=Willkommen im &Name&\n",
            {{"Glotter1.#Hello", "references", "warning"}}},
        {"messages", "Polski",
            "Glotter1.#Count={count, plural, one {# plik} other {# pliku}}\n"
            "Glotter1.#Name={n, plural, one {x} other {y}\nGlotter1.#Total=Razem {sum}: %s\n",
            {{"Glotter1.#Count", "messages", "error"}, {"Glotter1.#Name", "messages", "error"}}},
        {"message arguments", "Deutsch",
            "Glotter1.#Count={anzahl, plural, one {# Datei} other {# Dateien}}\n",
            {{"Glotter1.#Count", "messages", "error"}}},
        {"type", "Deutsch",
            "Glotter1.DecimalSeparator=,,\nGlotter1.CurrencyDecimals=300\nGlotter1.LongMonthNames13="
            "Undecimber\n"
            "Glotter1.CurrencyFormat=zwei\n",
            {{"Glotter1.DecimalSeparator", "type", "error"}, {"Glotter1.CurrencyDecimals", "type", "error"},
                {"Glotter1.LongMonthNames13", "type", "error"},
                {"Glotter1.CurrencyFormat", "type", "error"}}},
        {"whitespace", "Deutsch",
            "Label1.Caption=Preis\nLabel2.Caption=\"  Fertig.\"\nButton1.Caption=\"&Öffnen \"\n",
            {{"Label1.Caption", "whitespace", "warning"}, {"Label2.Caption", "whitespace", "warning"},
                {"Button1.Caption", "whitespace", "warning"}}},
        {"lost accelerator", "Deutsch", "Button1.Caption=Öffnen\n",
            {{"Button1.Caption", "accelerators", "warning"}}},
    };
    for (const TKindCase& c : cases) {
        // A new directory for each case, so that no file of an earlier case can take part.
        TempDir dir;
        TToolRun run = Lint(dir, c.Language, c.Lines);
        // The status is 0 although most cases hold errors, because without --fail-on findings do
        // not make the command fail. Another status means that the lint itself did not run
        // through.
        ASSERT_EQ(run.Status, 0) << c.Kind << run.Err;
        TJson findings = run.Json()["findings"];
        // The parentheses matter: std::set(begin, end) deduces the element type from the iterators
        // and copies the range, whereas braces would make a set of the two iterators.
        EXPECT_EQ(Found(findings), (std::set(c.Expected.begin(), c.Expected.end()))) << c.Kind << "\n"
                                                                                     << findings.dump(1);
        for (const TJson& f : findings) {
            EXPECT_EQ(f["section"], "TFormGlotter1");
            // The English section is in the same file, and its own texts must not be reported.
            EXPECT_EQ(f["language"], c.Language);
            EXPECT_FALSE(f["message"].get<std::string>().empty());
        }
    }
}

TEST(GlotterLint, MessagesSayWhatIsWrong)
{
    TempDir dir;
    // The last three strings form a chain: #Hello refers to #A, #A to #B and #B back to #A. #Hello
    // leads into the cycle without being part of it, so the message expected below starts at &A&
    // and not at &Hello&.
    TToolRun run = Lint(dir, "Polski",
        "Glotter1.#Count={count, plural, one {# plik} other {# pliku}}\n"
        "Glotter1.#Total=Razem: %d\n"
        "Glotter1.#Hello=&A&\nGlotter1.#A=&B&\nGlotter1.#B=&A&\n");
    // The messages are looked for in the raw JSON text. That works because these three hold no
    // quote or backslash, which JSON would write in escaped form.
    EXPECT_NE(
        run.Out.find("the plural argument count lacks the categories few many that the locale pl needs"),
        std::string::npos)
        << run.Out;
    EXPECT_NE(run.Out.find("the Format directives differ: the design text has %s, this text has %d"),
        std::string::npos)
        << run.Out;
    EXPECT_NE(run.Out.find("a reference cycle: &A& -> &B& -> &A&"), std::string::npos) << run.Out;
}

TEST(GlotterLint, ACleanFileHasNoFindings)
{
    TempDir dir;
    // A Polish text for each of the English ones that keeps what the lint compares: directives,
    // reference, argument name, accelerator and closing punctuation, with all four plural
    // categories. The decimal comma differs from the English point and is still a valid value.
    // With --fail-on warning a single warning would already change the status.
    TToolRun run = Lint(dir, "Polski",
        "Glotter1.#Total=Razem: %s\nGlotter1.#Range=od %0:d do %1:d\nGlotter1.#Name=Notatki wydatków\n"
        "Glotter1.#Hello=Witamy w &Name&\n"
        "Glotter1.#Count={count, plural, one {# plik} few {# pliki} many {# plików} other {# pliku}}\n"
        "Glotter1.DecimalSeparator=,\nGlotter1.CurrencyDecimals=2\nButton1.Caption=&Otwórz\n"
        "Label1.Caption=Cena:\nLabel2.Caption=Gotowe.\n",
        {"--fail-on", "warning"});
    EXPECT_EQ(run.Status, 0) << run.Out << run.Err;
    // The whole document is compared, so an additional member such as "error" would fail the test
    // too.
    EXPECT_EQ(run.Json(), TJson::parse(R"({"valid": true, "findings": []})"));
}

TEST(GlotterLint, FailOnSetsTheExitStatus)
{
    TempDir dir;
    // "Preis" drops the colon that ends the design text "Price:", which gives one finding of
    // severity warning and no error.
    const char* warningsOnly = "Label1.Caption=Preis\n";
    EXPECT_EQ(Lint(dir, "Deutsch", warningsOnly, {"--fail-on", "error"}).Status, 0);
    EXPECT_EQ(Lint(dir, "Deutsch", warningsOnly, {"--fail-on", "warning"}).Status, 1);
    // Without --fail-on the same finding leaves the status at 0.
    EXPECT_EQ(Lint(dir, "Deutsch", warningsOnly).Status, 0);
    // The design text has %s where this one has %d, which counts as an error and so reaches the
    // threshold.
    TToolRun failed = Lint(dir, "Deutsch", "Glotter1.#Total=%d\n", {"--fail-on", "error"});
    EXPECT_EQ(failed.Status, 1);
    EXPECT_EQ(failed.Json()["valid"], false);
    EXPECT_EQ(failed.Json()["error"], "1 findings are of severity error or worse");
    EXPECT_EQ(failed.Json()["findings"].size(), 1u);
    // Reads the Form.txt that the preceding call of Lint left in the directory, so no other call
    // may come between them.
    TToolRun plain = RunTool({"check", "--lint", "Form.txt"}, dir.Path().string());
    EXPECT_NE(
        plain.Out.find("TFormGlotter1: Glotter1.#Total (Deutsch): error placeholders: "), std::string::npos)
        << plain.Out;
    EXPECT_NE(plain.Out.find("1 errors, 0 warnings\n"), std::string::npos) << plain.Out;
    // Here --fail-on comes without --lint. That is a wrong use of the command and gives status 2,
    // as distinct from the 1 of a check that failed.
    EXPECT_EQ(RunTool({"check", "Form.txt", "--fail-on", "error"}, dir.Path().string()).Status, 2);
}

TEST(GlotterLint, AcceleratorsSharedAtOneLevelWithTheForm)
{
    TExamplesDir dir;
    TToolRun run = dir.Run({"check", "--lint", "Examples.LAN", "TOptionsFormGlotter1", "--json"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Json()["findings"], TJson::array()); // without the form nothing tells the parents
    TToolRun withForm = dir.Run(
        {"check", "--lint", "Examples.LAN", "TOptionsFormGlotter1", "--form", "OptionsForm.dfm", "--json"});
    ASSERT_EQ(withForm.Status, 0) << withForm.Err;
    // Two controls share one accelerator and each gets a finding of its own, so one clash yields
    // two entries.
    std::set<std::tuple<std::string, std::string, std::string>> expected {
        {"ShowTipsBox.Caption", "accelerators", "warning"}, {"RoundBox.Caption", "accelerators", "warning"}};
    EXPECT_EQ(Found(withForm.Json()["findings"]), expected) << withForm.Out;
    // Index 0 relies on the order of the output: the finding of ShowTipsBox comes first and names
    // RoundBox as its counterpart. The set above would not notice another order.
    EXPECT_EQ(withForm.Json()["findings"][0]["language"], "French");
    EXPECT_EQ(withForm.Json()["findings"][0]["message"],
        "its accelerator &A is also the one of RoundBox.Caption, beside it");
}

TEST(GlotterLint, TheDemoPassesWithItsForms)
{
    namespace fs = std::filesystem;
    fs::path forms = fs::path(GLOTTER_EXAMPLES).parent_path() / "apps/demo/forms";
    // Demo.LAN is taken from the directory of the tool, while the forms come from the folder
    // beside the examples; both must exist before this test runs.
    fs::path demoFile = fs::path(GLOTTER_TOOL).parent_path() / "Demo.LAN";
    TempDir dir;
    // --form is given once for each form file. With --fail-on warning a status of 0 means that
    // there is no warning either, including those on accelerators that need a form.
    TToolRun run = RunTool({"check", "--lint", demoFile.string(), "--form", (forms / "MainForm.dfm").string(),
                               "--form", (forms / "OptionsForm.dfm").string(), "--form",
                               (forms / "AboutBox.dfm").string(), "--fail-on", "warning", "--json"},
        dir.Path().string());
    EXPECT_EQ(run.Status, 0) << run.Out << run.Err;
    EXPECT_EQ(run.Json()["findings"], TJson::array());
}

namespace {

// A form whose slots are an integer, a colour, an enumeration, a font's size and
// the lines of a list, for the values their types refuse.
const char* const TypeForm = "object TypeForm: TTypeForm\n"
                             "  object NameLabel: TLabel\n"
                             "    Caption = 'Name'\n"
                             "    Tag = 1\n"
                             "  end\n"
                             "  object SizeList: TListBox\n"
                             "    Items.Strings = (\n"
                             "      'Small'\n"
                             "      'Large')\n"
                             "  end\n"
                             "  object Glotter1: TGlotter\n"
                             "  end\n"
                             "end\n";

// Embeds the texts into the form and then lints the form file itself, without the text file. The
// texts are thus judged together with the controls and properties they belong to, which a language
// file alone does not describe.
TToolRun LintTypes(const TempDir& Dir, const std::string& Texts)
{
    WriteWholeFile(Dir.File("Type.dfm"), TypeForm);
    WriteWholeFile(Dir.File("Type.txt"), Texts);
    TToolRun embed = RunTool({"embed", "Type.dfm", "Type.txt"}, Dir.Path().string());
    // ASSERT_EQ cannot stand here, since it leaves the function with a plain return and this one
    // has to return a value. The run goes on after a failure.
    EXPECT_EQ(embed.Status, 0) << embed.Err;
    return RunTool({"check", "--lint", "Type.dfm", "--json"}, Dir.Path().string());
}

} // namespace

TEST(GlotterLint, TypeFindingsFollowTheSlotsProperties)
{
    TempDir dir;
    // Each German value but one is wrong for its property; Items%1 is fine because the list has
    // two items. The Swedish section sets the same properties with acceptable values, -1 for an
    // integer among them, so a finding there would be a false alarm.
    TToolRun run = LintTypes(dir,
        "[TTypeFormGlotter1.Deutsch]\n"
        "NameLabel.Color=rötlich\nNameLabel.Layout=tlMitte\nNameLabel.Tag=eins\n"
        "NameLabel.Font%5=groß\nSizeList.Items%1=Groß\nSizeList.Items%5=Riesig\n"
        "[TTypeFormGlotter1.Svenska]\n"
        "NameLabel.Color=clRed\nNameLabel.Layout=tlCenter\nNameLabel.Tag=-1\n"
        "NameLabel.Font%5=12\nSizeList.Items%1=Stor\n");
    ASSERT_EQ(run.Status, 0) << run.Err;
    std::map<std::string, std::string> messages;
    // Held in a variable, because before C++23 a range-for does not keep a temporary alive that it
    // reaches only through an index expression.
    const TJson document = run.Json();
    for (const TJson& f : document["findings"]) {
        EXPECT_EQ(f["kind"], "type");
        EXPECT_EQ(f["severity"], "error");
        EXPECT_EQ(f["language"], "Deutsch") << f.dump();
        // Keyed by label, so a second finding for the same label would replace the first one
        // unnoticed.
        messages[f["label"].get<std::string>()] = f["message"].get<std::string>();
    }
    // The labels here are not the keys of the text file: NameLabel.Font%5 is reported as
    // NameLabel.Font.Size and SizeList.Items%5 as SizeList.Items[5].
    std::map<std::string, std::string> expected {
        {"NameLabel.Color", "\"rötlich\" is neither a colour name nor an integer"},
        {"NameLabel.Layout", "\"tlMitte\" is none of the names that Layout takes: tlTop, tlCenter, tlBottom"},
        {"NameLabel.Tag", "\"eins\" is no integer"},
        {"NameLabel.Font.Size", "\"groß\" is no integer"},
        {"SizeList.Items[5]", "Items holds 2 items, none numbered 5"},
    };
    EXPECT_EQ(messages, expected) << run.Out;
}

TEST(GlotterLint, ValuesThePropertiesTakeGiveNoTypeFinding)
{
    TempDir dir;
    // Values near the edge of what is accepted: a colour in hexadecimal with $, and a Tag of
    // 2147483646, one below the largest signed 32-bit integer. Font%3 takes a text, unlike Font%5
    // in the test above, which wants an integer.
    TToolRun run = LintTypes(dir,
        "[TTypeFormGlotter1.Svenska]\n"
        "NameLabel.Caption=Namn\nNameLabel.Color=$00FF00\nNameLabel.Layout=tlBottom\n"
        "NameLabel.Tag=2147483646\nNameLabel.Font%3=DejaVu Serif\nSizeList.Items%1=Stor\n");
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Json()["findings"], TJson::array()) << run.Out;
}
