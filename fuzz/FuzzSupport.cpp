/*
 * Gives the fuzz targets a temporary folder of their own and a small form to work on. SetUp must
 * run before FileIn or TFuzzSetup, because both build paths from the folder it creates; before
 * that the folder name is empty.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/vcl/ModalHandler.h"
#include "platform/vcl/StdCtrls.h"

GLOTTER_REGISTER_CLASS(TFuzzForm) { }

namespace fuzz {

namespace {

AnsiString& Folder()
{
    static AnsiString folder;
    return folder;
}

void RemoveFolder()
{
    // The overload with an error code reports failure without throwing; an exception leaving an
    // exit handler would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
}

} // namespace

void SetUp()
{
    // A fuzzer calls its target many times in one process, so every call after the first returns
    // here and keeps the same folder.
    static bool done = false;
    if (done) return;
    done = true;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/glotter-fuzz-XXXXXX";
    // mkdtemp replaces the X's in place, so the pattern must be a writable string, and it holds
    // the real path afterwards.
    if (!mkdtemp(pattern.data())) std::abort();
    Folder() = pattern;
    // The string inside Folder was constructed by the call above, so at exit this handler runs
    // before that string is destroyed.
    std::atexit(RemoveFolder);
    setenv("GLOTTER_WINDIR", Folder().c_str(), 1);
    // TMPDIR is redirected only after its old value has placed the folder.
    setenv("TMPDIR", Folder().c_str(), 1);
    // Message boxes about damaged files answer at once instead of writing to stderr.
    static TModalHandlerScope quiet([](TCustomForm*) {});
}

AnsiString FileIn(const AnsiString& Name) { return Folder() + "/" + Name; }

void WriteInput(const AnsiString& FileName, const uint8_t* Data, size_t Size)
{
    std::ofstream out(FileName, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
}

AnsiString InputText(const uint8_t* Data, size_t Size)
{
    return AnsiString(reinterpret_cast<const char*>(Data), Size);
}

TFuzzSetup::TFuzzSetup()
    : Form(new TFuzzForm(nullptr))
{
    Form->SetName("Form1");
    auto* button = new TButton(Form.get());
    button->SetName("Button1");
    button->SetParent(Form.get());
    button->SetCaption("OK");
    Glotter = new TGlotter(Form.get());
    Glotter->SetName("Glotter1");
    Glotter->SetParent(Form.get());
    // FileIn with an empty name gives the folder with its trailing slash.
    Glotter->SetBaseDirectory(FileIn(""));
}

} // namespace fuzz
