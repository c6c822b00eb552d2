#pragma once

#include "enemies/core/npc_action.h"

namespace game {

class BaseSteam;

/// The air vent's blow: a steam column out of its front for 3 s of game time that pushes a hero it
/// touches along the vent's facing, 1.5 times his walk speed in his first form, 1.1 times in his second
/// and not at all in his third. The column and its spawn point are made on the first blow and kept. The
/// push is cleared however the blow ends: on exit, and when the machine stops mid-blow (the room left,
/// the enemy removed), so no push outlives its steam.
class AirVentEnemyBlowAction final : public NpcAction {
public:
  static constexpr float _duration = 3.0f;
  static constexpr const char* _airVentAddVeloKey = "_airVentVeloForQuib";
  static constexpr const char* SPAWN_POINT_NAME = "VentEnemySteamSpawnPoint";

  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void DoUpdate() override;
  void OnExit() override;
  void OnMachineStopped() override;

  engine::fsm::FsmObject m_steamEffect1;
  engine::fsm::FsmObject m_steamColliderTemplate;
  engine::fsm::FsmObject m_steamTemplate;   // the drawn steam rides on the column's own template
  engine::fsm::FsmObject spawnPointOrigin;
  engine::fsm::FsmEvent finishEvent;

  float m_elapsedTime = 0.0f;

private:
  /// The push for this frame: zero unless the column touches the hero.
  float Push();
  void StopBlowing();

  engine::Ref<engine::SceneObject> m_spawnPoint;
  engine::Ref<BaseSteam> m_steamInstance;
};

}  // namespace game
