#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class Animator;
class FieldSink;
}  // namespace engine

namespace game {

class LevelEndReachedEvent;
class QuibDeathEvent;
class QuitToMapEvent;
class RoomChangeEvent;

/// What the treasure and villager detectors share: the "!" pop-up above the hero whose animator bool
/// "detect" shows it, its sound, and staying active through room changes and deaths until the level
/// ends or the player leaves for the map.
class DetectorItem : public engine::Component {
public:
  static constexpr const char* _detectorAnimatorParameterName = "detect";

  void Fields(engine::FieldSink& f);
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Makes the pop-up on first use and switches the detector on.
  void AttachDetector();

  bool detectorActive() const { return m_detectorActive; }
  engine::Animator* detectorAnimator() const { return m_detectorAnimator.Get(); }
  /// The pop-up's "detect", false without a pop-up.
  bool detecting() const;

  engine::AssetRef<engine::TemplateAsset> m_detectorPopupAnimTemplate;
  engine::AudioClip m_detectorAudio;

protected:
  virtual void OnDetectorAttached() {}
  virtual void HandleRoomChange(const RoomChangeEvent&) {}
  virtual void HandleQuitToMap(const QuitToMapEvent&) { m_detectorActive = false; }
  virtual void HandleLevelComplete(const LevelEndReachedEvent&) { m_detectorActive = false; }
  virtual void HandleQuibDeath(const QuibDeathEvent&) {}

  /// Sets "detect" on the pop-up; nothing without one.
  void SetDetecting(bool detect);
  void PlayDetectedSound() const;

  bool m_detectorActive = false;

private:
  void Listen(bool on);

  engine::Ref<engine::Animator> m_detectorAnimator;
  bool m_listening = false;
  bool m_warnedNoPopup = false;
};

}  // namespace game
