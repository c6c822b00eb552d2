/*
 * Writes one log line per call with the real time, the call and the object's name, so several
 * objects can be told apart.
 */
#include "devtools/testcomponents/function_order_test.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"

namespace game {

void FunctionOrderTest::LogCall(std::string_view call) {
  engine::Log::Info(fmt::format("{} {}", engine::Time::realTime(), call) + " on " + Object().Name());
}

}  // namespace game
