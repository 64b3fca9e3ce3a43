// The examples' binary data is what the generator makes of the translator's text
// file, so it can always be rebuilt and never drifts from it.
#include <gtest/gtest.h>

#include "ToolRun.h"

TEST(GlotterExamples, DataIsUpToDate)
{
    TempDir out;
    TToolRun run
        = RunProgram(GLOTTER_MAKE_EXAMPLES, {GLOTTER_EXAMPLES, out.Path().string()}, out.Path().string());
    ASSERT_EQ(run.Status, 0) << run.Err;
    for (const char* name : {"Examples.LAN", "AboutForm.dfm"})
        EXPECT_EQ(ReadWholeFile(out.File(name)), ReadWholeFile(ExampleFile(name)))
            << name << " is out of date: run examples/regenerate";
    EXPECT_FALSE(std::filesystem::exists(out.File("Examples.LAN.lock")));
}
