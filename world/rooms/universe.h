#pragma once

#include "core/contracts/i_universe.h"
#include "engine/core/math/vec2.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class PixelRoom;
class World;

/// The root of a level scene: it holds the level's world and announces every room that becomes active
/// as a RoomChangeEvent on the event bus (logged "Room active: " + the room). A level scene opened
/// directly, before the boot, loads the boot scene instead when asked to.
class Universe final : public engine::Component, public IUniverse {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;
  void OnDestroy() override;

  /// The universe of the running level; null outside one.
  static Universe* instance();

  /// Once per level, after the level scene loaded: the world starts and the hero's room becomes active.
  void Init();

  World* activeWorld() const { return m_frontWorld.Get(); }
  IPixelRoom* activeRoom() const override;
  PixelRoom* activePixelRoom() const;
  void ReloadCurrentRoom() override;
  Delegate<>* ActiveRoomChanged() override;
  bool initialized() const { return m_initialized; }

  engine::Ref<World> m_frontWorld;
  bool m_loadStartLevel = false;
  engine::Vec2 m_debugStartPoint{};   // where editors mark a debug start; no run-time use

private:
  void OnActiveRoomChanged();

  bool m_initialized = false;
  bool m_subscribed = false;
};

}  // namespace game
