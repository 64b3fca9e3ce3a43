// The shared language file: name expansion, assignment, loading, and the rebuilds
// that save or remove a form's section.
//
// NOTE: a rebuild never changes the file in place. It writes the new file under a
// unique name beside the target, forces it to the disk and renames it over the
// target in one step, so the target holds its old or its whole new content whenever
// the process stops. A lock on the target's folder keeps rebuilds of other processes
// waiting meanwhile, so each of them copies the sections the others wrote. A target
// that is read-only or damaged is refused before anything is written.
#include "engine/Glotter.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "persistence/FileReadStream.h"
#include "persistence/LanguageFileFormat.h"
#include "persistence/RecordReader.h"
#include "persistence/SectionIndex.h"
#include "platform/classes/Streams.h"
#include "platform/design/Design.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/windows/ErrorCodes.h"
#include "platform/windows/TempFiles.h"

const char* const LanguageFileBanner = "TGlotter v 1.00 Languages file";
const char* const LanguagesSectionName = "Languages:";

namespace {

constexpr const char* ExePathMacro = "%EXEPATH%";
constexpr const char* StoredExePathMacro = "%EXEPath%";
constexpr int MaxNamePart = 255;
constexpr int64_t MaxCopyChunk = 0x3FFFC000;
// Reads of the old file during a rebuild.
constexpr int64_t CopyBufferSize = 0x40000;

void ShowLastFileError(const AnsiString& FileName) { TGlotter::ShowFileError(FileName, GetLastError()); }

void ShowCloseFailure()
{
    MessageDlg("Could not close the file, you may loose memory resources", mtError, {mbOK}, 0);
}

// A link is followed, so that the rename replaces the file it points to rather than the link.
AnsiString ResolvedTarget(const AnsiString& Target)
{
    std::error_code error;
    if (!std::filesystem::is_symlink(Target, error)) return Target;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(Target, error);
    return error ? Target : resolved.string();
}

// What made a rebuild fail, told to the user once the folder's lock is let go: a box
// runs a message loop, in which another form may want to save into the same folder.
// Failures name the target: a temporary file is nothing the user asked for.
class TRebuildFailure {
public:
    explicit TRebuildFailure(const AnsiString& Shown)
        : FShown(Shown)
    {
    }
    bool FileError(uint32_t Code)
    {
        FCode = Code;
        FFailed = true;
        return false;
    }
    bool Damaged(const AnsiString& Why)
    {
        FDamage = Why;
        FFailed = true;
        return false;
    }
    void Show() const
    {
        if (!FFailed) return;
        if (FDamage.empty())
            TGlotter::ShowFileError(FShown, static_cast<uint16_t>(FCode));
        else
            MessageDlg(DamagedLanguageFileMessage(FShown, FDamage), mtError, {mbOK}, 0);
    }

private:
    AnsiString FShown;
    uint32_t FCode = ERROR_SUCCESS;
    AnsiString FDamage;
    bool FFailed = false;
};

// The new content of a target, built under a name of its own beside the target and
// locked while it is written, so that the next rebuild can tell a file left by a
// killed process from one being written. Unless Commit succeeds, the temporary file
// is removed again.
class TReplacement {
public:
    TReplacement(const AnsiString& Target, TRebuildFailure& Failure)
        : FTarget(Target)
        , FFailure(Failure)
    {
    }
    ~TReplacement()
    {
        FStream.reset();
        if (FHandle != INVALID_HANDLE_VALUE) FileClose(FHandle);
        if (!FName.empty() && !FCommitted) DeleteFile(FName);
    }
    TReplacement(const TReplacement&) = delete;
    TReplacement& operator=(const TReplacement&) = delete;

    bool Create()
    {
        FName = CreateTempFileFor(FTarget);
        if (FName.empty()) return Fail(GetLastError());
        FHandle = FileCreate(FName, fmShareExclusive);
        if (FHandle == INVALID_HANDLE_VALUE || !FileLockExclusive(FHandle)) return Fail(GetLastError());
        FStream = std::make_unique<THandleStream>(FHandle);
        return true;
    }

    TStream* Stream() const { return FStream.get(); }
    bool Fail(uint32_t Error) const { return FFailure.FileError(Error); }

    bool Commit()
    {
        KeepPermissionsOfTarget();
        FStream.reset();
        bool flushed = FileFlush(FHandle);
        uint32_t error = GetLastError();
        bool closed = FileClose(FHandle);
        FHandle = INVALID_HANDLE_VALUE;
        if (!flushed || !closed) return Fail(flushed ? GetLastError() : error);
        if (!RenameFile(FName, FTarget)) return Fail(GetLastError());
        FCommitted = true;
        return true;
    }

private:
    void KeepPermissionsOfTarget() const
    {
        std::error_code error;
        auto status = std::filesystem::status(FTarget, error);
        if (!error && std::filesystem::exists(status))
            std::filesystem::permissions(FName, status.permissions(), error);
    }

    AnsiString FTarget;
    TRebuildFailure& FFailure;
    AnsiString FName;
    THandle FHandle = INVALID_HANDLE_VALUE;
    std::unique_ptr<THandleStream> FStream;
    bool FCommitted = false;
};

void CopyPayload(TStream* Source, TStream* Dest, int64_t End)
{
    for (int64_t left = End - Source->Position(); left > 0;) {
        int64_t piece = std::min(left, MaxCopyChunk);
        Dest->CopyFrom(Source, piece);
        left -= piece;
    }
}

// The new file's bytes, gathered in pieces of about a megabyte before they are written:
// a rebuild writes many small fields and whole sections, and a system call for each
// would cost more than the copying. Each section gets the end position in its header
// while it is still gathered.
class TSectionWriter {
public:
    explicit TSectionWriter(TStream* ADest)
        : FDest(ADest)
    {
    }

    // Where the gathered bytes go on; everything written through here lands in the file
    // in order.
    TStream* Stream() { return &FPending; }
    void BeginSection(const AnsiString& Name) { FPlaceholder = ::BeginSection(&FPending, Name); }
    void EndSection()
    {
        int64_t end = FDest->Position() + FPending.Size();
        if (end > INT32_MAX) throw EWriteError("Stream write error");
        FPending.SetPosition(FPlaceholder);
        TGlotter::WriteInteger(&FPending, static_cast<int32_t>(end), true);
        FPending.SetPosition(FPending.Size());
        if (FPending.Size() >= FlushSize) Flush();
    }
    void Flush()
    {
        if (FPending.Size() > 0) FDest->WriteBuffer(FPending.Memory(), FPending.Size());
        FPending.SetSize(0);
    }

private:
    static constexpr int64_t FlushSize = 0x100000;

    TStream* FDest;
    TMemoryStream FPending;
    int64_t FPlaceholder = 0;
};

// One section of the old file, copied whole; only the end in its header changes.
void CopySection(const TSectionWalker& Section, TStream* Source, TSectionWriter& Dest)
{
    Dest.BeginSection(Section.Name());
    CopyPayload(Source, Dest.Stream(), Section.End());
    Dest.EndSection();
}

// CopyRest's work on the open old file.
void CopyOtherSections(const AnsiString& SectionName, TSectionWriter& Dest, THandle Old)
{
    THandleStream handle(Old);
    handle.SetPosition(0);
    TBufferedReadStream source(&handle, CopyBufferSize);
    if (!ReadLanguageFileBanner(&source)) return;
    TSectionWalker sections(&source);
    while (sections.Next()) {
        if (sections.Name() == LanguagesSectionName || sections.Name() == SectionName) {
            sections.Skip();
            continue;
        }
        CopySection(sections, &source, Dest);
    }
    // Whatever lies behind a broken section would be lost with the rebuild.
    if (sections.Damaged()) throw EReadError("Stream read error");
}

// The target as it is before a rebuild: open for reading, when it exists, so that
// what is checked is what is copied.
class TOldTarget {
public:
    // False with the reason in Failure: a file that cannot be read, a read-only one
    // (whose owner does not want it changed) and a damaged one are never replaced.
    bool Open(const AnsiString& Target, TRebuildFailure& Failure)
    {
        if (!FileExists(Target)) {
            if (GetLastError() == ERROR_FILE_NOT_FOUND) return true;
            return Failure.FileError(GetLastError());
        }
        if (FileIsReadOnly(Target)) return Failure.FileError(ERROR_ACCESS_DENIED);
        FHandle = FileOpen(Target, fmOpenRead | fmShareDenyWrite);
        if (FHandle == INVALID_HANDLE_VALUE) return Failure.FileError(GetLastError());
        THandleStream stream(FHandle);
        AnsiString damage = LanguageFileDamage(&stream);
        return damage.empty() || Failure.Damaged(damage);
    }
    ~TOldTarget()
    {
        if (FHandle != INVALID_HANDLE_VALUE) FileClose(FHandle);
    }
    bool Exists() const { return FHandle != INVALID_HANDLE_VALUE; }
    THandle Handle() const { return FHandle; }

private:
    THandle FHandle = INVALID_HANDLE_VALUE;
};

void WriteNewContent(TGlotter& Glotter, TSectionWriter& Out, const AnsiString& SectionName,
    bool WithOwnSection, const TOldTarget& Old)
{
    TGlotter::WriteString(Out.Stream(), LanguageFileBanner);
    Out.BeginSection(LanguagesSectionName);
    Glotter.WriteLanguages(Out.Stream());
    Out.EndSection();
    if (WithOwnSection) {
        Out.BeginSection(SectionName);
        Glotter.WriteProperties(Out.Stream());
        Out.EndSection();
    }
    if (Old.Exists()) CopyOtherSections(SectionName, Out, Old.Handle());
    TGlotter::WriteInteger(Out.Stream(), 0, false);
    Out.Flush();
}

bool RebuildUnderLock(TGlotter& Glotter, const AnsiString& Target, const AnsiString& SectionName,
    bool WithOwnSection, TRebuildFailure& Failure)
{
    TLanguageFileLock lock;
    if (!lock.Acquire(Target)) return Failure.FileError(GetLastError());
    // Under the lock no other rebuild of this folder runs: what is left is a killed one's.
    RemoveLeftoverTempFilesFor(Target);
    TOldTarget old;
    if (!old.Open(Target, Failure)) return false;
    TReplacement replacement(Target, Failure);
    if (!replacement.Create()) return false;
    TSectionWriter out(replacement.Stream());
    try {
        WriteNewContent(Glotter, out, SectionName, WithOwnSection, old);
    } catch (const EWriteError&) {
        return replacement.Fail(GetLastError());
    }
    return replacement.Commit();
}

// SaveToFile and RemoveForm: banner, the saving component's languages, its own
// section unless it is removed, the other sections of the old file, end marker.
bool RebuildLanguageFile(
    TGlotter& Glotter, const AnsiString& FileName, const AnsiString& SectionName, bool WithOwnSection)
{
    TScreenCursorScope busy(crHourGlass);
    AnsiString shown = Glotter.PathName(FileName);
    AnsiString target = ResolvedTarget(shown);
    TRebuildFailure failure(shown);
    bool committed = RebuildUnderLock(Glotter, target, SectionName, WithOwnSection, failure);
    // The rename gives the file a new identity anyway; the old one's index is of no more use.
    TSectionIndexCache::Forget(target);
    TSectionIndexCache::Forget(shown);
    failure.Show();
    return committed;
}

// A first read large enough for the banner and a languages section in front.
constexpr int64_t FrontBufferSize = 4096;
// The most of one section that is read ahead in one piece.
constexpr int64_t MaxSectionReadAhead = 0x1000000;

bool IsLanguagesSection(const AnsiString& Name) { return Name == LanguagesSectionName; }

// The sections of Index that a load of SectionName reads, in file order: the
// languages sections in front of the requested one, then the requested one.
std::vector<int> SectionsToRead(const TSectionIndex& Index, const AnsiString& SectionName)
{
    int wanted = IsLanguagesSection(SectionName) ? -1 : Index.Find(SectionName);
    int last = wanted >= 0 ? wanted : static_cast<int>(Index.Sections().size()) - 1;
    std::vector<int> sections;
    for (int i = 0; i <= last; ++i)
        if (i == wanted || IsLanguagesSection(Index.Sections()[static_cast<size_t>(i)].Name))
            sections.push_back(i);
    return sections;
}

void ReadAhead(TBufferedReadStream& Stream, int64_t From, int64_t End)
{
    Stream.SetPosition(From);
    int64_t available = 0;
    Stream.Peek(std::clamp<int64_t>(End - From, 0, MaxSectionReadAhead), available);
}

bool HeaderStillThere(TBufferedReadStream& Stream, const TSectionHeader& Header)
{
    try {
        TRecordReader reader(&Stream);
        reader.SetPosition(Header.Marker);
        return reader.Short() == 1 && reader.Long() == Header.End && reader.String() == Header.Name
            && reader.Position() == Header.Payload;
    } catch (const EReadError&) {
        return false;
    }
}

// Whether every section that the load reads through the index still begins as it
// did; the store is not touched before that is known.
bool StillValid(const TSectionIndex& Index, const std::vector<int>& Sections, TBufferedReadStream& Front,
    TBufferedReadStream& Other)
{
    for (int i : Sections) {
        const TSectionHeader& header = Index.Sections()[static_cast<size_t>(i)];
        TBufferedReadStream& stream = IsLanguagesSection(header.Name) ? Front : Other;
        if (&stream == &Other) ReadAhead(Other, header.Marker, header.End);
        if (!HeaderStillThere(stream, header)) return false;
    }
    return true;
}

// Reads a section that the walk or the index found; true when it was the requested one.
bool ReadSection(TGlotter& Glotter, TBufferedReadStream& Stream, const TSectionHeader& Header)
{
    Stream.SetPosition(Header.Payload);
    if (IsLanguagesSection(Header.Name)) {
        Glotter.ReadLanguages(&Stream);
        return false;
    }
    Glotter.ReadProperties(&Stream);
    return true;
}

// Walks on from the stream's position (or after the last header of Index) and adds
// each header it reads to Index, until the requested section or the end.
bool WalkSections(TGlotter& Glotter, TBufferedReadStream& Stream, const AnsiString& SectionName,
    TSectionIndex& Index, bool& Found)
{
    TSectionWalker sections(&Stream);
    if (!Index.Sections().empty()) sections.ResumeAfter(Index.Sections().back());
    while (sections.Next()) {
        TSectionHeader header {sections.Name(), sections.Marker(), sections.Payload(), sections.End()};
        Index.Add(header);
        bool languages = IsLanguagesSection(header.Name);
        if (!languages && header.Name != SectionName) {
            sections.Skip();
            continue;
        }
        if (ReadSection(Glotter, Stream, header)) return Found = true;
        Found = true;
        sections.Skip();
    }
    Index.SetComplete();
    return Found;
}

// LoadFromFile's reading of the open file: the walk over the section headers, or,
// for a file read before in the same state, straight to the sections it reads.
bool ReadIndexedLanguageFile(TGlotter& Glotter, THandle Handle, const TFileIdentity& Identity,
    const AnsiString& FileName, const AnsiString& SectionName)
{
    TFileReadStream file(Handle, Identity.Size);
    TBufferedReadStream front(&file, FrontBufferSize);
    if (!ReadLanguageFileBanner(&front)) return false;
    int64_t afterBanner = front.Position();
    TBufferedReadStream other(&file);
    PSectionIndex kept = TSectionIndexCache::Find(FileName, Identity);
    std::vector<int> sections;
    if (kept) {
        sections = SectionsToRead(*kept, SectionName);
        if (!StillValid(*kept, sections, front, other)) {
            TSectionIndexCache::Forget(FileName);
            kept = nullptr;
        }
    }
    bool found = false;
    if (kept) {
        for (int i : sections) {
            const TSectionHeader& header = kept->Sections()[static_cast<size_t>(i)];
            found = true;
            if (ReadSection(Glotter, IsLanguagesSection(header.Name) ? front : other, header)) return true;
        }
        if (kept->Complete()) return found;
    }
    auto index = kept ? std::make_shared<TSectionIndex>(*kept) : std::make_shared<TSectionIndex>();
    other.SetPosition(afterBanner);
    WalkSections(Glotter, other, SectionName, *index, found);
    TSectionIndexCache::Keep(FileName, Identity, std::move(index));
    return found;
}

} // namespace

AnsiString TGlotter::PathName(const AnsiString& FileName) const
{
    size_t at = UpperCase(FileName).find(ExePathMacro);
    if (at == AnsiString::npos) return FileName;
    size_t rest = at + std::strlen(ExePathMacro);
    return FileName.substr(0, at) + FBaseDirectory + Utf8Truncate(FileName.substr(rest), MaxNamePart);
}

void TGlotter::SetLanguageFile(const AnsiString& Value)
{
    if (IsBeingDesigned()) {
        AnsiString project;
        if (TFormDesigner* designer = Designer(this))
            project = designer->GetProjectDirectory();
        else if (ToolServices() != nullptr)
            project = ExtractFilePath(ToolServices()->GetProjectName());
        if (!project.empty()) FBaseDirectory = project;
    }
    if (Value == FLanguageFile) return;
    if (Value.empty()) {
        FLanguageFile.clear();
        return;
    }
    AnsiString expanded = PathName(Value);
    if (FileExists(expanded)) {
        AssignExistingLanguageFile(expanded);
        return;
    }
    if (GetLastError() != ERROR_FILE_NOT_FOUND) {
        ShowLastFileError(expanded);
        return;
    }
    // The name is tried by creating the file; nothing of it is left behind.
    THandle probe = FileCreate(expanded);
    if (probe != INVALID_HANDLE_VALUE) {
        if (!FileClose(probe)) ShowCloseFailure();
        FLanguageFile = expanded;
    }
    if (!DeleteFile(expanded))
        MessageDlg("Could not delete the language file, you may loose memory resources", mtError, {mbOK}, 0);
}

void TGlotter::AssignExistingLanguageFile(const AnsiString& Expanded)
{
    TFileHandle file(FileOpen(Expanded, fmOpenRead | fmShareDenyWrite));
    if (!file.Valid()) return;
    if (IsLanFileName(Expanded)) {
        THandleStream stream(file.Get());
        if (ReadLanguageFileBanner(&stream)) {
            AnsiString previous = FLanguageFile;
            // Named before the load, which records the age of the file it reads for
            // the component's own file only.
            FLanguageFile = WithExePathMacro(Expanded);
            try {
                if (!HasState(csLoading)) LoadFromFile(Expanded, FormSectionName());
            } catch (...) {
                FLanguageFile = previous;
                throw;
            }
        } else {
            MessageDlg("Invalid language file (" + Expanded + ")!", mtWarning, {mbOK}, 0);
        }
    } else if (HasState(csLoading) || Import(Expanded, FormSectionName(), nullptr)) {
        FLanguageFile = Expanded;
    }
    if (!file.Close()) ShowCloseFailure();
}

AnsiString TGlotter::WithExePathMacro(const AnsiString& Expanded) const
{
    size_t at = FBaseDirectory.empty() ? AnsiString::npos : Expanded.find(FBaseDirectory);
    if (at == AnsiString::npos) return Expanded;
    return Expanded.substr(0, at) + StoredExePathMacro
        + Utf8Truncate(Expanded.substr(at + FBaseDirectory.size()), MaxNamePart);
}

bool TGlotter::LoadFromFile(const AnsiString& FileName, const AnsiString& SectionName)
{
    FLoading = true;
    TScreenCursorScope busy(crHourGlass);
    bool found = false;
    AnsiString expanded = PathName(FileName);
    TFileHandle file(FileOpen(expanded, fmOpenRead | fmShareDenyWrite));
    if (!file.Valid()) {
        // NOTE: the loading mark stays set, so that a file that cannot be opened is not
        // tried again on every change of language.
        if (GetLastError() != ERROR_FILE_NOT_FOUND) ShowLastFileError(expanded);
    } else {
        AnsiString first = FLanguages->Items(0)->Text;
        Translate(first, false);
        ClearLanguages();
        Items()->Clear();
        TFileIdentity identity;
        FileOpenedIdentity(file.Get(), identity);
        // The age of the file as it was opened, so that a rewrite that came while it
        // was being read still counts as a change.
        FStoreComplete = false;
        try {
            found = ReadIndexedLanguageFile(*this, file.Get(), identity, expanded, SectionName);
            FStoreComplete = true;
        } catch (...) {
            FinishLoading(identity.Age(), expanded);
            file.Close();
            throw;
        }
        FinishLoading(identity.Age(), expanded);
        file.Close();
    }
    if (found && FRefreshAfterLoad) {
        UpdateLanguages();
        UpdateList(false);
        UpdateDesignProperties();
    }
    return found;
}

void TGlotter::FinishLoading(int64_t AgeRead, const AnsiString& Expanded)
{
    AnsiString own = PathName(FLanguageFile);
    FFileAge = own == Expanded ? AgeRead : own.empty() ? -1 : FileAge(own);
    FLoading = false;
}

bool TGlotter::SaveToFile(const AnsiString& FileName, const AnsiString& SectionName)
{
    return RebuildLanguageFile(*this, FileName, SectionName, true);
}

void TGlotter::RemoveForm(const AnsiString& SectionName)
{
    if (FLanguageFile.empty()) return;
    RebuildLanguageFile(*this, FLanguageFile, SectionName, false);
}

void TGlotter::CopyRest(const AnsiString& SectionName, TStream* Dest, const AnsiString& OldFileName)
{
    TFileHandle old(FileOpen(OldFileName, fmOpenRead | fmShareDenyWrite));
    if (!old.Valid()) {
        ShowLastFileError(OldFileName);
        return;
    }
    TSectionWriter out(Dest);
    CopyOtherSections(SectionName, out, old.Get());
    out.Flush();
}

bool TGlotter::MoveFile(const AnsiString& Source, const AnsiString& Target)
{
    TFileHandle target(FileCreate(Target));
    if (!target.Valid()) {
        ShowLastFileError(Target);
        return false;
    }
    TFileHandle source(FileOpen(Source, fmOpenRead | fmShareDenyWrite));
    if (!source.Valid()) {
        ShowLastFileError(Source);
        return false;
    }
    constexpr int BufferSize = 16384;
    std::vector<char> buffer(BufferSize);
    bool copied = true;
    for (;;) {
        int got = FileRead(source.Get(), buffer.data(), BufferSize - 1);
        if (got < 0) {
            ShowLastFileError(Source);
            copied = false;
            break;
        }
        // NOTE: a short write keeps the source, which may then be the only whole copy.
        if (got > 0 && FileWrite(target.Get(), buffer.data(), got) != got) {
            ShowLastFileError(Target);
            copied = false;
            break;
        }
        if (got < BufferSize - 1) break;
    }
    source.Close();
    if (copied && !FileFlush(target.Get())) {
        ShowLastFileError(Target);
        copied = false;
    }
    bool moved = copied && DeleteFile(Source);
    target.Close();
    return moved;
}

bool TGlotter::IsLanguageFile(const AnsiString& FileName)
{
    if (!FileExists(FileName)) return false;
    TFileHandle file(FileOpen(FileName, fmOpenRead | fmShareDenyNone));
    if (!file.Valid()) return false;
    THandleStream stream(file.Get());
    return ReadLanguageFileBanner(&stream);
}
