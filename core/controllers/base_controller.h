#pragma once

#include <unordered_map>

#include "core/controllers/hit_controller_receiver.h"
#include "core/controllers/i_character_controller.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/physics/collider.h"

namespace game {

/// The engine component that carries a character controller on a scene object. It forwards the
/// contract to an inner controller (`baseController`), keeps the registry of the colliders of every
/// enabled controller (weighted platforms walk it), and turns contacts between two controllers into
/// the contact event.
class BaseController : public engine::Component, public ICharacterController, public HitControllerReceiver {
public:
  using ColliderMap = std::unordered_map<engine::Ref<engine::Collider>, engine::Ref<BaseController>>;

  /// Collider -> controller of every enabled controller. Entries of destroyed controllers read null.
  static const ColliderMap& allControllerColliders() { return Registry(); }
  /// The live controller registered for `collider`, or null.
  static BaseController* FindByCollider(const engine::Collider* collider);

  /// The x, y of the object's position; setting it writes (x, y, 0).
  engine::Vec2 transformPosition() const;
  void SetTransformPosition(engine::Vec2 value);

  virtual ICharacterController* baseController() const = 0;

  // --- the contract, forwarded ---
  int SubscribeHitController(HitControllerHandler handler) override;
  void UnsubscribeHitController(int token) override;
  engine::Vec2 position() const override { return Inner().position(); }
  void SetPosition(engine::Vec2 value) override { Inner().SetPosition(value); }
  engine::Vec2 positionLastFrame() const override { return Inner().positionLastFrame(); }
  float height() const override { return Inner().height(); }
  void SetHeight(float value) override { Inner().SetHeight(value); }
  float width() const override { return Inner().width(); }
  void SetWidth(float value) override { Inner().SetWidth(value); }
  /// The component's own enabled flag, not the inner controller's.
  bool enabled() const override { return IsEnabled(); }
  void SetEnabled(bool value) override { engine::Component::SetEnabled(value); }
  engine::Vec2 up() const override { return Inner().up(); }
  engine::Vec2 right() const override { return Inner().right(); }
  engine::Quat rotation() const override { return Inner().rotation(); }
  void SetRotation(engine::Quat value) override { Inner().SetRotation(value); }
  engine::Collider* collider() const override { return Inner().collider(); }
  engine::SceneObject* sceneObject() const override { return &Object(); }
  engine::Vec2 velocity() const override { return Inner().velocity(); }
  void SetVelocity(engine::Vec2 value) override { Inner().SetVelocity(value); }
  engine::Vec2 localVelocity() const override { return Inner().localVelocity(); }
  void SetLocalVelocity(engine::Vec2 value) override { Inner().SetLocalVelocity(value); }
  engine::Bounds bounds() const override { return Inner().bounds(); }
  engine::Bounds physxBounds() const override { return Inner().physxBounds(); }
  int collisionLayerMask() const override { return Inner().collisionLayerMask(); }
  void SetCollisionLayerMask(int value) override { Inner().SetCollisionLayerMask(value); }
  float terrainCheckDistance() const override { return Inner().terrainCheckDistance(); }
  bool hitBelow() const override { return Inner().hitBelow(); }
  bool hitAbove() const override { return Inner().hitAbove(); }
  bool hitRight() const override { return Inner().hitRight(); }
  bool hitLeft() const override { return Inner().hitLeft(); }
  /// Also the "HitController" message: raises the inner controller's event with `other`.
  void HitController(ICharacterController* other) override;
  bool HitBelowLeft(int layerMask) const override { return Inner().HitBelowLeft(layerMask); }
  bool HitBelowRight(int layerMask) const override { return Inner().HitBelowRight(layerMask); }
  int GetBottomHits(int layerMask, std::vector<engine::RaycastHit>& hits) const override {
    return Inner().GetBottomHits(layerMask, hits);
  }
  std::vector<engine::RaycastHit> GetLeftHits(int layerMask) const override { return Inner().GetLeftHits(layerMask); }
  std::vector<engine::RaycastHit> GetRightHits(int layerMask) const override {
    return Inner().GetRightHits(layerMask);
  }
  std::vector<engine::RaycastHit> GetLeftHits(float distance, int layerMask) const override {
    return Inner().GetLeftHits(distance, layerMask);
  }
  std::vector<engine::RaycastHit> GetRightHits(float distance, int layerMask) const override {
    return Inner().GetRightHits(distance, layerMask);
  }
  int GetBottomHits(std::vector<engine::RaycastHit>& hits) const override { return Inner().GetBottomHits(hits); }
  std::vector<engine::RaycastHit> GetTopHits() const override { return Inner().GetTopHits(); }
  void GetLeftHits(float distance, int layerMask, std::vector<engine::RaycastHit>& hits) const override {
    Inner().GetLeftHits(distance, layerMask, hits);
  }
  void GetRightHits(float distance, int layerMask, std::vector<engine::RaycastHit>& hits) const override {
    Inner().GetRightHits(distance, layerMask, hits);
  }
  void GetTopHits(std::vector<engine::RaycastHit>& hits) const override { Inner().GetTopHits(hits); }
  /// With this controller's own collision mask.
  std::vector<engine::RaycastHit> GetLeftHits() const override { return Inner().GetLeftHits(collisionLayerMask()); }
  std::vector<engine::RaycastHit> GetRightHits() const override {
    return Inner().GetRightHits(collisionLayerMask());
  }
  void GoToGround() override { Inner().GoToGround(); }
  void Move(engine::Vec2 displacement) override { Inner().Move(displacement); }
  void Unstick() override { Inner().Unstick(); }

protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// Sends "HitController" with this controller to the other collider's object.
  void OnTriggerEnter(engine::Collider& other) override;
  /// When the other object carries a controller, the inner controller raises its event with it.
  void OnCollisionEnter(const engine::Collision& collision) override;

private:
  static ColliderMap& Registry();
  ICharacterController& Inner() const { return *baseController(); }

  engine::Ref<engine::Collider> m_registeredCollider;  // the key this controller was added under
};

}  // namespace game
