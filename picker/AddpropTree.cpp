// TAddPropertiesForm: building SrcList from the form's components, the filter,
// the pseudo-property names and the key list of DstList's paths.
#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "editor/Langedit.h"
#include "engine/Glotter.h"
#include "engine/SortList.h"
#include "picker/Addprop.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Strings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Outline.h"
#include "platform/vcl/StdCtrls.h"

namespace {

bool IsStringKind(TTypeKind Kind) { return Kind == tkString || Kind == tkLString || Kind == tkWString; }

// Sub-properties are numbered over this set, as the engine reads them back.
constexpr TTypeKinds SubPropertyKinds = tkProperties & ~TypeKinds({tkUnknown});

// Reads a property once, so that a getter that raises leaves its property out
// (the engine's own reader turns a failure into an empty text).
void ProbeValue(const TObject* Instance, PPropInfo Prop)
{
    switch (Prop->Kind()) {
    case tkFloat:
        GetFloatProp(Instance, Prop);
        break;
    case tkString:
    case tkLString:
    case tkWString:
        GetStrProp(Instance, Prop);
        break;
    case tkClass:
        GetObjectProp(Instance, Prop);
        break;
    case tkInteger:
    case tkChar:
    case tkEnumeration:
    case tkSet:
    case tkWChar:
        GetOrdProp(Instance, Prop);
        break;
    default:
        break;
    }
}

// The object a class-valued property holds, or nullptr when it holds none or an
// object of a class that the property cannot hold.
TObject* HeldObject(TComponent* Component, PPropInfo Prop)
{
    TObject* held = GetObjectProp(Component, Prop);
    if (!held) return nullptr;
    TClass declared = Prop->PropType ? Prop->PropType->ClassType : nullptr;
    if (declared && !held->InheritsFrom(declared)) return nullptr;
    return held;
}

} // namespace

bool TAddPropertiesForm::ListProperty(const AnsiString& PropName) const
{
    if (PropName.empty()) return false;
    return AllCheckBox->Checked() || (CaptionCheckBox->Checked() && PropName == "Caption")
        || (HintCheckBox->Checked() && PropName == "Hint")
        || (ItemsCheckBox->Checked() && PropName == "Items")
        || (UserCheckBox->Checked() && PropName == FilterName->Text());
}

bool TAddPropertiesForm::ListOwnProperty(TComponent* Component, const AnsiString& PropName)
{
    return !(dynamic_cast<TGlotter*>(Component) && PropName == "Languages");
}

void TAddPropertiesForm::GetPropID(int ID, AnsiString& Name)
{
    static const char* const Whole[]
        = {"CurrencyString", "CurrencyFormat", "NegCurrFormat", "ThousandSeparator", "DecimalSeparator",
            "CurrencyDecimals", "DateSeparator", "ShortDateFormat", "LongDateFormat", "TimeSeparator",
            "TimeAMString", "TimePMString", "ShortTimeFormat", "LongTimeFormat"};
    static const char* const SystemMenu[]
        = {"SystemMenuRestore", "SystemMenuMove", "SystemMenuSize", "SystemMenuMinimize",
            "SystemMenuMaximize", "SystemMenuClose", "SystemMenuTaskList", "SystemMenuNextWindow"};
    if (ID >= 1 && ID <= 14)
        Name = Whole[ID - 1];
    else if (ID >= 15 && ID <= 26)
        Name = "ShortMonthNames" + IntToStr(ID - 14);
    else if (ID >= 27 && ID <= 38)
        Name = "LongMonthNames" + IntToStr(ID - 26);
    else if (ID >= 39 && ID <= 45)
        Name = "ShortDayNames" + IntToStr(ID - 38);
    else if (ID >= 46 && ID <= 52)
        Name = "LongDayNames" + IntToStr(ID - 45);
    else if (ID == 53)
        Name = "UpdateWindowsINI";
    else if (ID >= 54 && ID <= 61)
        Name = SystemMenu[ID - 54];
    else
        Name.clear();
}

void TAddPropertiesForm::UpdateSortList()
{
    if (!SortList) return;
    SortListStale = false;
    SortList->Clear();
    // Nodes come in depth-first order, so a node's parent has its path already.
    const int count = DstList->ItemCount();
    const AnsiString& separator = DstList->ItemSeparator();
    std::vector<std::pair<AnsiString, int>> paths(static_cast<size_t>(count) + 1);
    for (int i = 1; i <= count; ++i) {
        TOutlineNode* node = DstList->Items(i);
        const int parent = node->Parent()->Index();
        AnsiString& path = paths[static_cast<size_t>(i)].first;
        if (parent > 0) path = paths[static_cast<size_t>(parent)].first + separator;
        path += node->Text();
        paths[static_cast<size_t>(i)].second = i;
    }
    // Inserted in order, each path goes to the end of the list instead of moving
    // the ones after it; of equal paths the later node goes first, as Insert puts it.
    std::sort(paths.begin() + 1, paths.end(), [](const auto& A, const auto& B) {
        const int order = A.first.compare(B.first);
        return order != 0 ? order < 0 : A.second > B.second;
    });
    for (size_t i = 1; i < paths.size(); ++i)
        SortList->Insert(paths[i].first, paths[i].second);
}

void TAddPropertiesForm::EnsureSortList()
{
    if (SortListStale) UpdateSortList();
}

bool TAddPropertiesForm::InSortList(const AnsiString& Path) const
{
    int slot = -1;
    return SortList && SortList->Find(Path, slot);
}

void TAddPropertiesForm::DisposeNodeEntry(TCustomOutline* Outline, int Node)
{
    TOutlineNode* node = Outline->Items(Node);
    if (auto* entry = static_cast<PLangText>(node->Data())) {
        node->SetData(nullptr);
        FGlotter->DisposeLangText(entry);
    }
}

void TAddPropertiesForm::DisposeNodes(TCustomOutline* Outline)
{
    if (!FGlotter) return;
    if (FEditor) {
        FEditor->DisposeList(Outline);
        return;
    }
    for (int i = 1; i <= Outline->ItemCount(); ++i)
        DisposeNodeEntry(Outline, i);
}

void TAddPropertiesForm::KeepEntriesForReuse(TCustomOutline* Outline)
{
    const int count = Outline->ItemCount();
    FSpareEntries.reserve(FSpareEntries.size() + static_cast<size_t>(count));
    // Last node first: NewEntry takes from the back, so a rebuild of the same
    // tree gets each node's entry back with the names it holds already.
    for (int i = count; i >= 1; --i) {
        TOutlineNode* node = Outline->Items(i);
        auto* entry = static_cast<PLangText>(node->Data());
        if (!entry) continue;
        node->SetData(nullptr);
        // Entries that own more than their fields go the usual way.
        if (entry->Kind == rkLanguage || entry->Icon)
            FGlotter->DisposeLangText(entry);
        else
            FSpareEntries.push_back(entry);
    }
}

PLangText TAddPropertiesForm::NewEntry()
{
    PLangText entry = nullptr;
    if (FSpareEntries.empty()) {
        FGlotter->MakeNew(entry);
        return entry;
    }
    // The names and the text are assigned by the caller; keeping them until then
    // spares their reference counts when they come out the same.
    entry = FSpareEntries.back();
    FSpareEntries.pop_back();
    entry->Kind = rkLanguage;
    entry->LanguageID = -1;
    entry->ObjectNr = -1;
    entry->Instance = nullptr;
    entry->PropInfo = nullptr;
    return entry;
}

void TAddPropertiesForm::DisposeSpareEntries()
{
    for (PLangText entry : FSpareEntries)
        FGlotter->DisposeLangText(entry);
    FSpareEntries.clear();
}

void TAddPropertiesForm::CreatePropertyList()
{
    if (Initializing || !FGlotter) return;
    TScreenCursorScope busy;
    SrcList->BeginUpdate();
    DstList->BeginUpdate();
    bool built = false;
    try {
        built = FillSourceList();
    } catch (...) {
        SrcList->EndUpdate();
        DstList->EndUpdate();
        throw;
    }
    SrcList->EndUpdate();
    DstList->EndUpdate();
    if (!built) return;
    SrcListClick(this);
    DstListClick(this);
}

bool TAddPropertiesForm::FillSourceList()
{
    const int id = FGlotter->FindLanguage(FLanguageName, true);
    if (id == -1) return false;
    // The old tree's entries are refilled for the new one instead of being freed
    // and made again; those left over go at the end.
    KeepEntriesForReuse(SrcList);
    struct TSpareEntries {
        TAddPropertiesForm* Form;
        ~TSpareEntries() { Form->DisposeSpareEntries(); }
    } spare {this};
    SrcList->Clear();
    FClassProperties.clear();

    TComponent* form = FGlotter->Owner();
    if (!form) return true;
    const AnsiString& separator = SrcList->ItemSeparator();
    // Top-level nodes by their text: nodes are only appended, and only the last
    // one is ever deleted again, so the indices stay right. The map is kept from
    // one fill to the next, with its buckets.
    std::unordered_map<AnsiString, int>& topLevel = FTopLevel;
    topLevel.clear();

    auto addTopLevel = [&](const AnsiString& Text, TComponent* Instance, const AnsiString& Value) {
        PLangText entry = NewEntry();
        entry->PropName.clear();
        entry->Kind = rkProperty;
        entry->LanguageID = id;
        TGlotter::AssignString(entry->ComponentName, Text);
        entry->Instance = Instance;
        TGlotter::AssignString(entry->Text, Value);
        try {
            return SrcList->AddObject(0, Text, entry);
        } catch (...) {
            FGlotter->DisposeLangText(entry);
            throw;
        }
    };
    auto list = [&](const AnsiString& Text, TComponent* Instance, const AnsiString& Value) {
        // A name holding the separator could never be found again by its path.
        if (Text.empty() || Text.find(separator) != AnsiString::npos) return;
        auto found = topLevel.find(Text);
        const bool added = found == topLevel.end();
        const int node = added ? addTopLevel(Text, Instance, Value) : found->second;
        PropertyInsert(node, SrcList, Instance, id);
        if (SrcList->Items(node)->HasItems()) {
            topLevel.emplace(Text, node);
            return;
        }
        DisposeNodeEntry(SrcList, node);
        SrcList->Delete(node);
        topLevel.erase(Text);
    };

    AnsiString caption;
    if (auto* control = dynamic_cast<TControl*>(form)) caption = control->Caption();
    list(form->ClassName(), form, caption);
    for (int i = 0; i < form->ComponentCount(); ++i) {
        TComponent* component = form->Components(i);
        if (!component || dynamic_cast<TMenu*>(component)) continue;
        list(component->Name(), component, component->ClassName());
    }
    topLevel.clear();
    return true;
}

void TAddPropertiesForm::PropertyInsert(
    int Index, TCustomOutline* Outline, TComponent* Component, int LanguageID)
{
    EnsureSortList();
    TOutlineNode* head = Outline->Items(Index);
    const AnsiString prefix = head->Text() + Outline->ItemSeparator();
    const bool chosenAny = SortList && SortList->Count() > 0;
    const TSharedString component = ComponentNameOf(head);
    auto offer = [&](const AnsiString& Text, const TSharedString& PropName, PPropInfo PropInfo, int ObjectNr,
                     const AnsiString* Value) {
        if (chosenAny && InSortList(prefix + Text)) return;
        AddChildEntry(
            Index, Outline, Component, LanguageID, Text, {component, PropName, PropInfo, ObjectNr, Value});
    };

    if (Component == FGlotter) {
        AnsiString name;
        for (int id = 1; id <= 61; ++id) {
            GetPropID(id, name);
            offer(name, TSharedString(name), nullptr, -1, nullptr);
        }
    }
    const bool isGlotter = dynamic_cast<TGlotter*>(Component) != nullptr;
    const TClassProperties& properties = PropertiesOf(Component->ClassType());
    for (size_t i = 0; i < properties.List.size(); ++i) {
        PPropInfo prop = properties.List[i];
        const TSharedString& shared = properties.Names[i];
        const AnsiString& name = prop->Name;
        if (!ListProperty(name) || (isGlotter && name == "Languages")) continue;
        if (IsStringKind(prop->Kind())) {
            // The text of a string property is its value, so it is read once.
            AnsiString value;
            try {
                value = GetStrProp(Component, prop);
            } catch (const std::exception&) {
                continue;
            }
            offer(name, shared, prop, -1, &value);
            continue;
        }
        try {
            ProbeValue(Component, prop);
        } catch (const std::exception&) {
            continue;
        }
        if (prop->Kind() != tkClass) {
            offer(name, shared, prop, -1, nullptr);
            continue;
        }
        TObject* held = nullptr;
        try {
            held = HeldObject(Component, prop);
        } catch (const std::exception&) {
            continue;
        }
        if (!held) continue;
        int items = -1;
        if (auto* lines = dynamic_cast<TStrings*>(held))
            items = lines->Count();
        else if (auto* collection = dynamic_cast<TCollection*>(held))
            items = collection->Count();
        if (items >= 0) {
            for (int j = 0; j < items; ++j)
                offer(name + " " + IntToStr(j), shared, prop, j, nullptr);
            continue;
        }
        int j = 0;
        for (PPropInfo sub : GetPropList(held->ClassType(), SubPropertyKinds)) {
            try {
                ProbeValue(held, sub);
                offer(name + "." + sub->Name, shared, prop, j, nullptr);
            } catch (const std::exception&) {
            }
            ++j;
        }
    }
}

TSharedString TAddPropertiesForm::ComponentNameOf(TOutlineNode* Head)
{
    // The head's own entry names the component already; sharing it spares a
    // lookup of the name for every property.
    const auto* entry = static_cast<PLangText>(Head->Data());
    if (entry && entry->ComponentName == Head->Text()) return entry->ComponentName;
    TSharedString name;
    TGlotter::AssignString(name, Head->Text());
    return name;
}

const TAddPropertiesForm::TClassProperties& TAddPropertiesForm::PropertiesOf(TClass Class)
{
    auto found = FClassProperties.find(Class);
    if (found != FClassProperties.end()) return found->second;
    TClassProperties properties;
    properties.List = GetPropList(Class, tkProperties);
    for (PPropInfo prop : properties.List) {
        TSharedString name;
        TGlotter::AssignString(name, prop->Name);
        properties.Names.push_back(std::move(name));
    }
    return FClassProperties.emplace(Class, std::move(properties)).first->second;
}

void TAddPropertiesForm::AddChildEntry(int Index, TCustomOutline* Outline, TComponent* Component,
    int LanguageID, const AnsiString& Text, const TChildEntry& Child)
{
    PLangText entry = NewEntry();
    try {
        entry->Kind = rkProperty;
        entry->LanguageID = LanguageID;
        entry->ComponentName = Child.ComponentName;
        entry->Instance = Component;
        entry->PropName = Child.PropName;
        entry->PropInfo = Child.PropInfo;
        entry->ObjectNr = Child.ObjectNr;
        TGlotter::AssignString(entry->Text, Child.Value ? *Child.Value : FGlotter->GetStringOfProp(entry));
        Outline->AddChildObject(Index, Text, entry);
    } catch (const std::exception&) {
        FGlotter->DisposeLangText(entry);
    }
}
