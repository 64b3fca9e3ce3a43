// glotter message: a user string formatted as FormatMessage formats it.
#include <gtest/gtest.h>

#include "ToolRun.h"

namespace {

// #Bad lacks its last closing brace and stands only in the English section, so asking for it in
// Deutsch also tests the fallback. The Japanese #Files has just the category other and puts the
// folder before the count, which shows that the order of the arguments belongs to the translation.
const char* const Texts = "[TFormGlotter1.English]\n"
                          "Glotter1.#Files={count, plural, one {# file} other {# files}} in {folder}\n"
                          "Glotter1.#Bad={count, plural, one {# file} other {# files}\n"
                          "\n[TFormGlotter1.Deutsch]\n"
                          "Glotter1.#Files={count, plural, one {# Datei} other {# Dateien}} in {folder}\n"
                          "\n[TFormGlotter1.Polski]\n"
                          "Glotter1.#Files={count, plural, one {# plik} few {# pliki} many {# plików} "
                          "other {# pliku}} w {folder}\n"
                          "\n[TFormGlotter1.日本語]\n"
                          "Glotter1.#Files={folder}に{count, plural, other {#個のファイル}}\n";

// Count is a text because it goes onto the command line as it stands, which also allows "1.5".
// Expected includes the line break that ends the output.
struct TCase {
    const char* Language;
    const char* Count;
    const char* Expected;
};

} // namespace

TEST(GlotterMessage, FormatsUnderEachLanguagesLocale)
{
    TempDir dir;
    WriteWholeFile(dir.File("Form.txt"), Texts);
    // Polish covers three categories: 3 is few ("pliki"), 5 is many ("plików") and the fraction
    // 1.5 is other ("pliku"). The number itself follows the locale too: 1000 becomes 1.000 in
    // German and 1.5 becomes 1,5 in Polish.
    const TCase cases[] = {{"English", "1", "1 file in Fotos\n"}, {"English", "2", "2 files in Fotos\n"},
        {"Deutsch", "1", "1 Datei in Fotos\n"}, {"Deutsch", "1000", "1.000 Dateien in Fotos\n"},
        {"Polski", "3", "3 pliki w Fotos\n"}, {"Polski", "5", "5 plików w Fotos\n"},
        {"Polski", "1.5", "1,5 pliku w Fotos\n"}, {"日本語", "1", "Fotosに1個のファイル\n"}};
    for (const TCase& c : cases) {
        TToolRun run = RunTool({"message", "Form.txt", "TFormGlotter1", "--language", c.Language, "Files",
                                   std::string("count=") + c.Count, "folder=Fotos"},
            dir.Path().string());
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Out, c.Expected) << c.Language << " " << c.Count;
    }
}

TEST(GlotterMessage, ABadMessageIsShownUnformattedWithItsFault)
{
    TempDir dir;
    WriteWholeFile(dir.File("Form.txt"), Texts);
    // The fixed part ends with --language, so the first element of Args must be the language; the
    // key of the string and the NAME=VALUE pairs follow it.
    auto run = [&](const std::vector<std::string>& Args) {
        std::vector<std::string> all {"message", "Form.txt", "TFormGlotter1", "--language"};
        all.insert(all.end(), Args.begin(), Args.end());
        return RunTool(all, dir.Path().string());
    };
    TToolRun braces = run({"Deutsch", "Bad", "count=2"}); // falls back to the design text
    EXPECT_EQ(braces.Status, 1);
    // The raw message goes to standard output and the fault to standard error, so a caller still
    // has a text to show.
    EXPECT_EQ(braces.Out, "{count, plural, one {# file} other {# files}\n");
    EXPECT_NE(braces.Err.find("does not format: unbalanced braces"), std::string::npos) << braces.Err;
    // Only count is given, but the message also uses folder.
    TToolRun unknown = run({"English", "Files", "count=2"});
    EXPECT_EQ(unknown.Status, 1);
    EXPECT_NE(unknown.Err.find("no value for the argument folder"), std::string::npos) << unknown.Err;
    // "two" is accepted as a value and fails only in the formatting, because a plural needs a
    // number.
    TToolRun kind = run({"English", "Files", "count=two", "folder=x"});
    EXPECT_EQ(kind.Status, 1);
    EXPECT_NE(kind.Err.find("a value of the wrong kind"), std::string::npos) << kind.Err;
    TToolRun language = run({"Klingon", "Files"});
    EXPECT_EQ(language.Status, 1);
    EXPECT_NE(language.Err.find("has no language Klingon"), std::string::npos) << language.Err;
    TToolRun key = run({"English", "Nothing"});
    EXPECT_EQ(key.Status, 1);
    EXPECT_NE(key.Err.find("has no user string Nothing"), std::string::npos) << key.Err;
    TToolRun argument = run({"English", "Files", "count"});
    EXPECT_EQ(argument.Status, 1);
    EXPECT_NE(argument.Err.find("not written as NAME=VALUE"), std::string::npos) << argument.Err;
}
