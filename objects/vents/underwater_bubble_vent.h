#pragma once

#include "objects/vents/base_vent.h"

namespace game {

/// Bubbles rising along the vent's up axis under water: while a vent of its direction touches the hero,
/// the first form is pushed at `m_quib1PushSpeed` and the second at `m_quib2PushVelocity`; the Bruiser
/// is not. The column and its impact effect stop at the active room's water surface.
class UnderwaterBubbleVent final : public BaseVent {
public:
  static constexpr const char* KEY_SUFFIX = "BubbleVents";

  void Fields(engine::FieldSink& f);
  void DoUpdate() override;
  void UpdateAdditionalVelocity();

  float m_quib1PushSpeed = 9.5f;
  float m_quib2PushVelocity = 7.5f;

protected:
  std::string GetVentType() override { return GetTransformUpDirection() + KEY_SUFFIX; }
  engine::Vec3 SetSteamVfxCollisionTransform() override;
  engine::Vec2 direction() const override;
  void OnAnyStartedTriggeringQuib() override { UpdateAdditionalVelocity(); }
  void OnAllStoppedTriggeringQuib() override;
};

}  // namespace game
