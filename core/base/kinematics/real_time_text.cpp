#include "core/base/kinematics/real_time_text.h"

#include "engine/core/engine.h"
#include "engine/core/log/format.h"
#include "engine/core/time/time.h"

namespace game {

std::string RealTimeText() {
  // Log lines may come from code running outside an engine (tools, tests): the clock reads 0 there.
  const float seconds = engine::Engine::CurrentOrNull() != nullptr ? engine::Time::realTime() : 0.0f;
  return "{" + engine::FormatFloat(seconds) + "}";
}

}  // namespace game
