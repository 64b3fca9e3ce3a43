/*
 * Checks TStringList: strings with attached objects, lookup, sorting, change events, ownership,
 * and conversion to and from plain text, comma text, name=value lines, files and streams. Strings
 * are compared as a whole through Lines, and objects by pointer. Attached objects are either
 * integers dressed up as pointers or TCounted instances whose live count shows when they are
 * freed. Edits in a test build on one another, so their order matters.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/classes/Streams.h"
#include "platform/classes/Strings.h"
#include "support/StringsLines.h"
#include "support/TempDir.h"

namespace {

// An object that counts how many of its kind are alive.
class TCounted : public TObject {
public:
    // Takes the counter by reference, so the caller's variable must outlive the object.
    explicit TCounted(int& alive)
        : FAlive(alive)
    {
        ++FAlive;
    }
    ~TCounted() override { --FAlive; }

private:
    int& FAlive;
};

// Makes a recognisable pointer that points to no object. It may be stored and compared but not
// dereferenced, so it must not go into a list that owns its objects.
TObject* Tag(intptr_t value) { return reinterpret_cast<TObject*>(value); }

// Checks both the exception type and its exact message. A call that returns normally counts as a
// failure.
void ExpectError(const std::function<void()>& call, const AnsiString& message)
{
    try {
        call();
        ADD_FAILURE() << "no EStringListError, expected: " << message;
    } catch (const EStringListError& error) {
        EXPECT_EQ(error.Message(), message);
    }
}

} // namespace

TEST(StringList, ObjectsTravelWithTheirStrings)
{
    TStringList list;
    list.AddObject("one", Tag(1));
    list.AddObject("two", Tag(2));
    list.Add("three");
    // After the insert the list is zero, one, two, three. The exchange gives zero, two, one,
    // three, the move gives three, zero, two, one, and the deletion removes zero.
    list.InsertObject(0, "zero", Tag(10));
    list.Exchange(1, 2);
    list.Move(3, 0);
    list.Delete(1);

    EXPECT_EQ(Lines(list), (std::vector<AnsiString> {"three", "two", "one"}));
    EXPECT_EQ(list.Objects(0), nullptr);
    EXPECT_EQ(list.Objects(1), Tag(2));
    EXPECT_EQ(list.Objects(2), Tag(1));
    EXPECT_EQ(list.IndexOfObject(Tag(1)), 2);
    EXPECT_EQ(list.IndexOfObject(Tag(10)), -1);

    // String and object of a slot are set independently: the later Put keeps the object.
    list.PutObject(0, Tag(3));
    list.Put(0, "THREE");
    EXPECT_EQ(list.Objects(0), Tag(3));
    EXPECT_EQ(list[0], "THREE");
}

TEST(StringList, IndexOfIgnoresCaseUnlessCaseSensitive)
{
    TStringList list;
    // The capital and small umlaut differ in their second UTF-8 byte, so folding only ASCII
    // letters would not match them.
    list.SetText("Alpha\n\xC3\x84rger\nbeta\n");
    EXPECT_EQ(list.IndexOf("ALPHA"), 0);
    EXPECT_EQ(list.IndexOf("\xC3\xA4RGER"), 1); // "äRGER" finds "Ärger"
    EXPECT_EQ(list.IndexOf("gamma"), -1);

    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf("ALPHA"), -1);
    EXPECT_EQ(list.IndexOf("Alpha"), 0);
}

TEST(StringList, IndexErrorsNameTheIndex)
{
    TStringList list;
    list.SetCommaText("a,b,c");
    ExpectError([&] { list.Strings(5); }, "List index out of bounds (5)");
    ExpectError([&] { list.Objects(3); }, "List index out of bounds (3)");
    ExpectError([&] { list.Put(-1, "x"); }, "List index out of bounds (-1)");
    ExpectError([&] { list.PutObject(3, nullptr); }, "List index out of bounds (3)");
    ExpectError([&] { list.Delete(3); }, "List index out of bounds (3)");
    ExpectError([&] { list.Insert(4, "x"); }, "List index out of bounds (4)");
    // Of the two indices the message names the one that is out of range.
    ExpectError([&] { list.Exchange(0, 7); }, "List index out of bounds (7)");
    EXPECT_EQ(Lines(list), (std::vector<AnsiString> {"a", "b", "c"}));
}

TEST(StringList, SortedListKeepsOrderAndHandlesDuplicates)
{
    struct Case {
        TDuplicates duplicates;
        int count; // after adding "b" a second time
    };
    for (Case c : {Case {dupIgnore, 3}, Case {dupAccept, 4}}) {
        TStringList list;
        list.SetSorted(true);
        list.SetDuplicates(c.duplicates);
        list.AddObject("c", Tag(1));
        list.AddObject("B", Tag(2));
        list.AddObject("a", Tag(3));
        // Both modes return 1 for "b", which equals "B" when case is ignored. dupIgnore gives the
        // place of the existing string, dupAccept inserts a new one there.
        EXPECT_EQ(list.AddObject("b", Tag(4)), 1);
        EXPECT_EQ(list.Count(), c.count);
        EXPECT_EQ(list[0], "a");
        // "c" stays last, at index 2 or 3, and still has its object.
        EXPECT_EQ(list.Objects(list.Count() - 1), Tag(1));
    }

    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(dupError);
    list.Add("x");
    // The duplicate check ignores case as well, so "X" collides with "x".
    ExpectError([&] { list.Add("X"); }, "String list does not allow duplicates");
    ExpectError([&] { list.Insert(0, "a"); }, "Operation not allowed on sorted list");
    ExpectError([&] { list.Put(0, "a"); }, "Operation not allowed on sorted list");
    list.Add("y");
    ExpectError([&] { list.Move(0, 1); }, "Operation not allowed on sorted list");
    // The index is checked before the sorted state: a bad index is reported as such even on a
    // sorted list.
    ExpectError([&] { list.Move(0, 2); }, "List index out of bounds (2)");
    EXPECT_EQ(Lines(list), (std::vector<AnsiString> {"x", "y"}));
}

TEST(StringList, FindReportsTheFirstMatchOrTheInsertPosition)
{
    TStringList list;
    list.SetDuplicates(dupAccept);
    list.SetSorted(true);
    // Stored as b, b, d, f. "B" finds the first of the equal strings, "e" belongs between d and f
    // at 3, and "z" belongs at the end, at 4.
    list.SetCommaText("d,b,b,f");
    int index = -1;
    EXPECT_TRUE(list.Find("B", index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(list.Find("e", index));
    EXPECT_EQ(index, 3);
    EXPECT_FALSE(list.Find("z", index));
    EXPECT_EQ(index, 4);
    EXPECT_EQ(list.IndexOf("F"), 3);

    TStringList empty;
    EXPECT_FALSE(empty.Find("a", index));
    EXPECT_EQ(index, 0);
}

TEST(StringList, CaseSensitiveSortedListResortsAndSeparatesCases)
{
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(dupAccept);
    list.SetCommaText("b,B,a,A");
    // Changing the comparison has to re-sort the list, or the binary order would no longer fit the
    // lookup. Capitals now come before small letters.
    list.SetCaseSensitive(true);
    EXPECT_EQ(Lines(list), (std::vector<AnsiString> {"A", "B", "a", "b"}));
    EXPECT_EQ(list.IndexOf("a"), 2);
}

TEST(StringList, SortAndCustomSort)
{
    TStringList list;
    list.SetCommaText("pear,Apple,fig");
    list.Sort();
    EXPECT_EQ(Lines(list), (std::vector<AnsiString> {"Apple", "fig", "pear"}));

    // The callback gets two indices into the list. The lengths are cast to int before the
    // subtraction, since unsigned sizes would wrap instead of going negative. Lengths 3, 4 and 5
    // give fig, pear, Apple.
    list.CustomSort([](TStringList* l, int a, int b) {
        return static_cast<int>(l->StringRef(a).size()) - static_cast<int>(l->StringRef(b).size());
    });
    EXPECT_EQ(Lines(list), (std::vector<AnsiString> {"fig", "pear", "Apple"}));
}

TEST(StringList, UpdateBracketsFireChangeOnceAtTheEnd)
{
    TStringList list;
    std::vector<AnsiString> events;
    list.OnChanging = [&](TObject* sender) { events.push_back(sender == &list ? "changing" : "?"); };
    list.OnChange = [&](TObject* sender) { events.push_back(sender == &list ? "change" : "?"); };

    list.Add("one");
    EXPECT_EQ(events, (std::vector<AnsiString> {"changing", "change"}));

    events.clear();
    // The brackets nest. The edits and the inner EndUpdate add no event beyond the single
    // "changing"; "change" comes with the outer EndUpdate.
    list.BeginUpdate();
    list.BeginUpdate();
    list.Add("two");
    list.Delete(0);
    list.EndUpdate();
    EXPECT_EQ(events, (std::vector<AnsiString> {"changing"}));
    list.SetText("a\nb\nc");
    list.EndUpdate();
    EXPECT_EQ(events, (std::vector<AnsiString> {"changing", "change"}));

    events.clear();
    // If the nesting count went below zero here, the following Clear would not report its change
    // as an ordinary edit does.
    list.EndUpdate(); // unbalanced: ignored
    list.Clear();
    EXPECT_EQ(events, (std::vector<AnsiString> {"changing", "change"}));
}

TEST(StringList, AssignCopiesStringsAndObjects)
{
    TStringList source;
    source.AddObject("x", Tag(7));
    source.AddObject("y", Tag(8));
    TStringList target;
    target.Add("old");
    int changes = 0;
    target.OnChange = [&](TObject*) { ++changes; };

    // Replaces the old content and reports one change, although several strings are copied.
    target.Assign(&source);
    EXPECT_EQ(Lines(target), Lines(source));
    EXPECT_EQ(target.Objects(1), Tag(8));
    EXPECT_TRUE(target.Equals(&source));
    EXPECT_EQ(changes, 1);

    target.Put(1, "z");
    EXPECT_FALSE(target.Equals(&source));
    EXPECT_THROW(target.Assign(nullptr), EConvertError);
}

TEST(StringList, OwnsObjectsFreesWhatItDeletes)
{
    int alive = 0;
    {
        // The argument makes the list the owner of its objects, so they are created with new.
        TStringList list(true);
        for (const char* name : {"a", "b", "c", "d"})
            list.AddObject(name, new TCounted(alive));
        list.Delete(0);
        EXPECT_EQ(alive, 3);
        TObject* moved = list.Objects(0);
        // A move must carry the object along without freeing it: b, c, d becomes c, d, b.
        list.Move(0, 2);
        EXPECT_EQ(alive, 3);
        EXPECT_EQ(list.Objects(2), moved);
        list.Clear();
        EXPECT_EQ(alive, 0);
        // Left in the list on purpose, so that the list's destructor has to free it.
        list.AddObject("e", new TCounted(alive));
    }
    EXPECT_EQ(alive, 0);

    // Lives on the stack, so a list that does not own its objects must leave it alone.
    TCounted kept(alive);
    {
        TStringList list;
        list.AddObject("kept", &kept);
    }
    EXPECT_EQ(alive, 1);
}

TEST(StringList, TextSplitsEveryLineEnding)
{
    struct Case {
        AnsiString text;
        std::vector<AnsiString> lines;
    };
    // CR LF counts as one break and a lone CR as one too. A break at the very end closes the last
    // line and adds no empty one, so "\n" is a single empty line.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r\rc", {"a", "b", "", "c"}},
        {"\n", {""}},
        {"a\n\nb\n\n", {"a", "", "b", ""}},
    };
    for (const Case& c : cases) {
        TStringList list;
        list.SetText(c.text);
        EXPECT_EQ(Lines(list), c.lines) << c.text;
    }

    TStringList list;
    list.SetText("a\r\nb");
    // Text puts a break after each line, also the last, whichever endings were read. SetLineBreak
    // changes what is written.
    EXPECT_EQ(list.Text(), "a\nb\n");
    list.SetLineBreak("\r\n");
    EXPECT_EQ(list.Text(), "a\r\nb\r\n");
}

TEST(StringList, CommaTextQuotesWhatNeedsIt)
{
    struct Case {
        std::vector<AnsiString> lines;
        AnsiString text;
    };
    // A single empty string is written as a pair of quotes to tell it from an empty list. Among
    // other items an empty string needs none. Quotes inside an item are doubled.
    const Case cases[] = {
        {{}, ""},
        {{""}, "\"\""},
        {{"a", "b c", "d,e", "say \"hi\""}, "a,\"b c\",\"d,e\",\"say \"\"hi\"\"\""},
        {{"a", "", "b"}, "a,,b"},
    };
    for (const Case& c : cases) {
        TStringList list;
        for (const AnsiString& line : c.lines)
            list.Add(line);
        EXPECT_EQ(list.CommaText(), c.text);
        TStringList back;
        back.SetCommaText(c.text);
        EXPECT_EQ(Lines(back), c.lines) << c.text;
    }

    TStringList list;
    // Blanks separate items just as commas do, and those around a quoted item are dropped. The
    // comma at the end adds an empty item.
    list.SetCommaText("  one two, \"three\"  ,four,");
    EXPECT_EQ(Lines(list), (std::vector<AnsiString> {"one", "two", "three", "four", ""}));
    // Without a closing quote the item runs to the end of the text, comma included.
    list.SetCommaText("\"unterminated, still one");
    EXPECT_EQ(Lines(list), (std::vector<AnsiString> {"unterminated, still one"}));
}

TEST(StringList, NamesAndValues)
{
    TStringList list;
    // A line is split at its first equals sign, so the value of Caption is "a=b". A line without
    // one has an empty name.
    list.SetText("Width=10\nplain\nCaption=a=b\n");
    EXPECT_EQ(list.Names(0), "Width");
    EXPECT_EQ(list.Names(1), "");
    EXPECT_EQ(list.Values("caption"), "a=b");
    EXPECT_EQ(list.IndexOfName("WIDTH"), 0);
    EXPECT_EQ(list.Values("plain"), "");

    // An existing name is found ignoring case and rewritten with the spelling passed in. An
    // unknown name is appended, and an empty value deletes the line.
    list.SetValue("width", "20");
    list.SetValue("Height", "5");
    list.SetValue("Caption", "");
    EXPECT_EQ(Lines(list), (std::vector<AnsiString> {"width=20", "plain", "Height=5"}));
}

TEST(StringList, FileAndStreamRoundTrip)
{
    TempDir dir;
    AnsiString path = dir.File("lines.txt");
    WriteWholeFile(path, "first\r\nsecond\n\xC3\xA9t\xC3\xA9");
    TStringList list;
    list.LoadFromFile(path);
    EXPECT_EQ(Lines(list), (std::vector<AnsiString> {"first", "second", "\xC3\xA9t\xC3\xA9"}));

    // An empty last string shows up in the file as one more line break.
    list.Add("");
    list.SaveToFile(path);
    EXPECT_EQ(ReadWholeFile(path), "first\nsecond\n\xC3\xA9t\xC3\xA9\n\n");

    TMemoryStream stream;
    stream.WriteBuffer("skip|x\ny", 8);
    // Loading starts at the stream's current position, so "skip|" is left out.
    stream.SetPosition(5);
    list.LoadFromStream(&stream);
    EXPECT_EQ(Lines(list), (std::vector<AnsiString> {"x", "y"}));

    EXPECT_THROW(list.LoadFromFile(dir.File("missing.txt")), EFOpenError);
}
