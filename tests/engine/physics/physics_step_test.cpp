/*
 * Pins the order inside one physics step: the FixedUpdate calls by execution order, then contact
 * calls, then routines waiting on AfterPhysicsStep. The components append a word each to the
 * shared g_order, which the test clears first and compares after two steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/routine/routine.h"
#include "tests/engine/physics/physics_scene.h"

namespace engine {
namespace {

using test::PhysicsScene;

std::vector<std::string> g_order;

struct EarlyRunner final : Component {
  void FixedUpdate() override { g_order.push_back("early"); }
};
struct Mover final : Component {
  void FixedUpdate() override { g_order.push_back("fixed"); }
  // Enter in the first step and stay in the second write the same word, so both steps must look
  // alike.
  void OnTriggerStay(Collider&) override { g_order.push_back("contact"); }
  void OnTriggerEnter(Collider&) override { g_order.push_back("contact"); }
  void Start() override { StartRoutine(AfterEachStep()); }
  Routine AfterEachStep() {
    for (;;) {
      co_await AfterPhysicsStep();
      g_order.push_back("after");
    }
  }
};
struct LateRunner final : Component {
  void FixedUpdate() override { g_order.push_back("late"); }
};

TEST(PhysicsStep, RunsAfterEveryFixedUpdateAndBeforeAfterStepRoutines) {
  PhysicsScene s;
  s.engine.SetExecutionOrder(std::type_index(typeid(EarlyRunner)), -1000);
  s.engine.SetExecutionOrder(std::type_index(typeid(LateRunner)), 1000);
  g_order.clear();
  // Created first but expected last, and "early" the other way round, so creation order alone
  // cannot give the expected result.
  s.Object("late").AddComponent<LateRunner>();
  SceneObject& mover = s.Object("mover");
  s.Body(mover, true);
  mover.AddComponent<BoxCollider>().SetIsTrigger(true);
  mover.AddComponent<Mover>();
  s.Object("early").AddComponent<EarlyRunner>();
  s.Box("zone", {0.5f, 0, 0}, {1, 1, 1}, 0, true);
  s.Steps(2);
  const std::vector<std::string> step = {"early", "fixed", "late", "contact", "after"};
  std::vector<std::string> expected = step;
  expected.insert(expected.end(), step.begin(), step.end());
  EXPECT_EQ(g_order, expected);
}

}  // namespace
}  // namespace engine
