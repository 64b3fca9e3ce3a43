#pragma once
// The form sections of a file that the message, pseudo and lint commands work on:
// a language file, a form file whose TGlotter components keep their texts in
// LanguagesData, or a translator's text file. Each section is read into a store
// of its own, which holds every language of the file.
#include <memory>
#include <vector>

#include "apps/glotter/LanguageFileReader.h"

class TFormFileSource;
struct TEmbeddedGlotter;

class TSectionSource {
public:
    enum TKind { skLanguageFile, skFormFile, skTextFile };

    explicit TSectionSource(const AnsiString& FileName);
    ~TSectionSource();
    TSectionSource(const TSectionSource&) = delete;
    TSectionSource& operator=(const TSectionSource&) = delete;

    // Reads the file and lists its form sections; false when it cannot be opened
    // (the file error was shown); EToolError when it is damaged.
    bool Open(bool ForChange = false);
    TKind Kind() const { return FKind; }
    const AnsiString& FileName() const { return FFileName; }
    // The form sections, or the one named (EToolError when the file lacks it). In a
    // form file a section may also be named by its TGlotter's name.
    std::vector<AnsiString> Sections(const AnsiString& Chosen) const;

    // The texts of Section; the store is named after the section.
    TFileGlotter Read(const AnsiString& Section) const;
    // Writes Store back as the texts of Section: false after a file error was shown.
    // A form file is written once, by Commit.
    // Language is the one that changed: a text file gets only its texts.
    bool Write(const AnsiString& Section, TGlotter& Store, const AnsiString& Language);
    bool Commit();

private:
    const TEmbeddedGlotter& Embedded(const AnsiString& Section) const;
    void ListTextFileSections();

    AnsiString FFileName;
    TKind FKind = skTextFile;
    std::vector<AnsiString> FSections;
    std::unique_ptr<TFormFileSource> FForm;
    AnsiString FFormText; // the form file's text with the changes written so far
};
