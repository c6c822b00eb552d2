#pragma once

#include <string>

#include "enemies/core/npc_action.h"
#include "engine/fsm/variable.h"

namespace game {

// The truffle pig wanders calmly until it sees the hero within five units or is struck, then stays
// angry: it charges, attacks when near and turns to follow him. Its actions share the machine's bool
// "isAggrod" and leave the int "directionFacing" to the graph. The pig's combat object (the holder of
// its unarmed attack) is active exactly while it is angry.

/// Stands still. A calm pig finishes after its idle clip; an angry one plays its angry idle two to four
/// times, then its flavour clip once, and so on, and finishes as soon as the hero is behind it.
class TrufflePigIdleAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;

  engine::fsm::FsmString idleNormalClipName;
  engine::fsm::FsmString idleAngryClipName;
  engine::fsm::FsmString idleAngryFlavorClipName;
  int m_idleAngryFlavorInterval = 0;
  float m_elapsedTime = 0.0f;
  float m_totalTime = 0.0f;

private:
  enum class Clip { calm, angry, flavour };
  void ClipTimeUp();
  // The handler runs off the action's own timer, so a clip the animation cut short still ends the idle.
  Clip m_playing = Clip::calm;
};

/// Walks the way the pig faces: calmly for 2 s of frame time or to a wall or ledge; angry at 2.5 times
/// its speed, attacking the hero when near and the wall it runs into.
class TrufflePigWalkAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void OnFixedUpdate() override;

  engine::fsm::FsmString normalWalkClipName;
  engine::fsm::FsmString angryWalkClipName;
  float m_speed = 0.0f;
  engine::Vec3 m_movementDirection{1, 0, 0};
  float m_totalNormalWalkDuration = 2.0f;
  float m_elapsedWalkDuration = 0.0f;

private:
  void KeepClip(const std::string& clip);
};

/// Turns the pig round: at once when calm, at the end of its turn clip when angry.
class TrufflePigTurnAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void OnFixedUpdate() override;

  engine::fsm::FsmString turnClipName;
  float m_elapsedTime = 0.0f;
  float m_totalTime = 0.0f;

private:
  void TurnDone();
};

/// Stands and plays one of its attack clips, picked at random, to its end; the blows are the clip's.
class TrufflePigAttackAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void OnFixedUpdate() override;

  engine::fsm::FsmArray<std::string> attackClipNames;
  float m_elapsedTime = 0.0f;
  float m_totalTime = 0.0f;
};

/// The pig's reaction to a hit: it flashes red and turns angry; a calm pig first plays its hit clip.
/// Then it asks to turn ("turnToQuib") when the graph's "directionFacing" points away from the hero.
class TrufflePigGetHitAction final : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;

  engine::fsm::FsmString getHitClipName;
  float m_totalTime = 0.0f;
  float m_elapsedTime = 0.0f;

private:
  void GetHitEnd();
  bool m_waiting = false;
};

}  // namespace game
