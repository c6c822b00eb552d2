/*
 * Makes the HUD model at construction through a factory kept in one static slot; a factory set
 * later does not reach models already built.
 */
#include "world/gameplay_scene_model.h"

namespace game {

namespace {
GameplaySceneModel::HudModelFactory& Factory() {
  static GameplaySceneModel::HudModelFactory factory = nullptr;
  return factory;
}
}  // namespace

GameplaySceneModel::GameplaySceneModel() {
  if (HudModelFactory make = Factory()) hudModel = make();
}

void GameplaySceneModel::SetHudModelFactory(HudModelFactory factory) { Factory() = factory; }

}  // namespace game
