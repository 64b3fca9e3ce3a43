// Rows of the property picker on a large form: building the candidates' tree, and
// including properties one by one as a user does.
#include "bench/BenchRows.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "bench/PeerTable.h"
#include "editor/Langedit.h"
#include "engine/Glotter.h"
#include "picker/Addprop.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Outline.h"
#include "platform/vcl/StdCtrls.h"

// A component with twenty published string properties.
class TBenchProps : public TComponent {
    GLOTTER_CLASS(TBenchProps, TComponent)
public:
    using TComponent::TComponent;
    template<int N> AnsiString Get() const { return FValues[N]; }
    template<int N> void Set(const AnsiString& Value) { FValues[N] = Value; }

private:
    std::array<AnsiString, 20> FValues {
        "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t"};
};

GLOTTER_REGISTER_CLASS(TBenchProps)
{
    c.Property("P00", &TBenchProps::Get<0>, &TBenchProps::Set<0>);
    c.Property("P01", &TBenchProps::Get<1>, &TBenchProps::Set<1>);
    c.Property("P02", &TBenchProps::Get<2>, &TBenchProps::Set<2>);
    c.Property("P03", &TBenchProps::Get<3>, &TBenchProps::Set<3>);
    c.Property("P04", &TBenchProps::Get<4>, &TBenchProps::Set<4>);
    c.Property("P05", &TBenchProps::Get<5>, &TBenchProps::Set<5>);
    c.Property("P06", &TBenchProps::Get<6>, &TBenchProps::Set<6>);
    c.Property("P07", &TBenchProps::Get<7>, &TBenchProps::Set<7>);
    c.Property("P08", &TBenchProps::Get<8>, &TBenchProps::Set<8>);
    c.Property("P09", &TBenchProps::Get<9>, &TBenchProps::Set<9>);
    c.Property("P10", &TBenchProps::Get<10>, &TBenchProps::Set<10>);
    c.Property("P11", &TBenchProps::Get<11>, &TBenchProps::Set<11>);
    c.Property("P12", &TBenchProps::Get<12>, &TBenchProps::Set<12>);
    c.Property("P13", &TBenchProps::Get<13>, &TBenchProps::Set<13>);
    c.Property("P14", &TBenchProps::Get<14>, &TBenchProps::Set<14>);
    c.Property("P15", &TBenchProps::Get<15>, &TBenchProps::Set<15>);
    c.Property("P16", &TBenchProps::Get<16>, &TBenchProps::Set<16>);
    c.Property("P17", &TBenchProps::Get<17>, &TBenchProps::Set<17>);
    c.Property("P18", &TBenchProps::Get<18>, &TBenchProps::Set<18>);
    c.Property("P19", &TBenchProps::Get<19>, &TBenchProps::Set<19>);
}

namespace bench {

namespace {

constexpr int PropertiesPerComponent = 20;
constexpr int PropertiesForSteps = 10000;

// A form of Properties / 20 components and a picker on it with every property offered.
class TPickerSetup {
public:
    explicit TPickerSetup(int Properties)
        : FForm(new TForm(nullptr))
    {
        FForm->SetName("BenchForm");
        auto* glotter = new TGlotter(FForm.get());
        glotter->SetName("Glotter1");
        glotter->SetParent(FForm.get());
        glotter->AddLanguage("Deutsch", nullptr);
        glotter->UpdateList(false);
        for (int i = 0; i < Properties / PropertiesPerComponent; ++i)
            (new TBenchProps(FForm.get()))->SetName("Props" + std::to_string(i));
        FGlotter = glotter;
        FEditor.reset(new TLangEditorForm(nullptr));
        FEditor->FGlotter = glotter;
        Reset();
    }
    void Reset()
    {
        FPicker.reset();
        FPicker.reset(new TAddPropertiesForm(nullptr));
        FPicker->FGlotter = FGlotter;
        FPicker->FEditor = FEditor.get();
        FPicker->FLanguageName = "Deutsch";
        FPicker->AllCheckBox->SetChecked(true);
    }
    TAddPropertiesForm* Picker() const { return FPicker.get(); }
    TComponent* Form() const { return FForm.get(); }

private:
    std::unique_ptr<TForm> FForm;
    std::unique_ptr<TLangEditorForm> FEditor;
    std::unique_ptr<TAddPropertiesForm> FPicker;
    TGlotter* FGlotter = nullptr;
};

// One picker exists at a time, as in the designer. The last one is left to the
// end of the process: the platform's globals go before function statics would.
TPickerSetup& SetupFor(int Properties)
{
    static int size = -1;
    static TPickerSetup* setup = nullptr;
    if (size != Properties) {
        delete setup;
        setup = nullptr;
        setup = new TPickerSetup(Properties);
        size = Properties;
    }
    return *setup;
}

void KitList(benchmark::State& State, int Properties)
{
    TPickerSetup& setup = SetupFor(Properties);
    for (auto _ : State)
        setup.Picker()->CreatePropertyList();
    // The form's components and the 61 pseudo-properties under Glotter1.
    if (setup.Picker()->SrcList->ItemCount() < Properties + Properties / PropertiesPerComponent)
        State.SkipWithError("the tree lacks properties");
}

void PeerList(benchmark::State& State, int Properties)
{
    TPickerSetup& setup = SetupFor(Properties);
    TComponent* form = setup.Form();
    std::vector<AnsiString> values;
    values.reserve(static_cast<size_t>(Properties) + 100);
    for (auto _ : State) {
        values.clear();
        for (int i = 0; i < form->ComponentCount(); ++i) {
            TComponent* component = form->Components(i);
            for (PPropInfo prop : GetPropList(component, tkProperties))
                if (KindIn(prop->Kind(), tkStrings)) values.push_back(GetStrProp(component, prop));
        }
        benchmark::DoNotOptimize(values.data());
    }
}

// The leaf the user picks for the Step-th inclusion: the first property left under
// a component taken in turn, so that the chosen tree spreads over the whole form.
int LeafToInclude(TCustomOutline* Source, int Step)
{
    TOutlineNode* root = Source->Items(0);
    if (root->ChildCount() == 0) return -1;
    TOutlineNode* node = root->Child(Step % root->ChildCount());
    while (node->HasItems())
        node = node->Child(0);
    return node->Index();
}

// Steps inclusions on the form of 500 components x 20 properties, each a click on
// a source node and then on the include button, with the trees expanded.
void KitInclude(benchmark::State& State, int Steps)
{
    TPickerSetup& setup = SetupFor(PropertiesForSteps);
    for (auto _ : State) {
        State.PauseTiming();
        setup.Reset();
        TAddPropertiesForm* picker = setup.Picker();
        picker->FormActivate(picker);
        picker->ExpandBtnClick(picker);
        State.ResumeTiming();
        for (int step = 0; step < Steps; ++step) {
            picker->SrcList->SelectItem(LeafToInclude(picker->SrcList, step));
            picker->IncludeBtnClick(picker);
        }
        State.PauseTiming();
        const int components = picker->DstList->Items(0)->ChildCount();
        if (picker->DstList->ItemCount() - components < Steps)
            State.SkipWithError("a property was not included");
        State.ResumeTiming();
    }
}

} // namespace

void AddPickerRows()
{
    AddRow({"Picker on 500 components x 20 properties", "CreatePropertyList", "reading them through RTTI",
        5.0, 10000, KitList, PeerList});
    AddStepRow({"Include properties one by one, 500 x 20", "select a source node, IncludeBtnClick", 50.0, 100,
        1000, KitInclude});
}

} // namespace bench
