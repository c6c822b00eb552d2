#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "framework/events/gui_event.h"
#include "world/contracts/i_gui_presenter.h"

namespace engine {
class FieldSink;
}

namespace game {

class Scrim;

/// The gameplay scene's menu manager. Menus are opened, closed and left by GuiEvent on the event bus,
/// named by their template's object name; the manager makes the menu under itself, keeps the stack of
/// open requests for going back, dims the screen with its scrim and pauses the game while a menu is up.
/// The same scrim covers the screen for a room change.
///
/// A menu whose template carries a presenter is started with the request's model as it opens. Menus
/// appear and go at once: panel transitions come with the menus that have them.
class GuiPresenter final : public engine::Component, public IGuiPresenter {
public:
  static constexpr float MENU_SCRIM_ALPHA = 0.5f;
  static constexpr float SCRIM_RATE = 2.0f;   // alpha per second: half a second between clear and opaque

  void Fields(engine::FieldSink& f);
  void Start() override;
  void OnDestroy() override;

  void StartRoomTransition(std::function<void()> callback) override;
  void DisableGui() override;
  /// Closes every open request, then clears the scrim.
  void CloseAll();
  /// A room change waits for the scrim to cover the screen.
  bool transitioningRooms() const { return static_cast<bool>(m_roomCallback); }
  engine::Component* activePresenter() const { return m_activePresenter.Get(); }
  std::size_t stackSize() const { return m_guiEventStack.size(); }

  engine::Ref<Scrim> m_guiScrim;
  std::vector<engine::AssetRef<engine::TemplateAsset>> m_guiTemplates;   // named by their root object

private:
  void OnGuiEvent(const GuiEvent& e);
  void OnOpenRequested(const GuiEvent& e);
  void OnCloseRequested(const GuiEvent& e);
  void OnGoBackRequested(const GuiEvent& e);
  void ClosePresenter();
  void HandleRoomChangeScrimCallback();
  std::function<void()> RoomChangeStep();
  void FadeScrim(float alpha, std::function<void()> callback = {});
  const engine::TemplateAsset* TemplateNamed(const std::string& name);

  bool m_disabled = false;
  bool m_bound = false;
  std::function<void()> m_roomCallback;
  engine::Ref<engine::Component> m_activePresenter;   // the root component of the menu shown
  engine::Ref<engine::SceneObject> m_activeMenu;
  std::vector<GuiEvent> m_guiEventStack;              // newest last
  std::map<std::string, const engine::TemplateAsset*, std::less<>> m_presenterTemplates;
  bool m_templatesBuilt = false;
};

}  // namespace game
