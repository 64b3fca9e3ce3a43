#pragma once
// The texts of a store as translators' tools see them: one message per slot, named
// "SECTION|LABEL", with the design language's text as its source and one
// language's text as its translation. The PO, XLIFF and TS files are written from
// a TCatalog and read back into TIncoming texts; this module owns what both
// directions share, so that every format applies texts by the same rules.
//
// Exactness: a text is applied only when it differs from the stored one, and the
// source file is written only when some text changed, so exporting and importing
// into an unchanged store leaves the file byte for byte as it was.
#include <map>
#include <memory>
#include <vector>

#include "apps/glotter/Output.h"
#include "apps/glotter/SlotLabels.h"

class TCustomForm;

// One slot of one section, with the texts of the design language and of the target.
struct TSlotMessage {
    AnsiString Section;
    AnsiString Label; // as glotter form prints it
    AnsiString DesignText;
    bool FromStore = false; // DesignText is the store's, not the live form's
    AnsiString Text; // empty when the language has none
    bool Translated = false; // the language has an entry for the slot, perhaps empty
    AnsiString ClassName; // of the component; empty when the source does not tell
    AnsiString Kind; // what kind of text the slot holds
    TSlot Slot;

    AnsiString Context() const { return Section + "|" + Label; }
    // "TButton, short string property": the note for the translator.
    AnsiString Comment() const;
    // The text holds a directive of the kit's Format (%s, %d, %0:s…).
    bool HasFormatDirectives() const;
};

struct TCatalog {
    AnsiString DesignLanguage;
    AnsiString DesignTag;
    AnsiString Language; // empty for a template of the design texts
    AnsiString Tag;
    std::vector<TSlotMessage> Messages;
};

// A text that a translator's file gives back for one slot.
struct TIncoming {
    AnsiString Context; // "SECTION|LABEL"
    AnsiString DesignText; // the source text as the file has it
    AnsiString Text;
    // Why the file itself says the text is not ready (fuzzy, unfinished, a state
    // before translated); empty when it is.
    AnsiString NotReady;
};

struct TLabelledReason {
    AnsiString Label;
    AnsiString Reason;
};

struct TImportReport {
    int Applied = 0;
    int Unchanged = 0;
    std::vector<TLabelledReason> Skipped;
    std::vector<TLabelledReason> Refused;
};

// A language file or a form file whose TGlotters keep their texts in LanguagesData.
class TInterchangeSource {
public:
    explicit TInterchangeSource(const AnsiString& FileName);
    ~TInterchangeSource();
    TInterchangeSource(const TInterchangeSource&) = delete;
    TInterchangeSource& operator=(const TInterchangeSource&) = delete;

    // Reads the named sections, or all of them; false after a file error was shown.
    // EToolError for a file that is neither, a damaged one, or a section it lacks.
    bool Open(const std::vector<std::string>& Sections, bool ForChange);
    const AnsiString& FileName() const { return FFileName; }
    AnsiString DesignLanguage() const;
    // Every language other than the design language, in store order.
    std::vector<std::string> Languages() const;

    // The messages of Language; an empty name gives the design texts only.
    TCatalog Catalog(const AnsiString& Language, const AnsiString& DesignTag, const AnsiString& Tag) const;
    // Applies what the file gave back; a language the source lacks is added.
    TImportReport Apply(const AnsiString& Language, const std::vector<TIncoming>& Texts);
    // Writes the file when Apply changed a text; false after a file error was shown.
    bool Save();

private:
    struct TSection;
    TSection& SectionNamed(const AnsiString& Name);
    void OpenFormFile(const std::vector<std::string>& Sections);
    std::unique_ptr<TCustomForm> HostForm() const;
    void DescribeFromForm(TSection& Section, TCustomForm& Form);

    AnsiString FFileName;
    bool FIsFormFile = false;
    std::vector<std::unique_ptr<TSection>> FSections;
    struct TFormFile;
    std::unique_ptr<TFormFile> FForm;
};

// The text that the store cannot hold in the slot, or empty when it can.
AnsiString RefusalOf(const TSlotMessage& Slot, const AnsiString& Text);

// The BCP 47 tag of a language's name: the user's mapping first, then the names the
// kit ships. Empty when neither knows the name.
AnsiString LocaleTag(const AnsiString& Name, const std::map<std::string, std::string>& Mapping);
// The Plural-Forms header value of a tag; the English rule, with Known false, for
// a language the table lacks.
AnsiString PluralForms(const AnsiString& Tag, bool& Known);

// A translator's file read whole; EToolError when it is larger than the readers
// take, or cannot be read.
AnsiString ReadInterchangeFile(const AnsiString& FileName);
constexpr size_t MaxInterchangeFileBytes = 64u << 20;
