#pragma once
// The commands of the tool. Each Add...Command adds a subcommand with its
// arguments to the command line and answers the action that runs it once the
// line is parsed. An action answers the exit status (Output.h); a failure it
// explains raises EToolError.
#include <functional>

struct TLayoutOptions;

namespace CLI {
class App;
}

struct TCommand {
    CLI::App* Parser;
    std::function<int()> Run;
};

TCommand AddInfoCommand(CLI::App& App);
TCommand AddExportCommand(CLI::App& App);
TCommand AddImportCommand(CLI::App& App);
TCommand AddSectionsCommand(CLI::App& App);
TCommand AddRemoveCommand(CLI::App& App);
TCommand AddSoundexCommand(CLI::App& App);
TCommand AddLookupCommand(CLI::App& App);
TCommand AddFormCommand(CLI::App& App);
// --layout needs windows: the tool hands in the runner (RunLayout), which lives in
// the Qt-linked part of the tool.
using TLayoutRunner = std::function<int(const TLayoutOptions&)>;
TCommand AddCheckCommand(CLI::App& App, TLayoutRunner Layout = {});
TCommand AddExtractCommand(CLI::App& App);
TCommand AddEmbedCommand(CLI::App& App);
TCommand AddPoCommand(CLI::App& App);
TCommand AddXliffCommand(CLI::App& App);
TCommand AddTsCommand(CLI::App& App);
TCommand AddMessageCommand(CLI::App& App);
TCommand AddPseudoCommand(CLI::App& App);
TCommand AddEditCommand(CLI::App& App);
