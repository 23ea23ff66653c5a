// The benchmarks' own entry point: the test support library they share with the tests carries
// the tests' main, which would otherwise be linked in and run no benchmark at all.

#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
