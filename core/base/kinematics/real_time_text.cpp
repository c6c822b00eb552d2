#include "core/base/kinematics/real_time_text.h"

#include "engine/core/log/format.h"
#include "engine/core/time/time.h"

namespace game {

std::string RealTimeText() { return "{" + engine::FormatFloat(engine::Time::realTime()) + "}"; }

}  // namespace game
