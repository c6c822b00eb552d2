#pragma once

#include <vector>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/physics/box_collider.h"

namespace engine {
class FieldSink;
}

namespace game {

/// The colliders inside a trigger whose layers are in its mask (duplicates allowed, one removed per
/// exit). Colliders destroyed, disabled or deactivated inside are pruned whenever the list is read, so
/// `somethingInTrigger` never stays true for good.
class TriggerColliderTracker final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Init(int mask) { m_collisionLayerMask = mask; }

  const std::vector<engine::Ref<engine::Collider>>& thingsInTrigger();
  void SetThingsInTrigger(std::vector<engine::Ref<engine::Collider>> things) { m_thingsInTrigger = std::move(things); }
  bool somethingInTrigger() { return !thingsInTrigger().empty(); }
  /// The collider on this object when it is a box collider, else null.
  engine::BoxCollider* boxCollider() const { return Object().GetComponent<engine::BoxCollider>(); }

protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

private:
  std::vector<engine::Ref<engine::Collider>> m_thingsInTrigger;
  int m_collisionLayerMask = 0;
};

/// Marks a floor; nothing in the code looks for it.
class StickyFloor final : public engine::Component {
public:
  void Fields(engine::FieldSink&) {}
};

}  // namespace game
