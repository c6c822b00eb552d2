#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/ref.h"
#include "objects/breakables/attackable_doodad.h"

namespace engine {
class Collider;
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

/// Vines that bar the way until the hero hits them: the hit opens the way at once (the blocker and the
/// hit box go off), plays "breakApart" and removes the vines when the clip is over, on engine time. Hits
/// while they break find no hit box and restart nothing. The two kinds differ in their art's template
/// field and in when they make it.
class Vines : public AttackableDoodad {
public:
  static constexpr const char* _idleClipName = "idle";
  static constexpr const char* _dieClipName = "breakApart";

  void Fields(engine::FieldSink& f);
  void DoUpdate() override;
  void OnAttackedByQuib() override;
  bool hittableMultipleTimes() const override { return true; }

  OvAnim* vinesAnim() const { return m_vinesAnim.Get(); }
  bool isBreaking() const { return m_totalTime >= 0.0f; }

  engine::Ref<engine::SceneObject> m_animParent;
  engine::Ref<engine::Collider> m_blockerCollider;
  engine::AudioClip m_breakSfx;

protected:
  /// Makes the art from `animTemplate` and plays "idle".
  void MakeAnim(const engine::AssetRef<engine::TemplateAsset>& animTemplate);

  engine::Ref<OvAnim> m_vinesAnim;

private:
  float m_elapsedTime = 0.0f;
  float m_totalTime = -1.0f;   // -1: not breaking
};

/// Vines across a passage, 3 wide and 1 high; each initialisation makes their art anew.
class HorizontalVines final : public Vines {
public:
  void Fields(engine::FieldSink& f);
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;

  engine::AssetRef<engine::TemplateAsset> m_horizontalVinesAnimTemplate;   // its root carries an OvAnim
};

/// Vines hanging down a passage, 1 wide and 3 high; their art is made once per object.
class VerticalVines final : public Vines {
public:
  void Fields(engine::FieldSink& f);
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;

  /// Back to "idle" once a wobble is over, listening no more. Nothing plays a wobble today.
  void OnWobbleClipCompleted();

  engine::AssetRef<engine::TemplateAsset> m_verticalVinesAnimTemplate;   // its root carries an OvAnim
};

}  // namespace game
