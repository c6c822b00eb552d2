#pragma once

#include "core/characters/base_character.h"
#include "core/controllers/base_box_controller.h"
#include "core/controllers/rigidbody_sphere_controller.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Ends a character whose inner detector volume terrain (layer 10) or a colliding level object (16) is
/// pushed into. The detector has its own kinematic body on the controller's layer, follows the controller
/// and keeps its size a fraction (`m_scale`) of it. StartDeath is called on every contact report while
/// the crush lasts.
class BaseCrushedDetector : public engine::Component {
public:
  virtual engine::Collider* controllerCollider() const = 0;
  virtual void ResizeAndReposition() = 0;

  float m_scale = 0.5f;

protected:
  void BaseFields(engine::FieldSink& f);
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionStay(const engine::Collision& collision) override;
  void OnTriggerStay(engine::Collider& other) override;
  /// StartDeath on the character on this object or above it when `other` crushes.
  void CrushedBy(const engine::Collider& other);
  void WakeBody();
};

/// The crush detector of a box character: a box of m_scale x the controller's width and height, depth 255,
/// centred on the controller's bounds each physics step.
class BoxCrushedDetector final : public BaseCrushedDetector {
public:
  void Fields(engine::FieldSink& f);
  engine::Collider* controllerCollider() const override;
  void ResizeAndReposition() override;

  engine::Ref<BaseBoxController> m_boxController;
  engine::Ref<engine::BoxCollider> m_crushedDectectorBox;
  float m_radius = 0.0f;  // 0.49 x the smaller side, for debug lines

protected:
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
};

/// The crush detector of a sphere character: a sphere of m_scale x the controller's radius.
class SphereCrushedDetector final : public BaseCrushedDetector {
public:
  void Fields(engine::FieldSink& f);
  engine::Collider* controllerCollider() const override;
  void ResizeAndReposition() override;

  engine::Ref<RigidbodySphereController> m_sphereController;
  engine::Ref<engine::SphereCollider> m_crushedDectectorSphere;
  engine::Ref<engine::SphereCollider> m_sphereControllerCollider;

protected:
  void Start() override;
};

/// The hero's crush test: four inward rays on terrain and colliding level objects; crushed when something
/// reaches more than (1 - m_scale) / 2 of his width or height into his box from one side.
class QuibCrushedDetector final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;
  bool RaycastCheck() const;
  void CheckForCrush();

  engine::Ref<BaseCharacter> m_baseCharacter;
  float m_scale = 0.5f;

protected:
  void OnCollisionStay(const engine::Collision&) override { CheckForCrush(); }
  void OnTriggerStay(engine::Collider&) override { CheckForCrush(); }

private:
  engine::Ref<BaseBoxController> m_characterController;
};

}  // namespace game
