/*
 * Checks that a TGlotter carries a language over to the global format variables, the form's system
 * menu and the intl section of the Windows profile. The tests load a form whose LanguagesData
 * addresses these settings as pseudo-properties of Glotter1, then translate by language name,
 * apply a single row through Apply or write the profile directly, and compare what the variable,
 * menu or profile holds afterwards. The variables and the profile outlive a test, so SetUp puts
 * both into a known state before it loads the form, and TearDown resets the variables again.
 */
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PassFixture.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/windows/Profiles.h"
#include "platform/windows/SystemMenu.h"
#include "platform/windows/WindowManager.h"

using namespace passfixture;

namespace {

// Language 0 has no row for any of these settings, yet the tests expect the start values back
// after a return to English, so those values come from the running program and not from this
// table. Its one row, #Money, is a user string that another text can refer to as &Money&.
const std::vector<TText> LocaleTexts = {
    {0, "Glotter1", "#Money", -1, "SEK"},
    {1, "Glotter1", "DecimalSeparator", -1, ","},
    {1, "Glotter1", "ThousandSeparator", -1, "."},
    {1, "Glotter1", "LongMonthNames12", -1, "Dezember"},
    {1, "Glotter1", "ShortDayNames1", -1, "So"},
    {2, "Glotter1", "CurrencyString", -1, "kr"},
    {2, "Glotter1", "CurrencyFormat", -1, "3"},
    {2, "Glotter1", "DecimalSeparator", -1, ","},
    {2, "Glotter1", "ThousandSeparator", -1, " "},
    {2, "Glotter1", "SystemMenuClose", -1, "&Stäng\tAlt+F4"},
};

class Locale : public testing::Test {
protected:
    void SetUp() override
    {
        // The defaults must be in place before the form loads: the tests count on a return to
        // English bringing back the $ sign and the English separators.
        ResetFormatSettings();
        // A null key deletes the whole intl section, so a value left by an earlier test cannot
        // satisfy a check.
        WriteProfileString("intl", nullptr, nullptr);
        Form = Forms.Load(PassFormText(GlotterObject(ThreeLanguages, Texts())));
        Glotter = GlotterOf(Form);
    }
    void TearDown() override { ResetFormatSettings(); }
    // SetUp builds the form from this list, so a derived fixture changes the stored texts by
    // overriding it.
    virtual std::vector<TText> Texts() const { return LocaleTexts; }

    // Applies a pseudo-property entry of the component as the pass does.
    bool Apply(const AnsiString& PropName, const AnsiString& Text)
    {
        // ThreeLanguages ends at ID 2, so a row of language 3 stays apart from the languages a
        // test translates into. AddText leaves the entry unbound, which is why UpdateLanguages
        // runs before the entry is applied.
        PLangText entry = AddText(Glotter, {3, "Glotter1", PropName, -1, Text});
        Glotter->UpdateLanguages();
        return Glotter->SetStringOfProp(entry);
    }

    // Reads the menu itself and not through GetStringOfGlob, so that the text written and the text
    // the component reports can be checked separately.
    AnsiString MenuString(UINT Command)
    {
        return GetMenuString(GetSystemMenu(Form->Handle(), FALSE), Command, MF_BYCOMMAND);
    }

    TForms Forms;
    TCustomForm* Form = nullptr;
    TGlotter* Glotter = nullptr;
};

TEST_F(Locale, ALanguageChangesTheCurrencyFormattingAndTheDesignLanguageRestoresIt)
{
    EXPECT_EQ(CurrToStrF(1234.5, ffCurrency, 2), "$1,234.50");
    EXPECT_TRUE(Glotter->Translate("Svenska", false));
    // The Swedish rows combine here: a space groups the thousands, a comma starts the decimals,
    // and CurrencyFormat 3 puts kr behind the amount with a space between, so 1234.5 gives 1
    // 234,50 kr.
    EXPECT_EQ(CurrToStrF(1234.5, ffCurrency, 2), "1 234,50 kr");
    // The comma and point in the picture are placeholders that the current separators replace, so
    // the same picture follows the language.
    EXPECT_EQ(FormatCurr("#,##0.00", 1234.5), "1 234,50");

    EXPECT_TRUE(Glotter->Translate("English", false));
    EXPECT_EQ(CurrToStrF(1234.5, ffCurrency, 2), "$1,234.50");
    EXPECT_EQ(FormatCurr("#,##0.00", 1234.5), "1,234.50");
}

// The number at the end of the name is the array index, counted from 1: LongMonthNames12 writes
// December and ShortDayNames1 Sunday. November has no German row and keeps its text.
TEST_F(Locale, MonthAndDayNamesAreAddressedByTheirNumber)
{
    EXPECT_TRUE(Glotter->Translate("Deutsch", false));
    EXPECT_EQ(LongMonthNames[12], "Dezember");
    EXPECT_EQ(LongMonthNames[11], "November");
    EXPECT_EQ(ShortDayNames[1], "So");
    EXPECT_EQ(FormatCurr("#,##0.00", 1234.5), "1.234,50");
    EXPECT_TRUE(Glotter->Translate("English", false));
    EXPECT_EQ(LongMonthNames[12], "December");
    EXPECT_EQ(ShortDayNames[1], "Sun");
}

struct TApplyCase {
    const char* PropName;
    const char* Text;
    bool Result;
    // Fetches the variable after the row was applied. For a refused row, Expected is therefore the
    // default that ResetFormatSettings left there.
    std::function<AnsiString()> Read;
    AnsiString Expected;
};

// Numbers are stored in a byte and wrap: 300 becomes 300 - 256 = 44, and -1 becomes 255. Text that
// is no number is refused. CurrencyString has its references expanded, so &Money& arrives as SEK.
// The first byte of "-/" is taken and the rest dropped. An unknown name such as NoSuchSetting
// counts as success although nothing is written.
const TApplyCase ApplyCases[] = {
    {"CurrencyDecimals", "300", true, [] { return std::to_string(CurrencyDecimals); }, "44"},
    {"CurrencyDecimals", "two", false, [] { return std::to_string(CurrencyDecimals); }, "2"},
    {"NegCurrFormat", "-1", true, [] { return std::to_string(NegCurrFormat); }, "255"},
    {"DecimalSeparator", "", false, [] { return AnsiString(1, DecimalSeparator); }, "."},
    // A separator holds one byte: a character of more bytes is refused, not cut.
    {"DecimalSeparator", "·", false, [] { return AnsiString(1, DecimalSeparator); }, "."},
    {"DateSeparator", "-/", true, [] { return AnsiString(1, DateSeparator); }, "-"},
    {"ShortDateFormat", "dd.MM.yyyy", true, [] { return ShortDateFormat; }, "dd.MM.yyyy"},
    {"CurrencyString", "&Money&", true, [] { return CurrencyString; }, "SEK"},
    {"LongMonthNames12", "Dezember", true, [] { return LongMonthNames[12]; }, "Dezember"},
    {"ShortMonthNames1", "Jän", true, [] { return ShortMonthNames[1]; }, "Jän"},
    {"LongDayNames7", "Lördag", true, [] { return LongDayNames[7]; }, "Lördag"},
    // Only two digits follow a month array's name, one a day array's.
    {"ShortMonthNames104", "Okt", true, [] { return ShortMonthNames[10]; }, "Okt"},
    {"LongDayNames12", "Måndag", true, [] { return LongDayNames[1]; }, "Måndag"},
    {"ShortMonthNames13", "X", false, [] { return ShortMonthNames[12]; }, "Dec"},
    {"LongMonthNames0", "X", false, [] { return LongMonthNames[1]; }, "January"},
    {"ShortDayNames8", "X", false, [] { return ShortDayNames[7]; }, "Sat"},
    {"LongDayNamesX", "X", false, [] { return LongDayNames[1]; }, "Sunday"},
    {"LongMonthNames", "X", false, [] { return LongMonthNames[1]; }, "January"},
    {"NoSuchSetting", "X", true, [] { return CurrencyString; }, "$"},
};

TEST_F(Locale, ApplyingARowWritesItsVariableOrFailsAndChangesNothing)
{
    for (const TApplyCase& c : ApplyCases) {
        // Without a reset per case, a value written by one row would show up as the supposed
        // default of a later one.
        ResetFormatSettings();
        EXPECT_EQ(Apply(c.PropName, c.Text), c.Result) << c.PropName << " = " << c.Text;
        EXPECT_EQ(c.Read(), c.Expected) << c.PropName << " = " << c.Text;
    }
}

// An empty result covers several situations alike: an index out of range (month 13), a request
// that has no value (UpdateWindowsINI), a menu item the form lacks, and an unknown name.
TEST_F(Locale, GetStringOfGlobReadsTheSameRows)
{
    const std::pair<const char*, AnsiString> reads[] = {
        {"CurrencyString", "$"},
        {"CurrencyDecimals", "2"},
        {"ThousandSeparator", ","},
        {"ShortTimeFormat", "h:mm AMPM"},
        {"LongMonthNames1", "January"},
        {"ShortDayNames7", "Sat"},
        {"LongMonthNames13", ""},
        {"UpdateWindowsINI", ""},
        {"SystemMenuMove", "&Move"},
        {"SystemMenuTaskList", ""},
        {"NoSuchSetting", ""},
    };
    for (const auto& [name, expected] : reads)
        EXPECT_EQ(Glotter->GetStringOfGlob(name), expected) << name;
}

// The tab divides the caption from the shortcut shown at the right of the item. Both parts belong
// to the stored text, so a translation has to supply the shortcut as well.
TEST_F(Locale, ASystemMenuTextKeepsItsTabAndShortcutAndIsReadBack)
{
    EXPECT_TRUE(Glotter->Translate("Svenska", false));
    EXPECT_EQ(MenuString(SC_CLOSE), "&Stäng\tAlt+F4");
    EXPECT_EQ(Glotter->GetStringOfGlob("SystemMenuClose"), "&Stäng\tAlt+F4");
    EXPECT_TRUE(Glotter->Translate("English", false));
    EXPECT_EQ(MenuString(SC_CLOSE), "&Close\tAlt+F4");
}

TEST_F(Locale, SystemMenuTextsAreTakenUnexpandedAndKeepTheItemState)
{
    HMENU menu = GetSystemMenu(Form->Handle(), FALSE);
    // The item is grayed first, so that a text change which rebuilt the item with default flags
    // would be noticed.
    ASSERT_TRUE(ModifyMenu(menu, SC_RESTORE, MF_BYCOMMAND | MF_GRAYED, SC_RESTORE, "&Restore"));
    EXPECT_TRUE(Apply("SystemMenuRestore", "&Money& zurück"));
    // The form does have a #Money string, yet the reference stays as typed. In a menu text & marks
    // the access key, unlike in CurrencyString, where the same reference becomes SEK.
    EXPECT_EQ(MenuString(SC_RESTORE), "&Money& zurück");
    EXPECT_TRUE(GetMenuState(menu, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED);
    // A form without the item is left as it is.
    int count = GetMenuItemCount(menu);
    EXPECT_TRUE(Apply("SystemMenuTaskList", "Aufgaben"));
    EXPECT_EQ(GetMenuItemCount(menu), count);
    EXPECT_EQ(Glotter->GetStringOfGlob("SystemMenuTaskList"), "");
}

TEST_F(Locale, ASystemMenuTextIsReadBackAsAtMost254Characters)
{
    // GetMenuString fills a buffer of 255 characters, the terminating zero included.
    EXPECT_TRUE(Apply("SystemMenuMove", AnsiString(300, 'm')));
    // The menu holds the full 300 characters; the cut to 254 happens on reading back through
    // GetStringOfGlob.
    EXPECT_EQ(MenuString(SC_MOVE), AnsiString(300, 'm'));
    EXPECT_EQ(Glotter->GetStringOfGlob("SystemMenuMove"), AnsiString(254, 'm'));
}

// A top-level window that notes the settings-changed notifications it hears.
class TListeningForm : public TForm {
public:
    using TForm::TForm;
    std::vector<AnsiString> Sections;
    void WndProc(TMessage& Message) override
    {
        // LParam points to the name of the changed section. A null pointer is noted as an empty
        // string, since a string cannot be built from it.
        if (Message.Msg == WM_WININICHANGE)
            Sections.push_back(Message.LParam ? reinterpret_cast<const char*>(Message.LParam) : "");
        TForm::WndProc(Message);
    }
};

TEST_F(Locale, UpdateWindowsINIWritesTheIntlSectionAndTellsEveryWindow)
{
    TListeningForm listener(nullptr);
    // A broadcast reaches windows, so the form needs its handle before the profile is written.
    listener.HandleNeeded();
    CurrencyString = "kr";
    CurrencyFormat = 3;
    DecimalSeparator = ',';
    // The two time keys derive from this format: it has no ampm part, so iTime is 1 for the
    // 24-hour clock, and it starts with hh, so iTLZero is 1 for the leading zero.
    ShortTimeFormat = "hh:mm";
    Glotter->UpdateWindowsINI();
    const std::pair<const char*, const char*> keys[] = {
        {"sCurrency", "kr"},
        {"iCurrency", "3"},
        {"iNegCurr", "0"},
        {"sThousand", ","},
        {"sDecimal", ","},
        {"sCurrDigits", "2"},
        {"sDate", "/"},
        {"sShortDate", "M/d/yyyy"},
        {"sLongDate", "dddd, MMMM d, yyyy"},
        {"sTime", ":"},
        {"s1159", "AM"},
        {"s2359", "PM"},
        {"iTLZero", "1"},
        {"iTime", "1"},
    };
    // The default "?" makes a missing key differ from each expected value.
    for (const auto& [key, value] : keys)
        EXPECT_EQ(GetProfileString("intl", key, "?"), value) << key;
    // One notification arrives for the whole section, not one per key.
    EXPECT_EQ(listener.Sections, std::vector<AnsiString> {"intl"});
}

class LocaleProfile : public Locale {
protected:
    std::vector<TText> Texts() const override
    {
        // The text of the UpdateWindowsINI row has no effect; its presence is the request. It is
        // stored for Svenska alone, but the test sees it work for Deutsch too.
        return {{1, "Glotter1", "ShortTimeFormat", -1, "hh:mm"},
            {2, "Glotter1", "ShortTimeFormat", -1, "h:mm ampm"},
            {2, "Glotter1", "UpdateWindowsINI", -1, "ignored"}};
    }
};

// The design language captured the request, so the fallback pass applies it on
// the way into any language.
TEST_F(LocaleProfile, OnceRequestedEveryTranslationRewritesTheProfile)
{
    EXPECT_FALSE(Glotter->UpdatesWindowsIni());
    EXPECT_TRUE(Glotter->Translate("Deutsch", false));
    EXPECT_TRUE(Glotter->UpdatesWindowsIni());
    EXPECT_EQ(GetProfileString("intl", "iTime", ""), "1");
    EXPECT_EQ(GetProfileString("intl", "iTLZero", ""), "1");

    EXPECT_TRUE(Glotter->Translate("Svenska", false));
    // The format is now "h:mm ampm": the ampm part selects the 12-hour clock and the single h
    // drops the leading zero, so both keys turn to 0.
    EXPECT_EQ(GetProfileString("intl", "iTime", ""), "0");
    EXPECT_EQ(GetProfileString("intl", "iTLZero", ""), "0");

    // "AMPM" is not "ampm": the comparison is exact.
    EXPECT_TRUE(Glotter->Translate("English", false));
    EXPECT_EQ(GetProfileString("intl", "iTime", ""), "1");
    EXPECT_EQ(GetProfileString("intl", "iTLZero", ""), "0");
}

TEST_F(Locale, WithoutTheRequestNoTranslationWritesTheProfile)
{
    EXPECT_TRUE(Glotter->Translate("Svenska", false));
    EXPECT_FALSE(Glotter->UpdatesWindowsIni());
    // SetUp removed the section, so the default "unset" comes back as long as nothing wrote the
    // key.
    EXPECT_EQ(GetProfileString("intl", "iTime", "unset"), "unset");
}

} // namespace
