#pragma once
// A TGlotter named Glotter1 on a form named Form1, with helpers that put records
// straight into its store.
#include <gtest/gtest.h>

#include "engine/Glotter.h"
#include "platform/vcl/Forms.h"

class TGlotterFixture : public testing::Test {
protected:
    void SetUp() override
    {
        FForm = new TForm(nullptr);
        FForm->SetName("Form1");
        G = new TGlotter(FForm);
        G->SetName("Glotter1");
        G->SetParent(FForm);
    }
    void TearDown() override { delete FForm; }

    TLangTextList& List() const { return *G->Languages(); }

    PLangText AddText(int ID, const AnsiString& Component, const AnsiString& Prop, const AnsiString& Text,
        uint8_t Kind = rkProperty, int ObjectNr = -1)
    {
        PLangText p = nullptr;
        G->MakeNew(p);
        p->Kind = Kind;
        p->LanguageID = ID;
        p->ComponentName = Component;
        p->PropName = Prop;
        p->ObjectNr = ObjectNr;
        p->Text = Text;
        List().Add(p);
        return p;
    }

    TForm* FForm = nullptr;
    TGlotter* G = nullptr;
};
