// From codes to inks, as fast as it goes: random codes (seeded) through
// FindPrintedInks (the clean recipe, or with --nearest the nearest mix) on
// one or more threads, or their colours as CIELAB for
// ArgyllCMS's xicclu to search the same profile (bench/README.md shows how).
//
//   ink_search_bench [--print=NAME] [--threads=N] [--nearest] [--lab] COUNT SEED
#include "print_condition.h"
#include "printed_colour.h"
#include "printed_inks.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

} // namespace

int main(int argc, char **argv)
{
    PrintCondition condition = kDefaultPrintCondition;
    unsigned threads = 1;
    bool lab = false;
    InkRule rule = InkRule::Clean;
    std::vector<const char *> numbers;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--print=", 8) == 0) {
            const auto named = PrintConditionFromName(argv[i] + 8);
            if (!named) {
                std::fprintf(stderr, "unknown print condition %s\n", argv[i] + 8);
                return 2;
            }
            condition = *named;
        } else if (std::strncmp(argv[i], "--threads=", 10) == 0) {
            threads = static_cast<unsigned>(std::max(1, std::atoi(argv[i] + 10)));
        } else if (std::strcmp(argv[i], "--nearest") == 0) {
            rule = InkRule::Nearest;
        } else if (std::strcmp(argv[i], "--lab") == 0) {
            lab = true;
        } else {
            numbers.push_back(argv[i]);
        }
    }
    if (numbers.size() != 2) {
        std::fprintf(stderr, "usage: ink_search_bench [--print=NAME] [--threads=N] [--nearest] "
                             "[--lab] COUNT SEED\n");
        return 2;
    }
    const std::size_t count = std::strtoul(numbers[0], nullptr, 10);
    std::mt19937 random(
        static_cast<std::mt19937::result_type>(std::strtoul(numbers[1], nullptr, 10)));
    std::vector<Rgb8> codes(count);
    for (Rgb8 &code : codes) {
        const auto value = random();
        code = {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                static_cast<std::uint8_t>(value)};
    }
    if (lab) { // one "L a b" line a code, as xicclu reads them
        for (const Rgb8 &code : codes) {
            const LabColour colour = ScreenLab(code);
            std::printf("%.6f %.6f %.6f\n", colour.L, colour.a, colour.b);
        }
        return 0;
    }

    // The first code on its own: what the window pays on first use.
    const auto firstStart = std::chrono::steady_clock::now();
    const PrintedInks first =
        FindPrintedInks(condition, codes.empty() ? Rgb8{} : codes[0], 0, rule);
    const double firstMs = MillisecondsSince(firstStart);

    std::vector<PrintedInks> results(count);
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    const std::size_t share = (count + threads - 1) / threads;
    for (unsigned t = 0; t < threads; ++t) {
        const std::size_t from = std::min(count, t * share), to = std::min(count, from + share);
        workers.emplace_back([&, from, to] {
            FindPrintedInks(condition, 0, codes.data() + from, results.data() + from, to - from,
                            rule);
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    const double ms = MillisecondsSince(start);

    std::size_t printable = 0;
    std::vector<double> printableErrors;
    for (const PrintedInks &result : results)
        if (result.printable) {
            ++printable;
            printableErrors.push_back(result.deltaE);
        }
    std::sort(printableErrors.begin(), printableErrors.end());
    std::printf("%s: first code %.2f ms (inks %d %d %d %d); %zu codes on %u thread(s) in %.1f ms: "
                "%.0f codes/s, %.1f us a code; %zu print within dE00 1 (median %.2f)\n",
                std::string(InfoFor(condition).key).c_str(), firstMs, first.inks.c, first.inks.m,
                first.inks.y, first.inks.k, count, threads, ms, count / (ms / 1000),
                ms * 1000 * threads / std::max<std::size_t>(count, 1), printable,
                printableErrors.empty() ? 0.0 : printableErrors[printableErrors.size() / 2]);
    return 0;
}