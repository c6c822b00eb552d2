#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/doodads/interactive_doodad.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class OvAnim;

/// A character to talk to: each use plays the next of its conversations through the gameplay scene's
/// dialogue, starting again from the first after the last. It shows no prompt or clip when the hero comes
/// near; it is meant to be repeatable.
class TalkActivateDoodad final : public InteractiveDoodad {
public:
  void Fields(engine::FieldSink& f);
  /// The interactive set-up, then the character's art as the interact animation (made once per object).
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;

  /// Plays the conversation at conversationIndex and moves the index on.
  void Talk();

  const std::vector<std::string>& conversationIds() const { return m_conversationIds; }

  engine::Ref<OvAnim> m_animTemplate;                 // the character's art
  engine::Ref<engine::SceneObject> m_animScaleParent; // where the art is made
  std::vector<std::string> m_conversationIds;
  std::int32_t conversationIndex = 0;                 // the next conversation to play

protected:
  void OnInteract() override { Talk(); }
  void InRange() override {}
  void Idle() override {}
};

}  // namespace game
