#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math/bounds.h"
#include "engine/core/math/quat.h"
#include "engine/core/math/vec2.h"
#include "engine/physics/physics_types.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace game {

class ICharacterController;

/// Called with the other controller when two controllers touch.
using HitControllerHandler = std::function<void(ICharacterController& other)>;

/// The contract every character controller (the hero's and every enemy's) is programmed against:
/// velocity, position, size, probes on each face, the step `Move`, `GoToGround`, `Unstick` and the
/// controller-to-controller contact event. Members are declared in the contract's documented order.
/// Layer masks are ints (bit n = physics layer n). Hit arrays are filled by value: read them at once.
class ICharacterController {
public:
  virtual ~ICharacterController() = default;

  /// Adds a listener of the contact event; returns the token that removes it.
  virtual int SubscribeHitController(HitControllerHandler handler) = 0;
  virtual void UnsubscribeHitController(int token) = 0;
  /// Centre of the controller's box, world units.
  virtual engine::Vec2 position() const = 0;
  virtual void SetPosition(engine::Vec2 value) = 0;
  /// `position` at the start of the last physics step.
  virtual engine::Vec2 positionLastFrame() const = 0;
  virtual float height() const = 0;
  virtual void SetHeight(float value) = 0;
  virtual float width() const = 0;
  virtual void SetWidth(float value) = 0;
  virtual bool enabled() const = 0;
  virtual void SetEnabled(bool value) = 0;
  virtual engine::Vec2 up() const = 0;
  virtual engine::Vec2 right() const = 0;
  virtual engine::Quat rotation() const = 0;
  virtual void SetRotation(engine::Quat value) = 0;
  virtual engine::Collider* collider() const = 0;
  virtual engine::SceneObject* sceneObject() const = 0;
  /// World units per second.
  virtual engine::Vec2 velocity() const = 0;
  virtual void SetVelocity(engine::Vec2 value) = 0;
  /// The velocity in the controller's right and up axes. Setting it stores the given components as the
  /// world velocity unchanged (a rotated box reads back different components): callers rely on it.
  virtual engine::Vec2 localVelocity() const = 0;
  virtual void SetLocalVelocity(engine::Vec2 value) = 0;
  /// The controller's box at its current position.
  virtual engine::Bounds bounds() const = 0;
  /// The box as the physics engine last saw the collider.
  virtual engine::Bounds physxBounds() const = 0;
  virtual int collisionLayerMask() const = 0;
  virtual void SetCollisionLayerMask(int value) = 0;
  /// How far beyond its faces the probes reach.
  virtual float terrainCheckDistance() const = 0;
  virtual bool hitBelow() const = 0;
  virtual bool hitAbove() const = 0;
  virtual bool hitRight() const = 0;
  virtual bool hitLeft() const = 0;
  /// Raises the contact event with `other`.
  virtual void HitController(ICharacterController* other) = 0;
  virtual bool HitBelowLeft(int layerMask) const = 0;
  virtual bool HitBelowRight(int layerMask) const = 0;
  /// Count of bottom probe hits, written into `hits` (grown when shorter than the count).
  virtual int GetBottomHits(int layerMask, std::vector<engine::RaycastHit>& hits) const = 0;
  virtual std::vector<engine::RaycastHit> GetLeftHits(int layerMask) const = 0;
  virtual std::vector<engine::RaycastHit> GetRightHits(int layerMask) const = 0;
  virtual std::vector<engine::RaycastHit> GetLeftHits(float distance, int layerMask) const = 0;
  virtual std::vector<engine::RaycastHit> GetRightHits(float distance, int layerMask) const = 0;
  virtual int GetBottomHits(std::vector<engine::RaycastHit>& hits) const = 0;
  virtual std::vector<engine::RaycastHit> GetTopHits() const = 0;
  virtual std::vector<engine::RaycastHit> GetLeftHits() const = 0;
  virtual std::vector<engine::RaycastHit> GetRightHits() const = 0;
  /// Buffer forms of the side and top probes, for callers that probe every physics step: the hits are
  /// written into `hits`, whose storage is reused. Controllers without their own form copy the list.
  virtual void GetLeftHits(float distance, int layerMask, std::vector<engine::RaycastHit>& hits) const {
    const std::vector<engine::RaycastHit> found = GetLeftHits(distance, layerMask);
    hits.assign(found.begin(), found.end());
  }
  virtual void GetRightHits(float distance, int layerMask, std::vector<engine::RaycastHit>& hits) const {
    const std::vector<engine::RaycastHit> found = GetRightHits(distance, layerMask);
    hits.assign(found.begin(), found.end());
  }
  virtual void GetTopHits(std::vector<engine::RaycastHit>& hits) const {
    const std::vector<engine::RaycastHit> found = GetTopHits();
    hits.assign(found.begin(), found.end());
  }
  /// Snaps down onto the ground below.
  virtual void GoToGround() = 0;
  /// Moves by the displacement with collision.
  virtual void Move(engine::Vec2 displacement) = 0;
  /// Pushes the controller out of overlaps on all four sides.
  virtual void Unstick() = 0;
};

/// A small list of contact-event listeners with tokens, shared by the concrete controllers.
class HitControllerEventList {
public:
  int Subscribe(HitControllerHandler handler);
  void Unsubscribe(int token);
  bool HasSubscribers() const { return !m_entries.empty(); }
  void Raise(ICharacterController& other);

private:
  struct Entry {
    int token;
    HitControllerHandler handler;
  };
  std::vector<Entry> m_entries;
  int m_nextToken = 1;
};

}  // namespace game
