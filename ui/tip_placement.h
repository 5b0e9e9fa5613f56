#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// Where the code's details open, in global coordinates. They go beside the
// window's content, so that they hide none of its controls: below it, else
// above it (lined up with its left edge), else to its right or left (lined up
// with the code). Lined up with the window, a compositor that flips the tip
// sideways (Wayland, where only it knows where the window is) puts it
// clear of the window, not over it. Where none of
// those fit (a window that fills the screen) they go next to the pointer as
// Qt places its own tooltips: below and to the right, flipped to the other
// side where the screen ends. Always within `available` (the screen's
// available area, when the tip fits on it), and never under the pointer.
// `pointer` is empty when the details open for the keyboard focus.
QPoint PlaceTip(const QSize &tip, const QRect &code, const QRect &content, const QRect &available,
                std::optional<QPoint> pointer);
