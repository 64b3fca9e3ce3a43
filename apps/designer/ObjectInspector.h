#pragma once
// The object inspector of the design host: the published properties of one
// inspected object, shown and edited through the design-time interface only.
//
// Rules of the module:
// - A row per property that GetComponentProperties gives, in its name order;
//   events (tkMethod) are on the second page, "Events". A row shows GetValue; a
//   row whose editor says paSubProperties can be expanded ("+"/"-") into the
//   rows of GetProperties, addressed by dotted paths ("Font.Name").
// - The selected row gets a value box over its value cell: an edit, or a combo
//   box for paValueList (filled from GetValues, sorted for paSortList), plus a
//   small "..." button for paDialog that calls Edit. paReadOnly makes the edit
//   read-only and a value list pickable only.
// - A typed value is set (SetValue) on Enter and when the row is left (another
//   row, the other page, another object, the focus going elsewhere); a value
//   picked from a list is set at once. A value SetValue refuses is reported in
//   a message box and the old value is shown again. After every set all rows are
//   read again, as other properties may follow the one set, and OnChanged fires.
// - Name must be a non-empty identifier not used by another component of the
//   designed form. TComponent::SetName refuses bad identifiers and the names of
//   its owner's other components; the inspector adds the empty name and the
//   form itself.
// - The inspector hears of the destruction of an inspected component and then
//   shows nothing. The designer passed to Inspect must outlive the inspection
//   (Inspect(nullptr, nullptr) ends it).
// - Calls that come back while an editor runs (the designer's OnModified asking
//   for Refresh or Inspect) are safe: rows replaced meanwhile live until the
//   editor returned.
#include <functional>
#include <memory>
#include <vector>

#include "platform/design/Design.h"
#include "platform/vcl/Forms.h"

class TButton;
class TComboBox;
class TEdit;
class TPanel;
class TStringGrid;
class TTabSet;
struct TInspectorRow;

class TObjectInspector : public TForm {
    GLOTTER_CLASS(TObjectInspector, TForm)
public:
    explicit TObjectInspector(TComponent* AOwner);
    ~TObjectInspector() override;

    // Shows the properties of Instance (nullptr: nothing), set through Designer.
    // A value still being typed for the previous object is set first; the selected
    // row and the open rows stay where the new object has them.
    void Inspect(TPersistent* Instance, TFormDesigner* Designer);
    TPersistent* Inspected() const { return FInspected; }
    // Reads every row again, keeping the expanded rows, the selection and a value
    // being typed.
    void Refresh();
    // The Properties page (false) or the Events page (true).
    void ShowEventsPage(bool Events);
    bool EventsPageShown() const { return FEventsPage; }

    // Selects the row of Path, on whichever page holds it, expanding its parents;
    // false when there is no such row.
    bool SelectRow(const AnsiString& Path);
    // The shown value of Path, on either page; "" when there is no such row.
    AnsiString RowValue(const AnsiString& Path) const;
    // Selects the row and commits Text as if typed and confirmed with Enter;
    // false when the row is read-only, missing, or SetValue refused the text.
    bool EnterValue(const AnsiString& Path, const AnsiString& Text);
    // Selects a paValueList row and opens its list; false for other rows.
    bool DropDown(const AnsiString& Path);
    // Picks Value from the list of a paValueList row, as a user does; false when
    // the row has no list, the list lacks Value, or SetValue refused it.
    bool PickValue(const AnsiString& Path, const AnsiString& Value);
    // The ellipsis button of a paDialog row; false for other rows.
    bool EditRow(const AnsiString& Path);
    // Expands or collapses a row with sub-properties; false for other rows.
    bool SetExpanded(const AnsiString& Path, bool Expanded);
    bool IsExpanded(const AnsiString& Path) const;

    // The paths of the rows shown on the current page, top to bottom.
    std::vector<AnsiString> RowPaths() const;
    // The selected row's path; "" when none is selected.
    AnsiString SelectedPath() const;
    // The editor's attributes of Path; empty when there is no such row.
    TPropertyAttributes RowAttributes(const AnsiString& Path) const;

    // The controls, for the host's views and for tests.
    TStringGrid* Grid() const { return FGrid; }
    TTabSet* PageTabs() const { return FTabs; }
    TEdit* ValueEdit() const { return FEdit; }
    TComboBox* ValueList() const { return FList; }
    TButton* EllipsisButton() const { return FEllipsis; }
    TPanel* Header() const { return FHeader; }

    std::function<void()> OnChanged; // a value was set

    void Notification(TComponent* AComponent, TOperation Operation) override;

protected:
    void BoundsChanged() override;

private:
    using TRows = std::vector<std::unique_ptr<TInspectorRow>>;

    void CreateControls();
    void LayoutColumns();
    // Rows.
    TRows BuildRows(bool Events);
    void BuildChildren(TInspectorRow& Row);
    void Rebuild();
    void RetireRows();
    void ReleaseRetired();
    TInspectorRow* FindRow(const AnsiString& Path, bool Events) const;
    TInspectorRow* SelectedRow() const;
    void FlattenRows();
    void SyncGrid();
    void ToggleRow(TInspectorRow& Row);
    // The value box.
    void ShowValue();
    void FillValues(TInspectorRow& Row);
    void PlaceValueBox();
    void ValueChanged();
    AnsiString TypedText() const;
    bool CommitPending();
    bool Commit(const AnsiString& Text);
    void CheckName(TInspectorRow& Row, const AnsiString& Text) const;
    void RunEdit(TInspectorRow& Row);
    void Report(const std::exception& Error);
    // Control events.
    void GridSelectCell(int ARow, bool& CanSelect);
    void GridClick();
    void GridMouseDown(int X, int Y);
    void RowDoubleClicked();
    void GridKeyPress(char& Key);
    void ValueKeyDown(WORD& Key);
    void ListPicked();
    void PageChanged();
    bool SwitchPage(bool Events);

    TPanel* FHeader = nullptr;
    TStringGrid* FGrid = nullptr;
    TTabSet* FTabs = nullptr;
    TEdit* FEdit = nullptr;
    TComboBox* FList = nullptr;
    TButton* FEllipsis = nullptr;

    TPersistent* FInspected = nullptr;
    TFormDesigner* FDesigner = nullptr;
    TRows FPages[2];
    std::vector<TInspectorRow*> FShown;
    bool FEventsPage = false;
    AnsiString FSelectedPath;
    bool FDirty = false; // the value box holds text the user typed
    AnsiString FShownValue; // what the value box got from the row
    bool FShowingValue = false;
    bool FSyncing = false;
    bool FCommitting = false;
    bool FLastCommitAccepted = false;
    int FEditorCalls = 0; // editors running now
    TRows FRetired; // rows replaced while an editor ran
};
