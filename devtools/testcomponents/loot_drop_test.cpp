/*
 * Checks the build in Awake and again each frame; Update also switches the component off before it
 * asks for the object's removal.
 */
#include "devtools/testcomponents/loot_drop_test.h"

#include "engine/core/app/application.h"
#include "engine/core/scene/scene_object.h"

namespace game {

void LootDropTest::Awake() {
  if (!engine::Application::isDevelopmentBuild()) engine::Destroy(Object());
}

void LootDropTest::Update() {
  if (engine::Application::isDevelopmentBuild()) return;
  SetEnabled(false);
  engine::Destroy(Object());
}

}  // namespace game
