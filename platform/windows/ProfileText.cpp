#include "platform/windows/ProfileText.h"

#include <unordered_set>

namespace {

bool IsBlank(char Byte)
{
    return Byte == ' ' || Byte == '\t' || Byte == '\r' || Byte == '\v' || Byte == '\f';
}

AnsiString Trim(const AnsiString& Text)
{
    std::size_t first = 0;
    std::size_t last = Text.size();
    while (first < last && IsBlank(Text[first]))
        ++first;
    while (last > first && IsBlank(Text[last - 1]))
        --last;
    return Text.substr(first, last - first);
}

AnsiString Fold(const AnsiString& Name)
{
    AnsiString folded = Trim(Name);
    for (char& byte : folded) {
        if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte - 'A' + 'a');
    }
    return folded;
}

std::size_t FirstNonBlank(const AnsiString& Text)
{
    std::size_t position = 0;
    while (position < Text.size() && IsBlank(Text[position]))
        ++position;
    return position;
}

bool SectionNameOf(const AnsiString& Line, AnsiString& Name)
{
    std::size_t open = FirstNonBlank(Line);
    if (open >= Line.size() || Line[open] != '[') return false;
    std::size_t close = Line.find(']', open + 1);
    Name = Trim(Line.substr(open + 1, close == AnsiString::npos ? AnsiString::npos : close - open - 1));
    return true;
}

bool KeyNameOf(const AnsiString& Line, AnsiString& Key)
{
    std::size_t first = FirstNonBlank(Line);
    if (first >= Line.size() || Line[first] == ';' || Line[first] == '[') return false;
    std::size_t equals = Line.find('=');
    if (equals == AnsiString::npos) return false;
    Key = Trim(Line.substr(0, equals));
    return !Key.empty();
}

AnsiString ValueOf(const AnsiString& Line)
{
    AnsiString value = Trim(Line.substr(Line.find('=') + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

bool IsBlankLine(const AnsiString& Line) { return FirstNonBlank(Line) == Line.size(); }

} // namespace

TProfileText::TProfileText(const AnsiString& Bytes)
{
    bool endSeen = false;
    std::size_t start = 0;
    while (start < Bytes.size()) {
        std::size_t newline = Bytes.find('\n', start);
        TLine line;
        if (newline == AnsiString::npos) {
            line.Text = Bytes.substr(start);
            start = Bytes.size();
        } else {
            bool crlf = newline > start && Bytes[newline - 1] == '\r';
            line.Text = Bytes.substr(start, newline - start - (crlf ? 1 : 0));
            line.End = crlf ? leCRLF : leLF;
            start = newline + 1;
            if (!endSeen) FNewLineEnd = line.End;
            endSeen = true;
        }
        AddParsedLine(std::move(line));
    }
    CloseLastSection();
}

void TProfileText::AddParsedLine(TLine Line)
{
    AnsiString name;
    if (SectionNameOf(Line.Text, name)) {
        CloseLastSection();
        FSectionIndex[Fold(name)].push_back(FSections.size());
        FSections.push_back(TSection {std::move(Line), {}, {}, {}, false});
        return;
    }
    if (FSections.empty()) {
        FPreamble.push_back(std::move(Line));
        return;
    }
    TSection& section = FSections.back();
    if (KeyNameOf(Line.Text, name)) section.Keys[Fold(name)].push_back(section.Body.size());
    section.Body.push_back(std::move(Line));
}

void TProfileText::CloseLastSection()
{
    if (FSections.empty()) return;
    TSection& section = FSections.back();
    std::size_t keep = section.Body.size();
    while (keep > 0 && IsBlankLine(section.Body[keep - 1].Text))
        --keep;
    section.Trailer.assign(std::make_move_iterator(section.Body.begin() + static_cast<std::ptrdiff_t>(keep)),
        std::make_move_iterator(section.Body.end()));
    section.Body.resize(keep);
}

AnsiString TProfileText::Text() const
{
    static const char* const endings[] = {"", "\n", "\r\n"};
    AnsiString out;
    bool lineOpen = false;
    auto emit = [&](const TLine& line) {
        if (line.Deleted) return;
        if (lineOpen) out += endings[FNewLineEnd];
        out += line.Text;
        out += endings[line.End];
        lineOpen = line.End == leNone;
    };
    for (const TLine& line : FPreamble)
        emit(line);
    for (const TSection& section : FSections) {
        if (section.Deleted) continue;
        emit(section.Header);
        for (const TLine& line : section.Body)
            emit(line);
        for (const TLine& line : section.Trailer)
            emit(line);
    }
    return out;
}

const TProfileText::TSection* TProfileText::FindSection(const AnsiString& Section) const
{
    auto found = FSectionIndex.find(Fold(Section));
    if (found == FSectionIndex.end() || found->second.empty()) return nullptr;
    return &FSections[found->second.front()];
}

std::optional<AnsiString> TProfileText::ReadString(const AnsiString& Section, const AnsiString& Key) const
{
    const TSection* section = FindSection(Section);
    if (section == nullptr) return std::nullopt;
    auto found = section->Keys.find(Fold(Key));
    if (found == section->Keys.end() || found->second.empty()) return std::nullopt;
    return ValueOf(section->Body[found->second.front()].Text);
}

bool TProfileText::SectionExists(const AnsiString& Section) const { return FindSection(Section) != nullptr; }

std::vector<AnsiString> TProfileText::ReadSections() const
{
    std::vector<AnsiString> names;
    std::unordered_set<AnsiString> seen;
    for (const TSection& section : FSections) {
        AnsiString name;
        if (!section.Deleted && SectionNameOf(section.Header.Text, name) && seen.insert(Fold(name)).second)
            names.push_back(name);
    }
    return names;
}

std::vector<AnsiString> TProfileText::ReadSection(const AnsiString& Section) const
{
    std::vector<AnsiString> keys;
    const TSection* section = FindSection(Section);
    if (section == nullptr) return keys;
    std::unordered_set<AnsiString> seen;
    for (const TLine& line : section->Body) {
        AnsiString key;
        if (!line.Deleted && KeyNameOf(line.Text, key) && seen.insert(Fold(key)).second) keys.push_back(key);
    }
    return keys;
}

void TProfileText::WriteString(const AnsiString& Section, const AnsiString& Key, const AnsiString& Value)
{
    TSection& section = SectionForWriting(Section);
    std::vector<std::size_t>& lines = section.Keys[Fold(Key)];
    if (!lines.empty()) {
        TLine& line = section.Body[lines.front()];
        AnsiString spelling;
        KeyNameOf(line.Text, spelling);
        line.Text = spelling + "=" + Value;
        return;
    }
    lines.push_back(section.Body.size());
    section.Body.push_back(TLine {Trim(Key) + "=" + Value, FNewLineEnd, false});
}

TProfileText::TSection& TProfileText::SectionForWriting(const AnsiString& Section)
{
    std::vector<std::size_t>& sections = FSectionIndex[Fold(Section)];
    if (!sections.empty()) return FSections[sections.front()];
    SeparateNewSection();
    sections.push_back(FSections.size());
    FSections.push_back(TSection {TLine {"[" + Trim(Section) + "]", FNewLineEnd, false}, {}, {}, {}, false});
    return FSections.back();
}

// A new section follows a blank line, unless it opens the text or a blank line is there.
void TProfileText::SeparateNewSection()
{
    const TLine blank {"", FNewLineEnd, false};
    for (auto section = FSections.rbegin(); section != FSections.rend(); ++section) {
        if (section->Deleted) continue;
        if (!section->Trailer.empty()) return;
        for (auto line = section->Body.rbegin(); line != section->Body.rend(); ++line) {
            if (!line->Deleted) {
                if (!IsBlankLine(line->Text)) section->Trailer.push_back(blank);
                return;
            }
        }
        section->Trailer.push_back(blank);
        return;
    }
    if (!FPreamble.empty() && !IsBlankLine(FPreamble.back().Text)) FPreamble.push_back(blank);
}

void TProfileText::DeleteKey(const AnsiString& Section, const AnsiString& Key)
{
    auto sections = FSectionIndex.find(Fold(Section));
    if (sections == FSectionIndex.end() || sections->second.empty()) return;
    TSection& section = FSections[sections->second.front()];
    auto found = section.Keys.find(Fold(Key));
    if (found == section.Keys.end()) return;
    for (std::size_t line : found->second)
        section.Body[line].Deleted = true;
    section.Keys.erase(found);
}

void TProfileText::EraseSection(const AnsiString& Section)
{
    auto found = FSectionIndex.find(Fold(Section));
    if (found == FSectionIndex.end()) return;
    for (std::size_t index : found->second) {
        TSection& section = FSections[index];
        section.Deleted = true;
        section.Body.clear();
        section.Trailer.clear();
        section.Keys.clear();
    }
    FSectionIndex.erase(found);
}
