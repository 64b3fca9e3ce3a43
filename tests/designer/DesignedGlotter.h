#pragma once
// A TGlotter named Glotter1 on a form Form1 under design, with the design package
// loaded, and a way to answer the modal forms that an editor opens.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

#include "designer/GlotReg2.h"
#include "engine/Glotter.h"
#include "platform/design/Design.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/MessageForm.h"
#include "platform/vcl/ModalHandler.h"
#include "platform/vcl/StdCtrls.h"

class DesignedGlotter : public testing::Test {
protected:
    using TAnswer = std::function<void(TCustomForm* Form)>;

    void SetUp() override
    {
        RegisterDesignPackage();
        FForm = new TForm(nullptr);
        FForm->SetName("Form1");
        G = new TGlotter(FForm);
        G->SetName("Glotter1");
        G->SetParent(FForm);
        FForm->SetDesigning(true);
        FDesigner = std::make_unique<TFormDesigner>(FForm);
    }
    void TearDown() override
    {
        FDesigner.reset();
        delete FForm;
    }

    TPropertyEditorPtr PropertyEditor(const AnsiString& Prop)
    {
        return GetPropertyEditor(G, GetPropInfo(G, Prop), FDesigner.get());
    }
    std::vector<AnsiString> ValuesOf(const AnsiString& Prop)
    {
        std::vector<AnsiString> values;
        PropertyEditor(Prop)->GetValues([&](const AnsiString& Value) { values.push_back(Value); });
        return values;
    }
    TComponentEditorPtr ComponentEditor() { return GetComponentEditor(G, FDesigner.get()); }

    // Runs Action; each modal form it shows gets the next answer, and its class
    // name goes to Shown. A form beyond the answers fails the test and is cancelled.
    void Answering(std::deque<TAnswer> Answers, const std::function<void()>& Action)
    {
        TModalHandlerScope scope([&](TCustomForm* Form) {
            Shown.push_back(Form->ClassName());
            if (Answers.empty()) {
                ADD_FAILURE() << "unexpected " << Form->ClassName() << " " << Form->Caption();
                CloseModal(Form, mrCancel);
                return;
            }
            TAnswer answer = std::move(Answers.front());
            Answers.pop_front();
            answer(Form);
        });
        Action();
        EXPECT_TRUE(Answers.empty()) << Answers.size() << " answers left over";
    }

    // Answers an information box, expecting the about text.
    static TAnswer AboutBox()
    {
        return [](TCustomForm* Form) {
            auto* box = dynamic_cast<TMessageForm*>(Form);
            ASSERT_NE(box, nullptr) << Form->ClassName();
            EXPECT_EQ(Form->Caption(), "Information");
            const AnsiString text = box->Message()->Caption();
            EXPECT_EQ(text.substr(0, text.find('\n')), "Glotter version 1.3");
            ClickControl(FindControlByCaption(Form, "OK"));
        };
    }

    TForm* FForm = nullptr;
    TGlotter* G = nullptr;
    std::unique_ptr<TFormDesigner> FDesigner;
    std::vector<AnsiString> Shown;
};
