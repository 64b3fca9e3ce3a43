#pragma once
// The view of a form: a top-level Qt window with the form's caption and icon, the
// form's main menu as its menu bar, and the client area that holds the controls.
//
// Rules of the module:
// - The form's bounds are its client area; the window is as much taller as the
//   menu bar needs. The user's resizing and moving come back as SetBounds, the
//   window's close button as WM_CLOSE, so the form decides whether it closes.
// - The platform's window manager decides which window is active and which
//   control has the focus; Qt follows it (SyncFormsWithPlatform). Qt's own
//   activations of a window come back as SetActiveWindow only when they are the
//   user's: those that follow a show or a request of ours are expected and
//   ignored. A user's click or key in a form that is not active activates it
//   first, as a click activates a window.
// - A form shown while it is modal is an application-modal window.
#include <QMenuBar>
#include <QPointer>
#include <string>

#include "platform/vcl/Forms.h"
#include "widgetset/qt/QtControls.h"

class TQtFormWindow;

class TQtFormView : public TQtView {
public:
    explicit TQtFormView(TControl* AControl);

    TCustomForm* Form() const { return static_cast<TCustomForm*>(Control()); }
    QWidget* ClientWidget() const override;
    QWidget* FocusWidget() const override { return ClientWidget(); }
    QMenuBar* MenuBar() const;
    void Detach() override;

    // Mirrors the form's main menu when its top level changed.
    void SyncMenu();

    // What the user did to the window.
    void UserResized();
    void UserMoved();
    void UserClosed();
    void QtActivated();

protected:
    QWidget* CreateWidget(QWidget* Parent) override;
    void UpdateAll() override;
    void UpdateBounds() override;
    void UpdateCaption() override;
    void UpdateVisible() override;
    void UpdateFont() override;
    void UpdateColor() override;
    void UpdateState() override;
    void UpdateStyle() override;
    void Invalidate(bool Now) override;

private:
    bool TopLevel() const;
    int MenuHeight() const;
    void ApplyWindowFlags();
    void ApplyIcon();
    void ShowWindow();

    QPointer<TQtFormWindow> FWindow;
    std::string FMenuSignature;
};

// The form view of the form that holds View's control; nullptr when none.
TQtFormView* FormViewOf(TQtView* View);
// Makes the form of View the platform's active window, as a user's click into it does.
void ActivateFormOf(TQtView* View);
// Active window, focus and menu bars from the platform into Qt.
void SyncFormsWithPlatform();

void RegisterQtFormsViews();
