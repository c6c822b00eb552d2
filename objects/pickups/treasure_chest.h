#pragma once

#include <string>

#include "core/doodads/interactive_doodad.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/scene/ref.h"
#include "world/contracts/i_treasure_chest.h"

namespace engine {
class SceneObject;
}

namespace game {

/// A chest opened with the action button: it drops the loot of its kind and its room's zone and tells
/// the level statistics, which keep it open for as long as the level's progress does (a death rolls back
/// to the last checkpoint, so a chest opened after it closes again in a rebuilt room).
class TreasureChest final : public InteractiveDoodad, public ITreasureChest {
public:
  void Fields(engine::FieldSink& f);
  /// The loot drops at the chest itself unless the template names another spot.
  void Awake() override;
  /// The interactive set-up; a chest the statistics list as opened shows open and cannot be used.
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  std::optional<DoodadParameterTypes> doodadParameterTypes() override;

  /// No use, and the open pose of the "interact" clip.
  void DoPreviouslyEmpty();
  bool isOpened() const override;
  /// The parameter's table id, or the Small kind's in the active room's zone without one.
  std::string lootTableId() const;

  engine::AudioClip m_openSfx;
  engine::Ref<engine::SceneObject> m_lootSpawnPosition;
  bool m_inRange = false;

protected:
  // The prompt and the clips switch once per approach and once per departure, not every frame.
  void InRange() override;
  void Idle() override;
  void OnInteract() override;
};

}  // namespace game
