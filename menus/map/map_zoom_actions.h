#pragma once

#include "engine/core/math/vec3.h"
#include "engine/core/scene/ref.h"
#include "engine/fsm/value.h"
#include "framework/events/delegate.h"
#include "menus/map/base_map_action.h"
#include "presentation/ui/ui_event_args.h"

namespace game {

class MapOverlays;
class OvUIBtn;

/// Moves the main camera and its orthographic size together to a target over one second, eased in and
/// out; finishes on arrival.
class MapZoomAction : public BaseMapAction {
public:
  static constexpr float ZOOM_SECONDS = 1.0f;
  void OnUpdate() override;

protected:
  void BeginZoom(engine::Vec3 targetPosition, float targetSize);

private:
  engine::Vec3 m_startPosition{};
  engine::Vec3 m_targetPosition{};
  float m_startSize = 0.0f;
  float m_targetSize = 0.0f;
  float m_elapsed = 0.0f;
  bool m_zooming = false;
};

/// Leaves the avatar and shows the whole map.
class ZoomOutMapAction final : public MapZoomAction {
public:
  static constexpr float _targetOrthoSize = 600.0f;
  static constexpr engine::Vec3 targetPosition{0.0f, 70.0f, -100.0f};

  void OnEnter() override;
  void OnExit() override;
};

/// The zoomed-out map: the player picks an open zone's outline (or cancels); the avatar moves onto that
/// zone's first level.
class PickZoneMapAction final : public BaseMapAction, public Trackable {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;

  void HandleZoneSelected(WorldType zone);
  void HandleCancelClick(EventSender sender, const EventArgs& args);

  engine::fsm::FsmObject m_mapOverlays;    // the object with the MapOverlays
  engine::fsm::FsmObject m_cancelButton;   // the object with the zoom bar's cancel OvUIBtn

private:
  MapOverlays* overlays() const;
  OvUIBtn* cancelButton() const;

  engine::Ref<OvUIBtn> m_subscribedCancel;
};

/// Zooms back in on the avatar, follows it again and gives the player control.
class ZoomInMapAction final : public MapZoomAction {
public:
  static constexpr float _targetOrthoSize = 100.0f;

  void OnEnter() override;
  void OnExit() override;

  bool m_zoomingOut = false;   // kept for the graph; nothing reads it
};

}  // namespace game
