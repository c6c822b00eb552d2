#pragma once

#include "engine/core/math/color.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/ui/pointer_receivers.h"

namespace engine {
class FieldSink;
namespace ui {
class SpriteWidget;
}
}  // namespace engine

namespace game {

/// Tints a widget sprite softly while its object is held down, so a mouse or finger press shows on a tile.
/// Each press or release starts a new tint from wherever the colour stands, so a quick release glides back
/// from the half-way colour instead of jumping.
class ChangeColorOnPress final : public engine::Component, public engine::ui::PressReceiver {
public:
  static constexpr float _totalTweenTime = 0.25f;

  void Fields(engine::FieldSink& f);
  /// Without a sprite set, the first widget sprite among the children is tinted (what a scene author
  /// would pick by hand).
  void Awake() override;
  void OnPress(bool isPressed) override;

  engine::Ref<engine::ui::SpriteWidget> m_spriteToChangeColor;
  engine::Color m_normalColor{1, 1, 1, 0.5f};
  engine::Color m_pressedColor{1, 1, 1, 1};

private:
  engine::Routine TweenToColor(engine::Color target);

  engine::RoutineHandle m_tween;
};

}  // namespace game
