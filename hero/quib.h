#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/characters/base_character.h"
#include "core/characters/character_sheet.h"
#include "core/characters/character_vfx.h"
#include "core/contracts/i_quib.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math/vec2.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/ref.h"
#include "hero/i_quib_stats_host.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class ICharacterController;
class ILevelStatistics;
class INpc;
class InventoryEvent;
class QuibAnimationController;
class QuibCharacterControllerResizer;
class QuibCombatController;
class QuibMovementController;
class QuibStats;
class QuibVfx;
class StatusEffectController;

/// The hero: one per gameplay scene, on the hero template's root. It ties his parts together (stats, one
/// animation controller per form, the movement controller, combat, health, effects and status effects),
/// receives every kind of damage, tells a bounce on an enemy from a hit by it, runs death and revival at
/// the last checkpoint, switches the visible form on every level change and names the interactive object
/// the Action button addresses. The rest of the game reaches him through Quib::instance.
class Quib final : public BaseCharacter, public IQuib, public IQuibStatsHost {
public:
  /// Game seconds after a Jump release during which it still counts as pressed.
  static constexpr float JUMP_PRESSED_RECENTLY = 0.1f;
  /// Game seconds one enemy stays unable to bounce the hero or hurt him again.
  static constexpr float CONTACT_IMMUNITY = 0.25f;
  static constexpr float NORMAL_BOUNCE = 1.5f;

  Quib();
  ~Quib() override;

  void Fields(engine::FieldSink& f);

  /// The hero of the open scenes (kept per engine), or null.
  static Quib* instance();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void DoUpdate() override;

  /// One-time set-up after the level, its universe and the camera are ready.
  void Init() override;

  // --- damage ---
  void TakeDamage(IDoodad* source, float damage) override;
  void TakeDamage(engine::Vec3 sourcePosition, float damage) override;
  void TakeDamage(engine::Vec2 sourcePosition, float damage);
  /// The health part of a hit, without knock-back.
  void TakeDamage(float damage);
  void TakeNpcDamage(INpc& npc, float damage);
  /// A contact with `other`'s controller (an enemy's body).
  void HandleControllerHit(ICharacterController& other);
  /// Whether `character` bounced on or hurt the hero less than 0.25 s of game time ago.
  bool IsInvulnerable(const ICharacter* character);
  bool IsBouncingOn(INpc& npc);
  float GetSuperBounceAmount() const;
  bool isQuibInvulnerable() const;

  void Heal(int amount);
  void Heal() { Heal(1); }

  // --- death and revival ---
  void StartDeath() override;
  void DeathComplete() override;
  void Revive();
  void GoToCheckpoint();
  void GoHome();
  void Exit() override;

  // --- forms ---
  void UpdateCharacterStats();
  void UpdateCharacterSheet();
  void SetCanInteract(InteractiveDoodad* doodad, bool on) override;
  InteractiveDoodad* canInteract() const { return m_canInteract.Get(); }
  void ReverseControls(float duration) { m_reversedControlsTime = duration; }
  bool playerControlsReversed() const { return m_reversedControlsTime > 0.0f; }
  void ListenToHitboxes(bool on);

  // --- the hero as a character ---
  MovementController* movementController() const override;
  CharacterSheet* characterSheet() const override;
  HealthController* healthController() const override { return m_healthController.Get(); }
  HitBox* hitBox() const override;
  CharacterVFX* characterVfx() const override;
  Anim* characterAnimation() const override;

  // --- the hero as the gameplay core sees him ---
  engine::Transform& quibTransform() const override { return GetTransform(); }
  bool HasAbility(std::string_view id) const override;
  int level() const override;
  engine::SceneObject* enemyHitEffectTemplate() const override;

  // --- the hero as his stats see him ---
  engine::Vec3 quibPosition() const override;
  int controllerCollisionMask() const override;
  int formCount() const override { return int(m_quibAnimControllers.size()); }
  float FormControllerHeight(int formIndex) const override;
  void Ding() override;
  void Devolve() override;

  // --- parts ---
  QuibMovementController* quibMovementController() const { return m_quibMovementController.Get(); }
  QuibAnimationController* animationController() const { return m_quibAnimationController.Get(); }
  QuibCombatController* combatController() const { return m_combatController.Get(); }
  QuibStats* stats() const { return m_quibStats.Get(); }
  StatusEffectController* statusEffectController() const { return m_statusEffectController.get(); }
  QuibVfx* quibVfx() const { return m_characterVfx.Get(); }
  QuibCharacterControllerResizer* controllerResizer() const { return m_controllerResizer.Get(); }
  engine::SceneObject* offset() const { return m_offset.Get(); }
  const std::vector<engine::Ref<QuibAnimationController>>& formControllers() const { return m_quibAnimControllers; }
  std::vector<HitBox*> allHitBoxes() const;
  /// The start of the level being played; the position at set-up when the level table has no such level.
  engine::Vec2 homeSpawnWorldPosition();
  float totalInvulnerabilityTime() const { return m_invulnerabilityTime; }
  bool isDying() const override { return m_isDying; }
  bool levelCleared() const;
  bool initted() const { return m_initted; }
  bool jumpButtonPressedRecently() const { return m_jumpButtonPressedRecently; }
  float invulnerabilityElapsedTime() const { return m_invulnerabilityElapsedTime; }

  bool isBitForceActivated = false;   // the bit-force item runs
  bool bitstreamed = false;           // dematerialised by the escape warp

  engine::Ref<QuibStats> m_quibStats;
  engine::Ref<QuibMovementController> m_quibMovementController;
  engine::Ref<QuibCombatController> m_combatController;
  float m_invulnerabilityTime = 1.5f;   // seconds after an accepted hit
  engine::Ref<HealthController> m_healthController;
  engine::AudioClip m_evolveSfx;
  bool m_bounceOnFall = false;
  engine::Ref<QuibVfx> m_characterVfx;
  std::vector<engine::Ref<QuibAnimationController>> m_quibAnimControllers;   // in form order
  engine::Ref<engine::SceneObject> m_offset;   // the art offset node
  float m_jumpOverEnemyDelay = 0.2f;           // seconds for a late Jump after a bounce

  std::string evoInterruptedClip;
  float normalizedInterrupedClipTime = 0.0f;
  int previousAnimIndex = 0;

private:
  struct ContactEntry {
    const ICharacter* character;   // compared by identity only
    float flt;                     // game time of the contact
  };

  void OnInventoryChanged(const InventoryEvent& e);
  void StartBounce(bool superBounce);
  engine::Routine CheckJumpButtonTiming();
  void PlaceAt(engine::Vec2 position);
  QuibAnimationController* FormAt(int index) const;
  /// The running level's statistics, found once and kept; a destroyed one is searched for again.
  ILevelStatistics* levelStatistics() const;

  engine::Ref<QuibAnimationController> m_quibAnimationController;   // the form shown now
  engine::Ref<QuibCharacterControllerResizer> m_controllerResizer;
  std::unique_ptr<StatusEffectController> m_statusEffectController;
  engine::Ref<InteractiveDoodad> m_canInteract;
  mutable engine::Ref<ILevelStatistics> m_levelStatistics;   // none until a search finds one
  mutable std::optional<CharacterSheet> m_characterSheet;
  std::vector<ContactEntry> m_invulnerableList;
  std::vector<engine::Ref<HitBox>> m_listenedHitBoxes;
  std::optional<engine::Vec2> m_setUpPosition;   // the home fallback
  engine::RoutineHandle m_jumpTiming;
  int m_controllerHitToken = 0;
  engine::Ref<ICharacterController> m_hitControllerSource;
  float m_invulnerabilityElapsedTime = 0.0f;
  float m_reversedControlsTime = 0.0f;
  float m_jumpButtonPressedRecentlyTimer = 0.0f;
  bool m_jumpButtonPressedRecently = false;
  bool m_isDying = false;
  bool m_initted = false;
  bool m_listeningToInventory = false;
  bool m_reportedNoHome = false;
};

}  // namespace game
