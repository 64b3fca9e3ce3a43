#pragma once
// TIcon: an icon with a real icon-file codec.
//
// An icon keeps every image of the file it was read from, byte for byte, and
// shows the best of them: the largest, and of those the deepest. SaveToStream
// writes the icon file again, so an icon read from a 766-byte file of one 32 x 32
// 16-colour image writes those 766 bytes.
//
// The 766-byte slot: Make766 turns any icon into that form, one 32 x 32 image of
// 4 bits per pixel in the standard 16-colour palette (scaled, colour-mapped,
// transparent where alpha is below 128); SaveToSlot writes exactly SlotSize bytes
// and LoadFromSlot reads them back. An empty icon's slot is all zero bytes.
#include <vector>

#include "platform/graphics/Graphic.h"
#include "platform/graphics/IconFile.h"
#include "platform/windows/Windows.h"

class TIcon : public TGraphic {
    GLOTTER_CLASS(TIcon, TGraphic)
public:
    static constexpr int SlotSize = 766;

    TIcon() = default;

    int Width() const override;
    int Height() const override;
    bool Empty() const override { return FImages.empty(); }
    void Clear();

    // Raises EInvalidGraphic for damaged data; leaves the icon as it was then.
    void LoadFromStream(TStream* Stream) override;
    // Writes nothing for an empty icon.
    void SaveToStream(TStream* Stream) const override;
    TRasterImage ToRaster() const override;

    // Replaces the images by one 32-bit image of Raster (at most MaxIconSide a side).
    void SetRaster(const TRasterImage& Raster);
    void Make766();
    void SaveToSlot(TStream* Stream) const;
    // Reads SlotSize bytes (EReadError when fewer are left) and decodes the icon in them.
    void LoadFromSlot(TStream* Stream);

    int ImageCount() const { return static_cast<int>(FImages.size()); }
    const TIconImage& Images(int Index) const { return FImages.at(Index); }
    int BestIndex() const { return FBest; }

    // Copies the images of a handle from ExtractIcon; the handle stays the caller's,
    // to be released with DestroyIcon. nullptr empties the icon; any other value
    // raises EInvalidGraphicOperation.
    void SetHandle(HICON Icon);

    // Another icon is copied; any other graphic becomes the picture; nullptr empties.
    void Assign(TPersistent* Source) override;

private:
    void SetImages(std::vector<TIconImage> Images);
    static int ChooseBest(const std::vector<TIconImage>& Images);

    std::vector<TIconImage> FImages;
    int FBest = -1;
};
