// TGlotter: binding the store to the live form, the translation pass and the
// cross-form notification.
//
// Index:
//   component index, written slots helpers of binding and of the fallback pass
//   property writing               one text into one property through RTTI
//   posted languages               the names that travel with message 46956
//   binding                        UpdateObjectNr, UpdateObjects, UpdateLanguages
//   translation                    Translate, InternalTranslate, PostTranslate, WndProc
//
// The pass is linear in the store: components are found through an index built
// once per binding, and the fallback pass finds its slots among the written ones
// mostly in order, else through a hashed index.
#include "engine/Glotter.h"

#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/SlotIndex.h"
#include "engine/WalkBuffers.h"

#include "platform/classes/Collection.h"
#include "platform/graphics/Colors.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/windows/Files.h"
#include "platform/windows/MessageQueue.h"

namespace {

// ------------------------------------------------- component index and written slots

char AsciiUpper(char Ch) { return Ch >= 'a' && Ch <= 'z' ? static_cast<char>(Ch - 'a' + 'A') : Ch; }

struct TNameHash {
    size_t operator()(std::string_view Name) const
    {
        size_t hash = 14695981039346656037ull;
        for (char ch : Name)
            hash = (hash ^ static_cast<unsigned char>(AsciiUpper(ch))) * 1099511628211ull;
        return hash;
    }
};

struct TNameEqual {
    bool operator()(std::string_view A, std::string_view B) const
    {
        if (A.size() != B.size()) return false;
        for (size_t i = 0; i < A.size(); ++i)
            if (AsciiUpper(A[i]) != AsciiUpper(B[i])) return false;
        return true;
    }
};

// The components of a form by name, found as FindComponent finds them (ignoring
// ASCII case, the first of equal names), but without a scan per lookup.
class TComponentIndex {
public:
    TComponentIndex(const TComponent* Form, const TComponent* Excluded)
    {
        FByName.reserve(static_cast<size_t>(Form->ComponentCount()));
        for (int i = 0; i < Form->ComponentCount(); ++i) {
            TComponent* component = Form->Components(i);
            if (component != Excluded && !component->Name().empty())
                FByName.emplace(component->Name(), component);
        }
    }

    // Store entries come in runs of one component; the last answer serves the run.
    TComponent* Find(const TSharedString& Name)
    {
        if (FHasLast && Name == FLastName) return FLast;
        auto found = FByName.find(Name);
        FLast = found == FByName.end() ? nullptr : found->second;
        FLastName = Name;
        FHasLast = true;
        return FLast;
    }

private:
    std::unordered_map<std::string_view, TComponent*, TNameHash, TNameEqual> FByName;
    TSharedString FLastName;
    TComponent* FLast = nullptr;
    bool FHasLast = false;
};

// The property of the last entry's class and name, kept for the next entry, which
// mostly names the same.
class TPropertyMemo {
public:
    PPropInfo Find(TComponent* Instance, const TSharedString& Name)
    {
        if (Instance->ClassType() == FClass && Name == FName) return FProp;
        FProp = GetPropInfo(Instance, Name);
        FClass = Instance->ClassType();
        FName = Name;
        return FProp;
    }

private:
    TClass FClass = nullptr;
    TSharedString FName;
    PPropInfo FProp = nullptr;
};

// The slots that the first pass wrote, in store order, for the fallback pass, which
// asks in store order too. A language's texts mostly come in the order of the design
// language's, so most answers come from the entry after the last one found; the rest
// from an index built at the first miss.
// NOTE: it refers to store entries, so it lives no longer than one pass over an
// unchanged store.
class TWrittenSlots {
public:
    TWrittenSlots(std::vector<PLangText>& Written, TSlotIndex& Index)
        : FWritten(Written)
        , FIndex(Index)
    {
    }

    void Add(PLangText Entry) { FWritten.push_back(Entry); }

    bool Contains(const TLangText& Entry)
    {
        if (FNext + WalkAhead < FWritten.size()) PrefetchLangText(FWritten[FNext + WalkAhead]);
        if (FNext < FWritten.size() && SameSlot(*FWritten[FNext], Entry)) {
            ++FNext;
            return true;
        }
        if (FWritten.empty()) return false;
        int found = Index().Find(Entry);
        if (found < 0) return false;
        FNext = static_cast<size_t>(found) + 1;
        return true;
    }

private:
    const TSlotIndex& Index()
    {
        if (FIndex.Count() == 0) {
            FIndex.Reserve(FWritten.size());
            for (size_t i = 0; i < FWritten.size(); ++i)
                FIndex.Add(*FWritten[i], static_cast<int>(i));
        }
        return FIndex;
    }

    std::vector<PLangText>& FWritten;
    TSlotIndex& FIndex;
    size_t FNext = 0;
};

// ------------------------------------------------------------------ property writing

int64_t ColorValue(const AnsiString& Text)
{
    int color = 0;
    if (IdentToColor(Text, color)) return color;
    return StrToInt(Text);
}

// Writes Value into Prop of Obj by the kind of the property; raises on a value the
// property cannot take. Kinds without a text form write nothing.
bool WriteValue(TObject* Obj, PPropInfo Prop, const AnsiString& Value)
{
    switch (Prop->Kind()) {
    case tkString:
    case tkLString:
    case tkWString:
        SetStrProp(Obj, Prop, Value);
        break;
    case tkChar:
    case tkWChar:
        SetOrdProp(Obj, Prop, Value.empty() ? 0 : static_cast<unsigned char>(Value[0]));
        break;
    case tkInteger:
        if (Prop->Name == "Color")
            SetOrdProp(Obj, Prop, ColorValue(Value));
        else
            SetOrdProp(Obj, Prop, Value.empty() ? 0 : StrToInt(Value));
        break;
    case tkFloat:
        SetFloatProp(Obj, Prop, StrToFloat(Value));
        break;
    case tkEnumeration: {
        int64_t ordinal = GetEnumValue(Prop->PropType, Value);
        if (ordinal < 0) return false;
        SetOrdProp(Obj, Prop, ordinal);
        break;
    }
    case tkSet:
        SetOrdProp(Obj, Prop, StrToInt(Value));
        break;
    default:
        break;
    }
    return true;
}

bool WriteLine(TStrings* Lines, int Index, const AnsiString& Value)
{
    if (Index >= Lines->Count()) return false;
    // The page list of a tabbed notebook is left alone.
    if (Lines->ClassName() != "TTabPageAccess") Lines->Put(Index, Value);
    return true;
}

bool WriteItemCaption(TCollection* Collection, int Index, const AnsiString& Value)
{
    if (Index >= Collection->Count()) return false;
    TObject* item = Collection->Items(Index);
    if (PPropInfo title = GetPropInfo(item, "Title"); title && title->Kind() == tkClass)
        item = GetObjectProp(item, title);
    if (!item) return false;
    PPropInfo caption = GetPropInfo(item, "Caption");
    if (!caption) caption = GetPropInfo(item, "Text");
    if (!caption) return false;
    SetStrProp(item, caption, Value);
    return true;
}

// --------------------------------------------------------------------- posted languages

// Message 46956 carries a number in LParam; the language name waits here until the
// receiver takes it, or until the receiver is destroyed with the message undelivered.
struct TPostedLanguage {
    TGlotter* Receiver;
    AnsiString Language;
};

std::unordered_map<LPARAM, TPostedLanguage>& PostedLanguages()
{
    static std::unordered_map<LPARAM, TPostedLanguage> posted;
    return posted;
}

void PostLanguage(TGlotter* Receiver, const AnsiString& Language)
{
    static LPARAM lastNumber = 0;
    HWND window = nullptr;
    try {
        window = Receiver->Handle();
    } catch (const Exception&) {
        return; // a component without a parent window cannot be told
    }
    LPARAM number = ++lastNumber;
    PostedLanguages().emplace(number, TPostedLanguage {Receiver, Language});
    if (!PostMessage(window, WM_GLOTTER_TRANSLATE, 0, number)) PostedLanguages().erase(number);
}

bool IsKitDialog(const AnsiString& FormClassName)
{
    return FormClassName == "TLangEditorForm" || FormClassName == "TAddPropertiesForm"
        || FormClassName == "TCopyFromForm" || FormClassName == "TGlotAboutBox";
}

} // namespace

// ---------------------------------------------------------------------------- binding

// The collections whose items are written and read by index, through their caption.
bool TGlotter::IsCaptionCollection(const TObject* Collection)
{
    AnsiString name = Collection->ClassName();
    return name == "TDBGridColumns" || name == "TListColumns" || name == "THeaderSections"
        || name == "TStatusPanels";
}

// NOTE: a form holds objects of few classes, so the answer for the last classes met is
// kept by their dynamic type; a pass over many components asks once per class, not once
// per slot.
TGlotter::THeldKind TGlotter::KindOfHeld(const TObject* Held)
{
    struct TKnown {
        const std::type_info* Type = nullptr;
        THeldKind Kind = hkObject;
    };
    constexpr size_t Remembered = 4;
    thread_local TKnown known[Remembered];
    thread_local size_t nextKnown = 0;
    const std::type_info* type = &typeid(*Held);
    for (const TKnown& entry : known)
        if (entry.Type == type) return entry.Kind;
    THeldKind kind = hkObject;
    if (dynamic_cast<const TStrings*>(Held))
        kind = hkLines;
    else if (dynamic_cast<const TCollection*>(Held))
        kind = IsCaptionCollection(Held) ? hkCaptionItems : hkOtherItems;
    known[nextKnown] = TKnown {type, kind};
    nextKnown = (nextKnown + 1) % Remembered;
    return kind;
}

AnsiString TGlotter::GetFormClassName() const
{
    if (!FOwnerForm) return AnsiString();
    TClass metaClass = FOwnerForm->ClassType();
    while (metaClass->Parent && metaClass->Parent->Name != "TForm")
        metaClass = metaClass->Parent;
    return metaClass->Name;
}

void TGlotter::UpdateObjectNr()
{
    if (!FOwnerForm) return;
    const TSharedString formClassName = GetFormClassName();
    TComponentIndex components(FOwnerForm, nullptr);
    for (PLangText entry : *FLanguages) {
        if (!entry || (entry->Kind != rkProperty && entry->Kind != rkInvalid)) continue;
        if (components.Find(entry->ComponentName)) {
            if (entry->Kind == rkInvalid) entry->Kind = rkProperty;
        } else if (entry->ComponentName != formClassName) {
            entry->Kind = rkInvalid;
        }
    }
}

void TGlotter::UpdateObjects() { BindEntries(nullptr); }

void TGlotter::BindEntries(TComponent* Removed)
{
    FLanguages->Pack();
    if (!FOwnerForm) return;
    const TSharedString formClassName = GetFormClassName();
    TComponentIndex components(FOwnerForm, Removed);
    TPropertyMemo properties;
    for (PLangText entry : *FLanguages) {
        if (entry->Kind == rkLanguage) continue;
        TComponent* instance = nullptr;
        PPropInfo prop = nullptr;
        if (entry->Kind == rkProperty) {
            instance
                = entry->ComponentName == formClassName ? FOwnerForm : components.Find(entry->ComponentName);
            if (instance) prop = properties.Find(instance, entry->PropName);
            if (!instance || (!prop && instance != this)) entry->Kind = rkInvalid;
        }
        if (entry->Kind == rkInvalid) {
            instance = nullptr;
            prop = nullptr;
        }
        entry->Instance = instance;
        entry->PropInfo = prop;
    }
}

void TGlotter::UpdateLanguages()
{
    UpdateObjectNr();
    UpdateObjects();
}

PPropInfo TGlotter::GetSubPropInfo(const PLangText& Entry, TObject*& Obj) const
{
    if (!Entry->PropInfo || Entry->ObjectNr < 0 || Entry->PropInfo->Kind() != tkClass || !Obj) return nullptr;
    constexpr TTypeKinds kinds = tkProperties & ~TypeKinds({tkUnknown});
    int index = 0;
    for (PPropInfo prop : Obj->ClassType()->SortedProperties()) {
        if (!KindIn(prop->Kind(), kinds)) continue;
        if (index == Entry->ObjectNr) return prop;
        ++index;
    }
    return nullptr;
}

bool TGlotter::SetStringOfProp(PLangText& Entry)
{
    if (Entry->IsUserString()) return false;
    TObject* obj = Entry->Instance;
    PPropInfo prop = Entry->PropInfo;
    if (prop && !obj) return false;
    // Most texts hold no reference; they are written as stored, without a copy.
    auto expanded = [this, &Entry](auto write) {
        return Entry->Text.find('&') == AnsiString::npos ? write(Entry->Text)
                                                         : write(GetSubString(Entry->Text));
    };
    try {
        if (prop && Entry->ObjectNr >= 0 && prop->Kind() == tkClass) {
            TObject* held = GetObjectProp(obj, prop);
            if (!held) return false;
            switch (KindOfHeld(held)) {
            case hkLines: {
                auto* lines = static_cast<TStrings*>(held);
                return expanded([&](const AnsiString& V) { return WriteLine(lines, Entry->ObjectNr, V); });
            }
            case hkCaptionItems:
                return WriteItemCaption(static_cast<TCollection*>(held), Entry->ObjectNr, Entry->Text);
            case hkOtherItems:
                return true; // another collection: a class property, nothing to write
            case hkObject:
                break;
            }
            obj = held;
            prop = GetSubPropInfo(Entry, obj);
        }
        if (!prop) return ApplyGlob(Entry);
        return expanded([&](const AnsiString& V) { return WriteValue(obj, prop, V); });
    } catch (const std::exception&) {
        return false;
    }
}

// ------------------------------------------------------------------------ translation

bool TGlotter::Translate(const AnsiString& Language, bool Broadcast)
{
    if (IsBeingDesigned() || Language == FCurrentLanguage || !FOwnerForm) return false;
    ReloadChangedLanguageFile();
    if (OnTranslate) OnTranslate(this, Language);
    bool ok = InternalTranslate(Language);
    if (FUpdateWindowsIni) UpdateWindowsINI();
    SelectLanguageItem(FindLanguage(Language, true));
    UpdateList(true);
    if (Broadcast) PostTranslate(Language);
    if (OnTranslated) OnTranslated(this, Language, ok);
    return ok;
}

void TGlotter::ReloadChangedLanguageFile()
{
    if (FLoading || FLanguageFile.empty() || FileAge(PathName(FLanguageFile)) == FFileAge) return;
    if (UsesLanguageFile())
        LoadFromFile(FLanguageFile, FormSectionName());
    else
        Import(FLanguageFile, FormSectionName(), nullptr);
}

void TGlotter::SelectLanguageItem(int LanguageID)
{
    for (int i = 0; i < Items()->Count(); ++i)
        if (PLangText entry = ItemLanguage(i); entry && entry->LanguageID == LanguageID) {
            SetItemIndex(i);
            return;
        }
}

bool TGlotter::InternalTranslate(const AnsiString& Language)
{
    int id = FindLanguage(Language, true);
    if (IsBeingDesigned() || id == -1) return false;
    if (Language == FCurrentLanguage) return true;
    FCurrentLanguage = Language;
    TScreenCursorScope hourglass(crHourGlass);
    bool failed = false;
    // User strings are done without being written; no fallback entry can match them.
    // The walk of the first pass gathers the fallback's entries, so that a large store
    // is walked once.
    TBorrowedBuffers buffers(FWalkBuffers, smExact);
    TWrittenSlots done(buffers->Others, buffers->Index);
    std::vector<PLangText>& fallback = buffers->Entries;
    const int count = FLanguages->Count();
    for (int i = 0; i < count; ++i) {
        if (i + ScanAhead < count) PrefetchLangText(FLanguages->Items(i + ScanAhead));
        PLangText entry = FLanguages->Items(i);
        if (!entry || entry->Kind != rkProperty || (entry->LanguageID != id && entry->LanguageID != 0))
            continue;
        if (entry->IsUserString()) continue;
        if (entry->LanguageID == 0)
            fallback.push_back(entry);
        else if (SetStringOfProp(entry))
            done.Add(entry);
        else
            failed = true;
    }
    for (size_t i = 0; i < fallback.size(); ++i) {
        if (i + WalkAhead < fallback.size()) PrefetchLangText(fallback[i + WalkAhead]);
        if (done.Contains(*fallback[i])) continue;
        if (!SetStringOfProp(fallback[i])) failed = true;
    }
    return !failed;
}

void TGlotter::PostTranslate(const AnsiString& Language)
{
    if (IsBeingDesigned() || !FOwnerForm || IsKitDialog(GetFormClassName())) return;
    PLangText selected = SelectedLanguage();
    const AnsiString& name = selected ? selected->Text : FCurrentLanguage;
    if (name.empty()) return;
    for (int i = 0; i < Application->ComponentCount(); ++i) {
        auto* form = dynamic_cast<TCustomForm*>(Application->Components(i));
        if (!form) continue;
        for (int j = 0; j < form->ComponentCount(); ++j)
            if (auto* other = dynamic_cast<TGlotter*>(form->Components(j)); other && other != this)
                PostLanguage(other, name);
    }
}

void TGlotter::ReceivePostedLanguage(LPARAM Number)
{
    auto& posted = PostedLanguages();
    auto found = posted.find(Number);
    if (found == posted.end() || found->second.Receiver != this) return;
    AnsiString language = std::move(found->second.Language);
    posted.erase(found);
    Translate(language, false);
}

void TGlotter::ForgetPostedLanguages()
{
    std::erase_if(PostedLanguages(), [this](const auto& posted) { return posted.second.Receiver == this; });
}

void TGlotter::WndProc(TMessage& Message)
{
    if (Message.Msg == WM_GLOTTER_TRANSLATE) ReceivePostedLanguage(Message.LParam);
    inherited::WndProc(Message);
    // The designer's picture of the component always lists the present languages.
    if (Message.Msg == WM_PAINT && IsBeingDesigned() && !HasState(csReading)) {
        UpdateLanguages();
        UpdateList(false);
    }
}
