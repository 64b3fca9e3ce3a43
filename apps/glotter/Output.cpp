/*
 * Writes messages to standard error and JSON documents to standard output, with file-wide state
 * linking the two. Message boxes pass through ReportError, so the first error, from a box or a
 * command, is the one a failed document gives. JSON output must be switched on before a failure
 * for PrintJsonFailure to write anything.
 */
#include "apps/glotter/Output.h"

#include <iostream>
#include <unistd.h>

#include "platform/rtl/CodePage.h"
#include "platform/vcl/MessageForm.h"
#include "platform/vcl/StdCtrls.h"

namespace {

int BoxesShown = 0;
AnsiString FirstReportedError;
bool JsonOn = false;
bool JsonPrinted = false;

void WriteMessage(const AnsiString& Text)
{
    // A progress bar may stand on the terminal's line; the message takes its place.
    if (isatty(STDERR_FILENO) == 1) std::cerr << "\r\033[K";
    std::cerr << "glotter: " << Text << std::endl;
}

void AnswerBox(TCustomForm* Form)
{
    auto* box = dynamic_cast<TMessageForm*>(Form);
    // Other modal forms are left alone and not counted.
    if (!box) return;
    ++BoxesShown;
    ReportError(box->Message()->Caption());
    for (TButton* choice : box->Choices()) {
        if (choice->Default()) {
            ClickControl(choice);
            return;
        }
    }
    // Without a default button the box is cancelled, so that it does not wait for an answer.
    CloseModal(box, mrCancel);
}

} // namespace

void ReportError(const AnsiString& Text)
{
    if (FirstReportedError.empty()) FirstReportedError = Text;
    WriteMessage(Text);
}

void ReportWarning(const AnsiString& Text) { WriteMessage("warning: " + Text); }

const AnsiString& FirstError() { return FirstReportedError; }

TJson JsonText(const AnsiString& Text) { return TJson(AnsiToUtf8(Text)); }

std::string JsonKey(const AnsiString& Text) { return AnsiToUtf8(Text); }

void PrintJson(const TJson& Document)
{
    // NOTE: bytes that are no UTF-8 (a damaged text) become U+FFFD rather than ending the document.
    std::cout << Document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << std::endl;
}

void SetJsonOutput(bool On) { JsonOn = On; }

bool JsonOutput() { return JsonOn; }

int PrintJsonResult(TJson Document, int Status)
{
    bool valid = Status == ExitSuccess;
    TJson result {{"valid", valid}};
    if (!valid) result["error"] = JsonText(FirstError().empty() ? AnsiString("failed") : FirstError());
    // The caller's own "valid" and "error" are dropped, so they cannot contradict Status.
    for (const auto& item : Document.items())
        if (item.key() != "valid" && item.key() != "error") result[item.key()] = item.value();
    PrintJson(result);
    JsonPrinted = true;
    return Status;
}

void PrintJsonFailure()
{
    // The second test prevents a second document when a command has already printed its failed
    // result.
    if (JsonOn && !JsonPrinted) PrintJsonResult(TJson::object(), ExitFailure);
}

TMessageBoxReporter::TMessageBoxReporter()
    : FScope(AnswerBox)
{
}

int TMessageBoxReporter::Shown() { return BoxesShown; }
