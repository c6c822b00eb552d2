#pragma once

#include <functional>

namespace game {

/// What the world needs of the gameplay scene's menu manager, found by a scene search. The menus'
/// GuiPresenter implements it; tests use a stub that fires the callback when they choose.
class IGuiPresenter {
public:
  virtual ~IGuiPresenter() = default;
  /// Covers the screen, runs `callback` once while it is covered, then uncovers it.
  virtual void StartRoomTransition(std::function<void()> callback) = 0;
  /// Closes every open menu and refuses later open requests.
  virtual void DisableGui() = 0;
};

}  // namespace game
