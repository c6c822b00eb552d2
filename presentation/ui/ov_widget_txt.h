#pragma once

#include <memory>

#include "engine/core/scene/ref.h"
#include "presentation/ui/ov_ui_txt.h"

namespace engine {
class FieldSink;
}
namespace engine::ui {
class Label;
}

namespace game {

/// A text back-end over a toolkit label. With logging on, a debug build writes one line per text change.
class WidgetTxt final : public UIText, public UIConstraints {
public:
  /// `owner` answers transform() when the label is gone.
  WidgetTxt(engine::ui::Label* label, bool enableLogging, engine::Transform& owner);

  std::string text() override;
  void SetText(std::string_view text) override;
  /// The label's local size mapped through its local-to-world transform as a point.
  float textWidth() override;
  float textHeight() override;
  engine::Transform& transform() override;
  /// True while the label component is disabled.
  bool isHidden() override;
  /// Acts on the label's object.
  void Hide(bool tf) override;
  void SetClippingRect(Rect3D rect) override;
  void Unclip() override;
  engine::Color tintColor() override;
  void SetTintColor(engine::Color color) override;
  float maxWidth() override;
  /// Truncated to whole toolkit units.
  void SetMaxWidth(float width) override;

  engine::ui::Label* label() const { return m_text.Get(); }

private:
  engine::Vec3 WorldSize();

  engine::Ref<engine::ui::Label> m_text;
  bool m_enableLogging;
  engine::Transform* m_owner;
};

/// The text facade over the toolkit label on its own object.
class OvWidgetTxt final : public OvUITxt {
public:
  void Fields(engine::FieldSink& f);
  UIText& uiText() override;

  bool m_enableLogging = false;

private:
  std::unique_ptr<WidgetTxt> m_uiText;
};

}  // namespace game
