#pragma once

#include <memory>

#include "framework/mvp/model.h"

namespace game {

/// The gameplay scene's model, made by its presenter at the first frame when none was given. It holds a
/// HUD model made for the level. The HUD's model class lives in the menus, above this library, so the
/// menus install the factory that makes it; without one `hudModel` stays empty.
class GameplaySceneModel final : public Model {
public:
  using HudModelFactory = std::shared_ptr<Model> (*)();

  GameplaySceneModel();
  /// Process-wide, like every registration: the menus set it when their types are registered.
  static void SetHudModelFactory(HudModelFactory factory);

  std::shared_ptr<Model> hudModel;
};

}  // namespace game
