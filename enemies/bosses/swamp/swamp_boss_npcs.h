#pragma once

#include <vector>

#include "enemies/bosses/swamp/swamp_boss_window.h"
#include "enemies/core/npc.h"
#include "engine/core/scene/ref.h"

namespace engine {
class Collider;
class FieldSink;
}  // namespace engine

namespace game {

class IdEvent;
class WaypointManager;

/// The swamp boss's first phase: spins round its arena on its clockwise and counter-clockwise paths and
/// crosses it on its left and right runs. Its ordinary health does not end it (its row makes it
/// invincible, so hits reach its graph as "getHit"); its eye does, in three hits. After each accepted hit
/// it ignores every hit for its window.
class SwampBossPhase1Npc final : public Npc {
public:
  void Fields(engine::FieldSink& f);
  using Npc::TakeDamage;
  /// Ignored whole inside the window; otherwise the window starts again and the hit is the enemy's.
  void TakeDamage(engine::Vec2 sourceWorldPosition, float damage) override;
  void OnTriggerEnter(engine::Collider& other) override;

  int eyeHealth() const { return m_eyeHealth; }
  /// Stores the eye's health; at 0 the boss dies, with the hero's rewards.
  void SetEyeHealth(int value);
  bool isInvulnerable() const { return m_window.m_isInvulnerable; }
  /// Setting it starts the window again.
  void SetIsInvulnerable(bool value);

  engine::Ref<WaypointManager> counterClockwisePath;
  engine::Ref<WaypointManager> clockwisePath;
  engine::Ref<WaypointManager> pathRightBeastMode;
  engine::Ref<WaypointManager> pathLeftBeastMode;   // held for the graphs; no action runs it
  engine::Ref<WaypointManager> pathRightNormalMode;
  engine::Ref<WaypointManager> pathLeftNormalMode;
  /// The spin path in use, written by the spin actions.
  engine::Ref<WaypointManager> activePath;
  int m_eyeHealth = 3;
  bool didHitQuib = false;

private:
  SwampBossWindow m_window;
};

/// The second phase's waiting half: it comes into play inside its window, and hears the two halves'
/// dead ids; once both have come, each id it hears sends "swampBossPhase2IsDead" to its own machine.
class SwampBossPhase2ANpc final : public Npc {
public:
  static constexpr const char* PHASE_2A_DEAD = "SwampBossPhase2AIsDead";
  static constexpr const char* PHASE_2B_DEAD = "SwampBossPhase2BIsDead";
  static constexpr const char* BOTH_DEAD = "swampBossPhase2IsDead";

  void Fields(engine::FieldSink& f);
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  void OnEnable() override;
  void OnDisable() override;
  using Npc::TakeDamage;
  void TakeDamage(engine::Vec2 sourceWorldPosition, float damage) override;

  bool isInvulnerable() const { return m_window.m_isInvulnerable; }
  void SetIsInvulnerable(bool value);

  // Only ever set: a boss that heard both keeps them for its life.
  bool isSwampBossPhase2ADead = false;
  bool isSwampBossPhase2BDead = false;

private:
  void OnSwampIdEvent(const IdEvent& e);

  SwampBossWindow m_window;
};

/// A third-phase boss: it comes into play inside its window; the last one's end is the fight's.
class SwampBossPhase3Npc final : public Npc {
public:
  void Fields(engine::FieldSink& f);
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  using Npc::TakeDamage;
  void TakeDamage(engine::Vec2 sourceWorldPosition, float damage) override;

  bool isInvulnerable() const { return m_window.m_isInvulnerable; }
  void SetIsInvulnerable(bool value);

  /// Whether this boss has asked if it is the last one: from then on it no longer counts as left.
  bool hasAskedIfLast() const { return m_hasAskedIfLast; }
  void MarkAskedIfLast() { m_hasAskedIfLast = true; }

private:
  SwampBossWindow m_window;
  bool m_hasAskedIfLast = false;
};

}  // namespace game
