#pragma once
// The LanguagesData of a TGlotter inside the text of a form file, found and
// replaced without rewriting the rest of the file.
//
// A developer keeps form files under version control, so a change of the
// translations must show as a change of the one hexadecimal block and nothing
// else: the text is never printed again from a syntax tree. The block is located
// by the platform's own parser and lexer, so that what counts as the block here is
// what the form reader reads. A block that is missing is added where the form
// writer puts it: after the component's last property, before its children,
// laid out as the writer lays out binary data.
//
//     TFormEmbedding form(text);                  // EReadError when no form file
//     const TEmbeddedGlotter* glotter = form.FindGlotter("");
//     ReadEmbeddedData(store, *glotter);          // store: a TGlotter of no form;
//     ... change the store ...                    // EDamagedLanguagesData
//     AnsiString changed = form.Splice(*glotter, WriteEmbeddedData(store));
#include <unordered_map>
#include <vector>

#include "platform/rtl/Exceptions.h"

class TGlotter;
struct TFormObject;
struct TFormPosition;

// One component of the form whose class is TGlotter or derives from it.
struct TEmbeddedGlotter {
    AnsiString Name;
    AnsiString ClassName;
    // The form class name followed by Name: the section of its texts in text files.
    AnsiString SectionName;
    // As the form file names it; empty when it names none.
    AnsiString LanguageFile;
    bool HasData = false; // the file holds a LanguagesData block for it
    AnsiString Data; // the block's bytes

    // What Splice replaces (byte offsets): the braces of the block, or the empty
    // range where a new block goes.
    size_t SpliceStart = 0;
    size_t SpliceEnd = 0;
    bool OnOwnLine = true; // a new block goes on a line of its own before SpliceStart
    AnsiString Indent; // of the property line
    AnsiString TrailingIndent; // of what follows a new block that had to break a line
};

// The LanguagesData of a component is damaged: bad hexadecimal digits, or records
// that run beyond the data.
class EDamagedLanguagesData : public EReadError {
public:
    EDamagedLanguagesData(const AnsiString& ComponentName, const AnsiString& Why)
        : EReadError("LanguagesData of " + ComponentName + ": " + Why)
        , FComponentName(ComponentName)
    {
    }
    const AnsiString& ComponentName() const { return FComponentName; }

private:
    AnsiString FComponentName;
};

class TFormEmbedding {
public:
    // Parses Text. EReadError with the line and column of the fault when it is no
    // form file; EDamagedLanguagesData when the only fault is bad hexadecimal data
    // in the LanguagesData of a TGlotter; the same when a TGlotter holds the
    // block twice.
    explicit TFormEmbedding(AnsiString Text);

    const AnsiString& Text() const { return FText; }
    const AnsiString& FormClassName() const { return FFormClassName; }
    const AnsiString& RootName() const { return FRootName; }
    // In the order of the file.
    const std::vector<TEmbeddedGlotter>& Glotters() const { return FGlotters; }
    // The first TGlotter for an empty Name, else the one of that Name (exactly);
    // nullptr when there is none.
    const TEmbeddedGlotter* FindGlotter(const AnsiString& Name) const;

    // The text with Glotter's block replaced by one holding Data, or with the block
    // added when it had none; every other byte stays.
    AnsiString Splice(const TEmbeddedGlotter& Glotter, const AnsiString& Data) const;

private:
    size_t Offset(TFormPosition Position) const;
    size_t LineStart(size_t At) const;
    AnsiString LeadingBlanks(size_t At) const;
    bool OnlyBlanksBefore(size_t At) const;
    void NameDamagedBlock(const EReadError& Fault) const;
    const TFormObject* BlockOwner(const TFormObject& Object, size_t Open) const;
    void CollectGlotters(const TFormObject& Object);
    void LocateBlock(const TFormObject& Object, TEmbeddedGlotter& Glotter) const;
    void LocateInsertion(const TFormObject& Object, TEmbeddedGlotter& Glotter) const;

    AnsiString FText;
    AnsiString FLineEnd;
    std::vector<size_t> FLineStarts;
    AnsiString FFormClassName;
    AnsiString FRootName;
    std::vector<TEmbeddedGlotter> FGlotters;
};

// The form class name of a root of class RootClass: the class in its chain that
// derives directly from TForm, or the name itself when that class is not
// registered (the form reader then makes it derive from TForm).
AnsiString FormClassNameOf(const AnsiString& RootClass);

// Reads the block into Glotter's store as ReadData does (languages, then texts).
// A store without a block keeps what it holds. EDamagedLanguagesData when a record
// runs beyond the data, an icon is damaged, or bytes follow the texts block (which
// a rewrite would lose).
void ReadEmbeddedData(TGlotter& Glotter, const TEmbeddedGlotter& Embedded);
// The languages block and the texts block of Glotter's store.
AnsiString WriteEmbeddedData(TGlotter& Glotter);

// Import appends every text it reads, also one the store held already. This puts
// the texts that the store held before back in their places, the new ones after
// them, so that embedding an unchanged text file leaves the block as it was.
class TTextOrder {
public:
    explicit TTextOrder(const TGlotter& Glotter);
    void Restore(TGlotter& Glotter) const;

private:
    std::unordered_map<AnsiString, size_t> FPlaces; // text key to place
};

// Whether the first bytes of a file look like a text form file (an object,
// inherited or inline block), as against a binary language file.
bool LooksLikeFormFile(const AnsiString& Head);
