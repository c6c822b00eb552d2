// The shipped hero graph: it passes the engine's lint, declares what the hero's code reads, starts on
// START, lets the death end only by itself, and leaves unhandled only events no shipped form can send.
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/base/register_core_base_types.h"
#include "core/register_core_types.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/fsm/graph_library.h"
#include "engine/fsm/graph_loader.h"
#include "engine/fsm/register_fsm_types.h"
#include "engine/fsm/validate_graph.h"
#include "hero/quib_movement_controller.h"
#include "hero/register_hero_types.h"
#include "presentation/register_presentation_types.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

class HeroGraphTest : public engine::test::EngineTest {
protected:
  HeroGraphTest() {
    m_engine.App().GetState().contentPath = QUIB_CONTENT_DIR_DEFAULT;   // the sounds the graph names
    engine::RegisterFsmTypes(m_registry);
    RegisterCoreBaseTypes(m_registry);
    game::RegisterCoreTypes(m_registry);
    RegisterPresentationTypes(m_registry);
    RegisterHeroTypes(m_registry);
  }
  const engine::fsm::Graph& Hero() { return m_library.Get("hero"); }

  engine::TypeRegistry m_registry;
  engine::fsm::GraphLibrary m_library{std::string(QUIB_CONTENT_DIR_DEFAULT) + "/graphs", m_registry, "data/graphs"};
};

TEST_F(HeroGraphTest, PassesTheLint) {
  std::string text;
  for (const engine::fsm::GraphProblem& p : engine::fsm::ValidateGraph(m_library, "hero"))
    text += engine::fsm::FormatProblem(p) + "\n";
  EXPECT_TRUE(text.empty()) << text;
}

TEST_F(HeroGraphTest, DeclaresWhatTheHerosCodeReadsAndStartsOnStart) {
  const engine::fsm::Graph& g = Hero();
  ASSERT_TRUE(g.readable);
  const struct {
    const char* name;
    const char* type;
  } variables[] = {{"quibVelocity", "vector3"},
                   {"quibIsWallSliding", "bool"},
                   {"quibIsAttackingHorizontally", "bool"},
                   {"forceWalkLeft", "bool"}};   // ForceMove writes the forced walk's direction there
  for (const auto& v : variables) {
    SCOPED_TRACE(v.name);
    const engine::fsm::VariableDecl* decl = g.FindVariable(v.name);
    ASSERT_NE(decl, nullptr);
    EXPECT_EQ(engine::fsm::VarTypeName(decl->type), v.type);
  }
  ASSERT_GE(g.start, 0);
  const engine::fsm::StateDesc& start = g.states[std::size_t(g.start)];
  const int target = start.OwnTarget(engine::fsm::EventName("START"));
  ASSERT_GE(target, 0) << "the second set-up sends START to the restarted machine";
  const engine::fsm::StateDesc& levelStart = g.states[std::size_t(target)];
  EXPECT_EQ(levelStart.name, "LevelStart");
  // The facing first: the later actions of the state (the ground snap) must not run on a stale facing.
  ASSERT_FALSE(levelStart.actions.empty());
  ASSERT_NE(levelStart.actions[0].type, nullptr);
  EXPECT_EQ(levelStart.actions[0].type->name, "LevelStartFacingAction");
}

// The death ends only by finishing, and the dissolve at a warp point not at all: no global, forcing or
// story event may pull the hero out of either.
TEST_F(HeroGraphTest, DeathEndsOnlyByFinishing) {
  const engine::fsm::Graph& g = Hero();
  for (const char* name : {"Death", "BitStream"}) {
    SCOPED_TRACE(name);
    const int index = g.FindState(name);
    ASSERT_GE(index, 0);
    const engine::fsm::StateDesc& state = g.states[std::size_t(index)];
    for (const char* event : {"forceIdle", "forceJump", "forceWalk", "bitStream", "celebrate", "devoAttack", "death",
                              "START", "getHit", "storyEvolve", "storyWalkToWarp", "storyFaceLeft", "storyFaceRight",
                              "storyFaceRoomCenter", "storyFaceAwayFromRoomCenter", "storyHold", "storyLowGravity",
                              "storyNormalGravity"}) {
      SCOPED_TRACE(event);
      const engine::fsm::EventName e(event);
      EXPECT_LT(state.OwnTarget(e), 0);
      EXPECT_TRUE(g.GlobalTarget(e) < 0 || state.IgnoresGlobal(e));
    }
    const bool finishes = state.OwnTarget(engine::fsm::EventName("FINISHED")) >= 0;
    EXPECT_EQ(finishes, std::string(name) == "Death");
  }
  for (const char* charge : {"DevoCharge", "DevoBlast"}) {
    SCOPED_TRACE(charge);
    const engine::fsm::StateDesc& s = g.states[std::size_t(g.FindState(charge))];
    EXPECT_TRUE(s.IgnoresGlobal(engine::fsm::EventName("devoAttack")));
    EXPECT_FALSE(s.IgnoresGlobal(engine::fsm::EventName("getHit"))) << "a hit ends the charge and knocks back";
  }
}

// A hit, a death, a story evolve or a forced state must reach the hero in the middle of any strike or
// slam, or while he holds a block: none of their states may ignore a global.
TEST_F(HeroGraphTest, TheStrikeSlamAndBlockStatesTakeEveryGlobal) {
  const engine::fsm::Graph& g = Hero();
  for (const char* name : {"Attack", "StrongAttack", "AirAttack", "AirSlam", "GroundSlam", "Grab", "Push", "Pull"}) {
    SCOPED_TRACE(name);
    const int index = g.FindState(name);
    ASSERT_GE(index, 0);
    const engine::fsm::StateDesc& state = g.states[std::size_t(index)];
    for (const char* global : {"death", "forceIdle", "forceJump", "celebrate", "devoAttack", "getHit", "storyEvolve"}) {
      SCOPED_TRACE(global);
      const engine::fsm::EventName e(global);
      EXPECT_GE(g.GlobalTarget(e), 0);
      EXPECT_FALSE(state.IgnoresGlobal(e));
    }
  }
}

// A hit or a Devo press in the water must reach a state of the swimming sub-machine (the movement
// controller sends "getHit" to it), and the water's exit must stay Swim's own: a global "waterExit"
// would cut the jump out of the water, whose exit contact comes after the jump began.
TEST_F(HeroGraphTest, EverySwimStateTakesTheHitAndDevoAndOnlySwimLeavesTheWater) {
  const engine::fsm::Graph& g = Hero();
  const engine::fsm::EventName waterExit("waterExit");
  EXPECT_LT(g.GlobalTarget(waterExit), 0);
  const int swimIndex = g.FindState("Swim");
  ASSERT_GE(swimIndex, 0);
  const engine::fsm::StateDesc& swim = g.states[std::size_t(swimIndex)];
  EXPECT_GE(swim.OwnTarget(waterExit), 0);
  ASSERT_NE(swim.subMachine, nullptr);
  const engine::fsm::Graph& water = *swim.subMachine;
  for (const engine::fsm::StateDesc& state : water.states) {
    SCOPED_TRACE(state.name);
    const engine::fsm::EventName hit("getHit"), devo("devoAttack");
    EXPECT_TRUE(state.OwnTarget(hit) >= 0 || (water.GlobalTarget(hit) >= 0 && !state.IgnoresGlobal(hit)));
    const bool charging = state.name == "WaterCharge" || state.name == "WaterBlast";
    if (charging) EXPECT_TRUE(state.IgnoresGlobal(devo));
    else EXPECT_TRUE(state.OwnTarget(devo) >= 0 || (water.GlobalTarget(devo) >= 0 && !state.IgnoresGlobal(devo)));
  }
}

TEST_F(HeroGraphTest, EveryUnhandledEventNeedsAnAbilityNoShippedFormHas) {
  // What lets an action send each event it may leave unhandled: nothing is left today but the charge's
  // own "devoAttack", so an event that turns up unhandled names a state the graph forgot.
  const std::map<std::string, std::vector<std::string>> gates;
  std::ifstream in(std::string(QUIB_CONTENT_DIR_DEFAULT) + "/resources/tables/quib_levels.json");
  const nlohmann::json table = nlohmann::json::parse(in);
  std::set<std::string> held;
  for (const auto& [level, record] : table.items())
    for (const auto& ability : record.value("abilities", nlohmann::json::array())) held.insert(ability.get<std::string>());

  for (const auto& [event, reason] : Hero().unhandled) {
    SCOPED_TRACE(event.Name());
    EXPECT_FALSE(reason.empty());
    if (event.Name() == "devoAttack") continue;   // handled everywhere but in the charge itself
    const auto gate = gates.find(event.Name());
    ASSERT_NE(gate, gates.end()) << "an unhandled event no ability gates";
    for (const std::string& ability : gate->second) EXPECT_EQ(held.count(ability), 0u) << ability;
  }
}

}  // namespace
}  // namespace game
