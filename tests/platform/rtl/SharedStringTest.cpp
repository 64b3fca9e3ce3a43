/*
 * Checks that equal texts are interned as one shared node, that empty and reassigned strings
 * behave as plain values, and that threads creating and dropping the same texts at once still read
 * the right ones.
 */
#include "platform/rtl/SharedString.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(SharedString, EqualTextsShareOneNodeAndReadAsTheirText)
{
    AnsiString built = "Button";
    // Joining two pieces gives this text a buffer of its own, so the equal addresses below can
    // only come from interning and not from one literal used twice.
    built += "1";
    TSharedString a = "Button1";
    TSharedString b = built;
    EXPECT_EQ(a, b);
    EXPECT_EQ(&a.str(), &b.str()); // one text for both
    EXPECT_EQ(a, "Button1");
    EXPECT_EQ("x" + a + ".Caption", "xButton1.Caption");
    EXPECT_EQ(a.size(), 7u);
    EXPECT_EQ(a[0], 'B');
    EXPECT_NE(a, TSharedString("button1")); // case matters
    EXPECT_LT(a, TSharedString("Label1"));
}

TEST(SharedString, EmptyTextsAndReassignment)
{
    TSharedString none;
    TSharedString empty = "";
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none, empty);
    EXPECT_EQ(none.str(), "");
    EXPECT_STREQ(none.c_str(), "");

    TSharedString a = "Caption";
    TSharedString copy = a;
    a = "Hint";
    EXPECT_EQ(copy, "Caption");
    EXPECT_EQ(a, "Hint");
    a = copy;
    EXPECT_EQ(a, copy);
    a = std::move(copy);
    EXPECT_EQ(a, "Caption");
    a = a; // NOLINT: self-assignment keeps the text
    EXPECT_EQ(a, "Caption");
    a.clear();
    EXPECT_TRUE(a.empty());
}

TEST(SharedString, ThreadsInterningAndDroppingTheSameTextsAgree)
{
    constexpr int Threads = 4;
    constexpr int Rounds = 20000;
    std::vector<std::thread> threads;
    // One slot per thread lets the workers count without a lock; the slots are read only after the
    // joins.
    std::vector<int> mismatches(Threads, 0);
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([t, &mismatches] {
            for (int i = 0; i < Rounds; ++i) {
                // Just seven different texts, so the threads keep meeting on the same ones while
                // their holders come and go.
                AnsiString text = "Name" + std::to_string(i % 7);
                TSharedString a = text;
                TSharedString b = a;
                TSharedString c = text;
                if (!(a == c) || b.str() != text) ++mismatches[t];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < Threads; ++t)
        EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}
