/*
 * Parses a form text, records for each TGlotter component where its data block stands or where a
 * new one would go, and builds a changed text by joining strings around that range. The
 * constructor does the locating: it indexes the line starts, parses, then walks the object tree
 * and fills one record per component. Splice takes such a record with new bytes and returns a new
 * text. ReadEmbeddedData and WriteEmbeddedData carry the bytes into and out of a store, and a
 * TTextOrder is taken before an import and applied after it.
 */
#include "persistence/FormEmbedding.h"

#include <algorithm>

#include "engine/Glotter.h"
#include "platform/classes/FormLexer.h"
#include "platform/classes/FormSyntax.h"
#include "platform/classes/Streams.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Found without regard to case, but written in exactly this spelling when Splice adds the
// property.
const char* const DataProperty = "LanguagesData";
const char* const FileProperty = "LanguageFile";
// As the form printer lays out binary data.
constexpr size_t HexBytesPerLine = 32;
const char* const IndentStep = "  ";

// The cast keeps bytes from 0x80 up from counting as blank where char is signed. Line breaks do
// count, so LeadingBlanks tests for them separately.
bool IsBlank(char ch) { return static_cast<unsigned char>(ch) <= ' '; }

bool IsHexDigit(char ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

// A class name that is not registered answers false, so such a component is passed over even if
// its class would derive from TGlotter.
bool IsGlotterClass(const AnsiString& ClassName)
{
    TClass found = GetClass(ClassName);
    return found && found->InheritsFrom(TGlotter::StaticClass());
}

// A brace block of the text as the lexer sees it: strings are skipped, so a brace
// inside one is no block.
struct TBraceBlock {
    size_t Open = 0;
    size_t Close = AnsiString::npos; // npos: unterminated
    bool Valid = true; // blanks and an even number of hexadecimal digits
};

// At is the opening quote; the answer is the offset after the closing one. A doubled quote belongs
// to the string: in 'it''s', starting at 0, the pair at 3 and 4 is stepped over and the answer is
// 7.
size_t SkipQuoted(const AnsiString& Text, size_t At)
{
    for (size_t i = At + 1; i < Text.size(); ++i) {
        // An unclosed string ends with its line, so that one missing quote does not swap inside
        // and outside for the rest of the text.
        if (Text[i] == '\n' || Text[i] == '\r') return i;
        if (Text[i] != '\'') continue;
        if (i + 1 < Text.size() && Text[i + 1] == '\'') {
            ++i;
            continue;
        }
        return i + 1;
    }
    return Text.size();
}

std::vector<TBraceBlock> BraceBlocks(const AnsiString& Text)
{
    std::vector<TBraceBlock> blocks;
    size_t i = 0;
    while (i < Text.size()) {
        if (Text[i] == '\'') {
            i = SkipQuoted(Text, i);
            continue;
        }
        if (Text[i] != '{') {
            ++i;
            continue;
        }
        TBraceBlock block;
        block.Open = i;
        size_t digits = 0;
        for (++i; i < Text.size() && Text[i] != '}'; ++i) {
            if (IsHexDigit(Text[i]))
                ++digits;
            else if (!IsBlank(Text[i]))
                block.Valid = false;
        }
        // {0A F} is invalid although each character is a digit or blank: three digits make no
        // whole number of bytes.
        block.Valid = block.Valid && digits % 2 == 0;
        if (i < Text.size()) block.Close = i++;
        blocks.push_back(block);
    }
    return blocks;
}

// The text with the inside of every bad block made into sound digits, each byte at
// its place, so that the tree of the rest can still be read.
AnsiString WithSoundBlocks(const AnsiString& Text, const std::vector<TBraceBlock>& Blocks)
{
    AnsiString sound = Text;
    for (const TBraceBlock& block : Blocks) {
        if (block.Valid || block.Close == AnsiString::npos) continue;
        size_t last = AnsiString::npos;
        for (size_t i = block.Open + 1; i < block.Close; ++i) {
            if (IsBlank(sound[i])) continue;
            sound[i] = '0';
            // Holds the place of a digit still without a partner: set by the first of a pair,
            // cleared by the second. {0G F} first becomes {00 0}, then the digit at offset 4 is
            // blanked.
            last = last == AnsiString::npos ? i : AnsiString::npos;
        }
        if (last != AnsiString::npos) sound[last] = ' '; // an odd digit left over
    }
    return sound;
}

const TFormProperty* FindDataProperty(const TFormObject& Object, const AnsiString& ComponentName)
{
    const TFormProperty* found = nullptr;
    for (const TFormProperty& property : Object.Properties) {
        if (!SameText(property.Name, DataProperty)) continue;
        // A record has room for one range only, so with two blocks Splice could not tell which to
        // replace.
        if (found) throw EDamagedLanguagesData(ComponentName, "the block stands twice");
        found = &property;
    }
    return found;
}

bool IsKeyword(const TFormToken& Token, const char* Keyword)
{
    return Token.Kind == ftIdent && SameText(Token.Text, Keyword);
}

bool IsSymbolIn(const TFormToken& Token, const char* Symbols)
{
    return Token.Kind == ftSymbol && AnsiString(Symbols).find(Token.Symbol) != AnsiString::npos;
}

// Reads one property value of a text already known to parse; answers the token after it.
TFormToken SkipValue(TFormLexer& Lexer)
{
    TFormToken token = Lexer.Next();
    if (token.Kind == ftString) {
        token = Lexer.Next();
        // A string may be written in pieces joined by plus signs; each turn reads one more piece
        // and the token behind it.
        while (IsSymbolIn(token, "+")) {
            Lexer.Next();
            token = Lexer.Next();
        }
        return token;
    }
    if (IsSymbolIn(token, "[(<")) {
        // One counter serves all three kinds of bracket, as the text is known to be balanced.
        // Words such as "end" inside a collection are used up here, so LocateInsertion does not
        // take them for the component's end.
        for (int depth = 1; depth > 0;) {
            token = Lexer.Next();
            if (token.Kind == ftEnd) RaiseFormError(token.Position, "Unbalanced value");
            if (IsSymbolIn(token, "[(<")) ++depth;
            if (IsSymbolIn(token, "])>")) --depth;
        }
    }
    return Lexer.Next();
}

AnsiString ByteHex(const AnsiString& Data)
{
    static const char digits[] = "0123456789ABCDEF";
    AnsiString hex;
    hex.reserve(Data.size() * 2);
    for (char ch : Data) {
        // Without the cast a byte from 0x80 up could be negative and index before the table. 0x4F
        // gives "4F", the high half first.
        auto byte = static_cast<unsigned char>(ch);
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

} // namespace

TFormEmbedding::TFormEmbedding(AnsiString Text)
    : FText(std::move(Text))
{
    // The first line break decides the style of every line Splice adds; a text without one gets
    // "\n".
    size_t firstLineEnd = FText.find('\n');
    FLineEnd = firstLineEnd != AnsiString::npos && firstLineEnd > 0 && FText[firstLineEnd - 1] == '\r'
        ? "\r\n"
        : "\n";
    // Filled before the parse, because NameDamagedBlock needs it in the handler below to turn
    // positions into offsets.
    FLineStarts.push_back(0);
    for (size_t i = 0; i < FText.size(); ++i)
        if (FText[i] == '\n') FLineStarts.push_back(i + 1);

    TFormObject root;
    try {
        root = ParseForm(FText);
    } catch (const EReadError& e) {
        NameDamagedBlock(e);
        throw;
    }
    FRootName = root.Name;
    // Must be set before CollectGlotters, which puts it in front of each section name.
    FFormClassName = FormClassNameOf(root.ClassName);
    CollectGlotters(root);
}

size_t TFormEmbedding::Offset(TFormPosition Position) const
{
    size_t line = std::clamp<size_t>(static_cast<size_t>(std::max(Position.Line, 1)), 1, FLineStarts.size());
    return std::min(
        FLineStarts[line - 1] + static_cast<size_t>(std::max(Position.Column, 1)) - 1, FText.size());
}

size_t TFormEmbedding::LineStart(size_t At) const
{
    // The list is ascending and begins with 0, so there is an entry before next for every offset.
    // With starts 0, 10 and 25, both 10 and 24 give 10.
    auto next = std::upper_bound(FLineStarts.begin(), FLineStarts.end(), At);
    return *(next - 1);
}

// The blanks are copied as they stand, so an indent made of tabs carries over to the lines Splice
// adds.
AnsiString TFormEmbedding::LeadingBlanks(size_t At) const
{
    size_t start = LineStart(At);
    size_t end = start;
    while (end < FText.size() && FText[end] != '\n' && FText[end] != '\r' && IsBlank(FText[end]))
        ++end;
    return FText.substr(start, end - start);
}

bool TFormEmbedding::OnlyBlanksBefore(size_t At) const
{
    for (size_t i = LineStart(At); i < At; ++i)
        if (!IsBlank(FText[i])) return false;
    return true;
}

// Bad digits in a TGlotter's block are named after the component; any other fault
// stays the parser's.
void TFormEmbedding::NameDamagedBlock(const EReadError& Fault) const
{
    // A plain return from this method lets the constructor rethrow the parser's own error. Only
    // the first bad block is looked at.
    std::vector<TBraceBlock> blocks = BraceBlocks(FText);
    auto bad = std::find_if(blocks.begin(), blocks.end(), [](const TBraceBlock& b) { return !b.Valid; });
    if (bad == blocks.end() || bad->Close == AnsiString::npos) return;
    TFormObject sound;
    try {
        // Parsing again with the digits mended shows whether they were the only fault; if it fails
        // too, the first error stands.
        sound = ParseForm(WithSoundBlocks(FText, blocks));
    } catch (const EReadError&) {
        return;
    }
    if (const TFormObject* owner = BlockOwner(sound, bad->Open))
        throw EDamagedLanguagesData(owner->Name, Fault.Message());
}

// The tree may come from the mended text while Offset works on FText; the two agree because
// WithSoundBlocks moves no byte.
const TFormObject* TFormEmbedding::BlockOwner(const TFormObject& Object, size_t Open) const
{
    if (IsGlotterClass(Object.ClassName))
        for (const TFormProperty& property : Object.Properties)
            if (SameText(property.Name, DataProperty) && Offset(property.Value.Position) == Open)
                return &Object;
    for (const TFormObject& child : Object.Children)
        if (const TFormObject* owner = BlockOwner(child, Open)) return owner;
    return nullptr;
}

void TFormEmbedding::CollectGlotters(const TFormObject& Object)
{
    if (IsGlotterClass(Object.ClassName)) {
        TEmbeddedGlotter glotter;
        glotter.Name = Object.Name;
        glotter.ClassName = Object.ClassName;
        // Form class TMainForm and component Glotter1 give "TMainFormGlotter1".
        glotter.SectionName = FFormClassName + Object.Name;
        for (const TFormProperty& property : Object.Properties)
            if (SameText(property.Name, FileProperty) && property.Value.Kind == fvString)
                glotter.LanguageFile = property.Value.Text;
        LocateBlock(Object, glotter);
        FGlotters.push_back(std::move(glotter));
    }
    // Children come after their parent, which keeps the records in file order.
    for (const TFormObject& child : Object.Children)
        CollectGlotters(child);
}

void TFormEmbedding::LocateBlock(const TFormObject& Object, TEmbeddedGlotter& Glotter) const
{
    const TFormProperty* property = FindDataProperty(Object, Glotter.Name);
    if (!property) {
        LocateInsertion(Object, Glotter);
        return;
    }
    if (property->Value.Kind != fvBinary)
        throw EDamagedLanguagesData(Glotter.Name, "it holds no binary data");
    size_t open = Offset(property->Value.Position);
    // A block that parsed holds nothing but digits and blanks between its braces, so the first
    // closing brace is its own.
    size_t close = FText.find('}', open);
    if (FText[open] != '{' || close == AnsiString::npos)
        RaiseFormError(property->Value.Position, "Binary data expected");
    Glotter.HasData = true;
    Glotter.Data = property->Value.Text;
    Glotter.SpliceStart = open;
    Glotter.SpliceEnd = close + 1;
    size_t name = Offset(property->Position);
    // A property that shares its line with other text has no indent of its own; it is then
    // reckoned from the component's line.
    Glotter.Indent
        = OnlyBlanksBefore(name) ? LeadingBlanks(name) : LeadingBlanks(Offset(Object.Position)) + IndentStep;
}

// The form writer puts the block after the last property, so it goes in front of
// the first child or of the component's end.
void TFormEmbedding::LocateInsertion(const TFormObject& Object, TEmbeddedGlotter& Glotter) const
{
    const size_t start = Offset(Object.Position);
    // The lexer starts at the component, so its positions count from there and are shifted back
    // below.
    const AnsiString tail = FText.substr(start);
    TFormLexer lexer(tail);
    lexer.Next(); // object, inherited or inline
    lexer.Next(); // the name, or the class when there is no name
    TFormToken token = lexer.Next();
    if (IsSymbolIn(token, ":")) {
        lexer.Next();
        token = lexer.Next();
    }
    if (IsSymbolIn(token, "[")) {
        lexer.Next();
        lexer.Next();
        token = lexer.Next();
    }
    // At the top of each turn token is a property name, or the word that ends the property list.
    while (token.Kind != ftEnd && !IsKeyword(token, "object") && !IsKeyword(token, "inherited")
        && !IsKeyword(token, "inline") && !IsKeyword(token, "end")) {
        lexer.Next(); // =
        token = SkipValue(lexer);
    }
    if (token.Kind == ftEnd) RaiseFormError(Object.Position, "'end' expected");
    TFormPosition at = token.Position;
    if (at.Line == 1) at.Column += Object.Position.Column - 1;
    at.Line += Object.Position.Line - 1;
    const size_t where = Offset(at);

    const AnsiString objectIndent = LeadingBlanks(start);
    Glotter.Indent = objectIndent + IndentStep;
    // The first property's indent is preferred to the computed one, so that an added line matches
    // its neighbours.
    if (!Object.Properties.empty()) {
        size_t first = Offset(Object.Properties.front().Position);
        if (OnlyBlanksBefore(first)) Glotter.Indent = LeadingBlanks(first);
    }
    Glotter.OnOwnLine = OnlyBlanksBefore(where);
    // Start and end are equal, so nothing is cut out. Starting at the line's beginning leaves the
    // indent of the following "end" or child untouched behind the new line.
    Glotter.SpliceStart = Glotter.SpliceEnd = Glotter.OnOwnLine ? LineStart(where) : where;
    Glotter.TrailingIndent = IsKeyword(token, "end") ? objectIndent : objectIndent + IndentStep;
}

const TEmbeddedGlotter* TFormEmbedding::FindGlotter(const AnsiString& Name) const
{
    // The pointer leads into FGlotters, which no method changes after construction; it must not
    // outlive this object.
    for (const TEmbeddedGlotter& glotter : FGlotters)
        if (Name.empty() || glotter.Name == Name) return &glotter;
    return nullptr;
}

// Glotter must come from this object, since its offsets count in FText. They do not fit the
// returned text: a second change needs a new TFormEmbedding made from the result.
AnsiString TFormEmbedding::Splice(const TEmbeddedGlotter& Glotter, const AnsiString& Data) const
{
    AnsiString hex = ByteHex(Data);
    AnsiString braces = "{";
    // Two digits stand for a byte, so a full line has 64. Forty bytes make 80 digits: one line of
    // 64 and one of 16. Empty Data gives {}.
    for (size_t i = 0; i < hex.size(); i += 2 * HexBytesPerLine)
        braces += FLineEnd + Glotter.Indent + IndentStep + hex.substr(i, 2 * HexBytesPerLine);
    braces += '}';

    AnsiString spliced = FText.substr(0, Glotter.SpliceStart);
    if (Glotter.HasData) {
        spliced += braces;
    } else {
        AnsiString property = Glotter.Indent + DataProperty + " = " + braces + FLineEnd;
        // In mid-line the property needs a break in front, and what followed the insertion point
        // gets its own indent after it.
        spliced += Glotter.OnOwnLine ? property : FLineEnd + property + Glotter.TrailingIndent;
    }
    spliced.append(FText, Glotter.SpliceEnd, AnsiString::npos);
    return spliced;
}

AnsiString FormClassNameOf(const AnsiString& RootClass)
{
    TClass metaClass = GetClass(RootClass);
    if (!metaClass) return RootClass;
    // With TSpecialForm deriving from TBaseForm and that from TForm, the answer is TBaseForm. A
    // chain without TForm above it is climbed to its topmost class.
    while (metaClass->Parent && metaClass->Parent->Name != "TForm")
        metaClass = metaClass->Parent;
    return metaClass->Name;
}

void ReadEmbeddedData(TGlotter& Glotter, const TEmbeddedGlotter& Embedded)
{
    if (!Embedded.HasData) return;
    if (Embedded.Data.empty()) throw EDamagedLanguagesData(Embedded.Name, "the block is empty");
    TMemoryStream stream;
    stream.WriteBuffer(Embedded.Data.data(), static_cast<int64_t>(Embedded.Data.size()));
    // Writing left the position at the end, where there would be nothing to read.
    stream.SetPosition(0);
    try {
        // Same order as in WriteEmbeddedData. The records go straight into the store, so after an
        // exception it may hold part of them.
        Glotter.ReadLanguages(&stream);
        Glotter.ReadProperties(&stream);
    } catch (const EReadError& e) {
        // The stream's own error says only that the bytes ran out.
        AnsiString why = e.Message() == "Stream read error"
            ? AnsiString("a record runs beyond the end of the data")
            : e.Message();
        throw EDamagedLanguagesData(Embedded.Name, why);
    }
    if (stream.Remaining() > 0)
        throw EDamagedLanguagesData(
            Embedded.Name, std::to_string(stream.Remaining()) + " bytes follow the end of the texts");
}

AnsiString WriteEmbeddedData(TGlotter& Glotter)
{
    TMemoryStream stream;
    Glotter.WriteLanguages(&stream);
    Glotter.WriteProperties(&stream);
    // The length is passed because the data is binary and may contain zero bytes.
    return AnsiString(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

TTextOrder::TTextOrder(const TGlotter& Glotter)
{
    // A key met again keeps its first place and adds none, so places run from 0 without gaps: keys
    // A, B, A give A 0 and B 1.
    for (PLangText entry : *Glotter.Languages())
        if (entry && entry->Kind == rkProperty) FPlaces.emplace(TextKey(*entry), FPlaces.size());
}

void TTextOrder::Restore(TGlotter& Glotter) const
{
    TLangTextList& store = *Glotter.Languages();
    // The positions of property texts in the list. Only these are refilled, so entries of other
    // kinds and null entries stay where they are.
    std::vector<int> slots;
    std::vector<std::pair<size_t, PLangText>> texts;
    for (int i = 0; i < store.Count(); ++i) {
        PLangText entry = store.Items(i);
        if (!entry || entry->Kind != rkProperty) continue;
        auto place = FPlaces.find(TextKey(*entry));
        // A new text ranks behind all known places, in the order met. If A and B were held and the
        // list is now B, C, A, the ranks are 1, 3 and 0, which sorts to A, B, C.
        texts.emplace_back(place != FPlaces.end() ? place->second : FPlaces.size() + slots.size(), entry);
        slots.push_back(i);
    }
    // Stable, so that several texts with the same key, which share a rank, keep their order.
    std::stable_sort(
        texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < slots.size(); ++i)
        store.SetItem(slots[i], texts[i].second);
}

bool LooksLikeFormFile(const AnsiString& Head)
{
    size_t start = 0;
    while (start < Head.size() && IsBlank(Head[start]))
        ++start;
    size_t end = start;
    // Setting bit 0x20 turns a capital into its small letter, so one range test covers both cases.
    while (end < Head.size() && ((Head[end] | 0x20) >= 'a' && (Head[end] | 0x20) <= 'z'))
        ++end;
    AnsiString word = Head.substr(start, end - start);
    bool keyword = SameText(word, "object") || SameText(word, "inherited") || SameText(word, "inline");
    // The keyword must be followed by a blank within Head: "objects" fails, and so does a Head cut
    // off right after "object".
    return keyword && end < Head.size() && IsBlank(Head[end]);
}
