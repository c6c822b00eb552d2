/*
 * Hands the parsed options and, for windowed runs, an SDL back-end to the current RenderWorld; the
 * old back-end stays in place when none can be created for the window.
 */
#include "engine/render/render_setup.h"

#include "engine/render/debug_draw.h"
#include "engine/render/render_options.h"
#include "engine/render/render_world.h"
#include "engine/render/sdl_backend.h"

namespace engine {

void ApplyRenderOptions(const RenderOptions& options) {
  RenderWorld::Current().SetOptions(options);
  DebugDraw::SetEnabled(options.debugLines);
}

bool DrawIntoWindow(SDL_Window* window, std::string& whyNot) {
  std::unique_ptr<SdlBackend> backend = SdlBackend::Create(window, whyNot);
  if (backend == nullptr) return false;
  RenderWorld::Current().SetBackend(std::move(backend));
  return true;
}

}  // namespace engine
