/*
 * Draws each icon pixel by pixel from signed distance functions, so shapes need no bitmaps and
 * scale to the size asked for. MessageIconImage walks the pixels, PixelAt averages a block of
 * samples in each, and SampleAt picks the colour of one sample: glyph first, then rim, then a
 * vertical gradient, otherwise transparent. Shapes are combined by taking the smallest distance.
 * Nothing is kept between calls.
 */
#include "platform/vcl/MessageIcons.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Shapes are laid out on a grid of 32 x 32 units and scaled to the icon's size.
constexpr double Grid = 32;
// Counted along each axis, so a pixel takes 16 samples and its alpha has 17 possible steps.
constexpr int Samples = 4;
// In grid units: about one pixel in a 32 pixel icon, half a pixel in a 16 pixel one.
constexpr double RimWidth = 1.1;

struct TVec {
    double X;
    double Y;
};

// Signed distances: negative inside the shape.
double DiscDistance(TVec P, TVec Centre, double Radius)
{
    return std::hypot(P.X - Centre.X, P.Y - Centre.Y) - Radius;
}

// A line from A to B thickened by Radius. A and B must differ, because the squared length between
// them is a divisor.
double CapsuleDistance(TVec P, TVec A, TVec B, double Radius)
{
    double dx = B.X - A.X, dy = B.Y - A.Y;
    double px = P.X - A.X, py = P.Y - A.Y;
    // The position of the nearest point on the line, 0 at A and 1 at B. Clamping it is what gives
    // the capsule its round ends.
    double along = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - dx * along, py - dy * along) - Radius;
}

// A ring of Radius and half-width Half from angle From clockwise to angle To
// (radians, y pointing down), with round ends.
double ArcDistance(TVec P, TVec Centre, double Radius, double Half, double From, double To)
{
    const double turn = 2 * std::numbers::pi;
    double angle = std::atan2(P.Y - Centre.Y, P.X - Centre.X);
    // The added turn keeps fmod's argument positive. From 150 to 60 degrees this gives 60 - 150 +
    // 360 = 270, the long way round.
    double sweep = std::fmod(To - From + 2 * turn, turn);
    double offset = std::fmod(angle - From + 2 * turn, turn);
    if (offset <= sweep) return std::abs(std::hypot(P.X - Centre.X, P.Y - Centre.Y) - Radius) - Half;
    auto end = [&](double At) {
        return TVec {Centre.X + Radius * std::cos(At), Centre.Y + Radius * std::sin(At)};
    };
    return std::min(DiscDistance(P, end(From), Half), DiscDistance(P, end(To), Half));
}

double TriangleDistance(TVec P, TVec A, TVec B, TVec C)
{
    TVec edges[3] = {{B.X - A.X, B.Y - A.Y}, {C.X - B.X, C.Y - B.Y}, {A.X - C.X, A.Y - C.Y}};
    TVec corners[3] = {A, B, C};
    // Makes the edge tests below positive inside the triangle whichever way round its corners are
    // given.
    double orientation = edges[0].X * edges[2].Y - edges[0].Y * edges[2].X > 0 ? 1 : -1;
    double nearest = 1e9;
    // The smallest of the three edge tests, so it is positive only when P is on the inner side of
    // every edge.
    double side = 1e9;
    for (int i = 0; i < 3; ++i) {
        TVec e = edges[i];
        TVec v = {P.X - corners[i].X, P.Y - corners[i].Y};
        double along = std::clamp((v.X * e.X + v.Y * e.Y) / (e.X * e.X + e.Y * e.Y), 0.0, 1.0);
        double qx = v.X - e.X * along, qy = v.Y - e.Y * along;
        nearest = std::min(nearest, qx * qx + qy * qy);
        side = std::min(side, orientation * (v.X * e.Y - v.Y * e.X));
    }
    return side > 0 ? -std::sqrt(nearest) : std::sqrt(nearest);
}

struct TStyle {
    TRgba Light;
    TRgba Dark;
    TRgba Rim;
    TRgba Glyph;
};

const TStyle Blue = {{96, 160, 236, 255}, {26, 86, 176, 255}, {18, 60, 132, 255}, {255, 255, 255, 255}};
const TStyle Yellow = {{255, 226, 96, 255}, {240, 174, 16, 255}, {146, 98, 0, 255}, {34, 34, 34, 255}};
const TStyle Red = {{236, 88, 78, 255}, {184, 30, 26, 255}, {128, 18, 16, 255}, {255, 255, 255, 255}};

const TVec Middle = {16, 16};
constexpr double DiscRadius = 15;

double BodyDistance(TMessageIcon Icon, TVec P)
{
    // Subtracting 1.6 grows the triangle by that much and rounds its corners: the tip moves from y
    // 4.5 up to 2.9.
    if (Icon == icWarning) return TriangleDistance(P, {16, 4.5}, {29, 27.5}, {3, 27.5}) - 1.6;
    return DiscDistance(P, Middle, DiscRadius);
}

double GlyphDistance(TMessageIcon Icon, TVec P)
{
    const double pi = std::numbers::pi;
    switch (Icon) {
    case icInformation:
        return std::min(DiscDistance(P, {16, 8.8}, 2.3), CapsuleDistance(P, {16, 14}, {16, 23.8}, 2.0));
    case icWarning:
        return std::min(DiscDistance(P, {16, 23.6}, 1.8), CapsuleDistance(P, {16, 11.2}, {16, 18.6}, 1.8));
    case icError:
        return std::min(
            CapsuleDistance(P, {11, 11}, {21, 21}, 2.0), CapsuleDistance(P, {21, 11}, {11, 21}, 2.0));
    case icQuestion: {
        // The hook runs from the lower left over the top to the lower right, then
        // bends down into the stem.
        TVec centre = {16, 11.6};
        double radius = 4.9;
        double half = 1.9;
        double hookEnd = pi / 3;
        // About (18.45, 15.84). The stem starts here with the hook's half width, so the two join
        // without a gap.
        TVec bend = {centre.X + radius * std::cos(hookEnd), centre.Y + radius * std::sin(hookEnd)};
        double hook = ArcDistance(P, centre, radius, half, 5 * pi / 6, hookEnd);
        double stem = std::min(
            CapsuleDistance(P, bend, {16, 18.4}, half), CapsuleDistance(P, {16, 18.4}, {16, 19.6}, half));
        return std::min({hook, stem, DiscDistance(P, {16, 24.4}, 2.1)});
    }
    case icNone:
        break;
    }
    // Far outside, so no sample takes the glyph colour.
    return 1e9;
}

const TStyle& StyleOf(TMessageIcon Icon)
{
    if (Icon == icWarning) return Yellow;
    return Icon == icError ? Red : Blue;
}

TRgba Mix(TRgba From, TRgba To, double Part)
{
    // The bytes are promoted to int, so the difference may be negative: from 96 to 26 at 0.5 gives
    // 96 - 35 = 61.
    auto channel = [Part](Byte A, Byte B) { return static_cast<Byte>(std::lround(A + (B - A) * Part)); };
    return {channel(From.R, To.R), channel(From.G, To.G), channel(From.B, To.B), 255};
}

// The colour at one sample point; alpha 0 outside the icon.
TRgba SampleAt(TMessageIcon Icon, TVec P)
{
    const TStyle& style = StyleOf(Icon);
    // Tested before the body, so the glyph covers both gradient and rim.
    if (GlyphDistance(Icon, P) <= 0) return style.Glyph;
    double body = BodyDistance(Icon, P);
    if (body > 0) return {};
    // The rim lies within the outline and does not enlarge the icon: on the disc it covers radius
    // 13.9 to 15.
    if (body > -RimWidth) return style.Rim;
    return Mix(style.Light, style.Dark, std::clamp(P.Y / Grid, 0.0, 1.0));
}

// The average of a pixel's samples, weighted by their alpha.
TRgba PixelAt(TMessageIcon Icon, int X, int Y, double Scale)
{
    double r = 0, g = 0, b = 0, a = 0;
    for (int sy = 0; sy < Samples; ++sy) {
        for (int sx = 0; sx < Samples; ++sx) {
            // Samples sit at the centres of sub-cells. At size 16 the scale is 2, so pixel 0 is
            // sampled at 0.25, 0.75, 1.25 and 1.75.
            TVec p = {(X + (sx + 0.5) / Samples) * Scale, (Y + (sy + 0.5) / Samples) * Scale};
            TRgba sample = SampleAt(Icon, p);
            double weight = sample.A / 255.0;
            r += sample.R * weight;
            g += sample.G * weight;
            b += sample.B * weight;
            a += weight;
        }
    }
    if (a == 0) return {};
    // Dividing by the covered weight instead of 16 keeps edge colours from darkening. With 4 of 16
    // samples covered, the colour stays full and alpha becomes 64.
    auto channel
        = [a](double Sum) { return static_cast<Byte>(std::lround(std::clamp(Sum / a, 0.0, 255.0))); };
    return {
        channel(r), channel(g), channel(b), static_cast<Byte>(std::lround(a * 255 / (Samples * Samples)))};
}

} // namespace

TRasterImage MessageIconImage(TMessageIcon Icon, int Size)
{
    if (Icon == icNone || Size < 1) return {};
    TRasterImage image(Size, Size);
    double scale = Grid / Size;
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
            image.SetPixel(x, y, PixelAt(Icon, x, y, scale));
    return image;
}
