/*
 * File loading and saving open a TFileStream and hand it to the virtual stream methods; a change
 * of transparency is reported through OnChange.
 */
#include "platform/graphics/Graphic.h"

#include "platform/classes/Streams.h"

GLOTTER_REGISTER_CLASS(TGraphic) { }

void TGraphic::LoadFromFile(const AnsiString& FileName)
{
    TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&stream);
}

void TGraphic::SaveToFile(const AnsiString& FileName) const
{
    TFileStream stream(FileName, fmCreate);
    SaveToStream(&stream);
}

void TGraphic::SetTransparent(bool Value)
{
    // Setting the same value again notifies nobody.
    if (FTransparent == Value) return;
    FTransparent = Value;
    Changed();
}

void TGraphic::Changed()
{
    if (OnChange) OnChange(this);
}
