/*
 * Keeps the active room in step with the hero. Update tests his position every frame; once he is
 * outside, ChangeRoom searches the zones and either switches directly or queues the room, pauses
 * the game and lets the transition's callback finish the switch. Only when ChangeRoom returns
 * false does Update consider a fall death or a side exit. A queued room also works as a lock,
 * since Update does nothing while one is set.
 */
#include "world/rooms/world.h"

#include "core/base/game_time.h"
#include "core/base/i_save_service.h"
#include "core/contracts/i_quib.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/physics/physics.h"
#include "framework/events/event_bus.h"
#include "framework/events/pause_event.h"
#include "framework/places/app_controller.h"
#include "framework/places/pixel_places.h"
#include "framework/services/service_locator.h"
#include "presentation/audio/music_service.h"
#include "world/contracts/i_achievement_check.h"
#include "world/contracts/i_death_doodad.h"
#include "world/contracts/i_gui_presenter.h"
#include "world/progress/level_statistics.h"
#include "world/level/level_data.h"
#include "world/rooms/pixel_room.h"
#include "world/rooms/zone.h"

namespace game {

namespace {

constexpr float FALL_DEATH_DEPTH = 2.0f;        // below the room's bottom edge, units
constexpr float DEATH_RAY_LIFT = 1.0f;          // the ray starts this far above the hero
// Counted from the lifted start, so the ray reaches nine units below the hero: at y = 5 it runs
// from 6 down to -4.
constexpr float DEATH_RAY_LENGTH = 10.0f;
constexpr std::uint32_t DOODAD_TRIGGER_MASK = 1u << 12;   // the level-object trigger layer

std::string FormatPosition(engine::Vec3 p) {
  return "(" + engine::FormatFloat(p.x) + ", " + engine::FormatFloat(p.y) + ", " + engine::FormatFloat(p.z) + ")";
}

}  // namespace

void World::Fields(engine::FieldSink& f) { f.Add("m_preloadEntireLevel", m_preloadEntireLevel); }

const std::vector<engine::Ref<Zone>>& World::childZones() {
  if (!m_zonesCollected) {
    // Set whatever the search finds, so a world without zones is not searched again on every call.
    m_zonesCollected = true;
    for (Zone* zone : Object().GetComponentsInChildren<Zone>(true)) m_childZones.emplace_back(zone);
  }
  return m_childZones;
}

engine::Transform* World::quibTransform() {
  if (engine::SceneObject* cached = m_quib.Get()) return &cached->GetTransform();
  IQuib* quib = IQuib::instance();
  if (quib == nullptr) return nullptr;
  m_quib = engine::Ref<engine::SceneObject>(&quib->quibTransform().Object());
  return &quib->quibTransform();
}

MusicService* World::music() const {
  ServiceLocator* locator = ServiceLocator::Get();
  return locator != nullptr ? locator->GetService<MusicService>().Get() : nullptr;
}

IGuiPresenter* World::gui() const { return m_gui.Get(); }

void World::Init() {
  if (m_initialized) return;
  // One search serves both the room and the music, since a second would make a second copy in
  // instantiate mode. If no room is found, SetActiveRoom does nothing, but the last zone's music
  // can still start.
  const RoomAddress address = FindRoomWithQuib();
  SetActiveRoom(address.room.Get());
  PlayIfNotPlaying(GetMusic(address));
  m_gui = engine::Ref<IGuiPresenter>(engine::Engine::Current().Scenes().FindComponent<IGuiPresenter>());
  // Set last: until then ChangeRoom returns true without acting.
  m_initialized = true;
}

void World::Update() {
  PixelRoom* room = activeRoom();
  engine::Transform* quib = quibTransform();
  if (room == nullptr || quib == nullptr || m_queuedRoom.room.Get() != nullptr || m_leftLevel) return;
  if (const IQuib* hero = IQuib::instance(); hero != nullptr && hero->isDying()) return;
  const engine::Vec3 p = quib->Position();
  // Being back inside clears both once-only flags, so the next fall can kill and the next stay
  // outside is logged again.
  if (room->Contains({p.x, p.y}, 0.0f)) {
    m_deathStarted = false;
    m_saidNoRoom = false;
    return;
  }
  if (ChangeRoom()) return;
  const engine::Bounds b = room->bounds();
  // With the bottom edge at 10, a hero at y = 8 is still spared and one at 7.9 dies. The fall is
  // tested before the sides, so a hero deep below and also past a side edge dies instead of
  // leaving the level. Rising above the top edge has no effect here.
  if (p.y + FALL_DEATH_DEPTH < b.Min().y) {
    if (!m_deathStarted) {
      m_deathStarted = true;
      if (IQuib* hero = IQuib::instance()) hero->StartDeath();
    }
    return;
  }
  if (p.x < b.Min().x || p.x > b.Max().x) LeaveLevel();
}

void World::LeaveLevel() {
  // Once only: the scene stays until the map has loaded, and the hero stays past the edge meanwhile.
  if (m_leftLevel) return;
  m_leftLevel = true;
  LevelStatistics* statistics = LevelStatistics::instance();
  const LevelData* level = LevelStatistics::currentLevel();
  // Only a town is saved at this point; other levels go to the map without a save here.
  if (level != nullptr && level->isTown()) {
    // A death can take back coins held at the level start; the town counts no loss.
    const int pixels = statistics != nullptr ? statistics->pixelsCollectedThisLevel() : 0;
    ServiceLocator* locator = ServiceLocator::Get();
    ISaveService* save = locator != nullptr ? locator->GetService<ISaveService>().Get() : nullptr;
    if (save != nullptr) {
      save->gameStats().pixelsCollected += pixels < 0 ? 0 : pixels;
      save->Save();
      // Counted right after the save: what the town earned reaches the file at the next save point.
      if (IAchievementCheck* achievements = IAchievementCheck::instance()) achievements->Process();
    } else {
      engine::Log::Warning("World " + Object().Name() + ": no save service; the town is left unsaved", &Object());
    }
  }
  engine::Log::Info("Leaving level for map");
  AppController::GoToPlace(PixelPlaces::MAP());
}

bool World::ChangeRoom() {
  // True makes Update skip its fall and side checks for this frame.
  if (!m_initialized || m_roomIsTransitioning) return true;
  engine::Transform* quib = quibTransform();
  if (quib == nullptr) return true;
  const engine::Vec3 p = quib->Position();
  PixelRoom* room = activeRoom();
  if (room != nullptr && room->Contains({p.x, p.y}, 0.0f)) return true;
  // Below the active room, a death object is looked for before any other room, so a room lying
  // underneath does not catch a hero who is falling into one.
  if (room != nullptr && p.y < room->bounds().Min().y) {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(p + engine::Vec3{0.0f, DEATH_RAY_LIFT, 0.0f}, {0.0f, -1.0f, 0.0f}, hit,
                                 DEATH_RAY_LENGTH, DOODAD_TRIGGER_MASK, engine::TriggerMode::Include) &&
        hit.Object() != nullptr && hit.Object()->GetComponent<IDeathDoodad>() != nullptr)
      return false;   // falling into a death object: no room change
  }
  // When no room is found the queue can still hold a zone, so tests for a pending switch must look
  // at its room, not its zone.
  m_queuedRoom = FindRoomWithQuib();
  PixelRoom* next = m_queuedRoom.room.Get();
  if (next == nullptr) return false;

  const engine::AudioClip nextMusic = GetMusic(m_queuedRoom);
  MusicService* service = music();
  // An empty clip fails this test, so a room without music goes through the transition.
  if (nextMusic && service != nullptr && service->IsPlaying(nextMusic)) {
    SetActiveRoom(next);
    m_queuedRoom = {};
    return true;
  }

  IGuiPresenter* menus = gui();
  if (menus == nullptr) {
    // Nothing can cover the screen: switch at once rather than stall the level.
    engine::Log::Warning("World " + Object().Name() + " has no menu manager for the room transition to " +
                             next->ToString() + "; switching at once",
                         &Object());
    PlayIfNotPlaying(nextMusic);
    EnterQueuedRoom();
    return true;
  }
  // HandleRoomTransitionComplete lifts this pause again just before the new room enters.
  EventBus::instance().Raise(PauseEvent(true, true));
  // The callback holds a reference instead of `this`, so it does nothing if the world is gone by
  // then. It has to run after this function has returned, because the two statements after the
  // call would otherwise undo its work.
  const engine::Ref<World> self(*this);
  menus->StartRoomTransition([self] {
    if (World* world = self.Get()) world->HandleRoomTransitionComplete();
  });
  m_roomIsTransitioning = true;
  // Kept off until the callback; in instantiate mode CopyRoom has just switched the copy on. The
  // old room stays the active one meanwhile.
  next->Object().SetActive(false);
  return true;
}

void World::HandleRoomTransitionComplete() {
  m_roomIsTransitioning = false;
  if (m_queuedRoom.room.Get() == nullptr) {
    m_queuedRoom = {};
    return;
  }
  if (MusicService* service = music()) {
    if (const engine::AudioClip clip = GetMusic(m_queuedRoom)) service->PlayMusic(clip, true, true);
  }
  EventBus::instance().Raise(PauseEvent(false, false));
  EnterQueuedRoom();
  // The last step of the switch: the active room's object is switched on once more.
  if (PixelRoom* active = activeRoom()) active->Object().SetActive(true);
}

// The room is switched on and its terrain built before SetActiveRoom, so both are done when the
// room's Init and the listeners run. Emptying the queue lets Update work again.
void World::EnterQueuedRoom() {
  PixelRoom* next = m_queuedRoom.room.Get();
  if (next != nullptr) {
    next->Object().SetActive(true);
    if (engine::TileMap* map = next->tilemap()) map->Build();
    SetActiveRoom(next);
  }
  m_queuedRoom = {};
}

// Only a copy may be destroyed. In preload mode the object is the room itself and must survive to
// be entered again.
void World::RemoveRoom(PixelRoom& room) {
  if (m_preloadEntireLevel) room.Object().SetActive(false);
  else engine::Destroy(room.Object());
}

// Does not touch the previous room, which callers must have exited and removed. m_activeRoom is
// set before the delegate is invoked, because the universe's handler reads the new room through
// it.
void World::MakeActive(PixelRoom& room) {
  m_activeRoom = engine::Ref<PixelRoom>(room);
  m_deathStarted = false;
  room.Object().SetActive(true);
  room.Init();
  // The fixed point for a full collection after a switch; the engine frees nothing eagerly, so there is
  // nothing to do here yet.
  m_activeRoomChanged.Invoke();
}

void World::SetActiveRoom(PixelRoom* room) {
  if (room == nullptr || room == activeRoom()) return;
  if (PixelRoom* old = activeRoom()) {
    old->Exit();
    RemoveRoom(*old);
  }
  MakeActive(*room);
}

PixelRoom* World::CopyRoom(PixelRoom& source) {
  engine::SceneObject& o = source.Object();
  engine::SceneObject* copy =
      engine::Instantiate(&o, o.GetTransform().Position(), o.GetTransform().Rotation(), o.Parent());
  if (copy == nullptr) return nullptr;
  // The name must match the template's: ReloadCurrentRoom finds the template of a copy by name and
  // parent.
  copy->SetName(o.Name());
  copy->SetActive(true);
  return copy->GetComponent<PixelRoom>();
}

template <class Match>
World::RoomAddress World::FirstRoom(Match match) {
  // The first match wins, so on an edge shared by two rooms, or where rooms overlap, tree order
  // decides.
  for (const engine::Ref<Zone>& zoneRef : childZones()) {
    Zone* zone = zoneRef.Get();
    if (zone == nullptr) continue;
    for (const engine::Ref<PixelRoom>& roomRef : zone->childRooms())
      if (PixelRoom* room = roomRef.Get(); room != nullptr && match(*room)) return {zoneRef, roomRef};
  }
  return {};
}

World::RoomAddress World::FirstRoomHolding(engine::Vec3 position) {
  return FirstRoom([position](PixelRoom& room) {
    // Bounds are taken anew before each test, so the search also works for rooms that have not
    // been entered yet.
    room.ComputeBounds();
    return room.Contains({position.x, position.y}, 0.0f);
  });
}

// In instantiate mode each successful call makes a new active copy, which the caller must put to
// use; FirstRoomHolding answers the same question without one. If the copy fails, the address
// keeps its zone but has no room.
World::RoomAddress World::FindRoomWithQuib() {
  engine::Transform* quib = quibTransform();
  const engine::Vec3 p = quib != nullptr ? quib->Position() : engine::Vec3{};
  RoomAddress address = quib != nullptr ? FirstRoomHolding(p) : RoomAddress{};
  if (PixelRoom* room = address.room.Get()) {
    m_saidNoRoom = false;
    if (!m_preloadEntireLevel) address.room = engine::Ref<PixelRoom>(CopyRoom(*room));
    return address;
  }
  if (quib != nullptr) {
    // With zones A, B and C the address names C, so GetMusic gives C's default music.
    for (const engine::Ref<Zone>& zone : childZones())
      if (zone.Get() != nullptr) address.zone = zone;   // the last zone searched
  }
  // Once per stay outside the rooms: the per-frame check asks again every frame until he is back.
  if (!m_saidNoRoom) {
    m_saidNoRoom = true;
    engine::Log::Warning("[" + engine::FormatFloat(GameTime::gameTime()) + "] World " + Object().Name() +
                             " did not find quib in a room. Quib's position: " + FormatPosition(p),
                         &Object());
  }
  return address;
}

engine::AudioClip World::GetMusic(const RoomAddress& address) const {
  // An override with an empty clip does not fall back to the zone. The result is empty, and
  // PlayIfNotPlaying then leaves the current music running.
  if (const PixelRoom* room = address.room.Get(); room != nullptr && room->m_overrideDefaultMusic)
    return room->m_musicToPlay;
  if (const Zone* zone = address.zone.Get()) return zone->m_defaultZoneMusic;
  return {};
}

void World::PlayIfNotPlaying(const engine::AudioClip& clip) {
  MusicService* service = music();
  if (service == nullptr || !clip || service->IsPlaying(clip)) return;
  service->PlayMusic(clip, true, true);
}

void World::ReloadCurrentRoom() {
  PixelRoom* room = activeRoom();
  if (room == nullptr) {
    engine::Log::Warning("{" + engine::FormatFloat(engine::Time::realTime()) +
                         "} Cannot reload current room because there is no current room to reload.");
    return;
  }
  engine::Transform* quib = quibTransform();
  // Asked through FirstRoomHolding because this is only a question; FindRoomWithQuib would leave
  // an extra copy behind in instantiate mode.
  const bool heroInARoom = quib != nullptr && FirstRoomHolding(quib->Position()).room.Get() != nullptr;

  RoomAddress address;
  // The old room is exited, removed and forgotten before MakeActive runs, so a reload of the same
  // room also goes through its full exit and Init.
  room->Exit();
  RemoveRoom(*room);
  m_activeRoom = {};
  if (heroInARoom) {
    address = FindRoomWithQuib();
    if (PixelRoom* found = address.room.Get()) MakeActive(*found);
  } else {
    // A checkpoint outside every room must not leave the level without a room: rebuild the one just
    // left, as a reload of it would.
    engine::Log::Warning("World " + Object().Name() + ": no room holds the hero at " +
                             (quib != nullptr ? FormatPosition(quib->Position()) : std::string("(no hero)")) +
                             " after his return; reloading " + room->ToString() + " instead",
                         &Object());
    PixelRoom* rebuilt = room;
    if (m_preloadEntireLevel) {
      // The room object itself is reused in this mode; the search only supplies its zone, which
      // GetMusic may need.
      address = FirstRoom([room](PixelRoom& r) { return &r == room; });
    } else {
      // The room just left is a copy: copy its template again.
      const RoomAddress source = FirstRoom([room](PixelRoom& r) {
        return &r != room && r.Object().Name() == room->Object().Name() && r.Object().Parent() == room->Object().Parent();
      });
      rebuilt = source.room.Get() != nullptr ? CopyRoom(*source.room.Get()) : nullptr;
      if (rebuilt != nullptr) address = {source.zone, engine::Ref<PixelRoom>(rebuilt)};
    }
    if (rebuilt != nullptr) MakeActive(*rebuilt);
  }
  // If no template was found, the address is empty and the music stays as it is.
  PlayIfNotPlaying(GetMusic(address));
}

void World::OnDisable() {
  PixelRoom* room = activeRoom();
  if (room == nullptr) return;
  room->Exit();
  RemoveRoom(*room);
  // Cleared by hand because in preload mode the object lives on; with no active room Update does
  // nothing.
  m_activeRoom = {};
}

}  // namespace game
