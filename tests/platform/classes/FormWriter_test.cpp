/*
 * Writes component trees as form text and compares it with the exact text expected. One test
 * starts from a form that was read, the others from components built in code. The forms on the
 * stack, or the application, own what is created with new, so nothing is deleted by hand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "FormFixtures.h"
#include "platform/classes/FormLoader.h"
#include "platform/classes/FormWriter.h"

TEST(FormWriter, ReadingAndWritingGivesBackTheSameText)
{
    AnsiString text = ReadFormFixture("Sample.dfm");
    ASSERT_FALSE(text.empty());
    std::unique_ptr<TComponent> root(ReadForm(text, nullptr));
    EXPECT_EQ(WriteComponentToText(root.get()), text);
}

TEST(FormWriter, WritesOnlyWhatDiffersFromTheDefaultsButAlwaysTheBinaryDataThatSaysSo)
{
    TTestForm form(nullptr);
    form.SetName("Form1");
    form.Visible = true;
    auto* data = new TTestData(&form);
    data->SetName("Data");
    auto* button = new TTestControl(&form);
    button->SetName("Button");
    button->SetParent(&form);
    button->Font()->Size = 8;
    button->Columns()->Add();

    // Visible and the font size were set to their defaults and are left out, but the empty Payload
    // is written because it is always defined. Button comes before Data although it was created
    // later: child controls are written first, then owned components without a parent.
    EXPECT_EQ(WriteComponentToText(&form),
        "object Form1: TTestForm\n"
        "  object Button: TTestControl\n"
        "    Columns = <\n"
        "      item\n"
        "      end>\n"
        "  end\n"
        "  object Data: TTestData\n"
        "    Payload = {}\n"
        "  end\n"
        "end\n");
}

TEST(FormWriter, ComponentsAreMarkedWhileTheyAreWritten)
{
    TTestForm form(nullptr);
    form.SetName("Form1");
    auto* data = new TTestData(&form);
    data->SetName("Data");
    FormLog().clear();
    WriteComponentToText(&form);
    EXPECT_THAT(FormLog(), testing::ElementsAre("Data.WritePayload [csWriting]"));
    EXPECT_EQ(StatesOf(data), "[]");
}

TEST(FormWriter, ReferencesToOtherFormsAndEvents)
{
    TComponent application(nullptr);
    auto* other = new TTestForm(&application);
    other->SetName("Other");
    auto* target = new TTestControl(other);
    target->SetName("Target");

    auto* form = new TTestForm(&application);
    form->SetName("Main");
    form->Buddy = target;
    auto* button = new TTestControl(form);
    button->SetName("Button");
    button->SetParent(form);
    button->Buddy = form;
    // Binding through the class's handler table gives the event the name that is written below.
    button->OnClick = TNotifyEvent::FromMethod(form->ClassType()->FindHandler("ButtonClick")->Bind(form));
    // An event set in code has no handler name and cannot be written.
    form->OnClick = [](TObject*) {};

    // A component of another form is written with that form's name in front, the root by its own
    // name alone.
    EXPECT_EQ(WriteComponentToText(form),
        "object Main: TTestForm\n"
        "  Buddy = Other.Target\n"
        "  object Button: TTestControl\n"
        "    Buddy = Main\n"
        "    OnClick = ButtonClick\n"
        "  end\n"
        "end\n");
}

TEST(FormWriter, ValuesAFormFileCannotHoldRaiseWriteError)
{
    TTestForm form(nullptr);
    form.Ratio = INFINITY;
    EXPECT_THROW(WriteComponentToText(&form), EWriteError);
    form.Ratio = NAN;
    EXPECT_THROW(WriteComponentToText(&form), EWriteError);
}
