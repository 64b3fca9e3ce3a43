#pragma once
// The outline: a tree of text nodes shown one row per visible node.
//
// Rules of the module:
// - Nodes are numbered from 1 in depth-first order, collapsed nodes included;
//   every insertion or deletion renumbers the nodes after it. Index 0 is the
//   invisible root, whose children are the top-level nodes (Level 1) and whose
//   text is empty.
// - "Not found" and "no such node" are -1 (GetFirstChild of a node without
//   children, GetNextChild of the last child, GetTextItem without a match).
// - The selection is a row, as in the classic control: while the outline has
//   nodes one of them is selected (the first row until another is chosen), and
//   SelectedItem is 0 only for an empty outline. Selecting a hidden node selects
//   its nearest visible ancestor; collapsing a node that hides the selected one
//   selects it; deleting the selected node selects the node that takes its row,
//   or the last row. TopItem follows the same rules.
// - An index out of range raises EOutlineError "Invalid outline index (N)".
// - A node's data is an untyped pointer that the outline never frees.
// - Lines holds one line per node: the text after Level - 1 tab characters.
//   Lines given to the outline take their level from their leading blanks and
//   tabs, one level each; a line more than one level deeper than the line before
//   it raises EOutlineError. Deleting a line deletes its node with its subtree.
// - FullPath joins the texts from the top-level node down with ItemSeparator.
// - Selecting a node by mouse or keyboard (or SelectItem, UserChooseItem) fires
//   OnClick; setting SelectedItem from code fires nothing. A double click
//   expands or collapses the selected node before OnDblClick.
// - Painting draws the visible rows, ItemHeight pixels each, from TopItem down:
//   each row's text indented by 16 pixels a level, the selected row in the
//   highlight colours.
#include <memory>
#include <vector>

#include "platform/vcl/Controls.h"
#include "platform/vcl/StdCtrls.h"

class TCustomOutline;
class TOutlineStrings;

GLOTTER_ENUM(TOutlineStyle, osText, osPlusMinusText, osPictureText, osPlusMinusPictureText, osTreeText,
    osTreePictureText)
GLOTTER_ENUM(TOutlineOption, ooDrawTreeRoot, ooDrawFocusRect, ooStretchBitmaps)
GLOTTER_SET(TOutlineOptions, TOutlineOption)
GLOTTER_ENUM(TOutlineType, otStandard, otOwnerDraw)
GLOTTER_EVENT(TOutlineEvent, void(TObject* Sender, int Index))

// ------------------------------------------------------------------ TOutlineNode

class TOutlineNode : public TPersistent {
    GLOTTER_CLASS(TOutlineNode, TPersistent)
public:
    ~TOutlineNode() override;

    TCustomOutline* Outline() const { return FOutline; }
    const AnsiString& Text() const { return FText; }
    void SetText(const AnsiString& Value);
    void* Data() const { return FData; }
    void SetData(void* Value) { FData = Value; }

    // Position in depth-first order, from 1; 0 for the root.
    int Index() const;
    // 1 for a top-level node, 0 for the root.
    int Level() const;
    // The root for a top-level node; nullptr for the root itself.
    TOutlineNode* Parent() const { return FParent; }
    bool HasItems() const { return !FChildren.empty(); }
    int ChildCount() const { return static_cast<int>(FChildren.size()); }
    TOutlineNode* Child(int Position) const; // raises EOutlineError out of range

    bool Expanded() const { return FExpanded; }
    void SetExpanded(bool Value);
    void Expand() { SetExpanded(true); }
    void Collapse() { SetExpanded(false); }
    // Expands this node and every node below it.
    void FullExpand();
    // Every ancestor up to the root is expanded.
    bool IsVisible() const;

    AnsiString FullPath() const;
    // The index of the top-level node this node is in (its own for a top-level node).
    int TopItem() const;

    // Indices of children; -1 when there is none.
    int GetFirstChild() const;
    int GetLastChild() const;
    // The child after (before) the child with index Value; -1 when Value is the
    // last (first) child or not a child of this node.
    int GetNextChild(int Value) const;
    int GetPrevChild(int Value) const;

private:
    friend class TCustomOutline;
    TOutlineNode(TCustomOutline* AOutline, TOutlineNode* AParent, const AnsiString& AText, void* AData);
    int PositionOfChild(int Value) const;

    TCustomOutline* FOutline;
    TOutlineNode* FParent;
    std::vector<TOutlineNode*> FChildren; // owned; freed by the outline
    AnsiString FText;
    void* FData;
    bool FExpanded = false;
    int FIndex = 0;
};

// -------------------------------------------------------------- TCustomOutline

class TCustomOutline : public TCustomControl {
    GLOTTER_CLASS(TCustomOutline, TCustomControl)
public:
    explicit TCustomOutline(TComponent* AOwner);
    ~TCustomOutline() override;

    int ItemCount() const;
    // Items from 1; Items(0) is the root.
    TOutlineNode* Items(int Index) const;
    TOutlineNode* operator[](int Index) const { return Items(Index); }

    // As the last sibling of node Index (Index 0: at the end of the top level).
    // Each answers the index of the new node.
    int Add(int Index, const AnsiString& Text);
    int AddObject(int Index, const AnsiString& Text, void* Data);
    // As the last child of node Index (Index 0: at the end of the top level).
    int AddChild(int Index, const AnsiString& Text);
    int AddChildObject(int Index, const AnsiString& Text, void* Data);
    // Before node Index, on its level (Index 0: at the end of the top level).
    int Insert(int Index, const AnsiString& Text);
    int InsertObject(int Index, const AnsiString& Text, void* Data);
    // Deletes node Index and its subtree; the nodes after it are renumbered.
    void Delete(int Index);
    void Clear();

    // 0 only when empty. Setting it raises EOutlineError out of 0..ItemCount.
    int SelectedItem() const;
    void SetSelectedItem(int Value);
    // Selects node Index as the user does: then fires OnClick.
    void SelectItem(int Index);
    bool UserChooseItem(int Index) override;

    const AnsiString& ItemSeparator() const { return FItemSeparator; }
    void SetItemSeparator(const AnsiString& Value);
    bool IsItemSeparatorStored() const { return FItemSeparator != "\\"; }

    // The first node whose text equals Value ignoring letter case; -1 when none.
    int GetTextItem(const AnsiString& Value) const;
    // The first node whose data is Value; -1 when none.
    int GetDataItem(const void* Value) const;
    // The node shown at the client point X, Y; -1 when no row is there.
    int GetItem(int X, int Y) const;
    // Children of node Index, as TOutlineNode's functions of that node.
    int GetFirstChild(int Index) const;
    int GetLastChild(int Index) const;
    // The sibling after (before) node Index; -1 when it is the last (first).
    int GetNextChild(int Index) const;
    int GetPrevChild(int Index) const;

    void FullExpand();
    void FullCollapse();

    // The node shown in the top row; 0 when nothing is shown. Setting it to a
    // node that is not visible scrolls to the first visible node before it.
    int TopItem() const;
    void SetTopItem(int Value);
    // Nodes whose ancestors are all expanded, in row order.
    int VisibleCount() const;
    int VisibleItem(int Row) const; // -1 out of range
    int RowOfItem(int Index) const; // -1 when node Index is not visible

    // Nested; the view is told of the changes once, when the outermost ends.
    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return FUpdateCount > 0; }

    TStrings* Lines() const;
    void SetLines(TStrings* Value);

    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int Value);
    TOutlineStyle OutlineStyle() const { return FOutlineStyle; }
    void SetOutlineStyle(TOutlineStyle Value);
    TOutlineOptions Options() const { return FOptions; }
    void SetOptions(TOutlineOptions Value);
    TOutlineType Style() const { return FStyle; }
    void SetStyle(TOutlineType Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);

    void Paint() override;
    // The rectangle of the row that shows node Index, in client coordinates;
    // empty when the node is not in view.
    TRect ItemRect(int Index) const;

    TOutlineEvent OnExpand;
    TOutlineEvent OnCollapse;
    TDrawItemEvent OnDrawItem;

protected:
    void WndProc(TMessage& Message) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DblClick() override;
    virtual void Expand(int Index);
    virtual void Collapse(int Index);
    virtual void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State);

private:
    friend class TOutlineNode;
    friend class TOutlineStrings;

    void CheckIndex(int Index) const;
    TOutlineNode* NodeAt(int Index) const;
    int AttachNode(TOutlineNode* Parent, int Position, const AnsiString& Text, void* Data);
    bool AppendsAtEnd(const TOutlineNode* Parent) const;
    void StructureChanged();
    void EnsureIndexed() const;
    void EnsureRows() const;
    void NodeExpandedChanged(TOutlineNode* Node);
    void FreeSubtree(TOutlineNode* Node);
    void Changed();
    int InsertLine(int Position, const AnsiString& Line);
    void MoveSelection(int Rows);
    TOutlineNode* NewNode(TOutlineNode* Parent, const AnsiString& Text, void* Data);
    void DisposeNode(TOutlineNode* Node);

    struct TNodePool;
    std::unique_ptr<TNodePool> FPool; // before FRoot, which comes from it
    mutable std::vector<TOutlineNode*> FPending; // scratch of the tree walks
    TOutlineNode* FRoot;
    std::unique_ptr<TOutlineStrings> FLines;
    mutable std::vector<TOutlineNode*> FFlat; // FFlat[i] has index i; FFlat[0] is the root
    mutable bool FIndexed = true;
    mutable std::vector<TOutlineNode*> FRows; // visible nodes in row order
    mutable bool FRowsValid = false;
    TOutlineNode* FSelected = nullptr;
    TOutlineNode* FTop = nullptr;
    AnsiString FItemSeparator = "\\";
    int FUpdateCount = 0;
    bool FChangedWhileUpdating = false;
    int FItemHeight = 16;
    TOutlineStyle FOutlineStyle = osTreePictureText;
    TOutlineOptions FOptions = {ooDrawTreeRoot, ooDrawFocusRect};
    TOutlineType FStyle = otStandard;
    TBorderStyle FBorderStyle = bsSingle;
    TScrollStyle FScrollBars = ssBoth;
};

class TOutline : public TCustomOutline {
    GLOTTER_CLASS(TOutline, TCustomOutline)
public:
    explicit TOutline(TComponent* AOwner);
};
