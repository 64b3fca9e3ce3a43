// glotter message SOURCE SECTION --language NAME KEY [ARG=VALUE]...: what
// TGlotter::FormatMessage gives for a user string, so that a translator can try a
// plural or select message from the shell.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

#include "apps/glotter/Commands.h"
#include "apps/glotter/Output.h"
#include "apps/glotter/SectionSource.h"
#include "engine/Glotter.h"

namespace {

struct TMessageOptions {
    AnsiString Source;
    AnsiString Section;
    AnsiString Language;
    AnsiString Key;
    std::vector<std::string> Arguments;
};

// Digits, with a sign and a fraction, make a number; anything else is text.
bool IsNumber(const AnsiString& Value)
{
    // A minus sign is skipped only when something follows it, so "-" alone reaches the loop and is
    // refused as text.
    size_t i = Value.size() > 1 && Value[0] == '-' ? 1 : 0;
    size_t digits = 0;
    bool fraction = false;
    for (; i < Value.size(); ++i) {
        char c = Value[i];
        if (c >= '0' && c <= '9') {
            // A point needs a digit before it and a character after it, and may occur once: "-1.5"
            // is a number, while ".5", "5." and "1.2.3" are text.
            ++digits;
        } else if (c == '.' && !fraction && digits > 0 && i + 1 < Value.size()) {
            fraction = true;
        } else {
            return false;
        }
    }
    return digits > 0;
}

TMessageArguments ParseArguments(const std::vector<std::string>& Arguments)
{
    TMessageArguments parsed;
    for (const std::string& argument : Arguments) {
        // Only the first equals sign splits, so "a=b=c" gives the name a and the value "b=c". An
        // empty name is refused, but an empty value is kept as text.
        size_t equals = argument.find('=');
        if (equals == std::string::npos || equals == 0)
            throw EToolError("argument " + argument + " is not written as NAME=VALUE");
        AnsiString value = argument.substr(equals + 1);
        // The check comes first because std::stod alone would accept a leading number and ignore
        // the rest, turning "3 files" into 3.
        if (IsNumber(value))
            parsed.push_back({argument.substr(0, equals), std::stod(value)});
        else
            parsed.push_back({argument.substr(0, equals), value});
    }
    return parsed;
}

// Why the message came back unformatted.
AnsiString Fault(const AnsiString& Text, const TMessageArguments& Arguments)
{
    // The causes are tried in order: a message that does not parse, then the first argument
    // without a value. The wrong kind of value is what remains after both are ruled out, not
    // something tested here.
    TMessageShape shape = AnalyseMessage(Text);
    if (!shape.Valid) return shape.Error;
    for (const AnsiString& name : shape.Arguments) {
        bool given = false;
        for (const TMessageArgument& argument : Arguments)
            given = given || argument.Name == name;
        if (!given) return "no value for the argument " + name;
    }
    return "a value of the wrong kind (a number where a text is expected, or a text where a number is)";
}

bool HasUserString(TGlotter& Store, const AnsiString& Language, const AnsiString& Key)
{
    int id = Store.FindLanguage(Language, true);
    // User strings are stored as properties whose name is the key after a "#". A text in the asked
    // language or in the design language, whose ID is 0, is enough; empty texts and null entries
    // do not count.
    for (PLangText entry : *Store.Languages())
        if (entry && entry->Kind == rkProperty && entry->PropName == "#" + Key
            && (entry->LanguageID == id || entry->LanguageID == 0) && !entry->Text.empty())
            return true;
    return false;
}

int RunMessage(const TMessageOptions& Options)
{
    // Parsed before the source is opened, so a badly written argument is reported without reading
    // any file.
    TMessageArguments arguments = ParseArguments(Options.Arguments);
    TSectionSource source(Options.Source);
    if (!source.Open()) return ExitFailure;
    AnsiString section = source.Sections(Options.Section).front();
    TFileGlotter store = source.Read(section);
    // Must precede the key check, which also accepts a design text and so could let an unknown
    // language through.
    if (store->FindLanguage(Options.Language, false) < 0)
        throw EToolError(Options.Source + " has no language " + Options.Language);
    // Separates a missing key from a message that exists but does not format, which Fault explains
    // further down.
    if (!HasUserString(*store, Options.Language, Options.Key))
        throw EToolError(section + " has no user string " + Options.Key + " in " + Options.Language
            + " or the design language");
    bool formatted = false;
    AnsiString text = store->FormatMessageIn(Options.Language, Options.Key, arguments, &formatted);
    // The text is printed even when formatting failed; the exit status and the message on standard
    // error tell the two cases apart.
    std::cout << text << "\n";
    if (formatted) return ExitSuccess;
    ReportError("the message " + Options.Key + " does not format: " + Fault(text, arguments));
    return ExitFailure;
}

} // namespace

TCommand AddMessageCommand(CLI::App& App)
{
    // Shared with the returned lambda, since the parser fills the fields only after this function
    // has ended.
    auto options = std::make_shared<TMessageOptions>();
    CLI::App* command
        = App.add_subcommand("message", "Show a user string formatted as a plural or select message");
    command->add_option("SOURCE", options->Source, "The language file, form file or text file")->required();
    command->add_option("SECTION", options->Section, "The form section, such as TMainFormGlotter1")
        ->required();
    command->add_option("--language", options->Language, "The language whose text is formatted")
        ->required()
        ->type_name("NAME");
    command->add_option("KEY", options->Key, "The user string's key (without the #)")->required();
    command->add_option("ARGS", options->Arguments, "The arguments: a value of digits is a number, else text")
        ->type_name("NAME=VALUE");
    command->footer("The message is in ICU's MessageFormat syntax, for instance "
                    "{count, plural, one {# file} other {# files}}, and follows the plural rules of the "
                    "language's locale: its user string #Locale, or the tag its name gives.");
    return {command, [options] { return RunMessage(*options); }};
}
