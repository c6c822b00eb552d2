#pragma once

#include <string>

#include "engine/core/scene/component.h"
#include "engine/device/key_code.h"

namespace engine {
class FieldSink;
}

namespace game {

/// For developer scenes: a key that announces an id, to try a level object's reaction without
/// playing up to it. It works in every build, so no game scene places it.
class AnnounceEventIdOnKeyCode final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;
  void Update() override;

  /// The key by its device name ("Period", "F5"); an unknown name is logged and the key stays Period.
  std::string m_keyToPress = "Period";
  std::string m_eventIdToAnnounce = "DebugEventId";

private:
  engine::KeyCode m_key = engine::KeyCode::Period;
};

}  // namespace game
