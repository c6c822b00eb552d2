#pragma once

#include <string_view>

namespace engine {
class Component;
class FieldSink;
}  // namespace engine

namespace game {

/// The swamp bosses' short invulnerability after each accepted hit (and, for the later phases, after
/// they come into play): the routine "InvulnerableTimer" on the boss counts `invulnerableTime` of game
/// time and clears the flag. A routine dies with its object's activity, so a boss switched off in mid-window
/// (the hero left the arena and the room went dark) would keep the flag for good; the window also ends at
/// the game time it was due to, whatever the flag says.
struct SwampBossWindow {
  static constexpr std::string_view ROUTINE = "InvulnerableTimer";

  bool m_isInvulnerable = false;
  float invulnerableTime = 2.0f;
  float m_endsAt = 0.0f;

  void Fields(engine::FieldSink& f);
  /// Whether a hit now falls inside the window.
  bool Ignores() const;
  /// Sets the flag and starts the window again from now on `owner`.
  void Restart(engine::Component& owner);
};

}  // namespace game
