/*
 * Checks what RegisterDesignPackage adds to the design-time registry: component classes on two
 * palette pages, editors for properties of TGlotter and a component editor for it. The expected
 * class lists are written out in order and compared by name with what the registry returns.
 * Loading takes effect once per process, so the test that needs the state before loading runs in a
 * child process, while the others load the package and look at the result.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

#include "controls/MDialogs.h"
#include "controls/Mbuttons.h"
#include "controls/Mcombbox.h"
#include "designer/GlotReg2.h"
#include "designer/GlotterEditor.h"
#include "designer/GlotterPropertyEditors.h"
#include "engine/Glotter.h"
#include "platform/design/Design.h"
#include "platform/vcl/Forms.h"

// Has published properties named as TGlotter's, of the same types.
class TNamesakeSample : public TComponent {
    GLOTTER_CLASS(TNamesakeSample, TComponent)
public:
    using TComponent::TComponent;
    AnsiString About;
    AnsiString DefaultLanguage;
    AnsiString LanguageFile;
    TComponent* AdoptOn = nullptr;
};

GLOTTER_REGISTER_CLASS(TNamesakeSample)
{
    c.Property("About", &TNamesakeSample::About, &TNamesakeSample::About);
    c.Property("AdoptOn", &TNamesakeSample::AdoptOn, &TNamesakeSample::AdoptOn);
    c.Property("DefaultLanguage", &TNamesakeSample::DefaultLanguage, &TNamesakeSample::DefaultLanguage);
    c.Property("LanguageFile", &TNamesakeSample::LanguageFile, &TNamesakeSample::LanguageFile);
}

// A component class of an application, derived from TGlotter.
class TAppGlotter : public TGlotter {
    GLOTTER_CLASS(TAppGlotter, TGlotter)
public:
    using TGlotter::TGlotter;
};

// Adds nothing of its own: its published properties are the inherited ones, so the editors chosen
// for it come through TGlotter.
GLOTTER_REGISTER_CLASS(TAppGlotter) { }

namespace {

// Overrides the About editor, to see whether a later package registration wins.
class TOtherAboutProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
};

std::vector<TClass> QuenvaleClasses()
{
    return {TGlotter::StaticClass(), TMOpenDialog::StaticClass(), TMSaveDialog::StaticClass(),
        TMPrintDialog::StaticClass(), TMPrinterSetupDialog::StaticClass(), TMFindDialog::StaticClass(),
        TMReplaceDialog::StaticClass(), TMFontDialog::StaticClass(), TMColorDialog::StaticClass(),
        TMButtons::StaticClass(), TMComboBox::StaticClass()};
}

std::vector<TClass> MultiLingualClasses()
{
    // The same order as on the other page, without TGlotter and TMButtons.
    return {TMOpenDialog::StaticClass(), TMSaveDialog::StaticClass(), TMPrintDialog::StaticClass(),
        TMPrinterSetupDialog::StaticClass(), TMFindDialog::StaticClass(), TMReplaceDialog::StaticClass(),
        TMFontDialog::StaticClass(), TMColorDialog::StaticClass(), TMComboBox::StaticClass()};
}

std::vector<AnsiString> Names(const std::vector<TClass>& Classes)
{
    std::vector<AnsiString> names;
    for (TClass c : Classes)
        names.push_back(c->Name);
    return names;
}

// The package's palette entries, in the order they were registered.
std::vector<AnsiString> PackageEntries()
{
    std::vector<AnsiString> entries;
    // Filtered by page, since the registry is shared by the whole process and may hold other
    // components.
    for (const TPaletteEntry& entry : RegisteredComponents())
        if (entry.Page == "Quenvale" || entry.Page == "Multi Lingual")
            entries.push_back(entry.Page + ":" + entry.ComponentClass->Name);
    return entries;
}

std::vector<AnsiString> ExpectedEntries()
{
    std::vector<AnsiString> entries;
    for (const AnsiString& name : Names(QuenvaleClasses()))
        entries.push_back("Quenvale:" + name);
    for (const AnsiString& name : Names(MultiLingualClasses()))
        entries.push_back("Multi Lingual:" + name);
    return entries;
}

template<class TEditor> bool EditorIs(TPersistent* Instance, const AnsiString& Prop)
{
    // The cast also accepts a class derived from TEditor, so where that matters the callers ask
    // for one editor and rule out another. A null editor gives false.
    TPropertyEditorPtr editor = GetPropertyEditor(Instance, GetPropInfo(Instance, Prop), nullptr);
    return dynamic_cast<TEditor*>(editor.get()) != nullptr;
}

// What a process sees of the package before and after a host loads it, told as
// the first problem found ("" when none).
AnsiString LoadThePackageTwice()
{
    TForm form(nullptr);
    auto* glotter = new TGlotter(&form);
    // These checks have to come before the first load, because nothing here takes a registration
    // back.
    if (!PaletteComponents("Quenvale").empty() || !PackageEntries().empty())
        return "the palette holds the package before it was loaded";
    if (!EditorIs<TStringProperty>(glotter, "About") || EditorIs<TAboutProperty>(glotter, "About"))
        return "the About editor is there before the package was loaded";
    if (dynamic_cast<TGlotterEditor*>(GetComponentEditor(glotter, nullptr).get()))
        return "the component editor is there before the package was loaded";

    RegisterDesignPackage();
    const std::vector<AnsiString> first = PackageEntries();
    if (first != ExpectedEntries()) return "unexpected palette after loading";
    const size_t entries = RegisteredComponents().size();
    // A probe: registered after the package, it wins for About. If the second load registered its
    // editors again, TAboutProperty would be the later one and the probe would lose.
    RegisterPropertyEditor(GetPropInfo(glotter, "About")->PropType, TGlotter::StaticClass(), "About",
        PropertyEditorClass<TOtherAboutProperty>());

    RegisterDesignPackage();
    if (RegisteredComponents().size() != entries || PackageEntries() != first)
        return "a second load changed the palette";
    if (!EditorIs<TOtherAboutProperty>(glotter, "About"))
        return "a second load registered the About editor again";
    if (!dynamic_cast<TGlotterEditor*>(GetComponentEditor(glotter, nullptr).get()))
        return "the component editor went away";
    return "";
}

} // namespace

// The registrations are process-wide, so this runs in a process of its own that
// starts with none.
TEST(DesignPackage, RegistersOnlyWhenLoadedAndOnlyOnce)
{
    // The threadsafe style starts the test program afresh for the child instead of just forking,
    // so registrations made by earlier tests are not inherited.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child writes the problem it found to stderr, where the pattern ^$ demands nothing, so a
    // failure shows the text. _exit ends the child without running exit handlers or static
    // destructors.
    EXPECT_EXIT(
        {
            AnsiString problem = LoadThePackageTwice();
            std::fputs(problem.c_str(), stderr);
            std::fflush(stderr);
            _exit(problem.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "^$");
}

TEST(DesignPackage, PutsTheClassesOnBothPagesInOrder)
{
    // The tests that need the package each load it themselves. After the first call this adds
    // nothing, so they do not depend on their order.
    RegisterDesignPackage();
    EXPECT_EQ(Names(PaletteComponents("Quenvale")), Names(QuenvaleClasses()));
    EXPECT_EQ(Names(PaletteComponents("Multi Lingual")), Names(MultiLingualClasses()));
    EXPECT_EQ(PackageEntries(), ExpectedEntries());
}

TEST(DesignPackage, ChoosesItsEditorsForTGlotterAndItsDescendantsOnly)
{
    RegisterDesignPackage();
    TForm form(nullptr);
    auto* glotter = new TGlotter(&form);
    auto* derived = new TAppGlotter(&form);
    auto* namesake = new TNamesakeSample(&form);
    for (TGlotter* g : {glotter, static_cast<TGlotter*>(derived)}) {
        SCOPED_TRACE(g->ClassName());
        EXPECT_TRUE(EditorIs<TAboutProperty>(g, "About"));
        EXPECT_TRUE(EditorIs<TLangTextProperty>(g, "Languages"));
        EXPECT_TRUE(EditorIs<TLangFileProperty>(g, "LanguageFile"));
        EXPECT_TRUE(EditorIs<TDefaultLangProperty>(g, "DefaultLanguage"));
        EXPECT_TRUE(EditorIs<TAdoptOnProperty>(g, "AdoptOn"));
        // The package sets no editor of its own for Name, so the standard string editor still
        // serves it.
        EXPECT_TRUE(EditorIs<TStringProperty>(g, "Name"));
        EXPECT_NE(dynamic_cast<TGlotterEditor*>(GetComponentEditor(g, nullptr).get()), nullptr);
    }
    // These three are strings and fall back on the plain string editor; AdoptOn refers to a
    // component and gets the standard component editor instead.
    for (const char* prop : {"About", "DefaultLanguage", "LanguageFile"}) {
        SCOPED_TRACE(prop);
        EXPECT_TRUE(EditorIs<TStringProperty>(namesake, prop));
        EXPECT_FALSE(EditorIs<TAboutProperty>(namesake, prop));
        EXPECT_FALSE(EditorIs<TLangFileProperty>(namesake, prop));
        EXPECT_FALSE(EditorIs<TDefaultLangProperty>(namesake, prop));
    }
    EXPECT_TRUE(EditorIs<TComponentProperty>(namesake, "AdoptOn"));
    EXPECT_FALSE(EditorIs<TAdoptOnProperty>(namesake, "AdoptOn"));
    EXPECT_EQ(dynamic_cast<TGlotterEditor*>(GetComponentEditor(namesake, nullptr).get()), nullptr);
}
