// glotter: the kit's language files, text files and forms from the shell and from CI.
#include <CLI/CLI.hpp>

#include <cstring>
#include <iostream>

#include "apps/glotter/Commands.h"
#include "apps/glotter/LayoutCommand.h"
#include "apps/glotter/Output.h"

namespace {

// With --json given to a command that has it, the failure is a document too.
void ReportUsageError(const CLI::App& App, const AnsiString& Message, int argc, char** argv)
{
    // The message goes out first; the output mode is settled afterwards. After a failed parse the
    // flag may not have taken effect, so argv is searched for the literal word, and only when a
    // command that was reached defines the option.
    ReportError(Message);
    for (const CLI::App* command : App.get_subcommands({}))
        if (command->parsed() && command->get_option_no_throw("--json") != nullptr)
            for (int i = 1; i < argc; ++i)
                if (std::strcmp(argv[i], "--json") == 0) SetJsonOutput(true);
    PrintJsonFailure();
}

int UsageError(const CLI::App& App, const CLI::ParseError& Error, int argc, char** argv)
{
    ReportUsageError(App, Error.what(), argc, argv);
    // The help of the command being parsed, or of the tool when none was reached.
    std::cerr << App.help();
    return ExitUsage;
}

AnsiString CommandNames(const CLI::App& App)
{
    AnsiString names;
    // The empty filter makes CLI11 return every command, reached or not; the call without an
    // argument would return just the parsed ones.
    for (const CLI::App* command : App.get_subcommands({}))
        names += (names.empty() ? "" : ", ") + command->get_name();
    return names;
}

// CLI11 would only say that a command is required.
int UnknownCommand(const CLI::App& App, const AnsiString& Name)
{
    ReportError(Name + " is not a command; the commands are " + CommandNames(App));
    std::cerr << App.help();
    return ExitUsage;
}

// check_name applies the parser's own matching, aliases included, so this test accepts the names
// that the parse would accept.
bool IsCommand(const CLI::App& App, const char* Name)
{
    for (const CLI::App* command : App.get_subcommands({}))
        if (command->check_name(Name)) return true;
    return false;
}

// The status starts as a failure, so a handler needs only to report. std::bad_alloc must be caught
// before std::exception, its base, or its own message would never be used. A command that returns
// a failure without throwing also reaches PrintJsonFailure.
int RunCommand(const TCommand& Command)
{
    int status = ExitFailure;
    try {
        status = Command.Run();
    } catch (const Exception& e) {
        ReportError(e.Message());
    } catch (const std::bad_alloc&) {
        ReportError("out of memory");
    } catch (const std::exception& e) {
        ReportError(e.what());
    }
    if (status != ExitSuccess) PrintJsonFailure();
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    TMessageBoxReporter boxes;
    CLI::App app(
        "Language files, text files and forms of the Glotter kit, from the shell and from CI.", "glotter");
    app.require_subcommand(1);
    app.set_version_flag("--version", "glotter " GLOTTER_VERSION, "Show the version of the tool and exit");
    // A braced list is evaluated from left to right, so the commands are added to the parser in
    // the order written here.
    const std::vector<TCommand> commands {AddInfoCommand(app), AddExportCommand(app), AddImportCommand(app),
        AddSectionsCommand(app), AddRemoveCommand(app), AddSoundexCommand(app), AddLookupCommand(app),
        AddFormCommand(app), AddCheckCommand(app, RunLayout), AddExtractCommand(app), AddEmbedCommand(app),
        AddPoCommand(app), AddXliffCommand(app), AddTsCommand(app), AddMessageCommand(app),
        AddPseudoCommand(app), AddEditCommand(app)};
    // This must precede the parse, which would report a mistyped command in its own words. A
    // leading dash is left to the parser: "--version" passes through, while an unknown word ends
    // here.
    if (argc > 1 && argv[1][0] != '-' && !IsCommand(app, argv[1])) return UnknownCommand(app, argv[1]);
    try {
        // The help and version requests are ParseErrors too, so their handlers stand before the
        // general one. For them app.exit prints the text and returns zero; a real error ends with
        // ExitUsage.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return UsageError(app, e, argc, argv);
    }
    // The parser insists on exactly one command, so the first parsed one is the one to run.
    for (const TCommand& command : commands)
        if (command.Parser->parsed()) return RunCommand(command);
    return ExitUsage;
}
