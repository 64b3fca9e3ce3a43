/*
 * Turns the texts of a language file or a form file into a catalog of messages and takes
 * translations back. Open loads one store for each chosen form section; Catalog groups a store's
 * entries by slot, and Apply matches incoming texts by context against a new catalog, changes the
 * stores and marks their sections. Save writes the marked sections only. Open comes first, with
 * ForChange when Save is to follow, so that a form file is locked in between. The functions at the
 * end supply locale tags, plural rules and file contents for the interchange formats.
 */
#include "apps/glotter/Interchange.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "apps/glotter/FormFileSource.h"
#include "apps/glotter/FormHost.h"
#include "apps/glotter/LanguageFileReader.h"
#include "apps/glotter/SlotLabels.h"
#include "engine/Glotter.h"
#include "platform/rtl/FileNames.h"
#include "platform/windows/Files.h"

namespace {

using TNames = std::vector<std::string>;

bool Named(const TNames& Names, const AnsiString& Name)
{
    return std::find(Names.begin(), Names.end(), Name) != Names.end();
}

// What the kit knows of a slot beyond its key: its label and what it holds.
struct TSlotDescription {
    // An empty label marks a description that DescribeFromForm has not completed yet.
    AnsiString Label;
    AnsiString ClassName;
    // More than wording: RefusalOf compares it with "short string property" and builds its
    // messages from it, so a changed phrase has to be changed there too.
    AnsiString Kind;
    // The live form's design-language text, for a store that holds none for the slot.
    bool HasDesignText = false;
    AnsiString DesignText;
};

// The object number decides before the property type does. A slot with a number belongs to
// something inside the property, and the closing bracket of its label tells a list line from a
// sub-property.
AnsiString KindOfProperty(PPropInfo Info, int ObjectNr, const AnsiString& Label)
{
    if (ObjectNr >= 0) return Label.ends_with("]") ? "list line or item" : "sub-property";
    if (!Info) return ObjectNr < 0 ? "property" : "item";
    switch (Info->Kind()) {
    case tkString:
        return "short string property";
    case tkLString:
        return "string property";
    case tkClass:
        return "object property";
    default:
        return "property";
    }
}

// Without a live form the sub-property behind an object number stays unknown.
TSlotDescription DescribeUnbound(PLangText Entry)
{
    // User strings have no property behind them; "#" and the key make their label.
    if (Entry->IsUserString())
        return {"#" + UserStringKey(Entry), AnsiString(), "user string", false, AnsiString()};
    return {SlotLabel(nullptr, Entry), AnsiString(), Entry->ObjectNr < 0 ? "property" : "list line or item",
        false, AnsiString()};
}

} // namespace

// One form section with its texts in memory. Embedded is set for form files only and refers to the
// form that FForm parsed, so it must not be used after FForm is gone. Changed is set by Apply and
// read by Save.
struct TInterchangeSource::TSection {
    AnsiString Name;
    TFileGlotter Store;
    std::map<TSlot, TSlotDescription> Described; // filled from a live form when there is one
    const TEmbeddedGlotter* Embedded = nullptr;
    bool Changed = false;

    TSlotDescription Describe(PLangText Entry) const
    {
        // Slots that the live form did not show, and all slots of a language file, get the plain
        // description.
        auto found = Described.find(SlotOf(Entry));
        return found != Described.end() ? found->second : DescribeUnbound(Entry);
    }
};

struct TInterchangeSource::TFormFile {
    explicit TFormFile(const AnsiString& FileName)
        : Source(FileName)
    {
    }
    TFormFileSource Source;
};

TInterchangeSource::TInterchangeSource(const AnsiString& FileName)
    : FFileName(FileName)
{
}

// Defaulted here because TSection and TFormFile are complete types only in this file, which
// deleting them through their pointers requires.
TInterchangeSource::~TInterchangeSource() = default;

bool TInterchangeSource::Open(const TNames& Sections, bool ForChange)
{
    FIsFormFile = IsEmbeddingFormFile(FFileName);
    if (!FIsFormFile) {
        TLanguageFileReader file(FFileName);
        if (!OpenSoundLanguageFile(file)) return false;
        // All requested names are checked before any store is loaded, so a misspelt one fails at
        // once. The languages section exists in the file but holds no form texts, so it is refused
        // by name.
        for (const std::string& name : Sections)
            if (name == LanguagesSectionName || !file.FindSection(name))
                throw EToolError(FFileName + " has no form section " + name);
        // An empty list of names selects every form section. The sections keep the order of the
        // file, not that of the request.
        for (const TSectionInfo& info : file.Sections())
            if (info.Name != LanguagesSectionName && (Sections.empty() || Named(Sections, info.Name))) {
                auto section = std::make_unique<TSection>();
                section->Name = info.Name;
                FSections.push_back(std::move(section));
            }
        for (auto& section : FSections) {
            try {
                section->Store->LoadFromFile(FFileName, section->Name);
            } catch (const EStreamError& e) {
                throw EToolError(DamagedMessage(FFileName, e.Message()));
            }
        }
    } else {
        FForm = std::make_unique<TFormFile>(FFileName);
        if (!FForm->Source.Open(ForChange)) return false;
        OpenFormFile(Sections);
    }
    if (FSections.empty()) throw EToolError(FFileName + " has no form section");
    return true;
}

void TInterchangeSource::OpenFormFile(const TNames& Sections)
{
    const TFormEmbedding& form = FForm->Source.Form();
    // A section counts only when its TGlotter embeds the texts; one that names a language file is
    // refused here though the form has it.
    for (const std::string& name : Sections) {
        bool found = false;
        for (const TEmbeddedGlotter& embedded : form.Glotters())
            found = found || (embedded.SectionName == name && embedded.LanguageFile.empty());
        if (!found) throw EToolError(FFileName + " has no TGlotter that keeps the texts of " + name);
    }
    // The form is loaded once for all sections, and merely to describe slots. The texts come from
    // the blocks, so a null form costs labels and classes but no text.
    std::unique_ptr<TCustomForm> live = HostForm();
    for (const TEmbeddedGlotter& embedded : form.Glotters()) {
        if (!embedded.LanguageFile.empty()) continue;
        if (!Sections.empty() && !Named(Sections, embedded.SectionName)) continue;
        auto section = std::make_unique<TSection>();
        section->Name = embedded.SectionName;
        section->Embedded = &embedded;
        FForm->Source.ReadStore(*section->Store, embedded);
        if (live) DescribeFromForm(*section, *live);
        FSections.push_back(std::move(section));
    }
}

// The live form names the sub-properties behind object numbers and tells each
// component's class. A form that does not load leaves the plain labels.
std::unique_ptr<TCustomForm> TInterchangeSource::HostForm() const
{
    std::error_code error;
    std::filesystem::path folder = std::filesystem::absolute(FFileName, error).parent_path();
    try {
        // The form file's own folder stands in for the program's folder, so a language file named
        // relative to %EXEPATH% is looked for beside the form.
        return HostFormText(FForm->Source.Form().Text(), IncludeTrailingPathDelimiter(folder.string()));
    } catch (const Exception&) {
        return nullptr;
    }
}

void TInterchangeSource::DescribeFromForm(TSection& Section, TCustomForm& Form)
{
    TGlotter* live = nullptr;
    for (int i = 0; i < Form.ComponentCount(); ++i) {
        auto* glotter = dynamic_cast<TGlotter*>(Form.Components(i));
        // The live component is matched by its name, as it is a different object from the parsed
        // record.
        if (glotter && glotter->Name() == Section.Embedded->Name) live = glotter;
    }
    if (!live) return;
    live->UpdateLanguages();
    // Capture puts the form's own texts into the design language, as saving at design time does.
    live->UpdateDesignProperties();
    // The first pass takes the design texts, language 0. It creates descriptions with an empty
    // label, which the second pass below recognises as unfinished. When a slot occurs twice, its
    // first entry counts.
    for (PLangText entry : *live->Languages()) {
        if (!entry || entry->Kind != rkProperty || entry->LanguageID != 0) continue;
        TSlotDescription& described = Section.Described[SlotOf(entry)];
        if (described.HasDesignText) continue;
        described.HasDesignText = true;
        described.DesignText = entry->Text;
    }
    // The second pass covers all languages, so a slot that has only translations is described too.
    // It begins with the plain description and improves on it where the entry is bound to a live
    // object.
    for (PLangText entry : *live->Languages()) {
        if (!entry || entry->Kind != rkProperty) continue;
        TSlotDescription& description = Section.Described[SlotOf(entry)];
        if (!description.Label.empty()) continue;
        TSlotDescription unbound = DescribeUnbound(entry);
        description.Label = unbound.Label;
        description.Kind = unbound.Kind;
        // With the live TGlotter at hand the label can name the sub-property behind an object
        // number, so this has to precede KindOfProperty, which looks at the label's ending.
        if (!entry->IsUserString()) description.Label = SlotLabel(live, entry);
        if (entry->Instance && !entry->IsUserString()) {
            description.ClassName = entry->Instance->ClassName();
            description.Kind = KindOfProperty(entry->PropInfo, entry->ObjectNr, description.Label);
        }
    }
}

AnsiString TInterchangeSource::DesignLanguage() const
{
    // The first entry of the first store is taken as the design language. FSections must not be
    // empty, which Open ensures by throwing.
    PLangText design = FSections.front()->Store->Languages()->Items(0);
    return design->Text;
}

// Joins the translation languages of all sections in the order they are first met: German and
// French in one section, French and Dutch in the next, give German, French, Dutch. The design
// language, ID 0, is left out.
TNames TInterchangeSource::Languages() const
{
    TNames names;
    for (const auto& section : FSections)
        for (PLangText entry : *section->Store->Languages())
            if (entry && entry->Kind == rkLanguage && entry->LanguageID != 0 && !Named(names, entry->Text))
                names.push_back(entry->Text);
    return names;
}

TCatalog TInterchangeSource::Catalog(
    const AnsiString& Language, const AnsiString& DesignTag, const AnsiString& Tag) const
{
    TCatalog catalog {DesignLanguage(), DesignTag, Language, Tag, {}};
    for (const auto& section : FSections) {
        TGlotter& store = *section->Store;
        // The same language can have another ID in each store, so it is looked up for each
        // section. An empty Language gives -1, and the test for a positive ID below then leaves
        // every message untranslated; Apply uses this to get the design side alone.
        int id = Language.empty() ? -1 : store.FindLanguage(Language, true);
        // Holds positions instead of references, because Messages moves its elements as it grows.
        // It starts empty for each section, so equal slots of two sections stay separate messages.
        std::map<TSlot, size_t> places;
        for (PLangText entry : *store.Languages()) {
            if (!entry || entry->Kind == rkLanguage) continue;
            // The current size is the position that a new message will get: with five messages
            // present a new slot is noted as 5 and appended there. For a known slot emplace
            // changes nothing and returns the earlier position.
            auto [place, added] = places.emplace(SlotOf(entry), catalog.Messages.size());
            if (added) {
                TSlotDescription description = section->Describe(entry);
                TSlotMessage message;
                message.Section = section->Name;
                message.Label = description.Label;
                message.ClassName = description.ClassName;
                message.Kind = description.Kind;
                // The live form's text is a stand-by; a design entry in the store replaces it
                // below.
                message.DesignText = description.DesignText;
                message.Slot = SlotOf(entry);
                catalog.Messages.push_back(message);
            }
            TSlotMessage& message = catalog.Messages[place->second];
            // Entries of one slot come in any order, so design text and translation are filled in
            // separately. The flags let the first entry of each win, even when its text is empty.
            if (entry->LanguageID == 0 && !message.FromStore) {
                message.DesignText = entry->Text;
                message.FromStore = true;
            }
            if (id > 0 && entry->LanguageID == id && !message.Translated) {
                message.Text = entry->Text;
                message.Translated = true;
            }
        }
    }
    return catalog;
}

namespace {

// The texts of one language in one store by slot, found once: a lookup per text
// would scan the whole store for every message of a large file.
struct TLanguageTexts {
    int ID = -1;
    std::map<TSlot, PLangText> Texts;
};

// Adds the language to the store when it is missing. Apply therefore calls this only for a section
// that has an acceptable text, and no other section gains an empty language.
TLanguageTexts TextsOf(TGlotter& Store, const AnsiString& Language)
{
    if (Store.FindLanguage(Language, false) < 0 && !Store.AddLanguage(Language, nullptr))
        throw EToolError("cannot add the language " + Language);
    TLanguageTexts texts;
    texts.ID = Store.FindLanguage(Language, true);
    for (PLangText entry : *Store.Languages())
        if (entry && entry->Kind != rkLanguage && entry->LanguageID == texts.ID)
            texts.Texts.emplace(SlotOf(entry), entry);
    return texts;
}

// Creates the entry and hands it to the store's list, with its text still unset; the caller
// assigns that. The slot is made of component name, property name and object number, in this
// order.
PLangText AddText(TGlotter& Store, const TSlot& Slot, int LanguageID)
{
    PLangText entry = nullptr;
    Store.MakeNew(entry);
    entry->Kind = rkProperty;
    entry->LanguageID = LanguageID;
    TGlotter::AssignString(entry->ComponentName, std::get<0>(Slot));
    TGlotter::AssignString(entry->PropName, std::get<1>(Slot));
    entry->ObjectNr = std::get<2>(Slot);
    Store.Languages()->Add(entry);
    return entry;
}

} // namespace

TImportReport TInterchangeSource::Apply(const AnsiString& Language, const std::vector<TIncoming>& Texts)
{
    if (Language == DesignLanguage()) throw EToolError(Language + " is the design language");
    std::map<AnsiString, TSlotMessage> places;
    // Built from the current stores without a translation language, as only context, design text
    // and kind are needed for the checks below.
    for (TSlotMessage& message : Catalog(AnsiString(), AnsiString(), AnsiString()).Messages)
        places.emplace(message.Context(), std::move(message));

    TImportReport report;
    std::map<const TSection*, TLanguageTexts> languageTexts;
    for (const TIncoming& incoming : Texts) {
        auto place = places.find(incoming.Context);
        if (place == places.end()) {
            report.Skipped.push_back({incoming.Context, "no such slot in " + FFileName});
            continue;
        }
        const TSlotMessage& slot = place->second;
        if (!incoming.NotReady.empty()) {
            report.Skipped.push_back({incoming.Context, incoming.NotReady});
            continue;
        }
        if (incoming.Text.empty()) {
            report.Skipped.push_back({incoming.Context, "not translated"});
            continue;
        }
        // A translation belongs to the wording it was made from. If "Open" was exported and the
        // design text is now "Open file", the text is passed over instead of being attached to the
        // new wording.
        if (incoming.DesignText != slot.DesignText) {
            report.Skipped.push_back({incoming.Context, "the design text changed since the export"});
            continue;
        }
        // Texts that the slot cannot hold are listed as Refused, apart from the Skipped ones,
        // which are merely missing, unfinished or out of date.
        AnsiString refusal = RefusalOf(slot, incoming.Text);
        if (!refusal.empty()) {
            report.Refused.push_back({incoming.Context, refusal});
            continue;
        }
        TSection& section = SectionNamed(slot.Section);
        // The index of a section's texts is made on its first accepted text and then reused. The
        // address can serve as key because the sections are held by pointer and stay in place.
        auto texts = languageTexts.find(&section);
        if (texts == languageTexts.end())
            texts = languageTexts.emplace(&section, TextsOf(*section.Store, Language)).first;
        // A reference into the map, null for a slot without a text. A newly added entry is thereby
        // remembered, and a second text for the same slot changes it instead of adding another.
        PLangText& entry = texts->second.Texts[slot.Slot];
        // An equal text leaves the section unmarked, so importing an unchanged export makes Save
        // write nothing.
        if (entry && entry->Text == incoming.Text) {
            ++report.Unchanged;
            continue;
        }
        if (!entry) entry = AddText(*section.Store, slot.Slot, texts->second.ID);
        TGlotter::AssignString(entry->Text, incoming.Text);
        section.Changed = true;
        ++report.Applied;
    }
    return report;
}

TInterchangeSource::TSection& TInterchangeSource::SectionNamed(const AnsiString& Name)
{
    for (auto& section : FSections)
        if (section->Name == Name) return *section;
    throw EToolError(FFileName + " has no form section " + Name);
}

// For a language file each changed section is saved on its own, and sections saved before a
// failing one stay written. For a form file all changes are gathered in one text and replace the
// file in a single step.
bool TInterchangeSource::Save()
{
    if (!FIsFormFile) {
        for (auto& section : FSections)
            if (section->Changed && !section->Store->SaveToFile(FFileName, section->Name)) return false;
        return true;
    }
    AnsiString text = FForm->Source.Form().Text();
    bool changed = false;
    for (auto& section : FSections) {
        if (!section->Changed) continue;
        // Each splice moves the offsets of the blocks after it: parse the new text again.
        TFormEmbedding form(text);
        // Looked up by name in the text as it now stands; the offsets in section->Embedded belong
        // to the text as first read.
        const TEmbeddedGlotter* embedded = form.FindGlotter(section->Embedded->Name);
        if (!embedded) throw EToolError(FFileName + " lost the TGlotter " + section->Embedded->Name);
        text = form.Splice(*embedded, WriteEmbeddedData(*section->Store));
        changed = true;
    }
    // With nothing changed the file is left alone and the call counts as a success.
    return !changed || FForm->Source.Replace(text);
}

// Gives "TButton, string property" when the class is known and the kind alone when it is not.
AnsiString TSlotMessage::Comment() const
{
    return (ClassName.empty() ? AnsiString() : ClassName + ", ") + Kind;
}

// The kit's Format directive: "%" [index ":"] ["-"] [width | "*"] ["." (precision | "*")] type.
bool TSlotMessage::HasFormatDirectives() const
{
    // For "%0:-8.2f" the scan takes the index "0:", the minus, the width 8 and the precision 2,
    // and then accepts the type f. In "50% done" a space follows the percent sign, which is no
    // type, so the search goes on.
    const AnsiString& text = DesignText;
    auto digits = [&](size_t& At) {
        size_t start = At;
        while (At < text.size() && std::isdigit(static_cast<unsigned char>(text[At])))
            ++At;
        return At > start;
    };
    for (size_t percent = text.find('%'); percent != AnsiString::npos;
         percent = text.find('%', percent + 1)) {
        size_t at = percent + 1;
        // A trial position: the digits are an index only when a colon follows. In "%10d" none
        // does, so they are read again as the width.
        size_t index = at;
        if (digits(index) && index < text.size() && text[index] == ':') at = index + 1;
        if (at < text.size() && text[at] == '-') ++at;
        if (at < text.size() && text[at] == '*')
            ++at;
        else
            digits(at);
        if (at < text.size() && text[at] == '.') {
            ++at;
            if (at < text.size() && text[at] == '*')
                ++at;
            else if (!digits(at))
                continue;
        }
        // strchr also finds the zero that ends its list, so a zero byte in the text has to be
        // excluded separately.
        if (at < text.size() && std::strchr("dDuUeEfFgGnNmMpPsSxX", text[at]) && text[at] != '\0')
            return true;
    }
    return false;
}

// Returns the reason why the slot cannot hold the text, or an empty string when it can. Apply puts
// the reason in its report as it is, so it should read as a message to the user.
AnsiString RefusalOf(const TSlotMessage& Slot, const AnsiString& Text)
{
    if (Text.find('\0') != AnsiString::npos) return "a zero byte ends a stored text";
    bool line = Text.find_first_of("\r\n") != AnsiString::npos;
    // Only slots with an object number are restricted to a single line; an ordinary property or a
    // user string may have breaks.
    if (line && std::get<2>(Slot.Slot) >= 0) return "a " + Slot.Kind + " holds no line break";
    // The length of a short string is kept in one byte, hence 255. Bytes are counted, not
    // characters, so a text with multi-byte characters reaches the limit sooner.
    if (Slot.Kind == "short string property" && Text.size() > 255)
        return "a short string property holds at most 255 bytes, this text has "
            + std::to_string(Text.size());
    if (Text.size() > 0x7FFFFFFFu) return "longer than a stored text can be";
    return AnsiString();
}

namespace {

struct TLocaleDefault {
    const char* Name;
    const char* Tag;
};

// The names under which the kit's own dialogs and examples ship their languages.
constexpr TLocaleDefault LocaleDefaults[] = {{"English", "en"}, {"German", "de"}, {"Deutsch", "de"},
    {"Swedish", "sv"}, {"Svenska", "sv"}, {"French", "fr"}, {"Français", "fr"}, {"Francais", "fr"},
    {"Dutch", "nl"}, {"Nederlands", "nl"}, {"Danish", "da"}, {"Dansk", "da"}, {"Indonesian", "id"},
    {"Bahasa Indonesia", "id"}, {"Norwegian", "nb"}, {"Norsk", "nb"}, {"Finnish", "fi"}, {"Suomi", "fi"},
    {"Spanish", "es"}, {"Español", "es"}, {"Italian", "it"}, {"Italiano", "it"}, {"Portuguese", "pt"},
    {"Português", "pt"}, {"Polish", "pl"}, {"Polski", "pl"}, {"Czech", "cs"}, {"Russian", "ru"},
    {"Japanese", "ja"}, {"Chinese", "zh"}, {"Turkish", "tr"}, {"Hungarian", "hu"}, {"Greek", "el"}};

struct TPluralRule {
    const char* Language;
    const char* Forms;
};

// Values of gettext's Plural-Forms header, where the expression picks the form for a number n.
// With the Russian rule 21 gives form 0, 22 gives form 1, and 11 gives form 2, since its last two
// digits rule out form 0.
constexpr TPluralRule PluralRules[] = {{"en", "nplurals=2; plural=(n != 1);"},
    {"de", "nplurals=2; plural=(n != 1);"}, {"sv", "nplurals=2; plural=(n != 1);"},
    {"nl", "nplurals=2; plural=(n != 1);"}, {"da", "nplurals=2; plural=(n != 1);"},
    {"nb", "nplurals=2; plural=(n != 1);"}, {"fi", "nplurals=2; plural=(n != 1);"},
    {"es", "nplurals=2; plural=(n != 1);"}, {"it", "nplurals=2; plural=(n != 1);"},
    {"el", "nplurals=2; plural=(n != 1);"}, {"hu", "nplurals=2; plural=(n != 1);"},
    {"fr", "nplurals=2; plural=(n > 1);"}, {"pt", "nplurals=2; plural=(n != 1);"},
    {"tr", "nplurals=2; plural=(n > 1);"}, {"id", "nplurals=1; plural=0;"}, {"ja", "nplurals=1; plural=0;"},
    {"zh", "nplurals=1; plural=0;"},
    {"pl", "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);"},
    {"cs", "nplurals=3; plural=(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2;"},
    {"ru",
        "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : "
        "2);"}};

} // namespace

AnsiString LocaleTag(const AnsiString& Name, const std::map<std::string, std::string>& Mapping)
{
    // The caller's mapping goes before the built-in names and can override them. Both compare
    // exactly, so "german" is not found as "German"; an empty result means that no tag is known.
    auto mapped = Mapping.find(Name);
    if (mapped != Mapping.end()) return mapped->second;
    for (const TLocaleDefault& locale : LocaleDefaults)
        if (Name == locale.Name) return locale.Tag;
    return AnsiString();
}

AnsiString PluralForms(const AnsiString& Tag, bool& Known)
{
    // Region and script do not matter for the rule: "de-AT" and "pt_BR" are looked up as "de" and
    // "pt". A tag without a separator is used whole.
    AnsiString language = Tag.substr(0, Tag.find_first_of("-_"));
    for (const TPluralRule& rule : PluralRules)
        if (language == rule.Language) {
            Known = true;
            return rule.Forms;
        }
    // The caller still gets a usable header, but Known tells that the two-form rule is only an
    // assumption for this language.
    Known = false;
    return "nplurals=2; plural=(n != 1);";
}

AnsiString ReadInterchangeFile(const AnsiString& FileName)
{
    // Binary mode keeps line ends untouched and makes the number of bytes read agree with the size
    // measured below.
    std::ifstream file(FileName, std::ios::binary);
    if (!file) throw EToolError("cannot open " + FileName);
    file.seekg(0, std::ios::end);
    auto size = static_cast<std::streamoff>(file.tellg());
    if (size < 0) throw EToolError("cannot read " + FileName);
    // Checked before the buffer is allocated, so an oversized file costs no memory. The shift by
    // 20 turns the limit from bytes into MiB for the message.
    if (static_cast<uint64_t>(size) > MaxInterchangeFileBytes)
        throw EToolError(FileName + " is too large: " + std::to_string(size) + " bytes, at most "
            + std::to_string(MaxInterchangeFileBytes >> 20) + " MiB are read");
    file.seekg(0);
    AnsiString text(static_cast<size_t>(size), '\0');
    // Fewer bytes than measured set the stream's fail state, so a file cut short meanwhile is an
    // error and not a shorter text. An empty file reads zero bytes and gives an empty string.
    if (!file.read(text.data(), size)) throw EToolError("cannot read " + FileName);
    return text;
}
