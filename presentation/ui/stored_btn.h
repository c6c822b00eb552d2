#pragma once

#include <string>

#include "presentation/ui/ui_interfaces.h"

namespace game {

/// The part of a button back-end that keeps its values itself: the two click events, the control state
/// and enabled flag, the hidden flag, text and its measures, tint, clipping rectangle, size and bounds.
/// Nothing stored here changes what is drawn. The back-ends built on it decide what Click, Hide, Unclip,
/// SetSize and Init do.
class StoredBtn : public UIBtn {
public:
  explicit StoredBtn(engine::Transform& transform) : m_transform(&transform) {}

  UIClickedEvent& Clicked() override { return m_clicked; }
  engine::Bounds bounds() override { return m_bounds; }
  UIEvent& GotClicked() override { return m_gotClicked; }
  UIClickableControlState controlState() override { return m_controlState; }
  bool controlEnabled() override { return m_controlEnabled; }
  void SetControlEnabled(bool enabled) override { m_controlEnabled = enabled; }
  engine::Transform& transform() override { return *m_transform; }
  bool isHidden() override { return m_isHidden; }
  std::string text() override { return m_text; }
  void SetText(std::string_view text) override { m_text = std::string(text); }
  float textWidth() override { return m_textWidth; }
  float textHeight() override { return m_textHeight; }
  Rect3D ClippingRect() const { return m_clippingRect; }
  void SetClippingRect(Rect3D rect) override { m_clippingRect = rect; }
  engine::Color tintColor() override { return m_tintColor; }
  void SetTintColor(engine::Color color) override { m_tintColor = color; }
  float width() override { return m_width; }
  float height() override { return m_height; }

protected:
  engine::Transform* m_transform;   // the button's own transform
  UIEvent m_gotClicked{"GotClicked"};
  UIClickedEvent m_clicked{"Clicked"};
  bool m_isHidden = false;
  UIClickableControlState m_controlState = UIClickableControlState::NORMAL;
  bool m_controlEnabled = true;
  Rect3D m_clippingRect;
  engine::Color m_tintColor = engine::Color::White();
  std::string m_text;
  float m_textWidth = 0.0f;
  float m_textHeight = 0.0f;
  float m_width = 0.0f;
  float m_height = 0.0f;
  engine::Bounds m_bounds{};
};

}  // namespace game
