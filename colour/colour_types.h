#pragma once

#include <cstdint>

// The plain colour types every part of the program shares.

// The four inks, in the order the window's fields and every list of them
// take.
enum class Ink
{
    Cyan,
    Magenta,
    Yellow,
    Black
};

// Ink percentages, each 0..100.
struct InkMix
{
    std::uint8_t c, m, y, k;
};

// A screen colour, each channel 0..255.
struct Rgb8
{
    std::uint8_t r, g, b;
};

inline bool operator==(InkMix a, InkMix b)
{
    return a.c == b.c && a.m == b.m && a.y == b.y && a.k == b.k;
}
inline bool operator!=(InkMix a, InkMix b)
{
    return !(a == b);
}
inline bool operator==(Rgb8 a, Rgb8 b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
inline bool operator!=(Rgb8 a, Rgb8 b)
{
    return !(a == b);
}
