#pragma once

#include "objects/vents/base_vent.h"

namespace game {

/// Steam rising from the vent: while any vertical vent touches the hero, the first form falls upward
/// (gravity reversed, his fall capped at `m_quib1MinYVelocity`) and the Agile form, falling with no
/// ground below, hovers; the Bruiser is not moved. All vertical vents share one key.
class VerticalSteamVent final : public BaseVent {
public:
  static constexpr const char* _ventTypeKey = "VertSteamVent";

  /// Whether a vertical vent's column touches the hero now (the Agile form held by it does not slam).
  static bool isAffectingQuib();

  void Fields(engine::FieldSink& f);
  void Awake() override;
  void DoUpdate() override;
  void UpdateQuibGravityModifier();

  float m_quib1MinYVelocity = -6.0f;

protected:
  std::string GetVentType() override { return _ventTypeKey; }
  engine::Vec3 SetSteamVfxCollisionTransform() override;
  engine::Vec2 direction() const override;
  void HandleDisable() override;
  void OnAnyStartedTriggeringQuib() override { UpdateQuibGravityModifier(); }
  void OnAllStoppedTriggeringQuib() override;

private:
  void ZeroGravityModifier();
};

}  // namespace game
