#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
class SceneObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace game {

/// The developer's cheat panel in the gameplay scene: a small button that opens a panel of cheats
/// (raise the hero's form, add a heart piece, end the level, unlock every villager, kill every enemy),
/// a soft reset to the title while Backslash (or Left Control + Left Shift + Left Alt + R) is held for
/// three seconds' worth of physics steps, and a three-finger level end. Outside a development build it
/// switches its object off at its first frame.
class CheatScript final : public engine::Component {
public:
  /// Held long enough (in physics steps' seconds, counted once a rendered frame), the title loads.
  static constexpr float SOFT_RESET_SECONDS = 3.0f;
  static constexpr int TITLE_SCENE = 1;

  void Fields(engine::FieldSink& f);
  void Start() override;
  void Update() override;

  /// True while Backslash is held, or Left Control, Left Shift, Left Alt and R all are.
  static bool softResetInput();

  void CheckForSoftReset();
  void Cheats();
  void CheatLevelQuib();
  void KillAllNpcs();
  void UnlockAllVillagers();
  void AddHeartPiece();
  void EndLevel();
  void TogglePanel();
  void ResetGame();
  /// Kept for the panel's old button; shows nothing.
  void DisplayStaticColliders() {}

  float resetInputTime() const { return m_resetInputTime; }

  engine::Ref<engine::ui::Button> _debugButton;
  engine::Ref<engine::SceneObject> _debugPanel;
  engine::Ref<engine::ui::Button> _levelUpQuibButton;
  engine::Ref<engine::ui::Button> _addHeartPieceButton;
  engine::Ref<engine::ui::Button> _endLevelButton;
  engine::Ref<engine::ui::Button> _unlockAllVillagersButton;
  engine::Ref<engine::ui::Button> _killAllNPCsButton;

private:
  void Hook(engine::ui::Button* button, void (CheatScript::*handler)());

  float m_resetInputTime = 0.0f;
};

}  // namespace game
