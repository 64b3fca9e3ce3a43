#pragma once
// What the tool says: documents on standard output (plain text for people, one
// JSON document for scripts), messages on standard error, and the exit statuses.
//
// Every message box of the kit (file errors, warnings) is answered by the tool and
// its text written to standard error once, so that a command knows whether the
// kit has already told the user what went wrong.
#include <nlohmann/json.hpp>

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/ModalHandler.h"

constexpr int ExitSuccess = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

using TJson = nlohmann::ordered_json;

// A failure the command explains in its message; the tool exits with status 1.
class EToolError : public Exception {
public:
    explicit EToolError(const AnsiString& Msg)
        : Exception(Msg)
    {
    }
};

// Writes "glotter: Text" to standard error. The first such text is the error that a
// failed command's JSON document gives.
void ReportError(const AnsiString& Text);
// Writes "glotter: warning: Text" to standard error; a warning is no error.
void ReportWarning(const AnsiString& Text);
// The first error reported, by ReportError or by a message box; empty when none was.
const AnsiString& FirstError();
// A JSON string, or a key of a JSON object, of a text of the system code page.
TJson JsonText(const AnsiString& Text);
std::string JsonKey(const AnsiString& Text);
// Writes the document to standard output, indented, with a line end.
void PrintJson(const TJson& Document);

// With --json a command prints one document whatever its exit status: "valid" tells
// whether it succeeded and, when it did not, "error" holds the message. A command
// turns JSON output on when its --json is given and ends with PrintJsonResult; a
// failure that stops it before (an error raised, an early exit) gets a document of
// its own from PrintJsonFailure, which the tool calls for every failed command.
void SetJsonOutput(bool On);
bool JsonOutput();
// Prints Document with "valid" and "error" as above; answers Status.
int PrintJsonResult(TJson Document, int Status);
// When JSON output is on and no document was printed: {"valid": false, "error": ...}.
void PrintJsonFailure();

// Answers every message box shown while it lives with its default button and
// writes the box's text to standard error.
class TMessageBoxReporter {
public:
    TMessageBoxReporter();
    TMessageBoxReporter(const TMessageBoxReporter&) = delete;
    TMessageBoxReporter& operator=(const TMessageBoxReporter&) = delete;

    // The number of boxes shown since the program started.
    static int Shown();

private:
    TModalHandlerScope FScope;
};

// Counts the boxes shown during its lifetime.
class TBoxWatch {
public:
    TBoxWatch()
        : FBefore(TMessageBoxReporter::Shown())
    {
    }
    bool AnyShown() const { return TMessageBoxReporter::Shown() != FBefore; }

private:
    int FBefore;
};
