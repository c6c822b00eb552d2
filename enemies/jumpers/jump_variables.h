#pragma once

#include <functional>
#include <string_view>

#include "engine/core/math/vec2.h"

namespace engine {
class Transform;
namespace fsm {
class Action;
}
}  // namespace engine

namespace game {

/// The machine's vector variable `name`; zero when the graph lacks it.
engine::Vec2 ReadJumpVector(engine::fsm::Action& action, const char* name);
void WriteJumpVector(engine::fsm::Action& action, const char* name, engine::Vec2 value);
/// The machine's float variable `name`; 0 when the graph lacks it.
float ReadJumpFloat(engine::fsm::Action& action, const char* name);
void WriteJumpFloat(engine::fsm::Action& action, const char* name, float value);

/// Calls `visit` for `root` and every transform below it named `name`, depth first.
void ForEachNamed(engine::Transform& root, std::string_view name, const std::function<void(engine::Transform&)>& visit);

}  // namespace game
