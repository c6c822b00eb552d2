#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "framework/events/delegate.h"

namespace engine {
class Collider;
class FieldSink;
}  // namespace engine

namespace game {

/// The trigger on a child of every loot object that tells its loot the hero is touching it.
class QuibDetector final : public engine::Component {
public:
  void Fields(engine::FieldSink&) {}
  void Awake() override;
  /// A detector that is no trigger would push the hero about; in development builds it is made one.
  void Start() override;
  void OnTriggerStay(engine::Collider& other) override;

  /// Raises QuibDetected at once.
  void DispatchQuibDetected() { QuibDetected.Invoke(); }

  Delegate<> QuibDetected{"QuibDetector.QuibDetected"};

private:
  engine::Ref<engine::Collider> m_cachedCollider;
};

}  // namespace game
