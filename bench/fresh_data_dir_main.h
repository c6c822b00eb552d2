#pragma once

// The main of a benchmark program whose benchmarks boot the game: the boot reads and writes the
// persistent data directory (preferences, save slots), so each run gets a fresh one, removed afterwards,
// and a benchmark never touches a player's files.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace bench {

inline int RunBenchmarksInAFreshDataDir(int argc, char** argv) {
  std::string pattern = (std::filesystem::temp_directory_path() / "quib-bench-XXXXXX").string();
  const bool haveDir = mkdtemp(pattern.data()) != nullptr;
  if (haveDir) setenv("QUIB_DATA_DIR", pattern.c_str(), 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  if (haveDir) std::filesystem::remove_all(pattern, ignored);
  return 0;
}

}  // namespace bench
