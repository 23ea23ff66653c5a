// Cost of the decimal arithmetic on the figures the score engine handles: amounts in thousands of
// yen up to 10^9, rates with two or three decimals, and ratios such as sales / 12 that carry all
// 28 decimals.

#include "model/decimal.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using nv::Decimal;

struct Figures {
    std::vector<Decimal> amounts; // whole thousands of yen
    std::vector<Decimal> rates;   // 0.35, 1.125 ...
    std::vector<Decimal> ratios;  // amount / 12 and the like: 28 or 29 digits
};

const Figures& figures() {
    static const Figures figures = [] {
        Figures f;
        std::mt19937_64 random(12);
        std::uniform_int_distribution<std::int64_t> amount(1, 1'000'000'000);
        std::uniform_int_distribution<int> permille(1, 2000);
        for (int i = 0; i < 128; ++i) {
            f.amounts.emplace_back(amount(random));
            f.rates.push_back(Decimal(permille(random)) / Decimal(1000));
            f.ratios.push_back(Decimal(amount(random)) / Decimal(12));
        }
        return f;
    }();
    return figures;
}

// One simulation step's worth: 100 multiplications and 20 divisions.
void BM_DecimalMultiplyDivideMix(benchmark::State& state) {
    const Figures& f = figures();
    const Decimal twelve(12);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            const std::size_t k = static_cast<std::size_t>(i);
            Decimal product = f.amounts[k] * (i % 2 == 0 ? f.rates[k] : f.ratios[k]);
            benchmark::DoNotOptimize(product);
        }
        for (int i = 0; i < 20; ++i) {
            const std::size_t k = static_cast<std::size_t>(i);
            Decimal quotient = f.amounts[k] / (i % 2 == 0 ? twelve : f.ratios[k + 20]);
            benchmark::DoNotOptimize(quotient);
        }
    }
    state.SetItemsProcessed(state.iterations() * 120);
}
BENCHMARK(BM_DecimalMultiplyDivideMix);

void BM_DecimalAdd(benchmark::State& state) {
    const Figures& f = figures();
    std::size_t i = 0;
    for (auto _ : state) {
        // Amounts plus rates: scales differ, so one side is aligned first.
        Decimal sum = f.amounts[i % 128] + f.rates[(i + 1) % 128];
        benchmark::DoNotOptimize(sum);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecimalAdd);

void BM_DecimalAddLongRatios(benchmark::State& state) {
    const Figures& f = figures();
    std::size_t i = 0;
    for (auto _ : state) {
        // Two 28-decimal ratios: the sum may need rounding back into 96 bits.
        Decimal sum = f.ratios[i % 128] + f.ratios[(i + 1) % 128];
        benchmark::DoNotOptimize(sum);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecimalAddLongRatios);

void BM_DecimalMultiplyByRate(benchmark::State& state) {
    const Figures& f = figures();
    std::size_t i = 0;
    for (auto _ : state) {
        Decimal product = f.amounts[i % 128] * f.rates[(i + 1) % 128];
        benchmark::DoNotOptimize(product);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecimalMultiplyByRate);

void BM_DecimalMultiplyByRatio(benchmark::State& state) {
    const Figures& f = figures();
    std::size_t i = 0;
    for (auto _ : state) {
        // The product has more digits than fit and is rounded back to 96 bits.
        Decimal product = f.amounts[i % 128] * f.ratios[(i + 1) % 128];
        benchmark::DoNotOptimize(product);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecimalMultiplyByRatio);

void BM_DecimalDivideByTwelve(benchmark::State& state) {
    const Figures& f = figures();
    const Decimal twelve(12);
    std::size_t i = 0;
    for (auto _ : state) {
        Decimal quotient = f.amounts[i % 128] / twelve;
        benchmark::DoNotOptimize(quotient);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecimalDivideByTwelve);

void BM_DecimalDivideByRatio(benchmark::State& state) {
    const Figures& f = figures();
    std::size_t i = 0;
    for (auto _ : state) {
        // A 96-bit divisor: the quotient is developed digit chunk by digit chunk.
        Decimal quotient = f.amounts[i % 128] / f.ratios[(i + 1) % 128];
        benchmark::DoNotOptimize(quotient);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecimalDivideByRatio);

void BM_DecimalFromDouble(benchmark::State& state) {
    double value = 368.49999999999994;
    for (auto _ : state) {
        Decimal converted = Decimal::fromDouble(value);
        benchmark::DoNotOptimize(converted);
        value += 0.25;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecimalFromDouble);

} // namespace
