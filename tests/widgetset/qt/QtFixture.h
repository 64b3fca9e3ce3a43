#pragma once
// The Qt widgetset for one test: installed fresh (Qt's application object stays
// for the whole program), on Qt's offscreen platform unless another is asked for.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "platform/vcl/Forms.h"
#include "widgetset/qt/QtControls.h"
#include "widgetset/qt/QtWidgetset.h"

// Installs the Qt widgetset for the scope; the headless one is back afterwards.
class TQtScope {
public:
    TQtScope();
    ~TQtScope();
    TQtScope(const TQtScope&) = delete;
    TQtScope& operator=(const TQtScope&) = delete;

    TQtWidgetset* Widgetset() const { return FWidgetset; }

private:
    TQtWidgetset* FWidgetset;
};

// A form with the common controls, for the tests that click and type:
// Edit1, Edit2 (MaxLength 3), Button1 (default), Button2, CheckBox1, ComboBox1
// (csDropDownList: 'One' 'Two' 'Three'), ListBox1 ('Alpha' 'Beta' 'Gamma').
extern const char* const InputFormText;

class QtFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A form from form-file text, freed with the fixture.
    TCustomForm* MakeForm(const AnsiString& Text);
    template<class T> T* Find(TCustomForm* Form, const AnsiString& Name)
    {
        auto* found = dynamic_cast<T*>(Form->FindComponent(Name));
        EXPECT_NE(found, nullptr) << Name;
        return found;
    }
    // The widget of a control, cast; fails the test when there is none.
    template<class W = QWidget> W* WidgetOf(TControl* Control)
    {
        auto* widget = qobject_cast<W*>(ViewWidget(Control));
        EXPECT_NE(widget, nullptr) << Control->Name();
        return widget;
    }
    void Settle() { Qt->Widgetset()->Settle(); }
    // Frees the forms now; a test whose handlers capture its locals calls it last,
    // since freeing a form fires activation and focus events.
    void FreeForms();

    std::unique_ptr<TQtScope> Qt;
    std::vector<TCustomForm*> Forms;
};
