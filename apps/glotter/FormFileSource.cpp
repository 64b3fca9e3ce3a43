/*
 * Recognises form files that embed their texts and carries one such file from reading to
 * replacement. Open keeps the handle for the object's whole life, because the lock, the identity
 * check and the date comparison go through it; the text it reads is parsed into FForm, which the
 * lookups and ReadStore work from. Replace writes the new text beside the file first and compares
 * the disk with FText just before the commit. Open must have returned true before the form, its
 * components or Replace are used, since FForm is null until then.
 */
#include "apps/glotter/FormFileSource.h"

#include "apps/glotter/FileReplacement.h"
#include "apps/glotter/LanguageFileReader.h"
#include "apps/glotter/Output.h"
#include "engine/Glotter.h"
#include "platform/windows/ErrorCodes.h"

namespace {

// Enough for the keyword that opens a form file after some blank lines.
constexpr int HeadBytes = 256;

bool ReadAllAt(THandle Handle, AnsiString& Text)
{
    int64_t size = FileSize(Handle);
    if (size < 0) return false;
    // FileReadAt takes its count as an int, so a larger file cannot be asked for in one read. The
    // error code is set by hand because callers report GetLastError.
    if (size > INT32_MAX) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    Text.resize(static_cast<size_t>(size));
    int read = size > 0 ? FileReadAt(Handle, Text.data(), static_cast<int>(size), 0) : 0;
    if (read < 0) return false;
    // A file that shrank after its size was taken yields fewer bytes: with 1000 expected and 900
    // read, the text is cut to 900 instead of ending in zero bytes.
    Text.resize(static_cast<size_t>(read));
    return true;
}

} // namespace

bool IsEmbeddingFormFile(const AnsiString& FileName)
{
    THandle handle = FileOpen(FileName, fmOpenRead | fmShareDenyNone);
    if (handle == INVALID_HANDLE_VALUE) return false;
    AnsiString head(HeadBytes, '\0');
    int read = FileReadAt(handle, head.data(), HeadBytes, 0);
    AnsiString text;
    // The short head is judged first, so a large language file is not read whole just to be turned
    // down. An empty file gives a read of 0 and counts as no form file.
    bool whole
        = read > 0 && LooksLikeFormFile(head.substr(0, static_cast<size_t>(read))) && ReadAllAt(handle, text);
    FileClose(handle);
    if (!whole) return false;
    try {
        TFormEmbedding form(text);
        for (const TEmbeddedGlotter& glotter : form.Glotters())
            if (glotter.LanguageFile.empty()) return true;
        return false;
    } catch (const EReadError&) {
        // Answering true sends the file on to TFormFileSource::Open, whose message tells where the
        // parsing failed.
        return true;
    }
}

void ExplainDamagedData(const AnsiString& FileName)
{
    if (!IsEmbeddingFormFile(FileName)) return;
    try {
        TFormFileSource source(FileName);
        if (!source.Open()) return;
        for (const TEmbeddedGlotter& embedded : source.Form().Glotters()) {
            if (!embedded.LanguageFile.empty()) continue; // the reader ignores the block
            TFileGlotter store;
            // The store is thrown away; the call matters only for the EDamagedFormFile it may
            // raise.
            source.ReadStore(*store, embedded);
        }
    } catch (const EDamagedFormFile&) {
        // EDamagedFormFile derives from EToolError, so its handler has to stand first; in the
        // other order the damage would be swallowed.
        throw;
    } catch (const EToolError&) {
        // Any other fault is the form reader's to tell.
    }
}

TFormFileSource::TFormFileSource(const AnsiString& FileName)
    : FFileName(FileName)
{
}

TFormFileSource::~TFormFileSource()
{
    if (FHandle != INVALID_HANDLE_VALUE) FileClose(FHandle);
}

bool TFormFileSource::Open(bool ForChange)
{
    FHandle = FileOpen(FFileName, fmOpenRead | fmShareDenyNone);
    if (FHandle == INVALID_HANDLE_VALUE) {
        TGlotter::ShowFileError(FFileName, static_cast<uint16_t>(GetLastError()));
        return false;
    }
    // NOTE: the lock keeps two changes of one file in turn; after the wait the path may
    // name the file that the first one put in place.
    if (ForChange && !FileLockExclusive(FHandle)) {
        TGlotter::ShowFileError(FFileName, static_cast<uint16_t>(GetLastError()));
        return false;
    }
    // This has to follow the lock, since the path can get another file during the wait. Editing
    // the old file's text would then undo the change made by the other run.
    if (ForChange && !FileSameIdentity(FHandle, FFileName))
        throw EToolError(FFileName + " was replaced by another program meanwhile; run again");
    if (!ReadText()) return false;
    try {
        FForm = std::make_unique<TFormEmbedding>(FText);
    } catch (const EDamagedLanguagesData& e) {
        throw EDamagedFormFile(DamagedMessage(FFileName, e.Message()));
    } catch (const EReadError& e) {
        throw EToolError(FFileName + " is no form file: " + e.Message());
    }
    return true;
}

bool TFormFileSource::ReadText()
{
    // Taken before the bytes, so that a write between the two steps leaves the file with a later
    // date than FAgeRead, which StillAsRead can notice.
    FAgeRead = FileGetDate(FHandle);
    if (!ReadAllAt(FHandle, FText)) {
        TGlotter::ShowFileError(FFileName, static_cast<uint16_t>(GetLastError()));
        return false;
    }
    return true;
}

const TEmbeddedGlotter& TFormFileSource::Glotter(const AnsiString& Name) const
{
    const TEmbeddedGlotter* glotter = FForm->FindGlotter(Name);
    if (glotter) return *glotter;
    if (Name.empty()) throw EToolError(FFileName + " has no TGlotter");
    throw EToolError(FFileName + " has no TGlotter named " + Name);
}

const TEmbeddedGlotter& TFormFileSource::EmbeddingGlotter(const AnsiString& Name) const
{
    const TEmbeddedGlotter& glotter = Glotter(Name);
    if (!glotter.LanguageFile.empty())
        throw EToolError(glotter.Name + " of " + FFileName + " keeps its texts in the language file "
            + glotter.LanguageFile + ": use export and import on that file");
    return glotter;
}

void TFormFileSource::ReadStore(TGlotter& Store, const TEmbeddedGlotter& Embedded) const
{
    try {
        ReadEmbeddedData(Store, Embedded);
    } catch (const EDamagedLanguagesData& e) {
        throw EDamagedFormFile(DamagedMessage(FFileName, e.Message()));
    }
}

// The handle still names the path, the file was not written since it was read, and
// it holds the same bytes (a rewrite within one tick of a coarse clock).
bool TFormFileSource::StillAsRead()
{
    // The two cheap tests come first; the file is read again only when both pass.
    if (!FileSameIdentity(FHandle, FFileName) || FileGetDate(FHandle) != FAgeRead) return false;
    AnsiString now;
    return ReadAllAt(FHandle, now) && now == FText;
}

bool TFormFileSource::Replace(const AnsiString& Text)
{
    TFileReplacement replacement(FFileName);
    if (!replacement.Create(false) || !replacement.Write(Text)) return false;
    // Checked once the new text is written out, which keeps the gap before Commit short. On a
    // throw the replacement is dropped uncommitted.
    if (!StillAsRead())
        throw EToolError(FFileName + " was changed by another program meanwhile; it keeps that version");
    return replacement.Commit();
}
