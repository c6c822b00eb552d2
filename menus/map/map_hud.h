#pragma once

#include <functional>
#include <string_view>

#include "menus/map/base_map_hud.h"

namespace game {

class MapOptionsManager;

/// The map's HUD: the top bar with the villager marks of the level under the avatar, and the bottom
/// buttons. The options menu comes in the same HUD.
class MapHud final : public BaseMapHud {
public:
  void Fields(engine::FieldSink& f);

  /// Shows `name` with `villagers` of the level's villagers marked rescued.
  void Display(std::string_view name, int villagers);
  using BaseMapHud::Display;
  /// No name and no marks: the avatar stands on a way-point.
  void Hide();

  /// Dims the map behind the options menu and opens it; `closed` runs once the player resumes.
  void ShowOptions(std::function<void()> closed);
  void HandleOptionsClosed();

  engine::Ref<MapOptionsManager> m_mapOptionsManager;

private:
  std::function<void()> optionsClosedCallback;
};

}  // namespace game
