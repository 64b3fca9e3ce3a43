// TLangEditorForm: the work on texts. The form list over the sections of the
// language file, the outline of the selected language's properties, the grid of
// the same property in the other languages, and the new-value box with its value
// lists, validation and keys.
//
// Rules of the module:
// - The outline's nodes hold the store's own entries: a committed value replaces
//   the entry's text in place, and FModified remembers that the store of the
//   selected form must be written when the developer leaves it.
// - Another form's store is a hidden TGlotter of the editor, loaded with that one
//   section when the form is first chosen; it is released when the list is rebuilt.
// - Moving through the leaves selects them as a click does, so the value panel
//   always shows the selected leaf.
#include <algorithm>
#include <cmath>

#include "controls/Mcombbox.h"
#include "editor/Langedit.h"
#include "engine/Glotter.h"
#include "persistence/LanguageFileFormat.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/Picture.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Outline.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/windows/ErrorCodes.h"
#include "platform/windows/MessageQueue.h"

namespace {

// The platform's Round: to the nearest integer, halves to the even neighbour.
int Round(double Value) { return static_cast<int>(std::nearbyint(Value)); }

// Lookup in outside strings is offered for these two string properties alone; the name test is
// exact and case-sensitive.
bool IsLookupProperty(PPropInfo Prop)
{
    return Prop->Kind() == tkString && (Prop->Name == "Caption" || Prop->Name == "Text");
}

bool IsSameProperty(const TLangText& A, const TLangText& B)
{
    return A.ComponentName.str() == B.ComponentName.str() && A.PropName.str() == B.PropName.str()
        && A.ObjectNr == B.ObjectNr;
}

// Takes virtual key codes, not characters: 48 to 90 spans the digit row and the letters, 32 is the
// space bar. Numeric-pad digits (96 and up) fall outside the range.
bool IsDirectionalKey(WORD Key) { return (Key >= 48 && Key <= 90) || Key == 32; }

} // namespace

// ------------------------------------------------------------------- form list

void TLangEditorForm::UpdateFormList()
{
    if (!FGlotter) return;
    TStrings* items = FormList->Items();
    // Item 0 carries the component being edited, which the list does not own; later items carry
    // hidden stores made by FormListChange, or null for forms not chosen yet. FGlotter may point
    // at one of those stores, so it is set back to item 0 once they are deleted.
    if (items->Count() > 0) {
        for (int i = 1; i < items->Count(); ++i) {
            delete items->Objects(i);
            items->PutObject(i, nullptr);
        }
        FGlotter = dynamic_cast<TGlotter*>(items->Objects(0));
    }
    items->Clear();
    items->AddObject(FGlotter->FormSectionName(), FGlotter);
    FormList->SetItemIndex(0);
    auto* icon = dynamic_cast<TIcon*>(Image1->Picture()->Graphic());
    if (icon && !icon->Empty())
        FormList->AttachIcon(0, icon);
    else
        FormList->DetachIcon(0);
    // FormListChange saves pending edits under this name, so it has to follow the selected item
    // whenever the list is rebuilt.
    FCurrentForm = items->Get(0);
    FormList->Invalidate();

    // Other forms can be reached only through a shared language file. Without one the list holds
    // the component's own form alone and is greyed out.
    const bool shared = IsLanFileName(FGlotter->LanguageFile());
    FormList->SetEnabled(shared);
    FormList->Font()->SetColor(shared ? clBlack : clGrayText);
    if (!shared) return;
    FormDeleteBtn->SetEnabled(true);
    AddFileSections(FGlotter->PathName(FGlotter->LanguageFile()));
}

// Adds the names of the file's other form sections, reading only their headers.
void TLangEditorForm::AddFileSections(const AnsiString& FileName)
{
    TFileHandle file(FileOpen(FileName, fmOpenRead | fmShareDenyWrite));
    if (!file.Valid()) {
        const uint32_t error = GetLastError();
        // A language file that does not exist yet is a normal state, so only other failures are
        // reported. In either case the list keeps the form's own entry.
        if (error != ERROR_FILE_NOT_FOUND) ShowFileErrorBox(FileName, static_cast<uint16_t>(error));
        return;
    }
    TStrings* items = FormList->Items();
    const AnsiString own = items->Get(0);
    try {
        THandleStream stream(file.Get());
        if (!ReadLanguageFileBanner(&stream)) return;
        TSectionWalker sections(&stream);
        while (sections.Next()) {
            const AnsiString& name = sections.Name();
            // The languages section is not a form, and the form's own section is already item 0.
            // Skip is called for these names too, as the walker must pass over each body.
            if (name != LanguagesSectionName && name != own) items->Add(name);
            sections.Skip();
        }
    } catch (const EReadError&) {
        // A header cut off by the end of the file ends the list like a damaged chain.
    }
}

// The list already shows the new item when this runs, so the form being left is known only from
// FCurrentForm. Its store must be saved before FGlotter is switched, or the edits would be written
// from the wrong store.
void TLangEditorForm::FormListChange(TObject* Sender)
{
    TScreenCursorScope busy;
    if (!FCurrentForm.empty() && FModified && FGlotter) {
        FGlotter->SaveToFile(FGlotter->LanguageFile(), FCurrentForm);
        FModified = false;
    }
    const int item = FormList->ItemIndex();
    if (item < 0) return;
    TStrings* items = FormList->Items();
    auto* store = dynamic_cast<TGlotter*>(items->Objects(item));
    // A null object means the form has not been chosen since the list was built. Its store is
    // loaded once and kept in the item, so coming back to the form finds the same store again.
    if (!store) {
        auto* edited = dynamic_cast<TGlotter*>(items->Objects(0));
        store = new TGlotter(this);
        store->SetVisible(false);
        store->SetParent(this);
        // The store is read only for editing: nothing of it is applied to the editor.
        store->SetRefreshAfterLoad(false);
        store->SetLanguageFile(edited->LanguageFile());
        store->LoadFromFile(edited->LanguageFile(), items->Get(item));
        items->PutObject(item, store);
    }
    FGlotter = store;
    FCurrentForm = items->Get(item);
    LanguageListBoxChange(LanguageListBox);
}

// UpdateFormList selects item 0 again, and the closing FormListChange then makes the edited
// component's store current and refreshes the language view.
void TLangEditorForm::FormDeleteBtnClick(TObject* Sender)
{
    const int item = FormList->ItemIndex();
    if (item < 0 || !FGlotter) return;
    const AnsiString name = FormList->Items()->Get(item);
    if (!Confirm(Format(Text("FormDeleteBtn_Prompt"), {name}), Text("FormDeleteBtn_Title"))) return;
    FGlotter->RemoveForm(name);
    UpdateFormList();
    // The removed section must not be written back by the change below.
    FCurrentForm.clear();
    FormListChange(FormList);
}

// --------------------------------------------------------------------- outline

TLangText* TLangEditorForm::SelectedEntry() const
{
    // Outline items count from 1, so zero or less means no selection. Component nodes carry an
    // entry as well (AddUsedProp gives them one), hence the HasItems test: only a leaf stands for
    // an editable text. The result is the store's own entry, not a copy.
    const int selected = PropList->SelectedItem();
    if (PropList->ItemCount() == 0 || selected <= 0) return nullptr;
    TOutlineNode* node = PropList->Items(selected);
    if (!node->Data() || node->HasItems()) return nullptr;
    return static_cast<TLangText*>(node->Data());
}

void TLangEditorForm::ResetEditDropDown()
{
    EditDropDown->SetEnabled(false);
    EditDropDown->SetText("");
    EditDropDown->SetColor(clBtnFace);
    EditDropDown->SetStyle(csSimple);
}

void TLangEditorForm::PropListClick(TObject* Sender)
{
    TLangText* entry = nullptr;
    {
        // While the flag is set, EditDropDownExit ignores the box, whose text is briefly empty and
        // would otherwise be taken as a new value. The guard clears the flag on every way out,
        // including the early return, and before the box gets the focus below.
        FShowingValue = true;
        struct TDone {
            bool& Flag;
            ~TDone() { Flag = false; }
        } done {FShowingValue};
        GridValues->SetVisible(true);
        EraseGridValues();
        EditDropDown->SetText("");
        EditDropDown->Items()->Clear();
        entry = SelectedEntry();
        if (!entry) {
            ResetEditDropDown();
            return;
        }
        UpdateGridValues(entry);
        if (entry->PropInfo) {
            // A failure to build the value list is reported but does not stop the display: the
            // text is still shown below and can be edited by hand.
            try {
                ChooseValueList(entry);
            } catch (const std::exception&) {
                ShowPlain(Text("PropList_Exception"));
            }
        }
        // The box now equals the entry, so leaving it without typing changes nothing.
        EditDropDown->SetText(entry->Text);
        EditDropDown->SetEnabled(true);
        EditDropDown->SetColor(clWhite);
        EditDropDown->SetVisible(true);
    }
    if (EditDropDown->CanFocus()) EditDropDown->SetFocus();
}

// Decides the new-value box's style and list from the property that Entry translates.
void TLangEditorForm::ChooseValueList(TLangText* Entry)
{
    PPropInfo prop = Entry->PropInfo;
    TObject* held = nullptr;
    const bool classValued = prop->Kind() == tkClass;
    // With an ObjectNr of zero or more the entry translates something inside the held object, such
    // as one property of a font, so the sub-property's descriptor decides the list. Without such a
    // descriptor the box keeps its present style and its emptied list.
    if (classValued && Entry->ObjectNr >= 0) {
        held = Entry->Instance ? GetObjectProp(Entry->Instance, prop) : nullptr;
        // The lines of a list and the items of a collection have no descriptor of their own.
        prop = held && !IsListOrCollection(held) ? FGlotter->GetSubPropInfo(Entry, held) : nullptr;
    }
    if (!prop) return;
    if (prop->Kind() == tkEnumeration) {
        EditDropDown->SetStyle(csDropDown);
        UpdateEditDropDown(prop->PropType, ltDefault);
    } else if (prop->Kind() == tkInteger && prop->Name == "Color") {
        EditDropDown->SetStyle(csDropDown);
        UpdateEditDropDown(prop->PropType, ltColors);
    } else if (classValued && prop->Kind() == tkString && prop->Name == "Name"
        && dynamic_cast<TFont*>(held)) {
        EditDropDown->SetStyle(csDropDown);
        UpdateEditDropDown(prop->PropType, ltFonts);
    } else if (LookupText->Checked() && IsLookupProperty(prop)) {
        TScreenCursorScope busy;
        // The call gets a local copy, so whatever it does to the string cannot reach the entry.
        // The drop-down arrow appears only if strings were found.
        AnsiString text = Entry->Text;
        FGlotter->GetExternalStrings(
            Entry->LanguageID, Entry->ComponentName, prop->Name, text, true, EditDropDown->Items());
        EditDropDown->SetStyle(EditDropDown->Items()->Count() > 0 ? csDropDown : csSimple);
    } else {
        EditDropDown->SetStyle(csSimple);
    }
}

void TLangEditorForm::ExpandAllBtnClick(TObject* Sender)
{
    if (PropList->ItemCount() == 0) return;
    // The button toggles; its caption names the next action, not the present state.
    if (FExpanded) {
        PropList->BeginUpdate();
        PropList->FullCollapse();
        PropList->EndUpdate();
        ExpandAllBtn->SetCaption(Text("ExpandAllBtn_Expand"));
        FExpanded = false;
    } else {
        PropList->FullExpand();
        ExpandAllBtn->SetCaption(Text("ExpandAllBtn_Collapse"));
        FExpanded = true;
    }
}

// Showing the selected leaf again rebuilds the box's value list under the new check state.
void TLangEditorForm::LookupTextClick(TObject* Sender) { PropListClick(LookupText); }

// Moving the focus to the outline makes the new-value box commit its text through
// EditDropDownExit, which writes to the leaf selected at that moment. The new leaf must therefore
// be selected last, or the old leaf's text would go into the new one.
void TLangEditorForm::SelectLeaf(int Index, bool FocusFirst)
{
    TOutlineNode* node = PropList->Items(Index);
    if (FocusFirst && PropList->CanFocus()) PropList->SetFocus();
    TOutlineNode* parent = node->Parent();
    if (parent && parent != PropList->Items(0) && !parent->Expanded())
        PropList->Items(node->TopItem())->FullExpand();
    if (!FocusFirst && PropList->CanFocus()) PropList->SetFocus();
    // NOTE: leaving the new-value box above may have rebuilt the outline.
    if (Index <= PropList->ItemCount()) PropList->SelectItem(Index);
}

// Component nodes are passed over. With Button1 (1), its Caption (2), Label1 (3) and its Caption
// (4), going on from 2 skips 3 and selects 4. From 4 nothing happens; there is no wrap to the
// start.
void TLangEditorForm::SetNextProp()
{
    const int selected = PropList->SelectedItem();
    const int count = PropList->ItemCount();
    if (count == 0 || selected >= count) return;
    for (int i = selected + 1; i <= count; ++i) {
        if (PropList->Items(i)->HasItems()) continue;
        SelectLeaf(i, false);
        return;
    }
}

// Mirrors SetNextProp: in an outline whose node 1 is a component, going back from leaf 2 finds no
// earlier leaf, and the selection stays.
void TLangEditorForm::SetPrevProp()
{
    const int selected = PropList->SelectedItem();
    if (PropList->ItemCount() == 0 || selected <= 1) return;
    for (int i = selected - 1; i >= 1; --i) {
        if (PropList->Items(i)->HasItems()) continue;
        SelectLeaf(i, true);
        return;
    }
}

// -------------------------------------------------------------- new-value box

void TLangEditorForm::UpdateEditDropDown(PTypeInfo TypeInfo, TListType ListType)
{
    TStrings* items = EditDropDown->Items();
    items->Clear();
    switch (ListType) {
    case ltDefault:
        // The number of names is not known beforehand, so each name must map back to its value.
        // For an enumeration with values 0 to 2, value 3 fails that test and ends the list.
        for (int value = 0; value <= 255; ++value) {
            const AnsiString name = GetEnumName(TypeInfo, value);
            if (name.empty() || GetEnumValue(TypeInfo, name) != value) break;
            items->Add(name);
        }
        break;
    case ltColors:
        GetColorValues([this](const AnsiString& Name) { AddColors(Name); });
        break;
    case ltFonts: {
        TStrings* fonts = Screen->Fonts();
        for (int i = 0; i < fonts->Count(); ++i)
            items->Add(fonts->Get(i));
        break;
    }
    }
}

void TLangEditorForm::AddColors(const AnsiString& Name) { EditDropDown->Items()->Add(Name); }

// Commits the box into the selected entry. FModified is set only for a real change, and
// FormListChange later writes the store because of it.
void TLangEditorForm::EditDropDownExit(TObject* Sender)
{
    if (FLoading || FShowingValue) return;
    TLangText* entry = SelectedEntry();
    if (!entry || !FGlotter) return;
    const AnsiString text = EditDropDown->Text();
    if (text == entry->Text) return;
    // Another form's components are not here to check the text against.
    const bool valid = FormList->ItemIndex() >= 1 || CanChangeProp(entry, text);
    if (valid) {
        TGlotter::AssignString(entry->Text, text);
        FModified = true;
        return;
    }
    ShowInformation(Format(Text("EditDropDown_InvalidValue"), {"'" + text + "'"}));
    // If the box still has the focus, restoring the old text is enough. Otherwise the leaf is
    // shown again from the start, and PropListClick ends by returning the focus to the box for
    // another try.
    if (EditDropDown->Focused()) {
        EditDropDown->SetText(entry->Text);
        return;
    }
    if (PropList->CanFocus()) PropList->SetFocus();
    PropListClick(PropList);
}

void TLangEditorForm::EditDropDownKeyDown(TObject* Sender, WORD& Key, TShiftState Shift)
{
    switch (Key) {
    case VK_NEXT:
        SetNextProp();
        return;
    case VK_PRIOR:
        SetPrevProp();
        return;
    case VK_ESCAPE:
        // The stored text comes back; edits already committed are not undone.
        if (TLangText* entry = SelectedEntry()) EditDropDown->SetText(entry->Text);
        return;
    case VK_RETURN:
        // Moving the focus to the grid and back fires the box's exit handler, which is what
        // commits the text. The developer ends up in the box again.
        if (GridValues->CanFocus()) GridValues->SetFocus();
        if (EditDropDown->CanFocus()) EditDropDown->SetFocus();
        return;
    default:
        break;
    }
    // Each typed character is followed by a step to the left, so the next one lands in front of
    // it: typing A, then B gives "BA", as right-to-left text needs.
    if (Directional->Checked() && IsDirectionalKey(Key)) {
        // Posted, so they arrive after the character this key types.
        HWND box = EditDropDown->Handle();
        PostMessage(box, WM_KEYDOWN, VK_LEFT, 0);
        PostMessage(box, WM_KEYUP, VK_LEFT, 0);
    }
}

void TLangEditorForm::WndProc(TMessage& Message)
{
    // The library sends CM_DIALOGKEY before default and cancel buttons act on a key; a result of 1
    // marks it as handled, so the dialog stays open. The null test covers messages that arrive
    // before the controls are bound.
    if (Message.Msg == CM_DIALOGKEY && EditDropDown && EditDropDown->Focused()
        && (Message.WParam == VK_RETURN || Message.WParam == VK_ESCAPE)) {
        WORD key = static_cast<WORD>(Message.WParam);
        EditDropDownKeyDown(EditDropDown, key, {});
        Message.Result = 1;
        return;
    }
    inherited::WndProc(Message);
}

// ------------------------------------------------------------------ value grid

void TLangEditorForm::UpdateGridValues(TLangText* Entry)
{
    if (!Entry || !FGlotter) return;
    GridValues->SetVisible(true);
    GridValues->SetRowCount(1);
    GridValues->SetColWidths(0, 1);
    GridValues->SetColWidths(1, 1);
    // About four rows fit the grid. A height of 100 gives rows of 24; a height of 90 gives 22.5,
    // rounded to the even 22, so 21.
    GridValues->SetDefaultRowHeight(std::max(0, Round(GridValues->Height() * 0.25) - 1));
    int rows = 0;
    TLangTextList* store = FGlotter->Languages();
    for (int i = 0; i < store->Count(); ++i) {
        PLangText other = store->Items(i);
        if (!other || other->Kind != rkProperty || other->LanguageID == Entry->LanguageID) continue;
        if (!IsSameProperty(*other, *Entry)) continue;
        // The grid starts with one row, which the first match fills; only later matches add one.
        // The row must exist before FillGridRow writes to it and uses the row count for the
        // widths.
        if (rows > 0) GridValues->SetRowCount(rows + 1);
        FillGridRow(rows++, other);
    }
    SelectGridRow();
}

void TLangEditorForm::FillGridRow(int Row, TLangText* Entry)
{
    TStrings* languages = LanguageListBox->Items();
    AnsiString name;
    // The entry knows its language only by ID, so each listed name is looked up until one has that
    // ID. If none does, the name cell stays empty.
    for (int i = 0; i < languages->Count() && name.empty(); ++i)
        if (FGlotter->FindLanguage(languages->Get(i), true) == Entry->LanguageID) name = languages->Get(i);
    GridValues->SetCells(0, Row, name);
    TCanvas* canvas = GridValues->Canvas();
    canvas->Font()->Assign(GridValues->Font());
    // Measured in bold because GridValuesDrawCell draws the current row's name that way, and any
    // row may become current.
    canvas->Font()->SetStyle({fsBold});
    const int width = canvas->TextWidth(name);
    // The column only grows while rows are added: name widths of 40, 30 and 60 make it 45, 45 and
    // 65.
    if (width > GridValues->ColWidths(0)) GridValues->SetColWidths(0, width + 5);
    GridValues->SetCells(1, Row, Entry->Text);
    // Beyond four rows the vertical scroll bar takes room from the text column.
    const int room = GridValues->RowCount() > 4 ? 16 : 2;
    // Worked out again for each row, since both the name column and the row count may have
    // changed. With a grid 300 wide and names at 65, the text column gets 233 for up to four rows
    // and 219 beyond.
    GridValues->SetColWidths(1, std::max(0, GridValues->Width() - (GridValues->ColWidths(0) + room)));
}

void TLangEditorForm::SelectGridRow()
{
    auto rowNamed = [this](const AnsiString& Name) {
        for (int row = 0; row < GridValues->RowCount(); ++row)
            if (AnsiCompareText(GridValues->Cells(0, row), Name) == 0) return row;
        return -1;
    };
    int row = -1;
    // Despite its key, the setting holds a language name, written by GridValuesClick. If no row
    // carries it, the text of the store's first entry is tried, and failing that the current row
    // is left alone.
    const AnsiString last = SettingText("LastValueID");
    if (!last.empty()) row = rowNamed(last);
    TLangTextList* store = FGlotter->Languages();
    if (row == -1 && store->Count() > 0) row = rowNamed(store->Items(0)->Text);
    if (row != -1) GridValues->SetRow(row);
}

// Shrinks the grid to a single one-pixel row, so it looks empty while no leaf is selected.
void TLangEditorForm::EraseGridValues()
{
    GridValues->SetRowCount(1);
    GridValues->SetColWidths(0, 1);
    GridValues->SetColWidths(1, 1);
    GridValues->SetDefaultRowHeight(1);
}

void TLangEditorForm::GridValuesClick(TObject* Sender)
{
    WriteSettingText("LastValueID", GridValues->Cells(0, GridValues->Row()));
}

void TLangEditorForm::GridValuesDblClick(TObject* Sender)
{
    // Only fills the box; the entry changes when the box is left and its text passes the check
    // there.
    EditDropDown->SetText(GridValues->Cells(1, GridValues->Row()));
}

void TLangEditorForm::GridValuesDrawCell(
    TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State)
{
    // The canvas holds the grid's font and the colours of the cell's state.
    TCanvas* canvas = GridValues->Canvas();
    canvas->FillRect(Rect);
    if (ACol == 0 && ARow == GridValues->Row())
        canvas->Font()->SetStyle({fsBold});
    else
        canvas->Font()->SetStyle({});
    const AnsiString text = GridValues->Cells(ACol, ARow);
    // Centres the text, one pixel up. For a cell from 0 to 24 and text 13 high: 12 - (6 + 1) = 5,
    // as 6.5 rounds to the even 6.
    const int y
        = Rect.Top + Round((Rect.Bottom - Rect.Top) * 0.5) - (Round(canvas->TextHeight(text) * 0.5) + 1);
    canvas->TextOut(Rect.Left + 3, y, text);
}
