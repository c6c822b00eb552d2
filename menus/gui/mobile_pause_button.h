#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/core/signal.h"

namespace game {

class GuiEvent;
class LevelEndReachedEvent;
class OvUIBtn;
class PauseEvent;

/// The HUD's pause button, for a finger or a mouse: a click opens the pause menu while the game runs and
/// closes it while the pause menu has the game paused. Its collider is off whenever the game is paused
/// (a shop open, a room change, the pause menu up) and after the level's end, so it cannot be pressed
/// through a menu, and on again at the unpause and when gameplay has loaded.
class MobilePauseButton final : public engine::Component {
public:
  /// Real seconds after an unpause during which a click is ignored: the touch that closed a menu must
  /// not reopen the pause menu.
  static constexpr float UNPAUSE_GUARD = 0.2f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnClick();
  float lastUnpausedTime() const { return m_lastUnpausedTime; }
  /// Lets the pointer reach the button, or not.
  void SetColliderEnabled(bool enabled);

private:
  void OnPause(const PauseEvent& e);
  void OnLevelEnd(const LevelEndReachedEvent& e);
  void OnGuiEvent(const GuiEvent& e);

  engine::Ref<OvUIBtn> m_btn;
  float m_lastUnpausedTime = 0.0f;   // real seconds since start-up
  bool m_listening = false;
  engine::ScopedConnection m_sceneLoaded;
};

}  // namespace game
