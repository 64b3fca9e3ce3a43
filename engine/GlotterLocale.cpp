// TGlotter: the pseudo-properties, entries of the component itself that carry the
// run-time library's formatting variables, the month and day names, the request to
// write the locale to the system profile, and the captions of the form's system menu.
#include "engine/Glotter.h"

#include <variant>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/windows/Profiles.h"
#include "platform/windows/SystemMenu.h"
#include "platform/windows/WindowManager.h"

namespace {

using TGlobVariable = std::variant<AnsiString*, Byte*, char*>;

struct TGlobRow {
    const char* Name;
    TGlobVariable Variable;
};

const TGlobRow GlobRows[] = {
    {"CurrencyString", &CurrencyString},
    {"CurrencyFormat", &CurrencyFormat},
    {"NegCurrFormat", &NegCurrFormat},
    {"ThousandSeparator", &ThousandSeparator},
    {"DecimalSeparator", &DecimalSeparator},
    {"CurrencyDecimals", &CurrencyDecimals},
    {"DateSeparator", &DateSeparator},
    {"ShortDateFormat", &ShortDateFormat},
    {"LongDateFormat", &LongDateFormat},
    {"TimeSeparator", &TimeSeparator},
    {"TimeAMString", &TimeAMString},
    {"TimePMString", &TimePMString},
    {"ShortTimeFormat", &ShortTimeFormat},
    {"LongTimeFormat", &LongTimeFormat},
};

// An array of names, addressed by the number that follows its name: at most
// Digits characters, read from right after the name.
struct TNameRow {
    const char* Name;
    size_t Digits;
    AnsiString& (*Element)(int Number);
};

const TNameRow NameRows[] = {
    {"ShortMonthNames", 2, [](int N) -> AnsiString& { return ShortMonthNames[N]; }},
    {"LongMonthNames", 2, [](int N) -> AnsiString& { return LongMonthNames[N]; }},
    {"ShortDayNames", 1, [](int N) -> AnsiString& { return ShortDayNames[N]; }},
    {"LongDayNames", 1, [](int N) -> AnsiString& { return LongDayNames[N]; }},
};

const char* const UpdateWindowsIniName = "UpdateWindowsINI";

struct TMenuRow {
    const char* Name;
    UINT Command;
};

const TMenuRow MenuRows[] = {
    {"SystemMenuRestore", SC_RESTORE},
    {"SystemMenuMove", SC_MOVE},
    {"SystemMenuSize", SC_SIZE},
    {"SystemMenuMinimize", SC_MINIMIZE},
    {"SystemMenuMaximize", SC_MAXIMIZE},
    {"SystemMenuClose", SC_CLOSE},
    {"SystemMenuTaskList", SC_TASKLIST},
    {"SystemMenuNextWindow", SC_NEXTWINDOW},
};

// GetMenuString's buffer: 255 bytes, so 254 characters and the terminating zero.
constexpr int MenuBufferSize = 255;

template<class Row, size_t N> const Row* FindRow(const Row (&Rows)[N], const AnsiString& Name)
{
    for (const Row& row : Rows)
        if (Name == row.Name) return &row;
    return nullptr;
}

const TNameRow* FindNameRow(const AnsiString& Name)
{
    for (const TNameRow& row : NameRows)
        if (Name.starts_with(row.Name)) return &row;
    return nullptr;
}

// The element that Name addresses; nullptr when its number is no number or names
// no element.
AnsiString* NameElement(const TNameRow& Row, const AnsiString& Name)
{
    size_t start = std::char_traits<char>::length(Row.Name);
    int number = 0;
    if (!TryStrToInt(Name.substr(start, Row.Digits), number)) return nullptr;
    try {
        return &Row.Element(number);
    } catch (const ERangeError&) {
        return nullptr;
    }
}

AnsiString CharText(char Ch) { return AnsiString(1, Ch); }

AnsiString ReadVariable(const TGlobVariable& Variable)
{
    if (auto* text = std::get_if<AnsiString*>(&Variable)) return **text;
    if (auto* number = std::get_if<Byte*>(&Variable)) return IntToStr(**number);
    return CharText(*std::get<char*>(Variable));
}

// NOTE: a character variable holds one byte, so a character that the code page
// encodes in more bytes is refused rather than cut to its first byte.
bool WriteVariable(const TGlobVariable& Variable, const AnsiString& Value)
{
    if (auto* text = std::get_if<AnsiString*>(&Variable)) {
        **text = Value;
        return true;
    }
    if (auto* number = std::get_if<Byte*>(&Variable)) {
        int value = 0;
        if (!TryStrToInt(Value, value)) return false;
        **number = static_cast<Byte>(value & 0xFF);
        return true;
    }
    if (Value.empty()) return false;
    char32_t code = 0;
    if (DecodeAnsiChar(Value, 0, code) != 1) return false;
    *std::get<char*>(Variable) = Value[0];
    return true;
}

// The system menu of Form; nullptr without a form or when its window cannot be made.
HMENU SystemMenuOf(TCustomForm* Form)
{
    if (!Form) return nullptr;
    try {
        return GetSystemMenu(Form->Handle(), FALSE);
    } catch (const Exception&) {
        return nullptr;
    }
}

void SetMenuText(TCustomForm* Form, UINT Command, const AnsiString& Text)
{
    HMENU menu = SystemMenuOf(Form);
    if (!menu) return;
    UINT state = GetMenuState(menu, Command, MF_BYCOMMAND);
    if (state == static_cast<UINT>(-1)) return;
    // The item is replaced whole; its enabled and checked state stays.
    UINT kept = state & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    ModifyMenu(menu, Command, MF_BYCOMMAND | MF_STRING | kept, Command, Text.c_str());
}

AnsiString MenuText(TCustomForm* Form, UINT Command)
{
    HMENU menu = SystemMenuOf(Form);
    if (!menu) return AnsiString();
    char buffer[MenuBufferSize] = {};
    int length = GetMenuString(menu, Command, buffer, MenuBufferSize, MF_BYCOMMAND);
    return AnsiString(buffer, static_cast<size_t>(std::max(length, 0)));
}

} // namespace

bool TGlotter::ApplyGlob(const PLangText& Entry)
{
    const AnsiString& name = Entry->PropName;
    if (const TMenuRow* row = FindRow(MenuRows, name)) {
        SetMenuText(FOwnerForm, row->Command, Entry->Text);
        return true;
    }
    if (name == UpdateWindowsIniName) {
        FUpdateWindowsIni = true;
        return true;
    }
    const TGlobRow* glob = FindRow(GlobRows, name);
    const TNameRow* names = glob ? nullptr : FindNameRow(name);
    if (!glob && !names) return true;
    AnsiString value = Entry->Text.find('&') == AnsiString::npos ? Entry->Text : GetSubString(Entry->Text);
    if (glob) return WriteVariable(glob->Variable, value);
    // NOTE: a number outside the array changes nothing and counts as failed.
    AnsiString* element = NameElement(*names, name);
    if (!element) return false;
    *element = value;
    return true;
}

AnsiString TGlotter::GetStringOfGlob(const AnsiString& Name) const
{
    if (const TGlobRow* glob = FindRow(GlobRows, Name)) return ReadVariable(glob->Variable);
    if (const TNameRow* names = FindNameRow(Name)) {
        AnsiString* element = NameElement(*names, Name);
        return element ? *element : AnsiString();
    }
    if (const TMenuRow* row = FindRow(MenuRows, Name)) return MenuText(FOwnerForm, row->Command);
    return AnsiString();
}

void TGlotter::UpdateWindowsINI()
{
    const char* const section = "intl";
    auto write = [section](const char* Key, const AnsiString& Value) {
        WriteProfileString(section, Key, Value.c_str());
    };
    write("sCurrency", CurrencyString);
    write("iCurrency", IntToStr(CurrencyFormat));
    write("iNegCurr", IntToStr(NegCurrFormat));
    write("sThousand", CharText(ThousandSeparator));
    write("sDecimal", CharText(DecimalSeparator));
    write("sCurrDigits", IntToStr(CurrencyDecimals));
    write("sDate", CharText(DateSeparator));
    write("sShortDate", ShortDateFormat);
    write("sLongDate", LongDateFormat);
    write("sTime", CharText(TimeSeparator));
    write("s1159", TimeAMString);
    write("s2359", TimePMString);
    write("iTLZero", ShortTimeFormat.find("hh") != AnsiString::npos ? "1" : "0");
    write("iTime", ShortTimeFormat.find("ampm") != AnsiString::npos ? "0" : "1");
    WriteProfileString(nullptr, nullptr, nullptr);
    SendMessage(HWND_BROADCAST, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>(section));
}
