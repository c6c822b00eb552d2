#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/scene/component.h"
#include "engine/device/key_code.h"
#include "input/buttons/i_input_source.h"

namespace engine {
class FieldSink;
}

namespace game {

/// The keyboard as logical buttons: each button has a list of keys, any of which holds it. Run is not read
/// but derived: moving left or right runs unless a key of m_runKey is held, so those keys make the hero
/// walk. Registers with ButtonInput while enabled; refreshes at most once per engine frame, in its frame
/// hook or in GetButtons, whichever comes first, so GetButtons always answers for this frame.
class KeyboardInputSource final : public engine::Component, public IInputSource {
public:
  /// Before ButtonInput's merge.
  static constexpr int EXECUTION_ORDER = -31000;

  void Fields(engine::FieldSink& f);
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  std::uint32_t GetButtons() override;

  std::vector<engine::KeyCode> m_leftKey;
  std::vector<engine::KeyCode> m_rightKey;
  std::vector<engine::KeyCode> m_upKey;
  std::vector<engine::KeyCode> m_downKey;
  std::vector<engine::KeyCode> m_devoKey;
  std::vector<engine::KeyCode> m_evoKeys;
  std::vector<engine::KeyCode> m_runKey;     // held: walk instead of run
  std::vector<engine::KeyCode> m_actionKey;
  std::vector<engine::KeyCode> m_jumpKey;
  std::vector<engine::KeyCode> m_startKey;
  std::vector<engine::KeyCode> m_okKey;
  std::vector<engine::KeyCode> m_cancelKey;
  std::vector<engine::KeyCode> m_optionKey;

private:
  void Refresh();

  std::uint32_t m_currentButtonCodes = 0;
  std::int64_t m_lastFrameUpdated = 0;   // engine frame of the last refresh
};

}  // namespace game
