#pragma once

#include <cmath>
#include <numbers>
#include <string>

#include "core/contracts/handle_character_controller_hit.h"
#include "core/contracts/i_quib.h"
#include "core/controllers/rigidbody_skinned_box_controller.h"
#include "tests/engine/physics/physics_scene.h"

namespace game::test {

/// Counts "HandleHit" messages on its object.
struct HitCounter final : engine::Component, HandleCharacterControllerHit {
  int hits = 0;
  engine::SceneObject* lastMover = nullptr;
  void HandleHit(engine::SceneObject& mover) override {
    ++hits;
    lastMover = &mover;
  }
};

/// The hero as the controllers and level objects see him: his contract over a chosen controller.
struct QuibStub final : engine::Component, IQuib {
  ICharacterController* controller = nullptr;
  MovementController* movement = nullptr;   // where a test needs the hero's machine variables
  ICharacterController* characterController() const override { return controller; }
  MovementController* movementController() const override { return movement; }
  engine::Transform& quibTransform() const override { return GetTransform(); }
};

/// The headless room every controller table runs in; all solids on layer 10, gravity (0, -20).
///   floor      top at y = 0 from x = -30 to 30 (a ledge at x = 30)
///   steps      0.2 high at x 2..4, 0.3 high at x 6..8, 0.27 high at x 10..12
///   slopes     30 degrees rising from (14, 0), 45 degrees rising from (22, 0)
///   wall       x -28..-27, up to y = 5
///   ceilings   flat: x -20..-15, bottom at y = 2; sloped (descending to the right) over x -12..-8
struct ControllerRoom {
  engine::test::PhysicsScene scene;
  engine::BoxCollider* floor = nullptr;
  engine::BoxCollider* step02 = nullptr;
  engine::BoxCollider* step03 = nullptr;
  engine::BoxCollider* step027 = nullptr;
  engine::BoxCollider* slope30 = nullptr;
  engine::BoxCollider* slope45 = nullptr;
  engine::BoxCollider* wall = nullptr;
  engine::BoxCollider* ceiling = nullptr;
  engine::BoxCollider* slopedCeiling = nullptr;

  static constexpr int TERRAIN = 10;
  static constexpr float SKIN = 0.0225f;

  ControllerRoom() {
    engine::Physics::SetGravity({0, -20, 0});
    floor = &scene.Box("floor", {0, -0.5f, 0}, {60, 1, 1}, TERRAIN);
    step02 = &scene.Box("step 0.2", {3, 0.1f, 0}, {2, 0.2f, 1}, TERRAIN);
    step03 = &scene.Box("step 0.3", {7, 0.15f, 0}, {2, 0.3f, 1}, TERRAIN);
    step027 = &scene.Box("step 0.27", {11, 0.135f, 0}, {2, 0.27f, 1}, TERRAIN);
    slope30 = &Slope("slope 30", {14, 0}, 30.0f);
    slope45 = &Slope("slope 45", {22, 0}, 45.0f);
    wall = &scene.Box("wall", {-27.5f, 2.5f, 0}, {1, 5, 1}, TERRAIN);
    ceiling = &scene.Box("ceiling", {-17.5f, 2.25f, 0}, {5, 0.5f, 1}, TERRAIN);
    slopedCeiling = &scene.Box("sloped ceiling", {-10, 2.5f, 0}, {6, 0.5f, 1}, TERRAIN);
    slopedCeiling->GetTransform().SetRotation(engine::Quat::Euler(0, 0, -30));
    for (engine::BoxCollider* c : {floor, step02, step03, step027, slope30, slope45, wall, ceiling, slopedCeiling})
      c->Object().AddComponent<HitCounter>();
  }

  /// A 4 x 0.5 box whose top face starts at `foot` and rises at `degrees`.
  engine::BoxCollider& Slope(const std::string& name, engine::Vec2 foot, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    const engine::Vec2 along{std::cos(a), std::sin(a)};
    const engine::Vec2 normal{-std::sin(a), std::cos(a)};
    const engine::Vec2 centre = foot + along * 2.0f - normal * 0.25f;
    engine::BoxCollider& box = scene.Box(name, {centre.x, centre.y, 0}, {4, 0.5f, 1}, TERRAIN);
    box.GetTransform().SetRotation(engine::Quat::Euler(0, 0, degrees));
    return box;
  }

  /// A 1 x 1 box controller on layer 20: trigger collider, kinematic body without gravity.
  RigidbodySkinnedBoxController& Controller(engine::Vec2 centre, bool allowSteps = false, int layer = 20,
                                            const std::string& name = "character") {
    engine::SceneObject& o = scene.Object(name, {centre.x, centre.y, 0}, layer);
    engine::BoxCollider& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize({1, 1, 1});
    box.SetIsTrigger(true);
    scene.Body(o, true, false);
    RigidbodySkinnedBoxController& c = o.AddComponent<RigidbodySkinnedBoxController>();
    c.SetAllowSteps(allowSteps);
    return c;
  }

  static int Hits(engine::BoxCollider* c) { return c->Object().GetComponent<HitCounter>()->hits; }
  static float Bottom(const ICharacterController& c) { return c.position().y - c.height() * 0.5f; }
};

}  // namespace game::test
