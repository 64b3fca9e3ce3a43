/*
 * Sends values through a writer, prints them as form text, parses that text and reads the values
 * back, so the two directions are checked against one another. DefineProperty runs its write
 * callback when the property has data and its read callback when the name matches. The parsed list
 * is then reused with reads that do not fit it, each of which must raise EReadError.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/classes/Filer.h"
#include "platform/classes/FormPrinter.h"

TEST(FormFiler, DefinedPropertiesWriteAndReadListsOfValues)
{
    std::vector<TFormProperty> written;
    // The prefix goes in front of the defined name, giving Sub.Values in the printed text.
    TWriter writer(nullptr, "Sub.", written);
    writer.DefineProperty(
        "Values", nullptr,
        [](TWriter* out) {
            out->WriteListBegin();
            out->WriteString("a");
            out->WriteInteger(-3);
            out->WriteFloat(2.5);
            out->WriteBoolean(true);
            out->WriteIdent("alTop");
            out->WriteListEnd();
        },
        true);
    writer.DefineProperty(
        "Skipped", nullptr, [](TWriter* out) { out->WriteInteger(1); }, false);
    // Two values outside a list are refused, and the failed property must leave nothing in
    // written, as the printed text below shows.
    EXPECT_THROW(writer.DefineProperty(
                     "Two", nullptr,
                     [](TWriter* out) {
                         out->WriteInteger(1);
                         out->WriteInteger(2);
                     },
                     true),
        EWriteError);

    TFormObject root;
    root.Name = "A";
    root.ClassName = "TA";
    root.Properties = written;
    AnsiString text = PrintForm(root);
    EXPECT_EQ(text, "object A: TA\n  Sub.Values = (\n    'a'\n    -3\n    2.5\n    True\n    alTop)\nend\n");

    TFormObject back = ParseForm(text);
    const TFormValue& value = back.Properties.at(0).Value;
    TReader reader(nullptr, "Values", value);
    reader.DefineProperty(
        "Other", [](TReader*) { ADD_FAILURE() << "read another property"; }, nullptr, true);
    std::vector<AnsiString> seen;
    // The name matches without regard to case. The reads must follow the order of the writes,
    // since the reader moves on with each value.
    reader.DefineProperty(
        "values",
        [&](TReader* in) {
            in->ReadListBegin();
            seen.push_back(in->ReadString());
            seen.push_back(std::to_string(in->ReadInteger()));
            seen.push_back(FormFloatText(in->ReadFloat()));
            seen.push_back(in->ReadBoolean() ? "yes" : "no");
            seen.push_back(in->ReadIdent());
            EXPECT_TRUE(in->EndOfList());
            in->ReadListEnd();
        },
        nullptr, true);
    EXPECT_TRUE(reader.Handled());
    EXPECT_THAT(seen, testing::ElementsAre("a", "-3", "2.5", "yes", "alTop"));

    // Leaves the list open, so that a case can read beyond the fifth value or close the list
    // itself.
    auto readAll = [](TReader* in) {
        in->ReadListBegin();
        in->ReadString();
        in->ReadInteger();
        in->ReadFloat();
        in->ReadBoolean();
        in->ReadIdent();
    };
    struct Case {
        const char* what;
        std::function<void(TReader*)> read;
    } misfits[] = {
        {"a list read as a string", [](TReader* in) { in->ReadString(); }},
        {"a string read as an integer",
            [](TReader* in) {
                in->ReadListBegin();
                in->ReadInteger();
            }},
        {"past the end of the list",
            [&](TReader* in) {
                readAll(in);
                in->ReadString();
            }},
        {"the end of a list that goes on",
            [](TReader* in) {
                in->ReadListBegin();
                in->ReadListEnd();
            }},
        {"the end of no list", [](TReader* in) { in->ReadListEnd(); }},
        {"the value twice",
            [&](TReader* in) {
                // Closing the list uses up the reader's single value, so a second start has
                // nothing to read.
                readAll(in);
                in->ReadListEnd();
                in->ReadListBegin();
            }},
    };
    for (const Case& misfit : misfits) {
        // A fresh reader starts at the beginning again, whatever the previous case had consumed.
        TReader again(nullptr, "Values", value);
        EXPECT_THROW(misfit.read(&again), EReadError) << misfit.what;
    }
}
