/*
 * Keeps an icon as a list of encoded images plus the index of the one to show. Loading, clearing,
 * conversion and assignment all build a complete new list first and hand it to SetImages, which
 * picks the best image and reports the change. Width, Height and ToRaster read that chosen image,
 * and the slot methods wrap the ordinary stream methods in a memory stream of fixed length.
 */
#include "platform/graphics/Icon.h"

#include <algorithm>

#include "platform/classes/Streams.h"
#include "platform/graphics/IconExtract.h"

GLOTTER_REGISTER_CLASS(TIcon) { }

int TIcon::Width() const { return Empty() ? 0 : FImages[FBest].Raster.Width(); }

int TIcon::Height() const { return Empty() ? 0 : FImages[FBest].Raster.Height(); }

void TIcon::Clear() { SetImages({}); }

// ReadIconFile finishes before SetImages starts, so an exception keeps the old images and reports
// no change.
void TIcon::LoadFromStream(TStream* Stream) { SetImages(ReadIconFile(Stream)); }

void TIcon::SaveToStream(TStream* Stream) const
{
    if (!Empty()) WriteIconFile(Stream, FImages);
}

TRasterImage TIcon::ToRaster() const { return Empty() ? TRasterImage() : FImages[FBest].Raster; }

void TIcon::SetRaster(const TRasterImage& Raster)
{
    std::vector<TIconImage> images;
    images.push_back(EncodeTrueColorIconImage(Raster));
    SetImages(std::move(images));
}

void TIcon::Make766()
{
    if (Empty()) return;
    // An icon already in slot form keeps its own bytes and palette and reports no change. The size
    // alone is not enough, since other depths or sides could also add up to 766 bytes.
    if (FImages.size() == 1 && IconFileSize(FImages) == SlotSize && FImages[0].Depth <= 4
        && FImages[0].Raster.Width() == 32 && FImages[0].Raster.Height() == 32)
        return;
    std::vector<TIconImage> images;
    images.push_back(EncodeVgaIconImage(ToRaster()));
    SetImages(std::move(images));
}

void TIcon::SaveToSlot(TStream* Stream) const
{
    TMemoryStream slot;
    if (!Empty()) {
        TIcon small;
        // The conversion works on a copy, so this icon keeps its other images and its OnChange
        // stays quiet.
        small.SetImages(FImages);
        small.Make766();
        small.SaveToStream(&slot);
    }
    // For an empty icon nothing was written before, so this step alone gives the slot its length.
    slot.SetSize(SlotSize);
    slot.SaveToStream(Stream);
}

void TIcon::LoadFromSlot(TStream* Stream)
{
    std::vector<uint8_t> bytes(SlotSize);
    Stream->ReadBuffer(bytes.data(), SlotSize);
    // Zero bytes mark an empty icon and must be caught here: ReadIconFile would reject them,
    // because an icon file has type 1 in its second word.
    if (std::all_of(bytes.begin(), bytes.end(), [](uint8_t byte) { return byte == 0; })) {
        Clear();
        return;
    }
    TMemoryStream slot;
    slot.WriteBuffer(bytes.data(), SlotSize);
    slot.SetPosition(0);
    LoadFromStream(&slot);
}

void TIcon::SetHandle(HICON Icon)
{
    if (!Icon) {
        Clear();
        return;
    }
    const std::vector<TIconImage>* images = ExtractedIconImages(Icon);
    if (!images) throw EInvalidGraphicOperation("Invalid icon handle");
    SetImages(*images);
}

void TIcon::Assign(TPersistent* Source)
{
    if (!Source) {
        Clear();
    } else if (auto* icon = dynamic_cast<TIcon*>(Source)) {
        if (icon != this) SetImages(icon->FImages);
    } else if (auto* graphic = dynamic_cast<TGraphic*>(Source)) {
        if (graphic->Empty())
            Clear();
        else
            SetRaster(graphic->ToRaster());
    } else {
        inherited::Assign(Source);
    }
}

void TIcon::SetImages(std::vector<TIconImage> Images)
{
    FImages = std::move(Images);
    // The index must match the new list before Changed runs, since a handler may ask for Width or
    // ToRaster.
    FBest = ChooseBest(FImages);
    Changed();
}

// Answers -1 for an empty list, and the earlier image on a full tie. Given 16 x 16 at 32 bits, 32
// x 32 at 4 bits and 32 x 32 at 8 bits, area rules out the first and depth picks index 2.
int TIcon::ChooseBest(const std::vector<TIconImage>& Images)
{
    int best = -1;
    for (int i = 0; i < static_cast<int>(Images.size()); ++i) {
        const TIconImage& image = Images[i];
        if (best < 0) {
            best = i;
            continue;
        }
        int64_t area = static_cast<int64_t>(image.Raster.Width()) * image.Raster.Height();
        int64_t bestArea = static_cast<int64_t>(Images[best].Raster.Width()) * Images[best].Raster.Height();
        if (area > bestArea || (area == bestArea && image.Depth > Images[best].Depth)) best = i;
    }
    return best;
}
