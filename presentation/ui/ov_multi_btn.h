#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/scene/ref.h"
#include "presentation/ui/ov_ui_btn.h"

namespace game {

class OvMultiBtn;

/// The back-end of OvMultiBtn: passes its children's clicks on at most once per engine frame, with one
/// guard for Clicked and another for GotClicked (one frame can raise both once). Its other values are
/// stored only; Hide reaches every child.
class MultiBtn final : public Trackable, public UIBtn {
public:
  explicit MultiBtn(engine::Transform& transform) : m_transform(&transform) {}

  /// Subscribes to `child`'s clicks.
  void Watch(OvUIBtn& child);
  void HandleChildClicked();
  void HandleChildGotClicked(EventSender sender, const EventArgs& args);

  UIClickedEvent& Clicked() override { return m_clicked; }
  engine::Bounds bounds() override { return m_bounds; }
  UIEvent& GotClicked() override { return m_gotClicked; }
  UIClickableControlState controlState() override { return m_controlState; }
  /// Acts like one click of a child, through the same per-frame guards.
  void Click() override;
  bool controlEnabled() override { return m_controlEnabled; }
  void SetControlEnabled(bool enabled) override { m_controlEnabled = enabled; }
  engine::Transform& transform() override { return *m_transform; }
  bool isHidden() override { return m_isHidden; }
  /// Hides or shows every child and stores the flag.
  void Hide(bool tf) override;
  std::string text() override { return m_text; }
  void SetText(std::string_view text) override { m_text = std::string(text); }
  float textWidth() override { return m_textWidth; }
  float textHeight() override { return m_textHeight; }
  void SetClippingRect(Rect3D rect) override { m_clippingRect = rect; }
  Rect3D clippingRect() const { return m_clippingRect; }
  void Unclip() override {}
  engine::Color tintColor() override { return m_tintColor; }
  void SetTintColor(engine::Color color) override { m_tintColor = color; }
  void SetSize(float, float) override {}
  float width() override { return m_width; }
  float height() override { return m_height; }
  void Init() override {}

  std::int64_t lastClickedFrameCount() const { return m_lastClickedFrameCount; }
  std::int64_t lastGotClickedFrameCount() const { return m_lastGotClickedFrameCount; }

private:
  // Both start below any frame count, so a click in the very first frame is passed on too.
  std::int64_t m_lastClickedFrameCount = -1;
  std::int64_t m_lastGotClickedFrameCount = -1;
  engine::Transform* m_transform;
  UIEvent m_gotClicked{"GotClicked"};
  UIClickedEvent m_clicked{"Clicked"};
  std::vector<engine::Ref<OvUIBtn>> m_children;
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
  engine::Bounds m_bounds;
};

/// One button made of every other button below it: on first use it collects the OvUIBtn components of
/// its object and active descendants (those on its own object excluded) and merges their clicks. Buttons
/// added later are not picked up.
class OvMultiBtn final : public OvUIBtn {
public:
  UIBtn& button() override;
  MultiBtn& multiButton();

private:
  std::unique_ptr<MultiBtn> m_button;
};

}  // namespace game
