/*
 * Turns a catalog into TS XML and TS XML back into incoming texts, with a pugixml tree in between.
 * Both directions use the same key: the section is a context's name and the slot's label a
 * message's comment, and reading joins them as section|label. Element texts pass through
 * SetElementText and ElementText, which convert between the ANSI code page and UTF-8. SaveXml
 * writes control characters with the same TsControl that reading expects.
 */
#include "apps/glotter/TsFormat.h"

#include "apps/glotter/XmlText.h"
#include "platform/rtl/CodePage.h"

namespace {

// Qt writes a character that XML cannot hold as <byte value="x1"/>.
const TControlElement TsControl {"byte", "value", false};

AnsiString Utf8(const AnsiString& Text) { return AnsiToUtf8(Text); }

void AddMessage(pugi::xml_node Context, const TSlotMessage& Slot)
{
    pugi::xml_node message = Context.append_child("message");
    SetElementText(message.append_child("source"), Slot.DesignText);
    SetElementText(message.append_child("comment"), Slot.Label);
    SetElementText(message.append_child("extracomment"), Slot.Comment());
    pugi::xml_node translation = message.append_child("translation");
    // An empty text counts as untranslated, so it goes out as unfinished and comes back as not
    // ready.
    if (!Slot.Translated || Slot.Text.empty()) translation.append_attribute("type") = "unfinished";
    SetElementText(translation, Slot.Text);
}

} // namespace

AnsiString WriteTs(const TCatalog& Catalog)
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    // A bare document type, which ParseXmlText lets through when the file is read back.
    document.append_child(pugi::node_doctype).set_value("TS");
    pugi::xml_node ts = document.append_child("TS");
    ts.append_attribute("version") = "2.1";
    if (!Catalog.Tag.empty()) ts.append_attribute("language") = Utf8(Catalog.Tag).c_str();
    ts.append_attribute("sourcelanguage") = Utf8(Catalog.DesignTag).c_str();
    pugi::xml_node context;
    AnsiString section;
    for (const TSlotMessage& slot : Catalog.Messages) {
        // Only neighbouring slots share a context: sections A, A, B, A give three. Testing context
        // itself opens the first one even when its section name is empty.
        if (!context || slot.Section != section) {
            section = slot.Section;
            context = ts.append_child("context");
            SetElementText(context.append_child("name"), section);
        }
        AddMessage(context, slot);
    }
    return SaveXml(document, TsControl);
}

std::vector<TIncoming> ReadTsText(const AnsiString& Text, const AnsiString& FileName)
{
    auto document = ParseXmlText(Text, FileName);
    pugi::xml_node ts = document->child("TS");
    if (!ts) throw EToolError(FileName + " is no TS file: it has no <TS> element");
    std::vector<TIncoming> texts;
    for (pugi::xml_node context : ts.children("context")) {
        AnsiString section = ElementText(context.child("name"), TsControl, FileName);
        for (pugi::xml_node message : context.children("message")) {
            pugi::xml_node translation = message.child("translation");
            TIncoming incoming;
            incoming.Context = section + "|" + ElementText(message.child("comment"), TsControl, FileName);
            incoming.DesignText = ElementText(message.child("source"), TsControl, FileName);
            AnsiString type = translation.attribute("type").value();
            // A missing element is a null node, which pugixml reads as empty, so nothing here
            // fails on it. The plural test comes last and replaces an earlier reason; its
            // translation is not read, because ElementText throws on elements inside a text.
            if (!translation)
                incoming.NotReady = "no translation";
            else if (type == "unfinished" || type == "obsolete" || type == "vanished")
                incoming.NotReady = type;
            // Its translation holds <numerusform> elements, which are not read.
            if (message.attribute("numerus").as_bool())
                incoming.NotReady = "a plural message, which no slot holds";
            else
                incoming.Text = ElementText(translation, TsControl, FileName);
            // A text that is not ready is passed on too, with the reason in NotReady.
            texts.push_back(incoming);
        }
    }
    return texts;
}

std::vector<TIncoming> ReadTsFile(const AnsiString& FileName)
{
    return ReadTsText(ReadInterchangeFile(FileName), FileName);
}
