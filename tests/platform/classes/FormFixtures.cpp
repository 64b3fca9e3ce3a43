/*
 * Registers the test components' properties and implements their behaviour for form reading and
 * writing. Setters, Loaded and the payload callbacks add lines to one shared log, some with the
 * component's state flags, so a test can see in which order a form was loaded or saved. Controls
 * also keep a parent and child relation beside ownership, and a helper loads form files from the
 * test data folder.
 */
#include "FormFixtures.h"

#include <algorithm>
#include <cstdlib>

#include "platform/classes/Filer.h"
#include "platform/classes/Streams.h"
#include "support/TempDir.h"

GLOTTER_REGISTER_CLASS(TTestFont)
{
    c.Property("Color", &TTestFont::Color, &TTestFont::Color).Default(tcWindow);
    c.Property("Name", &TTestFont::Name, &TTestFont::Name).Type(TTestCaption::Info());
    c.Property("Size", &TTestFont::Size, &TTestFont::Size).Default(8);
    c.Property("Style", &TTestFont::Style, &TTestFont::Style).Default(TTestStyles {});
}

GLOTTER_REGISTER_CLASS(TTestColumn)
{
    c.Property("Caption", &TTestColumn::Caption, &TTestColumn::Caption);
    c.Property("Width", &TTestColumn::Width, &TTestColumn::Width).Default(64);
    c.Property("Link", &TTestColumn::Link, &TTestColumn::Link);
    c.Property("SubColumns", &TTestColumn::SubColumns);
}

GLOTTER_REGISTER_CLASS(TTestControl)
{
    // Left goes through SetLeft, which logs; Caption below is stored directly and leaves no trace
    // in the log.
    c.Property("Left", &TTestControl::Left, &TTestControl::SetLeft).Default(0);
    c.Property("Caption", &TTestControl::Caption, &TTestControl::Caption).Type(TTestCaption::Info());
    c.Property("Hint", &TTestControl::Hint, &TTestControl::Hint);
    c.Property("Align", &TTestControl::Align, &TTestControl::Align).Default(taNone);
    c.Property("Visible", &TTestControl::Visible, &TTestControl::Visible).Default(true);
    c.Property("Ratio", &TTestControl::Ratio, &TTestControl::Ratio);
    c.Property("Letter", &TTestControl::Letter, &TTestControl::Letter).Default('A');
    c.Property("Font", &TTestControl::Font);
    c.Property("Items", &TTestControl::Items, &TTestControl::SetItems);
    c.Property("Columns", &TTestControl::Columns);
    c.Property("Buddy", &TTestControl::Buddy, &TTestControl::Buddy);
    c.Property("OnClick", &TTestControl::OnClick, &TTestControl::OnClick);
}

GLOTTER_REGISTER_CLASS(TTestPanel) { }

GLOTTER_REGISTER_CLASS(TTestData) { c.Property("Source", &TTestData::Source, &TTestData::SetSource); }

GLOTTER_REGISTER_CLASS(TTestForm)
{
    c.Handler("ButtonClick", &TTestForm::ButtonClick);
    c.Field("Button1", &TTestForm::Button1);
    c.Field("Data1", &TTestForm::Data1);
}

namespace {

// The value is unimportant: computing it runs the registration during static initialisation. The
// two functions mirror each other, and for an unknown name or number they return false without
// touching the output.
const bool colorNames = [] {
    RegisterIntegerConsts(
        GlotterTypeInfo(static_cast<TTestColor*>(nullptr)),
        [](const AnsiString& ident, int& value) {
            if (ident == "tcRed")
                value = tcRed;
            else if (ident == "tcWindow")
                value = tcWindow;
            else
                return false;
            return true;
        },
        [](int value, AnsiString& ident) {
            if (value == tcRed)
                ident = "tcRed";
            else if (value == tcWindow)
                ident = "tcWindow";
            else
                return false;
            return true;
        });
    return true;
}();

} // namespace

std::vector<std::string>& FormLog()
{
    // Built on first use and shared by its callers; entries stay until a caller clears them.
    static std::vector<std::string> log;
    return log;
}

std::string StatesOf(const TComponent* Component)
{
    std::string states;
    // Flags come out in this fixed order: loading and reading together give [csLoading,csReading],
    // none of the three gives [].
    for (TComponentStateFlag flag : {csLoading, csReading, csWriting})
        if (Component->HasState(flag))
            states += (states.empty() ? "" : ",") + GetEnumName(TypeInfoOf<TComponentStateFlag>(), flag);
    return "[" + states + "]";
}

TTestControl::TTestControl(TComponent* AOwner)
    : TComponent(AOwner)
{
}

// Children are not freed here, they just lose their parent pointer. It is set directly because
// SetParent would erase from FControls while the loop walks it. The last step takes this control
// out of its own parent's list, which would otherwise keep a dangling pointer.
TTestControl::~TTestControl()
{
    Destroying();
    for (TTestControl* child : FControls)
        child->FParent = nullptr;
    SetParent(nullptr);
}

void TTestControl::SetParent(TTestControl* Value)
{
    // Without this check, setting the same parent again would move the control to the end of the
    // child order.
    if (FParent == Value) return;
    if (FParent) std::erase(FParent->FControls, this);
    FParent = Value;
    if (FParent) FParent->FControls.push_back(this);
}

void TTestControl::SetParentComponent(TComponent* Value)
{
    if (auto* control = dynamic_cast<TTestControl*>(Value)) SetParent(control);
}

void TTestControl::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) const
{
    // A child owned by something other than Root is passed over, even though it sits in this
    // control.
    for (TTestControl* control : FControls)
        if (control->Owner() == Root) Proc(control);
}

void TTestControl::SetLeft(int Value)
{
    FLeft = Value;
    FormLog().push_back(Name() + ".Left " + StatesOf(this));
}

void TTestControl::Loaded()
{
    FormLog().push_back("Loaded " + Name() + " " + StatesOf(this) + (Buddy ? " buddy " + Buddy->Name() : ""));
    TComponent::Loaded();
}

void TTestData::SetSource(const AnsiString& Value)
{
    FSource = Value;
    FormLog().push_back(Name() + ".Source");
}

void TTestData::DefineProperties(TFiler* Filer)
{
    TComponent::DefineProperties(Filer);
    // Payload is marked for writing even when empty, while Extra is written if it is not zero.
    Filer->DefineBinaryProperty(
        "Payload", [this](TStream* Stream) { ReadPayload(Stream); },
        [this](TStream* Stream) { WritePayload(Stream); }, true);
    Filer->DefineProperty(
        "Extra", [this](TReader* Reader) { Extra = Reader->ReadInteger(); },
        [this](TWriter* Writer) { Writer->WriteInteger(Extra); }, Extra != 0);
}

void TTestData::ReadPayload(TStream* Stream)
{
    // ReadBuffer fills existing memory, so the string must have its full size first. The log entry
    // quotes FSource to show whether Source had been set by then.
    Payload.assign(static_cast<size_t>(Stream->Size()), '\0');
    Stream->ReadBuffer(Payload.data(), Stream->Size());
    FormLog().push_back(
        Name() + ".Payload " + std::to_string(Payload.size()) + " bytes, source '" + FSource + "'");
}

void TTestData::WritePayload(TStream* Stream)
{
    FormLog().push_back(Name() + ".WritePayload " + StatesOf(this));
    Stream->WriteBuffer(Payload.data(), static_cast<int64_t>(Payload.size()));
}

void TTestData::Loaded()
{
    FormLog().push_back("Loaded " + Name() + " " + StatesOf(this));
    TComponent::Loaded();
}

std::string ReadFormFixture(const std::string& Name)
{
    // Without the variable the path is relative to the working directory: a.txt becomes
    // tests/data/forms/a.txt.
    const char* folder = std::getenv("GLOTTER_TEST_DATA");
    return ReadWholeFile(std::string(folder ? folder : "tests/data") + "/forms/" + Name);
}
