#pragma once

#include "engine/core/math/vec2.h"
#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Gives a sprite widget its phone size at its first frame (whole pixels, halves to the even one); on
/// a desktop it leaves the widget alone.
class ResizeWidgetIfMobile final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;
  /// Sizes the widget on this object, if it has one, to m_newSize.
  void Resize();

  engine::Vec2 m_newSize{};
};

/// Components of other platforms that the scenes carry and nothing reads.
class ResizeWidgetIfWiiU final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  engine::Vec2 m_newSize{};
};
class SanctuaryDiscoveredPresenter final : public engine::Component {};
class CDisplayButton final : public engine::Component {};

}  // namespace game
