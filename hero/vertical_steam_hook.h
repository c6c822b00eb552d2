#pragma once

#include <functional>
#include <utility>

namespace game {

/// The one question the hero's air slam asks of the rising steam columns: whether one holds the hero now.
/// The columns live in a library above the hero's, so they fill this slot with their answer; until they
/// do (and in scenes without columns) the answer is no. One slot per engine, so nothing carries over from
/// one engine to the next.
class VerticalSteamHook {
public:
  using Query = std::function<bool()>;

  /// Replaces the answer; an empty function empties the slot.
  static void Fill(Query query);
  static void Clear() { Fill(nullptr); }
  /// The filled function's answer; false while the slot is empty.
  static bool isAffectingQuib();

private:
  static VerticalSteamHook& Slot();

  Query m_query;
};

}  // namespace game
