#pragma once

#include <memory>

#include "presentation/ui/ov_base_wii_btn.h"

namespace game {

/// A round touch-screen button back-end: hit strictly inside `radius` around the button's position plus
/// `offset`.
class WiiBtn final : public BaseWiiBtn {
public:
  WiiBtn(engine::Transform& transform, engine::Camera* camera, float radius, engine::Vec2 offset)
      : BaseWiiBtn(transform, camera), m_offset(offset), m_radius(radius) {}
  bool IsInButton(engine::Vec2 p) override;

private:
  engine::Vec2 m_offset;
  float m_radius;
};

/// The round touch-screen button.
class OvWiiBtn final : public OvBaseWiiBtn {
public:
  void Fields(engine::FieldSink& f);
  UIBtn& button() override { return wiiButton(); }
  BaseWiiBtn& baseWiiBtn() override { return wiiButton(); }

  float m_radius = 1.0f;
  engine::Vec2 m_offset{0.0f, 0.0f};

private:
  WiiBtn& wiiButton();

  std::unique_ptr<WiiBtn> m_wiiButton;
};

}  // namespace game
