/*
 * Carries texts between the ANSI code page and XML through pugixml, including the control
 * characters that XML 1.0 cannot hold. ParseXmlText parses and checks a whole file, and
 * ElementText then reads one element, turning control elements back into bytes. In the other
 * direction SetElementText fills elements, and SaveXml replaces control characters in the finished
 * output. Writer and reader of a format must pass the same TControlElement, as it fixes the
 * element's name, its attribute and the form of its digits.
 */
#include "apps/glotter/XmlText.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "apps/glotter/Interchange.h"
#include "platform/rtl/CodePage.h"

namespace {

// Line and column count from 1, the column in bytes, and an offset outside the text is moved to
// its nearest end. In "ab\ncd", offset 4 gives 2:2.
AnsiString Position(const AnsiString& Text, ptrdiff_t Offset)
{
    size_t end = std::min(static_cast<size_t>(std::max<ptrdiff_t>(Offset, 0)), Text.size());
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < end; ++i)
        if (Text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return std::to_string(line) + ":" + std::to_string(end - lineStart + 1);
}

AnsiString LocatedError(
    const AnsiString& FileName, const AnsiString& Text, ptrdiff_t Offset, const AnsiString& Why)
{
    return FileName + ":" + Position(Text, Offset) + ": " + Why;
}

// Tab, line feed and carriage return are left out, as XML 1.0 allows them.
bool IsXmlControl(unsigned char Byte) { return Byte < 0x20 && Byte != '\t' && Byte != '\n' && Byte != '\r'; }

// Byte 1 gives 0001 with Hex4 and x1 without.
AnsiString ControlValue(unsigned char Byte, const TControlElement& Control)
{
    char value[8];
    std::snprintf(value, sizeof value, Control.Hex4 ? "%04X" : "x%x", Byte);
    return value;
}

// Gives -1 for a malformed value. At most six hex digits keep the number within an int. Without
// Hex4, x1f gives 31, while 1f lacks its x and gives -1.
int ParseControl(const AnsiString& Value, const TControlElement& Control)
{
    AnsiString digits = Control.Hex4 ? Value : (Value.size() > 1 && Value[0] == 'x' ? Value.substr(1) : "");
    if (digits.empty() || digits.size() > 6
        || digits.find_first_not_of("0123456789abcdefABCDEF") != AnsiString::npos)
        return -1;
    return static_cast<int>(std::stol(digits, nullptr, 16));
}

} // namespace

// pugixml nodes are handles into the document, so the caller must keep it for as long as it uses
// them.
std::unique_ptr<pugi::xml_document> ParseXmlText(const AnsiString& Text, const AnsiString& FileName)
{
    auto document = std::make_unique<pugi::xml_document>();
    // parse_ws_pcdata keeps texts made only of blanks, which pugixml drops by default, and
    // parse_doctype keeps the document type as a node for the check below.
    unsigned options = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_doctype;
    pugi::xml_parse_result result
        = document->load_buffer(Text.data(), Text.size(), options, pugi::encoding_utf8);
    if (!result) throw EToolError(LocatedError(FileName, Text, result.offset, result.description()));
    for (pugi::xml_node node : document->children()) {
        if (node.type() != pugi::node_doctype) continue;
        AnsiString declaration = node.value();
        // A plain TS passes; an internal subset opens with '[', and an external one needs SYSTEM
        // or PUBLIC.
        if (declaration.find_first_of("[<") != AnsiString::npos
            || declaration.find("SYSTEM") != AnsiString::npos
            || declaration.find("PUBLIC") != AnsiString::npos) {
            size_t at = Text.find("<!DOCTYPE");
            throw EToolError(
                LocatedError(FileName, Text, at == AnsiString::npos ? 0 : static_cast<ptrdiff_t>(at),
                    "the document type declares entities or names an external file, which are never read"));
        }
    }
    return document;
}

std::unique_ptr<pugi::xml_document> ReadXmlFile(const AnsiString& FileName)
{
    return ParseXmlText(ReadInterchangeFile(FileName), FileName);
}

void SetElementText(pugi::xml_node Element, const AnsiString& Text)
{
    AnsiString utf8 = AnsiToUtf8(Text);
    if (!utf8.empty()) Element.append_child(pugi::node_pcdata).set_value(utf8.c_str());
}

AnsiString ElementText(pugi::xml_node Element, const TControlElement& Control, const AnsiString& FileName)
{
    // A null Element has no children and so gives an empty text.
    AnsiString utf8;
    for (pugi::xml_node child : Element.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            utf8 += child.value();
        } else if (child.type() == pugi::node_element && AnsiString(child.name()) == Control.Name) {
            int code = ParseControl(child.attribute(Control.Attribute).value(), Control);
            // This range also refuses zero and the -1 that ParseControl gives for a malformed
            // value.
            if (code < 1 || code >= 0x20)
                throw EToolError(FileName + ": <" + Control.Name + "> names no control character");
            utf8 += static_cast<char>(code);
        } else if (child.type() == pugi::node_element) {
            // Throwing keeps a text with inline markup from being imported with a piece missing.
            throw EToolError(FileName + ": <" + Element.name() + "> holds an element <" + child.name()
                + ">, which no slot's text can hold");
        }
    }
    if (!IsUtf8(utf8)) throw EToolError(FileName + ": a text is not UTF-8");
    return Utf8ToAnsi(utf8);
}

AnsiString SaveXml(const pugi::xml_document& Document, const TControlElement& Control)
{
    std::ostringstream out;
    Document.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    const AnsiString text = out.str();
    // NOTE: pugixml writes a control character as a character reference, which
    // XML 1.0 forbids, and a carriage return as it is, which every reader turns
    // into a line feed. Both are mended in the content: an element that holds only
    // text is never indented inside. Names and attribute values are left alone.
    AnsiString kept;
    kept.reserve(text.size());
    // pugixml quotes values with '"' and escapes '<' and '"' in them (not '>').
    bool inMarkup = false;
    // A '>' inside a quoted value must not end the tag, so quotes are tracked while in markup.
    bool inValue = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!inMarkup && text[i] == '<') inMarkup = true;
        if (inMarkup) {
            if (text[i] == '"') inValue = !inValue;
            if (text[i] == '>' && !inValue) inMarkup = false;
            kept += text[i];
            continue;
        }
        if (text[i] == '\r') {
            kept += "&#13;";
            continue;
        }
        // A '&' of the text itself was escaped by pugixml, so "&#" here begins a reference that
        // pugixml made.
        size_t end = text[i] == '&' && text.compare(i, 2, "&#") == 0 ? text.find(';', i) : AnsiString::npos;
        // Two digits at most: for "&#31;" the distance is 4. Code 7 becomes a byte element with x7
        // in TS and a cp element with 0007 in XLIFF.
        if (end != AnsiString::npos && end - i <= 4) {
            int code = std::atoi(text.substr(i + 2, end - i - 2).c_str());
            if (IsXmlControl(static_cast<unsigned char>(code)) && code > 0) {
                kept += "<" + AnsiString(Control.Name) + " " + Control.Attribute + "=\""
                    + ControlValue(static_cast<unsigned char>(code), Control) + "\" />";
                // The loop's own step then moves past the ';'.
                i = end;
                continue;
            }
        }
        kept += text[i];
    }
    return kept;
}
