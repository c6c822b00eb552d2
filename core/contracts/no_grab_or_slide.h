#pragma once

#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Marks a collider's object that the box controller never steps onto and the hero never grabs or
/// slides along (jump-through tiles add it to themselves). No fields, no behaviour.
class NoGrabOrSlide final : public engine::Component {
public:
  void Fields(engine::FieldSink&) {}
};

}  // namespace game
