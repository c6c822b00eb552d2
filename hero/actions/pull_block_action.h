#pragma once

#include "engine/core/scene/ref.h"
#include "engine/fsm/value.h"
#include "framework/events/delegate.h"
#include "hero/actions/base_push_block_action.h"

namespace engine {
class FieldSink;
}

namespace game {

class FixedUpdateService;

/// Walking backward dragging the held block: while Action and the direction away from his facing stay
/// held, the hero backs off at his movement speed (0 without "push", and 0 against a wall behind him)
/// and the block takes his horizontal velocity while keeping its own fall. Early in every physics step
/// the block is put back 0.045 clear of his front when it lags, so it trails him exactly.
class PullBlockAction final : public BasePushBlockAction, public Trackable {
public:
  /// The skin each box keeps; the block trails the hero by two of them.
  static constexpr float SKIN = 0.0225f;

  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void DoFixedUpdate() override;
  void OnExit() override;
  void OnMachineStopped() override;

  /// Early in each physics step: a held block closer than 0.045 to the hero's front is moved out to
  /// exactly that distance (its y kept, z 0).
  void KeepAwayFromQuib();

  engine::fsm::FsmString m_pullAnimClipName;

private:
  void Unsubscribe();

  engine::Ref<FixedUpdateService> m_subscribedTo;   // the service KeepAwayFromQuib listens on, if any
};

}  // namespace game
