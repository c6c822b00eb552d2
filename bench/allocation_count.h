#pragma once
// Allocation counting for the benchmarks that report allocations per operation. Linking
// allocation_count.cpp into a program replaces every form of operator new and delete in it.
#include <atomic>

namespace bench {

/// Allocations made through any operator new while g_counting is on.
extern std::atomic<long long> g_allocations;
/// Set around the code being measured, so the benchmark's own set-up is not counted.
extern std::atomic<bool> g_counting;

}  // namespace bench
