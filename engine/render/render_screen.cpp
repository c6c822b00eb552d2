/*
 * Forwards each screen request to the back-end of the current RenderWorld; without an Engine there
 * is none, so the setters do nothing, full screen reads as false and the device name is
 * "headless".
 */
#include "engine/render/render_screen.h"

#include "engine/render/render_world.h"

namespace engine {

bool RenderScreen::fullScreen() {
  RenderWorld* world = RenderWorld::CurrentOrNull();
  return world != nullptr && world->Backend().FullScreen();
}

void RenderScreen::SetFullScreen(bool fullScreen) {
  if (RenderWorld* world = RenderWorld::CurrentOrNull()) world->Backend().SetFullScreen(fullScreen);
}

void RenderScreen::SetResolution(int width, int height, bool fullScreen) {
  if (RenderWorld* world = RenderWorld::CurrentOrNull()) world->Backend().SetResolution(width, height, fullScreen);
}

std::string RenderScreen::graphicsDeviceName() {
  RenderWorld* world = RenderWorld::CurrentOrNull();
  return world != nullptr ? world->Backend().DeviceName() : "headless";
}

}  // namespace engine
