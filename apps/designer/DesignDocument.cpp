/*
 * Keeps one form file open in design mode: its text becomes a form with a design surface attached,
 * and saving turns the form back into text. OpenText builds the new form and surface as locals and
 * closes the open document only after the reading has succeeded. SaveAs produces the whole text in
 * memory before ReplaceFileAtomically touches the disk. Opening, closing, saving and a flip of the
 * modified mark end in Changed, which tells the host.
 */
#include "apps/designer/DesignDocument.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "apps/designer/DesignSurface.h"
#include "platform/classes/FormLoader.h"
#include "platform/classes/FormSyntax.h"
#include "platform/classes/FormWriter.h"
#include "platform/classes/Streams.h"
#include "platform/rtl/FileNames.h"

namespace {

// The root of a designed form: a TForm that answers the class of the file, so
// that the form's own code (when the class is registered) never runs.
class TDesignedForm : public TForm {
public:
    TDesignedForm(TClass FileClass)
        : TForm(nullptr)
        , FFileClass(FileClass)
    {
    }
    TClass ClassType() const override { return FFileClass; }

private:
    TClass FFileClass;
};

AnsiString ReadFileText(const AnsiString& FileName)
{
    TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
    // A count of 0 asks CopyFrom for the whole stream, not for zero bytes.
    TStringStream text;
    text.CopyFrom(&file, 0);
    return text.DataString();
}

// The absolute folder of a file, with its trailing separator.
AnsiString FolderOf(const AnsiString& FileName)
{
    std::error_code ignored;
    // A relative name is resolved against the current working directory, so "forms/main.dfm" run
    // from /home/a gives "/home/a/forms/". The error_code overload keeps a failure here from
    // throwing.
    std::filesystem::path path = std::filesystem::absolute(std::filesystem::path(FileName), ignored);
    return IncludeTrailingPathDelimiter(path.parent_path().string());
}

// Error is passed by value so that the caller reads errno before building the message can change
// it.
[[noreturn]] void RaiseWriteError(const AnsiString& FileName, int Error)
{
    throw EWriteError("Cannot write " + FileName + ": " + std::strerror(Error));
}

void WriteAll(int Handle, const AnsiString& Text, const AnsiString& FileName)
{
    size_t done = 0;
    // write may take only part of the text. If 4096 of 10000 bytes go out, the next round starts
    // at offset 4096 with 5904 left. An interrupted call is repeated, and a result of 0 counts as
    // a full disk, since looping on it might never end.
    while (done < Text.size()) {
        ssize_t written = ::write(Handle, Text.data() + done, Text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) RaiseWriteError(FileName, written < 0 ? errno : ENOSPC);
        done += static_cast<size_t>(written);
    }
}

} // namespace

void ReplaceFileAtomically(const AnsiString& FileName, const AnsiString& Text)
{
    AnsiString folder = ExtractFilePath(FileName);
    // The temporary file must share the target's folder because rename cannot cross file systems.
    // "forms/main.dfm" gives "forms/.main.dfm.XXXXXX", and mkstemp overwrites the X's in place, so
    // pattern afterwards holds the real name.
    std::string pattern
        = (folder.empty() ? AnsiString("./") : folder) + "." + ExtractFileName(FileName) + ".XXXXXX";
    int handle = ::mkstemp(pattern.data());
    if (handle < 0) RaiseWriteError(FileName, errno);
    try {
        WriteAll(handle, Text, FileName);
        // The data must reach the disk before the rename; otherwise a crash could leave the new
        // name pointing at incomplete content.
        if (::fsync(handle) != 0) RaiseWriteError(FileName, errno);
        if (::close(handle) != 0) {
            // A descriptor must not be closed twice, even when close failed, so the handler below
            // has to see -1.
            handle = -1;
            RaiseWriteError(FileName, errno);
        }
        handle = -1;
        // A new file is made with mode 0600; the form file keeps the usual mode.
        ::chmod(pattern.c_str(), 0644);
        if (::rename(pattern.c_str(), FileName.c_str()) != 0) RaiseWriteError(FileName, errno);
    } catch (...) {
        if (handle >= 0) ::close(handle);
        ::unlink(pattern.c_str());
        throw;
    }
}

TDesignDocument::TDesignDocument() = default;

TDesignDocument::~TDesignDocument() { Close(); }

void TDesignDocument::Open(const AnsiString& FileName) { OpenText(ReadFileText(FileName), FileName); }

void TDesignDocument::OpenText(const AnsiString& Text, const AnsiString& FileName)
{
    // This first parse only supplies the class name. If it throws, nothing has been built yet.
    TClass fileClass = TMetaClass::CreateDynamic(ParseForm(Text).ClassName, TForm::StaticClass());
    auto form = std::make_unique<TDesignedForm>(fileClass);
    form->SetDesigning(true);
    auto surface = std::make_unique<TDesignSurface>(form.get());
    surface->SetProjectDirectory(FolderOf(FileName));
    // On an error the reader frees what it built; the form and its designer go here.
    ReadRootInto(form.get(), Text);
    // From here on the old document is gone. If a form was open the host hears Changed twice: here
    // with no form, and at the end with the new one.
    Close();
    FForm = std::move(form);
    FSurface = std::move(surface);
    FFileName = FileName;
    FModified = false;
    FSurface->OnModified = [this] { SetModified(true); };
    FSurface->ShowComponents();
    if (OnOpened) OnOpened(FSurface.get());
    Changed();
}

void TDesignDocument::Close()
{
    // Closing twice is harmless. With a form open, even the destructor's call reaches OnChanged,
    // so that handler must still be callable when the document is destroyed.
    if (!FForm) return;
    FSurface.reset();
    FForm.reset();
    FFileName.clear();
    FModified = false;
    Changed();
}

void TDesignDocument::Save() { SaveAs(FFileName); }

void TDesignDocument::SaveAs(const AnsiString& FileName)
{
    if (!FForm) throw EWriteError("No form is open");
    if (FileName.empty()) throw EWriteError("The form has no file name");
    // The language files of the form's TGlotter components are written while the
    // form is; the project directory follows the form file.
    const AnsiString oldDirectory = FSurface->GetProjectDirectory();
    FSurface->SetProjectDirectory(FolderOf(FileName));
    try {
        ReplaceFileAtomically(FileName, WriteComponentToText(FForm.get()));
    } catch (...) {
        FSurface->SetProjectDirectory(oldDirectory);
        throw;
    }
    // Save passes FFileName itself as the argument, which makes this a harmless self-assignment.
    FFileName = FileName;
    FModified = false;
    Changed();
}

void TDesignDocument::SetModified(bool Value)
{
    // Only a flip of the mark is reported, so a series of edits after a save calls OnChanged once.
    if (Value == FModified) return;
    FModified = Value;
    Changed();
}

AnsiString TDesignDocument::Title() const
{
    AnsiString title = "glotter-designer";
    if (!FForm) return title;
    title += " - " + ExtractFileName(FFileName);
    if (FModified) title += " *";
    return title;
}

void TDesignDocument::Changed()
{
    if (OnChanged) OnChanged();
}
