/*
 * Checks an index that maps text slots to integers and refuses a second slot that counts as the
 * same one. In `smSlotKey` mode two slots are the same when component name, property name and
 * object number join to the same string; in `smExact` mode the parts themselves must agree. `Slot`
 * builds the entries, and `Pairs` feeds the same pairs to a test of either mode.
 */
#include <gtest/gtest.h>

#include <deque>

#include "engine/SlotIndex.h"

namespace {

TLangText Slot(const AnsiString& Component, const AnsiString& Property, int ObjectNr)
{
    TLangText entry;
    entry.Kind = rkProperty;
    entry.ComponentName = Component;
    entry.PropName = Property;
    entry.ObjectNr = ObjectNr;
    return entry;
}

struct TPair {
    TLangText A, B;
    bool SameKey; // SlotKey(A) == SlotKey(B)
};

// Pairs whose parts split one joined key in different places, across the word size of
// the hash, and pairs that differ only in one byte.
std::deque<TPair> Pairs()
{
    return {
        {Slot("AB", "Caption", -1), Slot("A", "BCaption", -1), true},
        {Slot("Btn1", "Caption", 12), Slot("Btn1", "Caption1", 2), true},
        {Slot("Panel000123", "Caption", -1), Slot("Panel000", "123Caption", -1), true},
        {Slot("LongComponentName1", "Lines", 3), Slot("LongComponent", "Name1Lines", 3), true},
        {Slot("", "ABCDEFGHIJKLMNOP", 7), Slot("ABCDEFGHIJKLMNOP", "", 7), true},
        {Slot("Panel000123", "Caption", -1), Slot("Panel000124", "Caption", -1), false},
        {Slot("Panel000123", "Caption", -1), Slot("Panel000123", "Caption", 1), false},
        {Slot("Edit1", "Text", 0), Slot("Edit1", "Text", 10), false},
        {Slot("Edit1", "Text", -1), Slot("EDIT1", "Text", -1), false},
    };
}

} // namespace

TEST(SlotIndex, SlotKeyMatchingFindsTheSlotsOfEqualKeysWhereverTheyAreSplit)
{
    for (const TPair& pair : Pairs()) {
        TSlotIndex index(smSlotKey);
        ASSERT_TRUE(index.Add(pair.A, 7));
        EXPECT_EQ(index.Find(pair.B), pair.SameKey ? 7 : -1) << SlotKey(pair.A) << " / " << SlotKey(pair.B);
        // A refused `Add` answers false, so the second slot of an equal-key pair is turned away,
        // while a pair with different keys gets both slots in.
        EXPECT_EQ(index.Add(pair.B, 8), !pair.SameKey);
        // `SameSlotKey` has to agree with comparing the two joined strings.
        EXPECT_EQ(SameSlotKey(pair.A, pair.B), SlotKey(pair.A) == SlotKey(pair.B));
    }
}

TEST(SlotIndex, ExactMatchingKeepsSlotsApartThatOnlyShareTheirKey)
{
    for (const TPair& pair : Pairs()) {
        TSlotIndex index(smExact);
        ASSERT_TRUE(index.Add(pair.A, 1));
        EXPECT_EQ(index.Find(pair.B), -1) << SlotKey(pair.A) << " / " << SlotKey(pair.B);
        EXPECT_EQ(index.Find(pair.A), 1);
    }
}

TEST(SlotIndex, ManySlotsSurviveGrowingAndClearing)
{
    std::deque<TLangText> slots;
    for (int i = 0; i < 5000; ++i)
        slots.push_back(Slot("Panel" + std::to_string(i % 700), i % 2 ? "Lines" : "Hint", i / 700));
    TSlotIndex index(smSlotKey);
    // The second round would fail on its first `Add` if `Clear` left slots behind, since a slot
    // already present is refused.
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < slots.size(); ++i)
            ASSERT_TRUE(index.Add(slots[i], static_cast<int>(i)));
        EXPECT_EQ(index.Count(), 5000);
        for (size_t i = 0; i < slots.size(); i += 97)
            EXPECT_EQ(index.Find(slots[i]), static_cast<int>(i));
        // Panel1 comes from odd numbers, which get "Lines", and the object numbers run from 0 to
        // 7, so this slot was not added.
        EXPECT_EQ(index.Find(Slot("Panel1", "Hint", 99)), -1);
        index.Clear(smSlotKey);
        EXPECT_EQ(index.Find(slots[0]), -1);
    }
}
