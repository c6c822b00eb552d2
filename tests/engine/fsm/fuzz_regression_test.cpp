// Graph files the fuzzer once crashed the loader with (fixtures/fuzz/graph/): each must now give an
// unreadable graph without states and one problem naming the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/reflect/type_registry.h"
#include "engine/fsm/graph.h"
#include "engine/fsm/graph_loader.h"
#include "tests/support/fixture_files.h"
#include "tests/support/log_capture.h"

namespace engine::fsm {
namespace {

TEST(GraphFuzzRegressionTest, KeptInputsGiveAnUnreadableGraph) {
  const TypeRegistry registry;
  const SubMachineResolver none = [](const std::string&, std::string& why) -> const Graph* {
    why = "no graph file";
    return nullptr;
  };
  const auto inputs = test::FilesIn(std::filesystem::path(QUIB_TEST_FIXTURES) / "fuzz" / "graph");
  ASSERT_FALSE(inputs.empty());
  for (const std::filesystem::path& input : inputs) {
    SCOPED_TRACE(input.filename().string());
    test::LogCapture log;
    const auto graph = ParseGraph("fuzz", "data/graphs/fuzz.json", test::FileBytes(input), registry, none);
    EXPECT_FALSE(graph->readable);
    EXPECT_TRUE(graph->states.empty());
    ASSERT_EQ(graph->problems.size(), 1u);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "data/graphs/fuzz.json")) << test::FileBytes(input);
  }
}

}  // namespace
}  // namespace engine::fsm
