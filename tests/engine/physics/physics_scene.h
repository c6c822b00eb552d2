#pragma once

#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine::test {

/// A fresh Engine with helpers that place colliders and bodies, for the component-level tests.
struct PhysicsScene {
  Engine engine;

  SceneObject& Object(const std::string& name, Vec3 position = {}, int layer = 0, SceneObject* parent = nullptr) {
    SceneObject& o = engine.CreateObject(name, parent);
    o.GetTransform().SetPosition(position);
    o.SetLayer(layer);
    return o;
  }
  BoxCollider& Box(const std::string& name, Vec3 position, Vec3 size, int layer = 0, bool trigger = false,
                   SceneObject* parent = nullptr) {
    BoxCollider& box = Object(name, position, layer, parent).AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return box;
  }
  Rigidbody& Body(SceneObject& o, bool kinematic, bool gravity = true) {
    Rigidbody& body = o.AddComponent<Rigidbody>();
    body.SetIsKinematic(kinematic);
    body.SetUseGravity(gravity);
    return body;
  }
  /// Runs frames until `steps` more physics steps have run; a frame never holds two of them.
  void Steps(int steps) {
    const std::int64_t target = Time::fixedStepCount() + steps;
    while (Time::fixedStepCount() < target) engine.Frame(Time::fixedDeltaTime());
  }
};

}  // namespace engine::test
