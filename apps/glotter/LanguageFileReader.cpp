/*
 * Indexes the sections of a language file by position and later seeks back to them, so that a
 * TGlotter can read one block at a time. Open has to succeed first: it creates the stream that
 * ReadLanguages and ReadTexts move, and it fills the section list. Damage is kept as a text
 * instead of being thrown, and OpenSoundLanguageFile turns it into an EToolError for callers that
 * need a whole file.
 */
#include "apps/glotter/LanguageFileReader.h"

#include "apps/glotter/Output.h"
#include "engine/Glotter.h"
#include "persistence/LanguageFileFormat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/windows/ErrorCodes.h"

TLanguageFileReader::TLanguageFileReader(const AnsiString& FileName)
    : FFileName(FileName)
{
}

TLanguageFileReader::~TLanguageFileReader()
{
    // The stream works on FHandle, so it goes while the handle is still open.
    FStream.reset();
    if (FHandle != INVALID_HANDLE_VALUE) FileClose(FHandle);
}

bool TLanguageFileReader::Open()
{
    FHandle = FileOpen(FFileName, fmOpenRead | fmShareDenyWrite);
    if (FHandle == INVALID_HANDLE_VALUE) {
        TGlotter::ShowFileError(FFileName, static_cast<uint16_t>(GetLastError()));
        return false;
    }
    FStream = std::make_unique<THandleStream>(FHandle);
    try {
        FHasBanner = ReadLanguageFileBanner(FStream.get());
    } catch (const EStreamError& e) {
        // A file cut off inside its banner was still opened, so the answer is true; FHasBanner
        // stays false and no sections are walked.
        FDamage = e.Message();
        return true;
    }
    if (!FHasBanner) return true;
    WalkSections();
    FDamage = LanguageFileDamage(FStream.get());
    return true;
}

// The sections as far as they can be walked; what is wrong is the kit's verdict.
void TLanguageFileReader::WalkSections()
{
    TSectionWalker walker(FStream.get());
    try {
        for (;;) {
            // Next moves the stream past the marker and the name, so the start has to be taken
            // before it and the payload position after it.
            int64_t start = FStream->Position();
            if (!walker.Next()) break;
            FSections.push_back({walker.Name(), start, walker.End(), FStream->Position()});
            walker.Skip();
        }
    } catch (const EStreamError&) {
        // The sections before the cut stay listed.
    }
}

const TSectionInfo* TLanguageFileReader::FindSection(const AnsiString& Name) const
{
    // With duplicate names the first section wins. The pointer leads into FSections and holds only
    // while that vector is unchanged.
    for (const TSectionInfo& section : FSections)
        if (section.Name == Name) return &section;
    return nullptr;
}

const TSectionInfo* TLanguageFileReader::LanguagesSection() const
{
    return FindSection(LanguagesSectionName);
}

bool TLanguageFileReader::ReadLanguages(TGlotter& Glotter)
{
    const TSectionInfo* section = LanguagesSection();
    if (!section) return false;
    FStream->SetPosition(section->Payload);
    Glotter.ReadLanguages(FStream.get());
    return true;
}

void TLanguageFileReader::ReadTexts(TGlotter& Glotter, const TSectionInfo& Section)
{
    FStream->SetPosition(Section.Payload);
    Glotter.ReadProperties(FStream.get());
}

bool OpenSoundLanguageFile(TLanguageFileReader& File)
{
    if (!File.Open()) return false;
    if (!File.HasBanner()) throw EToolError(NotALanguageFileMessage(File.FileName()));
    if (!File.Damage().empty()) throw EToolError(DamagedMessage(File.FileName(), File.Damage()));
    return true;
}

TFileGlotter::TFileGlotter()
    : FParent(std::make_unique<TForm>(nullptr))
    , FGlotter(std::make_unique<TGlotter>(nullptr))
{
    FGlotter->SetParent(FParent.get());
    FGlotter->SetRefreshAfterLoad(false);
}

TFileGlotter::~TFileGlotter() = default;
TFileGlotter::TFileGlotter(TFileGlotter&&) noexcept = default;

AnsiString DamagedMessage(const AnsiString& FileName, const AnsiString& Why)
{
    return DamagedLanguageFileMessage(FileName, Why);
}

AnsiString NotALanguageFileMessage(const AnsiString& FileName)
{
    return FileName + " is not a language file: it does not begin with \"" + LanguageFileBanner + "\"";
}
