#pragma once

#include "engine/core/scene/component.h"
#include "presentation/ui/ui_interfaces.h"

namespace engine {
class FieldSink;
}  // namespace engine

namespace game {

/// A plain hide switch for any object: hiding deactivates its own object.
class OvUIHidable final : public engine::Component, public virtual UIHidable {
public:
  void Fields(engine::FieldSink&) {}
  engine::Transform& transform() override { return GetTransform(); }
  /// Its own object's active flag, whatever its parents.
  bool isHidden() override;
  void Hide(bool tf) override;
};

}  // namespace game
