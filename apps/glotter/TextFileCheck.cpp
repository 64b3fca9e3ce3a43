/*
 * Walks a translator's text file once and gathers warnings about what an import passes over,
 * together with the keys it takes. CheckTextFile cuts the bytes into lines and feeds them in order
 * to one TChecker, which remembers whether it stands in an imported section and which sections and
 * keys it has seen. A header line switches that state; a body line counts only inside an imported
 * section. The keys found can then go to CheckKeysOfForm, which looks them up in a live form.
 */
#include "apps/glotter/TextFileCheck.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "engine/Glotter.h"
#include "platform/rtl/CodePage.h"
#include "platform/typinfo/TypInfo.h"
#include "platform/vcl/Forms.h"
#include "platform/windows/ProfileText.h"

namespace {

bool IsBlank(char Byte)
{
    // '\n' is absent because LinesOf has already cut the lines there.
    return Byte == ' ' || Byte == '\t' || Byte == '\r' || Byte == '\v' || Byte == '\f';
}

std::string_view Trim(std::string_view Text)
{
    while (!Text.empty() && IsBlank(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && IsBlank(Text.back()))
        Text.remove_suffix(1);
    return Text;
}

// Profile names match ignoring ASCII case.
AnsiString Folded(std::string_view Name)
{
    AnsiString folded(Name);
    for (char& byte : folded)
        if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte - 'A' + 'a');
    return folded;
}

// Text points into the bytes of the whole file, so those must outlive the line.
struct TLine {
    int Number;
    std::string_view Text;
};

std::vector<TLine> LinesOf(std::string_view Bytes)
{
    if (Bytes.starts_with(Utf8Bom)) Bytes.remove_prefix(Utf8Bom.size());
    std::vector<TLine> lines;
    int number = 0;
    while (!Bytes.empty()) {
        std::size_t end = Bytes.find('\n');
        std::string_view text = Bytes.substr(0, end);
        if (text.ends_with('\r')) text.remove_suffix(1);
        lines.push_back({++number, text});
        Bytes.remove_prefix(end == std::string_view::npos ? Bytes.size() : end + 1);
    }
    return lines;
}

struct THeader {
    std::string_view Name;
    bool Closed;
    bool Indented;
};

// A section line as the profile reader takes it: its first non-blank byte is '['.
std::optional<THeader> HeaderOf(std::string_view Line)
{
    std::string_view text = Trim(Line);
    if (!text.starts_with('[')) return std::nullopt;
    std::string_view inside = text.substr(1);
    std::size_t close = inside.find(']');
    // Trim only narrows the view, so text still points into Line, and a different start means that
    // blanks stood before the '['. Without a ']' the name runs to the end of the line.
    return THeader {
        Trim(inside.substr(0, close)), close != std::string_view::npos, text.data() != Line.data()};
}

bool HoldsBadBytes(std::string_view Text)
{
    AnsiString bytes(Text);
    for (std::size_t offset = 0; offset < bytes.size();) {
        char32_t code = 0;
        offset += DecodeAnsiChar(bytes, offset, code);
        // Codes DC80 to DCFF are taken as the mark of a byte that does not decode; they are lone
        // surrogates, which valid text does not hold.
        if (code >= 0xDC80 && code <= 0xDCFF) return true;
    }
    return false;
}

AnsiString CodePageName() { return GetSystemCodePage() == cpUTF8 ? "UTF-8" : "Windows-1252"; }

// Put must get the lines in file order, as the first occurrence wins and later warnings point back
// to it. Result moves the findings out, so it is called once, at the end.
class TChecker {
public:
    TChecker(const AnsiString& Section, const std::vector<std::string>& Languages,
        const std::vector<std::string>& Filter)
        : FSection(Section)
        , FFormPrefix(Folded(Section + "."))
    {
        // The profile reader trims the name it is asked for, as it trims the ones it reads.
        for (const std::string& language : Languages)
            FImported.insert(Folded(Trim(Section + "." + language)));
        for (const std::string& language : Filter)
            FFilter.insert(Folded(language));
    }

    void Put(const TLine& Line)
    {
        if (std::optional<THeader> header = HeaderOf(Line.Text)) {
            PutHeader(Line, *header);
            return;
        }
        if (FInImported) PutBodyLine(Line);
    }

    TTextFileCheck Result() { return std::move(FResult); }

private:
    void Warn(int Line, const AnsiString& What) { FResult.Warnings.push_back({Line, What}); }

    void CheckBytes(const TLine& Line)
    {
        // One warning stands for the whole file, since a file in a wrong encoding could bring one
        // for line after line.
        if (FBadBytesSeen || !HoldsBadBytes(Line.Text)) return;
        FBadBytesSeen = true;
        Warn(Line.Number,
            "bytes that are not " + CodePageName()
                + " (a file in another encoding, such as Latin-1?); they are imported as they are");
    }

    void PutHeader(const TLine& Line, const THeader& Header)
    {
        // Any header ends the section before it, so lines under a repeated or unread section are
        // not taken for keys of the previous one.
        FInImported = false;
        AnsiString name = Folded(Header.Name);
        if (FImported.count(name) > 0) {
            auto [first, isFirst] = FSeenSections.emplace(name, Line.Number);
            if (!isFirst) {
                Warn(Line.Number,
                    "section [" + AnsiString(Header.Name) + "] appears again; only the one on line "
                        + std::to_string(first->second) + " is imported");
                return;
            }
            FInImported = true;
            // Keys repeat from language to language; only a repeat within one section is a
            // duplicate.
            FSeenKeys.clear();
            CheckBytes(Line);
            return;
        }
        if (!name.starts_with(FFormPrefix)) return;
        if (!FFilter.empty() && FFilter.count(name.substr(FFormPrefix.size())) == 0) return;
        Warn(Line.Number, WhyNotRead(Header) + "; its lines are not imported");
    }

    AnsiString WhyNotRead(const THeader& Header) const
    {
        if (!Header.Closed) return "the section line has no closing ']'";
        if (Header.Indented) return "the section line does not begin at the start of the line";
        // Folding keeps the length and the caller has matched the prefix, so these bytes are the
        // form's name as the file spells it: for MainForm, the header [mainform.German] gives
        // mainform and is reported for its spelling.
        AnsiString form(Header.Name.substr(0, FSection.size()));
        if (form != FSection)
            return "section [" + AnsiString(Header.Name) + "] does not spell " + FSection + " exactly";
        return "section [" + AnsiString(Header.Name) + "] is not read as a section";
    }

    void PutBodyLine(const TLine& Line)
    {
        CheckBytes(Line);
        std::string_view text = Trim(Line.Text);
        if (text.empty() || text.front() == ';') return;
        std::size_t equals = Line.Text.find('=');
        if (equals == std::string_view::npos) {
            Warn(Line.Number, "the line has no '=', so it holds no key");
            return;
        }
        std::string_view key = Trim(Line.Text.substr(0, equals));
        if (key.empty()) {
            Warn(Line.Number, "the key before '=' is empty");
            return;
        }
        if (key.find('.') == std::string_view::npos) {
            Warn(Line.Number, "key " + AnsiString(key) + " names no component and property (it has no '.')");
            return;
        }
        // Keys are compared folded but passed on as spelled, because CheckKeysOfForm compares
        // component names exactly.
        auto [first, isFirst] = FSeenKeys.emplace(Folded(key), Line.Number);
        if (!isFirst) {
            Warn(Line.Number,
                "key " + AnsiString(key) + " appears again in its section; the one on line "
                    + std::to_string(first->second) + " is imported");
            return;
        }
        FResult.Keys.push_back({Line.Number, AnsiString(key)});
    }

    AnsiString FSection;
    AnsiString FFormPrefix;
    std::set<AnsiString> FImported;
    std::set<AnsiString> FFilter;
    // Folded section name to the line of its first occurrence, which the warning quotes.
    std::map<AnsiString, int> FSeenSections;
    std::map<AnsiString, int> FSeenKeys;
    bool FInImported = false;
    bool FBadBytesSeen = false;
    TTextFileCheck FResult;
};

// The component of the key: the form under its class name, else the one the form owns
// under exactly that name.
TComponent* ComponentOf(const TCustomForm& Form, const TGlotter& Glotter, const AnsiString& Name)
{
    if (Name == Glotter.GetFormClassName()) return const_cast<TCustomForm*>(&Form);
    for (int i = 0; i < Form.ComponentCount(); ++i)
        if (Form.Components(i)->Name() == Name) return Form.Components(i);
    return nullptr;
}

// The property part of a key as the import takes it: up to the first '%', at most 255 bytes.
AnsiString PropertyOf(const AnsiString& Key, std::size_t Dot)
{
    // For "Button1.Caption%1" the dot is at 7 and the '%' at 15, which leaves the 7 bytes of
    // "Caption". A '%' before the dot leaves no property name.
    std::size_t percent = Key.find('%');
    if (percent == AnsiString::npos) return Utf8Truncate(Key.substr(Dot + 1), 255);
    return percent > Dot ? Key.substr(Dot + 1, percent - Dot - 1) : AnsiString();
}

} // namespace

std::vector<TTextFileWarning> CheckKeysOfForm(
    const std::vector<TTextFileKey>& Keys, const TCustomForm& Form, const TGlotter& Glotter)
{
    std::vector<TTextFileWarning> warnings;
    for (const TTextFileKey& key : Keys) {
        // CheckTextFile passes on only keys with a '.', so dot is a real position for them.
        std::size_t dot = key.Key.find('.');
        AnsiString componentName = key.Key.substr(0, dot);
        TComponent* component = ComponentOf(Form, Glotter, componentName);
        // A missing component ends the check of its key, so the key gets one warning and not a
        // second for the property.
        if (!component) {
            warnings.push_back({key.Line, "the form " + Form.Name() + " has no component " + componentName});
            continue;
        }
        AnsiString propName = PropertyOf(key.Key, dot);
        if (component != &Glotter && !GetPropInfo(component, propName))
            warnings.push_back(
                {key.Line, componentName + " (" + component->ClassName() + ") has no property " + propName});
    }
    return warnings;
}

TTextFileCheck CheckTextFile(std::string_view Bytes, const AnsiString& Section,
    const std::vector<std::string>& Languages, const std::vector<std::string>& Filter)
{
    TChecker checker(Section, Languages, Filter);
    for (const TLine& line : LinesOf(Bytes))
        checker.Put(line);
    return checker.Result();
}
