// glotter-designer: a form designer for form files, with the kit's palette pages,
// property editors and component editors.
//
//   glotter-designer [FORMFILE]                  opens the host (needs a display)
//   glotter-designer --screenshots DIR FORMFILE  saves pictures of the host with
//                                                FORMFILE open into DIR
#include <iostream>
#include <vector>

#include "apps/designer/DesignerWindow.h"
#include "apps/designer/Screenshots.h"
#include "widgetset/qt/QtWidgetset.h"

namespace {

const char* const Usage = "usage: glotter-designer [FORMFILE | --screenshots DIR FORMFILE]\n";

void InstallQt(char** Argv)
{
    // Qt reads its options from the environment only; the arguments stay the host's.
    static int qtArgc = 1;
    InstallQtWidgetset(qtArgc, Argv);
}

int RunHost(const AnsiString& FormFile, char** Argv)
{
    if (!HasDisplay()) {
        std::cerr << "glotter-designer: no display; use --screenshots DIR FORMFILE, or set QT_QPA_PLATFORM\n";
        return 2;
    }
    InstallQt(Argv);
    Application->SetTitle("glotter-designer");
    TDesignerWindow* window = nullptr;
    Application->CreateForm(window);
    window->Show();
    if (!FormFile.empty()) window->OpenFile(FormFile);
    Application->Run();
    Application->FreeForms();
    SetWidgetset(nullptr);
    return 0;
}

int RunScreenshotsMode(const AnsiString& Folder, const AnsiString& FormFile, char** Argv)
{
    InstallQt(Argv);
    int status = RunDesignerScreenshots(Folder, FormFile, std::cerr);
    Application->FreeForms();
    SetWidgetset(nullptr);
    return status;
}

int Run(const std::vector<AnsiString>& Args, char** Argv)
{
    if (Args.empty()) return RunHost("", Argv);
    if (Args[0] == "--screenshots" && Args.size() == 3) return RunScreenshotsMode(Args[1], Args[2], Argv);
    bool help = Args[0] == "--help" || Args[0] == "-h";
    if (!help && Args.size() == 1 && Args[0].rfind("--", 0) != 0) return RunHost(Args[0], Argv);
    (help ? std::cout : std::cerr) << Usage;
    return help ? 0 : 2;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return Run(std::vector<AnsiString>(argv + 1, argv + argc), argv);
    } catch (const std::exception& error) {
        std::cerr << "glotter-designer: " << error.what() << "\n";
        Application->FreeForms();
        return 1;
    }
}
