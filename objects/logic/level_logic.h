#pragma once

#include <string>

// Level logic: how the objects of a level talk to each other by string ids.
//
// The rules every raiser and every receiver of an id keeps:
// - An id is a string set in the level data (parameter components, machine variables, templates) or, for
//   a few fixed ids, in code. Ids match by exact, case-sensitive equality: no prefixes, name spaces or
//   wild cards, and no case folding (AsciiLower is for keys, not ids).
// - An empty id means "none": no raiser raises it and no receiver lists it. The heart piece is the one
//   object that still raises its id without looking.
// - An id travels as one IdEvent on the EventBus, delivered at once to every listener subscribed at that
//   moment. A listener that raises an id while handling one delivers it completely before the first
//   raise goes on (a gate announcing inside its handler reaches every other gate first). Nothing is
//   queued, stored, saved or scoped to a room: an id nobody hears is lost.
// - The receivers here subscribe in OnEnable and leave in OnDisable, so the objects of an inactive or
//   destroyed room hear nothing. In instantiate mode a room left and entered again is built afresh, so
//   its plates, gates, shooters and spawners start over; in preload mode they keep their state and are
//   only deaf while the room is inactive.
//
// Who raises and who listens:
//
//   object                               raises                         listens for
//   PressurePlate                        activate id on sinking,        -
//                                        deactivate id on rising
//   TogglePlate                          down id, A-up / B-up ids       -
//   RequireOnEventsDoodad (gate)         all-on and any-off ids         the on and off ids of its pairs
//   EventTrigger                         its list, in order             -
//   AnimOnEventDoodad                    -                              its list (plays once)
//   ShooterDoodad and its kinds          -                              activate / deactivate ids
//   WaypointManager                      ids set on its waypoints       ids set on its waypoints
//   MovableBlock                         -                              move and off ids (from its
//                                                                       initialisation to its destruction)
//   weighted and hidden tile layers      -                              their ids
//   OnEventTriggerTemplatePlacement      -                              its id, from its first frame until
//                                                                       it is destroyed
//   RoomWater                            -                              its target ids
//   story actions                        an id (raise action)           an id (wait action)
//
// Code raises two fixed ids: "FriendWalkedToQuib" and "BlacksmithMenuClose".
//
// A new switch raises through RaiseId; a new receiver subscribes in OnEnable, leaves in OnDisable and
// compares with IdMatches.

namespace game {

/// Whether `id` names anything: an empty id is none.
inline bool IsId(const std::string& id) { return !id.empty(); }

/// Whether a received id is the awaited one: exact equality, and an empty awaited id matches nothing.
inline bool IdMatches(const std::string& awaited, const std::string& received) {
  return IsId(awaited) && awaited == received;
}

/// Raises `id` as one IdEvent unless it is empty; returns whether it was raised.
bool RaiseId(const std::string& id);

}  // namespace game
