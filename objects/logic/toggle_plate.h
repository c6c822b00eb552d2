#pragma once

#include <string>
#include <vector>

#include "core/doodads/doodad.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/scene/ref.h"
#include "objects/logic/plate_contacts.h"

namespace engine {
class Collider;
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class OvAnim;

/// A plate with two up sides, A and B. Each press sinks it and raises the down id; each release raises
/// it on the other side than before and raises that side's id, so a plate starting on A rises to B, then
/// A, and so on.
class TogglePlate final : public Doodad {
public:
  enum class State { AUp = 0, BUp = 1, Down = 2 };

  void Fields(engine::FieldSink& f);
  std::optional<DoodadParameterTypes> doodadParameterTypes() override;
  /// Base; ids and start side from the TogglePlateParameter; the art, showing the start side's idle.
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  /// A collider that died without an exit call leaves here.
  void DoUpdate() override;

  const std::vector<engine::Ref<engine::Collider>>& collidersOnPlate() { return m_contacts.colliders(); }
  OvAnim* art() const { return m_art.Get(); }
  State currentState() const { return m_currentState; }
  bool lastStateWasB() const { return m_lastStateWasB; }

  engine::Ref<OvAnim> m_artTemplate;
  engine::Ref<engine::SceneObject> m_artParent;
  std::string m_aRiseClipName = "ToggleUpA";
  std::string m_bRiseClipName = "ToggleUpB";
  std::string m_sinkClipName = "ToggleDown";
  std::string m_aIdleClipName = "ToggleIdleA";
  std::string m_bIdleClipName = "ToggleIdleB";
  engine::AudioClip pressSfx;
  engine::AudioClip releaseSfx;

private:
  void CheckPressure();
  void Sink();
  void Rise();
  void Play(const std::string& clip);

  PlateContacts m_contacts{PlateKind::toggle, "TogglePlate"};
  engine::Ref<OvAnim> m_art;
  State m_currentState = State::AUp;
  bool m_lastStateWasB = false;
  std::string m_aStateUpEventId;
  std::string m_bStateUpEventId;
  std::string m_downEventId;
};

}  // namespace game
