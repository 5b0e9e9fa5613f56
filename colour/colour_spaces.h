#pragma once

// Between the colour spaces CSS Color 4 names, all through CIELAB under D50
// (the space print profiles meet in), with the matrices and white points
// CSS Color 4 gives, so a colour a browser shows is the colour read here. RGB values are gamma
// encoded, 0..1 within the gamut and beyond it for colours the space cannot hold (the curves are
// mirrored below zero, as CSS extends them).
#include "lab_colour.h"

// Three channel values of an RGB space: sRGB, display-p3, linear sRGB.
struct RgbValues
{
    double r, g, b;
};

// CIE XYZ, Y 1 for the white.
struct XyzColour
{
    double x, y, z;
};

// Oklab: L 0..1, a and b about -0.4..0.4.
struct OklabColour
{
    double L, a, b;
};

// A polar form (LCH, OKLCH): lightness, chroma, hue in degrees 0..360 (0
// for a grey, whose hue CSS calls powerless).
struct PolarColour
{
    double L, C, h;
};

XyzColour XyzD50FromLab(const LabColour &lab);
LabColour LabFromXyzD50(const XyzColour &xyz);
XyzColour XyzD65FromD50(const XyzColour &xyz); // Bradford, as CSS adapts
XyzColour XyzD50FromD65(const XyzColour &xyz);

LabColour LabFromSrgb(const RgbValues &srgb);
RgbValues SrgbFromLab(const LabColour &lab);
LabColour LabFromLinearSrgb(const RgbValues &linear);
RgbValues LinearSrgbFromLab(const LabColour &lab);
LabColour LabFromDisplayP3(const RgbValues &p3);
RgbValues DisplayP3FromLab(const LabColour &lab);
LabColour LabFromOklab(const OklabColour &oklab);
OklabColour OklabFromLab(const LabColour &lab);

// Rectangular to polar and back (a, b to chroma and hue).
PolarColour PolarFromRectangular(double L, double a, double b);
void RectangularFromPolar(const PolarColour &polar, double &a, double &b);

// sRGB of the CSS functions hsl() and hwb(): hue in degrees, the other two
// 0..1.
RgbValues SrgbFromHsl(double hue, double saturation, double lightness);
RgbValues SrgbFromHwb(double hue, double whiteness, double blackness);

// Whether every channel lies within 0..1, or so little beyond that clipping
// changes no 8-bit level.
bool WithinGamut(const RgbValues &rgb);
