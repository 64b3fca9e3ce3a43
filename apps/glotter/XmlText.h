#pragma once
// What the XML formats of translators' files share: reading a file safely and the
// texts of elements, exact to the byte.
//
// No entity is ever expanded and no external resource named: a document type with
// an internal subset or an external identifier is refused outright, so neither a
// billion laughs nor a reference to a local file can act.
#include <memory>

#include <pugixml.hpp>

#include "platform/rtl/Exceptions.h"

// The parsed file; EToolError "FILE:LINE:COLUMN: why" when it is no well-formed
// XML, or declares entities or an external document type.
std::unique_ptr<pugi::xml_document> ReadXmlFile(const AnsiString& FileName);
// The same for a text in memory, named FileName in errors.
std::unique_ptr<pugi::xml_document> ParseXmlText(const AnsiString& Text, const AnsiString& FileName);

// A character that XML 1.0 cannot hold (a control character other than tab, line
// feed and carriage return) is written as an element that names its code, such as
// XLIFF's <cp hex="0001"/> or TS's <byte value="x1"/>.
struct TControlElement {
    const char* Name;
    const char* Attribute;
    bool Hex4; // "0001" as against "x1"
};

// Sets Element's content to Text (system code page); SaveXml writes its control
// characters as control elements.
void SetElementText(pugi::xml_node Element, const AnsiString& Text);
// The content of Element in the system code page; EToolError when it holds other
// elements than the control element, or bytes that are not UTF-8.
AnsiString ElementText(pugi::xml_node Element, const TControlElement& Control, const AnsiString& FileName);

// The document as text; carriage returns in content stay carriage returns.
AnsiString SaveXml(const pugi::xml_document& Document, const TControlElement& Control);
