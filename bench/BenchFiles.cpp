/*
 * Generates the benchmarks' input on disk: a binary language file, a text file for import and
 * compiled gettext catalogues. Names and texts come from the slot functions of BenchForm, so the
 * files match the generated form. The binary file is assembled in memory, because a section's
 * header holds the offset of its end, which is known only once the payload is written; the header
 * gets a zero that is patched afterwards. The generated files are written through WriteFileBytes,
 * and msgfmt then turns each catalogue source into its .mo file.
 */
#include "bench/BenchFiles.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "bench/BenchForm.h"
#include "engine/LangText.h"

namespace bench {

namespace {

// Collects the bytes of a language file. Numbers are stored low byte first by shifting, whatever
// the byte order of the machine.
class TBytes {
public:
    // Keeps the low 16 bits: 1 becomes 01 00, and -1, the object number of a slot without one,
    // becomes FF FF.
    void Short(int Value)
    {
        FBytes += static_cast<char>(Value & 0xFF);
        FBytes += static_cast<char>((Value >> 8) & 0xFF);
    }
    // Four bytes are written although the parameter has eight, so offsets must fit in 32 bits.
    void Long(int64_t Value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            FBytes += static_cast<char>((Value >> shift) & 0xFF);
    }
    // The length takes one byte, so Text may have at most 255 bytes; with more, the stored length
    // would no longer match and a reader would lose its place.
    void String(const AnsiString& Text)
    {
        FBytes += static_cast<char>(Text.size());
        FBytes += Text;
    }
    // Overwrites four bytes that Long has already appended, so the size and all later offsets stay
    // as they are.
    void PatchLong(size_t At, int64_t Value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            FBytes[At + static_cast<size_t>(shift / 8)] = static_cast<char>((Value >> shift) & 0xFF);
    }
    size_t Size() const { return FBytes.size(); }
    const AnsiString& Bytes() const { return FBytes; }

private:
    AnsiString FBytes;
};

// Returns the position of the zero offset, which the caller must patch once the payload is
// complete. For "Languages:" the header takes 2 + 4 + 1 + 10 = 17 bytes.
size_t BeginSection(TBytes& Bytes, const AnsiString& Name)
{
    Bytes.Short(1);
    size_t placeholder = Bytes.Size();
    Bytes.Long(0);
    Bytes.String(Name);
    return placeholder;
}

// Each record begins with a 1, and a 0 in that place ends the list. The ids given here, 0 for
// English and 1 for Deutsch, are the ones TextRecord uses.
void LanguagesPayload(TBytes& Bytes)
{
    Bytes.String("35598");
    Bytes.Short(0);
    const char* names[] = {"English", Languages[0]};
    for (int id = 0; id < 2; ++id) {
        Bytes.Short(1);
        Bytes.Short(rkLanguage);
        Bytes.Short(id);
        Bytes.String(names[id]);
        Bytes.Short(0);
    }
    Bytes.Short(0);
}

// The ids of the file are one ahead of the index into Languages: id 0 takes the design text, and
// id 1 the translation with index 0.
void TextRecord(TBytes& Bytes, int LanguageID, int Panel, int Slot)
{
    Bytes.Short(1);
    Bytes.Short(rkProperty);
    Bytes.Short(LanguageID);
    Bytes.String(LanguageID == 0 ? DesignText(Panel, Slot) : TranslatedText(0, Panel, Slot));
    Bytes.String(PanelName(Panel));
    Bytes.String(SlotProperty(Slot));
    Bytes.Short(SlotObjectNr(Slot));
}

} // namespace

TScratchDir::TScratchDir()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/glotter-bench-XXXXXX";
    // mkdtemp replaces the X's in place, so the string must be writable and holds the real path
    // afterwards.
    if (!mkdtemp(pattern.data())) throw Exception("Cannot create a scratch folder");
    FPath = pattern;
}

TScratchDir::~TScratchDir()
{
    // The overload with an error code is used because a destructor must not throw; a folder that
    // cannot be removed is left behind.
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
}

AnsiString FormSection(int Index)
{
    char name[48];
    std::snprintf(name, sizeof name, "TForm%06dGlotter1", Index);
    return name;
}

TLanguageFileLayout WriteLanguageFile(const AnsiString& FileName, int Sections, int TextsPerSection)
{
    TBytes bytes;
    bytes.String("TGlotter v 1.00 Languages file");
    size_t placeholder = BeginSection(bytes, "Languages:");
    LanguagesPayload(bytes);
    bytes.PatchLong(placeholder, static_cast<int64_t>(bytes.Size()));
    TLanguageFileLayout layout;
    // Half the texts, rounded up to whole panels: 100 texts give (50 + 9) / 10 = 5 panels, hence
    // 50 texts per language. The halves are equal when TextsPerSection is a multiple of 20, since
    // the count runs on across both languages.
    int panels = (TextsPerSection / 2 + SlotsPerPanel - 1) / SlotsPerPanel;
    for (int section = 0; section < Sections; ++section) {
        placeholder = BeginSection(bytes, FormSection(section));
        layout.PayloadBegin.push_back(static_cast<int64_t>(bytes.Size()));
        int written = 0;
        for (int language = 0; language < 2; ++language)
            for (int panel = 0; panel < panels; ++panel)
                for (int slot = 0; slot < SlotsPerPanel && written < TextsPerSection; ++slot, ++written)
                    TextRecord(bytes, language, panel, slot);
        // The closing zero belongs to the payload, so PayloadEnd and the patched offset both point
        // just behind it, where the next section's marker begins.
        bytes.Short(0);
        layout.PayloadEnd.push_back(static_cast<int64_t>(bytes.Size()));
        bytes.PatchLong(placeholder, static_cast<int64_t>(bytes.Size()));
    }
    // A zero in place of the next section's marker ends the file.
    bytes.Short(0);
    WriteFileBytes(FileName, bytes.Bytes());
    layout.Size = static_cast<int64_t>(bytes.Size());
    return layout;
}

AnsiString TextFileLanguage(int Index) { return "Language" + std::to_string(Index); }

// Key 12345 falls to language 1, panel 234, slot 5 and becomes "Panel000234.Lines%3=Language1 The
// line four of panel 234". Taking the slot from the whole key works because KeysPerLanguage is a
// multiple of SlotsPerPanel.
void WriteTextFile(const AnsiString& FileName, const AnsiString& SectionName, int Keys)
{
    constexpr int KeysPerLanguage = 10000;
    AnsiString text;
    for (int key = 0; key < Keys; ++key) {
        int language = key / KeysPerLanguage;
        int panel = (key % KeysPerLanguage) / SlotsPerPanel;
        int slot = key % SlotsPerPanel;
        if (key % KeysPerLanguage == 0) {
            text += '[';
            text += SectionName;
            text += '.';
            text += TextFileLanguage(language);
            text += "]\n";
        }
        text += PanelName(panel);
        text += '.';
        text += SlotProperty(slot);
        if (SlotObjectNr(slot) >= 0) {
            text += '%';
            text += std::to_string(SlotObjectNr(slot));
        }
        text += '=';
        text += TextFileLanguage(language);
        text += ' ';
        text += DesignText(panel, slot);
        text += '\n';
    }
    WriteFileBytes(FileName, text);
}

void BuildCatalogues(const AnsiString& Folder, const AnsiString& Domain, int Panels)
{
    for (int language = 0; language < 2; ++language) {
        AnsiString messages = Folder + "/" + LanguageCodes[language] + "/LC_MESSAGES";
        std::filesystem::create_directories(messages);
        std::ostringstream po;
        // The entry with the empty msgid is the catalogue's header and declares the charset. The
        // texts below hold no quotes or backslashes, so they need no escaping, and panel and slot
        // make each msgid unique, as msgfmt requires.
        po << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n";
        for (int panel = 0; panel < Panels; ++panel)
            for (int slot = 0; slot < SlotsPerPanel; ++slot)
                po << "\nmsgid \"" << DesignText(panel, slot) << "\"\nmsgstr \""
                   << TranslatedText(language, panel, slot) << "\"\n";
        AnsiString source = messages + "/" + Domain + ".po";
        WriteFileBytes(source, po.str());
        AnsiString command
            = AnsiString(GLOTTER_MSGFMT) + " -o '" + messages + "/" + Domain + ".mo' '" + source + "'";
        if (std::system(command.c_str()) != 0) throw Exception("msgfmt failed: " + command);
    }
}

// A file that cannot be opened gives an empty string, not an exception.
AnsiString ReadFileBytes(const AnsiString& FileName)
{
    std::ifstream in(FileName, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFileBytes(const AnsiString& FileName, const AnsiString& Bytes)
{
    std::ofstream out(FileName, std::ios::binary | std::ios::trunc);
    out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    if (!out) throw Exception("Cannot write " + FileName);
}

} // namespace bench
