#pragma once

#include <string>
#include <vector>

#include "engine/core/scene/ref.h"
#include "objects/logic/wait_for_event_id_doodad.h"

namespace engine {
class SceneObject;
}

namespace game {

class OvAnim;
class PauseEvent;

/// Plays one clip, once for the object's life, when one of its ids arrives: a door that opens, a lever
/// that falls. Its art pauses with the game.
class AnimOnEventDoodad final : public WaitForEventIdDoodad {
public:
  std::optional<DoodadParameterTypes> doodadParameterTypes() override;
  /// Base; the art and its clips from the parameters; the start clip; the pause subscription, held
  /// until the object is destroyed.
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  void OnDestroy() override;

  OvAnim* anim() const { return m_anim.Get(); }
  bool played() const { return m_played; }

  std::string clipName;
  std::string startClipName;

protected:
  void OnEventId(const std::string& eventIdThatJustWentOff) override;

private:
  void OnPause(const PauseEvent& e);

  engine::Ref<OvAnim> m_anim;
  engine::Ref<OvAnim> m_animTemplate;
  engine::Ref<engine::SceneObject> m_animParent;
  bool m_played = false;
  bool m_pauseListening = false;
};

}  // namespace game
