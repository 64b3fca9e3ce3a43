/*
 * Checks how the component stores languages and texts in one list, where slot 0 is the design
 * language and a language's texts refer to it by ID. The tests add entries through the component
 * or directly through the fixture, then look at the list for order, null gaps and ownership of
 * icons. Later tests cover user strings: reading with fallback to the design language, expanding
 * `&Key&` references, and writing. The last one looks up translations by their design text.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Glotter.h"
#include "support/GlotterFixture.h"
#include "platform/graphics/Icon.h"
#include "platform/vcl/Forms.h"

namespace {

// The caller owns the returned icon until it is handed to a method that takes it over.
TIcon* SolidIcon(TRgba Colour)
{
    auto* icon = new TIcon;
    icon->SetRaster(TRasterImage(16, 16, Colour));
    return icon;
}

constexpr TRgba Red {255, 0, 0, 255};

class Store : public TGlotterFixture {
protected:
    // A user string is stored like a property text, with its key behind a '#' as the property
    // name.
    PLangText AddUserString(int ID, const AnsiString& Key, const AnsiString& Text)
    {
        return AddText(ID, "Glotter1", "#" + Key, Text);
    }

    // Gives "name=ID" in list order, so one comparison covers the names, the IDs and their
    // sequence. Null slots are skipped.
    std::vector<AnsiString> Languages() const
    {
        std::vector<AnsiString> names;
        for (PLangText p : List()) {
            if (p && p->Kind == rkLanguage) names.push_back(p->Text + "=" + std::to_string(p->LanguageID));
        }
        return names;
    }
    int TextCount(int ID) const
    {
        int count = 0;
        // The null test comes first because emptied slots stay in the list as null pointers. The
        // condition counts as 1 or 0.
        for (PLangText p : List())
            count += p && p->Kind != rkLanguage && p->LanguageID == ID;
        return count;
    }
    bool HasGap() const
    {
        for (PLangText p : List()) {
            if (!p) return true;
        }
        return false;
    }

};

} // namespace

TEST_F(Store, ANewComponentHoldsOnlyTheDesignLanguage)
{
    ASSERT_EQ(List().Count(), 1);
    PLangText first = List()[0];
    EXPECT_EQ(first->Kind, rkLanguage);
    EXPECT_EQ(first->LanguageID, 0);
    EXPECT_EQ(first->Text, "English");
    EXPECT_EQ(first->Icon, nullptr);
}

// -1 stands for "none" in both numbers: no language yet, and no line or item within the property.
TEST_F(Store, MakeNewGivesTheStoreDefaults)
{
    PLangText p = nullptr;
    G->MakeNew(p);
    EXPECT_EQ(p->LanguageID, -1);
    EXPECT_EQ(p->ObjectNr, -1);
    EXPECT_TRUE(p->ComponentName.empty() && p->PropName.empty() && p->Text.empty());
    EXPECT_EQ(p->Icon, nullptr);
    EXPECT_EQ(p->Instance, nullptr);
    EXPECT_EQ(p->PropInfo, nullptr);
    // The kind is set before disposal because disposing of a language entry acts on the listed
    // language of that name.
    p->Kind = rkProperty;
    G->DisposeLangText(p);
}

TEST_F(Store, AssignStringStopsAtAZeroByte)
{
    AnsiString field = "old";
    // The explicit length of 5 keeps the zero byte and "cd" in the argument; built from the bare
    // literal, the string would already end after "ab".
    TGlotter::AssignString(field, AnsiString("ab\0cd", 5));
    EXPECT_EQ(field, "ab");
}

TEST_F(Store, IDsOfDeletedLanguagesAreGivenOutAgain)
{
    ASSERT_TRUE(G->AddLanguage("Deutsch", nullptr));
    ASSERT_TRUE(G->AddLanguage("Dansk", nullptr));
    ASSERT_TRUE(G->AddLanguage("Svenska", nullptr));
    ASSERT_TRUE(G->DeleteLanguage("Dansk"));
    // The three languages got 1, 2 and 3, so deleting Dansk frees 2.
    EXPECT_EQ(G->GetNewLanguageID(), 2);
    ASSERT_TRUE(G->DeleteLanguage("Deutsch"));
    // With 1 and 2 both free, the lowest is taken. Norsk gets 1 but is appended after Svenska, so
    // list order does not follow the IDs.
    ASSERT_TRUE(G->AddLanguage("Norsk", nullptr));
    EXPECT_EQ(Languages(), (std::vector<AnsiString> {"English=0", "Svenska=3", "Norsk=1"}));
}

TEST_F(Store, AddLanguageRefusesEmptyDesignAndExistingNames)
{
    ASSERT_TRUE(G->AddLanguage("Deutsch", nullptr));
    for (const char* name : {"", "English", "Deutsch"}) {
        // The icon goes to the store either way; a refusal frees it.
        EXPECT_FALSE(G->AddLanguage(name, SolidIcon(Red))) << name;
    }
    EXPECT_EQ(Languages(), (std::vector<AnsiString> {"English=0", "Deutsch=1"}));
    // Language names are compared with regard to case, so this is a third language and not a
    // duplicate.
    EXPECT_TRUE(G->AddLanguage("deutsch", nullptr));
    EXPECT_EQ(List().Count(), 3);
}

TEST_F(Store, AddLanguageTakesTheIconOver)
{
    // `AddLanguage` stores this very pointer, so the test must not delete it. `AddIcon` differs:
    // it stores a copy.
    TIcon* icon = SolidIcon(Red);
    ASSERT_TRUE(G->AddLanguage("Deutsch", icon));
    EXPECT_EQ(List()[1]->Icon, icon);
}

TEST_F(Store, AddLanguageRefusesWhenNoIDIsFree)
{
    // The entries are added directly to use up the IDs 1 to 32767. Together with the design
    // language at 0 that makes 32768 entries.
    for (int id = 1; id <= 32767; ++id) {
        AddText(id, "", "", "L" + std::to_string(id), rkLanguage);
    }
    EXPECT_EQ(G->GetNewLanguageID(), -1);
    // The name is new and not empty, so the refusal comes from the lack of an ID; the list must
    // stay as it was.
    EXPECT_FALSE(G->AddLanguage("One too many", SolidIcon(Red)));
    EXPECT_EQ(List().Count(), 32768);
    EXPECT_EQ(G->FindLanguage("One too many", false), -1);
}

TEST_F(Store, TheDesignLanguageCannotBeDeletedOrEmptied)
{
    AddText(0, "Form1", "Caption", "Hello");
    // The design language is protected under its own name, and an empty name is refused as well.
    for (const char* name : {"English", ""}) {
        EXPECT_FALSE(G->DeleteLanguage(name)) << name;
        EXPECT_FALSE(G->EmptyLanguage(name)) << name;
    }
    EXPECT_FALSE(G->DeleteLanguage("Klingon"));
    EXPECT_FALSE(G->EmptyLanguage("Klingon"));
    EXPECT_EQ(List().Count(), 2);
    EXPECT_EQ(TextCount(0), 1);
}

TEST_F(Store, DeleteLanguageRemovesItsTextsAndClosesTheGaps)
{
    ASSERT_TRUE(G->AddLanguage("Deutsch", SolidIcon(Red)));
    ASSERT_TRUE(G->AddLanguage("Svenska", nullptr));
    AddText(0, "Form1", "Caption", "Hello");
    AddText(1, "Form1", "Caption", "Hallo");
    AddText(2, "Form1", "Caption", "Hej");
    AddUserString(1, "Bye", "Tschüss");
    EXPECT_TRUE(G->DeleteLanguage("Deutsch"));
    // Svenska keeps ID 2 although 1 is free again. Renumbering it would cut off its texts, which
    // refer to it by that number.
    EXPECT_EQ(Languages(), (std::vector<AnsiString> {"English=0", "Svenska=2"}));
    // Both the property text and the user string of the deleted language are gone, while the texts
    // of the other two languages stay.
    EXPECT_EQ(TextCount(1), 0);
    EXPECT_EQ(TextCount(0), 1);
    EXPECT_EQ(TextCount(2), 1);
    EXPECT_FALSE(HasGap());
}

TEST_F(Store, EmptyLanguageKeepsInvalidTextsAndLeavesTheGaps)
{
    ASSERT_TRUE(G->AddLanguage("Deutsch", nullptr));
    AddText(1, "Form1", "Caption", "Hallo");
    PLangText invalid = AddText(1, "Gone1", "Caption", "Weg", rkInvalid);
    // The slots are 0 English, 1 Deutsch, 2 the caption and 3 the invalid text. Emptying nulls
    // slot 2 without moving slot 3, so the count stays 4 and code walking the list must expect
    // null.
    EXPECT_TRUE(G->EmptyLanguage("Deutsch"));
    ASSERT_EQ(List().Count(), 4);
    EXPECT_EQ(List()[2], nullptr);
    EXPECT_EQ(List()[3], invalid);
    EXPECT_EQ(G->FindLanguage("Deutsch", true), 1);
}

TEST_F(Store, FindLanguageLooksAtLanguageEntriesOnly)
{
    // This text sits in slot 1 and reads like a language name, but its kind keeps `FindLanguage`
    // from taking it for one.
    AddText(0, "Form1", "Caption", "Deutsch");
    ASSERT_TRUE(G->AddLanguage("Deutsch", nullptr));
    // With false the answer is the position in the list, with true the language ID. Deutsch sits
    // in slot 2 and has ID 1, so the two cannot be mixed up here.
    EXPECT_EQ(G->FindLanguage("Deutsch", false), 2);
    EXPECT_EQ(G->FindLanguage("Deutsch", true), 1);
    EXPECT_EQ(G->FindLanguage("English", false), 0);
    EXPECT_EQ(G->FindLanguage("deutsch", false), -1);
    EXPECT_EQ(G->FindLanguage("Svenska", true), -1);
}

TEST_F(Store, FindLanguageGivesNoIDWithoutAParent)
{
    // Without a parent the position is still found, but the ID is answered with -1 even for the
    // design language.
    G->SetParent(nullptr);
    EXPECT_EQ(G->FindLanguage("English", false), 0);
    EXPECT_EQ(G->FindLanguage("English", true), -1);
}

TEST_F(Store, ClearLanguagesKeepsOnlySlotZero)
{
    ASSERT_TRUE(G->AddLanguage("Deutsch", SolidIcon(Red)));
    AddText(0, "Form1", "Caption", "Hello");
    AddText(1, "Form1", "Caption", "Hallo", rkInvalid);
    // The texts of the design language go too, and so do invalid ones; what stays is its language
    // entry.
    G->ClearLanguages();
    ASSERT_EQ(List().Count(), 1);
    EXPECT_EQ(List()[0]->Text, "English");
    G->ClearLanguages();
    EXPECT_EQ(List().Count(), 1);
}

TEST_F(Store, DeleteResourceIgnoresSlotZeroAndIndicesOutOfRange)
{
    AddText(0, "Form1", "Caption", "Hello");
    AddText(0, "Form1", "Hint", "Hi");
    // The list has slots 0 to 2, so 3 is the first index past its end.
    for (int index : {-1, 0, 3, 100})
        G->DeleteResource(index);
    EXPECT_EQ(List().Count(), 3);
    G->DeleteResource(1);
    // The first call leaves a null in slot 1 and shifts nothing. The repeat must accept the null
    // slot and must not touch the Hint in slot 2.
    G->DeleteResource(1);
    ASSERT_EQ(List().Count(), 3);
    EXPECT_EQ(List()[1], nullptr);
    EXPECT_EQ(List()[2]->PropName, "Hint");
}

TEST_F(Store, FindLangTextIgnoresTextAndRuntimeFields)
{
    AddText(0, "Form1", "Caption", "Hello");
    PLangText line = AddText(1, "ListBox1", "Items", "Zwei", rkProperty, 1);
    // The probe is a copy at another address, so it can be found only through its fields.
    TLangText probe = *line;
    probe.Text = "something else";
    probe.Instance = G;
    EXPECT_EQ(G->FindLangText(&probe), 2);
    struct Case {
        const char* what;
        void (*change)(TLangText&);
    };
    // Each case changes one of the five fields that identify an entry, and a single difference is
    // enough for -1. The component case shows that names are matched with regard to case.
    const Case cases[] = {
        {"kind", [](TLangText& p) { p.Kind = rkInvalid; }},
        {"language", [](TLangText& p) { p.LanguageID = 0; }},
        {"component", [](TLangText& p) { p.ComponentName = "listbox1"; }},
        {"property", [](TLangText& p) { p.PropName = "Item"; }},
        {"object number", [](TLangText& p) { p.ObjectNr = -1; }},
    };
    for (const Case& c : cases) {
        TLangText other = *line;
        c.change(other);
        EXPECT_EQ(G->FindLangText(&other), -1) << c.what;
    }
}

TEST_F(Store, ACopiedLanguageEntryHasAnIconOfItsOwn)
{
    ASSERT_TRUE(G->AddLanguage("Deutsch", SolidIcon(Red)));
    PLangText original = List()[1];
    PLangText copy = G->CopyLangText(original);
    EXPECT_EQ(copy->Kind, rkLanguage);
    EXPECT_EQ(copy->LanguageID, 1);
    EXPECT_EQ(copy->Text, "Deutsch");
    ASSERT_NE(copy->Icon, nullptr);
    EXPECT_NE(copy->Icon, original->Icon);
    EXPECT_EQ(copy->Icon->ToRaster(), original->Icon->ToRaster());
    // Disposing of the copy by name would empty the listed language; free it alone.
    delete copy->Icon;
    delete copy;
    // The copy's icon is freed by now, so reading the original also shows that the two icons do
    // not share their picture.
    EXPECT_EQ(original->Icon->ToRaster().Pixel(0, 0), Red);
}

TEST_F(Store, CopyLangTextCopiesEveryField)
{
    PLangText text = AddText(2, "ListBox1", "Items", "Drei", rkProperty, 2);
    text->Instance = G;
    PLangText copy = G->CopyLangText(text);
    // `TextKey` joins language ID, component, property and object number: 2, ListBox1, Items and
    // 2.
    EXPECT_EQ(TextKey(*copy), "2ListBox1Items2");
    EXPECT_EQ(copy->Text, "Drei");
    EXPECT_EQ(copy->Instance, G);
    EXPECT_NE(copy, text);
    // This copy is a property text, so the normal disposal can be used, unlike for a copied
    // language entry.
    G->DisposeLangText(copy);
}

TEST_F(Store, AddIconCopiesAndRemoveIconFrees)
{
    ASSERT_TRUE(G->AddLanguage("Deutsch", nullptr));
    TIcon* mine = SolidIcon(Red);
    EXPECT_FALSE(G->AddIcon("Deutsch", nullptr));
    // A refused call leaves the icon with the caller, which uses it again on the next call.
    EXPECT_FALSE(G->AddIcon("Klingon", mine));
    EXPECT_TRUE(G->AddIcon("Deutsch", mine));
    TIcon* stored = List()[1]->Icon;
    ASSERT_NE(stored, nullptr);
    EXPECT_NE(stored, mine);
    EXPECT_EQ(stored->ToRaster(), mine->ToRaster());
    // The store has its own copy, so the caller still has to free the icon it passed in.
    delete mine;
    EXPECT_TRUE(G->RemoveIcon("Deutsch"));
    EXPECT_EQ(List()[1]->Icon, nullptr);
    // Removing an icon that is not there counts as success; only an unknown language gives false.
    EXPECT_TRUE(G->RemoveIcon("Deutsch"));
    EXPECT_FALSE(G->RemoveIcon("Klingon"));
}

TEST_F(Store, IconsFollowTheListedLanguage)
{
    ASSERT_TRUE(G->AddLanguage("Deutsch", nullptr));
    // The language must be among the items before its icon can be asked for by item index.
    G->UpdateList(false);
    const int item = G->Items()->IndexOf("Deutsch");
    ASSERT_NE(item, -1);
    TIcon* mine = SolidIcon(Red);
    ASSERT_TRUE(G->AddIcon("Deutsch", mine));
    delete mine;
    ASSERT_NE(G->GetIcon(item), nullptr);
    EXPECT_EQ(G->GetIcon(item)->ToRaster().Pixel(0, 0), Red);
    // The item shows an icon object of its own, so a change to the language's icon has to be
    // carried over to it, as the removal below checks.
    EXPECT_NE(G->GetIcon(item), List()[1]->Icon);
    ASSERT_TRUE(G->RemoveIcon("Deutsch"));
    EXPECT_EQ(G->GetIcon(item), nullptr);
}

TEST_F(Store, NoListedItemKeepsADeletedLanguage)
{
    ASSERT_TRUE(G->AddLanguage("Deutsch", nullptr));
    ASSERT_TRUE(G->AddLanguage("Svenska", nullptr));
    G->UpdateList(false);
    // The language about to be deleted is the selected one, so the selection would point to a
    // freed entry if deletion did not reset it.
    G->SetItemIndex(G->Items()->IndexOf("Deutsch"));
    ASSERT_TRUE(G->DeleteLanguage("Deutsch"));
    EXPECT_EQ(G->SelectedLanguage(), nullptr);
    // With no language selected, this write goes to the current language instead of the deleted
    // one.
    G->SetString("Key", "value");
    G->ClearLanguages();
    // The list is not rebuilt yet, so stale items may remain, but their language must be null or
    // the surviving slot 0. `UpdateList` then leaves a single item.
    for (int i = 0; i < G->Items()->Count(); ++i)
        EXPECT_TRUE(G->ItemLanguage(i) == nullptr || G->ItemLanguage(i) == List()[0]) << i;
    G->UpdateList(false);
    EXPECT_EQ(G->Items()->Count(), 1);
}

TEST_F(Store, GetStringFallsBackToTheDesignLanguage)
{
    ASSERT_TRUE(G->AddLanguage("Deutsch", nullptr));
    AddUserString(0, "Both", "Yes");
    AddUserString(1, "Both", "Ja");
    AddUserString(0, "DesignOnly", "Only English");
    AddUserString(0, "EmptyHere", "Fallback");
    AddUserString(1, "EmptyHere", "");
    AddText(1, "Form1", "#Stray", "not a user string", rkInvalid);
    // English is current until this call, so without it the German texts would not be looked at.
    G->Translate("Deutsch", false);
    ASSERT_EQ(G->CurrentLanguage(), "Deutsch");
    struct Case {
        const char* key;
        const char* text;
    };
    // An empty text counts as missing and falls back as well. A key found nowhere gives an empty
    // string, and so do an invalid entry and a key in the wrong case.
    const Case cases[] = {
        {"Both", "Ja"},
        {"DesignOnly", "Only English"},
        {"EmptyHere", "Fallback"},
        {"Missing", ""},
        {"Stray", ""},
        {"both", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(G->GetString(c.key), c.text) << c.key;
        EXPECT_EQ(G->GetPlainString(c.key), c.text) << c.key;
    }
}

TEST_F(Store, GetStringMatchesTheKeyWhateverTheComponentName)
{
    // The lookup goes by the property name "#Key"; the component part of the entry does not have
    // to be the component's own name.
    AddText(0, "SomeOtherName", "#Key", "found");
    EXPECT_EQ(G->GetString("Key"), "found");
}

TEST_F(Store, GetPlainStringDoesNotExpand)
{
    AddUserString(0, "Greeting", "Hello");
    AddUserString(0, "Welcome", "&Greeting&, world");
    EXPECT_EQ(G->GetPlainString("Welcome"), "&Greeting&, world");
    EXPECT_EQ(G->GetString("Welcome"), "Hello, world");
}

TEST_F(Store, GetSubStringExpandsReferences)
{
    AddUserString(0, "Greeting", "Hello");
    AddUserString(0, "Outer", "<&Greeting&>");
    // 255 characters is the longest key that is expanded. With one more, the reference stays as
    // written even though a string with that key exists.
    const AnsiString longKey(255, 'k');
    AddUserString(0, longKey, "long");
    AddUserString(0, longKey + "k", "too long");
    struct Case {
        AnsiString text;
        AnsiString expanded;
    };
    // An ampersand alone may mark a shortcut letter, so text is replaced only between two of them
    // with a name in between. In "A&B&C" the unknown key B vanishes and leaves "AC", whereas
    // "&Open &" has a blank in the name and stays. Expansion is nested: Outer gives "<&Greeting&>"
    // and then "<Hello>".
    const Case cases[] = {
        {"&&", "&&"},
        {"&File", "&File"},
        {"Save &As", "Save &As"},
        {"&Greeting&!", "Hello!"},
        {"&Greeting&, world", "Hello, world"},
        {"A&B&C", "AC"},
        {"&Open && close", "&Open && close"},
        {"&Greeting& &Open &", "Hello &Open &"},
        {"[&Outer&]", "[<Hello>]"},
        {"&" + longKey + "&", "long"},
        {"&" + longKey + "k&", "&" + longKey + "k&"},
        {"&", "&"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(G->GetSubString(c.text), c.expanded) << c.text;
}

TEST_F(Store, SelfReferringUserStringsStayUnexpanded)
{
    AddUserString(0, "Greeting", "Hello");
    AddUserString(0, "Loop", "x&Loop&");
    AddUserString(0, "Ping", "a&Pong&");
    AddUserString(0, "Pong", "b&Ping&");
    // Two references to itself would double the work at each level, so the expansion must give up
    // at once when the limit is met and not follow the second branch too.
    AddUserString(0, "Twice", "&Twice&&Twice&");
    struct Case {
        const char* text;
        const char* expanded;
    };
    // When the limit is met, the outermost reference stays as written, with no half-expanded text
    // such as "xx&Loop&". Other references in the same text are still expanded, as Greeting is.
    const Case cases[] = {
        {"&Loop&", "&Loop&"},
        {"[&Ping&]", "[&Ping&]"},
        {"&Greeting& and &Twice&", "Hello and &Twice&"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(G->GetSubString(c.text), c.expanded) << c.text;
    EXPECT_EQ(G->GetString("Pong"), "b&Ping&");
    // The limit does not outlast the call that met it.
    EXPECT_EQ(G->GetSubString("&Greeting&!"), "Hello!");
}

TEST_F(Store, NestingEndsAfterThirtyTwoLevels)
{
    // Builds a chain in which each string refers to the next and the last one reads "end". With
    // depth 3 the texts are "&A2&", "&A3&" and "end".
    auto chain = [&](const AnsiString& prefix, int depth) {
        for (int i = 1; i < depth; ++i)
            AddUserString(0, prefix + std::to_string(i), "&" + prefix + std::to_string(i + 1) + "&");
        AddUserString(0, prefix + std::to_string(depth), "end");
    };
    // `&A1&` reaches A32 on level 32 and is expanded. `&B1&` would need level 33, so the whole
    // reference is left in place.
    chain("A", 32);
    chain("B", 33);
    EXPECT_EQ(G->GetSubString("&A1&"), "end");
    EXPECT_EQ(G->GetSubString("&B1&"), "&B1&");
}

TEST_F(Store, SetStringWritesInTheSelectedLanguage)
{
    ASSERT_TRUE(G->AddLanguage("Deutsch", nullptr));
    G->UpdateList(false);
    // The selection alone decides the language here; English is still the current one.
    G->SetItemIndex(G->Items()->IndexOf("Deutsch"));
    G->SetString("Bye", "Tschüss");
    ASSERT_EQ(List().Count(), 3);
    PLangText added = List()[2];
    EXPECT_EQ(added->Kind, rkProperty);
    EXPECT_EQ(TextKey(*added), "1Glotter1#Bye-1");
    EXPECT_EQ(added->Text, "Tschüss");
    EXPECT_EQ(added->Instance, G);

    // An existing key is changed in its own entry, so the count stays and the pointer taken above
    // remains valid.
    G->SetString("Bye", "Auf Wiedersehen");
    EXPECT_EQ(List().Count(), 3);
    EXPECT_EQ(added->Text, "Auf Wiedersehen");

    // An empty text deletes the entry and closes its gap. The pointer `added` must not be used
    // after this.
    G->SetString("Bye", "");
    EXPECT_EQ(List().Count(), 2);
    EXPECT_FALSE(HasGap());

    // Neither call may add an entry: there is nothing to delete under the first key, and the
    // second has no key at all.
    G->SetString("Missing", "");
    G->SetString("", "value");
    EXPECT_EQ(List().Count(), 2);
}

TEST_F(Store, SetStringWithoutASelectionUsesTheCurrentLanguage)
{
    ASSERT_TRUE(G->AddLanguage("Deutsch", nullptr));
    G->SetString("Design", "English text");
    G->Translate("Deutsch", false);
    ASSERT_EQ(G->CurrentLanguage(), "Deutsch");
    // `Translate` selects the language it switches to, so the selection is cleared to make the
    // current language the one that counts.
    G->SetItemIndex(-1);
    G->SetString("Current", "Deutscher Text");
    EXPECT_EQ(TextKey(*List()[2]), "0Glotter1#Design-1");
    EXPECT_EQ(TextKey(*List()[3]), "1Glotter1#Current-1");
}

TEST_F(Store, GetTranslationTranslatesDesignTexts)
{
    ASSERT_TRUE(G->AddLanguage("Deutsch", nullptr));
    ASSERT_TRUE(G->AddLanguage("Svenska", nullptr));
    AddText(0, "Button1", "Caption", "&Open");
    AddText(0, "Button2", "Caption", "Op&en");
    AddText(2, "Button1", "Caption", "&Öppna");
    AddText(1, "Button2", "Caption", "Ö&ffnen");
    AddText(1, "Button3", "Caption", "Schließen", rkInvalid);
    AddText(0, "Button3", "Caption", "Close", rkInvalid);
    struct Case {
        const char* text;
        const char* language;
        const char* translation;
    };
    // Texts are compared without ampersands and without regard to case, so "open" matches "&Open".
    // The result keeps the ampersand of the translation. Invalid entries do not take part, which
    // is why "Close" gives nothing.
    const Case cases[] = {
        {"open", "Svenska", "&Öppna"},
        // The first match has no German counterpart; the search goes on to the next.
        {"&Open", "Deutsch", "Ö&ffnen"},
        {"Close", "Deutsch", ""},
        {"Open", "Klingon", ""},
        {"Save", "Deutsch", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(G->GetTranslation(c.text, c.language), c.translation) << c.text << " " << c.language;
}
