/*
 * Counts game time up to a set number of seconds and then ends, or ends on entry when no time is
 * set.
 */
#include "enemies/actions/npc_wait_action.h"

#include "core/base/game_time.h"
#include "engine/core/reflect/field_sink.h"

namespace game {

void NpcWaitAction::Fields(engine::FieldSink& f) {
  f.Add("m_waitSeconds", m_waitSeconds);
  f.Add("m_finishedEvent", m_finishedEvent);
  f.Add("preserveTimeUntilCompleted", preserveTimeUntilCompleted);
}

void NpcWaitAction::OnEnter() {
  if (m_waitSeconds.IsNone()) {
    End(m_finishedEvent);
    return;
  }
  if (!preserveTimeUntilCompleted) elapsedTime = 0.0f;
}

void NpcWaitAction::DoUpdate() {
  if (m_waitSeconds.IsNone()) return;
  elapsedTime += GameTime::deltaTime();
  if (elapsedTime < m_waitSeconds.Get()) return;
  // Without this, a preserved wait that had completed would end on the first update of its next
  // entry.
  elapsedTime = 0.0f;
  End(m_finishedEvent);
}

}  // namespace game
