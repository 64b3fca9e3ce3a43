#pragma once
// TDesignDocument: one form file open in design mode.
//
// Rules of the module:
// - Opening reads the file into a form of the file's class (made at run time and
//   deriving from TForm, so no code of the form runs) with csDesigning on every
//   component and a designer (TDesignSurface) attached whose project directory is
//   the file's folder. The form's TGlotter components thus find their language
//   files beside the form.
// - A file that cannot be read or does not parse raises the reader's error (with
//   line and column) and leaves the document as it was: what was built is freed.
// - Saving writes the form through the platform's writer; a TGlotter with a
//   LanguageFile writes that file as it does at design time. The form file is
//   replaced atomically: the text goes to a new file in the same folder, which is
//   renamed over the old one, so any failure keeps the old file.
// - The designer's Modified marks the document; saving clears the mark.
#include <functional>
#include <memory>

#include "platform/vcl/Forms.h"

class TDesignSurface;

class TDesignDocument {
public:
    TDesignDocument();
    ~TDesignDocument();
    TDesignDocument(const TDesignDocument&) = delete;
    TDesignDocument& operator=(const TDesignDocument&) = delete;

    // Opens FileName in place of the open form; raises Exception (EReadError for
    // a bad form file, EFOpenError for one that cannot be read).
    void Open(const AnsiString& FileName);
    // Opens the form file text as if read from FileName (which need not exist).
    void OpenText(const AnsiString& Text, const AnsiString& FileName);
    void Close();
    // Raises Exception when the file cannot be written; the old file stays.
    void Save();
    // Saves under a new name, which becomes the document's.
    void SaveAs(const AnsiString& FileName);

    bool IsOpen() const { return FForm != nullptr; }
    TCustomForm* Form() const { return FForm.get(); }
    TDesignSurface* Surface() const { return FSurface.get(); }
    const AnsiString& FileName() const { return FFileName; }
    bool Modified() const { return FModified; }
    void SetModified(bool Value);
    // "glotter-designer - NAME.dfm", with " *" while modified.
    AnsiString Title() const;

    // The title or the open form changed.
    std::function<void()> OnChanged;
    // The surface of a freshly opened form is ready; the host wires its events.
    std::function<void(TDesignSurface* Surface)> OnOpened;

private:
    void Changed();

    // The surface goes first: its frames and icons sit on the form.
    std::unique_ptr<TCustomForm> FForm;
    std::unique_ptr<TDesignSurface> FSurface;
    AnsiString FFileName;
    bool FModified = false;
};

// Writes Text to FileName through a new file in the same folder that is renamed
// over it; raises EWriteError and keeps the old file when anything fails.
void ReplaceFileAtomically(const AnsiString& FileName, const AnsiString& Text);
