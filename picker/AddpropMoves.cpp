// TAddPropertiesForm: moving nodes between SrcList and DstList. A moved node
// takes its path with it: its ancestors are made in the target where missing,
// and a source node left without children goes.
#include <unordered_map>

#include "editor/Langedit.h"
#include "engine/Glotter.h"
#include "picker/Addprop.h"
#include "platform/vcl/Outline.h"

void TAddPropertiesForm::ListExchange(TCustomOutline* Target, TCustomOutline* Source, int Index)
{
    // Paths are found through the editor that opened the dialog.
    if (!FEditor || Source->ItemCount() == 0 || Index < 1 || Index > Source->ItemCount()) return;
    TScreenCursorScope busy;
    TOutlineNode* node = Source->Items(Index);
    const int target = CreatePath(Target, node);
    if (node->HasItems()) CopySubProp(Target, Source, target, Index);
    if (FExpanded)
        DstList->FullExpand();
    else
        DstList->FullCollapse();
    ListRemove(Source, Index);
}

int TAddPropertiesForm::CreatePath(TCustomOutline* Target, TOutlineNode* Node)
{
    if (!Node || Node->Level() == 0) return 0;
    const int found = FEditor->DoListContain(Target, Node->FullPath());
    if (found != -1) return found;
    TOutlineNode* parent = Node->Parent();
    const int under = parent && !parent->Text().empty() ? CreatePath(Target, parent) : 0;
    PLangText copy = nullptr;
    if (Node->Data()) copy = FGlotter->CopyLangText(static_cast<PLangText>(Node->Data()));
    try {
        return Target->AddChildObject(under, Node->Text(), copy);
    } catch (...) {
        if (copy) FGlotter->DisposeLangText(copy);
        throw;
    }
}

void TAddPropertiesForm::CopySubProp(
    TCustomOutline* Target, TCustomOutline* Source, int TargetIndex, int SourceIndex)
{
    if (Source->ItemCount() == 0 || SourceIndex < 1 || SourceIndex > Source->ItemCount()) return;
    TOutlineNode* node = Source->Items(SourceIndex);
    if (!node->HasItems()) return;
    // The target node has the source node's path, so a child's path is taken in
    // the target exactly when a child there has its text. Looking the texts up
    // once keeps a move linear in the number of children.
    TOutlineNode* targetNode = Target->Items(TargetIndex);
    std::unordered_map<AnsiString, TOutlineNode*> present;
    for (int i = 0; i < targetNode->ChildCount(); ++i)
        present.emplace(targetNode->Child(i)->Text(), targetNode->Child(i));
    for (int position = 0; position < node->ChildCount(); ++position) {
        TOutlineNode* source = node->Child(position);
        const int child = source->Index();
        auto found = present.find(source->Text());
        int moved = -1;
        if (found == present.end()) {
            moved = Target->AddChildObject(targetNode->Index(), source->Text(), source->Data());
            source->SetData(nullptr); // the entry has moved
            present.emplace(source->Text(), Target->Items(moved));
        } else {
            moved = found->second->Index();
            if (auto* entry = static_cast<PLangText>(source->Data())) {
                source->SetData(nullptr);
                FGlotter->DisposeLangText(entry);
            }
        }
        // Adding to the target renumbers its nodes, never the source's.
        if (source->HasItems()) CopySubProp(Target, Source, moved, child);
    }
}

void TAddPropertiesForm::ListRemove(TCustomOutline* Outline, int Node)
{
    TOutlineNode* node = Outline->Items(Node);
    TOutlineNode* parent = node->Parent();
    DisposeNodeEntry(Outline, Node);
    // The subtree's entries have moved to the other outline (or were disposed of).
    Outline->Delete(Node);
    if (parent && parent->Level() > 0 && !parent->Text().empty() && !parent->HasItems())
        ListRemove(Outline, parent->Index());
}
