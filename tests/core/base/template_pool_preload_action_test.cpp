/*
 * Drives a real state machine through the pool's preload action and checks the state it lands in
 * and how many instances the pool then holds. The fixture registers the types and the graph text,
 * Machine puts an object on that graph and fills its variable, and the test sends events with a
 * step after each so that the machine can react. The types and the graph have to be registered
 * before a machine is built on them.
 */
#include "core/base/pool/template_pool_preload_action.h"

#include <gtest/gtest.h>

#include "core/base/pool/template_pool.h"
#include "core/base/register_core_base_types.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/register_core_types.h"
#include "engine/core/scene/scene_object.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_runtime.h"
#include "engine/fsm/object_value.h"
#include "engine/fsm/register_fsm_types.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

/// Waits in Idle; "preload" runs the action, whose end ("FINISHED") leads to Ready; "again" re-enters it.
constexpr const char* GRAPH = R"({"start": "Idle", "variables": {"piece": {"type": "object"}}, "states": [
    {"name": "Idle", "actions": [], "on": {"preload": "Preload"}},
    {"name": "Preload", "actions": [{"type": "TemplatePoolPreloadAction",
        "fields": {"m_templateToPreload": {"var": "piece"}, "m_numberToPreload": 3}}], "on": {"FINISHED": "Ready"}},
    {"name": "Ready", "actions": [], "on": {"again": "Preload"}}]})";

struct Piece final : TemplatePoolable {};

class TemplatePoolPreloadActionTest : public engine::test::EngineTest {
protected:
  TemplatePoolPreloadActionTest() {
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterCoreTypes(registry);
    engine::RegisterFsmTypes(registry);
    RegisterCoreBaseTypes(registry);
    registry.AddComponent<Piece>("Piece");
    engine::fsm::FsmRuntime::Current().Library().AddText("preloader", GRAPH);
  }

  /// A running machine whose "piece" variable holds `piece` (or stays unset).
  engine::Fsm& Machine(engine::SceneObject* piece) {
    // Built asleep so that the graph is already set when the machine wakes; the step after waking
    // brings it to Idle, which the test asserts before it sends anything.
    engine::SceneObject& o = m_engine.CreateObjectAsleep("level start");
    engine::Fsm& fsm = o.AddComponent<engine::Fsm>();
    fsm.SetGraph("preloader");
    m_engine.WakeTree(o);
    Step();
    // A null piece leaves the variable as the graph declares it, which makes the "no template set"
    // case. Setting it after the start is early enough, because Idle has no actions and only
    // Preload reads the variable.
    if (piece != nullptr) fsm.FindVariable("piece")->Set(engine::fsm::ObjectValue{engine::Ref<engine::SceneObject>(*piece), {}});
    return fsm;
  }
  engine::SceneObject& Prototype(bool poolable) {
    engine::SceneObject& o = m_engine.CreateObject(poolable ? "piece" : "plain");
    if (poolable) o.AddComponent<Piece>();
    o.SetActive(false);
    return o;
  }
};

TEST_F(TemplatePoolPreloadActionTest, EnteringTheStateTopsThePoolUpAndMovesOn) {
  struct Case {
    const char* name;
    bool hasTemplate, poolable;
    int pooled;  // after the first entry
  };
  const Case cases[] = {
      {"a poolable template", true, true, 3},
      {"a template without a poolable", true, false, 0},
      {"no template set", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject* prototype = c.hasTemplate ? &Prototype(c.poolable) : nullptr;
    engine::Fsm& fsm = Machine(prototype);
    ASSERT_EQ(fsm.ActiveStateName(), "Idle");
    fsm.SendEvent("preload");
    Step();
    EXPECT_EQ(fsm.ActiveStateName(), "Ready") << "the action finishes at once";
    // The pool counts by the poolable component, not by the scene object. Without such a component
    // there is no key to ask about, so those rows check the state changes alone.
    Piece* key = c.poolable ? prototype->GetComponent<Piece>() : nullptr;
    if (key != nullptr) {
      EXPECT_EQ(TemplatePool::Init().CountFor(key), c.pooled);
    }

    // Ready leads back into Preload while the pool still holds 3. The action asks for a level of 3
    // and not for 3 more, so the count stays 3 and does not become 6.
    fsm.SendEvent("again");
    Step();
    EXPECT_EQ(fsm.ActiveStateName(), "Ready");
    if (key != nullptr) {
      EXPECT_EQ(TemplatePool::Init().CountFor(key), c.pooled) << "already topped up";
    }
  }
}

}  // namespace
}  // namespace game
