/*
 * Turns the text of two spooler configuration files into lists of TPrinterInfo, and holds the
 * source paths and the print settings shared by the whole process. SystemPrinters reads and parses
 * the CUPS file first and turns to printcap when that gave no printers; a file that cannot be
 * opened reads as empty text, so failure shows up as an empty list. Nothing is cached, so a call
 * after SetPrinterSources reads the new paths. Paths and settings live in function-local statics,
 * created at their first use.
 */
#include "platform/vcl/Printers.h"

#include <fstream>
#include <sstream>

#include "platform/rtl/SysUtils.h"

namespace {

// Reading stops after 1 << 20 (1,048,576) bytes, and both parsers stop adding at 256 printers.
constexpr size_t MaxConfigBytes = 1 << 20;
constexpr size_t MaxPrinters = 256;

TPrinterSources& Sources()
{
    static TPrinterSources sources;
    return sources;
}

AnsiString ReadConfigFile(const AnsiString& FileName)
{
    std::ifstream file(FileName, std::ios::binary);
    if (!file) return "";
    // The buffer starts at the full bound and is cut to what was read. A longer file is cut at the
    // bound, perhaps in the middle of a line.
    AnsiString text(MaxConfigBytes, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(file.gcount()));
    return text;
}

std::vector<AnsiString> Lines(const AnsiString& Text)
{
    std::vector<AnsiString> lines;
    std::istringstream stream(Text);
    AnsiString line;
    while (std::getline(stream, line)) {
        // A file with CRLF ends gives the same lines: "a\r\nb\n" becomes "a" and "b", with no
        // empty line after the last break.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

AnsiString CupsStatus(const AnsiString& State)
{
    if (SameText(State, "Stopped")) return "Stopped";
    if (SameText(State, "Processing")) return "Printing";
    return "Ready";
}

// "<Printer name>" or "<DefaultPrinter name>": the name, and whether it is the default.
bool CupsSectionStart(const AnsiString& Line, AnsiString& Name, bool& IsDefault)
{
    // "<DefaultPrinter Office>" has its blank at 14 inside the brackets, which gives the name
    // "Office" and IsDefault true. A closing tag or a section without a name answers false.
    if (Line.size() < 3 || Line.front() != '<' || Line.back() != '>' || Line[1] == '/') return false;
    AnsiString inner = Line.substr(1, Line.size() - 2);
    size_t blank = inner.find(' ');
    AnsiString tag = inner.substr(0, blank);
    if (tag != "Printer" && tag != "DefaultPrinter") return false;
    Name = blank == AnsiString::npos ? AnsiString() : Trim(inner.substr(blank + 1));
    IsDefault = tag == "DefaultPrinter";
    return !Name.empty();
}

void MarkFirstAsDefault(std::vector<TPrinterInfo>& Printers)
{
    // A default named by the file wins; otherwise the first printer gets the mark. An empty list
    // stays empty.
    for (const TPrinterInfo& printer : Printers)
        if (printer.IsDefault) return;
    if (!Printers.empty()) Printers.front().IsDefault = true;
}

} // namespace

std::vector<TPrinterInfo> ParseCupsPrinters(const AnsiString& Text)
{
    std::vector<TPrinterInfo> printers;
    TPrinterInfo* current = nullptr;
    for (const AnsiString& raw : Lines(Text)) {
        AnsiString line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        AnsiString name;
        bool isDefault = false;
        if (CupsSectionStart(line, name, isDefault)) {
            if (printers.size() >= MaxPrinters) break;
            printers.push_back({name, "", "", "", "Ready", isDefault});
            // Taken anew after each push_back, which may move the elements and leave an older
            // pointer dangling.
            current = &printers.back();
            continue;
        }
        // Keys after a closing tag belong to no printer and are skipped until the next section
        // starts.
        if (line.compare(0, 2, "</") == 0) {
            current = nullptr;
            continue;
        }
        if (!current) continue;
        size_t blank = line.find(' ');
        AnsiString key = line.substr(0, blank);
        AnsiString value = blank == AnsiString::npos ? AnsiString() : Trim(line.substr(blank + 1));
        if (key == "Info")
            current->Comment = value;
        else if (key == "Location")
            current->Location = value;
        else if (key == "MakeModel")
            current->Model = value;
        else if (key == "State")
            current->Status = CupsStatus(value);
    }
    MarkFirstAsDefault(printers);
    return printers;
}

std::vector<TPrinterInfo> ParsePrintcap(const AnsiString& Text)
{
    std::vector<TPrinterInfo> printers;
    AnsiString entry;
    std::vector<AnsiString> entries;
    for (const AnsiString& line : Lines(Text)) {
        // Blank and comment lines are skipped between entries only; a blank line after a "\" ends
        // the entry.
        if (entry.empty() && (line.empty() || line[0] == '#')) continue;
        bool continues = !line.empty() && line.back() == '\\';
        entry += continues ? line.substr(0, line.size() - 1) : line;
        if (!continues) {
            entries.push_back(entry);
            entry.clear();
        }
    }
    // A last line ending in "\" has no successor, so its entry is added here.
    if (!entry.empty()) entries.push_back(entry);
    for (const AnsiString& text : entries) {
        if (text.empty() || text[0] == ' ' || text[0] == '\t' || text[0] == ':') continue;
        AnsiString names = text.substr(0, text.find(':'));
        std::vector<AnsiString> aliases;
        size_t start = 0;
        // "lp|hp|Office laser:..." gives three aliases: the first, "lp", becomes Name and the
        // last, "Office laser", Comment.
        for (size_t bar; (bar = names.find('|', start)) != AnsiString::npos; start = bar + 1)
            aliases.push_back(Trim(names.substr(start, bar - start)));
        aliases.push_back(Trim(names.substr(start)));
        if (aliases.front().empty() || printers.size() >= MaxPrinters) continue;
        TPrinterInfo printer;
        printer.Name = aliases.front();
        if (aliases.size() > 1) printer.Comment = aliases.back();
        printer.Status = "Ready";
        printers.push_back(printer);
    }
    MarkFirstAsDefault(printers);
    return printers;
}

std::vector<TPrinterInfo> SystemPrinters()
{
    std::vector<TPrinterInfo> printers = ParseCupsPrinters(ReadConfigFile(Sources().CupsPrinters));
    if (printers.empty()) printers = ParsePrintcap(ReadConfigFile(Sources().Printcap));
    return printers;
}

TPrinterSources SetPrinterSources(const TPrinterSources& NewSources)
{
    // Copied before the change, so a caller can put the old paths back.
    TPrinterSources previous = Sources();
    Sources() = NewSources;
    return previous;
}

TPrinterSettings& PrinterSettings()
{
    static TPrinterSettings settings;
    return settings;
}

const std::vector<AnsiString>& PaperSizes()
{
    static const std::vector<AnsiString> sizes = {"A4", "A5", "A3", "B5", "Letter", "Legal", "Executive"};
    return sizes;
}

const std::vector<AnsiString>& PaperSources()
{
    static const std::vector<AnsiString> sources
        = {"Automatically Select", "Upper Tray", "Lower Tray", "Manual Feed"};
    return sources;
}
