#pragma once

#include "core/doodads/quib_trigger_doodad.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/scene/ref.h"

namespace engine {
class Animator;
}

namespace game {

/// A place the hero comes back to after a death. Touching it heals him to full, lights it and raises
/// CheckpointReachedEvent, on which the level statistics take their snapshot and record its id. The
/// statistics outlive its room, so a rebuilt checkpoint that was reached shows lit and does nothing
/// when touched again.
class Checkpoint final : public QuibTriggerDoodad {
public:
  void Fields(engine::FieldSink& f);
  /// Base, then shows lit exactly when the statistics list it as reached.
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  /// The animator forgets its state when its object goes inactive; this puts it back.
  void OnEnable() override;

  bool isChecked() const { return m_isChecked; }
  /// Writes the animator's "isInit" (true) and "isChecked" (the value).
  void SetIsChecked(bool value);
  /// Whether the running level's statistics list this checkpoint's id as reached.
  bool isActivated() const;
  /// Heals the hero to full, plays the chime and raises the checkpoint event with this checkpoint's id.
  void ActivateCheckpoint();

  engine::AudioClip m_activatedSfx;
  engine::Ref<engine::Animator> m_animator;
  bool m_isChecked = false;

protected:
  void OnQuibTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
