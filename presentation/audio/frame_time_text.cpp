/*
 * Builds the bracketed frame-time prefix anew on each call from the engine clock.
 */
#include "presentation/audio/frame_time_text.h"

#include "engine/core/log/format.h"
#include "engine/core/time/time.h"

namespace game {

std::string FrameTimeText() { return "[" + engine::FormatFloat(engine::Time::time()) + "]"; }

}  // namespace game
