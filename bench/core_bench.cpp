// The calculation core alone: one calculation pass and one display step over a
// full set of entries, on one fee record that lives as long as the run, as in
// the program. Its floor is the handful of exact conversions between text and
// amount that such a pass cannot do without.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "bench/full_entries.hpp"
#include "calc/entries.hpp"
#include "calc/module1.hpp"
#include "calc/rechnen.hpp"
#include "display/ausgabe.hpp"
#include "runtime/amount.hpp"
#include "runtime/services.hpp"
#include "support/counting_boxes.hpp"

namespace {

using tarifolux::Amount;

// Counts the boxes instead of showing them: a full set of good entries brings none.
using tarifolux::testing::CountingBoxes;

using tarifolux::bench::fullEntries;

// The captions the full set of entries must give.
const tarifolux::ResultTexts kExpected{"151,65", "5,42", "161,37", "284,37"};

void calculationPass(benchmark::State& state) {
    const tarifolux::Entries entries = fullEntries();
    tarifolux::Module1 record;
    CountingBoxes boxes;
    tarifolux::ResultTexts results;
    for (auto _ : state) {
        tarifolux::rechnen(entries, record, boxes);
        tarifolux::ausgabe(entries, record, results);
        benchmark::DoNotOptimize(results);
        benchmark::ClobberMemory();
    }
    if (boxes.shown != 0 || results != kExpected) {
        state.SkipWithError("the pass gave other results than expected");
    }
}
BENCHMARK(calculationPass);

// The floor: the entry texts read as amounts (the shipping cost from the text
// after the last "="), and the four result amounts written as captions.
void conversionsOnly(benchmark::State& state) {
    const tarifolux::Entries entries = fullEntries();
    const std::string_view shipping =
        std::string_view(entries.Combo1).substr(entries.Combo1.rfind('=') + 1);
    const Amount shown[4] = {151.65f, 5.42f, 161.37f, 284.37f};
    tarifolux::ResultTexts results;
    for (auto _ : state) {
        auto start = tarifolux::textToAmount(entries.Text1);
        auto buyItNow = tarifolux::textToAmount(entries.Text4);
        auto bid = tarifolux::textToAmount(entries.Text2);
        auto cost = tarifolux::textToAmount(shipping);
        benchmark::DoNotOptimize(start);
        benchmark::DoNotOptimize(buyItNow);
        benchmark::DoNotOptimize(bid);
        benchmark::DoNotOptimize(cost);
        results.Label17 = tarifolux::amountToText(shown[0]);
        results.Label18 = tarifolux::amountToText(shown[1]);
        results.Label21 = tarifolux::amountToText(shown[2]);
        results.Label23 = tarifolux::amountToText(shown[3]);
        benchmark::DoNotOptimize(results);
        benchmark::ClobberMemory();
    }
    if (results != kExpected) {
        state.SkipWithError("the conversions gave other captions than expected");
    }
}
BENCHMARK(conversionsOnly);

}  // namespace

BENCHMARK_MAIN();
