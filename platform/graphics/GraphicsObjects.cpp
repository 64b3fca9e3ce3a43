/*
 * Pens and brushes hold a few drawing attributes and tell their owner through OnChange when one
 * really changes. Setters and Assign compare first, store next and call Changed last, so a
 * listener sees the new state and repeated values stay silent.
 */
#include "platform/graphics/GraphicsObjects.h"

#include <algorithm>

GLOTTER_REGISTER_CLASS(TGraphicsObject) { }

GLOTTER_REGISTER_CLASS(TPen)
{
    c.Property("Color", &TPen::Color, &TPen::SetColor).Default(clBlack);
    c.Property("Style", &TPen::Style, &TPen::SetStyle).Default(psSolid);
    c.Property("Width", &TPen::Width, &TPen::SetWidth).Default(1);
}

GLOTTER_REGISTER_CLASS(TBrush)
{
    c.Property("Color", &TBrush::Color, &TBrush::SetColor).Default(clWhite);
    c.Property("Style", &TBrush::Style, &TBrush::SetStyle).Default(bsSolid);
}

void TGraphicsObject::Changed()
{
    // Without a listener a change is simply stored.
    if (OnChange) OnChange(this);
}

void TPen::SetColor(TColor Value)
{
    if (FColor == Value) return;
    FColor = Value;
    Changed();
}

void TPen::SetStyle(TPenStyle Value)
{
    if (FStyle == Value) return;
    FStyle = Value;
    Changed();
}

void TPen::SetWidth(int Value)
{
    // Raised to 1 before the comparison, so setting 0 on a pen of width 1 counts as no change.
    Value = std::max(Value, 1);
    if (FWidth == Value) return;
    FWidth = Value;
    Changed();
}

void TPen::Assign(TPersistent* Source)
{
    auto* pen = dynamic_cast<TPen*>(Source);
    if (!pen) {
        inherited::Assign(Source);
        return;
    }
    if (FColor == pen->FColor && FStyle == pen->FStyle && FWidth == pen->FWidth) return;
    // Written directly rather than through the setters, which would notify up to three times and
    // show listeners a half-copied pen.
    FColor = pen->FColor;
    FStyle = pen->FStyle;
    FWidth = pen->FWidth;
    Changed();
}

void TBrush::SetColor(TColor Value)
{
    if (FColor == Value) return;
    FColor = Value;
    Changed();
}

void TBrush::SetStyle(TBrushStyle Value)
{
    if (FStyle == Value) return;
    FStyle = Value;
    Changed();
}

void TBrush::Assign(TPersistent* Source)
{
    auto* brush = dynamic_cast<TBrush*>(Source);
    if (!brush) {
        inherited::Assign(Source);
        return;
    }
    // As with pens, both fields are compared together so that one assignment gives at most one
    // notification.
    if (FColor == brush->FColor && FStyle == brush->FStyle) return;
    FColor = brush->FColor;
    FStyle = brush->FStyle;
    Changed();
}
