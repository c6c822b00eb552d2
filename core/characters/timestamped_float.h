#pragma once

#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// A marker component that templates still carry; it has no fields and does nothing.
class TimestampedFloat final : public engine::Component {
public:
  void Fields(engine::FieldSink&) {}
};

}  // namespace game
