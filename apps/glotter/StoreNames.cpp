/*
 * Lists a store's languages by name, walking the store's entries and skipping null ones, and
 * matches names exactly.
 */
#include "apps/glotter/StoreNames.h"

#include <algorithm>
#include <map>
#include <set>

AnsiString JoinNames(const TNames& Names)
{
    AnsiString joined;
    for (const std::string& name : Names)
        joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

bool Named(const TNames& Names, const AnsiString& Name)
{
    return std::find(Names.begin(), Names.end(), Name) != Names.end();
}

TNames StoreLanguages(const TGlotter& Glotter)
{
    TNames names;
    for (PLangText entry : *Glotter.Languages())
        if (entry && entry->Kind == rkLanguage) names.push_back(entry->Text);
    return names;
}

TNames LanguagesInTextOrder(const TGlotter& Glotter, const TNames& Chosen)
{
    // The names are gathered in a pass of their own, so a text may stand before the entry that
    // names its language. Texts with language numbers 2, 1, 2 give the name of 2, then that of 1;
    // a number without a name gives nothing.
    std::map<int, AnsiString> names;
    for (PLangText entry : *Glotter.Languages())
        if (entry && entry->Kind == rkLanguage) names.emplace(entry->LanguageID, entry->Text);
    TNames languages;
    std::set<int> seen;
    for (PLangText entry : *Glotter.Languages()) {
        if (!entry || entry->Kind != rkProperty || !seen.insert(entry->LanguageID).second) continue;
        auto name = names.find(entry->LanguageID);
        if (name != names.end() && (Chosen.empty() || Named(Chosen, name->second)))
            languages.push_back(name->second);
    }
    return languages;
}
