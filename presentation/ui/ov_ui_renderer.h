#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "presentation/ui/ui_interfaces.h"

namespace engine {
class FieldSink;
class Renderer;
}  // namespace engine

namespace game {

/// A hide switch for one renderer: the authored one, else the renderer on its own object (looked up on
/// each read, so a renderer added later is found). Hiding disables the renderer.
class OvUIRenderer final : public engine::Component, public virtual UIHidable {
public:
  void Fields(engine::FieldSink& f);
  engine::Transform& transform() override { return GetTransform(); }
  bool isHidden() override { return IsHidden(); }
  void Hide(bool tf) override;
  /// True while the renderer is disabled; false without one.
  bool IsHidden();
  engine::Renderer* myRenderer();

  engine::Ref<engine::Renderer> m_renderer;
};

}  // namespace game
