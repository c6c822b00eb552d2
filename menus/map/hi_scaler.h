#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
namespace ui {
class ScaleTweener;
}
}  // namespace engine

namespace game {

/// A hint that pops in with a bounce, stays a while, shrinks away and comes back, over and over.
class HiScaler final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Update() override;

  bool visible() const { return m_visible; }

  engine::Ref<engine::ui::ScaleTweener> m_scaleUpTweener;
  float m_visibleTime = 3.0f;   // seconds shown
  float m_hiddenTime = 1.0f;    // seconds away

private:
  bool m_visible = true;
  float m_elapsedTime = 0.0f;
};

}  // namespace game
