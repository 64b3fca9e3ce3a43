// Sections: rows and helpers, construction, inspecting, pages, selection, value box.
#include "apps/designer/ObjectInspector.h"

#include <algorithm>

#include "platform/classes/Strings.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Tabs.h"
#include "platform/windows/WindowManager.h"

GLOTTER_REGISTER_CLASS(TObjectInspector) { }

// One property editor with its row. Children are held by pointer, so a row's address stays valid
// while the vectors grow, but only until Rebuild replaces the rows.
struct TInspectorRow {
    TPropertyEditorPtr Editor;
    // Read once when the row is built; a change in the editor's attributes shows after the next
    // Rebuild.
    TPropertyAttributes Attributes;
    AnsiString Name;
    // The names from the top row down, joined by dots, as in "Font.Name". Selection and expansion
    // are remembered by path, since row pointers do not outlast a Rebuild.
    AnsiString Path;
    int Level = 0;
    bool Expanded = false;
    std::vector<std::unique_ptr<TInspectorRow>> Children;

    // Depends on the children actually built: a row whose editor yields none, or one at MaxLevel,
    // cannot be opened.
    bool Expandable() const { return !Children.empty(); }
    bool ReadOnly() const { return Attributes.Contains(paReadOnly); }
};

namespace {

// The widest the name column gets; LayoutColumns makes it narrower in a small grid.
constexpr int NameColumnWidth = 120;
constexpr int EllipsisWidth = 20;
// Sub-properties of sub-properties are built this deep at most, so that objects
// that refer to each other cannot make the rows endless.
constexpr int MaxLevel = 4;

// The value a row shows; an editor that cannot read its value shows why.
AnsiString ValueOf(TPropertyEditor& Editor)
{
    try {
        return Editor.GetValue();
    } catch (const std::exception& error) {
        return AnsiString("(") + error.what() + ")";
    }
}

std::vector<AnsiString> ValuesOf(TInspectorRow& Row)
{
    std::vector<AnsiString> values;
    Row.Editor->GetValues([&values](const AnsiString& value) { values.push_back(value); });
    // Equal texts that differ only in case keep the editor's order.
    if (Row.Attributes.Contains(paSortList))
        std::stable_sort(values.begin(), values.end(),
            [](const AnsiString& a, const AnsiString& b) { return AnsiCompareText(a, b) < 0; });
    return values;
}

// A row at level 1 that is open gets two blanks, then "- ", then its name. Rows without children
// get two blanks for the marker, so names of one level line up. GridMouseDown measures this same
// layout, so the two must change together.
AnsiString NameCell(const TInspectorRow& Row)
{
    AnsiString marker = !Row.Expandable() ? "  " : Row.Expanded ? "- " : "+ ";
    return AnsiString(2 * Row.Level, ' ') + marker + Row.Name;
}

// Counts an editor call, so that rows replaced meanwhile outlive it.
class TEditorCallScope {
public:
    explicit TEditorCallScope(int& Calls)
        : FCalls(Calls)
    {
        // A count and not a flag, because editor calls can nest; replaced rows are freed only when
        // it is back at 0.
        ++FCalls;
    }
    ~TEditorCallScope() { --FCalls; }
    TEditorCallScope(const TEditorCallScope&) = delete;
    TEditorCallScope& operator=(const TEditorCallScope&) = delete;

private:
    int& FCalls;
};

// Restores the value found, not false, so an inner scope (FillValues inside ShowValue) does not
// end the outer one early.
class TFlagScope {
public:
    explicit TFlagScope(bool& Flag)
        : FFlag(Flag)
        , FSaved(Flag)
    {
        FFlag = true;
    }
    ~TFlagScope() { FFlag = FSaved; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
    bool FSaved;
};

} // namespace

TObjectInspector::TObjectInspector(TComponent* AOwner)
    : TForm(AOwner)
{
    SetCaption("Object Inspector");
    SetBounds(0, 0, 280, 460);
    // Rebuild writes into the header, the grid and the value box, so the controls must exist
    // before it.
    CreateControls();
    Rebuild();
}

TObjectInspector::~TObjectInspector()
{
    // The controls go with the form after this; their events must not reach rows that are gone.
    FGrid->OnSelectCell = nullptr;
    FGrid->OnClick = nullptr;
    FGrid->OnMouseDown = nullptr;
    FGrid->OnDblClick = nullptr;
    FGrid->OnKeyPress = nullptr;
    FGrid->OnTopLeftChanged = nullptr;
    FTabs->OnClick = nullptr;
    FEdit->OnChange = nullptr;
    FEdit->OnKeyDown = nullptr;
    FEdit->OnExit = nullptr;
    FEdit->OnDblClick = nullptr;
    FList->OnChange = nullptr;
    FList->OnClick = nullptr;
    FList->OnDropDown = nullptr;
    FList->OnKeyDown = nullptr;
    FList->OnExit = nullptr;
    FEllipsis->OnClick = nullptr;
    // Takes back the request made in Inspect, so the component does not notify an inspector that
    // is gone.
    if (auto* component = dynamic_cast<TComponent*>(FInspected)) component->RemoveFreeNotification(this);
}

void TObjectInspector::CreateControls()
{
    FHeader = new TPanel(this);
    FHeader->SetName("Header");
    FHeader->SetParent(this);
    FHeader->SetAlign(alTop);
    FHeader->SetHeight(24);
    FHeader->SetAlignment(taLeftJustify);
    FHeader->SetBevelOuter(bvNone);
    FHeader->SetBorderWidth(4);
    FHeader->SetCaption("");

    FTabs = new TTabSet(this);
    FTabs->SetName("PageTabs");
    FTabs->SetParent(this);
    FTabs->SetAlign(alBottom);
    FTabs->SetHeight(24);
    FTabs->Tabs()->Add("Properties");
    FTabs->Tabs()->Add("Events");
    FTabs->SetTabIndex(0);
    // Attached after the first SetTabIndex, so that choice cannot run PageChanged before the grid
    // exists.
    FTabs->OnClick = [this](TObject*) { PageChanged(); };

    FGrid = new TStringGrid(this);
    FGrid->SetName("PropertyGrid");
    FGrid->SetParent(this);
    FGrid->SetAlign(alClient);
    FGrid->SetColCount(2);
    // Without fixed rows, a grid row number is also the index into FShown; the event handlers
    // depend on that.
    FGrid->SetFixedCols(0);
    FGrid->SetFixedRows(0);
    FGrid->SetRowCount(1);
    FGrid->SetOptions({goVertLine, goHorzLine, goRowSelect});
    FGrid->SetScrollBars(ssVertical);
    FGrid->SetTabStop(true);
    FGrid->OnSelectCell
        = [this](TObject*, int, int ARow, bool& CanSelect) { GridSelectCell(ARow, CanSelect); };
    FGrid->OnClick = [this](TObject*) { GridClick(); };
    FGrid->OnMouseDown = [this](TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
        // The second press of a double click is left to OnDblClick; otherwise that one press would
        // toggle the row twice.
        if (Button == mbLeft && !Shift.Contains(ssDouble)) GridMouseDown(X, Y);
    };
    FGrid->OnDblClick = [this](TObject*) { RowDoubleClicked(); };
    FGrid->OnKeyPress = [this](TObject*, char& Key) { GridKeyPress(Key); };
    // Scrolling moves the value cell, so the box has to follow it.
    FGrid->OnTopLeftChanged = [this](TObject*) { PlaceValueBox(); };

    // The value controls are children of the grid, so cell coordinates serve directly as their
    // bounds.
    FEdit = new TEdit(FGrid);
    FEdit->SetName("ValueEdit");
    FEdit->SetParent(FGrid);
    FEdit->SetBorderStyle(bsNone);
    FEdit->SetAutoSize(false);
    FEdit->SetVisible(false);
    FEdit->OnChange = [this](TObject*) { ValueChanged(); };
    FEdit->OnKeyDown = [this](TObject*, WORD& Key, TShiftState) { ValueKeyDown(Key); };
    FEdit->OnExit = [this](TObject*) { CommitPending(); };
    // The box covers the value cell, so a double click there is one on the row.
    FEdit->OnDblClick = [this](TObject*) { RowDoubleClicked(); };

    FList = new TComboBox(FGrid);
    FList->SetName("ValueList");
    FList->SetParent(FGrid);
    FList->SetVisible(false);
    FList->OnChange = [this](TObject*) { ValueChanged(); };
    // Filling the list from code must not count as a pick, which would set the property.
    FList->OnClick = [this](TObject*) {
        if (!FShowingValue) ListPicked();
    };
    // The values are read anew at each drop-down, except while text is being typed.
    FList->OnDropDown = [this](TObject*) {
        if (TInspectorRow* row = SelectedRow(); row && !FDirty) FillValues(*row);
    };
    FList->OnKeyDown = [this](TObject*, WORD& Key, TShiftState) { ValueKeyDown(Key); };
    FList->OnExit = [this](TObject*) { CommitPending(); };

    FEllipsis = new TButton(FGrid);
    FEllipsis->SetName("EllipsisButton");
    FEllipsis->SetParent(FGrid);
    FEllipsis->SetCaption("...");
    FEllipsis->SetVisible(false);
    FEllipsis->OnClick = [this](TObject*) {
        if (TInspectorRow* row = SelectedRow()) RunEdit(*row);
    };

    // Rows are at least as tall as the list box, so that it fits into the cell it covers.
    FGrid->SetDefaultRowHeight(std::max(FList->Height(), 18));
    LayoutColumns();
}

void TObjectInspector::BoundsChanged()
{
    TForm::BoundsChanged();
    // SetBounds in the constructor comes before CreateControls, when there is no grid to lay out
    // yet.
    if (FGrid) {
        LayoutColumns();
        PlaceValueBox();
    }
}

void TObjectInspector::LayoutColumns()
{
    // Names take half the width, within 40 to 120 pixels. At a client width of 280 they get 120,
    // and with 1 pixel lines the values get 280 - 120 - 3 = 157; at 200 the names get 100.
    int names = std::min(NameColumnWidth, std::max(40, FGrid->ClientWidth() / 2));
    FGrid->SetColWidths(0, names);
    FGrid->SetColWidths(1, std::max(40, FGrid->ClientWidth() - names - 3 * FGrid->GridLineWidth()));
}

// ------------------------------------------------------------------ inspecting

void TObjectInspector::Inspect(TPersistent* Instance, TFormDesigner* Designer)
{
    // The same object again only refreshes, which keeps text being typed, where a new object drops
    // it.
    if (Instance == FInspected && Designer == FDesigner) {
        Refresh();
        return;
    }
    // Typed text belongs to the old object, so it is set before FInspected changes.
    if (FInspected) CommitPending();
    if (auto* old = dynamic_cast<TComponent*>(FInspected)) old->RemoveFreeNotification(this);
    FInspected = Instance;
    FDesigner = Designer;
    // Lets Notification hear when the component is destroyed. A TPersistent that is no component
    // gives no such notice, so the caller must take it off the inspector before it goes.
    if (auto* component = dynamic_cast<TComponent*>(FInspected)) component->FreeNotification(this);
    // The same property stays selected, and the same rows open, where the new object has them.
    FDirty = false;
    Rebuild();
}

void TObjectInspector::Notification(TComponent* AComponent, TOperation Operation)
{
    TForm::Notification(AComponent, Operation);
    if (Operation != opRemove || AComponent == nullptr || AComponent != FInspected) return;
    // The object is going: nothing of it may be read or set any more.
    FInspected = nullptr;
    FDesigner = nullptr;
    FSelectedPath.clear();
    // Typed text is dropped and not committed, since there is no object left to take it.
    FDirty = false;
    Rebuild();
}

void TObjectInspector::Refresh()
{
    if (FCommitting) return; // the commit reads everything again when it is done
    Rebuild();
}

// Builds every row again from the editors, keeping what the user sees: the
// expanded rows, the selection and a value being typed.
void TObjectInspector::Rebuild()
{
    std::vector<AnsiString> expanded;
    for (bool events : {false, true}) {
        // Also visits the children of closed rows, so a row left open inside a closed one is open
        // again when its parent is. Each entry starts with the page digit: "0Font" is Font on the
        // properties page.
        std::function<void(const TRows&)> collect = [&](const TRows& rows) {
            for (const auto& row : rows) {
                if (row->Expanded) expanded.push_back(AnsiString(events ? "1" : "0") + row->Path);
                collect(row->Children);
            }
        };
        collect(FPages[events]);
    }
    // The old rows are set aside and not freed here, because a Rebuild can come from inside a call
    // to one of their editors.
    RetireRows();
    FPages[0] = BuildRows(false);
    FPages[1] = BuildRows(true);
    // An entry whose row the new object does not have is skipped.
    for (const AnsiString& entry : expanded)
        if (TInspectorRow* row = FindRow(entry.substr(1), entry[0] == '1')) row->Expanded = true;
    AnsiString header;
    if (auto* component = dynamic_cast<TComponent*>(FInspected))
        header = component->Name() + ": " + component->ClassName();
    else if (FInspected)
        header = FInspected->ClassName();
    FHeader->SetCaption(header);
    // Without its row, typed text has nowhere to go. SyncGrid then selects the first row.
    if (!FindRow(FSelectedPath, FEventsPage)) {
        FSelectedPath.clear();
        FDirty = false;
    }
    // FShown still points at the retired rows here, so it must be filled again before the grid
    // reads it and before ReleaseRetired frees them.
    FlattenRows();
    SyncGrid();
    ReleaseRetired();
}

void TObjectInspector::ReleaseRetired()
{
    // Does nothing during an editor call. Commit and RunEdit therefore call it once more after
    // their call scope has ended.
    if (FEditorCalls == 0) FRetired.clear();
}

// Old rows go to FRetired while an editor runs, since it may be one of them.
void TObjectInspector::RetireRows()
{
    for (TRows& page : FPages) {
        for (auto& row : page)
            if (row) FRetired.push_back(std::move(row));
        page.clear();
    }
}

TObjectInspector::TRows TObjectInspector::BuildRows(bool Events)
{
    TRows rows;
    // With nothing inspected the page is empty, and SyncGrid shows one blank row.
    if (!FInspected) return rows;
    GetComponentProperties(
        FInspected, Events ? tkMethods : tkProperties, FDesigner, [&rows, this](TPropertyEditorPtr editor) {
            auto row = std::make_unique<TInspectorRow>();
            row->Attributes = editor->GetAttributes();
            row->Name = editor->GetName();
            row->Path = row->Name;
            // Moved only after the attributes and the name were read from it, and before
            // BuildChildren, which asks Row.Editor for the sub-properties.
            row->Editor = std::move(editor);
            BuildChildren(*row);
            rows.push_back(std::move(row));
        });
    return rows;
}

void TObjectInspector::BuildChildren(TInspectorRow& Row)
{
    // Top rows are level 0, so a level 3 row still gets children and a level 4 row gets none.
    if (!Row.Attributes.Contains(paSubProperties) || Row.Level >= MaxLevel) return;
    Row.Editor->GetProperties([&Row, this](TPropertyEditorPtr editor) {
        auto child = std::make_unique<TInspectorRow>();
        child->Attributes = editor->GetAttributes();
        child->Name = editor->GetName();
        child->Path = Row.Path + "." + child->Name;
        child->Level = Row.Level + 1;
        child->Editor = std::move(editor);
        BuildChildren(*child);
        Row.Children.push_back(std::move(child));
    });
}

// Walks one name at a time, ignoring case. For "Font.Name" the dot at 4 gives "Font"; the search
// goes on from 5 in that row's children and ends at "Name". Rows inside closed parents are found
// too, so a result need not be in FShown. An empty path or an unknown name gives nullptr.
TInspectorRow* TObjectInspector::FindRow(const AnsiString& Path, bool Events) const
{
    if (Path.empty()) return nullptr;
    const TRows* rows = &FPages[Events];
    TInspectorRow* found = nullptr;
    size_t start = 0;
    while (start <= Path.size()) {
        size_t dot = Path.find('.', start);
        AnsiString name = Path.substr(start, dot == AnsiString::npos ? AnsiString::npos : dot - start);
        found = nullptr;
        for (const auto& row : *rows)
            if (SameText(row->Name, name)) found = row.get();
        if (!found) return nullptr;
        if (dot == AnsiString::npos) return found;
        rows = &found->Children;
        start = dot + 1;
    }
    return nullptr;
}

// Looked up by path on each call, so it is right after a Rebuild; a caller must not keep the
// pointer across one.
TInspectorRow* TObjectInspector::SelectedRow() const { return FindRow(FSelectedPath, FEventsPage); }

// Lists the rows in display order, leaving out the children of closed ones. The pointers are
// borrowed from FPages.
void TObjectInspector::FlattenRows()
{
    FShown.clear();
    std::function<void(const TRows&)> add = [&](const TRows& rows) {
        for (const auto& row : rows) {
            FShown.push_back(row.get());
            if (row->Expanded) add(row->Children);
        }
    };
    add(FPages[FEventsPage]);
}

// Puts the shown rows into the grid and the value box on the selected row.
void TObjectInspector::SyncGrid()
{
    // Keeps GridSelectCell and GridClick from taking the moves below for the user's.
    TFlagScope syncing(FSyncing);
    int count = static_cast<int>(FShown.size());
    // The grid keeps one row even when there is nothing to show; its cells are then blanked.
    FGrid->SetRowCount(std::max(1, count));
    if (count == 0) {
        FGrid->SetCells(0, 0, "");
        FGrid->SetCells(1, 0, "");
    }
    int selected = -1;
    for (int index = 0; index < count; ++index) {
        TInspectorRow* row = FShown[index];
        FGrid->SetCells(0, index, NameCell(*row));
        FGrid->SetCells(1, index, ValueOf(*row->Editor));
        if (SameText(row->Path, FSelectedPath)) selected = index;
    }
    // Some row is always selected, as the value box belongs to one.
    if (selected < 0 && count > 0) {
        selected = 0;
        FSelectedPath = FShown[0]->Path;
        // Typed text belonged to the row that is no longer shown, so it must not be set on the
        // first one.
        FDirty = false;
    }
    if (selected < 0) FSelectedPath.clear();
    if (selected >= 0 && FGrid->Row() != selected) FGrid->MoveCurrent(0, selected);
    ShowValue();
}

void TObjectInspector::ToggleRow(TInspectorRow& Row)
{
    if (!Row.Expandable()) return;
    // Copied, because the commit below can free Row and its Path with it.
    const AnsiString path = Row.Path;
    TInspectorRow* row = &Row;
    // True when the selected row lies inside the one being closed: closing "Font" with "Font.Name"
    // selected. The added dot keeps a neighbour such as "FontX" from matching. The selection then
    // moves up to the closed row, as a hidden row cannot hold the value box.
    if (Row.Expanded && FSelectedPath.size() > path.size()
        && SameText(FSelectedPath.substr(0, path.size() + 1), path + ".")) {
        // A set builds the rows again, so the row is looked up anew after it.
        CommitPending();
        row = FindRow(path, FEventsPage);
        if (!row) return;
        FSelectedPath = path;
    }
    row->Expanded = !row->Expanded;
    FlattenRows();
    SyncGrid();
}

// Works on the current page only. The result says that the row can be opened, and is true also
// when it was already in the wanted state.
bool TObjectInspector::SetExpanded(const AnsiString& Path, bool Expanded)
{
    TInspectorRow* row = FindRow(Path, FEventsPage);
    if (!row || !row->Expandable()) return false;
    if (row->Expanded != Expanded) ToggleRow(*row);
    return true;
}

bool TObjectInspector::IsExpanded(const AnsiString& Path) const
{
    TInspectorRow* row = FindRow(Path, FEventsPage);
    return row && row->Expanded;
}

// Lists what the grid shows, in its order; rows inside closed parents are left out.
std::vector<AnsiString> TObjectInspector::RowPaths() const
{
    std::vector<AnsiString> paths;
    for (TInspectorRow* row : FShown)
        paths.push_back(row->Path);
    return paths;
}

// Gives the row's own spelling of the path, which can differ in case from the one asked for.
AnsiString TObjectInspector::SelectedPath() const
{
    TInspectorRow* row = SelectedRow();
    return row ? row->Path : AnsiString();
}

TPropertyAttributes TObjectInspector::RowAttributes(const AnsiString& Path) const
{
    TInspectorRow* row = FindRow(Path, FEventsPage);
    // The current page wins when both have the path; a path on neither gives an empty set.
    if (!row) row = FindRow(Path, !FEventsPage);
    return row ? row->Attributes : TPropertyAttributes();
}

AnsiString TObjectInspector::RowValue(const AnsiString& Path) const
{
    TInspectorRow* row = FindRow(Path, FEventsPage);
    if (!row) row = FindRow(Path, !FEventsPage);
    // Read from the editor, so text still being typed in the value box is not in it.
    return row ? ValueOf(*row->Editor) : AnsiString();
}

// ------------------------------------------------------------------- pages

void TObjectInspector::ShowEventsPage(bool Events)
{
    // Only sets the tab; the page itself is switched by the tab's OnClick, through PageChanged.
    if (FTabs->TabIndex() != (Events ? 1 : 0)) FTabs->SetTabIndex(Events ? 1 : 0);
}

void TObjectInspector::PageChanged() { SwitchPage(FTabs->TabIndex() == 1); }

bool TObjectInspector::SwitchPage(bool Events)
{
    // Also ends the round trip when the SetTabIndex below comes back here through the tab's
    // OnClick.
    if (Events == FEventsPage) return true;
    // Must come before FEventsPage changes, since the row that takes the text is looked up on the
    // current page.
    CommitPending();
    FEventsPage = Events;
    // SyncGrid selects the first row of the new page in its place.
    FSelectedPath.clear();
    FDirty = false;
    {
        TFlagScope syncing(FSyncing);
        if (FTabs->TabIndex() != (Events ? 1 : 0)) FTabs->SetTabIndex(Events ? 1 : 0);
    }
    FlattenRows();
    SyncGrid();
    return true;
}

// ------------------------------------------------------------------- selection

bool TObjectInspector::SelectRow(const AnsiString& Path)
{
    bool events = FEventsPage;
    if (!FindRow(Path, events)) {
        // A path found only on the other page switches to that page.
        if (!FindRow(Path, !events)) return false;
        events = !events;
        ShowEventsPage(events);
    }
    // Opens the parents from the top down: for "Font.Style.fsBold" first "Font", then
    // "Font.Style".
    for (size_t dot = Path.find('.'); dot != AnsiString::npos; dot = Path.find('.', dot + 1))
        SetExpanded(Path.substr(0, dot), true);
    // Looked up after the parents were opened and the page switched, as a commit on the way can
    // replace the rows.
    TInspectorRow* row = FindRow(Path, events);
    auto shown = std::find(FShown.begin(), FShown.end(), row);
    if (!row || shown == FShown.end()) return false;
    FGrid->MoveCurrent(0, static_cast<int>(shown - FShown.begin()));
    // FSelectedPath is set by GridClick and not here, so this tells whether the grid really made
    // the move.
    return SameText(FSelectedPath, row->Path);
}

void TObjectInspector::GridSelectCell(int ARow, bool& CanSelect)
{
    if (FSyncing) return;
    // Leaving a row sets its typed text. Text that is rejected does not hold the selection back.
    if (ARow != FGrid->Row()) CommitPending();
    // Checked after the commit, which can change the number of rows.
    CanSelect = ARow >= 0 && ARow < static_cast<int>(FShown.size());
}

void TObjectInspector::GridClick()
{
    if (FSyncing) return;
    int index = FGrid->Row();
    if (index < 0 || index >= static_cast<int>(FShown.size())) return;
    AnsiString path = FShown[index]->Path;
    // Another click on the row being edited keeps the typed text.
    if (SameText(path, FSelectedPath) && FDirty) return;
    FSelectedPath = path;
    FDirty = false;
    ShowValue();
}

void TObjectInspector::RowDoubleClicked()
{
    TInspectorRow* row = SelectedRow();
    if (!row) return;
    // A row with both children and a dialog is toggled; its dialog is reached through the ellipsis
    // button.
    if (row->Expandable())
        ToggleRow(*row);
    else if (row->Attributes.Contains(paDialog))
        RunEdit(*row);
}

// A click on a row's "+"/"-" marker opens or closes it.
void TObjectInspector::GridMouseDown(int X, int Y)
{
    TGridCoord cell = FGrid->MouseCoord(X, Y);
    // Only the name column has markers, and a click below the last row has no row to toggle.
    if (cell.X != 0 || cell.Y < 0 || cell.Y >= static_cast<int>(FShown.size())) return;
    TInspectorRow* row = FShown[cell.Y];
    if (!row->Expandable()) return;
    // The text of a cell starts 2 pixels in; the marker follows the indent.
    auto width
        = [this](const AnsiString& Text) { return TextMetrics().TextExtent(Text, FGrid->Font()->Data()).cx; };
    // For a level 1 row the marker starts after the width of two blanks, as NameCell writes it.
    // The test below allows 2 pixels more on either side.
    int marker = FGrid->CellRect(0, cell.Y).Left + 2 + width(AnsiString(2 * row->Level, ' '));
    if (X >= marker - 2 && X < marker + width("+ ") + 2) ToggleRow(*row);
}

// Typing on the grid goes to the value box; "+" and "-" open and close a row.
void TObjectInspector::GridKeyPress(char& Key)
{
    TInspectorRow* row = SelectedRow();
    if (!row) return;
    if (row->Expandable() && (Key == '+' || Key == '-')) {
        // True for "-" on an open row and "+" on a closed one. Otherwise nothing toggles, but the
        // key is still used up.
        if (row->Expanded == (Key == '-')) ToggleRow(*row);
        Key = 0;
        return;
    }
    // Control characters stay with the grid, and so does typing on a read-only row or one with a
    // value list.
    if (static_cast<unsigned char>(Key) < ' ' || row->ReadOnly() || !FEdit->Visible()) return;
    char typed = Key;
    // Cleared so that the grid does not act on the character as well.
    Key = 0;
    if (!FEdit->CanFocus()) return;
    FEdit->SetFocus();
    // With the old value selected, the first character typed replaces it. It is sent only after
    // the box has the focus, and arrives there like an ordinary key.
    FEdit->SelectAll();
    SendMessage(FEdit->Handle(), WM_CHAR, static_cast<unsigned char>(typed), 0);
}

// ------------------------------------------------------------------- value box

void TObjectInspector::ShowValue()
{
    // While this is set, ValueChanged and the list's OnClick ignore the changes made below.
    TFlagScope showing(FShowingValue);
    TInspectorRow* row = SelectedRow();
    bool list = row && row->Attributes.Contains(paValueList);
    bool dialog = row && row->Attributes.Contains(paDialog);
    // While the user is typing, the box keeps its text and only visibility and place are updated.
    if (row && !FDirty) {
        AnsiString value = ValueOf(*row->Editor);
        // The text ValueChanged compares with, to tell typing from an unchanged value.
        FShownValue = value;
        if (list) {
            // A read-only list gets the style without an edit field, so nothing can be typed into
            // it.
            FList->SetStyle(row->ReadOnly() ? csDropDownList : csDropDown);
            FillValues(*row);
            int index = FList->Items()->IndexOf(value);
            FList->SetItemIndex(index);
            // A value that is not in the list has index -1 but still shows as text.
            if (FList->HasEditField()) FList->SetText(value);
        } else {
            FEdit->SetReadOnly(row->ReadOnly());
            // A negative edit limit counts as 0.
            FEdit->SetMaxLength(std::max(0, row->Editor->GetEditLimit()));
            FEdit->SetText(value);
        }
    }
    FEdit->SetVisible(row && !list);
    FList->SetVisible(list);
    FEllipsis->SetVisible(dialog);
    PlaceValueBox();
}

void TObjectInspector::FillValues(TInspectorRow& Row)
{
    TFlagScope showing(FShowingValue);
    // Clearing the items can lose the text and the choice, so both are kept and put back. The text
    // comes last, as choosing an item can change it. A choice missing from the new values is left
    // unselected.
    AnsiString text = FList->Text();
    int index = FList->ItemIndex();
    AnsiString chosen = index >= 0 ? FList->Items()->Strings(index) : AnsiString();
    FList->Items()->BeginUpdate();
    FList->Items()->Clear();
    for (const AnsiString& value : ValuesOf(Row))
        FList->Items()->Add(value);
    FList->Items()->EndUpdate();
    if (!chosen.empty()) FList->SetItemIndex(FList->Items()->IndexOf(chosen));
    if (FList->HasEditField()) FList->SetText(text);
}

void TObjectInspector::PlaceValueBox()
{
    int index = -1;
    for (size_t at = 0; at < FShown.size(); ++at)
        if (SameText(FShown[at]->Path, FSelectedPath)) index = static_cast<int>(at);
    TRect cell = index >= 0 ? FGrid->CellRect(1, index) : TRect();
    bool inView = cell.Width() > 0 && cell.Height() > 0;
    // The button takes 20 pixels but at most half the cell: a cell of 157 leaves 137 for the box,
    // a cell of 30 is split 15 and 15.
    int buttonWidth = FEllipsis->Visible() ? std::min(EllipsisWidth, cell.Width() / 2) : 0;
    TRect box = Rect(cell.Left, cell.Top, cell.Right - buttonWidth, cell.Bottom);
    for (TControl* control : {static_cast<TControl*>(FEdit), static_cast<TControl*>(FList)}) {
        if (!control->Visible()) continue;
        // A box whose cell is scrolled out of view is parked above the grid and not hidden,
        // because TypedText and the key handling go by which box is visible.
        if (inView)
            control->SetBounds(box.Left, box.Top, box.Width(), box.Height());
        else
            control->SetBounds(0, -box.Height() - 40, box.Width(), box.Height());
    }
    if (FEllipsis->Visible()) {
        if (inView)
            FEllipsis->SetBounds(box.Right, cell.Top, buttonWidth, cell.Height());
        else
            FEllipsis->SetBounds(0, -cell.Height() - 40, buttonWidth, cell.Height());
    }
}

// A pick from the list is set at once and its change comes after, so only text
// that differs from the shown value counts as typed.
void TObjectInspector::ValueChanged()
{
    // Typing the shown value again makes the box clean, so leaving it sets nothing.
    if (!FShowingValue) FDirty = TypedText() != FShownValue;
}

AnsiString TObjectInspector::TypedText() const { return FList->Visible() ? FList->Text() : FEdit->Text(); }

void TObjectInspector::ValueKeyDown(WORD& Key)
{
    switch (Key) {
    case VK_RETURN:
        // Unchanged text sets nothing, but the key is used up either way.
        if (FDirty) Commit(TypedText());
        Key = 0;
        break;
    case VK_ESCAPE:
        // Has to come before ShowValue, which reads the value again only when nothing is typed.
        FDirty = false;
        ShowValue();
        Key = 0;
        break;
    case VK_UP:
    case VK_DOWN: {
        // An open list uses the arrows itself, to move through its values.
        if (FList->Visible() && FList->DroppedDown()) break;
        int index = FGrid->Row() + (Key == VK_UP ? -1 : 1);
        // The move runs GridSelectCell, which commits typed text first. At the first and last row
        // the key has no effect.
        if (index >= 0 && index < static_cast<int>(FShown.size())) FGrid->MoveCurrent(0, index);
        Key = 0;
        break;
    }
    }
}

void TObjectInspector::ListPicked()
{
    int index = FList->ItemIndex();
    if (index < 0) return;
    // Commits whether or not the text differs, so picking the shown value sets it once more.
    Commit(FList->Items()->Strings(index));
}

bool TObjectInspector::CommitPending()
{
    // Nothing to set counts as success. An error box can take the focus during a commit and bring
    // OnExit here; FCommitting stops a second set of the same text.
    if (!FDirty || FCommitting) return true;
    return Commit(TypedText());
}

// Sets the selected row's value, then builds all rows again, as one property can change others. A
// rejected value is reported and the object's actual value shown again; OnChanged is fired only
// for an accepted one.
bool TObjectInspector::Commit(const AnsiString& Text)
{
    TInspectorRow* row = SelectedRow();
    if (!row || FCommitting) return false;
    bool accepted = true;
    {
        // Refresh does nothing while this is set, so a host that reacts to the change does not
        // rebuild the rows in the middle of it.
        TFlagScope committing(FCommitting);
        // Keeps this row and its editor alive while SetValue runs, even if the rows are replaced.
        TEditorCallScope call(FEditorCalls);
        try {
            CheckName(*row, Text);
            row->Editor->SetValue(Text);
        } catch (const std::exception& error) {
            accepted = false;
            FDirty = false;
            // Before the error box, so that the grid already shows the actual value behind it.
            Rebuild();
            Report(error);
        }
    }
    // PickValue reads this, since its commit runs inside an event that returns nothing.
    FLastCommitAccepted = accepted;
    if (!accepted) {
        ReleaseRetired();
        return false;
    }
    FDirty = false;
    Rebuild();
    ReleaseRetired();
    // Comes last, when rows and object agree, so the host may call Refresh or Inspect from here.
    if (OnChanged) OnChanged();
    return true;
}

// What TComponent::SetName lets through: an empty name, and the name of the
// designed form or of a component of it that another owner holds.
void TObjectInspector::CheckName(TInspectorRow& Row, const AnsiString& Text) const
{
    auto* component = dynamic_cast<TComponent*>(FInspected);
    // Only the component's own Name is checked; "Font.Name" is at level 1 and passes.
    if (!component || Row.Level != 0 || !SameText(Row.Name, "Name")) return;
    if (Text.empty()) throw EComponentError("A component needs a name");
    TComponent* other = FDesigner ? FDesigner->GetComponent(Text) : nullptr;
    // Finding the component itself is no clash, so its present name can be entered again.
    if (other && other != component) throw EComponentError("A component named " + Text + " already exists");
}

void TObjectInspector::RunEdit(TInspectorRow& Row)
{
    const AnsiString path = Row.Path;
    // A set builds the rows again, so the row is looked up anew after it.
    CommitPending();
    TInspectorRow* row = SelectedRow();
    // The commit can change which properties exist and so the selection; the dialog opens only if
    // the same row is still selected.
    if (!row || !SameText(row->Path, path)) return;
    bool done = true;
    {
        // The inspector can be refreshed while the dialog is open; this keeps the running editor
        // alive until Edit returns.
        TEditorCallScope call(FEditorCalls);
        try {
            row->Editor->Edit();
        } catch (const std::exception& error) {
            done = false;
            FDirty = false;
            Rebuild();
            Report(error);
        }
    }
    if (done) {
        FDirty = false;
        Rebuild();
    }
    ReleaseRetired();
    // NOTE: a dialog may have set anything, so the host hears of it as of a set.
    if (done && OnChanged) OnChanged();
}

void TObjectInspector::Report(const std::exception& Error) { MessageDlg(Error.what(), mtError, {mbOK}, 0); }

bool TObjectInspector::EnterValue(const AnsiString& Path, const AnsiString& Text)
{
    if (!SelectRow(Path)) return false;
    TInspectorRow* row = SelectedRow();
    if (!row || row->ReadOnly()) return false;
    // Applies only when nothing is typed yet, since typed text is replaced by the new one.
    if (Text == FShownValue && !FDirty) return true; // as typed: the same text sets nothing
    {
        TFlagScope showing(FShowingValue);
        if (FList->Visible())
            FList->SetText(Text);
        else
            FEdit->SetText(Text);
    }
    // Set by hand, as ValueChanged ignored the text put in above.
    FDirty = true;
    return Commit(Text);
}

bool TObjectInspector::DropDown(const AnsiString& Path)
{
    if (!SelectRow(Path)) return false;
    if (!RowAttributes(Path).Contains(paValueList)) return false;
    // Opening the list runs its OnDropDown, which reads the values anew.
    FList->SetDroppedDown(true);
    return true;
}

bool TObjectInspector::PickValue(const AnsiString& Path, const AnsiString& Value)
{
    if (!DropDown(Path)) return false;
    int found = -1;
    // Needs the exact text, case included; of equal entries the last one is taken.
    for (int index = 0; index < FList->Items()->Count(); ++index)
        if (FList->Items()->Strings(index) == Value) found = index;
    if (found < 0) {
        FList->SetDroppedDown(false);
        return false;
    }
    // Cleared first, so that a pick which leads to no commit returns false. SelectItem leads
    // through the list's OnClick to ListPicked and Commit, which stores the outcome.
    FLastCommitAccepted = false;
    FList->SelectItem(found);
    FList->SetDroppedDown(false);
    return FLastCommitAccepted;
}

bool TObjectInspector::EditRow(const AnsiString& Path)
{
    if (!SelectRow(Path)) return false;
    TInspectorRow* row = SelectedRow();
    if (!row || !row->Attributes.Contains(paDialog)) return false;
    RunEdit(*row);
    // True means the row offers a dialog; an error raised by the editor was already reported by
    // RunEdit and does not show here.
    return true;
}
