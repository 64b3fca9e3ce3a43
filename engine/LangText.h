#pragma once
// The one record of the translation store: a language entry or a text entry.
//
// A TGlotter owns every record of its store and the strings and icons in them;
// records are made with TGlotter::MakeNew and freed with TGlotter::DisposeLangText.
// `Instance` and `PropInfo` of a text entry are references to the live form, not
// owned, and are refreshed by binding whenever components come and go.
#include <cstdint>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/rtl/SharedString.h"

class TIcon;

GLOTTER_ENUM(TResourceKind, rkLanguage, rkProperty, rkInvalid)

struct TLangText {
    uint8_t Kind = rkLanguage; // a TResourceKind, kept in one byte as stored data has it
    int32_t LanguageID = -1;
    int32_t ObjectNr = -1;
    // Shared: a store repeats each name once per language.
    TSharedString ComponentName;
    TSharedString PropName;
    TIcon* Icon = nullptr; // language entry: its icon, owned by the entry
    TComponent* Instance = nullptr; // text entry: the live component, not owned
    PPropInfo PropInfo = nullptr;
    AnsiString Text;

    bool IsUserString() const { return !PropName.empty() && PropName[0] == '#'; }
};
using PLangText = TLangText*;

// The ordered list of records. Slots may be empty (nullptr) while an operation
// runs; Pack closes the gaps.
class TLangTextList : public TObject {
    GLOTTER_CLASS(TLangTextList, TObject)
public:
    TLangTextList() = default;

    int Count() const { return static_cast<int>(FItems.size()); }
    PLangText Items(int Index) const { return FItems[static_cast<size_t>(Index)]; }
    PLangText operator[](int Index) const { return Items(Index); }
    void SetItem(int Index, PLangText Item) { FItems[static_cast<size_t>(Index)] = Item; }
    int Add(PLangText Item);
    void Insert(int Index, PLangText Item);
    void Delete(int Index); // removes the slot; the record is the caller's
    void Pack();
    void Clear() { FItems.clear(); }
    int IndexOf(PLangText Item) const;

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

private:
    std::vector<PLangText> FItems;
};

// The text key and the slot key of a text entry, numbers in decimal without separators.
AnsiString TextKey(const TLangText& Entry);
AnsiString SlotKey(const TLangText& Entry);
