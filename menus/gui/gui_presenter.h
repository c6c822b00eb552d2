#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene/ref.h"
#include "framework/events/gui_event.h"
#include "framework/mvp/mb_generic_view_component_presenter.h"
#include "menus/gui/gui_model.h"
#include "menus/gui/gui_view.h"
#include "world/contracts/i_gui_presenter.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class Scrim;

/// The gameplay scene's menu manager. Menus are opened, closed and left by GuiEvent on the event bus,
/// named by their template's object name; the manager makes the menu under itself, keeps the stack of
/// open requests for going back, dims the screen with its scrim and pauses the game while a menu is up.
/// The same scrim covers the screen for a room change.
///
/// A menu is swapped in one chain: the menu shown goes out (through its panel transition when it has
/// one) and is destroyed, the new one is started with the request's model, activated and brought in.
/// Requests a menu raises while it opens or closes are served at once, nested, so nothing here holds the
/// stack or the active menu across a raise.
class GuiPresenter final : public MBGenericViewComponentPresenter<GuiModel, GuiView>, public IGuiPresenter {
  using Base = MBGenericViewComponentPresenter<GuiModel, GuiView>;

public:
  static constexpr float MENU_SCRIM_ALPHA = 0.5f;
  static constexpr float SCRIM_RATE = 2.0f;   // alpha per second: half a second between clear and opaque

  void Fields(engine::FieldSink& f);
  void Start() override;

  void StartRoomTransition(std::function<void()> callback) override;
  void DisableGui() override;
  /// Closes every open request, then clears the scrim.
  void CloseAll();
  /// A room change waits for the scrim to cover the screen.
  bool transitioningRooms() const { return static_cast<bool>(m_roomCallback); }
  /// The menu shown, and its presenter (none for a menu without one).
  engine::SceneObject* activeMenu() const { return m_activeMenu.Get(); }
  MBPresenter* activePresenter() const { return m_activePresenter.Get(); }
  std::size_t stackSize() const { return m_guiEventStack.size(); }
  /// The open requests, oldest first.
  const std::vector<GuiEvent>& guiEventStack() const { return m_guiEventStack; }

  engine::Ref<Scrim> m_guiScrim;

protected:
  void DoBind() override;
  void DoUnbind() override;

private:
  void OnOpenRequested(const GuiEvent& e);
  void OnCloseRequested(const GuiEvent& e);
  void OnGoBackRequested(const GuiEvent& e);
  void ChangePresenter(engine::SceneObject& menu, MBPresenter* presenter, Model* model);
  void ClosePresenter();
  void HandleRoomChangeScrimCallback();
  std::function<void()> RoomChangeStep();
  void FadeScrim(float alpha, std::function<void()> callback = {});

  bool m_disabled = false;
  bool m_bound = false;
  std::function<void()> m_roomCallback;
  engine::Ref<engine::SceneObject> m_activeMenu;
  engine::Ref<MBPresenter> m_activePresenter;
  std::vector<GuiEvent> m_guiEventStack;   // newest last
  std::uint64_t m_opens = 0;               // menus made so far: tells a change whether another overtook it
};

}  // namespace game
