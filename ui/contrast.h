#pragma once

#include <cstdint>

// WCAG 2 contrast ratio of two sRGB colours given as 0..255 channels: from
// 1 (none) to 21 (black on white).
double ContrastRatio(std::uint8_t r1, std::uint8_t g1, std::uint8_t b1, std::uint8_t r2,
                     std::uint8_t g2, std::uint8_t b2);
