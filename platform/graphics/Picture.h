#pragma once
// TPicture: holds one graphic, a TBitmap or a TIcon, and loads it by file name
// extension (".bmp", ".ico", ignoring case).
//
// In a form file the picture is the binary pseudo-property "Data": the graphic's
// class name as a short string (a length byte and the name), then the graphic's
// own data (for a bitmap a 4-byte size and the BMP file, for an icon the icon
// file). Nothing is stored for an empty picture.
#include <memory>

#include "platform/classes/Events.h"
#include "platform/classes/Persistent.h"

class TGraphic;
class TBitmap;
class TIcon;
class TStream;

class TPicture : public TPersistent {
    GLOTTER_CLASS(TPicture, TPersistent)
public:
    TPicture();
    ~TPicture() override;

    TGraphic* Graphic() const { return FGraphic.get(); }
    // A copy of Value, of its class; nullptr empties the picture.
    void SetGraphic(TGraphic* Value);
    // The graphic, replaced first by an empty one of that class when it is another.
    TBitmap* Bitmap();
    TIcon* Icon();

    int Width() const;
    int Height() const;

    // Raises EInvalidGraphic for an unknown extension or damaged data.
    void LoadFromFile(const AnsiString& FileName);
    void SaveToFile(const AnsiString& FileName) const;

    // From a picture, a graphic or nullptr.
    void Assign(TPersistent* Source) override;
    void DefineProperties(TFiler* Filer) override;

    TNotifyEvent OnChange;

private:
    void ReadData(TStream* Stream);
    void WriteData(TStream* Stream) const;
    void TakeGraphic(std::unique_ptr<TGraphic> Value);
    void Changed();

    std::unique_ptr<TGraphic> FGraphic;
};
