#pragma once

#include <string>

#include "core/doodads/doodad.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class AnimProjectile;

/// A spike hanging from a ceiling. When the hero passes below it, on screen and within
/// `m_horizontalWarnDistance`, it shakes for its warning clip, falls, breaks on what it hits (the hero
/// or the ground) and grows back in place over its respawn clip before it can warn again. The spike
/// itself is a pooled `AnimProjectile` that this object keeps under `m_spikeParent`. Its timers run on
/// the engine's frame delta and stand still while the game is paused.
class FallingSpike : public Doodad {
public:
  void Fields(engine::FieldSink& f);
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  void DoUpdate() override;

  /// A fresh spike from the pool, hanging in place with its collider off.
  void InstantiateAnim();
  void Idle();
  void Warn();
  void Fall();
  /// The spike broke: the break sound, a new spike in place and its respawn clip. Once per break.
  void RespawnSpike();

  bool quibIsInRange() const;
  /// Whether the spike object's position lies in the follow camera's view, edges included; false
  /// without a follow camera.
  bool isVisible() const;
  bool aboveQuib() const;
  bool horizontallyCloseToQuib() const;

  AnimProjectile* spike() const { return m_spike.Get(); }
  bool respawning() const { return m_respawning; }
  bool falling() const { return m_falling; }
  bool warning() const { return m_warning; }
  float elapsedTime() const { return m_elapsedTime; }
  float totalTime() const { return m_totalTime; }

  engine::Ref<AnimProjectile> m_spikeTemplate;
  engine::Ref<engine::SceneObject> m_spikeParent;
  std::string m_spikeRespawnClipName;
  std::string m_spikeIdleName;
  std::string m_spikeWarningClipName;
  float m_horizontalWarnDistance = 2.0f;
  std::string m_spikeFallClipName;
  engine::AudioClip m_warnSfx;
  engine::AudioClip m_breakSfx;

private:
  engine::Ref<AnimProjectile> m_spike;
  bool m_respawning = false;
  bool m_falling = false;
  bool m_warning = false;
  float m_elapsedTime = 0.0f;
  float m_totalTime = 0.0f;
};

}  // namespace game
