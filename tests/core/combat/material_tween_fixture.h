#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/bone/bone_rig.h"
#include "engine/bone/register_bone_types.h"
#include "engine/bone/skeleton_data.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/register_physics_types.h"
#include "tests/core/base/clock_test_support.h"
#include "tests/support/engine_fixture.h"

namespace game::test {

/// A running game clock and one-box bone rigs that all start with the same shared default material,
/// as the hero's forms and the enemies do: what the hit flash and the evolve glow write into.
class MaterialTweenTest : public engine::test::EngineTest {
protected:
  void SetUp() override {
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterBoneTypes(registry);
    m_manager = &engine::SceneObject::Create("Manager").AddComponent<GameplayManagerStub>();
  }

  engine::bone::BoneRig& Rig(const std::string& name) {
    static constexpr const char* RIG = R"({
      "bones": [{"name": "body", "length": 1}],
      "slots": [{"name": "torso", "bone": "body", "attachment": "box"}],
      "attachments": {"box": {"type": "box", "size": [1, 1]}}
    })";
    engine::SceneObject& object = engine::SceneObject::Create(name);
    object.SetActive(false);
    engine::bone::BoneRig& rig = object.AddComponent<engine::bone::BoneRig>();
    rig.SetSkeletonData(engine::bone::ParseSkeleton(RIG, name + ".json"));
    object.SetActive(true);
    return rig;
  }
  /// The whiteness the rig's first material draws with.
  static float Whiteness(engine::bone::BoneRig& rig) { return rig.materials()[0]->GetFloat("_ColorPercent"); }

  GameplayManagerStub* m_manager = nullptr;
};

}  // namespace game::test
