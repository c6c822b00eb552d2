#pragma once

#include "framework/mvp/model.h"

namespace game {

/// The gameplay scene's model, made by its presenter at the first frame when none was given. It will hold
/// the HUD's model once the HUD exists; until then it carries nothing.
class GameplaySceneModel final : public Model {};

}  // namespace game
