// What the design-time interface adds to components and controls: the place of a
// non-visual component in the form file, and the designer's first look at the
// mouse and keys of the controls it designs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/classes/FormWriter.h"
#include "platform/design/Design.h"
#include "platform/design/StandardPalette.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

namespace {

// Records every message offered to it and answers with Take. True claims the message, and the
// control then does not act on it; false lets the control handle it.
class TRecordingDesigner : public TFormDesigner {
public:
    using TFormDesigner::TFormDesigner;
    bool IsDesignMsg(TControl* Sender, TMessage& Message) override
    {
        Seen.push_back({Sender, Message.Msg});
        return Take;
    }
    // Control and message number, in the order in which they were offered.
    std::vector<std::pair<TControl*, UINT>> Seen;
    bool Take = true;
};

TEST(DesignInfo, ANonVisualComponentKeepsItsPlaceAsLeftAndTopInTheFormFile)
{
    // The first dialog has a place with a negative Left, the second has none, so both the written
    // and the omitted case are covered.
    const AnsiString text = "object Form1: TForm\n"
                            "  object OpenDialog1: TOpenDialog\n"
                            "    Left = -8\n"
                            "    Top = 300\n"
                            "  end\n"
                            "  object OpenDialog2: TOpenDialog\n"
                            "  end\n"
                            "end\n";
    std::unique_ptr<TCustomForm> form(CreateFormFromText(text, nullptr));
    TComponent* placed = form->FindComponent("OpenDialog1");
    TComponent* unplaced = form->FindComponent("OpenDialog2");
    ASSERT_NE(placed, nullptr);
    // The low 16 bits hold Left and the upper ones Top. -8 is kept as 65528 there, so the cast to
    // a signed 16-bit type is needed to get it back.
    EXPECT_EQ(static_cast<int16_t>(placed->DesignInfo() & 0xFFFF), -8);
    EXPECT_EQ(placed->DesignInfo() >> 16, 300);
    EXPECT_EQ(unplaced->DesignInfo(), 0);
    const AnsiString written = WriteComponentToText(form.get());
    EXPECT_NE(written.find("  object OpenDialog1: TOpenDialog\n    Left = -8\n    Top = 300\n  end\n"),
        AnsiString::npos)
        << written;
    // A component whose DesignInfo is 0 is written without Left and Top.
    EXPECT_NE(written.find("  object OpenDialog2: TOpenDialog\n  end\n"), AnsiString::npos) << written;
}

TEST(DesignMessages, AControlUnderDesignOffersItsMouseAndKeysToItsFormsDesignerFirst)
{
    TForm form(nullptr);
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    TRecordingDesigner designer(&form);
    int mouseDowns = 0;
    edit->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++mouseDowns; };

    edit->Perform(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_TRUE(designer.Seen.empty()) << "not designing: the control has its messages";
    EXPECT_EQ(mouseDowns, 1);

    form.SetDesigning(true);
    edit->Perform(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    edit->Perform(WM_KEYDOWN, 'X', 0);
    edit->Perform(WM_CHAR, 'x', 0);
    form.Perform(WM_MOUSEMOVE, 0, 0);
    // Setting the text is neither mouse nor key input. It does not reach the designer and takes
    // effect even while designing.
    edit->Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("set"));
    // The form's own mouse move is offered too, with the form as its control.
    const std::vector<std::pair<TControl*, UINT>> expected
        = {{edit, WM_LBUTTONDOWN}, {edit, WM_KEYDOWN}, {edit, WM_CHAR}, {&form, WM_MOUSEMOVE}};
    EXPECT_EQ(designer.Seen, expected);
    // Still 1 from before designing began: the designer took the second click.
    EXPECT_EQ(mouseDowns, 1);
    EXPECT_EQ(edit->Text(), "set");

    // A designer that declines leaves the message to the control.
    designer.Take = false;
    designer.Seen.clear();
    edit->Perform(WM_CHAR, 'y', 0);
    // The designer was asked once, and the character then reached the edit and was appended to
    // "set".
    EXPECT_EQ(designer.Seen.size(), 1u);
    EXPECT_EQ(edit->Text(), "sety");
}

TEST(StandardPalette, PutsThePlatformsComponentsOnPagesOfTheirOwnOnce)
{
    RegisterStandardComponents();
    // The registry is shared by the whole process, so the count is compared before and after the
    // second call and not with a fixed number.
    const size_t registrations = RegisteredComponents().size();
    RegisterStandardComponents();
    EXPECT_EQ(RegisteredComponents().size(), registrations);
    std::vector<TClass> standard = PaletteComponents("Standard");
    // Stops the test on a short page, so front() below is not called on an empty vector.
    ASSERT_GE(standard.size(), 10u);
    EXPECT_EQ(standard.front(), TMainMenu::StaticClass());
    EXPECT_NE(std::find(standard.begin(), standard.end(), TRadioGroup::StaticClass()), standard.end());
    std::vector<TClass> dialogs = PaletteComponents("Dialogs");
    EXPECT_NE(std::find(dialogs.begin(), dialogs.end(), TOpenDialog::StaticClass()), dialogs.end());
    // Each class on these pages needs a creation function, since a palette entry without one could
    // not be placed on a form.
    for (const char* page : {"Standard", "Additional", "Win32", "Dialogs"})
        for (TClass componentClass : PaletteComponents(page))
            EXPECT_TRUE(componentClass->CreateComponent) << componentClass->Name;
}

} // namespace
