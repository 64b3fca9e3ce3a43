/*
 * Builds the main window's menu and palette, owns the document and carries events between the
 * designed form's surface and the object inspector. Selection and bounds changes go from the
 * surface to the inspector; a value set in the inspector comes back as a Refresh of the surface.
 * DocumentOpened attaches the surface's callbacks after each successful open. The inspector points
 * into the open form, so it is emptied before that form is replaced or closed.
 */
#include "apps/designer/DesignerWindow.h"

#include "apps/designer/DesignSurface.h"
#include "apps/designer/ObjectInspector.h"
#include "designer/GlotReg2.h"
#include "platform/classes/Strings.h"
#include "platform/design/StandardPalette.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Tabs.h"

namespace {

const char* const FormFileFilter = "Form files (*.dfm)|*.dfm|All files (*)|*";

// The item belongs to the parent's owner, here the window, and goes with it. Without an Action no
// OnClick is set, as for the "-" separator.
TMenuItem* AddItem(TMenuItem* Parent, const AnsiString& Caption, std::function<void()> Action)
{
    auto* item = new TMenuItem(Parent->Owner());
    item->SetCaption(Caption);
    if (Action) item->OnClick = [Action](TObject*) { Action(); };
    Parent->Add(item);
    return item;
}

} // namespace

void LoadDesignPackages()
{
    RegisterStandardComponents();
    RegisterDesignPackage();
}

TDesignerWindow::TDesignerWindow(TComponent* AOwner)
    : TForm(AOwner)
{
    // CreatePalette reads the registered pages, so registration has to come first; otherwise the
    // tabs would lack them.
    LoadDesignPackages();
    SetBounds(8, 8, 240, 360);
    CreateMenu();
    CreatePalette();
    FInspector = new TObjectInspector(this);
    FInspector->SetBounds(8, 400, 300, 420);
    FInspector->OnChanged = [this] { InspectorChanged(); };
    FDocument.OnChanged = [this] { DocumentChanged(); };
    FDocument.OnOpened = [this](TDesignSurface* Surface) { DocumentOpened(Surface); };
    // A cancelled question or a failed save keeps the window open.
    OnCloseQuery = [this](TObject*, bool& CanClose) { CanClose = CanDiscard(); };
    // Gives the window its caption before any document event has come.
    DocumentChanged();
}

TDesignerWindow::~TDesignerWindow()
{
    // The inspector lets go of the form before the form goes.
    FInspector->Inspect(nullptr, nullptr);
    // A change reported by Close would otherwise set the caption of a window that is being
    // destroyed.
    FDocument.OnChanged = nullptr;
    FDocument.Close();
}

void TDesignerWindow::CreateMenu()
{
    auto* menu = new TMainMenu(this);
    FFileMenu = new TMenuItem(this);
    FFileMenu->SetCaption("&File");
    menu->Items()->Add(FFileMenu);
    AddItem(FFileMenu, "&Open...", [this] { OpenCommand(); })->SetShortCut(ShortCut('O', {ssCtrl}));
    AddItem(FFileMenu, "&Save", [this] {
        if (FDocument.IsOpen()) SaveFile();
    })->SetShortCut(ShortCut('S', {ssCtrl}));
    AddItem(FFileMenu, "Save &As...", [this] { SaveAsCommand(); });
    AddItem(FFileMenu, "-", nullptr);
    AddItem(FFileMenu, "E&xit", [this] { Close(); });
    SetMenu(menu);
}

void TDesignerWindow::CreatePalette()
{
    FPages = new TTabSet(this);
    FPages->SetParent(this);
    FPages->SetAlign(alTop);
    FPages->SetHeight(24);
    for (const AnsiString& page : ::PalettePages())
        FPages->Tabs()->Add(page);
    FPages->OnClick = [this](TObject*) { FillClasses(); };
    FClasses = new TListBox(this);
    FClasses->SetParent(this);
    FClasses->SetAlign(alClient);
    FClasses->OnClick = [this](TObject*) { ClassPicked(); };
    // The tab is chosen after FClasses exists, because the tab's OnClick runs FillClasses on that
    // list.
    if (FPages->Tabs()->Count() > 0) FPages->SetTabIndex(0);
    FillClasses();
}

void TDesignerWindow::FillClasses()
{
    FClasses->Items()->Clear();
    int page = FPages->TabIndex();
    // With no tab chosen the list stays empty.
    if (page < 0 || page >= FPages->Tabs()->Count()) return;
    for (TClass componentClass : PaletteComponents(FPages->Tabs()->Strings(page)))
        FClasses->Items()->Add(componentClass->Name);
}

void TDesignerWindow::ClassPicked()
{
    int index = FClasses->ItemIndex();
    TDesignSurface* surface = Surface();
    // Without an open form there is no surface to arm, so the pick has no effect.
    if (!surface || index < 0) return;
    surface->SetPendingClass(GetClass(FClasses->Items()->Strings(index)));
}

// When the class is not on the page, the result is false but the page stays switched.
bool TDesignerWindow::PickClass(const AnsiString& Page, const AnsiString& ClassName)
{
    int page = FPages->Tabs()->IndexOf(Page);
    if (page < 0) return false;
    FPages->SetTabIndex(page);
    FillClasses();
    int index = FClasses->Items()->IndexOf(ClassName);
    if (index < 0) return false;
    FClasses->SetItemIndex(index);
    ClassPicked();
    return Surface() && Surface()->PendingClass() != nullptr;
}

// ------------------------------------------------------------------ files

bool TDesignerWindow::OpenFile(const AnsiString& FileName)
{
    // Asked before anything is touched, so a refusal leaves the form and the inspector as they
    // are.
    if (!CanDiscard()) return false;
    FInspector->Inspect(nullptr, nullptr);
    try {
        FDocument.Open(FileName);
    } catch (const std::exception& error) {
        ReportError(error);
        // The inspector was emptied above; this shows the selection of the form that is still
        // open.
        SelectionChanged();
        return false;
    }
    return true;
}

bool TDesignerWindow::SaveFile() { return SaveFileAs(FDocument.FileName()); }

bool TDesignerWindow::SaveFileAs(const AnsiString& FileName)
{
    try {
        FDocument.SaveAs(FileName);
    } catch (const std::exception& error) {
        ReportError(error);
        return false;
    }
    return true;
}

void TDesignerWindow::OpenCommand()
{
    TOpenDialog dialog(nullptr);
    dialog.SetFilter(FormFileFilter);
    dialog.SetDefaultExt("dfm");
    if (dialog.Execute()) OpenFile(dialog.FileName());
}

void TDesignerWindow::SaveAsCommand()
{
    if (!FDocument.IsOpen()) return;
    TSaveDialog dialog(nullptr);
    dialog.SetFilter(FormFileFilter);
    dialog.SetDefaultExt("dfm");
    dialog.SetFileName(FDocument.FileName());
    if (dialog.Execute()) SaveFileAs(dialog.FileName());
}

bool TDesignerWindow::CanDiscard()
{
    if (!FDocument.IsOpen() || !FDocument.Modified()) return true;
    TModalResult answer = MessageDlg(
        "Save the changes to " + FDocument.FileName() + "?", mtConfirmation, {mbYes, mbNo, mbCancel}, 0);
    // Yes discards only once the save succeeded, so a failed save counts like Cancel. Any answer
    // but Yes and No keeps the document.
    if (answer == mrYes) return SaveFile();
    return answer == mrNo;
}

void TDesignerWindow::ReportError(const std::exception& Error)
{
    // Stored before the modal box opens, so LastError is already readable while the box is up.
    FLastError = Error.what();
    MessageDlg(FLastError, mtError, {mbOK}, 0);
}

// ------------------------------------------------------------------ wiring

void TDesignerWindow::DocumentChanged() { SetCaption(FDocument.Title()); }

void TDesignerWindow::DocumentOpened(TDesignSurface* Surface)
{
    Surface->OnSelectionChanged = [this] { SelectionChanged(); };
    Surface->OnBoundsChanged = [this] { FInspector->Refresh(); };
    // While the main window is hidden, the form and the inspector stay hidden too.
    if (Visible()) {
        FDocument.Form()->Show();
        FInspector->Show();
    }
    SelectionChanged();
}

void TDesignerWindow::SelectionChanged()
{
    TDesignSurface* surface = Surface();
    // Once the surface has dropped its pick, the palette's highlight goes as well.
    if (surface && surface->PendingClass() == nullptr) FClasses->SetItemIndex(-1);
    if (!surface) {
        FInspector->Inspect(nullptr, nullptr);
        return;
    }
    // An unchanged selection is left alone, so the rows are not built again for nothing.
    if (FInspector->Inspected() != surface->Selection()) FInspector->Inspect(surface->Selection(), surface);
}

void TDesignerWindow::InspectorChanged()
{
    if (TDesignSurface* surface = Surface()) surface->Refresh();
}
