/*
 * Turns each drawing call into a TPaintCall appended to Calls, and turns those records into text
 * on request. Nothing is clipped, skipped or drawn: a call with clNone or an empty rectangle is
 * recorded like any other. Each method fills in just the fields its operation needs, and ToString
 * picks the matching fields by Op, so the two must change together.
 */
#include "platform/graphics/RecordingPainter.h"

#include "platform/graphics/Graphic.h"
#include "platform/graphics/TextMetrics.h"

namespace {

// Separates with a bare comma, so 1 and 2 give "1,2"; the text of rectangles and points is built
// on this.
AnsiString Join(std::initializer_list<int> Values)
{
    AnsiString text;
    for (int value : Values) {
        if (!text.empty()) text += ",";
        text += std::to_string(value);
    }
    return text;
}

AnsiString RectText(const TRect& Rect) { return Join({Rect.Left, Rect.Top, Rect.Right, Rect.Bottom}); }

// Gives the class and natural size, such as "TBitmap,16x16"; the pixels play no part in the log.
AnsiString GraphicText(const TPaintCall& Call)
{
    return Call.GraphicClass + "," + std::to_string(Call.GraphicSize.cx) + "x"
        + std::to_string(Call.GraphicSize.cy);
}

AnsiString TextCall(const TPaintCall& Call)
{
    AnsiString text = "DrawText(" + Join({Call.Point.X, Call.Point.Y}) + ",'" + Call.Text
        + "',font=" + std::to_string(Call.Font.Height) + ",color=" + ColorToString(Call.Font.Color);
    // Clip and background appear only when the call had them, so leaving one out reads differently
    // from passing any value.
    if (Call.Clip) text += ",clip=" + RectText(*Call.Clip);
    if (Call.Background) text += ",back=" + ColorToString(*Call.Background);
    return text + ")";
}

AnsiString RectangleCall(const TPaintCall& Call)
{
    AnsiString text = "Rectangle(" + RectText(Call.Rect);
    // Tests Outline rather than the colour, because Color holds black even when no outline was
    // asked for.
    if (Call.Outline) text += ",pen=" + ColorToString(Call.Color) + "/" + std::to_string(Call.Width);
    if (Call.Fill) text += ",fill=" + ColorToString(*Call.Fill);
    return text + ")";
}

// Notes the class name and size at the time of the call instead of keeping a reference, so the
// graphic may change or go away before the log is read.
TPaintCall GraphicCall(TPaintOp Op, const TGraphic& Graphic)
{
    TPaintCall call;
    call.Op = Op;
    call.GraphicClass = Graphic.ClassName();
    call.GraphicSize = {Graphic.Width(), Graphic.Height()};
    return call;
}

} // namespace

AnsiString TPaintCall::ToString() const
{
    switch (Op) {
    case poFillRect:
        return "FillRect(" + RectText(Rect) + "," + ColorToString(Color) + ")";
    case poDrawText:
        return TextCall(*this);
    case poDrawGraphic:
        return "DrawGraphic(" + Join({Point.X, Point.Y}) + "," + GraphicText(*this) + ")";
    case poStretchDraw:
        return "StretchDraw(" + RectText(Rect) + "," + GraphicText(*this) + ")";
    // The rectangle here holds the two end points, From as Left and Top, To as Right and Bottom.
    // It is not put in order, so a line drawn leftwards shows a Left greater than its Right.
    case poLine:
        return "Line(" + RectText(Rect) + "," + ColorToString(Color) + "," + std::to_string(Width) + ")";
    case poRectangle:
        return RectangleCall(*this);
    case poSetPixel:
        return "SetPixel(" + Join({Point.X, Point.Y}) + "," + ColorToString(Color) + ")";
    }
    // Reached only if Op holds none of the values above.
    return {};
}

// Builds the lines afresh from Calls, in the order the calls were made.
std::vector<AnsiString> TRecordingPainter::Log() const
{
    std::vector<AnsiString> lines;
    for (const TPaintCall& call : Calls)
        lines.push_back(call.ToString());
    return lines;
}

void TRecordingPainter::FillRect(const TRect& Rect, TColor Color)
{
    TPaintCall call;
    call.Op = poFillRect;
    call.Rect = Rect;
    call.Color = Color;
    Calls.push_back(call);
}

void TRecordingPainter::DrawText(int X, int Y, const AnsiString& Text, const TFontData& Font,
    const std::optional<TRect>& Clip, const std::optional<TColor>& Background)
{
    TPaintCall call;
    call.Op = poDrawText;
    call.Point = {X, Y};
    call.Text = Text;
    call.Font = Font;
    call.Clip = Clip;
    call.Background = Background;
    Calls.push_back(call);
}

// Measuring is answered but not recorded. It uses the same process-wide metrics as the raster
// painter, so layout code gets equal sizes from both.
TSize TRecordingPainter::TextExtent(const AnsiString& Text, const TFontData& Font)
{
    return TextMetrics().TextExtent(Text, Font);
}

void TRecordingPainter::DrawGraphic(int X, int Y, const TGraphic& Graphic)
{
    TPaintCall call = GraphicCall(poDrawGraphic, Graphic);
    call.Point = {X, Y};
    Calls.push_back(call);
}

void TRecordingPainter::StretchDraw(const TRect& Rect, const TGraphic& Graphic)
{
    TPaintCall call = GraphicCall(poStretchDraw, Graphic);
    call.Rect = Rect;
    Calls.push_back(call);
}

void TRecordingPainter::Line(TPoint From, TPoint To, TColor Color, int Width)
{
    TPaintCall call;
    call.Op = poLine;
    call.Rect = {From.X, From.Y, To.X, To.Y};
    call.Color = Color;
    call.Width = Width;
    Calls.push_back(call);
}

// Overridden so that a rectangle is logged as one call; the inherited version would show up as a
// series of FillRect calls.
void TRecordingPainter::Rectangle(
    const TRect& Rect, const std::optional<TColor>& Color, int Width, const std::optional<TColor>& Fill)
{
    TPaintCall call;
    call.Op = poRectangle;
    call.Rect = Rect;
    call.Outline = Color.has_value();
    // Black is only a filler when no colour is given; Outline, set above, tells the two cases
    // apart.
    call.Color = Color.value_or(clBlack);
    call.Width = Width;
    call.Fill = Fill;
    Calls.push_back(call);
}

void TRecordingPainter::SetPixel(int X, int Y, TColor Color)
{
    TPaintCall call;
    call.Op = poSetPixel;
    call.Point = {X, Y};
    call.Color = Color;
    Calls.push_back(call);
}
