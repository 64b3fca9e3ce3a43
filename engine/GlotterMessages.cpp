// Messages in ICU syntax: user strings fetched as GetString fetches them and
// formatted under the locale of the language the text came from.
#include "engine/Glotter.h"
#include "platform/rtl/LanguageTag.h"

namespace {

const char* const LocaleKey = "Locale";

} // namespace

// References expand in the language asked for, as if it were the current one.
AnsiString TGlotter::ExpandIn(const AnsiString& Language, const AnsiString& Text)
{
    AnsiString current = FCurrentLanguage;
    FCurrentLanguage = Language;
    try {
        AnsiString expanded = GetSubString(Text);
        FCurrentLanguage = current;
        return expanded;
    } catch (...) {
        FCurrentLanguage = current;
        throw;
    }
}

AnsiString TGlotter::LanguageLocale(const AnsiString& Language) const
{
    int id = FindLanguage(Language, true);
    PLangText own = id == -1 ? nullptr : FindUserString(id, LocaleKey);
    if (own && !own->Text.empty()) return own->Text;
    return LanguageTag(Language);
}

AnsiString TGlotter::FormatMessage(const AnsiString& Key, const TMessageArguments& Arguments)
{
    return FormatMessageIn(FCurrentLanguage, Key, Arguments);
}

AnsiString TGlotter::FormatMessageIn(
    const AnsiString& Language, const AnsiString& Key, const TMessageArguments& Arguments, bool* Formatted)
{
    if (Formatted) *Formatted = false;
    int id = FindLanguage(Language, true);
    PLangText found = id == -1 ? nullptr : FindUserString(id, Key);
    AnsiString language = Language;
    // The fallback text is the design language's, and so are its plural rules.
    if (!found || found->Text.empty()) {
        found = FindUserString(0, Key);
        language = FLanguages->Items(0)->Text;
    }
    if (!found) return AnsiString();
    AnsiString text = ExpandIn(Language, found->Text);
    AnsiString formatted;
    bool done = FormatMessagePattern(text, LanguageLocale(language), Arguments, formatted);
    if (Formatted) *Formatted = done;
    return formatted;
}
