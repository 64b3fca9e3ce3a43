/*
 * Switches the global format settings to German conventions and checks that numbers, currency,
 * dates and parsing all follow them, then that a reset brings the English defaults back. The
 * settings are plain global variables read at each call, so the conversions take no locale
 * argument. The last test covers the index bounds of the name arrays.
 */
#include "SettingsFixture.h"

namespace {

class GermanSettings : public TSettingsTest {
protected:
    void SetUp() override
    {
        // Only the March and Tuesday names are replaced, which is all that Moment needs. Both sit
        // at index 3, since the arrays count from 1 and the week starts on Sunday.
        CurrencyString = "DM";
        CurrencyFormat = 3;
        NegCurrFormat = 8;
        DecimalSeparator = ',';
        ThousandSeparator = '.';
        DateSeparator = '.';
        ShortDateFormat = "dd/mm/yyyy";
        LongDateFormat = "dddd, d. mmmm yyyy";
        ShortTimeFormat = "hh:mm";
        LongTimeFormat = "hh:mm:ss";
        LongMonthNames[3] = "M\xC3\xA4rz";
        ShortMonthNames[3] = "M\xC3\xA4r";
        LongDayNames[3] = "Dienstag";
        ShortDayNames[3] = "Di";
    }

    TDateTime Moment = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0);
};

TEST_F(GermanSettings, CurrencyFollowsThem)
{
    EXPECT_EQ(FormatCurr("#,##0.00", 1234.5), "1.234,50");
    EXPECT_EQ(CurrToStrF(1234.5, ffCurrency, 2), "1.234,50 DM");
    EXPECT_EQ(CurrToStrF(-1234.5, ffCurrency, 2), "-1.234,50 DM");
    // One decimal is asked for, so .891 rounds to 9.
    EXPECT_EQ(FloatToStrF(1234567.891, ffNumber, 15, 1), "1.234.567,9");
    EXPECT_EQ(CurrToStr(2.5), "2,5");
}

TEST_F(GermanSettings, DatesFollowThem)
{
    // The slashes in ShortDateFormat stand for DateSeparator, so dots are printed.
    EXPECT_EQ(DateToStr(Moment), "05.03.2024");
    EXPECT_EQ(TimeToStr(Moment), "14:07:09");
    EXPECT_EQ(DateTimeToStr(Moment), "05.03.2024 14:07:09");
    EXPECT_EQ(FormatDateTime("dddddd", Moment), "Dienstag, 5. M\xC3\xA4rz 2024");
    EXPECT_EQ(FormatDateTime("ddd d. mmm yy, t", Moment), "Di 5. M\xC3\xA4r 24, 14:07");
    EXPECT_EQ(FormatDateTime("hh:nn", Moment), "14:07");
    EXPECT_EQ(StrToDate("31.12.1999"), EncodeDate(1999, 12, 31));
}

TEST_F(GermanSettings, ResetRestoresTheEnglishDefaults)
{
    ResetFormatSettings();
    EXPECT_EQ(CurrToStrF(-1234.5, ffCurrency, 2), "($1,234.50)");
    EXPECT_EQ(FormatDateTime("c", Moment), "3/5/2024 2:07:09 PM");
    EXPECT_EQ(FormatDateTime("dddddd", Moment), "Tuesday, March 5, 2024");
    EXPECT_EQ(FormatDateTime("t", Moment), "2:07 PM");
    // SetUp doesn't touch this setting, so the check is on the default itself.
    EXPECT_EQ(CurrencyDecimals, 2);
}

TEST(NameArrays, AreNumberedFromOne)
{
    EXPECT_EQ(ShortMonthNames[1], "Jan");
    EXPECT_EQ(LongMonthNames[12], "December");
    EXPECT_EQ(ShortDayNames[1], "Sun");
    EXPECT_EQ(LongDayNames[7], "Saturday");
    // Index 0 is the likely slip for callers used to C arrays; it must throw and not return a
    // neighbouring name.
    EXPECT_THROW(ShortMonthNames[0], ERangeError);
    EXPECT_THROW(LongMonthNames[13], ERangeError);
    EXPECT_THROW(LongDayNames[8], ERangeError);
    EXPECT_EQ(TMonthNameArray::High(), 12);
}

} // namespace
