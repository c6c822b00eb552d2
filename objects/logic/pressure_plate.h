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

/// A plate that sinks while the hero, a plate-pressing enemy or a push block stands on it, raising its
/// activate id, and rises when the last of them leaves, raising its deactivate id. One counted collider
/// is enough to hold it down. Set to stay pushed, it sinks once and never rises.
class PressurePlate final : public Doodad {
public:
  void Fields(engine::FieldSink& f);
  std::optional<DoodadParameterTypes> doodadParameterTypes() override;
  /// Base; the ids from the last ActiveDeactiveEventIdDoodadParameter with an activate id; the art.
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  /// A collider that died without an exit call leaves here.
  void DoUpdate() override;

  const std::vector<engine::Ref<engine::Collider>>& collidersOnPlate() { return m_contacts.colliders(); }
  OvAnim* art() const { return m_art.Get(); }
  bool pressedDown() const { return m_pressedDown; }
  const std::string& activateEventId() const { return m_activateEventId; }
  const std::string& deactivateEventId() const { return m_deactivateEventId; }

  engine::Ref<OvAnim> m_artTemplate;
  engine::Ref<engine::SceneObject> m_artParent;
  std::string m_riseClipName = "rise";
  std::string m_sinkClipName = "sink";
  bool m_stayPushed = false;
  engine::AudioClip pressSfx;
  engine::AudioClip releaseSfx;

private:
  void CheckPressure();
  void Sink();
  void Rise();

  PlateContacts m_contacts{PlateKind::pressure, "PressurePlate"};
  engine::Ref<OvAnim> m_art;
  bool m_pressedDown = false;
  std::string m_activateEventId;
  std::string m_deactivateEventId;
};

}  // namespace game
