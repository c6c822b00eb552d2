#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/math/bounds.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/ref.h"
#include "objects/hazards/spikes.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class Anim;
class IdEvent;
class OvAnim;

/// Spikes that rise and sink: on a cycle, or when level ids ask. A rise is telegraphed by its appear
/// clip and only hurts once the clip has run, so the hero can see it coming; spikes that come up under
/// him then hurt him at once, without a new entry. They hurt by the plain spikes' rule while up.
/// Timings come from `SpikesTimedParameters`, the ids from `ActiveDeactiveEventIdDoodadParameter`, and a
/// `RepeatableActionParameter` with `m_repeatAction` false makes them rise and sink only once. The frame
/// step runs on the engine's frame delta and stands still while the game is paused.
class SpikesTimed : public Spikes {
public:
  void Fields(engine::FieldSink& f);
  std::optional<DoodadParameterTypes> doodadParameterTypes() override;
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  void DoUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

  /// A rise request: it takes effect `activationDelayTime` later.
  void ActivateSpikes();
  /// A sink request: it takes effect `deactivationDelayTime` later.
  void DeactivateSpikes();
  void HandleIdEvent(const IdEvent& e);
  /// Whether any pose of the art overlaps the follow camera's view; false without a follow camera.
  bool onScreen() const;

  engine::Ref<OvAnim> m_animTemplate;
  engine::Ref<engine::SceneObject> m_animParent;
  engine::AudioClip m_activateSfx;
  float m_activateSfxDelay = 0.0f;   // seconds of game time; 0 or less plays at once
  engine::AudioClip m_deactivateSfx;
  std::string m_appearClipName;
  std::string m_disappearClipName;

  engine::Bounds m_visibleBounds;
  bool activated = false;
  std::string activateEventId;
  std::string deactivateEventId;
  bool repeatAction = true;
  bool hasFired = false;
  bool cyclesOnActivation = false;
  float interval = 0.0f;
  float activationDelayTime = 0.0f;
  float deactivationDelayTime = 0.0f;
  float elapsedTime = 0.0f;
  float elapsedAppearTime = 0.0f;
  float appearTime = 0.0f;
  bool visible = false;
  bool activating = false;
  bool deactivating = false;

  Anim* spikeAnim() const;
  bool initted() const { return m_initted; }

private:
  void Appear();
  void Disappear();
  engine::Routine DelayedActivateSfx();
  /// Hurts the hero once when his hit box overlaps the live spikes: they came up under him.
  void HurtQuibUnderneath();

  engine::Ref<OvAnim> m_spikeAnim;
  bool m_initted = false;
};

}  // namespace game
