/*
 * Implements the application object: it keeps track of the main form, runs the event loop through
 * the widgetset, shows help topics and puts up message boxes. Help failures end in MessageBox,
 * which uses a replaceable function or, without one, the error stream and a default answer. The
 * main form pointer is not owning and is cleared by Notification when that form goes away.
 */
#include "platform/vcl/Forms.h"

#include <iostream>
#include <unistd.h>

#include <algorithm>

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/HelpFile.h"
#include "platform/vcl/Widgetset.h"

GLOTTER_REGISTER_CLASS(TApplication) { }

// Created during static initialization and without an owner.
TApplication* Application = new TApplication(nullptr);

namespace {

AnsiString ReadExeName()
{
    // readlink adds no terminating zero, so the string is built from the returned length. A
    // failure gives an empty name.
    char buffer[4096];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    return length > 0 ? AnsiString(buffer, static_cast<size_t>(length)) : AnsiString();
}

// "/opt/app/editor.bin" gives "editor". A dot in first place is part of the name, so ".tool" stays
// whole.
AnsiString TitleOf(const AnsiString& ExeName)
{
    size_t slash = ExeName.rfind('/');
    AnsiString name = slash == AnsiString::npos ? ExeName : ExeName.substr(slash + 1);
    size_t dot = name.rfind('.');
    return dot == AnsiString::npos || dot == 0 ? name : name.substr(0, dot);
}

// A local static is built on first use, so a function can be set even from another file's static
// initializer.
TMessageBoxFunction& MessageBoxFunction()
{
    static TMessageBoxFunction function;
    return function;
}

} // namespace

// Members are initialized in the order of their declaration, so FExeName has to be declared before
// FTitle, which is computed from it.
TApplication::TApplication(TComponent* AOwner)
    : TComponent(AOwner)
    , FExeName(ReadExeName())
    , FTitle(TitleOf(FExeName))
{
}

TApplication::~TApplication() = default;

void TApplication::FreeForms()
{
    // Goes backwards so that a removal does not shift entries still to be visited. If deleting
    // item 4 of five leaves two components, 3 and 2 are skipped and the loop resumes at 1.
    for (int i = ComponentCount() - 1; i >= 0; --i) {
        // A form's destructor may free other forms of the application.
        if (i >= ComponentCount()) continue;
        if (auto* form = dynamic_cast<TCustomForm*>(Components(i))) delete form;
    }
}

void TApplication::FormCreated(TCustomForm* Form)
{
    // The first TForm wins; later ones change nothing while a main form is set.
    if (!FMainForm && dynamic_cast<TForm*>(Form)) FMainForm = Form;
}

void TApplication::SetMainForm(TCustomForm* Form)
{
    if (FMainForm == Form) return;
    // An owner hears of its components' removal anyway, so only a form owned elsewhere needs a
    // free notification, and the old form's is withdrawn before the switch.
    if (FMainForm && FMainForm->Owner() != this) FMainForm->RemoveFreeNotification(this);
    FMainForm = Form;
    if (Form && Form->Owner() != this) Form->FreeNotification(this);
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && FMainForm && AComponent == static_cast<TComponent*>(FMainForm))
        FMainForm = nullptr;
}

bool TApplication::HelpContext(int Context)
{
    bool callHelp = true;
    bool answered = false;
    // If the handler clears callHelp, its answer is final; otherwise its answer is dropped and the
    // built-in help goes on.
    if (OnHelp) answered = OnHelp(HELP_CONTEXT, Context, callHelp);
    if (!callHelp) return answered;
    AnsiString file = FHelpFile;
    // The active form's help file takes precedence over the application's. With neither, the call
    // returns false without a message.
    if (TCustomForm* form = Screen->ActiveForm(); form && !form->HelpFile().empty()) file = form->HelpFile();
    if (file.empty()) return false;
    FLastHelpFile = file;
    FLastHelpContext = Context;
    return ShowHelpTopic(file, Context);
}

// Help that cannot be shown is told in a box; the program goes on.
bool TApplication::ShowHelpTopic(const AnsiString& File, int Context)
{
    AnsiString path = FindHelpFile(File, FExeName);
    if (path.empty()) return HelpFailed("Cannot find the help file " + File + ".");
    // Declared outside the try block so that it is still alive while its topic is being shown.
    THelpFile help;
    try {
        help = THelpFile::Load(path);
    } catch (const EStreamError& error) {
        return HelpFailed("Cannot show help: " + error.Message());
    }
    const THelpTopic* topic = help.Topic(Context);
    if (!topic) return HelpFailed("The help file " + File + " has no topic " + IntToStr(Context) + ".");
    return Widgetset()->ShowHelp(path, *topic);
}

// Always returns false, so a caller can report and return in one statement.
bool TApplication::HelpFailed(const AnsiString& Message)
{
    MessageBox(Message, "Help", MB_OK | MB_ICONERROR);
    return false;
}

void TApplication::ProcessMessages() { Widgetset()->ProcessMessages(); }

void TApplication::HandleMessage()
{
    if (!Widgetset()->HandleMessage()) Idle();
}

void TApplication::Run()
{
    // Showing the form may itself end the program, hence the second test of FTerminated before the
    // loop. The flag is cleared afterwards so that Run can be called again.
    if (FMainForm && !FTerminated) FMainForm->Show();
    if (!FTerminated) Widgetset()->RunEventLoop();
    FTerminated = false;
}

// Without a handler the result is true.
bool TApplication::Idle()
{
    bool done = true;
    if (OnIdle) OnIdle(this, done);
    return done;
}

int TApplication::MessageBox(const AnsiString& Text, const AnsiString& Caption, UINT Flags)
{
    if (const TMessageBoxFunction& function = MessageBoxFunction())
        return function(Text, Caption.empty() ? FTitle : Caption, Flags);
    std::cerr << (Caption.empty() ? FTitle : Caption) << ": " << Text << std::endl;
    return DefaultMessageBoxButton(Flags);
}

// Passing an empty function brings back the output to the error stream.
void SetMessageBoxFunction(TMessageBoxFunction Function) { MessageBoxFunction() = std::move(Function); }

// Rows follow the box type and columns the default button; short rows repeat their last button.
// Flags of 0x0104 select row 4, column 1, which is IDNO.
int DefaultMessageBoxButton(UINT Flags)
{
    static const int buttons[][3] = {
        {IDOK, IDOK, IDOK}, // MB_OK
        {IDOK, IDCANCEL, IDCANCEL}, // MB_OKCANCEL
        {IDABORT, IDRETRY, IDIGNORE}, // MB_ABORTRETRYIGNORE
        {IDYES, IDNO, IDCANCEL}, // MB_YESNOCANCEL
        {IDYES, IDNO, IDNO}, // MB_YESNO
        {IDRETRY, IDCANCEL, IDCANCEL}, // MB_RETRYCANCEL
    };
    UINT type = Flags & 0x000F;
    // Types beyond the table are treated as MB_OK, and a button number above 2 is limited to 2, so
    // the lookup stays within bounds.
    if (type > MB_RETRYCANCEL) type = MB_OK;
    UINT button = (Flags & 0x0F00) >> 8;
    return buttons[type][std::min(button, 2u)];
}
