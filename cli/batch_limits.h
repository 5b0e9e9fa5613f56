#pragma once

#include <cstddef>

// How much of an input the converter holds at once. Every boundary below
// is one an input may cross anywhere, so the fuzz harness of the whole
// converter builds with HUEBOX_SMALL_BATCHES, where each is a few lines or
// bytes and every run crosses them all.
namespace batch_limits {

#if defined(HUEBOX_SMALL_BATCHES)
inline constexpr std::size_t kColourLines = 5;
inline constexpr std::size_t kInkLines = 3;
inline constexpr std::size_t kEchoedBytes = 48;
inline constexpr std::size_t kReadBytes = 7;
inline constexpr std::size_t kOutputBytes = 160;
inline constexpr std::size_t kPrintedSplitLines = 2;
#else
// Lines of a batch of ink mixes (the screen formula, or printed).
inline constexpr std::size_t kColourLines = 1 << 14;
// Lines of a batch of colour codes (--inks): each costs a search.
inline constexpr std::size_t kInkLines = 4096;
// A batch with more than this many bytes of lines is answered at once, and
// a line longer than this is written out as it comes (--append), so that
// memory stays flat with long lines.
inline constexpr std::size_t kEchoedBytes = 1 << 20;
// One read of the input.
inline constexpr std::size_t kReadBytes = 1 << 18;
// The answers buffered before a write.
inline constexpr std::size_t kOutputBytes = 1 << 16;
// Printed colours are split between both cores from this many on; fewer
// are not worth the second thread.
inline constexpr std::size_t kPrintedSplitLines = 1024;
#endif

} // namespace batch_limits
