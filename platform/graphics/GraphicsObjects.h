#pragma once
// The drawing tools of a canvas: TGraphicsObject, TPen and TBrush. Each reports a
// change of any of its attributes through OnChange; assigning the value it already
// has reports nothing.
#include "platform/classes/Events.h"
#include "platform/classes/Persistent.h"
#include "platform/graphics/Colors.h"

class TGraphicsObject : public TPersistent {
    GLOTTER_CLASS(TGraphicsObject, TPersistent)
public:
    TGraphicsObject() = default;

    TNotifyEvent OnChange;

protected:
    virtual void Changed();
};

GLOTTER_ENUM(TPenStyle, psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame)

class TPen : public TGraphicsObject {
    GLOTTER_CLASS(TPen, TGraphicsObject)
public:
    TPen() = default;

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle Value);
    int Width() const { return FWidth; }
    void SetWidth(int Value); // values below 1 count as 1

    void Assign(TPersistent* Source) override;

private:
    TColor FColor = clBlack;
    TPenStyle FStyle = psSolid;
    int FWidth = 1;
};

GLOTTER_ENUM(
    TBrushStyle, bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross)

// NOTE: hatched styles fill like bsSolid; only bsClear changes what is drawn.
class TBrush : public TGraphicsObject {
    GLOTTER_CLASS(TBrush, TGraphicsObject)
public:
    TBrush() = default;

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle Value);

    void Assign(TPersistent* Source) override;

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};
