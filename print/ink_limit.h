#pragma once

// The limit on total ink (C + M + Y + K, in percent) that a print condition,
// a profile's table or the command line sets.

// The highest total ink a mix can have (four inks at 100 %).
inline constexpr int kMaxInkLimit = 400;
