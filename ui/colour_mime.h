#pragma once

// What a colour looks like on the clipboard and in a drag, both ways.
#include "colour_types.h"

#include <QColor>

#include <optional>

class QMimeData;

// What a drag of the colour carries: the colour and its code as text.
QMimeData *ColourMimeData(const QColor &colour);

// The colour code that clipboard or drop data carries: a colour
// (application/x-color) or a code as text (#rrggbb, rrggbb, #rgb,
// rgb(r, g, b), and the other forms ReadColourCode reads); nothing for
// anything else. `alpha`, if given, says whether a code carried an alpha
// (left out).
std::optional<Rgb8> ColourCodeIn(const QMimeData *data, bool *alpha = nullptr);

// A drag that starts on the code is marked with the process, so that the
// window knows its own, and a drag from another Huebox is not taken for it.
void MarkAsOwnDrag(QMimeData *data);
bool IsOwnDrag(const QMimeData *data);
