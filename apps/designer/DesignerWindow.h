#pragma once
// TDesignerWindow: the host's main window. Its File menu opens and saves a form
// file, its palette offers the registered pages and classes, and it keeps the
// object inspector showing the designed form's selection.
//
// Rules of the module:
// - Creating the window loads the design packages: the platform's standard
//   components and the kit's (RegisterDesignPackage).
// - The designed form shows in a window of its own, the inspector in another;
//   the caption is the document's title ("glotter-designer - NAME.dfm", with
//   " *" while modified).
// - A file that cannot be opened or saved is reported in an error box and the
//   open form stays as it was.
// - Picking a class on the palette arms the surface: the next click on the form
//   adds it. The pick is dropped once the component was added.
#include <memory>

#include "apps/designer/DesignDocument.h"
#include "platform/vcl/Forms.h"

class TDesignSurface;
class TListBox;
class TMenuItem;
class TObjectInspector;
class TTabSet;

class TDesignerWindow : public TForm {
public:
    explicit TDesignerWindow(TComponent* AOwner);
    ~TDesignerWindow() override;

    TDesignDocument& Document() { return FDocument; }
    TDesignSurface* Surface() const { return FDocument.Surface(); }
    TObjectInspector* Inspector() const { return FInspector; }

    // Opens FileName in place of the open form; false (after an error box) when
    // it cannot be opened.
    bool OpenFile(const AnsiString& FileName);
    // Saves the open form, under its name or a new one; false after an error box.
    bool SaveFile();
    bool SaveFileAs(const AnsiString& FileName);
    // The File menu's commands, with their dialogs.
    void OpenCommand();
    void SaveAsCommand();
    // The message of the last error box; "" when none was shown.
    const AnsiString& LastError() const { return FLastError; }

    // The palette: its page tabs and the classes of the chosen page.
    TTabSet* PalettePages() const { return FPages; }
    TListBox* PaletteClasses() const { return FClasses; }
    // Chooses a page and arms the surface with a class of it, as a user does.
    bool PickClass(const AnsiString& Page, const AnsiString& ClassName);
    TMenuItem* FileMenu() const { return FFileMenu; }

private:
    void CreateMenu();
    void CreatePalette();
    void FillClasses();
    void ClassPicked();
    void DocumentChanged();
    void DocumentOpened(TDesignSurface* Surface);
    void SelectionChanged();
    void InspectorChanged();
    void ReportError(const std::exception& Error);
    bool CanDiscard();

    TDesignDocument FDocument;
    TObjectInspector* FInspector = nullptr;
    TTabSet* FPages = nullptr;
    TListBox* FClasses = nullptr;
    TMenuItem* FFileMenu = nullptr;
    AnsiString FLastError;
};

// Registers the palette and the editors a design host offers: the platform's
// standard components, then the kit's design package. A second call changes nothing.
void LoadDesignPackages();
