// glotter xliff export|import: XLIFF 2.0 files in the core namespace, and the bad
// XML that a translator's file may be (for TS as for XLIFF: one reader).
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "InterchangeFixture.h"

namespace {

class GlotterXliff : public InterchangeTest { };

// Every element and attribute is XLIFF 2.0 core, or xml:space.
void ExpectCoreOnly(pugi::xml_node Node)
{
    // pugixml does not resolve namespaces and leaves prefixes in the names. A colon therefore
    // betrays a foreign namespace, and an xmlns:prefix declaration fails here too.
    for (pugi::xml_attribute attribute : Node.attributes()) {
        std::string name = attribute.name();
        EXPECT_TRUE(name.find(':') == std::string::npos || name == "xml:space") << name;
        // A default namespace may be declared again at any depth, so its value is checked on each
        // element and not just on the root.
        if (name == "xmlns") {
            EXPECT_STREQ(attribute.value(), "urn:oasis:names:tc:xliff:document:2.0");
        }
    }
    // Text nodes have no name to check and are passed over; elements are followed down
    // recursively.
    for (pugi::xml_node child : Node.children())
        if (child.type() == pugi::node_element) {
            EXPECT_EQ(std::string(child.name()).find(':'), std::string::npos) << child.name();
            ExpectCoreOnly(child);
        }
}

TEST_F(GlotterXliff, ExportedFileIsWellFormedCoreXliff)
{
    ImportHardTexts();
    ASSERT_EQ(Run({"xliff", "export", "Note.dfm", "--language", "Deutsch", "-o", "de.xlf"}).Status, 0);
    std::string xliff = Read("de.xlf");
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(xliff.c_str())) << xliff;
    pugi::xml_node root = document.child("xliff");
    EXPECT_STREQ(root.attribute("version").value(), "2.0");
    EXPECT_STREQ(root.attribute("srcLang").value(), "en");
    EXPECT_STREQ(root.attribute("trgLang").value(), "de");
    // pugixml's default parsing drops the XML declaration and comments, so the root is the first
    // node even when a declaration precedes it.
    EXPECT_EQ(document.first_child(), root);
    EXPECT_FALSE(root.next_sibling());
    ExpectCoreOnly(root);
    pugi::xml_node file = root.child("file");
    EXPECT_STREQ(file.attribute("original").value(), "TNoteFormGlotter1");
    // A unit id may not contain brackets, so they appear as their hexadecimal codes: [ becomes _5B
    // and ] becomes _5D, while name keeps the label itself. This slot has an empty source text and
    // is still exported, with its translation.
    EXPECT_NE(xliff.find("<unit id=\"ListBox1.Items_5B1_5D\" name=\"ListBox1.Items[1]\">\n"
                         "      <notes>\n        <note>TListBox, list line or item</note>\n      </notes>\n"
                         "      <segment state=\"translated\">\n"
                         "        <source xml:space=\"preserve\" />\n"
                         "        <target xml:space=\"preserve\">Ärger über Öl: ß</target>"),
        std::string::npos)
        << xliff;
}

TEST_F(GlotterXliff, OnlyTranslatedAndLaterStatesAreApplied)
{
    std::string units;
    // One unit for each state, told apart by the state's first letter: initial goes to Items[0],
    // translated to Items[1], whose source is empty, reviewed to Items[2], and final to Items[x],
    // which is no slot. The target is the state's own name, so a later export shows which unit
    // reached which slot.
    for (const char* state : {"initial", "translated", "reviewed", "final"})
        units += std::string("<unit id=\"u") + state + "\" name=\"ListBox1.Items["
            + (state[0] == 'i'        ? "0"
                    : state[0] == 't' ? "1"
                    : state[0] == 'r' ? "2"
                                      : "x")
            + "]\"><segment state=\"" + state + "\"><source>"
            + (state[0] == 'i'        ? "one"
                    : state[0] == 't' ? ""
                                      : "three")
            + "</source><target>" + state + "</target></segment></unit>\n";
    Write("de.xlf",
        "<xliff xmlns=\"urn:oasis:names:tc:xliff:document:2.0\" version=\"2.0\" srcLang=\"en\" "
        "trgLang=\"de\">\n"
        "<file id=\"f\" original=\"TNoteFormGlotter1\">\n"
            + units + "</file></xliff>\n");
    TToolRun imported = Run({"xliff", "import", "de.xlf", "Note.dfm", "--language", "Deutsch", "--json"});
    ASSERT_EQ(imported.Status, 0) << imported.Err;
    // Translated and reviewed make the two applied units. Initial is turned down for its state;
    // final gets past that test and is turned down for its name.
    EXPECT_EQ(imported.Json()["applied"], 2) << imported.Out;
    EXPECT_EQ(imported.Json()["skipped"], TJson::parse(R"([
        {"label": "TNoteFormGlotter1|ListBox1.Items[0]", "reason": "state initial"},
        {"label": "TNoteFormGlotter1|ListBox1.Items[x]", "reason": "no such slot in Note.dfm"}])"));
    ASSERT_EQ(Run({"po", "export", "Note.dfm", "--language", "Deutsch", "-o", "de.po"}).Status, 0);
    std::string po = Read("de.po");
    // Items[1] has an empty source, so its entry has an empty msgid like the PO header; the msgstr
    // that follows directly tells the two apart.
    EXPECT_NE(po.find("msgid \"\"\nmsgstr \"translated\""), std::string::npos) << po;
    EXPECT_NE(po.find("msgid \"three\"\nmsgstr \"reviewed\""), std::string::npos) << po;
}

// Neither a billion laughs nor an external entity is ever expanded: the file is
// refused with the place of its fault, and nothing of it applied.
TEST_F(GlotterXliff, BadXmlAppliesNothingAndSaysWhere)
{
    const std::string head
        = "<xliff xmlns=\"urn:oasis:names:tc:xliff:document:2.0\" version=\"2.0\" srcLang=\"en\">\n";
    // The unit is valid and final, so it would be applied if the reader kept the good part of a
    // bad file.
    const std::string unit
        = "<file id=\"f\" original=\"TNoteFormGlotter1\"><unit id=\"u\" name=\"ListBox1.Items[0]\">"
          "<segment state=\"final\"><source>one</source><target>Eins</target></segment></unit>";
    std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n";
    // Each entity is ten times the one before: lol1 holds ten &lol;, lol2 ten &lol1;, and so on,
    // so &lol9; would stand for a thousand million copies. The first round has no number to refer
    // to, hence the case for i > 1.
    for (int i = 1; i < 10; ++i) {
        std::string previous = "&lol" + (i > 1 ? std::to_string(i - 1) : std::string()) + ";";
        std::string tenfold;
        for (int k = 0; k < 10; ++k)
            tenfold += previous;
        laughs += " <!ENTITY lol" + std::to_string(i) + " \"" + tenfold + "\">\n";
    }
    struct TCase {
        const char* Name;
        std::string Text;
        const char* Expected;
    };
    // Where a document type is refused, the place is that of its DOCTYPE: 2:1 after an XML
    // declaration line, 1:1 when it comes first. The last two cases are well-formed XML and are
    // refused for their content, so their messages carry the file name without a place. The final
    // one cuts the unit just before "Eins", which leaves the target open for the <b> element.
    const TCase cases[] = {
        {"not well-formed", head + unit + "\n</file>\n<oops></xliff>\n",
            "bad.xlf:4:9: Start-end tags mismatch"},
        {"billion laughs", laughs + "]>\n" + head + unit + "&lol9;</file></xliff>\n",
            "bad.xlf:2:1: the document type declares entities or names an external file, which are never "
            "read"},
        {"external entity",
            "<!DOCTYPE x [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>\n" + head + unit
                + "&secret;</file></xliff>",
            "bad.xlf:1:1: the document type declares entities"},
        {"external document type",
            "<!DOCTYPE xliff SYSTEM \"http://example.invalid/x.dtd\">\n" + head + unit + "</file></xliff>",
            "bad.xlf:1:1: the document type declares entities"},
        {"another version", "<xliff xmlns=\"urn:oasis:names:tc:xliff:document:2.0\" version=\"1.2\"/>",
            "bad.xlf is XLIFF 1.2, not 2.0"},
        {"an element in a text",
            head + unit.substr(0, unit.find("Eins")) + "<b>Eins</b></target></segment></unit></file></xliff>",
            "bad.xlf: <target> holds an element <b>"},
    };
    // The form file is compared as a whole after each case, so a partial import shows up under the
    // name of the case that caused it.
    std::string before = Read("Note.dfm");
    for (const TCase& bad : cases) {
        SCOPED_TRACE(bad.Name);
        Write("bad.xlf", bad.Text);
        TToolRun imported = Run({"xliff", "import", "bad.xlf", "Note.dfm", "--language", "Deutsch"});
        EXPECT_EQ(imported.Status, 1);
        EXPECT_NE(imported.Err.find(bad.Expected), std::string::npos) << imported.Err;
        EXPECT_EQ(Read("Note.dfm"), before);
    }
    // The same refusal is expected when the file comes in through the TS command.
    Write("bad.ts",
        "<!DOCTYPE TS [<!ENTITY x SYSTEM \"/etc/passwd\">]><TS><context><name>&x;</name></context></TS>");
    TToolRun ts = Run({"ts", "import", "bad.ts", "Note.dfm", "--language", "Deutsch"});
    EXPECT_EQ(ts.Status, 1);
    EXPECT_NE(ts.Err.find("bad.ts:1:1: the document type declares entities"), std::string::npos) << ts.Err;
}

} // namespace
