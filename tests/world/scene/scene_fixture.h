#pragma once

// A fresh engine with the world's types, and a clock whose three times are set apart: each step's delta
// is real time, the time scale makes frame time differ from it, and the pause state stub stops game
// time alone.

#include <gtest/gtest.h>

#include "core/base/game_time.h"
#include "core/contracts/i_quib.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/register_render_types.h"
#include "tests/core/base/pause_state_stub.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"
#include "world/register_world_types.h"

namespace game::test {

/// The hero as the scene components see him: a transform.
struct SceneHeroStub final : engine::Component, IQuib {
  engine::Transform& quibTransform() const override { return const_cast<SceneHeroStub*>(this)->GetTransform(); }
  bool isDying() const override { return false; }
  void StartDeath() override {}
};

class SceneComponentTest : public engine::test::EngineTest {
protected:
  SceneComponentTest() {
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterRenderTypes(registry);
    RegisterWorldTypes(registry);
  }

  /// Frame time runs at `scale` of real time from now on.
  static void SetFrameTimeScale(float scale) { engine::Time::SetTimeScale(scale); }
  /// Game time stops (the gameplay pause) while frame and real time run on.
  void PauseGame() {
    if (m_pause == nullptr) m_pause = &engine::SceneObject::Create("Pause").AddComponent<PauseStateStub>();
    m_pause->state = PauseEvent(true, false);
  }

  SceneHeroStub& Hero(engine::Vec3 at) {
    engine::SceneObject& o = engine::SceneObject::Create("Quib");
    o.GetTransform().SetPosition(at);
    return o.AddComponent<SceneHeroStub>();
  }

  engine::test::LogCapture m_logs;
  PauseStateStub* m_pause = nullptr;
};

}  // namespace game::test
