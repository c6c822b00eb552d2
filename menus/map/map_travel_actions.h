#pragma once

#include <deque>

#include "engine/core/scene/ref.h"
#include "engine/fsm/value.h"
#include "framework/events/delegate.h"
#include "menus/map/base_map_action.h"

namespace game {

class MapHud;
class QuibAvatar;

/// Waits until the map presenter has set the map up.
class InitMapAction final : public BaseMapAction {
public:
  void OnUpdate() override;
};

/// Sends "yes" when the map found a road still to build, else "no".
class CheckRoadConstructionAction final : public BaseMapAction {
public:
  static constexpr const char* YES = "yes";
  static constexpr const char* NO = "no";
  void OnEnter() override;
};

/// Walks the avatar along the new road to the level it opened, through its way-points; the camera stays
/// where the road was built until the walk ends.
class WalkToNewMapIconAction final : public BaseMapAction, public Trackable {
public:
  void OnEnter() override;
  void OnExit() override;

private:
  void WalkToNext();
  void Arrived();

  engine::Ref<QuibAvatar> m_avatar;
  engine::Ref<MapIcon> m_icon;   // where the avatar walks from
  engine::Ref<MapIcon> m_next;   // where it walks to
  bool m_walking = false;
};

/// Greets a map visit without a road to build: an optional notice at the town.
class HelloMapAction final : public BaseMapAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;

  engine::fsm::FsmObject m_notifyTemplate;
  engine::fsm::FsmVector3 m_offsetFromTown;   // kept for the graph; the notice stands on the town
};

/// The player's turn on an icon: Start opens the options, Option zooms out, and a click on an open level
/// walks the avatar there along the road.
class IdleMapAction final : public BaseMapAction, public Trackable {
public:
  /// The most icons one click walks through.
  static constexpr int MAX_TRIP = 100;

  void OnEnter() override;
  void OnUpdate() override;
  void OnExit() override;

  void HandleMapIconClicked(MapIcon& icon);
  /// The icons from the current one to `target`, way-points included, in walking order.
  std::deque<MapIcon*> Trip(MapIcon& target);

private:
  engine::Ref<QuibAvatar> m_avatar;
  engine::Ref<MapPresenter> m_subscribed;
};

/// Opens the map's options menu and gives the player control again once it closes.
class OptionsMapAction final : public BaseMapAction, public Trackable {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;
  void OnExit() override;

  engine::fsm::FsmObject m_mapHud;   // the object with the MapHud; the presenter's HUD when unset
};

/// Puts the avatar on the first level of the zone the teleport asks for; nothing for a zone without one.
class TeleportToZoneMapAction final : public BaseMapAction {
public:
  void OnEnter() override;
  void TeleportToZone(WorldType zone);
};

}  // namespace game
