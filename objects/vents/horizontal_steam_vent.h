#pragma once

#include "objects/vents/base_vent.h"

namespace game {

/// Steam blowing along the vent's right axis: while a vent of its direction touches the hero, the two
/// smaller forms are pushed along it (1.5 and 1.1 times their walk speed); the Bruiser stands firm.
class HorizontalSteamVent final : public BaseVent {
public:
  static constexpr const char* KEY_SUFFIX = "__horizontalSteamVent";

  void Fields(engine::FieldSink& f);
  void DoUpdate() override;
  /// The push under the kind's key, from whether the kind touches the hero.
  void UpdateQuibSpeedModifier();

  bool m_debugDisplay = false;

protected:
  std::string GetVentType() override { return GetTransformRightDirection() + KEY_SUFFIX; }
  engine::Vec3 SetSteamVfxCollisionTransform() override;
  engine::Vec2 direction() const override;
  void HandleDisable() override;
  void OnAnyStartedTriggeringQuib() override { UpdateQuibSpeedModifier(); }
  void OnAllStoppedTriggeringQuib() override;
};

}  // namespace game
