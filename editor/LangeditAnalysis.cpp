// TLangEditorForm: the used-property analysis. It turns the flat store into the
// two-level outline of components and properties, finds outline nodes by path,
// releases the entry copies of an outline, and decides whether a new text suits
// the property it is meant for.
#include <cstring>
#include <unordered_map>

#include "editor/Langedit.h"
#include "editor/PropValueCheck.h"
#include "engine/Glotter.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Strings.h"
#include "platform/rtl/AnsiStrings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Outline.h"

namespace {

constexpr const char* InvalidMark = "???? ";

// The object a class-valued property of Entry holds; nullptr when none can be read.
TObject* HeldObject(const TLangText& Entry)
{
    if (!Entry.Instance || !Entry.PropInfo || Entry.PropInfo->Kind() != tkClass) return nullptr;
    return GetObjectProp(Entry.Instance, Entry.PropInfo);
}

// What DoListContain answers for a component name, kept as the outline is filled:
// the first node whose text matches ignoring case, when it is a top-level node of
// exactly that text. It holds while every node is appended at the end; a child
// added to an earlier component renumbers the nodes after it, and from then on
// the outline is searched.
class TComponentNodes {
public:
    explicit TComponentNodes(TCustomOutline* Outline)
        : FOutline(Outline)
    {
    }
    bool Valid() const { return FValid; }
    int Find(const AnsiString& Component) const
    {
        auto first = FFirst.find(AnsiFoldCase(Component));
        if (first == FFirst.end()) return -1;
        TOutlineNode* node = FOutline->Items(first->second);
        return node->Level() == 1 && node->Text() == Component ? first->second : -1;
    }
    void Added(int Index, const AnsiString& Text)
    {
        if (Index != FOutline->ItemCount()) FValid = false;
        if (FValid) FFirst.emplace(AnsiFoldCase(Text), Index);
    }

private:
    TCustomOutline* FOutline;
    std::unordered_map<AnsiString, int> FFirst;
    bool FValid = true;
};

} // namespace

AnsiString TLangEditorForm::PropertyNodeText(TLangText* Entry)
{
    if (Entry->ObjectNr < 0) return Entry->PropName;
    const AnsiString numbered = AnsiString(Entry->PropName) + " " + IntToStr(Entry->ObjectNr);
    if (!Entry->PropInfo || Entry->PropInfo->Kind() != tkClass || !Entry->Instance) return numbered;
    TObject* held = HeldObject(*Entry);
    if (!held) throw Exception("No object in " + AnsiString(Entry->PropName));
    if (IsListOrCollection(held)) return numbered;
    PPropInfo sub = FGlotter->GetSubPropInfo(Entry, held);
    if (!sub)
        throw Exception(
            "No sub-property " + IntToStr(Entry->ObjectNr) + " in " + AnsiString(Entry->PropName));
    return AnsiString(Entry->PropName) + "." + sub->Name;
}

bool TLangEditorForm::AddUsedProp(TCustomOutline*& Outline, const AnsiString& LanguageName, bool CopyEntries)
{
    TScreenCursorScope busy;
    bool result = false;
    if (CopyEntries) DisposeList(Outline);
    Outline->Clear();
    if (!FGlotter) return false;
    const int id = FGlotter->FindLanguage(LanguageName, true);
    if (id == -1) return false;
    TLangTextList* store = FGlotter->Languages();
    TComponentNodes components(Outline);
    // The view is rebuilt once, not for every node.
    struct TUpdate {
        TCustomOutline* Outline;
        ~TUpdate() { Outline->EndUpdate(); }
    } update {Outline};
    Outline->BeginUpdate();
    for (int i = 0; i < store->Count(); ++i) {
        PLangText entry = store->Items(i);
        PLangText copy = nullptr;
        bool held = false;
        try {
            if (!entry) continue;
            if ((entry->Kind == rkProperty || entry->Kind == rkInvalid) && entry->LanguageID == id
                && (id != 0 || entry->IsUserString())) {
                if (CopyEntries) copy = FGlotter->CopyLangText(entry);
                PLangText data = CopyEntries ? copy : entry;
                AnsiString component = entry->ComponentName;
                if (entry->Kind == rkInvalid) component = InvalidMark + component;
                const bool indexed
                    = components.Valid() && component.find(Outline->ItemSeparator()) == AnsiString::npos;
                int parent = indexed ? components.Find(component) : DoListContain(Outline, component);
                bool justAdded = parent == -1;
                if (justAdded) {
                    parent = Outline->AddObject(0, component, data);
                    held = true;
                    components.Added(parent, component);
                }
                const AnsiString property = PropertyNodeText(entry);
                if (CopyEntries && justAdded) {
                    PLangText further = FGlotter->CopyLangText(entry);
                    try {
                        components.Added(Outline->AddChildObject(parent, property, further), property);
                    } catch (...) {
                        FGlotter->DisposeLangText(further);
                        throw;
                    }
                } else {
                    components.Added(Outline->AddChildObject(parent, property, data), property);
                    held = true;
                }
            }
            result = true;
        } catch (const std::exception&) {
            if (copy && !held) FGlotter->DisposeLangText(copy);
        }
    }
    return result;
}

int TLangEditorForm::DoListContain(TCustomOutline*& Outline, const AnsiString& Path)
{
    const int count = Outline->ItemCount();
    if (count == 0) return -1;
    const size_t cut = Path.find(Outline->ItemSeparator());
    const AnsiString head = cut == AnsiString::npos ? Path : Path.substr(0, cut);
    const int start = Outline->GetTextItem(head);
    if (start == -1) return -1;
    TOutlineNode* startNode = Outline->Items(start);
    for (int i = start; i <= count; ++i) {
        TOutlineNode* node = Outline->Items(i);
        if (i > start && node->Parent() != startNode) break;
        if (node->FullPath() == Path) return i;
    }
    return -1;
}

void TLangEditorForm::DisposeList(TCustomOutline*& Outline)
{
    const int count = Outline->ItemCount();
    for (int i = 1; i <= count; ++i) {
        TOutlineNode* node = Outline->Items(i);
        if (!node->Data()) continue;
        PLangText entry = static_cast<PLangText>(node->Data());
        try {
            FGlotter->DisposeLangText(entry);
        } catch (const std::exception&) {
        }
        node->SetData(nullptr);
    }
}

bool TLangEditorForm::CanChangeProp(TLangText*& Entry, const AnsiString& Value)
{
    return Entry && PropValueFault(FGlotter, Entry, Value).empty();
}
