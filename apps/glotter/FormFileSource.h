#pragma once
// A form file whose TGlotter components keep their texts in LanguagesData, for the
// commands that read or change those texts (extract, embed, info, check, form).
//
// The file is read once; its text is what every later step works on. For a
// change, Open(true) also takes the file's exclusive lock, which another run of
// the tool waits for, and Replace puts the new text in place only when the file
// on disk is still byte for byte the one that was read: a program that rewrote
// it meanwhile keeps its version, and nothing is half-written.
#include <memory>

#include "apps/glotter/Output.h"
#include "persistence/FormEmbedding.h"
#include "platform/windows/Files.h"

class TGlotter;

// Whether the commands that read language files take the file as a form file: it
// begins as a text form file does, and a TGlotter on it keeps its texts in
// LanguagesData, or it does not parse (which the form file's reading explains).
// False when it cannot be read.
bool IsEmbeddingFormFile(const AnsiString& FileName);

// A damaged LanguagesData block: refused naming the form file and the component.
class EDamagedFormFile : public EToolError {
public:
    using EToolError::EToolError;
};

// For a form file that the form reader refused: raises the EToolError that names a
// damaged LanguagesData block and its component, or the fault of a text that is no
// form file; returns when the fault lies elsewhere.
void ExplainDamagedData(const AnsiString& FileName);

class TFormFileSource {
public:
    explicit TFormFileSource(const AnsiString& FileName);
    ~TFormFileSource();
    TFormFileSource(const TFormFileSource&) = delete;
    TFormFileSource& operator=(const TFormFileSource&) = delete;

    // Reads and parses the file. False when it cannot be opened (the file error was
    // shown); EToolError when it is no form file, with the line and column;
    // EDamagedFormFile when a TGlotter's block is damaged.
    bool Open(bool ForChange = false);
    const AnsiString& FileName() const { return FFileName; }
    const TFormEmbedding& Form() const { return *FForm; }

    // The first TGlotter, or the one named; EToolError when there is none.
    const TEmbeddedGlotter& Glotter(const AnsiString& Name) const;
    // The same, refused with EToolError when its texts live in a language file.
    const TEmbeddedGlotter& EmbeddingGlotter(const AnsiString& Name) const;
    // Reads the component's block into Store; EDamagedFormFile when it is damaged.
    void ReadStore(TGlotter& Store, const TEmbeddedGlotter& Embedded) const;

    // Replaces the file by Text; false after a file error was shown. EToolError when
    // the file changed since it was read.
    bool Replace(const AnsiString& Text);

private:
    bool ReadText();
    bool StillAsRead();

    AnsiString FFileName;
    THandle FHandle = INVALID_HANDLE_VALUE;
    AnsiString FText;
    int64_t FAgeRead = -1;
    std::unique_ptr<TFormEmbedding> FForm;
};
