/*
 * Carries out the map states that wait for set-up, walk, greet, idle, show the options and
 * teleport. Each works through the map presenter and either calls Finish or, while idling, sends
 * an event chosen by a button. A walk or an open menu outlasts the call that starts it and reports
 * back through a callback tied to the action's life token. Avatar and camera are shared between
 * the states: the walk detaches the camera on entry and hangs it on the avatar on exit, while the
 * teleport puts it back by hand.
 */
#include "menus/map/map_travel_actions.h"

#include <memory>

#include "engine/core/data/instantiate.h"
#include "engine/core/math/quat.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/camera.h"
#include "input/buttons/button_input.h"
#include "menus/map/map_hud.h"
#include "menus/map/map_icon.h"
#include "menus/map/map_presenter.h"
#include "menus/map/map_view.h"
#include "menus/map/quib_avatar.h"

namespace game {

namespace {

/// A callback that runs `fn` only while `owner` lives.
template <class Owner, class Fn>
std::function<void()> WhileAlive(Owner& owner, Fn fn) {
  // The token is captured beside `fn`, so a callback that fires after the owner is gone does
  // nothing. It cannot tell whether the state was merely left; the walk tracks that with
  // m_walking.
  return [life = owner.LifeToken(), fn] {
    if (!life.expired()) fn();
  };
}

void DetachCamera() {
  if (engine::Camera* camera = engine::Camera::main().Get()) camera->GetTransform().SetParent(nullptr, true);
}

}  // namespace

void InitMapAction::OnUpdate() {
  if (Init()) Finish();
}

void CheckRoadConstructionAction::OnEnter() {
  MapPresenter* presenter = mapPresenter();
  // A missing presenter counts as no road to build, so the machine still gets an answer.
  SendEvent(presenter != nullptr && presenter->contructionNeeded() ? YES : NO);
  Finish();
}

// --- the walk to the new level ---

void WalkToNewMapIconAction::OnEnter() {
  m_walking = false;
  // The camera may hang on the avatar, so it is let go before the first step; otherwise it would
  // travel along.
  DetachCamera();
  MapPresenter* presenter = mapPresenter();
  m_avatar = presenter != nullptr ? presenter->quibAvatar() : nullptr;
  m_icon = currentIcon();
  // Without an avatar, a current icon or a next one there is nowhere to walk, so the state ends
  // with m_walking still false.
  if (m_avatar.Get() == nullptr || m_icon.Get() == nullptr || m_icon->nextIcon() == nullptr) {
    Finish();
    return;
  }
  m_walking = true;
  WalkToNext();
}

void WalkToNewMapIconAction::WalkToNext() {
  m_next = m_icon->nextIcon();
  m_avatar->MoveTo(m_next->GetTransform().Position(), WhileAlive(*this, [this] { Arrived(); }));
}

void WalkToNewMapIconAction::Arrived() {
  // OnExit clears the flag, so an arrival reported after the state was left starts no further leg.
  if (!m_walking) return;
  MapIcon* at = m_next.Get();
  m_icon = at;
  // Each stop becomes the current icon before the next leg starts, so a walk cut short leaves the
  // map on the last icon reached. From A through way-point W to level B: W is no level and has a
  // next icon, so the walk goes on; B is a level, so it ends there.
  SetCurrentIcon(at);
  if (at == nullptr || at->isLevel() || at->nextIcon() == nullptr || m_avatar.Get() == nullptr) {
    m_walking = false;
    if (MapPresenter* presenter = mapPresenter()) presenter->RefreshHud();
    Finish();
    return;
  }
  WalkToNext();
}

void WalkToNewMapIconAction::OnExit() {
  m_walking = false;
  MapPresenter* presenter = mapPresenter();
  QuibAvatar* avatar = presenter != nullptr ? presenter->quibAvatar() : nullptr;
  if (engine::Camera* camera = engine::Camera::main().Get(); camera != nullptr && avatar != nullptr)
    camera->GetTransform().SetParent(&avatar->GetTransform(), true);
}

// --- hello ---

void HelloMapAction::Fields(engine::FieldSink& f) {
  f.Add("m_notifyTemplate", m_notifyTemplate);
  f.Add("m_offsetFromTown", m_offsetFromTown);
}

void HelloMapAction::OnEnter() {
  // A live scene object is preferred to an asset path, and with neither set the state simply
  // finishes.
  if (!m_notifyTemplate.IsNone()) {
    const engine::fsm::ObjectValue& v = m_notifyTemplate.Get();
    const engine::Vec3 at = townPosition();
    if (engine::SceneObject* o = v.object.Get()) {
      engine::Instantiate(o, at, engine::Quat::Identity());
    } else if (!v.asset.empty()) {
      const engine::AssetRef<engine::TemplateAsset> asset =
          engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>(v.asset);
      if (asset) engine::Instantiate(asset, at, engine::Quat::Identity());
    }
  }
  Finish();
}

// --- idle on an icon ---

void IdleMapAction::OnEnter() {
  MapPresenter* presenter = mapPresenter();
  if (presenter == nullptr) return;
  if (MapHud* hud = presenter->hud()) {
    hud->SetTopBarVisible(true);
    hud->SetBottomButtonsVisible(true);
  }
  presenter->MapIconClicked.Add(*this, &IdleMapAction::HandleMapIconClicked);
  // The presenter is remembered so that OnExit unsubscribes from the very one subscribed to here.
  m_subscribed = presenter;
  m_avatar = presenter->quibAvatar();
}

void IdleMapAction::OnUpdate() {
  // When both buttons go down in the same frame, Start wins and only the options event is sent.
  if (ButtonInput::GetButtonDown(ButtonCode::Start)) SendEvent(_optionsEvent);
  else if (ButtonInput::GetButtonDown(ButtonCode::Option)) SendEvent(_zoomEvent);
}

void IdleMapAction::OnExit() {
  if (MapPresenter* presenter = m_subscribed.Get())
    presenter->MapIconClicked.Remove(*this, &IdleMapAction::HandleMapIconClicked);
  m_subscribed = nullptr;
}

std::deque<MapIcon*> IdleMapAction::Trip(MapIcon& target) {
  std::deque<MapIcon*> trip;
  MapIcon* at = currentIcon();
  if (at == nullptr) return trip;
  // The world decides first and the level only breaks a tie: from world 1, level 7 to world 2,
  // level 1 the trip goes forward, although the level number is lower.
  const bool forward = int(target.world()) > int(at->world()) ||
                       (target.world() == at->world() && target.m_level > at->m_level);
  // The start icon is left out because the avatar already stands on it. The size limit ends the
  // loop even if the links run in a circle that misses the target.
  for (MapIcon* icon = forward ? at->nextIcon() : at->previousIcon(); icon != nullptr && int(trip.size()) < MAX_TRIP;
       icon = forward ? icon->nextIcon() : icon->previousIcon()) {
    trip.push_back(icon);
    if (icon == &target) break;
  }
  return trip;
}

void IdleMapAction::HandleMapIconClicked(MapIcon& icon) {
  QuibAvatar* avatar = m_avatar.Get();
  // Clicks during a walk are dropped, and so are way-points, closed levels and the icon already
  // stood on; Trip relies on the last, as it would otherwise search backwards for its own start.
  if (avatar == nullptr || avatar->isWalking() || !icon.isReachableByRoad() || !icon.isLevel() || &icon == currentIcon())
    return;
  std::deque<MapIcon*> trip = Trip(icon);
  if (!trip.empty())
    if (MapPresenter* presenter = mapPresenter()) presenter->TravelThrough(std::move(trip));
}

// --- the options menu ---

void OptionsMapAction::Fields(engine::FieldSink& f) { f.Add("m_mapHud", m_mapHud); }

void OptionsMapAction::OnEnter() {
  MapPresenter* presenter = mapPresenter();
  if (presenter != nullptr) presenter->SetInputActive(false);
  MapHud* hud = nullptr;
  if (!m_mapHud.IsNone())
    if (engine::SceneObject* o = m_mapHud.Get().object.Get()) hud = o->GetComponent<MapHud>();
  // The HUD set in the graph goes first and the presenter's is the fallback; with neither, the
  // state finishes at once instead of waiting for a menu that never closes.
  if (hud == nullptr && presenter != nullptr) hud = presenter->hud();
  if (hud == nullptr) {
    Finish();
    return;
  }
  hud->ShowOptions(WhileAlive(*this, [this] { Finish(); }));
}

void OptionsMapAction::OnExit() {
  if (MapPresenter* presenter = mapPresenter()) presenter->SetInputActive(true);
}

// --- teleport ---

void TeleportToZoneMapAction::OnEnter() {
  TeleportToZone(m_desiredWiiTeleportZone);
  Finish();
}

void TeleportToZoneMapAction::TeleportToZone(WorldType zone) {
  MapIcon* icon = FirstIconOfZone(zone);
  MapPresenter* presenter = mapPresenter();
  QuibAvatar* avatar = presenter != nullptr ? presenter->quibAvatar() : nullptr;
  if (icon == nullptr || avatar == nullptr) return;
  engine::Camera* camera = engine::Camera::main().Get();
  // The camera can be a child of the avatar, so moving the avatar would drag it along. Its
  // position is read before the move and written back after it, which keeps the picture still.
  const engine::Vec3 cameraAt = camera != nullptr ? camera->GetTransform().Position() : engine::Vec3{};
  avatar->GetTransform().SetPosition(icon->GetTransform().Position());
  if (camera != nullptr) camera->GetTransform().SetPosition(cameraAt);
  presenter->SetCurrentLocation(icon);
  presenter->RefreshHud();
}

}  // namespace game
