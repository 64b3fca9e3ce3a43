/*
 * Checks TList and its typed form TListOf<int>: packing, editing, sorting and range errors. The
 * pointers stored come from one static int array, so items can be told apart by address or by
 * value. Edits run in sequence on one list, so an expectation depends on the steps before it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/classes/List.h"

namespace {

int values[6] = {0, 1, 2, 3, 4, 5};

void* P(int i) { return &values[i]; }

} // namespace

TEST(List, PackRemovesNullSlotsAndKeepsOrder)
{
    // Five adds plus SetCount(7) give 1, null, 2, null, 3, null, null. Pack drops the four nulls.
    TList list;
    for (void* item : {P(1), static_cast<void*>(nullptr), P(2), static_cast<void*>(nullptr), P(3)})
        list.Add(item);
    list.SetCount(7);
    list.Pack();
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0], P(1));
    EXPECT_EQ(list[1], P(2));
    EXPECT_EQ(list[2], P(3));

    TList empty;
    empty.Pack();
    EXPECT_EQ(empty.Count(), 0);
}

TEST(List, EditingOperations)
{
    TListOf<int> list;
    list.Add(&values[1]);
    list.Add(&values[3]);
    list.Insert(1, &values[2]);
    list.Insert(0, &values[0]);
    EXPECT_EQ(list.IndexOf(&values[3]), 3);
    // From 0,1,2,3 the move gives 3,0,1,2 and the exchange gives 3,1,0,2.
    list.Move(3, 0);
    list.Exchange(1, 2);
    EXPECT_EQ(*list[0], 3);
    EXPECT_EQ(*list[1], 1);
    EXPECT_EQ(*list.Last(), 2);

    EXPECT_EQ(list.Remove(&values[1]), 1);
    EXPECT_EQ(list.Remove(&values[5]), -1);
    // Replaces the 3 in 3,0,2, so sorting 4,0,2 gives 0,2,4.
    list.SetItem(0, &values[4]);
    EXPECT_EQ(*list.First(), 4);
    list.Sort([](void* a, void* b) { return *static_cast<int*>(a) - *static_cast<int*>(b); });
    EXPECT_EQ(*list[0], 0);
    EXPECT_EQ(*list[2], 4);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(List, BadIndicesRaiseListError)
{
    TList list;
    list.Add(P(0));
    struct Case {
        std::function<void()> call;
        const char* message;
    };
    const Case cases[] = {
        {[&] { list.Items(1); }, "List index out of bounds (1)"},
        {[&] { list.SetItem(-1, nullptr); }, "List index out of bounds (-1)"},
        {[&] { list.Delete(2); }, "List index out of bounds (2)"},
        {[&] { list.Insert(3, nullptr); }, "List index out of bounds (3)"},
        {[&] { list.Move(0, 1); }, "List index out of bounds (1)"},
        {[&] { list.SetCount(-1); }, "List count out of bounds (-1)"},
        {[&] { list.SetCapacity(0); }, "List capacity out of bounds (0)"},
        {[&] { TList().First(); }, "List index out of bounds (0)"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "no EListError: " << c.message;
        } catch (const EListError& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
    // None of the refused calls changed the count.
    EXPECT_EQ(list.Count(), 1);
}
