// glotter-demo: a small application with three windows, localised with the kit.
//
//   glotter-demo                        opens the windows (needs a display)
//   glotter-demo --screenshots DIR      saves every window in every language into DIR
//                                       and prints the texts they show
//   glotter-demo --make-language-file SOURCE TARGET
//                                       makes the language file TARGET from the
//                                       text file SOURCE
#include <iostream>
#include <vector>

#include "apps/demo/LanguageFileMaker.h"
#include "apps/demo/MainForm.h"
#include "apps/demo/Screenshots.h"
#include "widgetset/qt/QtWidgetset.h"

namespace {

const char* const Usage = "usage: glotter-demo [--screenshots DIR | --make-language-file SOURCE TARGET]\n";

void InstallQt(char** Argv)
{
    // Qt reads its options from the environment only; the demo's own arguments stay its own.
    static int qtArgc = 1;
    InstallQtWidgetset(qtArgc, Argv);
}

int RunWindows(char** Argv)
{
    if (!HasDisplay()) {
        std::cerr << "glotter-demo: no display; use --screenshots DIR, or set QT_QPA_PLATFORM\n";
        return 2;
    }
    InstallQt(Argv);
    Application->SetTitle("Glotter demo");
    TMainForm* main = nullptr;
    Application->CreateForm(main);
    Application->Run();
    Application->FreeForms();
    SetWidgetset(nullptr);
    return 0;
}

int RunScreenshotsMode(const AnsiString& Folder, char** Argv)
{
    InstallQt(Argv);
    int status = RunScreenshots(Folder, std::cout, std::cerr);
    SetWidgetset(nullptr);
    return status;
}

int Run(const std::vector<AnsiString>& Args, char** Argv)
{
    if (Args.empty()) return RunWindows(Argv);
    if (Args[0] == "--screenshots" && Args.size() == 2) return RunScreenshotsMode(Args[1], Argv);
    if (Args[0] == "--make-language-file" && Args.size() == 3) {
        MakeLanguageFile(Args[1], Args[2]);
        return 0;
    }
    bool help = Args[0] == "--help" || Args[0] == "-h";
    (help ? std::cout : std::cerr) << Usage;
    return help ? 0 : 2;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return Run(std::vector<AnsiString>(argv + 1, argv + argc), argv);
    } catch (const std::exception& error) {
        std::cerr << "glotter-demo: " << error.what() << "\n";
        Application->FreeForms();
        return 1;
    }
}
