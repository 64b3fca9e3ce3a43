// The options window as Qt shows it: in every shipped language each check box is
// wide enough for its caption in Qt's font and style, and lies inside the window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <cstdlib>

#include "apps/demo/DemoLanguages.h"
#include "apps/demo/OptionsForm.h"
#include "engine/Glotter.h"
#include "widgetset/qt/QtControls.h"
#include "widgetset/qt/QtWidgetset.h"

namespace {

// The Qt widgetset for one test, on Qt's offscreen platform.
class OptionsLayout : public testing::Test {
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char program[] = "test-apps-demo";
        static char* argv[] = {program, nullptr};
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        Qt = InstallQtWidgetset(argc, argv);
    }
    void TearDown() override
    {
        delete Options;
        SetWidgetset(nullptr);
    }

    TQtWidgetset* Qt = nullptr;
    TOptionsForm* Options = nullptr;
};

} // namespace

// NOTE: fontconfig keeps its configuration, which Qt loads, until the process
// ends; under LeakSanitizer the test would fail for that alone.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

TEST_F(OptionsLayout, EveryCheckBoxShowsItsWholeCaptionInEveryLanguage)
{
    Options = new TOptionsForm(Application);
    Options->Show();
    const int width = Options->ClientWidth();
    for (const TDemoLanguage& language : DemoLanguages()) {
        Options->Glotter1->Translate(language.Name, false);
        ASSERT_EQ(Options->Glotter1->CurrentLanguage(), language.Name);
        Qt->Settle();
        for (TCheckBox* box : {Options->TipsCheck, Options->SoundsCheck, Options->UpdatesCheck}) {
            auto* widget = qobject_cast<QCheckBox*>(ViewWidget(box));
            ASSERT_NE(widget, nullptr) << box->Name();
            EXPECT_LE(widget->sizeHint().width(), widget->width()) << language.Name << ": " << box->Caption();
            EXPECT_LE(box->Left() + box->Width(), Options->ClientWidth() - 8)
                << language.Name << ": " << box->Caption();
        }
        // The layout holds every language at once: switching does not resize the window.
        EXPECT_EQ(Options->ClientWidth(), width) << language.Name;
        EXPECT_LE(Options->CloseButton->Left() + Options->CloseButton->Width(), Options->ClientWidth() - 8);
    }
}
