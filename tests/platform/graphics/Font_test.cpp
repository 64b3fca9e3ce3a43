/*
 * Checks the published properties of a font, how size follows from height, change reports, shared
 * handles and storage in form text. TFontHolder gives the form writer and reader a component with
 * a font: its registration publishes the property, and the round trip writes one holder to text
 * and reads it into another. Height is what gets stored and Size is computed from it, which
 * several tests rely on.
 */
#include <gtest/gtest.h>

#include "platform/classes/Component.h"
#include "platform/classes/FormLoader.h"
#include "platform/classes/FormWriter.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextMetrics.h"

namespace {

class TFontHolder : public TComponent {
    GLOTTER_CLASS(TFontHolder, TComponent)
public:
    explicit TFontHolder(TComponent* AOwner)
        : TComponent(AOwner)
    {
    }
    TFont* Font() const { return FFont.get(); }
    // Copies the attributes, so the holder keeps its own font and the pointers that Font handed
    // out stay valid.
    void SetFont(TFont* Value) { FFont->Assign(Value); }

private:
    std::unique_ptr<TFont> FFont = std::make_unique<TFont>();
};

} // namespace

// Without this registration the form text could neither name the class nor reach its Font
// property.
GLOTTER_REGISTER_CLASS(TFontHolder) { c.Property("Font", &TFontHolder::Font, &TFontHolder::SetFont); }

TEST(Font, PublishesTheClassicPropertiesWithNameThird)
{
    struct Expected {
        const char* name;
        TTypeKind kind;
        const char* type;
    } expected[] = {
        {"Charset", tkInteger, "TFontCharset"},
        {"Color", tkInteger, "TColor"},
        {"Height", tkInteger, "Integer"},
        {"Name", tkString, "TFontName"},
        {"Pitch", tkEnumeration, "TFontPitch"},
        {"Size", tkInteger, "Integer"},
        {"Style", tkSet, "TFontStyles"},
    };
    TPropList props = GetPropList(TFont::StaticClass());
    // Must stop the test on a mismatch, because the loop uses the same index for expected.
    ASSERT_EQ(props.size(), std::size(expected));
    for (size_t i = 0; i < props.size(); ++i) {
        EXPECT_EQ(props[i]->Name, expected[i].name);
        EXPECT_EQ(props[i]->Kind(), expected[i].kind) << expected[i].name;
        EXPECT_EQ(props[i]->PropType->Name, expected[i].type) << expected[i].name;
    }
    EXPECT_EQ(props[3]->Name, "Name");

    TFont font;
    // Size follows from Height, so storing it as well would be redundant.
    EXPECT_FALSE(IsStoredProp(&font, GetPropInfo(&font, "Size")));
    EXPECT_TRUE(IsDefaultPropValue(&font, GetPropInfo(&font, "Pitch")));
    // Longer names are cut to 255 characters rather than refused.
    SetStrProp(&font, "Name", AnsiString(300, 'x'));
    EXPECT_EQ(font.Name().size(), 255u) << "a short string";
}

TEST(Font, DefaultsAndSizeFromHeight)
{
    TFont font;
    EXPECT_EQ(font.Name(), "MS Sans Serif");
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Size(), 8);
    EXPECT_EQ(font.Color(), clWindowText);
    EXPECT_EQ(font.Charset(), DEFAULT_CHARSET);
    EXPECT_EQ(font.Pitch(), fpDefault);
    EXPECT_TRUE(font.Style().Empty());
    EXPECT_EQ(font.PixelsPerInch(), 96);

    // Size is -Height * 72 / PixelsPerInch, rounded to the nearest whole number. At 96, -11 gives
    // 8.25 and so 8, and -13 gives 9.75 and so 10. A positive height gives a negative size.
    struct Case {
        int height;
        int size;
    } heights[] = {{-11, 8}, {-13, 10}, {-16, 12}, {-12, 9}, {13, -10}, {0, 0}, {-1, 1}};
    for (const Case& test : heights) {
        font.SetHeight(test.height);
        EXPECT_EQ(font.Size(), test.size) << "Height " << test.height;
    }
    // The same pairs read the other way, from size to height: 8 * 96 / 72 is 10.67, which gives
    // -11.
    Case sizes[] = {{-11, 8}, {-13, 10}, {-16, 12}, {-12, 9}, {-32, 24}, {5, -4}};
    for (const Case& test : sizes) {
        font.SetSize(test.size);
        EXPECT_EQ(font.Height(), test.height) << "Size " << test.size;
    }
    // At 120 pixels per inch, size 8 is 13.33 pixels, hence -13.
    font.SetPixelsPerInch(120);
    font.SetSize(8);
    EXPECT_EQ(font.Height(), -13);
}

TEST(Font, ReportsOnlyRealChanges)
{
    TFont font;
    int changes = 0;
    font.OnChange = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &font);
        ++changes;
    };
    font.SetName("MS Sans Serif");
    // An empty name is ignored and not reported as a change.
    font.SetName("");
    // Size 8 works out to height -11, which the font already has.
    font.SetSize(8);
    font.SetColor(clWindowText);
    EXPECT_EQ(changes, 0);
    font.SetName("Arial");
    font.SetStyle({fsBold, fsItalic});
    font.SetCharset(GREEK_CHARSET);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(font.Name(), "Arial");

    TFont copy;
    copy.Assign(&font);
    EXPECT_EQ(copy.Data(), font.Data());
    // A source that is not a font can't be converted, and Assign raises an error for it.
    TPersistent other;
    EXPECT_THROW(copy.Assign(&other), EConvertError);
}

TEST(Font, HandlesStandForTheAttributes)
{
    TFont a, b;
    // Fonts with equal attributes share a handle. Changing one attribute gives another handle, and
    // changing it back gives the shared one again.
    EXPECT_EQ(a.Handle(), b.Handle());
    b.SetStyle({fsBold});
    EXPECT_NE(a.Handle(), b.Handle());
    b.SetStyle({});
    EXPECT_EQ(a.Handle(), b.Handle());
    b.SetColor(clRed);
    EXPECT_NE(a.Handle(), b.Handle());

    TFont arial;
    arial.SetName("Arial");
    arial.SetHeight(-20);
    arial.SetStyle({fsUnderline});
    // The handle stands for the attributes at this moment; the later SetName on arial does not
    // reach what FromHandle returns for it.
    HFONT handle = arial.Handle();
    ASSERT_NE(handle, nullptr);
    const TFont* found = TFont::FromHandle(handle);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Data(), arial.Data());
    arial.SetName("Courier New");
    EXPECT_EQ(TFont::FromHandle(handle)->Name(), "Arial") << "a handle keeps its attributes";

    EXPECT_EQ(TFont::FromHandle(nullptr), nullptr);
    // An unknown handle is looked up, not dereferenced, so even an arbitrary value yields null.
    EXPECT_EQ(TFont::FromHandle(reinterpret_cast<HFONT>(uintptr_t(0x1234))), nullptr);
}

TEST(Font, CharsetIdentifiers)
{
    AnsiString ident;
    EXPECT_TRUE(CharsetToIdent(DEFAULT_CHARSET, ident));
    EXPECT_EQ(ident, "DEFAULT_CHARSET");
    int charset = 0;
    // Identifiers are matched without regard to case.
    EXPECT_TRUE(IdentToCharset("russian_charset", charset));
    EXPECT_EQ(charset, 204);
    EXPECT_FALSE(CharsetToIdent(3, ident));
    EXPECT_FALSE(IdentToCharset("LATIN_CHARSET", charset));
}

TEST(Font, FormFileRoundTrip)
{
    TFontHolder holder(nullptr);
    holder.SetName("Holder");
    holder.Font()->SetName("Arial");
    holder.Font()->SetStyle({fsBold});
    holder.Font()->SetColor(clBtnText);
    AnsiString text = WriteComponentToText(&holder);
    EXPECT_NE(text.find("Font.Charset = DEFAULT_CHARSET"), AnsiString::npos) << text;
    EXPECT_NE(text.find("Font.Color = clBtnText"), AnsiString::npos) << text;
    // Height is written although it still has its default value, while Size as a computed value
    // and Pitch as a default are left out.
    EXPECT_NE(text.find("Font.Height = -11"), AnsiString::npos) << text;
    EXPECT_NE(text.find("Font.Name = 'Arial'"), AnsiString::npos) << text;
    EXPECT_NE(text.find("Font.Style = [fsBold]"), AnsiString::npos) << text;
    EXPECT_EQ(text.find("Font.Size"), AnsiString::npos) << text;
    EXPECT_EQ(text.find("Font.Pitch"), AnsiString::npos) << text;

    TFontHolder read(nullptr);
    ReadRootInto(&read, text);
    EXPECT_EQ(read.Font()->Data(), holder.Font()->Data());

    // Text without Name, Pitch or Size has to load too; size 10 then comes from height -13.
    TFontHolder classic(nullptr);
    ReadRootInto(&classic,
        "object Holder: TFontHolder\n  Font.Charset = RUSSIAN_CHARSET\n"
        "  Font.Color = clWindow\n  Font.Height = -13\n  Font.Style = [fsItalic, fsStrikeOut]\nend\n");
    EXPECT_EQ(classic.Font()->Charset(), RUSSIAN_CHARSET);
    EXPECT_EQ(classic.Font()->Color(), clWindow);
    EXPECT_EQ(classic.Font()->Size(), 10);
    EXPECT_TRUE(classic.Font()->Style().Contains(fsStrikeOut));
}

TEST(Font, TheSystemFontShowsAsTheDefaultFont)
{
    // A new TFontData holds the default font, which the cases below are compared with.
    TFontData standard;
    TSize standardExtent = TextMetrics().TextExtent("Wide text", standard);
    // The name is compared as a whole and without regard to case, so System Bold does not count.
    // The height plays no part in the decision.
    struct Case {
        const char* name;
        int height;
        bool shownAsDefault;
    } cases[] = {
        {"System", -20, true},
        {"SYSTEM", 30, true},
        {"System", 0, true},
        {"System Bold", -20, false},
        {"Arial", -20, false},
    };
    for (const Case& c : cases) {
        TFontData font;
        font.Name = c.name;
        font.Height = c.height;
        // Style and colour are set to values other than the defaults to show that they survive the
        // replacement of name and height.
        font.Style = TFontStyles {fsBold};
        font.Color = clRed;
        TFontData shown = ShownFontData(font);
        EXPECT_EQ(shown.Name, c.shownAsDefault ? standard.Name : c.name) << c.name << " " << c.height;
        EXPECT_EQ(shown.Height, c.shownAsDefault ? standard.Height : c.height) << c.name << " " << c.height;
        EXPECT_EQ(shown.Style, font.Style);
        EXPECT_EQ(shown.Color, clRed);
        // The unconverted font is measured here, so TextMetrics has to make the same replacement
        // itself. Bold does not disturb the comparison because it adds no width.
        EXPECT_EQ(TextMetrics().TextExtent("Wide text", font) == standardExtent, c.shownAsDefault)
            << c.name << " " << c.height;
    }
}
