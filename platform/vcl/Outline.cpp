/*
 * Implements an outline control as a tree under a hidden root, with two lists rebuilt on demand:
 * FFlat holds the nodes in depth-first order and gives item indexes, and FRows holds those not
 * hidden by a collapsed ancestor. Edits extend or invalidate these lists and then call Changed,
 * which waits while an update is open. The root has index 0, so items start at 1, while
 * TOutlineStrings shows item i + 1 as line i. Keys and mouse change the selection or expansion,
 * and Paint draws rows from the top item down.
 */
#include "platform/vcl/Outline.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstddef>

#include "platform/classes/Strings.h"
#include "platform/graphics/Graphics.h"
#include "platform/rtl/AnsiStrings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

// The lines of an outline: a view of its nodes, one line per node.
class TOutlineStrings : public TStrings {
    GLOTTER_CLASS(TOutlineStrings, TStrings)
public:
    explicit TOutlineStrings(TCustomOutline* AOutline)
        : FOutline(AOutline)
    {
    }

    int Count() const override { return FOutline->ItemCount(); }
    AnsiString Get(int Index) const override;
    void Put(int Index, const AnsiString& S) override;
    void Insert(int Index, const AnsiString& S) override;
    void Delete(int Index) override;
    void Clear() override { FOutline->Clear(); }

protected:
    void SetUpdateState(bool Updating) override;

private:
    void CheckLine(int Index) const;

    // Not owned. The outline owns this object through FLines.
    TCustomOutline* FOutline;
};

GLOTTER_REGISTER_CLASS(TOutlineStrings) { }

GLOTTER_REGISTER_CLASS(TOutlineNode) { }

GLOTTER_REGISTER_CLASS(TCustomOutline) { }

// Values set through these properties pass through the ordinary setters, so their checks apply,
// such as the refusal of an item height below 1.
GLOTTER_REGISTER_CLASS(TOutline)
{
    c.Property("Lines", &TCustomOutline::Lines, &TCustomOutline::SetLines);
    c.Property("OutlineStyle", &TCustomOutline::OutlineStyle, &TCustomOutline::SetOutlineStyle)
        .Default(osTreePictureText);
    c.Property("OnExpand", &TCustomOutline::OnExpand);
    c.Property("OnCollapse", &TCustomOutline::OnCollapse);
    c.Property("Options", &TCustomOutline::Options, &TCustomOutline::SetOptions)
        .Default(TOutlineOptions {ooDrawTreeRoot, ooDrawFocusRect});
    c.Property("Style", &TCustomOutline::Style, &TCustomOutline::SetStyle).Default(otStandard);
    c.Property("ItemHeight", &TCustomOutline::ItemHeight, &TCustomOutline::SetItemHeight).Default(16);
    c.Property("OnDrawItem", &TCustomOutline::OnDrawItem);
    c.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
    PublishStateProperties(c);
    PublishFontProperties(c);
    PublishColorProperties(c, clWindow, false);
    PublishTabProperties(c, true);
    c.Property("BorderStyle", &TCustomOutline::BorderStyle, &TCustomOutline::SetBorderStyle)
        .Type(BorderStyleTypeInfo())
        .Default(bsSingle);
    c.Property("ItemSeparator", &TCustomOutline::ItemSeparator, &TCustomOutline::SetItemSeparator)
        .Stored(&TCustomOutline::IsItemSeparatorStored);
    c.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
    c.Property("ScrollBars", &TCustomOutline::ScrollBars, &TCustomOutline::SetScrollBars).Default(ssBoth);
    c.Property("OnClick", &TControl::OnClick);
    c.Property("OnDblClick", &TControl::OnDblClick);
    PublishDragEvents(c);
    PublishFocusEvents(c);
    PublishKeyEvents(c);
    PublishMouseEvents(c);
}

namespace {

// In pixels. With the margin of 2 that DrawItem adds, level 1 starts at 2, level 2 at 18 and level
// 3 at 34.
constexpr int LevelIndent = 16;
constexpr int MarkerWidth = 12;

// The keypad's plus and minus keys, which expand and collapse the selected node.
constexpr WORD VkAdd = 0x6B;
constexpr WORD VkSubtract = 0x6D;

// Serves item indexes, child positions and line numbers alike. Being noreturn, it lets callers use
// the checked value straight afterwards.
[[noreturn]] void IndexError(int Index)
{
    throw EOutlineError("Invalid outline index (" + IntToStr(Index) + ")");
}

// Leading blanks and tabs, one level each.
size_t LeadingIndent(const AnsiString& Line)
{
    size_t count = 0;
    while (count < Line.size() && (Line[count] == ' ' || Line[count] == '\t'))
        ++count;
    return count;
}

// A node belongs to its own subtree, and a null Node belongs to none.
bool IsInSubtree(const TOutlineNode* Node, const TOutlineNode* Top)
{
    for (; Node; Node = Node->Parent())
        if (Node == Top) return true;
    return false;
}

} // namespace

// ------------------------------------------------------------------ TOutlineNode

TOutlineNode::TOutlineNode(
    TCustomOutline* AOutline, TOutlineNode* AParent, const AnsiString& AText, void* AData)
    : FOutline(AOutline)
    , FParent(AParent)
    , FText(AText)
    , FData(AData)
{
}

// Does not free the children. FreeSubtree collects them before it disposes of a node.
TOutlineNode::~TOutlineNode() = default;

void TOutlineNode::SetText(const AnsiString& Value)
{
    // Text affects neither numbering nor rows, so a change only has to be reported to the view.
    if (FText == Value) return;
    FText = Value;
    FOutline->Changed();
}

int TOutlineNode::Index() const
{
    // Edits may leave FIndex stale, so it is brought up to date before being read. An index
    // obtained earlier may name another node after an edit.
    FOutline->EnsureIndexed();
    return FIndex;
}

int TOutlineNode::Level() const
{
    // The root comes out as 0 and top-level items as 1.
    int level = 0;
    for (const TOutlineNode* node = FParent; node; node = node->FParent)
        ++level;
    return level;
}

// Position counts from 0 among this node's children and is not an outline index.
TOutlineNode* TOutlineNode::Child(int Position) const
{
    if (Position < 0 || Position >= ChildCount()) IndexError(Position);
    return FChildren[static_cast<size_t>(Position)];
}

void TOutlineNode::SetExpanded(bool Value)
{
    // The root has no parent and ignores the call, so it stays expanded and top-level items cannot
    // be hidden.
    if (FExpanded == Value || !FParent) return;
    FExpanded = Value;
    FOutline->NodeExpandedChanged(this);
}

void TOutlineNode::FullExpand()
{
    FOutline->BeginUpdate();
    // A local stack, not the outline's FPending: expanding a node may ask for an index, and the
    // renumbering would overwrite FPending. Using no recursion also keeps deep trees off the call
    // stack.
    std::vector<TOutlineNode*> pending {this};
    while (!pending.empty()) {
        TOutlineNode* node = pending.back();
        pending.pop_back();
        if (node->HasItems()) node->Expand();
        pending.insert(pending.end(), node->FChildren.begin(), node->FChildren.end());
    }
    FOutline->EndUpdate();
}

bool TOutlineNode::IsVisible() const
{
    // Stops short of the root. The node's own expansion does not matter, only that of its
    // ancestors.
    for (const TOutlineNode* node = FParent; node && node->FParent; node = node->FParent)
        if (!node->FExpanded) return false;
    return true;
}

AnsiString TOutlineNode::FullPath() const
{
    // Collected from the node upwards and joined in reverse, so B under A with separator "/" gives
    // "A/B". The root is left out and its own path is empty.
    std::vector<const TOutlineNode*> chain;
    for (const TOutlineNode* node = this; node->FParent; node = node->FParent)
        chain.push_back(node);
    AnsiString path;
    for (auto node = chain.rbegin(); node != chain.rend(); ++node) {
        if (node != chain.rbegin()) path += FOutline->ItemSeparator();
        path += (*node)->FText;
    }
    return path;
}

int TOutlineNode::TopItem() const
{
    if (!FParent) return 0;
    const TOutlineNode* node = this;
    // Climbs until the parent is the root, which leaves the top-level ancestor, or the node itself
    // if it is at level 1.
    while (node->FParent->FParent)
        node = node->FParent;
    return node->Index();
}

// The absence of children is reported as -1, because 0 is the root's index.
int TOutlineNode::GetFirstChild() const { return FChildren.empty() ? -1 : FChildren.front()->Index(); }

int TOutlineNode::GetLastChild() const { return FChildren.empty() ? -1 : FChildren.back()->Index(); }

int TOutlineNode::PositionOfChild(int Value) const
{
    // Children are numbered in increasing order, so a binary search keeps a walk
    // over many children linear.
    FOutline->EnsureIndexed();
    auto found = std::lower_bound(FChildren.begin(), FChildren.end(), Value,
        [](const TOutlineNode* Child, int Index) { return Child->FIndex < Index; });
    // The search stops at the first child not below Value, so equality must be checked: among
    // children 2, 5 and 9, Value 4 stops at 5 and gives -1.
    if (found == FChildren.end() || (*found)->FIndex != Value) return -1;
    return static_cast<int>(found - FChildren.begin());
}

int TOutlineNode::GetNextChild(int Value) const
{
    int position = PositionOfChild(Value);
    // Covers both an index that is not a child and the last child, which has no successor.
    if (position < 0 || position + 1 >= ChildCount()) return -1;
    return FChildren[static_cast<size_t>(position) + 1]->Index();
}

int TOutlineNode::GetPrevChild(int Value) const
{
    int position = PositionOfChild(Value);
    if (position <= 0) return -1;
    return FChildren[static_cast<size_t>(position) - 1]->Index();
}

// ---------------------------------------------------------------- TOutlineStrings

AnsiString TOutlineStrings::Get(int Index) const
{
    CheckLine(Index);
    TOutlineNode* node = FOutline->Items(Index + 1);
    // One tab per level below the first, so a level 3 node gets two. The level is at least 1 here,
    // since line numbers cannot reach the root.
    return AnsiString(static_cast<size_t>(node->Level() - 1), '\t') + node->Text();
}

void TOutlineStrings::Put(int Index, const AnsiString& S)
{
    CheckLine(Index);
    // Only the text is replaced. The indent of S is dropped and the node keeps its level.
    FOutline->Items(Index + 1)->SetText(S.substr(LeadingIndent(S)));
}

void TOutlineStrings::Insert(int Index, const AnsiString& S)
{
    // Index may equal Count, which appends.
    if (Index < 0 || Index > Count()) IndexError(Index);
    FOutline->InsertLine(Index, S);
}

void TOutlineStrings::Delete(int Index)
{
    CheckLine(Index);
    // The node's descendants go with it, so the count may fall by more than one.
    FOutline->Delete(Index + 1);
}

// Passes a batch of line edits on to the outline's update counter, so the view is told once at its
// end.
void TOutlineStrings::SetUpdateState(bool Updating)
{
    if (Updating)
        FOutline->BeginUpdate();
    else
        FOutline->EndUpdate();
}

void TOutlineStrings::CheckLine(int Index) const
{
    if (Index < 0 || Index >= Count()) IndexError(Index);
}

// -------------------------------------------------------------- TCustomOutline

// Nodes come in blocks and go back to a free list: a large tree is built and
// cleared again without a heap call per node. Free slots are poisoned for the
// address sanitizer, so a node used after its deletion is still reported.
struct TCustomOutline::TNodePool {
    static constexpr size_t BlockNodes = 256;

    // Blocks owns the memory and Free points into it. Blocks are kept until the pool goes, even
    // when all their slots are free.
    std::vector<std::unique_ptr<std::byte[]>> Blocks;
    std::vector<void*> Free;

    TNodePool() = default;
    TNodePool(const TNodePool&) = delete;
    TNodePool& operator=(const TNodePool&) = delete;
    // Runs before the blocks are released, so their memory returns to the heap unpoisoned. It
    // destroys no nodes; the outline must have disposed of them already.
    ~TNodePool()
    {
        for (auto& block : Blocks)
            ASAN_UNPOISON_MEMORY_REGION(block.get(), BlockNodes * sizeof(TOutlineNode));
    }

    void* Take()
    {
        if (Free.empty()) Grow();
        void* slot = Free.back();
        Free.pop_back();
        ASAN_UNPOISON_MEMORY_REGION(slot, sizeof(TOutlineNode));
        return slot;
    }
    // The node in the slot must be destroyed beforehand, because its memory may not be touched
    // once poisoned.
    void Give(void* Slot)
    {
        ASAN_POISON_MEMORY_REGION(Slot, sizeof(TOutlineNode));
        Free.push_back(Slot);
    }

private:
    void Grow()
    {
        Blocks.emplace_back(new std::byte[BlockNodes * sizeof(TOutlineNode)]);
        std::byte* block = Blocks.back().get();
        Free.reserve(Free.size() + BlockNodes);
        // Filled from the last slot to the first. Take pops from the back, so a new block is
        // handed out in ascending address order.
        for (size_t i = BlockNodes; i-- > 0;)
            Give(block + i * sizeof(TOutlineNode));
    }
};

TOutlineNode* TCustomOutline::NewNode(TOutlineNode* Parent, const AnsiString& Text, void* Data)
{
    void* slot = FPool->Take();
    // Copying the text can throw, and placement new does not return the slot by itself.
    try {
        return new (slot) TOutlineNode(this, Parent, Text, Data);
    } catch (...) {
        FPool->Give(slot);
        throw;
    }
}

void TCustomOutline::DisposeNode(TOutlineNode* Node)
{
    Node->~TOutlineNode();
    FPool->Give(Node);
}

TCustomOutline::TCustomOutline(TComponent* AOwner)
    : TCustomControl(AOwner)
    , FPool(std::make_unique<TNodePool>())
    , FRoot(NewNode(nullptr, AnsiString(), nullptr))
    , FLines(std::make_unique<TOutlineStrings>(this))
{
    // AttachNode checks the parent's expansion before refreshing the rows, so new top-level items
    // depend on this.
    FRoot->FExpanded = true;
    FFlat.push_back(FRoot);
    SetControlStyle({csCaptureMouse, csOpaque, csDoubleClicks});
    SetBounds(0, 0, 121, 97);
    SetColor(clWindow);
    SetTabStop(true);
}

// The tree is freed here, while the pool and the FPending stack it needs still exist.
TCustomOutline::~TCustomOutline() { FreeSubtree(FRoot); }

// Does not unlink Node from its parent; the caller takes care of that.
void TCustomOutline::FreeSubtree(TOutlineNode* Node)
{
    // FPending is a scratch stack shared with the two list builders, which saves allocations.
    // Nothing inside such a loop may start another of these walks.
    std::vector<TOutlineNode*>& pending = FPending;
    pending.assign(1, Node);
    while (!pending.empty()) {
        TOutlineNode* node = pending.back();
        pending.pop_back();
        // The children must be copied out first, as the list goes away with the node.
        pending.insert(pending.end(), node->FChildren.begin(), node->FChildren.end());
        DisposeNode(node);
    }
}

int TCustomOutline::ItemCount() const
{
    EnsureIndexed();
    // The root is in FFlat but is not an item.
    return static_cast<int>(FFlat.size()) - 1;
}

void TCustomOutline::CheckIndex(int Index) const
{
    // Index 0 is accepted and means the root. Callers that cannot work on it check for it
    // themselves.
    if (Index < 0 || Index > ItemCount()) IndexError(Index);
}

TOutlineNode* TCustomOutline::NodeAt(int Index) const
{
    CheckIndex(Index);
    return FFlat[static_cast<size_t>(Index)];
}

TOutlineNode* TCustomOutline::Items(int Index) const { return NodeAt(Index); }

void TCustomOutline::EnsureIndexed() const
{
    if (FIndexed) return;
    FFlat.clear();
    std::vector<TOutlineNode*>& pending = FPending;
    pending.assign(1, FRoot);
    while (!pending.empty()) {
        TOutlineNode* node = pending.back();
        pending.pop_back();
        node->FIndex = static_cast<int>(FFlat.size());
        FFlat.push_back(node);
        // Pushed in reverse so that the first child is popped first. A with child A1, followed by
        // B, is numbered A 1, A1 2, B 3.
        pending.insert(pending.end(), node->FChildren.rbegin(), node->FChildren.rend());
    }
    FIndexed = true;
}

void TCustomOutline::EnsureRows() const
{
    if (FRowsValid) return;
    FRows.clear();
    std::vector<TOutlineNode*>& pending = FPending;
    // Starts from the root's children, so the root never becomes a row.
    pending.assign(FRoot->FChildren.rbegin(), FRoot->FChildren.rend());
    while (!pending.empty()) {
        TOutlineNode* node = pending.back();
        pending.pop_back();
        FRows.push_back(node);
        // A collapsed node gets its row, but nothing below it is visited.
        if (node->FExpanded) pending.insert(pending.end(), node->FChildren.rbegin(), node->FChildren.rend());
    }
    FRowsValid = true;
}

// A node added as the last child of Parent comes last in depth-first order when
// Parent is the last node or one of its ancestors; the numbering then stays.
bool TCustomOutline::AppendsAtEnd(const TOutlineNode* Parent) const
{
    // FIndexed is tested first because a stale FFlat may still hold nodes already freed.
    return FIndexed && IsInSubtree(FFlat.back(), Parent);
}

int TCustomOutline::AttachNode(TOutlineNode* Parent, int Position, const AnsiString& Text, void* Data)
{
    // Has to be worked out before the insertion, which changes the child count.
    bool atEnd = Position == Parent->ChildCount() && AppendsAtEnd(Parent);
    TOutlineNode* node = NewNode(Parent, Text, Data);
    // Until the parent's list holds the node nothing else refers to it, so a failed insertion must
    // dispose of it.
    try {
        Parent->FChildren.insert(Parent->FChildren.begin() + Position, node);
    } catch (...) {
        DisposeNode(node);
        throw;
    }
    // Extending the list in place means a tree built in reading order is not renumbered for each
    // node.
    if (atEnd) {
        node->FIndex = static_cast<int>(FFlat.size());
        FFlat.push_back(node);
    } else {
        FIndexed = false;
    }
    // Children of a hidden or collapsed parent have no rows, so the row list stays valid.
    if (Parent->IsVisible() && Parent->FExpanded) FRowsValid = false;
    Changed();
    return node->Index();
}

int TCustomOutline::Add(int Index, const AnsiString& Text) { return AddObject(Index, Text, nullptr); }

int TCustomOutline::AddObject(int Index, const AnsiString& Text, void* Data)
{
    // The new node becomes the last sibling of the item at Index, not the one right after it.
    // Index 0 adds at the top level.
    TOutlineNode* parent = Index == 0 ? FRoot : NodeAt(Index)->FParent;
    return AttachNode(parent, parent->ChildCount(), Text, Data);
}

int TCustomOutline::AddChild(int Index, const AnsiString& Text)
{
    return AddChildObject(Index, Text, nullptr);
}

int TCustomOutline::AddChildObject(int Index, const AnsiString& Text, void* Data)
{
    TOutlineNode* parent = NodeAt(Index);
    return AttachNode(parent, parent->ChildCount(), Text, Data);
}

int TCustomOutline::Insert(int Index, const AnsiString& Text) { return InsertObject(Index, Text, nullptr); }

int TCustomOutline::InsertObject(int Index, const AnsiString& Text, void* Data)
{
    // The root has no siblings to insert before, so index 0 appends at the top level.
    if (Index == 0) return AttachNode(FRoot, FRoot->ChildCount(), Text, Data);
    TOutlineNode* before = NodeAt(Index);
    TOutlineNode* parent = before->FParent;
    auto position
        = std::find(parent->FChildren.begin(), parent->FChildren.end(), before) - parent->FChildren.begin();
    return AttachNode(parent, static_cast<int>(position), Text, Data);
}

void TCustomOutline::Delete(int Index)
{
    if (Index == 0) IndexError(Index);
    TOutlineNode* node = NodeAt(Index);
    int selectedRow = -1;
    if (FSelected && IsInSubtree(FSelected, node)) {
        // The row has to be looked up while the node is still in the tree.
        selectedRow = RowOfItem(FSelected->Index());
        FSelected = nullptr;
    }
    // Without a top item the view starts at the first row again.
    if (FTop && IsInSubtree(FTop, node)) FTop = nullptr;
    auto& siblings = node->FParent->FChildren;
    // Unlinked before it is freed, so the parent does not keep a dangling pointer.
    siblings.erase(std::find(siblings.begin(), siblings.end(), node));
    FreeSubtree(node);
    FIndexed = false;
    FRowsValid = false;
    // The row that showed the deleted node now shows what followed it.
    if (selectedRow >= 0) {
        EnsureRows();
        // With rows A, B and C, deleting a selected C on row 2 leaves two rows, and min(2, 1)
        // selects B.
        if (!FRows.empty()) FSelected = FRows[std::min(static_cast<size_t>(selectedRow), FRows.size() - 1)];
    }
    Changed();
}

void TCustomOutline::Clear()
{
    // FreeSubtree leaves the root's child list alone, so the loop may run over it. The pointers
    // dangle until the list is cleared.
    for (TOutlineNode* child : FRoot->FChildren)
        FreeSubtree(child);
    FRoot->FChildren.clear();
    // With only the root left the numbering is known, so no rebuild is needed.
    FFlat.assign(1, FRoot);
    FIndexed = true;
    FRowsValid = false;
    FSelected = nullptr;
    FTop = nullptr;
    Changed();
}

int TCustomOutline::SelectedItem() const
{
    // Without an explicit selection the first row counts as selected. Only an empty outline gives
    // 0.
    if (FSelected) return FSelected->Index();
    EnsureRows();
    return FRows.empty() ? 0 : FRows.front()->Index();
}

void TCustomOutline::SetSelectedItem(int Value)
{
    TOutlineNode* node = NodeAt(Value);
    if (node == FRoot) {
        FSelected = nullptr;
    } else {
        // A hidden node passes the selection to its nearest visible ancestor. If collapsed A holds
        // B and B holds C, asking for C selects A. Top-level items are visible, so the loop ends.
        while (!node->IsVisible())
            node = node->FParent;
        FSelected = node;
    }
    ViewChanged(vcState);
    Invalidate();
}

// Behaves like a user's choice and runs Click, which SetSelectedItem alone does not.
void TCustomOutline::SelectItem(int Index)
{
    SetSelectedItem(Index);
    Click();
}

bool TCustomOutline::UserChooseItem(int Index)
{
    SelectItem(Index);
    // Tells the caller that this control has items to choose. A bad index raises before this
    // point.
    return true;
}

void TCustomOutline::SetItemSeparator(const AnsiString& Value)
{
    if (FItemSeparator == Value) return;
    FItemSeparator = Value;
    Changed();
}

int TCustomOutline::GetTextItem(const AnsiString& Value) const
{
    EnsureIndexed();
    // Starts at 1 to skip the root. The comparison ignores case, and the first match in outline
    // order wins.
    for (size_t i = 1; i < FFlat.size(); ++i)
        if (AnsiSameText(FFlat[i]->FText, Value)) return static_cast<int>(i);
    return -1;
}

int TCustomOutline::GetDataItem(const void* Value) const
{
    EnsureIndexed();
    // Compares pointers, so a null Value finds the first item without data.
    for (size_t i = 1; i < FFlat.size(); ++i)
        if (FFlat[i]->FData == Value) return static_cast<int>(i);
    return -1;
}

int TCustomOutline::GetItem(int X, int Y) const
{
    if (X < 0 || X >= Width() || Y < 0 || FItemHeight <= 0) return -1;
    int top = RowOfItem(TopItem());
    if (top < 0) return -1;
    // With item height 16 and top row 3, Y = 40 gives row 3 + 2 = 5. Below the last row the answer
    // is -1.
    return VisibleItem(top + Y / FItemHeight);
}

int TCustomOutline::GetFirstChild(int Index) const { return NodeAt(Index)->GetFirstChild(); }

int TCustomOutline::GetLastChild(int Index) const { return NodeAt(Index)->GetLastChild(); }

int TCustomOutline::GetNextChild(int Index) const
{
    TOutlineNode* node = NodeAt(Index);
    return node->FParent ? node->FParent->GetNextChild(Index) : -1;
}

int TCustomOutline::GetPrevChild(int Index) const
{
    TOutlineNode* node = NodeAt(Index);
    return node->FParent ? node->FParent->GetPrevChild(Index) : -1;
}

void TCustomOutline::FullExpand()
{
    BeginUpdate();
    for (TOutlineNode* child : FRoot->FChildren)
        child->FullExpand();
    EndUpdate();
}

void TCustomOutline::FullCollapse()
{
    BeginUpdate();
    // The loop reads FFlat directly, so it must be current. Index requests made while collapsing
    // then do not rebuild it under the iterator.
    EnsureIndexed();
    // Backwards order reaches children before their parents.
    for (auto node = FFlat.rbegin(); node != FFlat.rend(); ++node)
        (*node)->Collapse();
    EndUpdate();
}

int TCustomOutline::TopItem() const
{
    if (FTop) return FTop->Index();
    EnsureRows();
    return FRows.empty() ? 0 : FRows.front()->Index();
}

void TCustomOutline::SetTopItem(int Value)
{
    TOutlineNode* node = NodeAt(Value);
    if (node == FRoot) {
        // A null FTop means the first row, whichever item that is after later edits.
        FTop = nullptr;
    } else {
        while (!node->IsVisible())
            node = node->FParent;
        FTop = node;
    }
    Invalidate();
}

int TCustomOutline::VisibleCount() const
{
    EnsureRows();
    return static_cast<int>(FRows.size());
}

int TCustomOutline::VisibleItem(int Row) const
{
    EnsureRows();
    if (Row < 0 || Row >= static_cast<int>(FRows.size())) return -1;
    return FRows[static_cast<size_t>(Row)]->Index();
}

int TCustomOutline::RowOfItem(int Index) const
{
    TOutlineNode* node = NodeAt(Index);
    EnsureRows();
    auto found = std::find(FRows.begin(), FRows.end(), node);
    // Gives -1 for the root and for items under a collapsed ancestor.
    return found == FRows.end() ? -1 : static_cast<int>(found - FRows.begin());
}

void TCustomOutline::NodeExpandedChanged(TOutlineNode* Node)
{
    FRowsValid = false;
    if (!Node->FExpanded) {
        // Selection and top item must not stay on a node that has just lost its row, so they move
        // up to the collapsed node.
        if (FSelected && FSelected != Node && IsInSubtree(FSelected, Node)) FSelected = Node;
        if (FTop && FTop != Node && IsInSubtree(FTop, Node)) FTop = Node;
    }
    Changed();
    // The events come last, when selection and rows already fit the new state. They are raised at
    // once even while an update is open.
    if (Node->FExpanded)
        Expand(Node->Index());
    else
        Collapse(Node->Index());
}

void TCustomOutline::Expand(int Index)
{
    if (OnExpand) OnExpand(this, Index);
}

void TCustomOutline::Collapse(int Index)
{
    if (OnCollapse) OnCollapse(this, Index);
}

void TCustomOutline::BeginUpdate() { ++FUpdateCount; }

void TCustomOutline::EndUpdate()
{
    // An unmatched call is ignored, so the counter cannot go below zero.
    if (FUpdateCount == 0) return;
    // With nested updates only the outermost end reports, and only once, however many changes were
    // made.
    if (--FUpdateCount == 0 && FChangedWhileUpdating) {
        FChangedWhileUpdating = false;
        Changed();
    }
}

void TCustomOutline::Changed()
{
    if (FUpdateCount > 0) {
        FChangedWhileUpdating = true;
        return;
    }
    ViewChanged(vcItems);
    Invalidate();
}

TStrings* TCustomOutline::Lines() const { return FLines.get(); }

void TCustomOutline::SetLines(TStrings* Value) { FLines->Assign(Value); }

// Position is a line number from 0, and the indent gives the level. A line in the middle must
// match the level of the line it pushes down.
int TCustomOutline::InsertLine(int Position, const AnsiString& Line)
{
    size_t indent = LeadingIndent(Line);
    AnsiString text = Line.substr(indent);
    int count = ItemCount();
    if (Position == count) {
        size_t lastLevel = count == 0 ? 0 : static_cast<size_t>(FFlat.back()->Level());
        // A line may go at most one level deeper than the last one. After a level 2 line, two tabs
        // make a child and three raise an error.
        if (indent > lastLevel)
            throw EOutlineError("Invalid level of outline line " + IntToStr(Position) + ": '" + text + "'");
        int level = static_cast<int>(indent) + 1;
        TOutlineNode* parent = count == 0 ? FRoot : FFlat.back();
        // Climbs from the last node to the nearest one above the wanted level. After a level 3
        // line, a line with one tab wants level 2 and ends up under the level 1 ancestor.
        while (parent->Level() >= level)
            parent = parent->FParent;
        return AttachNode(parent, parent->ChildCount(), text, nullptr);
    }
    TOutlineNode* before = NodeAt(Position + 1);
    // InsertObject makes the new node a sibling of the one it precedes, so no other level could be
    // honoured here.
    if (static_cast<size_t>(before->Level()) != indent + 1)
        throw EOutlineError("Invalid level of outline line " + IntToStr(Position) + ": '" + text + "'");
    return InsertObject(Position + 1, text, nullptr);
}

void TCustomOutline::SetItemHeight(int Value)
{
    // The height is a divisor in GetItem and KeyDown, so zero must not get in.
    if (Value < 1) throw EInvalidOperation("Invalid item height " + IntToStr(Value));
    if (FItemHeight == Value) return;
    FItemHeight = Value;
    Changed();
}

void TCustomOutline::SetOutlineStyle(TOutlineStyle Value)
{
    if (FOutlineStyle == Value) return;
    FOutlineStyle = Value;
    ViewChanged(vcStyle);
    Invalidate();
}

void TCustomOutline::SetOptions(TOutlineOptions Value)
{
    if (FOptions == Value) return;
    FOptions = Value;
    ViewChanged(vcStyle);
    Invalidate();
}

void TCustomOutline::SetStyle(TOutlineType Value)
{
    if (FStyle == Value) return;
    FStyle = Value;
    ViewChanged(vcStyle);
    Invalidate();
}

void TCustomOutline::SetBorderStyle(TBorderStyle Value)
{
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    ViewChanged(vcStyle);
    Invalidate();
}

void TCustomOutline::SetScrollBars(TScrollStyle Value)
{
    if (FScrollBars == Value) return;
    FScrollBars = Value;
    ViewChanged(vcStyle);
    Invalidate();
}

void TCustomOutline::MoveSelection(int Rows)
{
    EnsureRows();
    if (FRows.empty()) return;
    int row = std::max(RowOfItem(SelectedItem()), 0);
    // The target stays within the rows: from row 3 of 5, moving by 10 ends at row 4.
    int target = std::clamp(row + Rows, 0, static_cast<int>(FRows.size()) - 1);
    // At either end nothing moves, so no click is raised.
    if (target == row) return;
    SelectItem(FRows[static_cast<size_t>(target)]->Index());
}

void TCustomOutline::WndProc(TMessage& Message)
{
    // Claims the arrow keys, which a dialog would otherwise use to move the focus between
    // controls.
    if (Message.Msg == WM_GETDLGCODE) {
        Message.Result = DLGC_WANTARROWS;
        return;
    }
    TCustomControl::WndProc(Message);
}

void TCustomOutline::KeyDown(WORD& Key, TShiftState Shift)
{
    // Runs first, so a handler that sets Key to 0 keeps the outline from acting on it.
    TCustomControl::KeyDown(Key, Shift);
    // The number of whole rows in view, and at least 1 so that paging still moves in a very low
    // control.
    int page = std::max(ClientHeight() / FItemHeight, 1);
    int selected = SelectedItem();
    switch (Key) {
    case VK_UP:
        MoveSelection(-1);
        break;
    case VK_DOWN:
        MoveSelection(1);
        break;
    case VK_PRIOR:
        MoveSelection(-page);
        break;
    case VK_NEXT:
        MoveSelection(page);
        break;
    case VK_HOME:
        // Further than any row is from the first, so MoveSelection's clamp lands exactly on it.
        MoveSelection(-VisibleCount());
        break;
    case VK_END:
        MoveSelection(VisibleCount());
        break;
    case VkAdd:
    case VK_RIGHT:
        // A selected index of 0 means that the outline is empty.
        if (selected > 0) Items(selected)->Expand();
        break;
    case VkSubtract:
    case VK_LEFT:
        if (selected > 0) Items(selected)->Collapse();
        break;
    default:
        return;
    }
    // Marks the key as used. Keys not listed return earlier and keep their value.
    Key = 0;
}

void TCustomOutline::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The second press of a double click does not select again, which would raise another click.
    if (Button == mbLeft && !Shift.Contains(ssDouble)) {
        int index = GetItem(X, Y);
        if (index > 0) SelectItem(index);
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomOutline::DblClick()
{
    if (int selected = SelectedItem(); selected > 0) {
        TOutlineNode* node = Items(selected);
        // Toggled before the inherited call, so a double click handler sees the new state.
        if (node->HasItems()) node->SetExpanded(!node->Expanded());
    }
    TCustomControl::DblClick();
}

TRect TCustomOutline::ItemRect(int Index) const
{
    int row = RowOfItem(Index);
    int top = RowOfItem(TopItem());
    // An item that is hidden or above the top row gets an empty rectangle, as does any when there
    // are no rows.
    if (row < 0 || top < 0 || row < top) return TRect {};
    int y = (row - top) * FItemHeight;
    if (y >= ClientHeight()) return TRect {};
    return Rect(0, y, ClientWidth(), y + FItemHeight);
}

void TCustomOutline::Paint()
{
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(Rect(0, 0, ClientWidth(), ClientHeight()));
    EnsureRows();
    int top = RowOfItem(TopItem());
    // With no rows the filled background is the whole picture.
    if (top < 0) return;
    int selected = SelectedItem();
    for (size_t row = static_cast<size_t>(top); row < FRows.size(); ++row) {
        int y = static_cast<int>(row - static_cast<size_t>(top)) * FItemHeight;
        // A row cut off by the lower edge is still drawn, because only its top is compared.
        if (y >= ClientHeight()) break;
        int index = FRows[row]->Index();
        TOwnerDrawState state;
        if (index == selected) {
            state << odSelected;
            if (Focused()) state << odFocused;
        }
        // Set anew for each row, since the row before may have left the highlight colour or a
        // handler's changes in the canvas font.
        canvas->Font()->Assign(Font());
        canvas->Brush()->SetColor(state.Contains(odSelected) ? clHighlight : Color());
        if (state.Contains(odSelected)) canvas->Font()->SetColor(clHighlightText);
        DrawItem(index, Rect(0, y, ClientWidth(), y + FItemHeight), state);
    }
}

// Owner-drawn outlines leave the row to OnDrawItem; others draw the text,
// indented by level, after a "+" or "-" for nodes with children when the style
// shows them.
void TCustomOutline::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State)
{
    // Without a handler an owner-drawn outline falls back to the standard drawing.
    if (FStyle == otOwnerDraw && OnDrawItem) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    TCanvas* canvas = Canvas();
    TOutlineNode* node = Items(Index);
    int x = Rect.Left + (node->Level() - 1) * LevelIndent + 2;
    bool markers = FOutlineStyle != osText && FOutlineStyle != osPictureText;
    if (markers) {
        if (node->HasItems()) {
            // The marker is drawn on the control's own colour even in a selected row, then the
            // row's fill is restored for the text.
            TColor fill = canvas->Brush()->Color();
            canvas->Brush()->SetColor(Color());
            canvas->TextOut(x, Rect.Top, node->Expanded() ? "-" : "+");
            canvas->Brush()->SetColor(fill);
        }
        // Items without children leave the same gap, so texts of one level line up.
        x += MarkerWidth;
    }
    // The parameter Rect hides the function, hence the qualifier. The extra 4 pixels give 2 on
    // each side of the text, and the box stops at the row's right edge.
    TRect textRect
        = ::Rect(x, Rect.Top, std::min(x + canvas->TextWidth(node->Text()) + 4, Rect.Right), Rect.Bottom);
    // Centred vertically: a text 12 pixels high in a row of 16 starts 2 pixels down.
    canvas->TextRect(
        textRect, x + 2, Rect.Top + (Rect.Height() - canvas->TextHeight(node->Text())) / 2, node->Text());
}

TOutline::TOutline(TComponent* AOwner)
    : TCustomOutline(AOwner)
{
}
