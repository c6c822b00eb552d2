#pragma once

#include "core/characters/character_vfx.h"
#include "engine/core/math/vec2.h"
#include "engine/core/scene/ref.h"

namespace engine {
class Animator;
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

/// The hero's effect component: besides every character's effects, the devolution blast, the Bruiser's
/// landing puff, the ground-slam spark, the devolution charge glow, the sponge items' glows (active and
/// running out, in a normal and a super style) and the wall-slide flags of an effect animator.
class QuibVfx final : public CharacterVFX {
public:
  void Fields(engine::FieldSink& f);

  /// Makes the blast, landing and spark effects under the hero and the four glows at the recentre anchor.
  void Awake() override;

  void DevoBlast();
  void BruiserLandPoof();
  void GroundSlamSpak();
  void PlayDevoChargeEffect();
  void StopDevoChargeEffect();
  /// Sets "isWallSliding", and while sliding "isFacingRight", on the animator (nothing without one).
  void WallSliding(bool quibIsSliding, bool quibIsFacingRight);
  /// One style's glow plays, the other stops; off stops both. A glow started in a pause takes that pause.
  void SpongeActive(bool active, bool superStyle);
  void SpongeWarn(bool warn, bool superStyle);
  /// Moves the glow anchor to `worldPosition`, keeping its local depth.
  void Recenter(engine::Vec2 worldPosition);
  void HandlePauseEvent(const PauseEvent& e) override;

  OvAnim* devoBlastEffect() const { return m_devoBlastEffect.Get(); }
  OvAnim* bruiserLandEffect() const { return m_bruiserLandEffect.Get(); }
  OvAnim* groundSpakEffect() const { return m_groundSpakEffect.Get(); }
  OvAnim* spongeGlow(bool warn, bool superStyle) const;
  engine::Animator* animator() const { return m_animator.Get(); }

  engine::Ref<OvAnim> m_devoBlastEffectTemplate;
  engine::Ref<OvAnim> m_bruiserLandTemplate;
  engine::Ref<OvAnim> m_groundSlamSpakTemplate;
  engine::Ref<OvAnim> m_devoChargeEffect;          // part of the hero's template, not instantiated
  engine::Ref<OvAnim> m_spongeActiveTemplate;
  engine::Ref<OvAnim> m_spongeWarningTemplate;
  engine::Ref<OvAnim> m_superSpongeActiveTemplate;
  engine::Ref<OvAnim> m_superSpongeWarningTemplate;
  engine::Ref<engine::SceneObject> m_recenterOffset;

private:
  static void PlayOne(OvAnim* play, OvAnim* stop);
  void ApplyCurrentPause();

  engine::Ref<OvAnim> m_devoBlastEffect;
  engine::Ref<OvAnim> m_bruiserLandEffect;
  engine::Ref<OvAnim> m_groundSpakEffect;
  engine::Ref<OvAnim> m_spongeActiveAnim;
  engine::Ref<OvAnim> m_spongeWarnAnim;
  engine::Ref<OvAnim> m_superSpongeActiveAnim;
  engine::Ref<OvAnim> m_superSpongeWarnAnim;
  engine::Ref<engine::Animator> m_animator;
};

}  // namespace game
