// tessary-bench: the measurements that are too slow, or too dependent on the machine, to be tests.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
