/*
 * Keeps a single owned graphic and replaces it as a whole. Loading, reading and assigning build
 * the new graphic completely before TakeGraphic installs it, so an exception on the way leaves the
 * old one in place. TakeGraphic also hooks the graphic's OnChange, so later edits to it reach the
 * picture's own OnChange.
 */
#include "platform/graphics/Picture.h"

#include "platform/classes/Filer.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Icon.h"
#include "platform/rtl/SysUtils.h"

GLOTTER_REGISTER_CLASS(TPicture) { }

namespace {

// Gives nullptr for an unknown name; SetGraphic and ReadData turn that into EInvalidGraphic.
std::unique_ptr<TGraphic> GraphicOfClass(const AnsiString& ClassName)
{
    if (SameText(ClassName, "TBitmap")) return std::make_unique<TBitmap>();
    if (SameText(ClassName, "TIcon")) return std::make_unique<TIcon>();
    return nullptr;
}

std::unique_ptr<TGraphic> GraphicOfExtension(const AnsiString& FileName)
{
    AnsiString extension = ExtractFileExt(FileName);
    if (SameText(extension, ".bmp")) return std::make_unique<TBitmap>();
    if (SameText(extension, ".ico")) return std::make_unique<TIcon>();
    throw EInvalidGraphic("Unknown picture file extension (" + extension + ")");
}

} // namespace

TPicture::TPicture() = default;

TPicture::~TPicture() = default;

void TPicture::SetGraphic(TGraphic* Value)
{
    // Setting the graphic already held must not copy it or announce a change.
    if (Value == FGraphic.get()) return;
    if (!Value) {
        TakeGraphic(nullptr);
        return;
    }
    std::unique_ptr<TGraphic> copy = GraphicOfClass(Value->ClassName());
    if (!copy) throw EInvalidGraphic("Unknown graphic class " + Value->ClassName());
    copy->Assign(Value);
    TakeGraphic(std::move(copy));
}

TBitmap* TPicture::Bitmap()
{
    // Asking for the other class discards the current graphic and fires OnChange, even if the
    // caller only wanted to look.
    if (!dynamic_cast<TBitmap*>(FGraphic.get())) TakeGraphic(std::make_unique<TBitmap>());
    return static_cast<TBitmap*>(FGraphic.get());
}

TIcon* TPicture::Icon()
{
    if (!dynamic_cast<TIcon*>(FGraphic.get())) TakeGraphic(std::make_unique<TIcon>());
    return static_cast<TIcon*>(FGraphic.get());
}

int TPicture::Width() const { return FGraphic ? FGraphic->Width() : 0; }

int TPicture::Height() const { return FGraphic ? FGraphic->Height() : 0; }

void TPicture::LoadFromFile(const AnsiString& FileName)
{
    std::unique_ptr<TGraphic> graphic = GraphicOfExtension(FileName);
    graphic->LoadFromFile(FileName);
    TakeGraphic(std::move(graphic));
}

void TPicture::SaveToFile(const AnsiString& FileName) const
{
    if (FGraphic) FGraphic->SaveToFile(FileName);
}

void TPicture::Assign(TPersistent* Source)
{
    // An empty source picture passes nullptr on and so empties this one.
    if (!Source)
        SetGraphic(nullptr);
    else if (auto* picture = dynamic_cast<TPicture*>(Source))
        SetGraphic(picture->Graphic());
    else if (auto* graphic = dynamic_cast<TGraphic*>(Source))
        SetGraphic(graphic);
    else
        inherited::Assign(Source);
}

void TPicture::DefineProperties(TFiler* Filer)
{
    inherited::DefineProperties(Filer);
    // The last argument says whether there is anything to store. It is false without a graphic,
    // which is what lets WriteData use FGraphic unchecked.
    Filer->DefineBinaryProperty(
        "Data", [this](TStream* Stream) { ReadData(Stream); }, [this](TStream* Stream) { WriteData(Stream); },
        FGraphic && !FGraphic->Empty());
}

void TPicture::ReadData(TStream* Stream)
{
    uint8_t length = 0;
    // A length byte of 5 followed by "TIcon" selects an icon; the graphic then reads its own data
    // from the position after the name.
    Stream->ReadBuffer(&length, 1);
    AnsiString className(length, '\0');
    Stream->ReadBuffer(className.data(), length);
    std::unique_ptr<TGraphic> graphic = GraphicOfClass(className);
    if (!graphic) throw EInvalidGraphic("Unknown graphic class " + className);
    graphic->ReadData(Stream);
    TakeGraphic(std::move(graphic));
}

void TPicture::WriteData(TStream* Stream) const
{
    AnsiString className = FGraphic->ClassName();
    uint8_t length = static_cast<uint8_t>(className.size());
    Stream->WriteBuffer(&length, 1);
    Stream->WriteBuffer(className.data(), length);
    FGraphic->WriteData(Stream);
}

void TPicture::TakeGraphic(std::unique_ptr<TGraphic> Value)
{
    FGraphic = std::move(Value);
    // Hooked only now, so changes made while the graphic was being loaded are not passed on; the
    // call below announces them once.
    if (FGraphic) FGraphic->OnChange = [this](TObject*) { Changed(); };
    Changed();
}

void TPicture::Changed()
{
    if (OnChange) OnChange(this);
}
