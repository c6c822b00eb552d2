#pragma once

#include <functional>
#include <vector>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "presentation/ui/ui_event_args.h"
#include "world/level/world_type.h"

namespace engine {
class FieldSink;
}

namespace game {

class MapHud;
class OvUIBtn;
class OvUIButtonKeys;

/// The zones' outlines over the zoomed-out map: the player picks a zone by clicking its outline or by
/// moving between the open zones' outlines with the keys. The ice zone has no outline.
class MapOverlays final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  /// Remembers `callback` for the picked zone and highlights `startZone`'s outline (the town's, with a
  /// warning, when that zone has none).
  void SelectZone(WorldType startZone, std::function<void(WorldType)> callback);
  /// Keys can no longer reach the outlines of zones outside `zones`; the cut links stay cut.
  void ConfigureAccessibleZones(const std::vector<WorldType>& zones);
  void AnnounceZoneSelected(WorldType zone);

  /// The outline of `zone`; null for ice and debug.
  OvUIBtn* OutlineOf(WorldType zone) const;

  engine::Ref<OvUIBtn> m_townOutline;
  engine::Ref<OvUIBtn> m_forestOutline;
  engine::Ref<OvUIBtn> m_swampOutline;
  engine::Ref<OvUIBtn> m_cavesOutline;
  engine::Ref<OvUIBtn> m_lavaOutline;
  engine::Ref<OvUIBtn> m_castleOutline;
  engine::Ref<MapHud> m_hud;
  std::function<void(WorldType)> zoneSelectedCallback;

private:
  struct Outline {
    const engine::Ref<OvUIBtn>* button;
    WorldType zone;
    void (MapOverlays::*handler)(EventSender, const EventArgs&);
  };
  std::vector<Outline> Outlines() const;

  void OnTownClicked(EventSender, const EventArgs&) { AnnounceZoneSelected(WorldType::village); }
  void OnForestClicked(EventSender, const EventArgs&) { AnnounceZoneSelected(WorldType::forest); }
  void OnSwampClicked(EventSender, const EventArgs&) { AnnounceZoneSelected(WorldType::swamp); }
  void OnCavesClicked(EventSender, const EventArgs&) { AnnounceZoneSelected(WorldType::cave); }
  void OnLavaClicked(EventSender, const EventArgs&) { AnnounceZoneSelected(WorldType::lava); }
  void OnCastleClicked(EventSender, const EventArgs&) { AnnounceZoneSelected(WorldType::castle); }

  bool m_bound = false;
};

}  // namespace game
