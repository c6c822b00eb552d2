#pragma once

#include <memory>

#include "engine/core/scene/ref.h"
#include "engine/ui/sprite_widget.h"
#include "presentation/ui/ov_ui_prog_bar.h"

namespace engine {
class FieldSink;
}
namespace game {

/// A bar back-end that fills any arc between two fill amounts of a toolkit sprite (full below empty
/// fills backwards).
class WidgetRadialBar final : public UIProgBar {
public:
  WidgetRadialBar(engine::Transform& barParent, engine::ui::SpriteWidget* sprite, float emptyValue, float fullValue);

  /// The last fraction written.
  float pctFull() override { return m_trueValue; }
  /// Clamped to 0..1; a value that is not a number is refused.
  void SetPctFull(float value) override;
  engine::Transform& transform() override;
  /// The bar's parent object, not the sprite.
  bool isHidden() override;
  void Hide(bool tf) override;
  engine::Color tintColor() override;
  void SetTintColor(engine::Color color) override;

private:
  engine::Transform* m_barParent;
  engine::Ref<engine::ui::SpriteWidget> m_progBar;
  float m_emptyValue;
  float m_fullValue;
  float m_trueValue = 0.0f;
};

class OvWidgetRadialBar final : public OvUIProgBar {
public:
  void Fields(engine::FieldSink& f);
  UIProgBar& progBar() override;

  engine::Ref<engine::ui::SpriteWidget> m_radialBarSprite;
  float m_emptyValue = 0.0f;
  float m_fullValue = 1.0f;

private:
  std::unique_ptr<WidgetRadialBar> m_progBar;
};

}  // namespace game
