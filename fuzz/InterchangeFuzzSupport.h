#pragma once
// What the fuzz targets of translators' files share: the texts a reader gave are
// written by the same format and read back, and must come back the same.
#include <cstdlib>

#include "apps/glotter/Interchange.h"

namespace fuzz {

inline void Require(bool Holds)
{
    if (!Holds) std::abort();
}

// A catalog of the texts read, each in the section and under the label its context names.
inline TCatalog CatalogOf(const std::vector<TIncoming>& Texts)
{
    TCatalog catalog {"English", "en", "Deutsch", "de", {}};
    for (const TIncoming& text : Texts) {
        TSlotMessage message;
        size_t bar = text.Context.find('|');
        message.Section = text.Context.substr(0, bar);
        message.Label = bar == AnsiString::npos ? AnsiString() : text.Context.substr(bar + 1);
        message.DesignText = text.DesignText;
        message.Text = text.Text;
        message.Translated = true;
        message.Kind = "property";
        catalog.Messages.push_back(message);
    }
    return catalog;
}

inline void RequireSameTexts(const std::vector<TIncoming>& Read, const std::vector<TIncoming>& Again)
{
    Require(Read.size() == Again.size());
    for (size_t i = 0; i < Read.size(); ++i) {
        Require(Read[i].DesignText == Again[i].DesignText);
        Require(Read[i].Text == Again[i].Text);
    }
}

} // namespace fuzz
