#pragma once
// TGraphic: a picture that can be loaded, saved, drawn and assigned. Damaged or
// truncated data raises EInvalidGraphic naming the problem; every size in the
// data is checked against the bytes the stream still holds before it is used.
#include "platform/classes/Events.h"
#include "platform/classes/Persistent.h"
#include "platform/graphics/Raster.h"

class TStream;

class TGraphic : public TPersistent {
    GLOTTER_CLASS(TGraphic, TPersistent)
public:
    TGraphic() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Empty() const = 0;

    // Reads the graphic from the stream's position and leaves the position after it.
    virtual void LoadFromStream(TStream* Stream) = 0;
    virtual void SaveToStream(TStream* Stream) const = 0;
    void LoadFromFile(const AnsiString& FileName);
    void SaveToFile(const AnsiString& FileName) const;

    // The pixels as a painter draws them: transparent parts have alpha 0.
    virtual TRasterImage ToRaster() const = 0;

    bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool Value);

    // The form of the graphic inside a picture's "Data" pseudo-property.
    virtual void ReadData(TStream* Stream) { LoadFromStream(Stream); }
    virtual void WriteData(TStream* Stream) const { SaveToStream(Stream); }

    TNotifyEvent OnChange;

protected:
    virtual void Changed();

    bool FTransparent = false;
};
