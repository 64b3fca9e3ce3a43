/*
 * Gives each interchange test a folder of its own in which Note.dfm already carries its
 * translations. SetUp writes the form and the texts as separate files and lets the embed command
 * join them, so the tests start from data the tool itself made. A test that needs difficult texts
 * then calls ImportHardTexts, which replaces some of the German ones through a PO import. The
 * form, the texts and the PO entries refer to each other by component, property and English text,
 * so a change to one of them usually needs the same change in the others.
 */
#pragma once
// A form file whose TGlotter keeps German texts for every kind of slot in its
// LanguagesData, and the PO text that gives those slots texts that are hard to
// carry: blanks at both ends, quotes, backslashes, tabs, accelerators, references,
// non-ASCII letters, line breaks.
#include <gtest/gtest.h>

#include "ToolRun.h"

// The texts here are the English ones, and the msgid lines in HardTexts must match them exactly.
// In a form file #9 stands for a tab, so the button's caption ends in "now", a tab and "tab". The
// empty second list item is deliberate, as it leads to an entry whose msgid is empty.
const char* const NoteForm = "object NoteForm: TNoteForm\n"
                             "  Caption = ' lead and trail '\n"
                             "  object SaveButton: TButton\n"
                             "    Caption = '&Save \"it\" \\ now'#9'tab'\n"
                             "    Hint = 'Save &Name& now'\n"
                             "  end\n"
                             "  object ListBox1: TListBox\n"
                             "    Items.Strings = (\n"
                             "      'one'\n"
                             "      ''\n"
                             "      'three')\n"
                             "  end\n"
                             "  object Label1: TLabel\n"
                             "    Caption = 'Size: %d'\n"
                             "    Font.Name = 'Arial'\n"
                             "  end\n"
                             "  object Glotter1: TGlotter\n"
                             "    Left = 8\n"
                             "  end\n"
                             "end\n";

// English has only the greeting here, since its other texts stand in the form itself, while the
// greeting is no property of any component there. List items are numbered from 0, so Items%1 is
// the empty item, which the PO text writes as Items[1].
const char* const NoteTexts = "[TNoteFormGlotter1.English]\n"
                              "Glotter1.#Greeting=Hello\n"
                              "[TNoteFormGlotter1.Deutsch]\n"
                              "TNoteForm.Caption=Notizen\n"
                              "SaveButton.Caption=Speichern\n"
                              "SaveButton.Hint=Jetzt speichern\n"
                              "ListBox1.Items%0=eins\n"
                              "ListBox1.Items%1=zwei\n"
                              "ListBox1.Items%2=drei\n"
                              "Label1.Caption=Größe: %d\n"
                              "Label1.Font%3=Arial\n"
                              "Glotter1.#Greeting=Hallo\n";

// Every German text replaced by one that is hard to carry.
const char* const HardTexts = "msgid \"\"\n"
                              "msgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                              "\n"
                              "msgctxt \"TNoteFormGlotter1|#Greeting\"\n"
                              "msgid \"Hello\"\n"
                              "msgstr \"Hallo\\r\\n&Name& \\\"Welt\\\"\"\n"
                              "\n"
                              "msgctxt \"TNoteFormGlotter1|TNoteForm.Caption\"\n"
                              "msgid \" lead and trail \"\n"
                              "msgstr \"  Notizen\\t \"\n"
                              "\n"
                              "msgctxt \"TNoteFormGlotter1|SaveButton.Caption\"\n"
                              "msgid \"&Save \\\"it\\\" \\\\ now\\ttab\"\n"
                              "msgstr \"&Speichern \\\"es\\\" \\\\ jetzt\\tTab\"\n"
                              "\n"
                              "msgctxt \"TNoteFormGlotter1|SaveButton.Hint\"\n"
                              "msgid \"Save &Name& now\"\n"
                              "msgstr \"&Name& jetzt speichern <b>&amp;</b> ]]>\"\n"
                              "\n"
                              "msgctxt \"TNoteFormGlotter1|ListBox1.Items[1]\"\n"
                              "msgid \"\"\n"
                              "msgstr \"Ärger über Öl: ß\"\n"
                              "\n"
                              "msgctxt \"TNoteFormGlotter1|Label1.Caption\"\n"
                              "msgid \"Size: %d\"\n"
                              "msgstr \"Größe: %d \"\n";

class InterchangeTest : public testing::Test {
protected:
    // Uses ASSERT because GoogleTest skips the test body after a fatal failure in SetUp, so no
    // test runs on a form without its texts.
    void SetUp() override
    {
        Write("Note.dfm", NoteForm);
        Write("Note.txt", NoteTexts);
        TToolRun embedded = Run({"embed", "Note.dfm", "Note.txt"});
        ASSERT_EQ(embedded.Status, 0) << embedded.Err;
    }

    // Note.dfm with the hard texts in German.
    void ImportHardTexts()
    {
        // Relies on the German texts that SetUp embedded. A failed ASSERT leaves only this helper,
        // so a test that must not go on has to check HasFatalFailure after the call.
        Write("hard.po", HardTexts);
        TToolRun imported = Run({"po", "import", "hard.po", "Note.dfm", "--language", "Deutsch", "--json"});
        ASSERT_EQ(imported.Status, 0) << imported.Err;
        // HardTexts has six entries after its header: the greeting, three captions and hints of
        // the form and its button, one list item and the label. List items 0 and 2 and the font
        // have none and do not count.
        ASSERT_EQ(imported.Json()["applied"], 6) << imported.Out;
    }

    std::string Read(const std::string& Name) const { return ReadWholeFile(FDir.File(Name)); }
    void Write(const std::string& Name, const std::string& Bytes) const
    {
        WriteWholeFile(FDir.File(Name), Bytes);
    }
    TToolRun Run(const std::vector<std::string>& Args) const { return FDir.Run(Args); }
    // For programs other than the tool, run on the same folder so that they find the files the
    // tool wrote.
    TToolRun RunIn(const std::string& Program, const std::vector<std::string>& Args) const
    {
        return RunProgram(Program, Args, FDir.Path());
    }

    // GoogleTest makes a new fixture object for each test, so every test gets a fresh folder and
    // none sees the files of another.
    TExamplesDir FDir;
};
