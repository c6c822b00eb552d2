#pragma once

#include "core/controllers/base_controller.h"
#include "engine/core/math/vec2.h"

namespace game {

/// A capsule-shaped controller's radius and end points (the centres of its end circles).
class ICapsule {
public:
  virtual ~ICapsule() = default;
  virtual float radius() const = 0;
  virtual void SetRadius(float value) = 0;
  virtual engine::Vec2 topPoint() const = 0;
  virtual engine::Vec2 bottomPoint() const = 0;
};

/// The carrier of a capsule-shaped controller: a BaseController whose capsule members forward to the
/// inner `baseCapsule`. Nothing derives from it yet; it exists so that the capsule probes have a user.
class BaseMonoCapsule : public BaseController, public ICapsule {
public:
  virtual ICapsule* baseCapsule() const = 0;
  float radius() const override { return baseCapsule()->radius(); }
  void SetRadius(float value) override { baseCapsule()->SetRadius(value); }
  engine::Vec2 topPoint() const override { return baseCapsule()->topPoint(); }
  engine::Vec2 bottomPoint() const override { return baseCapsule()->bottomPoint(); }
};

}  // namespace game
