// The host in real windows, on Qt's offscreen platform: what the surface paints
// and the pictures of the screenshot run.
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "HostFixture.h"
#include "apps/designer/Screenshots.h"
#include "platform/graphics/Dib.h"
#include "platform/graphics/Png.h"
#include "platform/vcl/StdCtrls.h"
#include "widgetset/qt/QtWidgetset.h"

// NOTE: fontconfig, which Qt's font database loads, keeps its configuration
// until the process ends; LeakSanitizer would call that a leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

namespace fs = std::filesystem;

int Argc = 1;
char Program[] = "test-apps-designer";
char* Argv[] = {Program, nullptr};

fs::path SampleForm()
{
    const char* data = std::getenv("GLOTTER_TEST_DATA");
    return fs::path(data ? data : "tests/data").parent_path().parent_path()
        / "apps/designer/samples/Sample.dfm";
}

TRasterImage ReadPng(const std::string& File)
{
    const std::string bytes = ReadWholeFile(File);
    return DecodePng(TByteSpan(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "png"), 4096);
}

class HostOnQt : public HostFixture {
protected:
    void SetUp() override
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        Qt = InstallQtWidgetset(Argc, Argv);
        HostFixture::SetUp();
    }
    void TearDown() override
    {
        HostFixture::TearDown();
        for (int i = Application->ComponentCount() - 1; i >= 0; --i)
            if (auto* window = dynamic_cast<TDesignerWindow*>(Application->Components(i))) delete window;
        SetWidgetset(nullptr);
    }

    TQtWidgetset* Qt = nullptr;
};

TEST_F(HostOnQt, TheSelectionsFrameIsPaintedOnTheForm)
{
    Window->Show();
    OpenText(HostFormText);
    ASSERT_TRUE(Form()->Visible());
    auto* memo = Find<TMemo>("NotesMemo");
    auto handleCentre = [&](const TRasterImage& Image) {
        // The form's picture holds its menu bar above the client area.
        const int top = Image.Height() - Form()->ClientHeight();
        return Image.Pixel(memo->Left() + memo->Width(), top + memo->Top() + memo->Height());
    };
    const TRasterImage before = Qt->Grab(Form());
    EXPECT_NE(handleCentre(before), ColorToRgba(clBlack));
    Click(memo, 4, 4);
    const TRasterImage after = Qt->Grab(Form());
    EXPECT_EQ(handleCentre(after), ColorToRgba(clBlack));

    // Dragged away, the frame goes with the memo.
    Drag(memo, 4, 4, 40, 0);
    EXPECT_EQ(memo->Left(), 56);
    const TRasterImage moved = Qt->Grab(Form());
    EXPECT_EQ(handleCentre(moved), ColorToRgba(clBlack));
    EXPECT_NE(moved.Pixel(136, moved.Height() - Form()->ClientHeight() + 80), ColorToRgba(clBlack));
}

TEST_F(HostOnQt, TheScreenshotRunWritesEveryPictureOfTheHost)
{
    ASSERT_TRUE(fs::exists(SampleForm())) << SampleForm();
    std::ostringstream errors;
    ASSERT_EQ(RunDesignerScreenshots(Dir.File("shots"), SampleForm().string(), errors), 0) << errors.str();
    EXPECT_EQ(errors.str(), "");
    for (const char* name : {"form-glotter-selected.png", "inspector-glotter.png",
             "inspector-defaultlanguage.png", "inspector-adopton.png", "context-menu.png", "palette.png"}) {
        SCOPED_TRACE(name);
        TRasterImage image = ReadPng(Dir.File("shots/" + std::string(name)));
        EXPECT_GT(image.Width(), 100);
        EXPECT_GT(image.Height(), 100);
    }
    // An open list shows over the inspector.
    EXPECT_NE(ReadPng(Dir.File("shots/inspector-defaultlanguage.png")),
        ReadPng(Dir.File("shots/inspector-glotter.png")));

    // A form file without a TGlotter has nothing to show.
    WriteWholeFile(Dir.File("Plain.dfm"), "object Plain: TForm\nend\n");
    EXPECT_EQ(RunDesignerScreenshots(Dir.File("plain"), Dir.File("Plain.dfm"), errors), 1);
    EXPECT_NE(errors.str().find("has no TGlotter"), std::string::npos) << errors.str();
}

} // namespace
