#pragma once

#include <cstdint>
#include <vector>

#include "core/contracts/i_smash_block.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/math/vec3.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/ref.h"
#include "engine/physics/physics_types.h"
#include "objects/breakables/attack_detecter_doodad.h"

namespace engine {
class Collider;
class FieldSink;
class Renderer;
}  // namespace engine

namespace game {

/// A pooled block the hero breaks with his strikes (with the "blockBreaker" ability or the heavy gloves)
/// or his shots (a projectile-only block), and slams break. A block hit directly vanishes at once; its
/// same-kind neighbours right, left, above and below follow `m_chainTime` later, and, with an infinite
/// chain, theirs after them, one ring each `m_chainTime`. The chain runs on the game clock and halts
/// while a pause freezes the hero. A broken block goes straight back to the pool, so it stays gone until
/// its room places a fresh one.
class SmashBlock : public AttackDetecterDoodad, public virtual ISmashBlock {
public:
  /// How far from the centre of its hit box a block looks for a neighbour.
  static constexpr float NEIGHBOUR_REACH = 0.75f;
  /// Layers 8, 10 and 16, beside the block's own: where neighbouring blocks lie.
  static constexpr std::uint32_t NEIGHBOUR_LAYERS = 0x10500u;
  /// How long the disappear effect plays before it goes back to the pool.
  static constexpr float DISAPPEAR_EFFECT_SECONDS = 3.0f;

  void Fields(engine::FieldSink& f);
  void Awake() override;

  bool supportsPooling() override { return true; }
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  void Activate() override;
  void Deactivate() override;
  void DoUpdate() override;

  /// A hit counts with "blockBreaker" on a plain block or with any heavy gloves held; a projectile-only
  /// block otherwise only takes the hero's shots. The smash is always credited to the hero.
  void OnAttacked(IDoodad* attacker, float damage) override;
  /// Starts (or, for anyone but the hero, restarts) a smash; see the class comment. A direct start by the
  /// hero without the ability or the gloves is refused, unless the block is projectile-only.
  void StartSmash(IDoodad* attacker, int timesChained, float elapsed) override;

  bool isSmooshing() const { return m_isSmooshing; }
  void SetIsSmooshing(bool value) { m_isSmooshing = value; }
  bool continuedChain() const { return m_continuedChain; }
  void SetContinuedChain(bool value) { m_continuedChain = value; }
  float elapsedSmooshTime() const { return m_elapsedSmooshTime; }
  void SetElapsedSmooshTime(float value) { m_elapsedSmooshTime = value; }
  int timesChained() const { return m_timesChained; }
  void SetTimesChained(int value) { m_timesChained = value; }
  IDoodad* attacker() const { return m_attacker.Get(); }
  void SetAttacker(IDoodad* value) { m_attacker = engine::Ref<IDoodad>(value); }

  engine::AssetRef<engine::TemplateAsset> m_disappearEffectTemplate;   // its root carries an OvAnim
  engine::AudioClip m_hitSfx;
  float m_chainTime = 0.2f;            // seconds; negative: never breaks by time
  bool m_infiniteChain = false;
  bool m_smashOnlyOnQuibProjectile = false;
  // Kept for the placements that set them: a broken block returns to the pool at once, so no block
  // ever lives on to grow back in its room.
  bool m_respawn = false;
  float m_respawnTime = 5.0f;

private:
  static bool HeroCanBreakBlocks();
  static bool HeroPaused();
  /// Passes the chain on (once), plays the effect, hides the block and gives it back to the pool.
  void Break();
  SmashBlock* FindNeighbour(engine::Vec3 direction);
  void PlayDisappearEffect();
  void Hide(bool hidden);
  void SleepBody();

  bool m_isSmooshing = false;
  bool m_continuedChain = false;
  float m_elapsedSmooshTime = 0.0f;
  int m_timesChained = 0;
  engine::Ref<IDoodad> m_attacker;
  engine::Ref<engine::Collider> m_cachedCollider;
  std::vector<engine::Ref<engine::Renderer>> m_cachedChildRenderers;   // every renderer under it, its own included
  std::vector<engine::RaycastHit> m_neighbourHits;                     // reused by every search
};

/// A devolution block: a smash block of its own kind (it chains only into devolution blocks), which the
/// blasts that break nothing else break.
class DevoBlock final : public SmashBlock, public IDevoBlock {};

}  // namespace game
