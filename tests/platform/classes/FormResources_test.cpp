/*
 * Loads forms from registered resources, files and strings, and checks that each way ends in the
 * same kind of component tree, either as a new root or in one the caller supplies.
 */
#include <gtest/gtest.h>

#include <memory>

#include "FormFixtures.h"
#include "platform/classes/Resources.h"
#include "platform/rtl/Exceptions.h"

TEST(FormResources, FormsLoadFromResourcesFilesAndText)
{
    // Resource names are matched without regard to case, so one registration serves all three
    // spellings used below. A missing resource raises EReadError, but a missing file EFOpenError.
    RegisterResource("Embedded.dfm", "object Embedded: TTestForm\n  Caption = 'from a resource'\nend\n");
    ASSERT_NE(FindResource("EMBEDDED.DFM"), nullptr);
    EXPECT_EQ(FindResource("Missing.dfm"), nullptr);

    std::unique_ptr<TComponent> embedded(LoadFormFromResource("embedded.dfm", nullptr));
    EXPECT_EQ(dynamic_cast<TTestForm*>(embedded.get())->Caption, "from a resource");

    TTestForm into(nullptr);
    ReadRootFromResource(&into, "Embedded.dfm");
    EXPECT_EQ(into.Caption, "from a resource");

    const char* folder = std::getenv("GLOTTER_TEST_DATA");
    ASSERT_NE(folder, nullptr);
    std::unique_ptr<TComponent> file(LoadFormFromFile(std::string(folder) + "/forms/Sample.dfm", nullptr));
    EXPECT_EQ(file->Name(), "MainForm");

    std::unique_ptr<TComponent> text(LoadFormFromString("object T: TTestForm\nend\n", nullptr));
    EXPECT_EQ(text->Name(), "T");

    EXPECT_THROW(LoadFormFromResource("Missing.dfm", nullptr), EReadError);
    EXPECT_THROW(LoadFormFromFile(std::string(folder) + "/forms/Missing.dfm", nullptr), EFOpenError);
}
