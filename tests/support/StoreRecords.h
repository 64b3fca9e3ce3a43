#pragma once
// Records put straight into a store, for tests that need a store in a given state.
#include "engine/Glotter.h"

inline PLangText AddStoreText(TGlotter* Store, int LanguageID, const AnsiString& Component,
    const AnsiString& Prop, const AnsiString& Text, uint8_t Kind = rkProperty, int ObjectNr = -1)
{
    PLangText p = nullptr;
    Store->MakeNew(p);
    p->Kind = Kind;
    p->LanguageID = LanguageID;
    p->ComponentName = Component;
    p->PropName = Prop;
    p->ObjectNr = ObjectNr;
    p->Text = Text;
    Store->Languages()->Add(p);
    return p;
}

// The same for a language given by name.
inline PLangText AddLanguageText(TGlotter* Store, const AnsiString& Language, const AnsiString& Component,
    const AnsiString& Prop, const AnsiString& Text, int ObjectNr = -1)
{
    return AddStoreText(
        Store, Store->FindLanguage(Language, true), Component, Prop, Text, rkProperty, ObjectNr);
}
