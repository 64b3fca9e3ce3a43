#include "platform/rtl/LanguageTag.h"

#include <unicode/locid.h>

#include <map>

#include "platform/rtl/AnsiStrings.h"
#include "platform/rtl/CodePage.h"

namespace {

// Names as the kit's users write them, in English and in the language itself.
struct TNamedTag {
    const char* Name;
    const char* Tag;
};
constexpr TNamedTag NamedTags[]
    = {{"English", "en"}, {"German", "de"}, {"Deutsch", "de"}, {"Swedish", "sv"}, {"Svenska", "sv"},
        {"French", "fr"}, {"Français", "fr"}, {"Dutch", "nl"}, {"Nederlands", "nl"}, {"Danish", "da"},
        {"Dansk", "da"}, {"Indonesian", "id"}, {"Bahasa Indonesia", "id"}, {"Polish", "pl"}, {"Polski", "pl"},
        {"Japanese", "ja"}, {"日本語", "ja"}, {"Norwegian", "nb"}, {"Norsk", "nb"}, {"Finnish", "fi"},
        {"Suomi", "fi"}, {"Spanish", "es"}, {"Español", "es"}, {"Italian", "it"}, {"Italiano", "it"},
        {"Portuguese", "pt"}, {"Português", "pt"}, {"Russian", "ru"}, {"Русский", "ru"}, {"Czech", "cs"},
        {"Čeština", "cs"}, {"Chinese", "zh"}, {"中文", "zh"}, {"Korean", "ko"}, {"한국어", "ko"}};

// Empty for a name that the system code page cannot hold.
AnsiString Folded(const AnsiString& Utf8Name)
{
    AnsiString name = Utf8ToAnsi(Utf8Name);
    return AnsiToUtf8(name) == Utf8Name ? AnsiLowerCase(name) : AnsiString();
}

// ICU's names of every ISO 639 language, in English and in itself, for the names
// that the table above lacks.
std::map<AnsiString, AnsiString> DisplayNames()
{
    std::map<AnsiString, AnsiString> names;
    for (const char* const* code = icu::Locale::getISOLanguages(); *code; ++code) {
        icu::Locale language(*code);
        icu::UnicodeString english;
        icu::UnicodeString own;
        language.getDisplayLanguage(icu::Locale::getEnglish(), english);
        language.getDisplayLanguage(language, own);
        for (const icu::UnicodeString* name : {&english, &own}) {
            std::string utf8;
            name->toUTF8String(utf8);
            // ICU answers the code itself for a language it has no name for.
            AnsiString key = Folded(utf8);
            if (utf8 != *code && !key.empty()) names.emplace(key, *code);
        }
    }
    return names;
}

} // namespace

AnsiString LanguageTag(const AnsiString& Name)
{
    AnsiString folded = AnsiLowerCase(Name);
    for (const TNamedTag& named : NamedTags)
        if (!folded.empty() && Folded(named.Name) == folded) return named.Tag;
    // The names are folded in the code page, so each code page has its own.
    static std::map<TCodePage, std::map<AnsiString, AnsiString>> byCodePage;
    auto [names, added] = byCodePage.try_emplace(GetSystemCodePage());
    if (added) names->second = DisplayNames();
    auto found = names->second.find(folded);
    return found != names->second.end() ? found->second : AnsiString();
}
