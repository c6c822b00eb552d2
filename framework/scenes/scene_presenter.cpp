/*
 * Wraps the engine's ASCII lowering, keeping its include out of the header.
 */
#include "framework/scenes/scene_presenter.h"

#include "engine/core/util/ascii_lower.h"

namespace game {

std::string LowerAscii(std::string_view text) { return engine::AsciiLower(text); }

}  // namespace game
