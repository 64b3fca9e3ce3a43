/*
 * Tests the run-time type information through small component classes that publish fields,
 * accessors and handlers. Each class is registered by a block that names its properties, and the
 * tests then reach the members by those names through property descriptors. Values travel as
 * ordinals, floats, strings, objects or methods, depending on the kind of the property. Class
 * lookup, classes made at run time and event types that share a signature are covered as well.
 */
#include <gtest/gtest.h>

#include "platform/classes/Component.h"

GLOTTER_ENUM(TShade, shLight, shMedium, shDark)
GLOTTER_SET(TShades, TShade)
GLOTTER_EVENT(TSampleEvent, void(TObject* Sender))
GLOTTER_SHORTSTRING_TYPE(TSampleCaption)

class TSample : public TComponent {
    GLOTTER_CLASS(TSample, TComponent)
public:
    using TComponent::TComponent;
    int Width() const { return FWidth; }
    void SetWidth(int Value) { FWidth = Value; }
    TShade Shade() const { return FShade; }
    void SetShade(TShade Value) { FShade = Value; }
    bool Visible = true;
    double Ratio = 0;
    AnsiString Caption;
    AnsiString Hint;
    TShades Shades;
    TSampleEvent OnClick;
    TSample* Buddy = nullptr;

private:
    int FWidth = 0;
    TShade FShade = shMedium;
};

// Adds one property and one handler to the inherited ones, so that the tests can tell whether a
// lookup walks up to the ancestors.
class TSampleChild : public TSample {
    GLOTTER_CLASS(TSampleChild, TSample)
public:
    using TSample::TSample;
    AnsiString Alpha;
    // Matches the signature of TSampleEvent, without which it couldn't be bound to OnClick.
    void Clicked(TObject* Sender) { ++Clicks; }
    int Clicks = 0;
};

GLOTTER_REGISTER_CLASS(TSample)
{
    c.Property("Width", &TSample::Width, &TSample::SetWidth).Default(0);
    c.Property("Shade", &TSample::Shade, &TSample::SetShade).Default(shMedium);
    // Registered in lower case on purpose: the sorted list must still place it before "Width", and
    // a lookup of "Visible" must find it. A bytewise sort would put it last.
    c.Property("visible", &TSample::Visible, &TSample::Visible).Default(true);
    c.Property("Ratio", &TSample::Ratio, &TSample::Ratio);
    // The field is a plain AnsiString, so the type is given explicitly. It turns the property into
    // a short string with its length limit, unlike Hint, which has the same C++ type.
    c.Property("Caption", &TSample::Caption, &TSample::Caption).Type(TSampleCaption::Info());
    c.Property("Hint", &TSample::Hint, &TSample::Hint);
    c.Property("Shades", &TSample::Shades, &TSample::Shades).Default(TShades{});
    c.Property("OnClick", &TSample::OnClick, &TSample::OnClick);
    c.Property("Buddy", &TSample::Buddy, &TSample::Buddy);
}

GLOTTER_REGISTER_CLASS(TSampleChild)
{
    c.Property("Alpha", &TSampleChild::Alpha, &TSampleChild::Alpha);
    c.Handler("Clicked", &TSampleChild::Clicked);
}

TEST(TypInfo, PropListIsSortedIgnoringCaseWithAncestorsAndFiltersKinds)
{
    std::vector<AnsiString> names;
    for (PPropInfo prop : GetPropList(TSampleChild::StaticClass()))
        names.push_back(prop->Name);
    // One property comes from TSampleChild, nine from TSample, and Name and Tag from TComponent,
    // all merged into one order.
    EXPECT_EQ(names, (std::vector<AnsiString>{"Alpha", "Buddy", "Caption", "Hint", "Name", "OnClick", "Ratio",
                         "Shade", "Shades", "Tag", "visible", "Width"}));

    std::vector<AnsiString> strings;
    for (PPropInfo prop : GetPropList(TSampleChild::StaticClass(), tkStrings))
        strings.push_back(prop->Name);
    // The filter takes in both string kinds: Caption is tkString and Hint is tkLString.
    EXPECT_EQ(strings, (std::vector<AnsiString>{"Alpha", "Caption", "Hint", "Name"}));
    // TSample has eleven properties with the inherited ones; the event OnClick is no tkProperties
    // kind, which leaves ten.
    EXPECT_EQ(GetPropList(TSample::StaticClass(), tkProperties).size(), 10u);
}

TEST(TypInfo, KindsAndTypeNamesFollowTheAccessors)
{
    struct Case {
        const char* prop;
        TTypeKind kind;
        const char* typeName;
    } cases[] = {
        {"Width", tkInteger, "Integer"}, {"Shade", tkEnumeration, "TShade"}, {"Visible", tkEnumeration, "Boolean"},
        {"Ratio", tkFloat, "Double"}, {"Caption", tkString, "TSampleCaption"}, {"Hint", tkLString, "string"},
        {"Shades", tkSet, "TShades"}, {"OnClick", tkMethod, "TSampleEvent"}, {"Buddy", tkClass, "TSample"},
    };
    // Kind and type name are derived from the C++ type of the accessor, except for Caption, whose
    // type was set at registration. A bool is published as an enumeration named Boolean.
    for (const Case& test : cases) {
        PPropInfo prop = GetPropInfo(TSample::StaticClass(), test.prop);
        // Stops the test here, since the next lines go through the pointer.
        ASSERT_NE(prop, nullptr) << test.prop;
        EXPECT_EQ(prop->Kind(), test.kind) << test.prop;
        EXPECT_EQ(prop->PropType->Name, test.typeName) << test.prop;
    }
    EXPECT_EQ(GetPropInfo(TSample::StaticClass(), "NoSuch"), nullptr);
}

TEST(TypInfo, AccessThroughDescriptors)
{
    TSampleChild sample(nullptr);
    SetOrdProp(&sample, "Width", 42);
    EXPECT_EQ(sample.Width(), 42);
    PPropInfo shade = GetPropInfo(&sample, "Shade");
    // Enumeration names are looked up without regard to case, but written back as declared.
    SetOrdProp(&sample, shade, GetEnumValue(shade->PropType, "SHDARK"));
    EXPECT_EQ(sample.Shade(), shDark);
    EXPECT_EQ(GetEnumName(shade->PropType, GetOrdProp(&sample, shade)), "shDark");
    EXPECT_EQ(GetEnumValue(shade->PropType, "shNone"), -1);
    // The ordinals of TShade run from 0 to 2. A value outside is refused before the property
    // changes, as the next check shows.
    EXPECT_THROW(SetOrdProp(&sample, shade, 7), EPropertyError);
    EXPECT_EQ(sample.Shade(), shDark);

    PPropInfo visible = GetPropInfo(&sample, "Visible");
    EXPECT_EQ(GetEnumValue(visible->PropType, "False"), 0);
    SetOrdProp(&sample, visible, 0);
    EXPECT_FALSE(sample.Visible);

    SetFloatProp(&sample, GetPropInfo(&sample, "Ratio"), 2.5);
    EXPECT_DOUBLE_EQ(sample.Ratio, 2.5);

    PPropInfo shades = GetPropInfo(&sample, "Shades");
    // A set is passed as an ordinal too, so its text form is converted first and the general
    // setter stores it.
    SetOrdProp(&sample, shades, StringToSet(shades->PropType, "[shLight,shDark]"));
    EXPECT_TRUE(sample.Shades.Contains(shDark));
    EXPECT_FALSE(sample.Shades.Contains(shMedium));
    EXPECT_EQ(SetToString(shades->PropType, GetOrdProp(&sample, shades)), "[shLight,shDark]");
    EXPECT_THROW(StringToSet(shades->PropType, "[shBlue]"), EPropertyError);

    TSample buddy(nullptr);
    PPropInfo buddyProp = GetPropInfo(&sample, "Buddy");
    SetObjectProp(&sample, buddyProp, &buddy);
    // For an object property the ordinal is the address of the object.
    EXPECT_EQ(GetOrdProp(&sample, buddyProp), reinterpret_cast<intptr_t>(&buddy));
}

TEST(TypInfo, ShortStringsAreCutAt255BytesWithoutSplittingACharacter)
{
    TSample sample(nullptr);
    // The two-byte character takes bytes 255 and 256. A cut at exactly 255 bytes would leave half
    // of it, so the text ends at 254.
    AnsiString text(254, 'a');
    text += "\xC3\xA4tail"; // a two-byte character straddling the limit
    SetStrProp(&sample, "Caption", text);
    EXPECT_EQ(sample.Caption, AnsiString(254, 'a'));
    SetStrProp(&sample, "Hint", text);
    // Hint has no short string type and keeps the whole text.
    EXPECT_EQ(sample.Hint, text);
}

TEST(TypInfo, HandlersBindByNameAndEventsKeepTheName)
{
    TSampleChild sample(nullptr);
    // Found although the case differs. The event later reports "Clicked", the registered spelling,
    // and not the one used for the search.
    const THandlerInfo* handler = sample.ClassType()->FindHandler("CLICKED");
    ASSERT_NE(handler, nullptr);
    PPropInfo onClick = GetPropInfo(&sample, "OnClick");
    // Bind ties the handler to this instance, so calling the event raises the counter of sample.
    SetMethodProp(&sample, onClick, handler->Bind(&sample));
    ASSERT_TRUE(sample.OnClick);
    sample.OnClick(&sample);
    EXPECT_EQ(sample.Clicks, 1);
    EXPECT_EQ(GetMethodProp(&sample, onClick).Name, "Clicked");

    TMethod wrong;
    // A callable taking an int doesn't fit an event that passes a TObject*. The mismatch can only
    // be seen at run time, because TMethod hides the signature.
    wrong.Code = std::function<void(int)>([](int) { });
    EXPECT_THROW(SetMethodProp(&sample, onClick, wrong), EPropertyError);
}

TEST(TypInfo, ClassReferences)
{
    TSampleChild sample(nullptr);
    EXPECT_EQ(sample.ClassName(), "TSampleChild");
    EXPECT_EQ(sample.ClassParent(), TSample::StaticClass());
    EXPECT_TRUE(sample.InheritsFrom(TComponent::StaticClass()));
    EXPECT_FALSE(TSample(nullptr).Is<TSampleChild>());
    EXPECT_EQ(GetClass("tsamplechild"), TSampleChild::StaticClass());
    // GetClass answers an unknown name with null, FindClass with an exception.
    EXPECT_EQ(GetClass("TMissing"), nullptr);
    EXPECT_THROW(FindClass("TMissing"), EClassNotFound);
    // Created through the class reference alone and without an owner, so the test has to delete
    // it.
    TComponent* made = TSampleChild::StaticClass()->CreateComponent(nullptr);
    EXPECT_EQ(made->ClassName(), "TSampleChild");
    delete made;

    TClass dynamic = TMetaClass::CreateDynamic("TForm9", TSample::StaticClass());
    // Asking again for the name, in any case, gives the existing class and not a second one.
    EXPECT_EQ(dynamic, TMetaClass::CreateDynamic("TFORM9", TSample::StaticClass()));
    EXPECT_TRUE(dynamic->InheritsFrom(TSample::StaticClass()));
    EXPECT_NE(dynamic->FindProperty("Width"), nullptr);
    // A dynamic class inherits the properties of its parent but isn't entered among the classes
    // that GetClass finds.
    EXPECT_EQ(GetClass("TForm9"), nullptr);
}

class TFieldSample : public TComponent {
    GLOTTER_CLASS(TFieldSample, TComponent)
public:
    using TComponent::TComponent;
    TSampleEvent OnPing;
    int Count = 0;
    TSample* Partner = nullptr;
};

// Each property is given by its field alone, with no separate setter, which is the case that
// decides whether it is writable.
GLOTTER_REGISTER_CLASS(TFieldSample)
{
    c.Property("OnPing", &TFieldSample::OnPing);
    c.Property("Count", &TFieldSample::Count);
    c.Property("Partner", &TFieldSample::Partner);
}

TEST(TypInfo, FieldsPublishedAloneAreWritableButObjectFieldsStayReadOnly)
{
    TFieldSample sample(nullptr);
    EXPECT_TRUE(GetPropInfo(&sample, "OnPing")->Writable());
    SetOrdProp(&sample, "Count", 3);
    EXPECT_EQ(sample.Count, 3);
    TMethod method;
    // A method can also hold a lambda without a registered handler, as long as the signature fits.
    method.Code = std::function<void(TObject*)>([&](TObject*) { sample.Count = 9; });
    SetMethodProp(&sample, GetPropInfo(&sample, "OnPing"), method);
    sample.OnPing(&sample);
    EXPECT_EQ(sample.Count, 9);
    // Without an explicit setter an object field can be read but not replaced.
    EXPECT_FALSE(GetPropInfo(&sample, "Partner")->Writable());
}

// Two event types of one signature, as a unit sees them when it includes two
// headers that declare such events.
GLOTTER_EVENT(TExpandEvent, void(TObject* Sender, int Index))
GLOTTER_EVENT(TPaintItemEvent, void(TObject* Sender, int Index))

class TTwinEvents : public TComponent {
    GLOTTER_CLASS(TTwinEvents, TComponent)
public:
    using TComponent::TComponent;
    void Touched(TObject* Sender, int Index) { Last = Index; }
    TExpandEvent OnExpand;
    TPaintItemEvent OnPaintItem;
    // Starts at a value that no call below passes, so a handler that didn't run is noticed.
    int Last = -1;
};

GLOTTER_REGISTER_CLASS(TTwinEvents)
{
    c.Property("OnExpand", &TTwinEvents::OnExpand, &TTwinEvents::OnExpand);
    c.Property("OnPaintItem", &TTwinEvents::OnPaintItem, &TTwinEvents::OnPaintItem);
    c.Handler("Touched", &TTwinEvents::Touched);
}

TEST(TypInfo, EventsOfOneSignatureAreDistinctTypesWithTheirOwnNames)
{
    // If both events were aliases of one std::function type, they would share one type description
    // and one of the names would be lost.
    static_assert(!std::is_same_v<TExpandEvent, TPaintItemEvent>);
    EXPECT_EQ(TypeInfoOf<TExpandEvent>()->Name, "TExpandEvent");
    EXPECT_EQ(TypeInfoOf<TPaintItemEvent>()->Name, "TPaintItemEvent");
    EXPECT_EQ(TypeInfoOf<TPaintItemEvent>()->Kind, tkMethod);

    TTwinEvents twins(nullptr);
    PPropInfo onExpand = GetPropInfo(&twins, "OnExpand");
    PPropInfo onPaintItem = GetPropInfo(&twins, "OnPaintItem");
    EXPECT_EQ(onExpand->PropType->Name, "TExpandEvent");
    EXPECT_EQ(onPaintItem->PropType->Name, "TPaintItemEvent");

    // One handler serves both, and each event keeps the handler's name.
    const THandlerInfo* handler = twins.ClassType()->FindHandler("Touched");
    ASSERT_NE(handler, nullptr);
    SetMethodProp(&twins, onExpand, handler->Bind(&twins));
    // The method is read from one event and stored in the other, which works because the check
    // looks at the signature and not at the event type.
    SetMethodProp(&twins, onPaintItem, GetMethodProp(&twins, onExpand));
    twins.OnPaintItem(&twins, 7);
    EXPECT_EQ(twins.Last, 7);
    EXPECT_EQ(GetMethodProp(&twins, onPaintItem).Name, "Touched");

    // Copying one event into the other keeps the handler's name too.
    twins.OnExpand = nullptr;
    EXPECT_FALSE(twins.OnExpand);
    // Assigns across two distinct C++ types, so the conversion has to carry the name along with
    // the callable.
    twins.OnExpand = twins.OnPaintItem;
    EXPECT_EQ(twins.OnExpand.HandlerName(), "Touched");
    twins.OnExpand(&twins, 2);
    EXPECT_EQ(twins.Last, 2);
}
