/*
 * Keeps at most one backdrop for the current room's zone, instantiating it from the view's
 * templates and destroying it when the zone changes. Init and the room change events both lead to
 * HandleRoomChange, which swaps the backdrop only for a new zone but recentres it for each room.
 * The backdrop hangs at the origin of this object, so moving the object moves the backdrop.
 */
#include "world/backgrounds/background_presenter.h"

#include "core/base/game_time.h"
#include "core/contracts/i_universe.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "world/backgrounds/backdrop_placement.h"
#include "world/rooms/pixel_room.h"

namespace game {

void BackgroundPresenter::Fields(engine::FieldSink& f) {
  MBGenericViewComponentPresenter::Fields(f);
  f.Add("m_zPosition", m_zPosition);
}

void BackgroundPresenter::Init() {
  ResetBindGo();
  IUniverse* universe = IUniverse::instance();
  // An active room that is not a PixelRoom casts to null, and the backdrop then waits for the next
  // room change event.
  auto* room = universe == nullptr ? nullptr : dynamic_cast<PixelRoom*>(universe->activeRoom());
  if (room == nullptr) return;
  HandleRoomChange(room);
  m_previousZoneName = room->zoneName();
}

void BackgroundPresenter::DoBind() {
  // A second bind must not add a second listener, or one room change would be handled twice.
  if (m_listening) return;
  EventBus::instance().AddListener<RoomChangeEvent>(*this, &BackgroundPresenter::OnRoomChange);
  m_listening = true;
}

void BackgroundPresenter::DoUnbind() {
  if (!m_listening) return;
  EventBus::instance().RemoveListener<RoomChangeEvent>(*this, &BackgroundPresenter::OnRoomChange);
  m_listening = false;
}

void BackgroundPresenter::OnRoomChange(const RoomChangeEvent& event) { HandleRoomChange(event.room().Get()); }

void BackgroundPresenter::HandleRoomChange(PixelRoom* room) {
  if (room == nullptr) return;
  const std::string zone = room->zoneName();
  if (zone != m_previousZoneName) {
    ChangeBackground(zone);
    m_previousZoneName = zone;
  }
  RecenterBackground(*room);
  // Recentring comes first because the position passed here is the one that gets logged.
  backdrop::ShowOrHide(m_activeBackgroundObject.Get(), *room, GetTransform().Position());
}

void BackgroundPresenter::ChangeBackground(const std::string& zoneName) {
  // The old backdrop goes before the lookup, so a missing view or template leaves none rather than
  // the previous zone's.
  RemoveBackground();
  const std::string name = backdrop::NameFor(zoneName);
  BackgroundView* view = GetView();
  if (view == nullptr) return;
  const auto& templates = view->backgroundTemplateDictionary();
  const engine::TemplateAsset* chosen = nullptr;
  if (auto it = templates.find(name); it != templates.end()) {
    chosen = it->second;
  } else {
    engine::Log::Warning("[" + engine::FormatFloat(GameTime::gameTime()) + "] BackgroundPresenter has no backdrop named " +
                             name + "; using the default background.",
                         &Object());
    chosen = view->defaultBackgroundTemplate().Get();
  }
  if (chosen != nullptr) CreateBackground(*chosen);
}

void BackgroundPresenter::RecenterBackground(const PixelRoom& room) {
  GetTransform().SetPosition(backdrop::PlaceFor(room, m_zPosition));
}

void BackgroundPresenter::CreateBackground(const engine::TemplateAsset& background) {
  engine::SceneObject* made = engine::Instantiate(&background, &Object());
  if (made == nullptr) return;
  engine::Transform& t = made->GetTransform();
  // Resetting the local transform drops whatever offset, scale or turn the template's root was
  // authored with.
  t.SetLocalPosition(engine::Vec3::Zero());
  t.SetLocalScale(engine::Vec3::One());
  t.SetLocalRotation(engine::Quat::Identity());
  m_activeBackgroundObject = engine::Ref<engine::SceneObject>(*made);
}

void BackgroundPresenter::RemoveBackground() {
  if (engine::SceneObject* background = m_activeBackgroundObject.Get()) engine::Destroy(*background);
  // Cleared even when the object was already gone, so that ShowOrHide gets null instead of a
  // removed backdrop.
  m_activeBackgroundObject = {};
}

}  // namespace game
