/*
 * Converts a catalog to XLIFF and back to incoming texts through a pugixml tree. Writing opens a
 * file element when the section changes and adds a unit per slot; the ids are escaped, while the
 * original and name attributes hold the plain section and label. Reading goes by original and
 * name, joined as section|label, so the ids need no decoding. A segment's state decides whether
 * its text is ready to import.
 */
#include "apps/glotter/XliffFormat.h"

#include <cstdio>

#include "apps/glotter/XmlText.h"
#include "platform/rtl/CodePage.h"

namespace {

const char* const XliffNamespace = "urn:oasis:names:tc:xliff:document:2.0";
const TControlElement XliffControl {"cp", "hex", true};

// The states from which a text is taken; initial or an unknown state holds it back.
bool Applies(const AnsiString& State)
{
    return State == "translated" || State == "reviewed" || State == "final";
}

void AddUnit(pugi::xml_node File, const TSlotMessage& Slot)
{
    pugi::xml_node unit = File.append_child("unit");
    unit.append_attribute("id") = XliffUnitId(Slot.Label).c_str();
    unit.append_attribute("name") = AnsiToUtf8(Slot.Label).c_str();
    SetElementText(unit.append_child("notes").append_child("note"), Slot.Comment());
    pugi::xml_node segment = unit.append_child("segment");
    // An empty text counts as no translation: the unit gets the state initial and no target, and
    // Applies turns it down on the way back.
    bool translated = Slot.Translated && !Slot.Text.empty();
    segment.append_attribute("state") = translated ? "translated" : "initial";
    pugi::xml_node source = segment.append_child("source");
    // Asks XML tools to keep leading, trailing and repeated blanks, which can matter in a form's
    // text.
    source.append_attribute("xml:space") = "preserve";
    SetElementText(source, Slot.DesignText);
    if (!translated) return;
    pugi::xml_node target = segment.append_child("target");
    target.append_attribute("xml:space") = "preserve";
    SetElementText(target, Slot.Text);
}

} // namespace

// '_' is escaped as well, as _5F, so two different labels do not share an id: Button1.Items[2]
// becomes Button1.Items_5B2_5D.
AnsiString XliffUnitId(const AnsiString& Label)
{
    AnsiString id;
    for (char c : Label) {
        // isalnum is undefined for a negative char, so bytes from 80 hex up must be made unsigned
        // first.
        auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '.' || c == '-') {
            id += c;
        } else {
            // Room for '_', two digits and the closing zero.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "_%02X", byte);
            id += escaped;
        }
    }
    return id;
}

AnsiString WriteXliff(const TCatalog& Catalog)
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node xliff = document.append_child("xliff");
    xliff.append_attribute("xmlns") = XliffNamespace;
    xliff.append_attribute("version") = "2.0";
    xliff.append_attribute("srcLang") = AnsiToUtf8(Catalog.DesignTag).c_str();
    if (!Catalog.Tag.empty()) xliff.append_attribute("trgLang") = AnsiToUtf8(Catalog.Tag).c_str();
    pugi::xml_node file;
    AnsiString section;
    for (const TSlotMessage& slot : Catalog.Messages) {
        // Testing file itself opens the first element even when its section name is empty.
        if (!file || slot.Section != section) {
            section = slot.Section;
            file = xliff.append_child("file");
            file.append_attribute("id") = XliffUnitId(section).c_str();
            file.append_attribute("original") = AnsiToUtf8(section).c_str();
        }
        AddUnit(file, slot);
    }
    return SaveXml(document, XliffControl);
}

std::vector<TIncoming> ReadXliffText(const AnsiString& Text, const AnsiString& FileName)
{
    auto document = ParseXmlText(Text, FileName);
    pugi::xml_node xliff = document->child("xliff");
    // pugixml does not resolve namespaces, so the root must carry no prefix and declare the
    // namespace in its xmlns attribute.
    if (!xliff || AnsiString(xliff.attribute("xmlns").value()) != XliffNamespace)
        throw EToolError(FileName + " is no XLIFF 2.0 file: its root is no <xliff> of " + XliffNamespace);
    AnsiString version = xliff.attribute("version").value();
    if (version.rfind("2.", 0) != 0) throw EToolError(FileName + " is XLIFF " + version + ", not 2.0");
    std::vector<TIncoming> texts;
    for (pugi::xml_node file : xliff.children("file")) {
        AnsiString section = AnsiString(file.attribute("original").value());
        for (pugi::xml_node unit : file.children("unit")) {
            pugi::xml_node segment = unit.child("segment");
            TIncoming incoming;
            incoming.Context = Utf8ToAnsi(section) + "|" + Utf8ToAnsi(unit.attribute("name").value());
            incoming.DesignText = ElementText(segment.child("source"), XliffControl, FileName);
            incoming.Text = ElementText(segment.child("target"), XliffControl, FileName);
            // A segment without the attribute counts as initial, which is the standard's default.
            AnsiString state = segment.attribute("state") ? segment.attribute("state").value() : "initial";
            // The first reason found is kept. Only the first segment was read above, so a unit
            // with more of them is held back rather than imported in part.
            if (!segment)
                incoming.NotReady = "no segment";
            else if (!Applies(state))
                incoming.NotReady = "state " + state;
            else if (std::distance(unit.children("segment").begin(), unit.children("segment").end()) > 1)
                incoming.NotReady = "more than one segment";
            texts.push_back(incoming);
        }
    }
    return texts;
}

std::vector<TIncoming> ReadXliffFile(const AnsiString& FileName)
{
    return ReadXliffText(ReadInterchangeFile(FileName), FileName);
}
