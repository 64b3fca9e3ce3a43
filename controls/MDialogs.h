#pragma once
// The translatable common dialogs. Each class derives from the platform dialog of
// the same name without the "M" and puts its Caption... texts, its Title and its
// font on the controls of the shown dialog, which it addresses by the control IDs
// of the classic dialog templates or as a sibling of such a control.
//
// Rules of the module:
// - The texts and fonts go on the dialog when its trigger message arrives (by
//   class: WM_WINDOWPOSCHANGED, WM_ENTERIDLE, WM_KILLFOCUS or WM_WINDOWPOSCHANGING)
//   and the dialog has not had them since it last received WM_SETFOCUS.
// - An empty caption leaves the control's own text. A caption or title is cut to
//   255 bytes, never inside a UTF-8 character. A control that the shown dialog
//   lacks is skipped.
// - The Caption... properties are published long strings, so TGlotter translates
//   them like any other string property, and the next Execute shows them.
// - The texts go on the component's own dialog window (Handle()), never on another
//   window that happens to be active when the trigger arrives.
//
// Sections: shared parts, file dialogs, print dialogs, find and replace dialogs,
// font dialog, colour dialog, registration.
#include <memory>
#include <span>
#include <vector>

#include "platform/graphics/Font.h"
#include "platform/vcl/Dialogs.h"

// The getter Name() and the setter SetName() of a text property kept in FName.
#define MDIALOGS_TEXT_PROPERTY(Name)                                                                         \
    const AnsiString& Name() const { return F##Name; }                                                       \
    void Set##Name(const AnsiString& Value) { F##Name = Value; }

// ---------------------------------------------------------------- shared parts

// A control of the shown dialog: the control whose ID is Id or, with Relation
// GW_HWNDPREV or GW_HWNDNEXT, the window Steps siblings away from it.
struct TDialogControl {
    int Id = 0;
    UINT Relation = 0;
    int Steps = 1;
};

// A caption property of a dialog class C: its published name, its field, the value
// the constructor gives it and the control it labels.
template<class C> struct TCaptionRow {
    const char* Name;
    AnsiString C::*Field;
    const char* Default;
    TDialogControl Control;
};

// The font given to the dialog's controls, the applied flag, and putting texts and
// fonts on the shown dialog. Each dialog class holds one.
class TDialogTranslation {
public:
    // SendFonts: WM_SETFONT is sent at once; otherwise it is posted.
    TDialogTranslation(UINT Trigger, bool SendFonts);
    TDialogTranslation(const TDialogTranslation&) = delete;
    TDialogTranslation& operator=(const TDialogTranslation&) = delete;

    TFont* Font() const { return FFont.get(); }
    // Copies the attributes of Value into the owned font, unless Value is that font.
    void SetFont(TFont* Value);

    // Follows one message of the dialog window, after the platform handled it:
    // true when the texts are due now.
    bool Due(const TMessage& Message);
    // One caption to put on the dialog.
    struct TText {
        const AnsiString* Text;
        TDialogControl Control;
    };
    // Puts Title (unless it is null or empty), the non-empty captions and the font
    // on Dialog, and sets the applied flag.
    void Apply(HWND Dialog, const AnsiString* Title, const std::vector<TText>& Texts,
        std::span<const TDialogControl> FontControls);

private:
    void DeliverFont(HWND Control) const;

    std::unique_ptr<TFont> FFont;
    UINT FTrigger;
    bool FSendFonts;
    bool FApplied = false;
};

// ---------------------------------------------------------------- file dialogs

// The texts that TMOpenDialog and TMSaveDialog share; their Title is the platform
// dialog's own.
class TFileDialogTexts {
public:
    MDIALOGS_TEXT_PROPERTY(CaptionFileName)
    MDIALOGS_TEXT_PROPERTY(CaptionTypeList)
    MDIALOGS_TEXT_PROPERTY(CaptionDirectory)
    MDIALOGS_TEXT_PROPERTY(CaptionDrives)
    MDIALOGS_TEXT_PROPERTY(CaptionOK)
    MDIALOGS_TEXT_PROPERTY(CaptionCancel)
    MDIALOGS_TEXT_PROPERTY(CaptionHelp)
    MDIALOGS_TEXT_PROPERTY(CaptionReadOnly)
    MDIALOGS_TEXT_PROPERTY(CaptionNetwork)

    static const std::vector<TCaptionRow<TFileDialogTexts>>& CaptionRows();

protected:
    AnsiString FCaptionFileName;
    AnsiString FCaptionTypeList;
    AnsiString FCaptionDirectory;
    AnsiString FCaptionDrives;
    AnsiString FCaptionOK;
    AnsiString FCaptionCancel;
    AnsiString FCaptionHelp;
    AnsiString FCaptionReadOnly;
    AnsiString FCaptionNetwork;
};

// Applies on WM_WINDOWPOSCHANGED and sends the fonts. Title defaults to "Open".
class TMOpenDialog : public TOpenDialog, public TFileDialogTexts {
    GLOTTER_CLASS(TMOpenDialog, TOpenDialog)
public:
    explicit TMOpenDialog(TComponent* AOwner);

    TFont* Font() const { return FTranslation.Font(); }
    void SetFont(TFont* Value) { FTranslation.SetFont(Value); }

    void WndProc(TMessage& Message) override;

private:
    TDialogTranslation FTranslation;
};

// Applies on WM_ENTERIDLE and posts the fonts. Title defaults to "Save",
// CaptionReadOnly to "Read only".
class TMSaveDialog : public TSaveDialog, public TFileDialogTexts {
    GLOTTER_CLASS(TMSaveDialog, TSaveDialog)
public:
    explicit TMSaveDialog(TComponent* AOwner);

    TFont* Font() const { return FTranslation.Font(); }
    void SetFont(TFont* Value) { FTranslation.SetFont(Value); }

    void WndProc(TMessage& Message) override;

private:
    TDialogTranslation FTranslation;
};

// --------------------------------------------------------------- print dialogs

// Applies on WM_WINDOWPOSCHANGED and posts the fonts. Title defaults to "Print".
// NOTE: without any printer the platform still shows the dialog (OK stays
// disabled unless "Print to file" is checked), and the texts go on it as usual.
class TMPrintDialog : public TPrintDialog {
    GLOTTER_CLASS(TMPrintDialog, TPrintDialog)
public:
    explicit TMPrintDialog(TComponent* AOwner);

    MDIALOGS_TEXT_PROPERTY(CaptionPrinterName)
    MDIALOGS_TEXT_PROPERTY(CaptionPrinter)
    MDIALOGS_TEXT_PROPERTY(CaptionRange)
    MDIALOGS_TEXT_PROPERTY(CaptionRangeAll)
    MDIALOGS_TEXT_PROPERTY(CaptionRangeSelection)
    MDIALOGS_TEXT_PROPERTY(CaptionRangePages)
    MDIALOGS_TEXT_PROPERTY(CaptionRangeFrom)
    MDIALOGS_TEXT_PROPERTY(CaptionRangeTo)
    MDIALOGS_TEXT_PROPERTY(CaptionQuality)
    MDIALOGS_TEXT_PROPERTY(CaptionFileOption)
    MDIALOGS_TEXT_PROPERTY(CaptionOK)
    MDIALOGS_TEXT_PROPERTY(CaptionCancel)
    MDIALOGS_TEXT_PROPERTY(CaptionSetup)
    MDIALOGS_TEXT_PROPERTY(CaptionHelp)
    MDIALOGS_TEXT_PROPERTY(CaptionCopies)
    MDIALOGS_TEXT_PROPERTY(CaptionNrOfCopies)
    MDIALOGS_TEXT_PROPERTY(CaptionCollate)
    MDIALOGS_TEXT_PROPERTY(CaptionStatus)
    MDIALOGS_TEXT_PROPERTY(CaptionType)
    MDIALOGS_TEXT_PROPERTY(CaptionWhere)
    MDIALOGS_TEXT_PROPERTY(CaptionComment)
    MDIALOGS_TEXT_PROPERTY(CaptionProperties)
    MDIALOGS_TEXT_PROPERTY(Title)
    TFont* Font() const { return FTranslation.Font(); }
    void SetFont(TFont* Value) { FTranslation.SetFont(Value); }

    static const std::vector<TCaptionRow<TMPrintDialog>>& CaptionRows();

    void WndProc(TMessage& Message) override;

private:
    AnsiString FCaptionPrinterName;
    AnsiString FCaptionPrinter;
    AnsiString FCaptionRange;
    AnsiString FCaptionRangeAll;
    AnsiString FCaptionRangeSelection;
    AnsiString FCaptionRangePages;
    AnsiString FCaptionRangeFrom;
    AnsiString FCaptionRangeTo;
    AnsiString FCaptionQuality;
    AnsiString FCaptionFileOption;
    AnsiString FCaptionOK;
    AnsiString FCaptionCancel;
    AnsiString FCaptionSetup;
    AnsiString FCaptionHelp;
    AnsiString FCaptionCopies;
    AnsiString FCaptionNrOfCopies;
    AnsiString FCaptionCollate;
    AnsiString FCaptionStatus;
    AnsiString FCaptionType;
    AnsiString FCaptionWhere;
    AnsiString FCaptionComment;
    AnsiString FCaptionProperties;
    AnsiString FTitle;
    TDialogTranslation FTranslation;
};

// Applies on WM_WINDOWPOSCHANGED and posts the fonts. Title defaults to
// "Printer setup". Without any printer it shows as TMPrintDialog does.
class TMPrinterSetupDialog : public TPrinterSetupDialog {
    GLOTTER_CLASS(TMPrinterSetupDialog, TPrinterSetupDialog)
public:
    explicit TMPrinterSetupDialog(TComponent* AOwner);

    MDIALOGS_TEXT_PROPERTY(CaptionPrinter)
    MDIALOGS_TEXT_PROPERTY(CaptionPrinterName)
    MDIALOGS_TEXT_PROPERTY(CaptionDefault)
    MDIALOGS_TEXT_PROPERTY(CaptionDefaultText)
    MDIALOGS_TEXT_PROPERTY(CaptionSpecific)
    MDIALOGS_TEXT_PROPERTY(CaptionOrientation)
    MDIALOGS_TEXT_PROPERTY(CaptionPortrait)
    MDIALOGS_TEXT_PROPERTY(CaptionLandscape)
    MDIALOGS_TEXT_PROPERTY(CaptionPaper)
    MDIALOGS_TEXT_PROPERTY(CaptionSize)
    MDIALOGS_TEXT_PROPERTY(CaptionSource)
    MDIALOGS_TEXT_PROPERTY(CaptionOK)
    MDIALOGS_TEXT_PROPERTY(CaptionCancel)
    MDIALOGS_TEXT_PROPERTY(CaptionOptions)
    MDIALOGS_TEXT_PROPERTY(CaptionHelp)
    MDIALOGS_TEXT_PROPERTY(CaptionStatus)
    MDIALOGS_TEXT_PROPERTY(CaptionType)
    MDIALOGS_TEXT_PROPERTY(CaptionWhere)
    MDIALOGS_TEXT_PROPERTY(CaptionComment)
    MDIALOGS_TEXT_PROPERTY(CaptionProperties)
    MDIALOGS_TEXT_PROPERTY(Title)
    TFont* Font() const { return FTranslation.Font(); }
    void SetFont(TFont* Value) { FTranslation.SetFont(Value); }

    static const std::vector<TCaptionRow<TMPrinterSetupDialog>>& CaptionRows();

    void WndProc(TMessage& Message) override;

private:
    AnsiString FCaptionPrinter;
    AnsiString FCaptionPrinterName;
    AnsiString FCaptionDefault;
    AnsiString FCaptionDefaultText;
    AnsiString FCaptionSpecific;
    AnsiString FCaptionOrientation;
    AnsiString FCaptionPortrait;
    AnsiString FCaptionLandscape;
    AnsiString FCaptionPaper;
    AnsiString FCaptionSize;
    AnsiString FCaptionSource;
    AnsiString FCaptionOK;
    AnsiString FCaptionCancel;
    AnsiString FCaptionOptions;
    AnsiString FCaptionHelp;
    AnsiString FCaptionStatus;
    AnsiString FCaptionType;
    AnsiString FCaptionWhere;
    AnsiString FCaptionComment;
    AnsiString FCaptionProperties;
    AnsiString FTitle;
    TDialogTranslation FTranslation;
};

// ------------------------------------------------------- find and replace dialogs

// Applies on WM_KILLFOCUS and posts the fonts. Title defaults to "Find".
class TMFindDialog : public TFindDialog {
    GLOTTER_CLASS(TMFindDialog, TFindDialog)
public:
    explicit TMFindDialog(TComponent* AOwner);

    MDIALOGS_TEXT_PROPERTY(CaptionFind)
    MDIALOGS_TEXT_PROPERTY(CaptionMatchWord)
    MDIALOGS_TEXT_PROPERTY(CaptionMatchCase)
    MDIALOGS_TEXT_PROPERTY(CaptionDirection)
    MDIALOGS_TEXT_PROPERTY(CaptionUp)
    MDIALOGS_TEXT_PROPERTY(CaptionDown)
    MDIALOGS_TEXT_PROPERTY(CaptionFindNext)
    MDIALOGS_TEXT_PROPERTY(CaptionCancel)
    MDIALOGS_TEXT_PROPERTY(CaptionHelp)
    MDIALOGS_TEXT_PROPERTY(Title)
    TFont* Font() const { return FTranslation.Font(); }
    void SetFont(TFont* Value) { FTranslation.SetFont(Value); }

    static const std::vector<TCaptionRow<TMFindDialog>>& CaptionRows();

    void WndProc(TMessage& Message) override;

private:
    AnsiString FCaptionFind;
    AnsiString FCaptionMatchWord;
    AnsiString FCaptionMatchCase;
    AnsiString FCaptionDirection;
    AnsiString FCaptionUp;
    AnsiString FCaptionDown;
    AnsiString FCaptionFindNext;
    AnsiString FCaptionCancel;
    AnsiString FCaptionHelp;
    AnsiString FTitle;
    TDialogTranslation FTranslation;
};

// Applies on WM_KILLFOCUS and posts the fonts. Title defaults to "Replace".
class TMReplaceDialog : public TReplaceDialog {
    GLOTTER_CLASS(TMReplaceDialog, TReplaceDialog)
public:
    explicit TMReplaceDialog(TComponent* AOwner);

    MDIALOGS_TEXT_PROPERTY(CaptionFind)
    MDIALOGS_TEXT_PROPERTY(CaptionReplaceWith)
    MDIALOGS_TEXT_PROPERTY(CaptionMatchWord)
    MDIALOGS_TEXT_PROPERTY(CaptionMatchCase)
    MDIALOGS_TEXT_PROPERTY(CaptionReplace)
    MDIALOGS_TEXT_PROPERTY(CaptionReplaceAll)
    MDIALOGS_TEXT_PROPERTY(CaptionFindNext)
    MDIALOGS_TEXT_PROPERTY(CaptionCancel)
    MDIALOGS_TEXT_PROPERTY(CaptionHelp)
    MDIALOGS_TEXT_PROPERTY(Title)
    TFont* Font() const { return FTranslation.Font(); }
    void SetFont(TFont* Value) { FTranslation.SetFont(Value); }

    static const std::vector<TCaptionRow<TMReplaceDialog>>& CaptionRows();

    void WndProc(TMessage& Message) override;

private:
    AnsiString FCaptionFind;
    AnsiString FCaptionReplaceWith;
    AnsiString FCaptionMatchWord;
    AnsiString FCaptionMatchCase;
    AnsiString FCaptionReplace;
    AnsiString FCaptionReplaceAll;
    AnsiString FCaptionFindNext;
    AnsiString FCaptionCancel;
    AnsiString FCaptionHelp;
    AnsiString FTitle;
    TDialogTranslation FTranslation;
};

// ------------------------------------------------------------------ font dialog

// Applies on WM_WINDOWPOSCHANGED and posts the fonts. Title defaults to "Font".
// The font for the dialog's controls is DisplayFont: Font is the chosen font.
class TMFontDialog : public TFontDialog {
    GLOTTER_CLASS(TMFontDialog, TFontDialog)
public:
    explicit TMFontDialog(TComponent* AOwner);

    MDIALOGS_TEXT_PROPERTY(CaptionFont)
    MDIALOGS_TEXT_PROPERTY(CaptionEffects)
    MDIALOGS_TEXT_PROPERTY(CaptionStrikeout)
    MDIALOGS_TEXT_PROPERTY(CaptionUnderline)
    MDIALOGS_TEXT_PROPERTY(CaptionColor)
    MDIALOGS_TEXT_PROPERTY(CaptionFontStyle)
    MDIALOGS_TEXT_PROPERTY(CaptionSample)
    MDIALOGS_TEXT_PROPERTY(CaptionSize)
    MDIALOGS_TEXT_PROPERTY(CaptionScript)
    MDIALOGS_TEXT_PROPERTY(CaptionComment)
    MDIALOGS_TEXT_PROPERTY(CaptionOK)
    MDIALOGS_TEXT_PROPERTY(CaptionCancel)
    MDIALOGS_TEXT_PROPERTY(CaptionApply)
    MDIALOGS_TEXT_PROPERTY(CaptionHelp)
    MDIALOGS_TEXT_PROPERTY(Title)
    TFont* DisplayFont() const { return FTranslation.Font(); }
    void SetDisplayFont(TFont* Value) { FTranslation.SetFont(Value); }

    static const std::vector<TCaptionRow<TMFontDialog>>& CaptionRows();

    void WndProc(TMessage& Message) override;

private:
    AnsiString FCaptionFont;
    AnsiString FCaptionEffects;
    AnsiString FCaptionStrikeout;
    AnsiString FCaptionUnderline;
    AnsiString FCaptionColor;
    AnsiString FCaptionFontStyle;
    AnsiString FCaptionSample;
    AnsiString FCaptionSize;
    AnsiString FCaptionScript;
    AnsiString FCaptionComment;
    AnsiString FCaptionOK;
    AnsiString FCaptionCancel;
    AnsiString FCaptionApply;
    AnsiString FCaptionHelp;
    AnsiString FTitle;
    TDialogTranslation FTranslation;
};

// ---------------------------------------------------------------- colour dialog

// Applies on WM_WINDOWPOSCHANGING and posts the fonts to the fifteen labelled
// controls. Title defaults to "Color".
class TMColorDialog : public TColorDialog {
    GLOTTER_CLASS(TMColorDialog, TColorDialog)
public:
    explicit TMColorDialog(TComponent* AOwner);

    MDIALOGS_TEXT_PROPERTY(CaptionBasic)
    MDIALOGS_TEXT_PROPERTY(CaptionCustom)
    MDIALOGS_TEXT_PROPERTY(CaptionDefine)
    MDIALOGS_TEXT_PROPERTY(CaptionOK)
    MDIALOGS_TEXT_PROPERTY(CaptionCancel)
    MDIALOGS_TEXT_PROPERTY(CaptionHelp)
    MDIALOGS_TEXT_PROPERTY(CaptionColor)
    MDIALOGS_TEXT_PROPERTY(CaptionSolid)
    MDIALOGS_TEXT_PROPERTY(CaptionHue)
    MDIALOGS_TEXT_PROPERTY(CaptionSat)
    MDIALOGS_TEXT_PROPERTY(CaptionLum)
    MDIALOGS_TEXT_PROPERTY(CaptionRed)
    MDIALOGS_TEXT_PROPERTY(CaptionGreen)
    MDIALOGS_TEXT_PROPERTY(CaptionBlue)
    MDIALOGS_TEXT_PROPERTY(CaptionAdd)
    MDIALOGS_TEXT_PROPERTY(Title)
    TFont* Font() const { return FTranslation.Font(); }
    void SetFont(TFont* Value) { FTranslation.SetFont(Value); }

    static const std::vector<TCaptionRow<TMColorDialog>>& CaptionRows();

    void WndProc(TMessage& Message) override;

private:
    AnsiString FCaptionBasic;
    AnsiString FCaptionCustom;
    AnsiString FCaptionDefine;
    AnsiString FCaptionOK;
    AnsiString FCaptionCancel;
    AnsiString FCaptionHelp;
    AnsiString FCaptionColor;
    AnsiString FCaptionSolid;
    AnsiString FCaptionHue;
    AnsiString FCaptionSat;
    AnsiString FCaptionLum;
    AnsiString FCaptionRed;
    AnsiString FCaptionGreen;
    AnsiString FCaptionBlue;
    AnsiString FCaptionAdd;
    AnsiString FTitle;
    TDialogTranslation FTranslation;
};

// ------------------------------------------------------------------ registration

// Puts the eight dialogs on the palette page "Multi Lingual".
void RegisterMDialogs();
