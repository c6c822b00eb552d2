/*
 * Keeps a boss's invulnerability window by two means, a flag cleared by a routine and a game time
 * at which it ends.
 */
#include "enemies/bosses/swamp/swamp_boss_window.h"

#include "core/base/game_time.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/component.h"

namespace game {
namespace {

engine::Routine InvulnerableTimer(SwampBossWindow* window) {
  float elapsed = 0.0f;
  while (elapsed < window->invulnerableTime) {
    co_await engine::NextFrame();
    elapsed += GameTime::deltaTime();
  }
  window->m_isInvulnerable = false;
}

}  // namespace

void SwampBossWindow::Fields(engine::FieldSink& f) {
  f.Add("m_isInvulnerable", m_isInvulnerable);
  f.Add("invulnerableTime", invulnerableTime);
}

// Both must hold: clearing the flag ends the window early, and passing m_endsAt ends it even if
// the routine never finished.
bool SwampBossWindow::Ignores() const { return m_isInvulnerable && GameTime::gameTime() < m_endsAt; }

void SwampBossWindow::Restart(engine::Component& owner) {
  m_isInvulnerable = true;
  m_endsAt = GameTime::gameTime() + invulnerableTime;
  // An old timer left running would cut the new window short: with 2 seconds, restarted after 1,
  // it would clear the flag at 2 instead of 3.
  owner.StopRoutine(ROUTINE);
  owner.StartRoutine(InvulnerableTimer(this), ROUTINE);
}

}  // namespace game
