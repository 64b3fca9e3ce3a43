/*
 * Loads each form, translates it into the chosen languages and compares the widest line of each
 * caption with the width its control leaves for text. RoomOf decides which controls count and what
 * they keep for themselves, and MeasureChildren applies it down the control tree. The form is
 * shared state: Translate changes it, while Measure and Save read whatever language was put in
 * last, so they have to follow it. RunLayout gathers the findings of all forms and languages, and
 * a single one makes the exit status a failure.
 */
#include "apps/glotter/LayoutCommand.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "apps/glotter/FileArguments.h"
#include "apps/glotter/FormHost.h"
#include "apps/glotter/HostedForms.h"
#include "apps/glotter/Output.h"
#include "apps/glotter/WindowsScope.h"
#include "engine/Glotter.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Png.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/rtl/FileNames.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "widgetset/qt/QtWidgetset.h"

namespace {

// Pixels a control keeps from its caption, both sides together. A TButton 75 wide leaves 75 - 12 =
// 63 for text, and a TBitBtn with an icon beside its caption leaves 75 - 12 - 20 = 43.
constexpr int ButtonChrome = 2 * 6;
constexpr int ButtonIcon = 16 + 4;
constexpr int SpeedButtonChrome = 2 * 4;
constexpr int CheckBoxChrome = 20;
constexpr int RadioButtonChrome = 21;
constexpr int GroupTitleChrome = 2 * 8;

struct TClipped {
    AnsiString Form;
    AnsiString Control;
    AnsiString Language;
    AnsiString Text;
    int Needed = 0;
    // May be negative, when the chrome is wider than the part of the control that its parent
    // shows.
    int Available = 0;
    TRect Bounds; // in the form's client area
};

// What a control shows and what of its width it keeps for itself.
struct TRoom {
    AnsiString Text; // as shown: accelerator marks removed
    int Chrome = 0;
};

// A glyph above or below the caption takes none of its width.
bool HasIconBeside(const TBitBtn* Button)
{
    if (Button->Layout() == blGlyphTop || Button->Layout() == blGlyphBottom) return false;
    // A button of a kind other than bkCustom counts as having an icon even when its own glyph is
    // empty.
    return !Button->Glyph()->Empty() || Button->Kind() != bkCustom;
}

int GlyphRoom(const TSpeedButton* Button)
{
    if (Button->Glyph()->Empty()) return 0;
    // The bitmap holds NumGlyphs pictures side by side and one is shown at a time: 32 pixels with
    // 2 glyphs and a spacing of 4 take 32 / 2 + 4 = 20. The max keeps a count of zero from
    // dividing.
    return Button->Glyph()->Width() / std::max(Button->NumGlyphs(), 1) + Button->Spacing();
}

// Answers nullopt for a control that is not measured. The order of the casts matters: a TBitBtn is
// also a TButton in the VCL, so it has to be asked for first or the room of its icon would be
// lost.
std::optional<TRoom> RoomOf(const TControl* Control)
{
    if (auto* label = dynamic_cast<const TCustomLabel*>(Control)) {
        // A wrapping label breaks its text to its own width, so the width of an unbroken line says
        // nothing about whether it fits.
        if (label->WordWrap()) return std::nullopt;
        // Without ShowAccelChar the label draws each & as a character, which then has to be
        // measured too.
        AnsiString text = label->ShowAccelChar() ? StripAccelChars(label->Caption()) : label->Caption();
        return TRoom {text, 0};
    }
    if (auto* button = dynamic_cast<const TBitBtn*>(Control))
        return TRoom {
            StripAccelChars(button->Caption()), ButtonChrome + (HasIconBeside(button) ? ButtonIcon : 0)};
    if (auto* button = dynamic_cast<const TButton*>(Control))
        return TRoom {StripAccelChars(button->Caption()), ButtonChrome};
    if (auto* button = dynamic_cast<const TSpeedButton*>(Control))
        return TRoom {StripAccelChars(button->Caption()), SpeedButtonChrome + GlyphRoom(button)};
    if (dynamic_cast<const TCustomCheckBox*>(Control))
        return TRoom {StripAccelChars(Control->Caption()), CheckBoxChrome};
    if (dynamic_cast<const TRadioButton*>(Control))
        return TRoom {StripAccelChars(Control->Caption()), RadioButtonChrome};
    if (dynamic_cast<const TCustomGroupBox*>(Control))
        return TRoom {StripAccelChars(Control->Caption()), GroupTitleChrome};
    return std::nullopt;
}

int WidestLine(const AnsiString& Text, const TFont* Font)
{
    TFontData font = ShownFontData(Font->Data());
    int widest = 0;
    size_t from = 0;
    for (;;) {
        // CR and LF each end a line, so a CR LF pair gives an empty piece that adds no width.
        // "Open\r\nfile" is measured as "Open", "" and "file".
        size_t end = Text.find_first_of("\r\n", from);
        AnsiString line = Text.substr(from, end == AnsiString::npos ? AnsiString::npos : end - from);
        widest = std::max(widest, TextMetrics().TextExtent(line, font).cx);
        if (end == AnsiString::npos) return widest;
        from = end + 1;
    }
}

// The control's rectangle in the client area of its form.
TRect FormBounds(const TControl* Control)
{
    int left = Control->Left();
    int top = Control->Top();
    // The walk stops at the control without a parent, which is the form, so the form's own place
    // on the screen is not added. A button at left 10 on a panel at left 20 gets 10 + 20 = 30.
    for (const TWinControl* parent = Control->Parent(); parent && parent->Parent();
         parent = parent->Parent()) {
        left += parent->Left();
        top += parent->Top();
    }
    return Rect(left, top, left + Control->Width(), top + Control->Height());
}

// How a finding names a control: its name, or for a radio group's button (which
// has none) the group's name and the item.
AnsiString ControlLabel(const TControl* Control)
{
    // A nameless control outside a radio group falls through to its class name, so a finding still
    // has something to call it.
    if (!Control->Name().empty()) return Control->Name();
    if (auto* group = dynamic_cast<const TCustomRadioGroup*>(Control->Parent()))
        for (int i = 0; i < group->ControlCount(); ++i)
            if (group->Controls(i) == Control) return group->Name() + ".Items[" + std::to_string(i) + "]";
    return Control->ClassName();
}

class TFormLayout {
public:
    // Borrows the form and the widgetset; both have to outlive this object.
    TFormLayout(TCustomForm* Form, const AnsiString& FormName, TQtWidgetset* Qt)
        : FForm(Form)
        , FFormName(FormName)
        , FQt(Qt)
    {
    }
    // The languages of the form's TGlotter components, in store order.
    std::vector<AnsiString> Languages() const;
    // Changes the texts on the form itself. Measure takes the language only to label its findings,
    // so it has to be called with the one translated last.
    void Translate(const AnsiString& Language);
    std::vector<TClipped> Measure(const AnsiString& Language) const;
    void Save(const AnsiString& FileName, const std::vector<TClipped>& Clipped) const;

private:
    void MeasureChildren(
        const TWinControl* Parent, const AnsiString& Language, std::vector<TClipped>& Found) const;
    std::vector<TGlotter*> Glotters() const;

    TCustomForm* FForm;
    AnsiString FFormName;
    TQtWidgetset* FQt;
};

std::vector<TGlotter*> TFormLayout::Glotters() const
{
    std::vector<TGlotter*> glotters;
    // Looks at the components the form owns directly, in their order on the form.
    for (int i = 0; i < FForm->ComponentCount(); ++i)
        if (auto* glotter = dynamic_cast<TGlotter*>(FForm->Components(i))) glotters.push_back(glotter);
    return glotters;
}

std::vector<AnsiString> TFormLayout::Languages() const
{
    std::vector<AnsiString> names;
    // Several components may carry the same language; its name is listed once, at its first place,
    // so the form is not measured twice for it.
    for (TGlotter* glotter : Glotters())
        for (PLangText entry : *glotter->Languages())
            if (entry && entry->Kind == rkLanguage
                && std::find(names.begin(), names.end(), entry->Text) == names.end())
                names.push_back(entry->Text);
    return names;
}

void TFormLayout::Translate(const AnsiString& Language)
{
    // A form's components need not carry the same languages, so one that lacks this language is
    // left alone.
    for (TGlotter* glotter : Glotters())
        if (glotter->FindLanguage(Language, true) >= 0) glotter->Translate(Language, false);
    // Settling comes after the last component has put in its texts and before Measure or Save
    // looks at the form.
    FQt->Settle();
}

std::vector<TClipped> TFormLayout::Measure(const AnsiString& Language) const
{
    std::vector<TClipped> found;
    MeasureChildren(FForm, Language, found);
    return found;
}

void TFormLayout::MeasureChildren(
    const TWinControl* Parent, const AnsiString& Language, std::vector<TClipped>& Found) const
{
    for (int i = 0; i < Parent->ControlCount(); ++i) {
        TControl* control = Parent->Controls(i);
        // Leaves out the whole subtree: children of a hidden parent are not reached, even when
        // their own Visible is set.
        if (!control->Visible()) continue;
        if (std::optional<TRoom> room = RoomOf(control); room && !room->Text.empty()) {
            // An auto-sized label is as wide as its text, and clipped only where
            // its parent ends.
            int shown = std::min(control->Left() + control->Width(), Parent->ClientWidth())
                - std::max(control->Left(), 0);
            // The part shown runs from the later of the left edges to the earlier of the right
            // ones. A label at left 150, 100 wide, in a parent with a client width of 200 shows
            // min(250, 200) - 150 = 50 pixels, so a text of 90 is reported as needing 90 and
            // having 50.
            int available = shown - room->Chrome;
            int needed = WidestLine(room->Text, control->Font());
            // A text exactly as wide as the room fits.
            if (needed > available)
                Found.push_back({FFormName, ControlLabel(control), Language, room->Text, needed, available,
                    FormBounds(control)});
        }
        // Done whether or not the control has a caption of its own, so a group box is measured for
        // its title and its contents are walked as well.
        if (auto* children = dynamic_cast<const TWinControl*>(control))
            MeasureChildren(children, Language, Found);
    }
}

// Draws two rings around the box and none inside it, so the control stays readable. Right and
// Bottom lie one past the last pixel, hence the - 1: a box from 10 to 50 gets its vertical lines
// at 9 and 50, then at 8 and 51.
void Outline(TRasterImage& Image, TRect Box)
{
    const TRgba red {255, 0, 0, 255};
    for (int ring = 1; ring <= 2; ++ring) {
        int left = Box.Left - ring;
        int top = Box.Top - ring;
        int right = Box.Right + ring - 1;
        int bottom = Box.Bottom + ring - 1;
        for (int x = left; x <= right; ++x) {
            Image.SetPixel(x, top, red);
            Image.SetPixel(x, bottom, red);
        }
        for (int y = top; y <= bottom; ++y) {
            Image.SetPixel(left, y, red);
            Image.SetPixel(right, y, red);
        }
    }
}

void TFormLayout::Save(const AnsiString& FileName, const std::vector<TClipped>& Clipped) const
{
    TRasterImage image = FQt->Grab(FForm);
    // The picture holds the menu bar above the client area.
    const int menuBar = std::max(0, image.Height() - FForm->ClientHeight());
    // Bounds count from the client area, so they move down by the extra height of the picture.
    // With 420 rows for a client height of 400 the shift is 20, and a control at top 30 is
    // outlined from 50.
    for (const TClipped& clipped : Clipped) {
        TRect box = clipped.Bounds;
        Outline(image, Rect(box.Left, box.Top + menuBar, box.Right, box.Bottom + menuBar));
    }
    if (!SavePng(image, FileName)) throw EToolError("cannot write the picture " + FileName);
}

// A language name as part of a file name.
AnsiString FileNamePart(const AnsiString& Name)
{
    // A slash left in the name would point into a folder that was not made. "English (UK)" becomes
    // "English_(UK)".
    AnsiString part = Name;
    for (char& c : part)
        if (c == '/' || c == '\\' || c == ' ' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<'
            || c == '>' || c == '|')
            c = '_';
    return part;
}

void UseOffscreenUnlessChosen()
{
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    // A variable that is set but empty counts as not chosen, which is why setenv is told to
    // overwrite.
    if (!chosen || !*chosen) setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

AnsiString ExeDirOf(const TLayoutOptions& Options, const std::string& FileName)
{
    // Worked out for each form file, so without the option forms from different folders get
    // different directories.
    if (Options.ExeDir.empty()) return FolderOf(FileName);
    if (!std::filesystem::is_directory(Options.ExeDir))
        throw EToolError(Options.ExeDir + " is not a directory");
    return IncludeTrailingPathDelimiter(FullPath(Options.ExeDir));
}

std::unique_ptr<TCustomForm> LoadForm(const std::string& FileName, const AnsiString& ExeDir)
{
    if (!std::filesystem::is_regular_file(FileName)) throw EToolError(FileName + " is not a file");
    try {
        return LoadHostedForm(FileName, ExeDir);
    } catch (const EToolError&) {
        // Passed on unchanged, so a message already meant for the user is not wrapped in a second
        // one.
        throw;
    } catch (const Exception& e) {
        throw EToolError(FileName + " cannot be loaded as a form: " + e.Message());
    }
}

std::vector<AnsiString> ChosenLanguages(const std::vector<AnsiString>& Carried, const TLayoutOptions& Options)
{
    // Names the form does not carry are dropped without an error here, since another form may have
    // them; RunLayout complains once all forms are done. The result follows the order of the
    // options, not of the store.
    if (Options.Languages.empty()) return Carried;
    std::vector<AnsiString> chosen;
    for (const std::string& name : Options.Languages)
        if (std::find(Carried.begin(), Carried.end(), name) != Carried.end()) chosen.push_back(name);
    return chosen;
}

void PrintClipped(const std::vector<TClipped>& Clipped, int Checks)
{
    for (const TClipped& c : Clipped)
        std::cout << c.Form << ": " << c.Control << " (" << c.Language << "): \"" << c.Text << "\" needs "
                  << c.Needed << " pixels, has " << c.Available << "\n";
    // Checks counts pairs of form and language: two forms with three languages each make 6.
    std::cout << Clipped.size() << " texts do not fit; checked " << Checks << " form translations\n";
}

TJson ClippedJson(const std::vector<TClipped>& Clipped)
{
    TJson list = TJson::array();
    for (const TClipped& c : Clipped)
        list.push_back(
            {{"form", JsonText(c.Form)}, {"control", JsonText(c.Control)}, {"language", JsonText(c.Language)},
                {"text", JsonText(c.Text)}, {"needed", c.Needed}, {"available", c.Available}});
    return TJson {{"findings", list}};
}

} // namespace

int RunLayout(const TLayoutOptions& Options)
{
    SetJsonOutput(Options.Json);
    // Has to come before TWindowsScope starts the widgetset, since Qt reads the variable when its
    // application is created.
    UseOffscreenUnlessChosen();
    if (!Options.Screenshots.empty()) {
        std::error_code error;
        // The error code only keeps this call from throwing. The test below decides, so a folder
        // that already exists is accepted.
        std::filesystem::create_directories(Options.Screenshots, error);
        if (!std::filesystem::is_directory(Options.Screenshots))
            throw EToolError("cannot make the folder " + Options.Screenshots);
    }
    // Declared before the loop so that the widgetset outlives each form shown with it.
    TWindowsScope windows;
    std::vector<TClipped> clipped;
    std::vector<AnsiString> languagesSeen;
    int checks = 0;
    for (const std::string& file : Options.Forms) {
        std::unique_ptr<TCustomForm> form = LoadForm(file, ExeDirOf(Options, file));
        if (!FirstGlotter(form.get())) throw EToolError(file + " has no TGlotter to translate it");
        TFormLayout layout(form.get(), form->Name(), windows.Qt());
        // Shown before the first translation, so the measuring and the pictures work on a form
        // that is on screen.
        form->Show();
        for (const AnsiString& language : ChosenLanguages(layout.Languages(), Options)) {
            languagesSeen.push_back(language);
            layout.Translate(language);
            std::vector<TClipped> found = layout.Measure(language);
            // The picture is taken inside the language loop, before the next Translate replaces
            // the texts that the outlines belong to.
            if (!Options.Screenshots.empty())
                layout.Save(Options.Screenshots + "/" + FileNamePart(form->Name()) + "-"
                        + FileNamePart(language) + ".png",
                    found);
            clipped.insert(clipped.end(), found.begin(), found.end());
            ++checks;
        }
        form->Hide();
    }
    // A requested language has to turn up on at least one form, not on each. A misspelt name would
    // otherwise pass as a check without findings.
    for (const std::string& name : Options.Languages)
        if (std::find(languagesSeen.begin(), languagesSeen.end(), name) == languagesSeen.end())
            throw EToolError("none of the forms has the language " + name);
    int status = clipped.empty() ? ExitSuccess : ExitFailure;
    if (status != ExitSuccess)
        ReportError(std::to_string(clipped.size()) + " texts do not fit their controls");
    if (Options.Json) return PrintJsonResult(ClippedJson(clipped), status);
    PrintClipped(clipped, checks);
    return status;
}
