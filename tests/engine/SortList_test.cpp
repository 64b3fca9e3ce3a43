/*
 * Checks a list of strings kept in byte order, with an integer stored beside each string. `Find`
 * uses its index argument both ways: -1 on entry asks for a position, another value asks for the
 * stored integer. `ListOf` fills a list in the given order and `Keys` reads it back for
 * comparison.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/SortList.h"

namespace {

std::vector<AnsiString> Keys(const TSortList& list)
{
    std::vector<AnsiString> keys;
    for (int i = 0; i < list.Count(); ++i)
        keys.push_back(list.Strings(i));
    return keys;
}

TSortList ListOf(const std::vector<AnsiString>& keys)
{
    TSortList list;
    int value = 0;
    for (const AnsiString& key : keys)
        list.Insert(key, value++);
    return list;
}

} // namespace

TEST(SortList, FindOnAnEmptyListAnswersFalseAndIndexZero)
{
    TSortList list;
    // Both modes of `Find` must overwrite the index with 0 here, so neither starting value may
    // survive.
    for (int start : {-1, 7}) {
        int index = start;
        EXPECT_FALSE(list.Find("a", index));
        EXPECT_EQ(index, 0) << "Index on entry " << start;
    }
}

TEST(SortList, InsertKeepsExactByteOrder)
{
    struct Case {
        std::vector<AnsiString> inserted;
        std::vector<AnsiString> sorted;
    };
    // In the last case '0' sorts before 'T', so "10T..." comes before "1T...": the numbers are
    // compared as text.
    const Case cases[] = {
        {{"b", "a", "c"}, {"a", "b", "c"}},
        {{"a", "B"}, {"B", "a"}},
        {{"ab", "a", ""}, {"", "a", "ab"}},
        // Bytes compare unsigned: a UTF-8 lead byte sorts after every ASCII letter.
        {{"\xC3\xA9", "z", "\x7F"}, {"z", "\x7F", "\xC3\xA9"}},
        {{"1TFormCaption-1", "0TFormCaption-1", "10TFormCaption-1"},
            {"0TFormCaption-1", "10TFormCaption-1", "1TFormCaption-1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Keys(ListOf(c.inserted)), c.sorted);
}

TEST(SortList, FindWithMinusOneGivesTheSlotOrTheInsertionPoint)
{
    TSortList list = ListOf({"b", "d", "f"});
    struct Case {
        AnsiString key;
        bool found;
        int index;
    };
    const Case cases[] = {
        {"a", false, 0},
        {"b", true, 0},
        {"c", false, 1},
        {"d", true, 1},
        {"e", false, 2},
        {"f", true, 2},
        {"g", false, 3},
    };
    for (const Case& c : cases) {
        int index = -1;
        EXPECT_EQ(list.Find(c.key, index), c.found) << c.key;
        EXPECT_EQ(index, c.index) << c.key;
    }
}

TEST(SortList, FindWithAnotherIndexGivesTheAssociatedInteger)
{
    TSortList list;
    list.Insert("k2", 20);
    list.Insert("k1", 10);
    list.Insert("k3", 30);
    for (auto [key, value] : {std::pair<AnsiString, int> {"k1", 10}, {"k2", 20}, {"k3", 30}}) {
        // Any start other than -1 selects the stored integer; 10, 20 and 30 cannot be confused
        // with positions 0 to 2.
        int index = 0;
        EXPECT_TRUE(list.Find(key, index));
        EXPECT_EQ(index, value) << key;
    }
}

TEST(SortList, AnEqualStringGoesBeforeTheOneFound)
{
    TSortList list;
    list.Insert("a", 1);
    list.Insert("a", 2);
    list.Insert("b", 3);
    // The list now holds 2, 1, 3. The search meets the "a" at position 1 first, so 4 goes in
    // between 2 and 1.
    list.Insert("a", 4);
    ASSERT_EQ(Keys(list), (std::vector<AnsiString> {"a", "a", "a", "b"}));
    // The newest equal string sits where the search met an equal one, before it.
    EXPECT_EQ(list.Values(0), 2);
    EXPECT_EQ(list.Values(1), 4);
    EXPECT_EQ(list.Values(2), 1);
    EXPECT_EQ(list.Values(3), 3);
}
