/*
 * Forwards the static size calls to the Screen object of the current Engine, where Resize filters
 * the values.
 */
#include "engine/core/app/screen.h"

#include "engine/core/engine.h"

namespace engine {

int Screen::width() { return Engine::Current().GetScreen().Width(); }
int Screen::height() { return Engine::Current().GetScreen().Height(); }
void Screen::SetSize(int width, int height) { Engine::Current().GetScreen().Resize(width, height); }

}  // namespace engine
