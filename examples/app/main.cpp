// notes: one window whose texts come in three languages from its own form file.
//
//   notes                         opens the window with the Qt widgetset (needs a display)
//   notes --translate LANGUAGE    headless: shows the window in LANGUAGE and prints its texts
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "NotesForm.h"
#include "widgetset/qt/QtWidgetset.h"

namespace {

// Forms belong to the application object, which outlives main: they go first.
void FreeForms()
{
    for (int i = Application->ComponentCount() - 1; i >= 0; --i) {
        if (i >= Application->ComponentCount()) continue;
        if (auto* form = dynamic_cast<TCustomForm*>(Application->Components(i))) delete form;
    }
}

AnsiString LanguageNames(const TGlotter& Glotter)
{
    AnsiString names;
    for (PLangText entry : *Glotter.Languages())
        if (entry->Kind == rkLanguage) names += (names.empty() ? "" : ", ") + entry->Text;
    return names;
}

int PrintTexts(const AnsiString& Language)
{
    TNotesForm* form = nullptr;
    Application->CreateForm(form);
    TGlotter& glotter = *form->Glotter1;
    if (glotter.FindLanguage(Language, false) < 0) {
        std::cerr << "notes: no language " << Language << " (the window has " << LanguageNames(glotter)
                  << ")\n";
        return 1;
    }
    if (Language != glotter.CurrentLanguage() && !glotter.Translate(Language, true)) {
        std::cerr << "notes: not every text could be shown in " << Language << "\n";
        return 1;
    }
    std::cout << "Window: " << form->Caption() << "\n"
              << "Label: " << form->NoteLabel->Caption() << "\n"
              << "Check box: " << form->PinnedCheck->Caption() << "\n"
              << "Button: " << form->SaveButton->Caption() << " (" << form->SaveButton->Hint() << ")\n"
              << "Message: " << glotter.GetString("Saved") << "\n";
    return 0;
}

// Qt keeps a reference to the argument count for as long as it runs.
int OpenWindow(int& Argc, char** Argv)
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
        std::cerr << "notes: no display; use --translate LANGUAGE\n";
        return 2;
    }
    InstallQtWidgetset(Argc, Argv);
    TNotesForm* form = nullptr;
    Application->CreateForm(form);
    Application->Run();
    FreeForms();
    SetWidgetset(nullptr);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        if (argc == 1) return OpenWindow(argc, argv);
        if (argc == 3 && std::string_view(argv[1]) == "--translate") {
            int status = PrintTexts(argv[2]);
            FreeForms();
            return status;
        }
        std::cerr << "usage: notes [--translate LANGUAGE]\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "notes: " << error.what() << "\n";
        FreeForms();
        return 1;
    }
}
