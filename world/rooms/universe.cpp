/*
 * Ties a level scene to its world. Waking registers the universe with the current engine, and Init
 * later starts the world and connects its room changes to the event bus: the world's delegate
 * calls OnActiveRoomChanged, which raises the RoomChangeEvent. Room queries and the reload go
 * straight to the world, and without one they give null or do nothing.
 */
#include "world/rooms/universe.h"

#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_manager.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/startup/app_startup.h"
#include "world/rooms/pixel_room.h"
#include "world/rooms/world.h"

namespace game {

namespace {

/// The running universe, kept per Engine so that each test starts without one.
struct UniverseSlot {
  engine::Ref<Universe> universe;
};

}  // namespace

void Universe::Fields(engine::FieldSink& f) {
  f.Add("m_frontWorld", m_frontWorld);
  f.Add("m_loadStartLevel", m_loadStartLevel);
  f.Add("m_debugStartPoint", m_debugStartPoint);
}

void Universe::Awake() {
  engine::Engine::Current().Service<UniverseSlot>().universe = engine::Ref<Universe>(*this);
  if (m_loadStartLevel && !AppStartup::appStarted()) {
    engine::Log::Info("Universe determined we should normal start.");
    m_loadStartLevel = false;
    engine::Engine::Current().Scenes().LoadScene(0);
  }
}

Universe* Universe::instance() {
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  return engine != nullptr ? engine->Service<UniverseSlot>().universe.Get() : nullptr;
}

void Universe::Init() {
  // m_initialized is set only at the end, so a call that found no world can be repeated once there
  // is one.
  if (m_initialized) return;
  World* world = activeWorld();
  if (world == nullptr) {
    engine::Log::Error("Universe " + Object().Name() + " has no m_frontWorld; the level cannot start", &Object());
    return;
  }
  // Subscribed before world->Init(), because that call already makes the first room active and its
  // change would otherwise go unheard.
  if (!m_subscribed) {
    world->ActiveRoomChanged().Add(*this, &Universe::OnActiveRoomChanged);
    m_subscribed = true;
  }
  world->Init();
  // Changes nothing when world->Init() has just made the hero's room active; if it found no room,
  // this searches once more.
  world->ChangeRoom();
  m_initialized = true;
}

void Universe::OnDestroy() {
  if (World* world = activeWorld(); world != nullptr && m_subscribed)
    world->ActiveRoomChanged().Remove(*this, &Universe::OnActiveRoomChanged);
  m_subscribed = false;
}

PixelRoom* Universe::activePixelRoom() const {
  World* world = activeWorld();
  return world != nullptr ? world->activeRoom() : nullptr;
}

IPixelRoom* Universe::activeRoom() const { return activePixelRoom(); }

void Universe::ReloadCurrentRoom() {
  if (World* world = activeWorld()) world->ReloadCurrentRoom();
}

Delegate<>* Universe::ActiveRoomChanged() {
  World* world = activeWorld();
  return world != nullptr ? &world->ActiveRoomChanged() : nullptr;
}

void Universe::OnActiveRoomChanged() {
  PixelRoom* room = activePixelRoom();
  if (room != nullptr) engine::Log::Info("Room active: " + room->ToString());
  EventBus::instance().Raise(RoomChangeEvent(engine::Ref<PixelRoom>(room)));
}

}  // namespace game
