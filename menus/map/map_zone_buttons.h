/*
 * Turns a touch on one of six buttons into a single event that carries the zone. Each private
 * handler names its zone and passes it to DispatchZoneTouched, so a listener subscribes to
 * ZoneTouched alone and need not know the buttons.
 */
#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "framework/events/delegate.h"
#include "world/level/world_type.h"

namespace engine {
class FieldSink;
}

namespace game {

class OvUIBtn;

/// A bar of one button per zone that announces the zone touched. Nothing on the map listens yet.
class MapZoneButtons final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void OnEnable() override;
  void OnDisable() override;

  void DispatchZoneTouched(WorldType zone) { ZoneTouched.Invoke(zone); }

  Delegate<WorldType> ZoneTouched{"MapZoneButtons.ZoneTouched"};

  // Any of these may be unset; binding skips an empty reference, and that zone is then never
  // announced by touch.
  engine::Ref<OvUIBtn> m_townZoneBtn;
  engine::Ref<OvUIBtn> m_forestZoneBtn;
  engine::Ref<OvUIBtn> m_swampZoneBtn;
  engine::Ref<OvUIBtn> m_cavesZoneBtn;
  engine::Ref<OvUIBtn> m_lavaZoneBtn;
  engine::Ref<OvUIBtn> m_castleZoneBtn;

private:
  // The button says town, but the zone announced is `village`.
  void OnTown() { DispatchZoneTouched(WorldType::village); }
  void OnForest() { DispatchZoneTouched(WorldType::forest); }
  void OnSwamp() { DispatchZoneTouched(WorldType::swamp); }
  void OnCaves() { DispatchZoneTouched(WorldType::cave); }
  void OnLava() { DispatchZoneTouched(WorldType::lava); }
  void OnCastle() { DispatchZoneTouched(WorldType::castle); }
  template <class Fn>
  void ForEachButton(Fn fn);

  // True between OnEnable and OnDisable, so handlers are added and removed once per cycle.
  bool m_bound = false;
};

}  // namespace game
