// The reasons the editor's value check gives, which the lint reports as they are.
#include <gtest/gtest.h>

#include "editor/PropValueCheck.h"
#include "engine/LangText.h"
#include "platform/classes/Strings.h"
#include "platform/vcl/StdCtrls.h"

namespace {

// Fills the entry by hand, with no glotter involved. With an instance, the component name and
// PropInfo are taken from it; a null Instance gives the name "Gone1" and a null PropInfo, as for a
// text whose component is no longer there.
TLangText Entry(TComponent* Instance, const AnsiString& PropName, int ObjectNr = -1)
{
    TLangText entry;
    entry.Kind = rkProperty;
    entry.LanguageID = 1;
    entry.ComponentName = Instance ? Instance->Name() : AnsiString("Gone1");
    entry.PropName = PropName;
    entry.ObjectNr = ObjectNr;
    entry.Instance = Instance;
    entry.PropInfo = Instance ? GetPropInfo(Instance, PropName) : nullptr;
    return entry;
}

} // namespace

TEST(PropValueCheck, TheReasonSaysWhatTheValueLacks)
{
    // Both components must outlive the cases below, since each entry keeps a bare pointer to one
    // of them. Being declared first, they are destroyed last.
    TLabel label(nullptr);
    label.SetName("Label1");
    TListBox list(nullptr);
    list.SetName("List1");
    list.Items()->Add("Small");
    list.Items()->Add("Large");
    // An empty Fault means the value is accepted. Rows sit on both sides of a limit: 7 bytes pass
    // for CurrencyString and 8 do not, and with two items in the list number 1 passes and number 2
    // does not.
    struct TCase {
        TLangText Entry;
        AnsiString Value;
        AnsiString Fault;
    } cases[] = {
        {Entry(&label, "Tag"), "-3", ""},
        {Entry(&label, "Tag"), "eins", "\"eins\" is no integer"},
        {Entry(&label, "Tag"), "2147483647", "2147483647 is not below 2147483647"},
        {Entry(&label, "Color"), "clRed", ""},
        {Entry(&label, "Color"), "rot", "\"rot\" is neither a colour name nor an integer"},
        {Entry(&label, "Layout"), "tlMitte",
            "\"tlMitte\" is none of the names that Layout takes: tlTop, "
            "tlCenter, tlBottom"},
        {Entry(&label, "Caption"), AnsiString(256, 'a'), "Caption takes at most 255 bytes"},
        {Entry(&list, "Items", 1), "Groß", ""},
        {Entry(&list, "Items", 2), "Riesig", "Items holds 2 items, none numbered 2"},
        {Entry(&label, "CurrencyString"), "1234567", ""},
        {Entry(&label, "CurrencyString"), "12345678", "CurrencyString takes fewer than 8 bytes"},
        {Entry(&label, "CurrencyDecimals"), "256", "256 is not below 256"},
        {Entry(&label, "ShortDayNames1"), "Son", "ShortDayNames1 takes fewer than 3 bytes"},
        {Entry(&label, "SystemMenu3"), AnsiString(300, 'x'), ""},
        {Entry(&label, "Unknown"), "x", "Unknown is no property that takes a text"},
        {Entry(nullptr, "Caption"), "anything", ""},
    };
    for (TCase& c : cases)
        EXPECT_EQ(PropValueFault(nullptr, &c.Entry, c.Value), c.Fault)
            << c.Entry.ComponentName << "." << c.Entry.PropName << " " << c.Entry.ObjectNr << " = "
            << c.Value;
    // A null entry must give some reason, whereas an entry with a null Instance accepts the value.
    EXPECT_FALSE(PropValueFault(nullptr, nullptr, "x").empty());
}
