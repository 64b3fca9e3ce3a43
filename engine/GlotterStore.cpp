/*
 * Keeps the languages and their texts in one flat list, FLanguages, where a text belongs to a
 * language through its LanguageID and slot 0 holds the design language. Deletion runs in two
 * steps: DeleteResource frees an entry and leaves a null slot, and Pack closes the gaps once no
 * loop depends on the positions. List items point at language entries without owning them, so they
 * are detached before an entry is freed. User strings are texts whose property name begins with
 * "#"; GetString fetches one and passes it to GetSubString, which calls GetString again for a
 * reference it finds, so the two recurse under shared limits.
 */
#include "engine/Glotter.h"

#include <memory>
#include <vector>

#include "engine/SlotIndex.h"
#include "platform/graphics/Icon.h"
#include "platform/rtl/AnsiStrings.h"

namespace {

constexpr int MaxLanguageID = 32767;
// Self-referring user strings would expand without end. A reference met deeper than
// MaxExpansionDepth nested user strings, or after MaxExpansions replacements, ends the
// whole expansion: the references not yet replaced stay as they stand.
constexpr int MaxExpansionDepth = 32;
constexpr int MaxExpansions = 4096;
// With the bound in GetSubString this admits keys of 1 to 255 bytes: the closing ampersand may
// stand at open + 256 at the furthest.
constexpr size_t MaxKeySearch = 255;

bool IsLanguage(const TLangText* P) { return P && P->Kind == rkLanguage; }
bool IsText(const TLangText* P) { return P && P->Kind == rkProperty; }

// The empty name counts as the design language's: neither may be deleted or emptied.
bool IsProtectedName(const TLangTextList& List, const AnsiString& Name)
{
    if (Name.empty()) return true;
    return List.Count() > 0 && List[0] && List[0]->Text == Name;
}

AnsiString WithoutAmpersands(const AnsiString& S)
{
    AnsiString result;
    result.reserve(S.size());
    for (char c : S) {
        if (c != '&') result += c;
    }
    return result;
}

// Counts the nesting of GetSubString; the outermost call clears the cut-off state.
class TExpansionScope {
public:
    TExpansionScope(int& Depth, int& Count, bool& Cut)
        : FDepth(Depth)
        , FCount(Count)
        , FCut(Cut)
    {
        // The counters belong to the TGlotter, so nested calls add to the same totals and see the
        // same cut-off flag. Only the call that finds depth 0 starts them afresh.
        if (FDepth++ == 0) {
            FCount = 0;
            FCut = false;
        }
    }
    ~TExpansionScope()
    {
        if (--FDepth == 0) {
            FCount = 0;
            FCut = false;
        }
    }
    TExpansionScope(const TExpansionScope&) = delete;
    TExpansionScope& operator=(const TExpansionScope&) = delete;

private:
    int& FDepth;
    int& FCount;
    bool& FCut;
};

} // namespace

// The new entry belongs to the caller until it is added to FLanguages. The caller must set Kind;
// -1 means no language and no sub-item yet.
void TGlotter::MakeNew(PLangText& P) const
{
    P = new TLangText;
    P->LanguageID = -1;
    P->ObjectNr = -1;
}

void TGlotter::AssignString(AnsiString& Field, const AnsiString& Value)
{
    // The store keeps zero-terminated strings: a zero byte ends the text.
    Field.assign(Value.c_str());
}

void TGlotter::AssignString(TSharedString& Field, const AnsiString& Value) { Field = Value.c_str(); }

// Frees the entry with the icon it owns, but touches neither its slot in FLanguages nor the list
// items that point at it.
void TGlotter::FreeUnlisted(PLangText P)
{
    if (!P) return;
    delete P->Icon;
    delete P;
}

void TGlotter::DisposeLangText(PLangText& P)
{
    if (!P) return;
    // The texts must go while the language entry is still listed, because EmptyLanguage looks up
    // the ID by name. Its calls come back here only for texts, so the recursion is one level deep.
    if (P->Kind == rkLanguage) {
        EmptyLanguage(P->Text);
        DetachFromList(P);
    }
    FreeUnlisted(P);
}

// The list keeps its items until the next refill; none may point at a freed entry.
void TGlotter::DetachFromList(PLangText Entry)
{
    for (int i = 0; i < Items()->Count(); ++i) {
        if (ItemLanguage(i) == Entry) Items()->PutObject(i, nullptr);
    }
}

PLangText TGlotter::CopyLangText(const PLangText& Src) const
{
    auto copy = std::make_unique<TLangText>(*Src);
    // The member-wise copy still shares the source's icon; clearing the pointer keeps two entries
    // from owning, and later deleting, the same one.
    copy->Icon = nullptr;
    if (Src->Icon) {
        auto icon = std::make_unique<TIcon>();
        icon->Assign(Src->Icon);
        copy->Icon = icon.release();
    }
    return copy.release();
}

void TGlotter::CopyLangTextInto(PLangText Target, const TLangText& Src) const
{
    // The new icon is complete before the old one is deleted, so an exception from Assign leaves
    // Target as it was.
    std::unique_ptr<TIcon> icon;
    if (Src.Icon) {
        icon = std::make_unique<TIcon>();
        icon->Assign(Src.Icon);
    }
    delete Target->Icon;
    Target->Icon = icon.release();
    Target->Kind = Src.Kind;
    Target->LanguageID = Src.LanguageID;
    Target->ComponentName = Src.ComponentName;
    Target->Instance = Src.Instance;
    Target->PropName = Src.PropName;
    Target->PropInfo = Src.PropInfo;
    Target->ObjectNr = Src.ObjectNr;
}

// Gives the lowest free ID, so the ID of a deleted language is used again: with 0, 1 and 3 taken
// the result is 2. It is -1 when all are taken.
int TGlotter::GetNewLanguageID() const
{
    std::vector<bool> used(MaxLanguageID + 1, false);
    for (PLangText p : *FLanguages) {
        if (IsLanguage(p) && p->LanguageID >= 0 && p->LanguageID <= MaxLanguageID)
            used[static_cast<size_t>(p->LanguageID)] = true;
    }
    for (int id = 0; id <= MaxLanguageID; ++id) {
        if (!used[static_cast<size_t>(id)]) return id;
    }
    return -1;
}

bool TGlotter::AddLanguage(const AnsiString& Name, TIcon* Icon)
{
    // Ownership of Icon passes to this method even when it refuses the name; the caller must not
    // use or delete it afterwards.
    std::unique_ptr<TIcon> icon(Icon);
    if (IsProtectedName(*FLanguages, Name) || FindLanguage(Name, true) != -1) return false;
    int id = GetNewLanguageID();
    if (id == -1) return false;
    PLangText entry = nullptr;
    try {
        MakeNew(entry);
        entry->Kind = rkLanguage;
        entry->LanguageID = id;
        // From here the entry owns the icon, and FreeUnlisted releases both if a later step
        // throws.
        entry->Icon = icon.release();
        AssignString(entry->Text, Name);
        FLanguages->Add(entry);
    } catch (...) {
        FreeUnlisted(entry);
        return false;
    }
    return true;
}

bool TGlotter::DeleteLanguage(const AnsiString& Name)
{
    if (IsProtectedName(*FLanguages, Name)) return false;
    int slot = FindLanguage(Name, false);
    if (slot == -1) return false;
    DeleteResource(slot);
    FLanguages->Pack();
    return true;
}

// Leaves null slots behind, so a caller that needs a dense list must call Pack. The result is true
// even when the language had no texts.
bool TGlotter::EmptyLanguage(const AnsiString& Name)
{
    if (IsProtectedName(*FLanguages, Name)) return false;
    int id = FindLanguage(Name, true);
    if (id == -1) return false;
    for (int i = 1; i < FLanguages->Count(); ++i) {
        PLangText p = FLanguages->Items(i);
        if (IsText(p) && p->LanguageID == id) DeleteResource(i);
    }
    return true;
}

// Returns the language's ID or its slot in FLanguages, two numbers that must not be mixed; -1
// means not found. Asking for the ID also gives -1 while the component has no parent.
int TGlotter::FindLanguage(const AnsiString& Name, bool ReturnID) const
{
    if (ReturnID && !Parent()) return -1;
    for (int i = 0; i < FLanguages->Count(); ++i) {
        PLangText p = FLanguages->Items(i);
        if (IsLanguage(p) && p->Text == Name) return ReturnID ? p->LanguageID : i;
    }
    return -1;
}

void TGlotter::ClearLanguages()
{
    if (FLanguages->Count() <= 1) return;
    // Every entry but slot 0 goes, so emptying each language first would only repeat the work.
    for (int i = 1; i < FLanguages->Count(); ++i) {
        PLangText p = FLanguages->Items(i);
        if (IsLanguage(p)) DetachFromList(p);
        FreeUnlisted(p);
        FLanguages->SetItem(i, nullptr);
    }
    FLanguages->Pack();
}

// Compares entries by pointer, since list positions differ from store slots. The result is -1 for
// a language that the filter keeps out of the list.
int TGlotter::ItemOfLanguage(PLangText Entry) const
{
    for (int i = 0; i < Items()->Count(); ++i) {
        if (ItemLanguage(i) == Entry) return i;
    }
    return -1;
}

// Unlike AddLanguage, this copies the icon into the entry, and the caller keeps its own.
bool TGlotter::AddIcon(const AnsiString& Name, TIcon* const& Icon)
{
    if (!Icon) return false;
    int slot = FindLanguage(Name, false);
    if (slot == -1) return false;
    PLangText entry = FLanguages->Items(slot);
    try {
        if (!entry->Icon) entry->Icon = new TIcon;
        entry->Icon->Assign(Icon);
    } catch (...) {
        return false;
    }
    int item = ItemOfLanguage(entry);
    if (item != -1) AttachIcon(item, Icon);
    return true;
}

bool TGlotter::RemoveIcon(const AnsiString& Name)
{
    int slot = FindLanguage(Name, false);
    if (slot == -1) return false;
    PLangText entry = FLanguages->Items(slot);
    delete entry->Icon;
    entry->Icon = nullptr;
    int item = ItemOfLanguage(entry);
    if (item != -1) DetachIcon(item);
    return true;
}

int TGlotter::FindLangText(const PLangText& P) const
{
    for (int i = 0; i < FLanguages->Count(); ++i) {
        PLangText q = FLanguages->Items(i);
        if (q && q->Kind == P->Kind && q->LanguageID == P->LanguageID && SameSlot(*q, *P)) return i;
    }
    return -1;
}

// Slot 0 and indexes outside the list are ignored. The slot is nulled rather than removed, so a
// loop over FLanguages can call this without its indexes shifting.
void TGlotter::DeleteResource(int Index)
{
    if (Index < 1 || Index >= FLanguages->Count()) return;
    PLangText p = FLanguages->Items(Index);
    if (!p) return;
    DisposeLangText(p);
    FLanguages->SetItem(Index, nullptr);
}

// An unknown current language counts as ID 0, the ID that GetPlainString also falls back to.
int TGlotter::CurrentLanguageID() const
{
    int id = FindLanguage(FCurrentLanguage, true);
    return id == -1 ? 0 : id;
}

PLangText TGlotter::FindUserString(int LanguageID, const AnsiString& Key) const
{
    // The key "Hello" is stored under the property name "#Hello", which keeps user strings apart
    // from component properties.
    const AnsiString propName = "#" + Key;
    for (int i = 1; i < FLanguages->Count(); ++i) {
        PLangText p = FLanguages->Items(i);
        if (IsText(p) && p->LanguageID == LanguageID && p->PropName == propName) return p;
    }
    return nullptr;
}

AnsiString TGlotter::GetPlainString(const AnsiString& Key) const
{
    PLangText found = FindUserString(CurrentLanguageID(), Key);
    // An empty text counts as missing, so the user sees the text under ID 0 rather than nothing.
    if (!found || found->Text.empty()) found = FindUserString(0, Key);
    return found ? found->Text : AnsiString();
}

AnsiString TGlotter::GetString(const AnsiString& Key) { return GetSubString(GetPlainString(Key)); }

// Writes to the language selected in the list, which may differ from the current one that
// GetString reads. An empty Value deletes an existing string and never creates one.
void TGlotter::SetString(const AnsiString& Key, const AnsiString& Value)
{
    PLangText selected = SelectedLanguage();
    // NOTE: the selector may still list an entry that was deleted since its last refill.
    if (selected && FLanguages->IndexOf(selected) == -1) selected = nullptr;
    const int id = selected ? selected->LanguageID : CurrentLanguageID();
    const AnsiString propName = "#" + Key;
    for (int i = 1; i < FLanguages->Count(); ++i) {
        PLangText p = FLanguages->Items(i);
        if (!IsText(p) || p->LanguageID != id || p->PropName != propName) continue;
        if (Value.empty()) {
            DeleteResource(i);
            // Packing shifts the later slots, which does no harm here because the loop ends with
            // this match.
            FLanguages->Pack();
        } else {
            AssignString(p->Text, Value);
        }
        return;
    }
    if (Key.empty() || Value.empty()) return;
    PLangText entry = nullptr;
    MakeNew(entry);
    entry->Kind = rkProperty;
    entry->LanguageID = id;
    entry->Instance = this;
    entry->ObjectNr = -1;
    AssignString(entry->ComponentName, Name());
    AssignString(entry->PropName, propName);
    AssignString(entry->Text, Value);
    FLanguages->Add(entry);
}

// Finds a design text by its wording, then the target language's text for the same slot.
// Ampersands and case are ignored, so "file" matches "&File", but the result keeps its own
// ampersands.
AnsiString TGlotter::GetTranslation(const AnsiString& Text, const AnsiString& Language) const
{
    const int target = FindLanguage(Language, true);
    if (target == -1 || FLanguages->Count() == 0) return AnsiString();
    const AnsiString wanted = WithoutAmpersands(Text);
    const int design = FLanguages->Items(0)->LanguageID;
    const int count = FLanguages->Count();
    for (int i = 1; i < count; ++i) {
        PLangText source = FLanguages->Items(i);
        if (!IsText(source) || source->LanguageID != design
            || AnsiCompareText(WithoutAmpersands(source->Text), wanted) != 0)
            continue;
        // If this slot has no text in the target language, the outer loop goes on to the next
        // design text with the same wording.
        for (int j = 1; j < count; ++j) {
            PLangText p = FLanguages->Items(j);
            if (IsText(p) && p->LanguageID == target && SameSlot(*p, *source)) return p->Text;
        }
    }
    return AnsiString();
}

// Replaces references of the form &Key& from the left, searching again from the start after each
// one. An unknown key becomes empty text.
AnsiString TGlotter::GetSubString(const AnsiString& S)
{
    TExpansionScope scope(FExpansionDepth, FExpansionCount, FExpansionCut);
    AnsiString result = S;
    while (!FExpansionCut) {
        size_t open = result.find('&');
        if (open == AnsiString::npos) break;
        // The key has at least one byte, so "&&" is never a reference.
        size_t close = result.find('&', open + 2);
        if (close == AnsiString::npos || close >= open + 2 + MaxKeySearch) break;
        AnsiString key = result.substr(open + 1, close - open - 1);
        // A space shows that the ampersands mark shortcuts: in "&File &Edit" the key would be
        // "File ". The loop stops here, so references further right stay unexpanded too.
        if (key.find(' ') != AnsiString::npos) break;
        if (FExpansionDepth > MaxExpansionDepth || ++FExpansionCount > MaxExpansions) {
            FExpansionCut = true;
            break;
        }
        AnsiString value = GetString(key);
        // The nested call ran into a limit, so its value is incomplete and the reference stays. If
        // the string A holds "&A&", expanding "&A&" descends to depth 33, sets the flag there, and
        // each outer call returns its text unchanged.
        if (FExpansionCut) break;
        result.replace(open, close - open + 1, value);
    }
    return result;
}
