#pragma once

#include <string>
#include <vector>

#include "core/characters/base_character.h"
#include "core/contracts/i_npc.h"
#include "engine/core/math/vec2.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class CharacterAnimationController;
class CharacterSfx;
class CombatController;
class EvolvesQuibMaterialTween;
class IdEvent;

/// The enemy character: one on the root of every enemy and boss (the layout of an enemy template is in
/// enemies/core/template_layout.md). Its behaviour lives in the movement state machine of its movement
/// object; this class owns the life around it: its id and stat record, its hit box, damage, death, the
/// hero's evolution or loot, respawn, removal or pooling, waiting for an activation id and the glow that
/// says killing it evolves the hero.
///
/// The id is the object's name without "(Clone)"; it keys the stat table and names the enemy in the kill
/// events and the log. An enemy without a stat record, or one waiting for its activation id, lies
/// dormant: hidden, its machine, hit box, combat and controller off, completely dead and its component
/// disabled, but not removed.
class Npc : public BaseCharacter, public INpc {
public:
  /// Game seconds between the end of a death and the respawn of an always-respawning enemy.
  static constexpr float RESPAWN_DELAY = 3.5f;
  /// How far outside the active room an enemy may stray before it is killed.
  static constexpr float ROOM_MARGIN = 5.0f;

  void Fields(engine::FieldSink& f);

  // --- level object ---
  bool supportsPooling() override { return m_supportsPooling; }
  std::optional<DoodadParameterTypes> doodadParameterTypes() override;
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  /// Respawn after the delay, then the room-margin test; only once initialised.
  void DoUpdate() override;
  /// Taken back into the pool: an activation id heard there must not wake it.
  void Deactivate() override;
  void OnDestroy() override;

  // --- character ---
  MovementController* movementController() const override;
  /// The held record, else the stat table's answer for the object's name, asked once per initialisation.
  CharacterSheet* characterSheet() const override;
  HealthController* healthController() const override;
  HitBox* hitBox() const override;
  CharacterVFX* characterVfx() const override;
  /// The animation controller's current animation instance.
  Anim* characterAnimation() const override;
  void StartDeath() override { StartDeath(true); }
  /// The hit box's handler: a hit from `source`'s position (no source: from where the enemy stands).
  void TakeDamage(IDoodad* source, float damage) override;
  void DeathComplete() override;
  void Exit() override;

  // --- enemy ---
  /// Back at the start position with full health, its machine restarted ("START").
  virtual void ResetNpc();
  /// Leaves for good: back to the pool, or destroyed with its effects object.
  virtual void DestroyNpc();
  /// The damage entry of hits and actions.
  virtual void TakeDamage(engine::Vec2 sourceWorldPosition, float damage);
  /// Begins dying, once per life. Without incentives the kill neither evolves the hero, drops loot nor
  /// counts as the hero's.
  virtual void StartDeath(bool giveQuibIncentives);
  /// Swaps the box that receives the enemy's hits; null does nothing.
  void ReplaceHitbox(HitBox* newHitBox);
  void OutOfBoundsKill() { DeathComplete(); }

  bool isDying() const override { return m_isDying; }
  bool completelyDead() const override { return m_completelyDead; }
  bool isBounceable() const override { return m_isBounceable; }
  bool isSpikey() const override { return m_isSpikey; }
  void SetIsSpikey(bool spikey) { m_isSpikey = spikey; }
  bool combatIsEnabled() const override;
  bool triggersPressurePlates() const override { return m_triggersPressurePlates; }
  bool triggersTogglePlates() const override { return m_triggersTogglePlates; }
  bool dropsLoot() const override { return m_dropsLoot; }
  void SetDropsLoot(bool drops) override { m_dropsLoot = drops; }
  std::string npcId() const override { return Name(); }

  bool evolvesQuib() const { return m_evolvesQuib; }
  /// Shows or hides the glow once initialised; an equal value does nothing.
  void SetEvolvesQuib(bool evolves);
  CharacterSfx* characterSfx() const { return m_characterSfx.Get(); }
  CharacterAnimationController* animationController() const { return m_animationController.Get(); }
  CombatController* combatController() const { return m_combatController.Get(); }
  EvolvesQuibMaterialTween* evolvesQuibMaterialTween() const { return m_evolvesQuibMaterialTween.Get(); }
  engine::Vec2 startPosition() const { return m_startPosition; }
  bool initialized() const { return m_initialized; }

  engine::Ref<MovementController> m_movementController;
  engine::Ref<CharacterAnimationController> m_animationController;
  engine::Ref<HealthController> m_healthController;
  engine::Ref<CombatController> m_combatController;
  engine::Ref<HitBox> m_hitBox;
  engine::Ref<CharacterVFX> m_characterVfx;
  bool m_alwaysRespawn = false;
  bool m_dropsLoot = true;
  bool m_supportsPooling = false;
  bool m_triggersPressurePlates = true;
  bool m_triggersTogglePlates = true;
  bool m_isBounceable = true;
  bool m_evolvesQuib = false;

private:
  void HookHitBox();
  void UnhookHitBox();
  /// Off and hidden until an activation id or a new placement wakes it.
  void LieDormant();
  void OnIdEvent(const IdEvent& e);
  void StopWaiting();
  void RefreshEvolveIndicator();
  void GiveQuibIncentives();
  std::string PositionText() const;

  engine::Ref<CharacterSfx> m_characterSfx;
  engine::Ref<EvolvesQuibMaterialTween> m_evolvesQuibMaterialTween;
  mutable CharacterSheet* m_characterSheet = nullptr;   // shared with every enemy of the id
  mutable bool m_sheetAsked = false;
  std::string m_awaitedEventId;
  bool m_waiting = false;
  bool m_completelyDead = false;
  bool m_isDying = false;
  bool m_isSpikey = false;
  bool m_initialized = false;
  engine::Vec2 m_startPosition{};
  float m_completelyDeadGameTime = 0.0f;
};

}  // namespace game
