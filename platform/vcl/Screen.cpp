/*
 * Keeps the list of forms, the active form, the cursor and the font list behind one global object,
 * and asks the widgetset for fonts and screen size. SetActiveForm moves a form to the front, so
 * the list runs from the latest activated form backwards, followed by forms that were only added.
 */
#include "platform/vcl/Forms.h"

#include <algorithm>

#include "platform/classes/Strings.h"
#include "platform/vcl/Widgetset.h"

GLOTTER_REGISTER_CLASS(TScreen) { }

TScreen* Screen = new TScreen(nullptr);

TScreen::TScreen(TComponent* AOwner)
    : TComponent(AOwner)
{
}

TScreen::~TScreen() = default;

void TScreen::SetCursor(TCursor Value)
{
    if (FCursor == Value) return;
    FCursor = Value;
    Widgetset()->SetScreenCursor(Value);
}

TStrings* TScreen::Fonts()
{
    // The list is the widgetset's; a newly installed one is asked again.
    if (!FFonts || FFontsGeneration != WidgetsetGeneration()) {
        // Created once and then refilled, so a pointer handed out earlier stays valid.
        if (!FFonts) FFonts = std::make_unique<TStringList>();
        FFontsGeneration = WidgetsetGeneration();
        Widgetset()->GetFonts(FFonts.get());
    }
    return FFonts.get();
}

TCustomForm* TScreen::Forms(int Index) const
{
    if (Index < 0 || Index >= FormCount())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FForms[static_cast<size_t>(Index)];
}

TWinControl* TScreen::ActiveControl() const { return FActiveForm ? FActiveForm->ActiveControl() : nullptr; }

int TScreen::Width() const { return Widgetset()->ScreenWidth(); }

int TScreen::Height() const { return Widgetset()->ScreenHeight(); }

void TScreen::AddForm(TCustomForm* Form)
{
    if (std::find(FForms.begin(), FForms.end(), Form) == FForms.end()) FForms.push_back(Form);
}

void TScreen::RemoveForm(TCustomForm* Form)
{
    std::erase(FForms, Form);
    if (FActiveForm == Form) {
        // Cleared before the event, so a handler no longer sees the removed form as active.
        FActiveForm = nullptr;
        if (OnActiveFormChange) OnActiveFormChange(this);
    }
}

void TScreen::SetActiveForm(TCustomForm* Form)
{
    if (Form) {
        std::erase(FForms, Form);
        FForms.insert(FForms.begin(), Form);
    }
    // Activating the active form again raises no event.
    if (FActiveForm == Form) return;
    FActiveForm = Form;
    if (OnActiveFormChange) OnActiveFormChange(this);
}

TScreenCursorScope::TScreenCursorScope(TCursor Cursor)
    : FSaved(Screen->Cursor())
{
    Screen->SetCursor(Cursor);
}

// Nested scopes unwind in reverse, each restoring the cursor it found.
TScreenCursorScope::~TScreenCursorScope() { Screen->SetCursor(FSaved); }
