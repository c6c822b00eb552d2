#pragma once

#include <string>

#include "enemies/actions/npc_death_action.h"
#include "enemies/core/npc_action.h"
#include "engine/core/math/vec3.h"
#include "engine/fsm/value.h"
#include "framework/events/delegate.h"

namespace engine {
class FieldSink;
}

namespace game {

class HitBox;

/// A slime boss's spore: flies straight along its spawn point's forward axis at its stat speed and
/// bounces off whatever its controller touches, playing the bounce clip, then an idle clip once that one
/// ends. The clip-end handler is added once however many bounces come before it fires, and goes when it
/// fires, on exit and when the machine stops.
class SlimeBossSporeMovementAction final : public NpcAction, public Trackable {
public:
  static constexpr float _reversedControlsTime = 5.0f;

  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void OnExit() override;
  void OnMachineStopped() override;

  /// A spore touching the hero reverses his controls for a while, unless he cannot be hurt now.
  void OnCollidedWithQuib(HitBox& hitBox);

  engine::fsm::FsmArray<std::string> m_idleClipNames;
  engine::fsm::FsmString m_bounceClipName;
  engine::Vec3 m_direction{};
  float m_speed = 0.0f;

private:
  void SetArtScaleSign(bool negative);
  void OnClipCompleted();
  void StopListening();

  bool m_listening = false;
};

/// The spore's death: the enemy library's death, unchanged.
class SlimeBossSporeDeathAction final : public NpcDeathAction {};

}  // namespace game
