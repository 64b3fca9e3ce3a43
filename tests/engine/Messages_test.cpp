/*
 * Checks how a TGlotter formats plural messages kept as user strings. The fixture stores texts for
 * a design language and three added ones, and the tests ask for a message by key, either in the
 * current language or in a named one. The text is looked up with fallback to the design language,
 * its &...& references are expanded, and the plural branch is chosen by the rules of the locale
 * that belongs to the text.
 */
#include <gtest/gtest.h>

#include "support/GlotterFixture.h"

namespace {

class Messages : public TGlotterFixture {
protected:
    void SetUp() override
    {
        TGlotterFixture::SetUp();
        // The order matters: the texts below address the languages by ID, with Deutsch as 1 and
        // Custom as 2. Polski gets no text on purpose.
        ASSERT_TRUE(G->AddLanguage("Deutsch", nullptr));
        ASSERT_TRUE(G->AddLanguage("Custom", nullptr));
        ASSERT_TRUE(G->AddLanguage("Polski", nullptr));
        AddUserString(0, "Items", "{count, plural, one {# item} other {# items}} in &Place&");
        AddUserString(0, "Place", "the basket");
        AddUserString(1, "Items", "{count, plural, one {# Artikel} other {# Artikel}} im &Place&");
        AddUserString(1, "Place", "Korb");
        // A language whose name says nothing takes its locale from #Locale.
        AddUserString(2, "Locale", "pl");
        // The few and many forms are the same word, so the exclamation mark shows which branch was
        // taken.
        AddUserString(
            2, "Items", "{count, plural, one {# rzecz} few {# rzeczy} many {# rzeczy!} other {# -}}");
        // The plural block lacks its closing brace, which makes this text impossible to parse.
        AddUserString(1, "Broken", "{count, plural, one {# Datei} other {# Dateien} im &Place&");
        AddUserString(0, "Broken", "{count} files");
    }
    void AddUserString(int ID, const AnsiString& Key, const AnsiString& Text)
    {
        AddText(ID, "Glotter1", "#" + Key, Text);
    }
};

} // namespace

TEST_F(Messages, FormatsTheCurrentLanguagesTextWithReferencesExpanded)
{
    EXPECT_EQ(G->FormatMessage("Items", {{"count", 1}}), "1 item in the basket");
    ASSERT_TRUE(G->Translate("Deutsch", false));
    EXPECT_EQ(G->FormatMessage("Items", {{"count", 3}}), "3 Artikel im Korb");
}

TEST_F(Messages, TheLocaleComesFromTheLanguagesOwnLocaleStringOrItsName)
{
    EXPECT_EQ(G->LanguageLocale("English"), "en");
    EXPECT_EQ(G->LanguageLocale("Deutsch"), "de");
    EXPECT_EQ(G->LanguageLocale("Custom"), "pl");
    // Under Polish rules 5 is many, while 22 ends in 2 and is few.
    EXPECT_EQ(G->FormatMessageIn("Custom", "Items", {{"count", 5}}), "5 rzeczy!");
    EXPECT_EQ(G->FormatMessageIn("Custom", "Items", {{"count", 22}}), "22 rzeczy");
}

TEST_F(Messages, AMissingTextFallsBackToTheDesignLanguageAndItsRules)
{
    // Polski has no Items text: the English one is formatted under English rules.
    EXPECT_EQ(G->FormatMessageIn("Polski", "Items", {{"count", 1}}), "1 item in the basket");
    EXPECT_EQ(G->FormatMessageIn("Polski", "Nothing", {{"count", 1}}), "");
}

TEST_F(Messages, ABadMessageComesBackExpandedButUnformatted)
{
    // The faulty German text is returned itself, with Korb filled in; it does not fall back to the
    // English text of the same key.
    EXPECT_EQ(G->FormatMessageIn("Deutsch", "Broken", {{"count", 2}}),
        "{count, plural, one {# Datei} other {# Dateien} im Korb");
    // The text is well formed here, but "two" is no number to choose a plural by.
    EXPECT_EQ(G->FormatMessageIn("English", "Items", {{"count", "two"}}),
        "{count, plural, one {# item} other {# items}} in the basket");
    EXPECT_EQ(G->FormatMessageIn("English", "Broken", {}), "{count} files");
}
