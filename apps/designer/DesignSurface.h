#pragma once
// TDesignSurface: the designer of one form, as a classic form designer works.
//
// Rules of the module:
// - Every mouse and key message of the form's controls reaches the surface first
//   (IsDesignMsg) and none reaches the controls: a click selects the component
//   under the mouse, a drag moves it, the eight grab handles of the selection's
//   frame resize it; positions and sizes snap to a grid of GridSize pixels. A
//   double click runs the component editor's default action (Edit), a right click
//   shows its commands (GetVerb, ExecuteVerb) on a context menu.
// - Keys: Delete removes the selection (with the controls inside it); an arrow
//   moves it by one grid step, Ctrl+arrow by one pixel; with Shift the arrow
//   resizes it instead. Escape selects the form and drops a palette pick.
// - Components that are no control (dialogs, TMButtons) and controls that are
//   not visible (a TGlotter without its drop-down) show as small icons on the
//   form. A non-control keeps its icon's place in DesignInfo, which the form file
//   stores as Left and Top; an invisible control keeps it in its own Left and Top.
// - A class picked on the palette (SetPendingClass) is added by the next click on
//   the form, with a fresh name (Button1, Button2...), inside the clicked control
//   when that accepts controls, else inside the clicked control's parent.
// - The frame, the handles and the icons are controls on the form that the form
//   does not own, so they are never written to the form file.
// - Every change calls Modified; moves and resizes also fire OnBoundsChanged, so
//   the host refreshes its inspector.
#include <functional>
#include <memory>
#include <vector>

#include "platform/design/Design.h"
#include "platform/vcl/Controls.h"

class TPopupMenu;
class TSurfaceAdornment;
class TSurfaceWatch;

class TDesignSurface : public TFormDesigner {
public:
    static constexpr int GridSize = 8;
    static constexpr int HandleSize = 6;
    static constexpr int IconSize = 28;

    explicit TDesignSurface(TCustomForm* AForm);
    ~TDesignSurface() override;

    // The selected component; the form itself when nothing else is.
    TComponent* Selection() const { return FSelection; }
    // Selects Component (nullptr: the form) and shows its frame.
    void Select(TComponent* Component);

    // The grab handles in the order top-left, top, top-right, right, bottom-right,
    // bottom, bottom-left, left; hidden while the form or an icon is selected.
    TControl* GrabHandle(int Index) const;
    bool FrameShown() const;
    // The icon of a component shown as one; nullptr otherwise.
    TControl* IconOf(const TComponent* Component) const;
    // Makes the icons of the form's components; the document calls it once read.
    void ShowComponents();
    // Follows changes made elsewhere (the inspector): icons come and go with the
    // components' visibility, the icons and the frame follow their components.
    void Refresh();

    void SetPendingClass(TClass ComponentClass) { FPendingClass = ComponentClass; }
    TClass PendingClass() const { return FPendingClass; }
    // Adds a component of the class at X, Y of Parent's client area (snapped to
    // the grid) and selects it; raises Exception for a class that cannot be made.
    TComponent* AddComponent(TClass ComponentClass, TWinControl* Parent, int X, int Y);
    // The first free name of the class's kind: TButton -> "Button1", "Button2"...
    AnsiString UniqueName(TClass ComponentClass) const;

    void DeleteSelection();
    // Moves (or with Resize, resizes) the selection by DX, DY pixels.
    void Nudge(int DX, int DY, bool Resize);

    // The context menu of Component with its editor's commands, built anew.
    TPopupMenu* BuildContextMenu(TComponent* Component);
    TPopupMenu* ContextMenu() const { return FContextMenu; }
    // The double-click action: the component editor's Edit.
    void EditComponent(TComponent* Component);

    // The design position of a component: a control's Left and Top in its parent,
    // another component's place on the form.
    static TPoint DesignPosition(const TComponent* Component);
    static void SetDesignPosition(TComponent* Component, int X, int Y);
    // Rounds to the nearest multiple of GridSize.
    static int Snap(int Value);

    bool IsDesignMsg(TControl* Sender, TMessage& Message) override;

    std::function<void()> OnSelectionChanged;
    std::function<void()> OnBoundsChanged;

private:
    friend class TSurfaceAdornment;
    friend class TSurfaceWatch;

    enum class TDragKind { None, Move, Resize };
    struct TDrag {
        TDragKind Kind = TDragKind::None;
        TComponent* Target = nullptr;
        int Handle = -1;
        TPoint Start;
        TRect Original;
        bool Moved = false;
    };

    bool AdornmentMessage(TSurfaceAdornment* Adornment, TMessage& Message);
    bool MouseMessage(TComponent* Target, TControl* Sender, TMessage& Message, int Handle);
    bool KeyMessage(TMessage& Message);
    void MouseDown(TComponent* Target, TControl* Sender, TPoint FormPoint, int Handle);
    void MouseMove(TPoint FormPoint);
    void MouseUp();
    void DropPending(TControl* Clicked, TPoint FormPoint);
    void ShowContextMenu(TComponent* Target, TPoint FormPoint);
    TComponent* DesignedComponentOf(TControl* Sender) const;
    TPoint FormPointOf(TControl* Sender, int X, int Y) const;
    TPoint FormOrigin(const TControl* Control) const;
    TRect BoundsOf(const TComponent* Component) const;
    void ApplyBounds(TComponent* Component, const TRect& Bounds);
    TRect ResizedBounds(const TRect& Original, int Handle, int DX, int DY) const;
    void PlaceFrame();
    void AddIcon(TComponent* Component);
    void RemoveIconOf(const TComponent* Component);
    void Forget(TComponent* Component);
    void BoundsChanged();
    static bool ShowsAsIcon(const TComponent* Component);

    std::unique_ptr<TSurfaceWatch> FWatch;
    TComponent* FSelection = nullptr;
    std::vector<TSurfaceAdornment*> FHandles;
    std::vector<TSurfaceAdornment*> FIcons;
    TClass FPendingClass = nullptr;
    TDrag FDrag;
    TPopupMenu* FContextMenu = nullptr;
    TComponentEditorPtr FMenuEditor;
};
