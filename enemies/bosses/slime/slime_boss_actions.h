#pragma once

#include <string>

#include "enemies/core/npc_action.h"
#include "engine/core/scene/ref.h"
#include "engine/fsm/value.h"

namespace engine {
class FieldSink;
namespace bone {
class BoneRig;
}
}  // namespace engine

namespace game {

// The slime boss: an ordinary enemy whose fight lives in its graph. It keeps bouncing spores alive in its
// arena (more once its health is halved), refills them with a spore attack and vomits a stream of shots
// that speeds up. The graph's names: int "sporesToFire"; objects "spore" (the spore template), "spore0" to
// "spore5" (spawn points) and "vomitSpawnPoint"; events "fireSpores" and "shieldBlock".

/// At or below this the boss keeps six spores and vomits faster: half its stat row's maximum health in
/// whole numbers, so an odd maximum rounds the half down. 0 without a stat row.
int SlimeBossHalfHealth(Npc* boss);
/// Whether the boss's current health is at or below that half.
bool SlimeBossHalved(Npc* boss);

/// Turns to face the hero and finishes.
class SlimeBossInitAction final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
};

/// Plays the idle clip and watches the spores: when fewer are alive than the boss keeps (3, or 6 once
/// halved), it writes the shortfall into "sporesToFire" and sends "fireSpores".
class SlimeBossIdleAction final : public NpcAction {
public:
  static constexpr int _fullSpores = 3;
  static constexpr int _halvedSpores = 6;

  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;

  engine::fsm::FsmString m_idleClipName;
  float m_sporeCountTimer = 0.0f;
  float m_sporeCountInterval = 0.0f;
};

/// Plays the attack clip; at its "attack" trigger makes "sporesToFire" spores, one under each spawn point
/// "spore0", "spore1", …, and finishes. The trigger handler lives only while the state does: it goes at
/// the trigger, on exit and when the machine stops, so a trigger after a hit or a death makes nothing.
class SlimeBossFireSporesAction final : public NpcAction {
public:
  static constexpr const char* _attackTag = "attack";

  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void OnExit() override;
  void OnMachineStopped() override;

  engine::fsm::FsmString m_attackClipName;
  engine::Ref<engine::bone::BoneRig> m_attackAnim;

private:
  void FireSpores();
  void Unsubscribe();

  std::string m_key;
};

/// Throws one shot per frame from the mouth for three seconds, its speed rising from 1 to 30 (15% faster
/// once halved), along the mouth point's forward axis; finishes after the throw of the frame that reaches
/// the three seconds.
class SlimeBossVomitAction final : public NpcAction {
public:
  static constexpr float _startSpeed = 1.0f;
  static constexpr float _endSpeed = 30.0f;
  static constexpr float _halvedFactor = 1.15f;

  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void DoUpdate() override;

  /// The speed of a throw at `time` (0 to 1 over the vomit), for a boss halved or not.
  static float Speed(float time, bool halved);

  float m_time = 0.0f;
  float m_elapsedTime = 0.0f;
  float m_totalTime = 3.0f;
};

/// Flashes red, plays the shared hit sound and finishes.
class SlimeBossGetHitAction final : public NpcAction {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
};

}  // namespace game
