// glotter: the kit's language files, text files and forms from the shell and from CI.
#include <CLI/CLI.hpp>

#include <iostream>

#include "apps/glotter/Commands.h"
#include "apps/glotter/Output.h"

namespace {

int UsageError(const CLI::App& App, const CLI::ParseError& Error)
{
    ReportError(Error.what());
    // The help of the command being parsed, or of the tool when none was reached.
    std::cerr << App.help();
    return ExitUsage;
}

int RunCommand(const TCommand& Command)
{
    try {
        return Command.Run();
    } catch (const Exception& e) {
        ReportError(e.Message());
    } catch (const std::bad_alloc&) {
        ReportError("out of memory");
    } catch (const std::exception& e) {
        ReportError(e.what());
    }
    return ExitFailure;
}

} // namespace

int main(int argc, char** argv)
{
    TMessageBoxReporter boxes;
    CLI::App app(
        "Language files, text files and forms of the Glotter kit, from the shell and from CI.", "glotter");
    app.require_subcommand(1);
    const std::vector<TCommand> commands {AddInfoCommand(app), AddExportCommand(app), AddImportCommand(app),
        AddSectionsCommand(app), AddRemoveCommand(app), AddSoundexCommand(app), AddLookupCommand(app),
        AddFormCommand(app), AddCheckCommand(app), AddExtractCommand(app), AddEmbedCommand(app),
        AddEditCommand(app)};
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return UsageError(app, e);
    }
    for (const TCommand& command : commands)
        if (command.Parser->parsed()) return RunCommand(command);
    return ExitUsage;
}
