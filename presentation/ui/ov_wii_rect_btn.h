#pragma once

#include <memory>

#include "presentation/ui/ov_base_wii_btn.h"

namespace game {

/// A rectangular touch-screen button back-end: `size` centred on the button's position plus `offset`,
/// edges included.
class WiiRectBtn final : public BaseWiiBtn {
public:
  WiiRectBtn(engine::Transform& transform, engine::Camera* camera, engine::Vec2 size, engine::Vec2 offset)
      : BaseWiiBtn(transform, camera), m_size(size), m_offset(offset) {}
  bool IsInButton(engine::Vec2 p) override;

private:
  engine::Vec2 m_size;
  engine::Vec2 m_offset;
};

/// The rectangular touch-screen button.
class OvWiiRectBtn final : public OvBaseWiiBtn {
public:
  void Fields(engine::FieldSink& f);
  UIBtn& button() override { return wiiButton(); }
  BaseWiiBtn& baseWiiBtn() override { return wiiButton(); }

  engine::Vec2 m_size{1.0f, 1.0f};
  engine::Vec2 m_offset{0.0f, 0.0f};

private:
  WiiRectBtn& wiiButton();

  std::unique_ptr<WiiRectBtn> m_wiiButton;
};

}  // namespace game
