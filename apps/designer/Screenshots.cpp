/*
 * Opens a form file in a live designer window and saves PNG pictures of the palette, the form, the
 * inspector and a component's context menu. One run drives a single window from picture to
 * picture, so each step starts from the selection and pending class the last one left. A shared
 * shot helper grabs controls through the Qt widgetset, writes the files and remembers failures. A
 * failed picture is reported and the run goes on, while a form that cannot be opened or has no
 * TGlotter ends it at once.
 */
#include "apps/designer/Screenshots.h"

#include <algorithm>
#include <filesystem>

#include "apps/designer/DesignSurface.h"
#include "apps/designer/DesignerWindow.h"
#include "apps/designer/ObjectInspector.h"
#include "engine/Glotter.h"
#include "platform/vcl/Menus.h"
#include "widgetset/qt/QtWidgetset.h"

namespace {

// Looks only at components the form itself owns, in their order, and gives nullptr when none is a
// TGlotter.
TGlotter* FirstGlotterOf(TCustomForm* Form)
{
    for (int i = 0; i < Form->ComponentCount(); ++i)
        if (auto* glotter = dynamic_cast<TGlotter*>(Form->Components(i))) return glotter;
    return nullptr;
}

// Image over Base at X, Y; the picture grows to hold both.
TRasterImage Overlay(const TRasterImage& Base, const TRasterImage& Image, int X, int Y)
{
    // A 120 wide image at X 350 over a 400 wide base gives a width of 470. Ground that neither
    // picture covers keeps the workspace colour.
    const int width = std::max(Base.Width(), X + Image.Width());
    const int height = std::max(Base.Height(), Y + Image.Height());
    TRasterImage result(width, height, ColorToRgba(clAppWorkSpace));
    for (int y = 0; y < Base.Height(); ++y)
        for (int x = 0; x < Base.Width(); ++x)
            result.SetPixel(x, y, Base.Pixel(x, y));
    // Blended rather than set, so translucent pixels let the base show through. X and Y must not
    // be negative, as the size grows only to the right and downwards.
    for (int y = 0; y < Image.Height(); ++y)
        for (int x = 0; x < Image.Width(); ++x)
            result.BlendPixel(X + x, Y + y, Image.Pixel(x, y));
    return result;
}

class TShots {
public:
    TShots(const AnsiString& Folder, std::ostream& Errors)
        : FQt(QtWidgetset())
        , FFolder(Folder)
        , FErrors(Errors)
    {
    }

    bool Failed() const { return FFailed; }

    void Save(const TRasterImage& Image, const AnsiString& Name)
    {
        const AnsiString file = (std::filesystem::path(FFolder) / Name).string();
        if (!TQtWidgetset::SaveImage(Image, file)) Fail("cannot write " + file);
    }
    void Shoot(TControl* Control, const AnsiString& Name) { Save(FQt->Grab(Control), Name); }
    void ShootWithPopups(TControl* Control, const AnsiString& Name)
    {
        Save(FQt->GrabWithPopups(Control), Name);
    }
    void Fail(const AnsiString& Message)
    {
        FErrors << "glotter-designer: " << Message << "\n";
        // Never reset, so one failure decides the exit code even when later pictures succeed.
        FFailed = true;
    }
    TQtWidgetset* Qt() const { return FQt; }

private:
    TQtWidgetset* FQt;
    AnsiString FFolder;
    std::ostream& FErrors;
    bool FFailed = false;
};

void ShootList(TShots& Shots, TObjectInspector* Inspector, const AnsiString& Row, const AnsiString& Name)
{
    // The value box settles on the row before its list opens under it.
    Inspector->SelectRow(Row);
    Shots.Qt()->Settle();
    if (!Inspector->DropDown(Row)) Shots.Fail("the " + Row + " row has no list");
    Shots.ShootWithPopups(Inspector, Name);
    // Takes the value box off this row, so the next list starts from the same selection as the
    // first.
    Inspector->SelectRow("About");
}

void ShootInspector(TShots& Shots, TObjectInspector* Inspector)
{
    // Tall enough for the rows from About down to Languages.
    Inspector->SetHeight(640);
    Inspector->SelectRow("About");
    Shots.Shoot(Inspector, "inspector-glotter.png");
    ShootList(Shots, Inspector, "DefaultLanguage", "inspector-defaultlanguage.png");
    ShootList(Shots, Inspector, "AdoptOn", "inspector-adopton.png");
}

void ShootContextMenu(TShots& Shots, TDesignSurface* Surface, TGlotter* Glotter)
{
    TPopupMenu* menu = Surface->BuildContextMenu(Glotter);
    TRasterImage form = Shots.Qt()->Grab(Surface->Form());
    TRasterImage popup = Shots.Qt()->GrabPopupMenu(menu);
    if (popup.Empty()) {
        Shots.Fail("the context menu has no commands");
        return;
    }
    // Where a right click in the middle of the component puts the menu.
    const TPoint place = TDesignSurface::DesignPosition(Glotter);
    // The grab is taller than the client area by the height above it, while the component's
    // position counts from the client area.
    const int top = form.Height() - Surface->Form()->ClientHeight();
    // With a form 330 high, top 30, place.Y 100 and a popup 200 high, min(142, 126) gives 126. A
    // popup 400 high gives -74, which is raised to 0 below, and Overlay lengthens the picture.
    const int y = std::min(top + place.Y + 12, form.Height() - popup.Height() - 4);
    Shots.Save(Overlay(form, popup, place.X + 16, std::max(y, 0)), "context-menu.png");
}

} // namespace

int RunDesignerScreenshots(const AnsiString& Folder, const AnsiString& FormFile, std::ostream& Errors)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(Folder), error);
    TShots shots(Folder, Errors);
    // Application is the owner, so no return path deletes the window.
    auto* window = new TDesignerWindow(Application);
    window->Show();
    if (!window->OpenFile(FormFile)) {
        shots.Fail(window->LastError());
        return 1;
    }
    TCustomForm* form = window->Document().Form();
    TDesignSurface* surface = window->Surface();
    TGlotter* glotter = FirstGlotterOf(form);
    if (!glotter) {
        shots.Fail(FormFile + " has no TGlotter");
        return 1;
    }
    surface->Select(glotter);
    window->PickClass("Quenvale", "TGlotter");
    shots.Shoot(window, "palette.png");
    // Drops the class picked for the palette picture before the form is shot.
    surface->SetPendingClass(nullptr);
    shots.Shoot(form, "form-glotter-selected.png");
    ShootInspector(shots, window->Inspector());
    ShootContextMenu(shots, surface, glotter);
    return shots.Failed() ? 1 : 0;
}
