/*
 * Finds the road still to build and moves the main camera for the map's camera states. Each action
 * picks a target in `OnEnter` and hands it to `BeginGlide`; the shared `OnUpdate` then carries the
 * camera there and finishes the action. `BeginGlide` also switches player input off.
 */
#include "menus/map/map_camera_actions.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/core/scene/scene_object.h"
#include "framework/utils/interpolate.h"
#include "engine/core/time/time.h"
#include "menus/map/map_icon.h"
#include "menus/map/map_presenter.h"

namespace game {

OpenRoad FindOpenRoad(MapIcon* current) {
  OpenRoad road;
  if (current == nullptr) return road;
  // More than a query: the current icon is opened, and its record saved if it has one, before the
  // walk begins.
  current->SetIsReachableByRoad(true);
  MapIcon* start = current;
  // The chain is authored, so guard against a loop in it.
  for (int guard = 100000; guard > 0; --guard) {
    // With A and B open and C closed, a walk from A stops at B and gives start B, end C. If C is
    // open as well and last, start is C and end is null.
    MapIcon* next = start->nextPlayableIcon();
    if (next == nullptr || !next->isReachableByRoad()) break;
    start = next;
  }
  road.start = start;
  road.end = start->nextPlayableIcon();
  return road;
}

void MapCameraGlideAction::BeginGlide(engine::Vec3 target) {
  if (MapPresenter* presenter = mapPresenter()) presenter->SetInputActive(false);
  engine::Camera* camera = engine::Camera::main().Get();
  m_origin = camera != nullptr ? camera->GetTransform().Position() : engine::Vec3{};
  // Origin and target share their z, so the interpolation never changes the depth.
  m_target = {target.x, target.y, m_origin.z};
  m_elapsed = 0.0f;
  m_gliding = true;
}

void MapCameraGlideAction::OnUpdate() {
  if (!m_gliding) return;
  // A tween time of zero arrives on the first update, before the curve could divide by it.
  const float duration = m_tweenTime.IsNone() ? 1.0f : m_tweenTime.Get();
  m_elapsed += engine::Time::deltaTime();
  // The end of the tween time is the end of the glide, whatever the curve's rounding gives there.
  const float t = m_elapsed >= duration
                      ? 1.0f
                      : std::clamp(Interpolate::EaseInOutSine(0.0f, 1.0f, m_elapsed, duration), 0.0f, 1.0f);
  if (engine::Camera* camera = engine::Camera::main().Get())
    camera->GetTransform().SetPosition(m_origin + (m_target - m_origin) * t);
  if (t >= 1.0f) {
    m_gliding = false;
    Finish();
  }
}

void RoadCameraAction::OnEnter() {
  const OpenRoad road = FindOpenRoad(currentIcon());
  if (road.end == nullptr) {
    Finish();
    return;
  }
  const engine::Vec3 a = road.start->GetTransform().Position();
  const engine::Vec3 b = road.end->GetTransform().Position();
  BeginGlide((a + b) * 0.5f);
}

void QuibCameraAction::OnEnter() {
  MapIcon* at = currentIcon();
  // Without a current icon the glide goes to x 0, y 0.
  BeginGlide(at != nullptr ? at->GetTransform().Position() : engine::Vec3{});
}

// Of the three glides only this one returns input; after the road and town glides it stays off.
void QuibCameraAction::OnExit() {
  if (MapPresenter* presenter = mapPresenter()) presenter->SetInputActive(true);
}

void TownCameraAction::OnEnter() { BeginGlide(townPosition()); }

}  // namespace game
