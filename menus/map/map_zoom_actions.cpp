/*
 * Zooms the map camera out, lets the player pick a zone, and zooms back in on the avatar. Both
 * zooms only choose a target and share one timed ease, which moves position and size together and
 * then finishes the state. The camera must not hang on the avatar meanwhile: zooming out detaches
 * it, and leaving the zoom in attaches it again. Input is switched off on entering each state; the
 * exits of the two zooms switch it on, while the zone pick leaves it off.
 */
#include "menus/map/map_zoom_actions.h"

#include <algorithm>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/render/camera.h"
#include "framework/utils/interpolate.h"
#include "input/buttons/button_input.h"
#include "menus/map/map_hud.h"
#include "menus/map/map_icon.h"
#include "menus/map/map_overlays.h"
#include "menus/map/map_presenter.h"
#include "menus/map/quib_avatar.h"
#include "presentation/ui/ov_ui_btn.h"
#include "presentation/ui/ov_ui_button_keys.h"

namespace game {

// --- the shared zoom ---

void MapZoomAction::BeginZoom(engine::Vec3 targetPosition, float targetSize) {
  engine::Camera* camera = engine::Camera::main().Get();
  m_startPosition = camera != nullptr ? camera->GetTransform().Position() : engine::Vec3{};
  // Without a camera the start size equals the target; the timer still runs, so the state ends as
  // usual.
  m_startSize = camera != nullptr ? camera->orthographicSize() : targetSize;
  m_targetPosition = targetPosition;
  m_targetSize = targetSize;
  m_elapsed = 0.0f;
  m_zooming = true;
}

void MapZoomAction::OnUpdate() {
  if (!m_zooming) return;
  m_elapsed += engine::Time::deltaTime();
  // Past the full time t is exactly 1, so the camera lands on its target whatever the frame
  // length. Halfway through, the sine ease gives 0.5, and a zoom from size 5 to 9 stands at 5 + 4
  // * 0.5 = 7.
  const float t = m_elapsed >= ZOOM_SECONDS
                      ? 1.0f
                      : std::clamp(Interpolate::EaseInOutSine(0.0f, 1.0f, m_elapsed, ZOOM_SECONDS), 0.0f, 1.0f);
  if (engine::Camera* camera = engine::Camera::main().Get()) {
    camera->SetOrthographicSize(m_startSize + (m_targetSize - m_startSize) * t);
    camera->GetTransform().SetPosition(m_startPosition + (m_targetPosition - m_startPosition) * t);
  }
  if (t >= 1.0f) {
    m_zooming = false;
    Finish();
  }
}

// --- out ---

void ZoomOutMapAction::OnEnter() {
  if (engine::Camera* camera = engine::Camera::main().Get()) camera->GetTransform().SetParent(nullptr, true);
  MapPresenter* presenter = mapPresenter();
  if (presenter != nullptr) {
    presenter->SetInputActive(false);
    if (MapHud* hud = presenter->hud()) {
      hud->SetBottomButtonsVisible(false);
      hud->Hide();
    }
  }
  BeginZoom(targetPosition, _targetOrthoSize);
}

void ZoomOutMapAction::OnExit() {
  if (MapPresenter* presenter = mapPresenter()) presenter->SetInputActive(true);
}

// --- picking a zone ---

void PickZoneMapAction::Fields(engine::FieldSink& f) {
  f.Add("m_mapOverlays", m_mapOverlays);
  f.Add("m_cancelButton", m_cancelButton);
}

MapOverlays* PickZoneMapAction::overlays() const {
  engine::SceneObject* o = m_mapOverlays.IsNone() ? nullptr : m_mapOverlays.Get().object.Get();
  return o != nullptr ? o->GetComponent<MapOverlays>() : nullptr;
}

OvUIBtn* PickZoneMapAction::cancelButton() const {
  engine::SceneObject* o = m_cancelButton.IsNone() ? nullptr : m_cancelButton.Get().object.Get();
  return o != nullptr ? o->GetComponent<OvUIBtn>() : nullptr;
}

void PickZoneMapAction::OnEnter() {
  MapPresenter* presenter = mapPresenter();
  if (presenter != nullptr) presenter->SetInputActive(false);
  MapIcon* at = currentIcon();
  WorldType startZone = WorldType::village;
  if (at != nullptr) {
    // A way-point is no level, so the selection starts in the zone of the next playable icon, or
    // in the village if there is none.
    if (at->isLevel()) startZone = at->world();
    else if (MapIcon* next = at->nextPlayableIcon()) startZone = next->world();
  }
  if (MapOverlays* o = overlays()) {
    // The callback checks the life token before it touches `this`, as the overlays may outlive the
    // action.
    o->SelectZone(startZone, [life = LifeToken(), this](WorldType zone) {
      if (!life.expired()) HandleZoneSelected(zone);
    });
    o->ConfigureAccessibleZones(accessibleZones());
  }
  if (presenter != nullptr)
    if (MapHud* hud = presenter->hud()) hud->SetZoomButtonsVisible(true);
  if (OvUIBtn* cancel = cancelButton()) {
    cancel->GotClicked().Add(*this, &PickZoneMapAction::HandleCancelClick);
    // Kept so that OnExit unsubscribes from this same button even if the graph's value changes.
    m_subscribedCancel = cancel;
  }
}

void PickZoneMapAction::OnUpdate() {
  if (ButtonInput::GetButtonDown(ButtonCode::Cancel)) Finish();
}

void PickZoneMapAction::HandleCancelClick(EventSender, const EventArgs&) { Finish(); }

void PickZoneMapAction::HandleZoneSelected(WorldType zone) {
  MapIcon* at = currentIcon();
  // Picking the zone the avatar is already in gives no target, so it stays on its icon instead of
  // jumping to the zone's first one.
  MapIcon* target = at != nullptr && zone == at->world() ? nullptr : FirstIconOfZone(zone);
  // A closed zone is picked like the current one: moving there would let Ok launch a level the player
  // has not opened yet.
  if (target != nullptr && target->isReachableByRoad()) {
    MapPresenter* presenter = mapPresenter();
    // Unlike the teleport, this does not restore the camera, because zooming out has already
    // detached it from the avatar.
    if (QuibAvatar* avatar = presenter != nullptr ? presenter->quibAvatar() : nullptr)
      avatar->GetTransform().SetPosition(target->GetTransform().Position());
    SetCurrentIcon(target);
    if (presenter != nullptr) presenter->RefreshHud();
  }
  OvUIButtonKeys::ClearSelection();
  Finish();
}

void PickZoneMapAction::OnExit() {
  if (OvUIBtn* cancel = m_subscribedCancel.Get()) cancel->GotClicked().Remove(*this, &PickZoneMapAction::HandleCancelClick);
  m_subscribedCancel = nullptr;
  // Drops the callback so that a zone chosen after the state is left no longer reaches this
  // action.
  if (MapOverlays* o = overlays()) o->zoneSelectedCallback = nullptr;
  MapPresenter* presenter = mapPresenter();
  if (presenter != nullptr)
    if (MapHud* hud = presenter->hud()) hud->SetZoomButtonsVisible(false);
  OvUIButtonKeys::ClearSelection();
  if (presenter != nullptr) presenter->RefreshHud();
}

// --- in ---

void ZoomInMapAction::OnEnter() {
  MapPresenter* presenter = mapPresenter();
  if (presenter != nullptr) presenter->SetInputActive(false);
  engine::Camera* camera = engine::Camera::main().Get();
  // The camera keeps its own depth and takes only x and y from the avatar: with the avatar at (12,
  // -3, 0) and the camera at z = -10, the target is (12, -3, -10).
  const float depth = camera != nullptr ? camera->GetTransform().Position().z : 0.0f;
  QuibAvatar* avatar = presenter != nullptr ? presenter->quibAvatar() : nullptr;
  const engine::Vec3 at = avatar != nullptr ? avatar->GetTransform().Position() : engine::Vec3{};
  BeginZoom({at.x, at.y, depth}, _targetOrthoSize);
}

void ZoomInMapAction::OnExit() {
  MapPresenter* presenter = mapPresenter();
  if (presenter == nullptr) return;
  presenter->SetInputActive(true);
  if (MapHud* hud = presenter->hud()) hud->SetBottomButtonsVisible(true);
  // Attached only once the zoom is over, so that the camera follows the avatar's next walk.
  if (QuibAvatar* avatar = presenter->quibAvatar())
    if (engine::Camera* camera = engine::Camera::main().Get()) camera->GetTransform().SetParent(&avatar->GetTransform(), true);
}

}  // namespace game
