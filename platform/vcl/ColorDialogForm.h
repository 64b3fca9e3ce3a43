#pragma once
// The form of TColorDialog: the classic colour template.
//
// In sibling order: -1 "&Basic colors:", 720 the 48 basic colours, -1 "&Custom
// colors:", 721 the 16 custom colours, 719 "&Define Custom Colors >>", 1 "OK",
// 2 "Cancel", 1038 "&Help" (cdShowHelp), and the definition part shown when the
// dialog is fully open: 710 the hue and saturation spectrum, 702 the luminosity
// bar, 709 the current colour, 730 "Color", 731 "|S&olid", 723 "Hu&e:" 703,
// 724 "&Sat:" 704, 725 "&Lum:" 705, 726 "&Red:" 706, 727 "&Green:" 707,
// 728 "Bl&ue:" 708, 712 "&Add to Custom Colors".
// Hue, saturation and luminosity run from 0 to 240, red, green and blue from 0
// to 255.
#include <functional>
#include <vector>

#include "platform/vcl/DialogForms.h"
#include "platform/vcl/Dialogs.h"

// Hue, saturation and luminosity, each 0 to 240.
struct THls {
    int Hue = 0;
    int Saturation = 0;
    int Luminosity = 0;
    bool operator==(const THls&) const = default;
};
THls ColorToHls(TColor Color);
TColor HlsToColor(const THls& Hls);

// A grid of colour swatches; a click or ChooseItem selects one.
class TColorSwatches : public TCustomControl {
    GLOTTER_CLASS(TColorSwatches, TCustomControl)
public:
    explicit TColorSwatches(TComponent* AOwner);

    void SetLayout(int Columns, int Rows);
    int Count() const { return static_cast<int>(FColors.size()); }
    TColor Colors(int Index) const; // raises EListError out of range
    void SetColors(int Index, TColor Value);
    // -1 when none is selected.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int Value);
    // The user's choice: selects Index and fires OnChange.
    bool UserChooseItem(int Index) override;

    void Paint() override;

    TNotifyEvent OnChange;

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    TRect SwatchRect(int Index) const;

    int FColumns = 8;
    int FRows = 1;
    std::vector<TColor> FColors;
    int FItemIndex = -1;
};

// A field the user picks a point of: the spectrum (hue across, saturation up) and
// the luminosity bar (luminosity up). Pick reports the point in 0 to 240 units.
class TColorField : public TCustomControl {
    GLOTTER_CLASS(TColorField, TCustomControl)
public:
    explicit TColorField(TComponent* AOwner);

    // True: the luminosity bar; false: the spectrum.
    bool LuminosityBar() const { return FLuminosityBar; }
    void SetLuminosityBar(bool Value) { FLuminosityBar = Value; }
    // The colour the fields are drawn around.
    void SetHls(const THls& Value);
    // The user picks Hue (or nothing on the bar) and Value (saturation or luminosity).
    void Pick(int Across, int Up);

    void Paint() override;

    std::function<void(int Across, int Up)> OnPick;

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    bool FLuminosityBar = false;
    THls FHls;
};

class TColorDialogForm : public TDialogForm {
    GLOTTER_CLASS(TColorDialogForm, TDialogForm)
public:
    TColorDialogForm(TComponent* AOwner, TColorDialog* Dialog);

    TColor CurrentColor() const { return FColor; }
    void SetCurrentColor(TColor Value);
    bool FullOpen() const { return FFullOpen; }
    // Shows the definition part, as "Define Custom Colors >>" does.
    void OpenFully();

    TColorSwatches* BasicColors() const { return FBasic; }
    TColorSwatches* CustomColors() const { return FCustom; }

private:
    void CreateControls();
    void CreateDefinitionControls();
    void ReadCustomColors();
    void WriteCustomColors();
    void ShowColorValues();
    void ValuesEdited(bool FromHls);
    void AddToCustom();

    TColorDialog* FDialog;
    TColor FColor = clBlack;
    THls FHls;
    bool FFullOpen = false;
    bool FShowingValues = false;
    TColorSwatches* FBasic = nullptr;
    TColorSwatches* FCustom = nullptr;
    TButton* FDefine = nullptr;
    std::vector<TControl*> FDefinition;
    TColorField* FSpectrum = nullptr;
    TColorField* FLuminosity = nullptr;
    TDialogText* FCurrent = nullptr;
    TEdit* FHue = nullptr;
    TEdit* FSat = nullptr;
    TEdit* FLum = nullptr;
    TEdit* FRed = nullptr;
    TEdit* FGreen = nullptr;
    TEdit* FBlue = nullptr;
};
