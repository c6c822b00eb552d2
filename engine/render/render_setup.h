#pragma once

#include <string>

struct SDL_Window;

namespace engine {

struct RenderOptions;

/// What the runner calls to give the current Engine its drawing: the command line's drawing options (and
/// the render stage with them, so even an empty scene draws and can be screenshotted), and, for windowed
/// runs, the window to draw into.
///
///   engine::ApplyRenderOptions(options.render);                 // after the Engine exists, every run
///   if (window) engine::DrawIntoWindow(window->Native(), why);  // windowed runs; false: stays headless
void ApplyRenderOptions(const RenderOptions& options);
/// Switches the current Engine to the SDL back-end on `window`. False, with `whyNot`, when SDL makes no
/// renderer for it (drawing then stays headless).
bool DrawIntoWindow(SDL_Window* window, std::string& whyNot);

}  // namespace engine
