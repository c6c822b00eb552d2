// Every state-machine graph the game ships must load, and every event its actions can send must be
// handled somewhere; a graph that swallows an event fails here instead of silently in play.
#include <gtest/gtest.h>

#include <string>

#include "app/register_all_types.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/fsm/graph_loader.h"
#include "engine/fsm/validate_graph.h"

TEST(ShippedGraphs, EveryGraphLoadsAndHandlesWhatItsActionsSend) {
  engine::TypeRegistry registry;
  app::RegisterAllTypes(registry);
  const auto problems =
      engine::fsm::ValidateGraphDirectory(std::string(QUIB_CONTENT_DIR_DEFAULT) + "/graphs", registry);
  std::string text;
  for (const auto& problem : problems) text += engine::fsm::FormatProblem(problem) + "\n";
  EXPECT_TRUE(problems.empty()) << text;
}
