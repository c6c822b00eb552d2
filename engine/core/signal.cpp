#include "engine/core/signal.h"

#include "engine/core/scene/component.h"

namespace engine::detail {

Handle ComponentHandle(const Component& component) { return component.GetHandle(); }

}  // namespace engine::detail
