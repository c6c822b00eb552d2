// Every shipped enemy graph (data/graphs/enemy_*.json) keeps the enemy contract and passes the engine's lint.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/base/register_core_base_types.h"
#include "core/register_core_types.h"
#include "enemies/register_enemies_types.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/fsm/graph_library.h"
#include "engine/fsm/graph_loader.h"
#include "engine/fsm/register_fsm_types.h"
#include "engine/fsm/validate_graph.h"
#include "hero/register_hero_types.h"
#include "objects/register_objects_types.h"
#include "presentation/register_presentation_types.h"
#include "world/register_world_types.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

class EnemyGraphsTest : public engine::test::EngineTest {
protected:
  EnemyGraphsTest() {
    m_engine.App().GetState().contentPath = QUIB_CONTENT_DIR_DEFAULT;
    engine::RegisterFsmTypes(m_registry);
    RegisterCoreBaseTypes(m_registry);
    game::RegisterCoreTypes(m_registry);
    RegisterPresentationTypes(m_registry);
    RegisterHeroTypes(m_registry);
    RegisterObjectsTypes(m_registry);
    RegisterEnemiesTypes(m_registry);
    // The swamp boss's halves raise their dead ids with the story action.
    RegisterWorldTypes(m_registry);
  }
  // The library reads every graph of the folder; other libraries' graphs name types not registered here.
  engine::test::LogCapture m_log;
  engine::TypeRegistry m_registry;
  engine::fsm::GraphLibrary m_library{std::string(QUIB_CONTENT_DIR_DEFAULT) + "/graphs", m_registry, "data/graphs"};
};

TEST_F(EnemyGraphsTest, EachPassesTheLint) {
  int linted = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(QUIB_CONTENT_DIR_DEFAULT) + "/graphs")) {
    const std::string name = entry.path().stem().string();
    if (name.rfind("enemy_", 0) != 0) continue;
    ++linted;
    SCOPED_TRACE(name);
    ASSERT_TRUE(m_library.Get(name).readable);
    std::string text;
    for (const engine::fsm::GraphProblem& p : engine::fsm::ValidateGraph(m_library, name))
      text += engine::fsm::FormatProblem(p) + "\n";
    EXPECT_TRUE(text.empty()) << text;
    for (const std::string& line : m_log.Texts(engine::LogLevel::Error))
      EXPECT_EQ(line.find(name + ".json"), std::string::npos) << line;
  }
  EXPECT_GE(linted, 7);
}

}  // namespace
}  // namespace game
