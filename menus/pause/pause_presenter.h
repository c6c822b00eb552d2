#pragma once

#include <cstdint>

#include "engine/core/routine/routine.h"
#include "framework/mvp/mb_presenter.h"

namespace engine {
class FieldSink;
}

namespace game {

class Model;

/// The pause menu, opened by the menu manager under the name "PauseMenu". While it is up the game and the
/// hero are frozen; Start or Cancel resume play at once and ask the manager, a quarter of a second later,
/// to close and destroy the menu.
///
/// For now the menu is only a "Paused" label: its pages and buttons (inventory, map, title, touch-control
/// settings) come with the full menus.
class PausePresenter final : public MBPresenter {
public:
  /// Runs after the gameplay scene's presenter, whose pause request reads the same Start press: the press
  /// that closes the menu must find the game still paused with the hero, or it would open a new menu.
  static constexpr int EXECUTION_ORDER = 100;
  static constexpr float CLOSE_DELAY = 0.25f;   // seconds of engine time between resuming and the close request

  void Fields(engine::FieldSink& f);
  /// The manager starts the menu this way; the pause menu makes do without a model.
  void GoWith(Model* model) override;
  void Go() override;
  void Update() override;
  /// However the menu goes (closed by its presses, or taken away by the manager), the dialogue box
  /// reads its presses again.
  void OnDisable() override;

private:
  /// Resumes play, then asks the manager to close the menu.
  void CloseMenu();
  engine::Routine RequestCloseLater();

  std::int64_t m_openedFrame = -1;   // the frame the menu was shown: the press that opened it is not read again
};

}  // namespace game
