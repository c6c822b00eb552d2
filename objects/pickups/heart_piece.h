#pragma once

#include <string>

#include "core/doodads/doodad.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/scene/ref.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace game {

/// A piece of heart: touching it adds one "heartPiece" to the inventory (the hero's maximum health
/// counts them) and raises its id. It is taken once per save slot: the slot's doodad history keeps its
/// id, so a rebuilt room or a revival shows it taken instead of handing out health again.
class HeartPiece final : public Doodad {
public:
  void Fields(engine::FieldSink& f);
  /// Base, the spawn trigger, then the taken look when the history already has this piece.
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  void OnTriggerEnter(engine::Collider& other) override;

  /// Takes the piece, unless it is taken already.
  void OnQuibTriggerEnter();

  bool isCollected() const { return m_isCollected; }
  /// A change writes the animator bool and plays the pickup sound; the same value does nothing.
  void SetIsCollected(bool value);

  engine::Ref<engine::Animator> animator;
  std::string spawnParameter;                 // animator trigger fired at initialisation
  std::string collectedParameter;             // animator bool showing the piece taken
  std::string broadcastEvent = "HeartCollected";
  engine::AudioClip collectSfx;
  bool m_isCollected = false;

private:
  void ShowCollected();
};

}  // namespace game
