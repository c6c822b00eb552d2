/*
 * Counts the debug lines that one LateUpdate of OvDrawChildColliderGizmos adds for an object with
 * a box, a child with a sphere and an inactive child, with debug drawing off and then on.
 */
#include <gtest/gtest.h>

#include "engine/core/scene/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/debug_draw.h"
#include "framework/mvp/ov_draw_child_collider_gizmos.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using GizmoTest = engine::test::EngineTest;

TEST_F(GizmoTest, OneWireBoxPerActiveColliderAndNothingWithoutDebugLines) {
  engine::SceneObject& root = engine::SceneObject::Create("Room");
  root.AddComponent<OvDrawChildColliderGizmos>();
  root.AddComponent<engine::BoxCollider>();
  engine::SceneObject::Create("Ball", &root).AddComponent<engine::SphereCollider>();
  engine::SceneObject& hidden = engine::SceneObject::Create("Hidden", &root);
  hidden.AddComponent<engine::BoxCollider>();
  hidden.SetActive(false);

  struct Case { const char* name; bool enabled; int lines; };
  // A wire box has 12 edges. Room's own box and Ball's sphere give 2 * 12 = 24 lines, and the
  // inactive Hidden adds none.
  for (const Case& c : {Case{"debug lines off", false, 0}, Case{"debug lines on", true, 24}}) {
    SCOPED_TRACE(c.name);
    engine::DebugDraw::SetEnabled(c.enabled);
    // Lines may already be pending, so only the difference counts.
    const int before = engine::DebugDraw::PendingCount();
    root.GetComponent<OvDrawChildColliderGizmos>()->LateUpdate();
    EXPECT_EQ(engine::DebugDraw::PendingCount() - before, c.lines);
  }
  engine::DebugDraw::SetEnabled(false);
}

}  // namespace
}  // namespace game
