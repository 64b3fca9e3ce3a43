// glotter edit FORMFILE [--glotter NAME] [--exe-dir DIR]: the Language Editor in
// real windows on a TGlotter of a form file, for a developer without a form
// designer. The form is loaded in design mode, as a designer holds it; OK writes
// what the editor writes there: the language file that the component names, or
// else the form file's LanguagesData block alone, replaced in one step. Cancel
// writes nothing.
#include "apps/glotter/EditCommand.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <memory>

#include "apps/glotter/Commands.h"
#include "apps/glotter/FormFileSource.h"
#include "apps/glotter/FormHost.h"
#include "apps/glotter/Output.h"
#include "apps/glotter/WindowsScope.h"
#include "engine/Glotter.h"
#include "persistence/FormEmbedding.h"
#include "platform/design/Design.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/SysUtils.h"
#include "widgetset/qt/QtWidgetset.h"

namespace {

AnsiString ExeDirOf(const TEditOptions& Options)
{
    std::error_code error;
    if (!Options.ExeDir.empty()) {
        if (!DirectoryExists(Options.ExeDir)) throw EToolError(Options.ExeDir + " is not a directory");
        return IncludeTrailingPathDelimiter(std::filesystem::absolute(Options.ExeDir, error).string());
    }
    std::filesystem::path form = std::filesystem::absolute(Options.FormFile, error);
    return IncludeTrailingPathDelimiter(form.parent_path().string());
}

// The designer of the hosted form: it learns of OK through the editor's modified
// notification, and names the folder that %EXEPATH% stands for.
class TEditDesigner : public TFormDesigner {
public:
    TEditDesigner(TCustomForm* AForm, const AnsiString& ExeDir)
        : TFormDesigner(AForm)
    {
        SetProjectDirectory(ExeDir);
    }
};

int WriteFormFile(TFormFileSource& Source, const TEmbeddedGlotter& Embedded, TGlotter& Glotter)
{
    const AnsiString text = Source.Form().Splice(Embedded, WriteEmbeddedData(Glotter));
    const bool changed = text != Source.Form().Text();
    if (changed && !Source.Replace(text)) return ExitFailure;
    std::cout << "Saved the texts of " << Embedded.SectionName << " in " << Source.FileName()
              << (changed ? "" : " (no change)") << "\n";
    return ExitSuccess;
}

} // namespace

int RunEdit(const TEditOptions& Options)
{
    if (!HasDisplay())
        throw EToolError("edit opens the Language Editor in a window, and there is no display "
                         "(set DISPLAY, or QT_QPA_PLATFORM=offscreen for a run without one)");
    const AnsiString exeDir = ExeDirOf(Options);
    TFormFileSource source(Options.FormFile);
    if (!source.Open(true)) return ExitFailure;
    const TEmbeddedGlotter& embedded = source.Glotter(Options.Glotter);

    TWindowsScope windows;
    std::unique_ptr<TEditDesigner> designer;
    std::unique_ptr<TCustomForm> form = HostFormText(source.Form().Text(), exeDir, [&](TCustomForm* Form) {
        designer = std::make_unique<TEditDesigner>(Form, exeDir);
        Form->SetDesigning(true);
    });
    auto* glotter = dynamic_cast<TGlotter*>(form->FindComponent(embedded.Name));
    if (!glotter) throw EToolError(Options.FormFile + " has no TGlotter " + embedded.Name);
    glotter->Edit(nullptr);
    if (designer->ModifiedCount() == 0) {
        std::cout << "Cancelled: " << Options.FormFile << " is unchanged\n";
        return ExitSuccess;
    }
    // The editor wrote its language file itself.
    if (!glotter->LanguageFile().empty()) {
        std::cout << "Saved the texts of " << embedded.SectionName << " in " << glotter->LanguageFile()
                  << "\n";
        return ExitSuccess;
    }
    return WriteFormFile(source, embedded, *glotter);
}

TCommand AddEditCommand(CLI::App& App)
{
    auto options = std::make_shared<TEditOptions>();
    CLI::App* command
        = App.add_subcommand("edit", "Open the Language Editor in a window on a TGlotter of a form file");
    command->add_option("FORMFILE", options->FormFile, "The form file")->required();
    command->add_option("--glotter", options->Glotter, "The TGlotter of that name (default: the first one)")
        ->type_name("NAME");
    command->add_option("--exe-dir", options->ExeDir, "The folder that %EXEPATH% names (default: the form's)")
        ->type_name("DIR");
    command->footer("OK saves the texts where the component keeps them: in its LanguageFile when it names "
                    "one, else in the form file's LanguagesData (nothing else of the file changes). "
                    "Cancel saves nothing. The command needs a display.");
    return {command, [options] { return RunEdit(*options); }};
}
