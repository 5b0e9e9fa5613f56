#pragma once

// CIELAB under D50, relative to the paper: the paper itself is L 100, a 0, b 0.
struct LabColour
{
    double L, a, b;
};
