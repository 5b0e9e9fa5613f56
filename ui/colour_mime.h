#pragma once

// What a colour looks like on the clipboard and in a drag, both ways.
#include "colour_code.h"
#include "colour_types.h"

#include <QColor>

#include <optional>

class QMimeData;

// What a drag of the colour carries: the colour and its code as text.
QMimeData *ColourMimeData(const QColor &colour);

// The colour code that clipboard or drop data carries: a colour
// (application/x-color) or a code as text (#rrggbb, rrggbb, #rgb,
// rgb(r, g, b), and the other forms ReadColourCode reads, CSS Color 4's
// lab() and oklch() among them); nothing for anything else. The reading says
// whether a code carried an alpha (left out) and, for a colour no code
// holds, its own CIELAB.
std::optional<ColourCodeRead> ColourCodeIn(const QMimeData *data);

// A drag that starts on the code is marked with the process, so that the
// window knows its own, and a drag from another Huebox is not taken for it.
void MarkAsOwnDrag(QMimeData *data);
bool IsOwnDrag(const QMimeData *data);
