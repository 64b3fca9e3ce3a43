#pragma once
// Reads a language file section by section for the commands that look into it
// (info, check, and the checks before export, import, remove and lookup). The
// walk and the blocks are the kit's own: TGlotter's ReadLanguages and
// ReadProperties on a stream over the open file.
//
// A file that cannot be opened is reported with TGlotter::ShowFileError. Damage
// does not end the walk with an exception: the sections before it stay readable
// and Damage() says what is wrong.
#include <memory>
#include <vector>

#include "platform/classes/Streams.h"

class TGlotter;
class TForm;

struct TSectionInfo {
    AnsiString Name;
    int64_t Start = 0; // position of the section marker
    int64_t End = 0; // position of the next section's marker, as stored
    int64_t Payload = 0; // position after the name
};

class TLanguageFileReader {
public:
    explicit TLanguageFileReader(const AnsiString& FileName);
    ~TLanguageFileReader();
    TLanguageFileReader(const TLanguageFileReader&) = delete;
    TLanguageFileReader& operator=(const TLanguageFileReader&) = delete;

    // Opens the file and walks its sections; false when it cannot be opened, after
    // the file error was shown.
    bool Open();
    const AnsiString& FileName() const { return FFileName; }
    bool HasBanner() const { return FHasBanner; }
    const std::vector<TSectionInfo>& Sections() const { return FSections; }
    const TSectionInfo* FindSection(const AnsiString& Name) const;
    const TSectionInfo* LanguagesSection() const;
    // Empty for a sound file; otherwise what is wrong with it.
    const AnsiString& Damage() const { return FDamage; }

    // Reads the languages block into Glotter's store; false when the file has none.
    // EReadError when the block is cut off.
    bool ReadLanguages(TGlotter& Glotter);
    // Reads the texts block of Section into Glotter's store; EReadError when it is cut off.
    void ReadTexts(TGlotter& Glotter, const TSectionInfo& Section);

private:
    void WalkSections();

    AnsiString FFileName;
    THandle FHandle = INVALID_HANDLE_VALUE;
    std::unique_ptr<THandleStream> FStream;
    bool FHasBanner = false;
    std::vector<TSectionInfo> FSections;
    AnsiString FDamage;
};

// Opens File for a command that works on it: false when it cannot be opened (the
// file error was shown); EToolError when it is no language file or is damaged.
bool OpenSoundLanguageFile(TLanguageFileReader& File);

// A TGlotter of no form, for the commands that work on files only: loading leaves
// the store unbound (refresh after load cleared). It sits on a hidden form that
// does not own it, since the language IDs are only answered to a component with a
// parent control.
class TFileGlotter {
public:
    TFileGlotter();
    ~TFileGlotter();
    TFileGlotter(TFileGlotter&&) noexcept;

    TGlotter& operator*() const { return *FGlotter; }
    TGlotter* operator->() const { return FGlotter.get(); }

private:
    std::unique_ptr<TForm> FParent; // declared first, so it goes last
    std::unique_ptr<TGlotter> FGlotter;
};

// The message for a file that failed to read: "FILE is damaged (why)".
AnsiString DamagedMessage(const AnsiString& FileName, const AnsiString& Why);
AnsiString NotALanguageFileMessage(const AnsiString& FileName);
