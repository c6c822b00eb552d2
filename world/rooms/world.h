#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "framework/events/delegate.h"

namespace engine {
class FieldSink;
class Transform;
}  // namespace engine

namespace game {

class IGuiPresenter;
class MusicService;
class PixelRoom;
class Zone;

/// The level's content below the universe: zones of sections of rooms, of which exactly one is active,
/// the room that holds the hero. Each frame it checks whether the hero left that room and then switches
/// rooms (at once when the new room's music is already playing, else behind the menu manager's fade),
/// kills a hero who fell out of the bottom, or leaves the level for the map past a side edge.
///
/// Two room modes: preload (every room exists in the scene, inactive until entered) and instantiate (the
/// rooms are templates; entering one makes a copy, leaving it destroys the copy).
class World final : public engine::Component {
public:
  /// Where a room is: its zone and the room; either may be empty.
  struct RoomAddress {
    engine::Ref<Zone> zone;
    engine::Ref<PixelRoom> room;
  };

  void Fields(engine::FieldSink& f);
  void Update() override;
  /// The level is unloading: the active room's placements exit and the room goes, by the room mode.
  void OnDisable() override;

  /// Once: the hero's room becomes active, its music plays, the menu manager is found.
  void Init();
  /// Switches to the room that holds the hero. True when the matter is settled for this frame (no change
  /// needed, a change made or started, or none possible now); false when no room holds the hero, or
  /// he is falling into a death object.
  bool ChangeRoom();
  /// Rebuilds the hero's room after he was moved to his checkpoint, the same room included.
  void ReloadCurrentRoom();
  /// The first room in tree order holding the hero, edges included; in instantiate mode a fresh copy.
  /// When none holds him: no room, the last zone searched, and a warning, once until a room holds him
  /// again (the per-frame check asks every frame while he falls or stands past an edge).
  RoomAddress FindRoomWithQuib();
  /// The room's own music when it overrides, else its zone's; empty when neither.
  engine::AudioClip GetMusic(const RoomAddress& address) const;
  /// Starts `clip` looping with a cross-fade, unless there is no music service or clip, or it plays.
  void PlayIfNotPlaying(const engine::AudioClip& clip);

  PixelRoom* activeRoom() const { return m_activeRoom.Get(); }
  /// Makes `room` the active room: the old room's placements exit and it goes, the new one is activated
  /// and its placements initialised, then ActiveRoomChanged is raised. Nothing for null or the same room.
  void SetActiveRoom(PixelRoom* room);
  const RoomAddress& queuedRoom() const { return m_queuedRoom; }
  IGuiPresenter* gui() const;
  bool preloadEntireLevel() const { return m_preloadEntireLevel; }
  bool roomIsTransitioning() const { return m_roomIsTransitioning; }
  bool initialized() const { return m_initialized; }
  /// Raised after a room became active; the universe and the hero's movement controller listen.
  Delegate<>& ActiveRoomChanged() { return m_activeRoomChanged; }

  bool m_preloadEntireLevel = true;

private:
  void HandleRoomTransitionComplete();
  /// The queued room comes in: its object on and its terrain built, made the active room, the queue empty.
  void EnterQueuedRoom();
  void MakeActive(PixelRoom& room);
  void RemoveRoom(PixelRoom& room);
  /// Instantiate mode: an active copy of the room template beside it, under its name; null if none was made.
  PixelRoom* CopyRoom(PixelRoom& source);
  /// The first room below the zones, in tree order and inactive ones included, for which `match` holds,
  /// with its zone; an empty address when none does.
  template <class Match>
  RoomAddress FirstRoom(Match match);
  /// The rooms' areas as they stand now and the hero's position: the room holding him.
  RoomAddress FirstRoomHolding(engine::Vec3 position);
  void LeaveLevel();
  engine::Transform* quibTransform();
  MusicService* music() const;
  const std::vector<engine::Ref<Zone>>& childZones();

  engine::Ref<PixelRoom> m_activeRoom;
  RoomAddress m_queuedRoom;
  bool m_roomIsTransitioning = false;
  bool m_initialized = false;
  bool m_leftLevel = false;         // the side exit was taken: later frames must not leave again
  bool m_deathStarted = false;      // a fall death was started and the hero is not back in a room yet
  bool m_saidNoRoom = false;        // "did not find quib" was logged for this stay outside every room
  std::vector<engine::Ref<Zone>> m_childZones;
  bool m_zonesCollected = false;
  engine::Ref<engine::SceneObject> m_quib;   // the hero's object, found once
  engine::Ref<IGuiPresenter> m_gui;          // the menu manager, found at Init
  Delegate<> m_activeRoomChanged{"ActiveRoomChanged"};
};

}  // namespace game
