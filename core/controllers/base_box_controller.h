#pragma once

#include "core/controllers/base_controller.h"
#include "core/controllers/i_box.h"

namespace game {

/// A controller component that is also a box: the members the box shares with the controller contract
/// answer through the controller forwarding; the size, the collider and the corners come from the
/// inner box `baseBox`.
class BaseBoxController : public BaseController, public IBox {
public:
  virtual IBox* baseBox() const = 0;

  engine::Bounds bounds() const override { return BaseController::bounds(); }
  engine::Vec2 size() const override { return baseBox()->size(); }
  engine::Quat rotation() const override { return BaseController::rotation(); }
  void SetRotation(engine::Quat value) override { BaseController::SetRotation(value); }
  engine::Vec2 position() const override { return BaseController::position(); }
  void SetPosition(engine::Vec2 value) override { BaseController::SetPosition(value); }
  engine::Collider* collider() const override { return baseBox()->collider(); }
  engine::Vec2 right() const override { return BaseController::right(); }
  engine::Vec2 up() const override { return BaseController::up(); }
  engine::Vec2 topRightPosition() const override { return baseBox()->topRightPosition(); }
  engine::Vec2 bottomRightPosition() const override { return baseBox()->bottomRightPosition(); }
  engine::Vec2 topLeftPosition() const override { return baseBox()->topLeftPosition(); }
  engine::Vec2 bottomLeftPosition() const override { return baseBox()->bottomLeftPosition(); }
  engine::Vec2 topCenterPosition() const override { return baseBox()->topCenterPosition(); }
  engine::Vec2 leftCenterPosition() const override { return baseBox()->leftCenterPosition(); }
  engine::Vec2 rightCenterPosition() const override { return baseBox()->rightCenterPosition(); }
  engine::Vec2 bottomCenterPosition() const override { return baseBox()->bottomCenterPosition(); }
};

}  // namespace game
