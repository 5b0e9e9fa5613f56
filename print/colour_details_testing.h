#pragma once

// For tests only: a print library that fails, to show that the details (and
// the window around them) go on without the printed colour.
#include "colour_types.h"
#include "print_source.h"

// While one lives, DescribeColour takes the printed colour from `source`.
class ScopedPrintedColourSource
{
  public:
    using Source = Rgb8 (*)(const PrintSource &, InkMix);
    explicit ScopedPrintedColourSource(Source source);
    ~ScopedPrintedColourSource();
    ScopedPrintedColourSource(const ScopedPrintedColourSource &) = delete;
    ScopedPrintedColourSource &operator=(const ScopedPrintedColourSource &) = delete;

  private:
    Source previous_;
};
