// The colour logic alone: one update through a stand-in window, and every
// possible input through the pure functions.
#include "colour_update.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

class FixedForm : public ColourForm
{
  public:
    std::array<std::string, 4> fields = {"20", "40", "60", "10"};
    std::string caption;
    std::string FieldText(Ink ink) const override { return fields[static_cast<int>(ink)]; }
    bool SafeColorsChecked() const override { return false; }
    void SetResultCaption(const std::string &text) override { caption = text; }
};

void OneUpdateColor(benchmark::State &state)
{
    FixedForm form;
    for (auto _ : state) {
        UpdateColor(form);
        benchmark::DoNotOptimize(form.caption.data());
    }
}

// All 101^4 percentage combinations, with and without safe colours.
void SweepOfAllInputs(benchmark::State &state)
{
    std::int64_t codes = 0;
    for (auto _ : state) {
        for (int safe = 0; safe < 2; ++safe)
            for (int c = 0; c <= 100; ++c)
                for (int m = 0; m <= 100; ++m)
                    for (int y = 0; y <= 100; ++y)
                        for (int k = 0; k <= 100; ++k) {
                            std::string code = ColourCode(c, m, y, k, safe != 0);
                            benchmark::DoNotOptimize(code.data());
                            ++codes;
                        }
    }
    state.SetItemsProcessed(codes);
}

} // namespace

BENCHMARK(OneUpdateColor);
BENCHMARK(SweepOfAllInputs)->Unit(benchmark::kSecond)->Iterations(1);
