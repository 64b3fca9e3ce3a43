#pragma once
// A TGlotter named Glotter1 on a form named Form1, with helpers that put records
// straight into its store.
#include <gtest/gtest.h>

#include "engine/Glotter.h"
#include "support/StoreRecords.h"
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
        return AddStoreText(G, ID, Component, Prop, Text, Kind, ObjectNr);
    }

    TForm* FForm = nullptr;
    TGlotter* G = nullptr;
};
