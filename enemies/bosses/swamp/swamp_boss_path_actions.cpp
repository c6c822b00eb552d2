/*
 * Plays one of the first-phase boss's waypoint paths for as long as a graph state lasts. OnEnter
 * looks the path up on the boss, starts or resumes it and subscribes to its end. The path's end,
 * leaving the state and the machine stopping all go through StopListening, which unsubscribes and
 * stops the path.
 */
#include "enemies/bosses/swamp/swamp_boss_path_actions.h"

#include "enemies/bosses/swamp/swamp_boss_npcs.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "objects/paths/waypoint_manager.h"

namespace game {
namespace {

engine::Ref<WaypointManager>& PathOf(SwampBossPhase1Npc& boss, SwampBossPath which) {
  switch (which) {
    case SwampBossPath::clockwise: return boss.clockwisePath;
    case SwampBossPath::counterClockwise: return boss.counterClockwisePath;
    case SwampBossPath::leftNormal: return boss.pathLeftNormalMode;
    case SwampBossPath::rightNormal: return boss.pathRightNormalMode;
    case SwampBossPath::rightBeast: return boss.pathRightBeastMode;
  }
  // Reached only by a value outside the enum, as each enumerator returns above.
  return boss.clockwisePath;
}

// Used for the error text only; its cases must match those of PathOf, or the log names the wrong
// field.
const char* FieldOf(SwampBossPath which) {
  switch (which) {
    case SwampBossPath::clockwise: return "clockwisePath";
    case SwampBossPath::counterClockwise: return "counterClockwisePath";
    case SwampBossPath::leftNormal: return "pathLeftNormalMode";
    case SwampBossPath::rightNormal: return "pathRightNormalMode";
    case SwampBossPath::rightBeast: return "pathRightBeastMode";
  }
  return "";
}

}  // namespace

void SwampBossPathAction::Fields(engine::FieldSink& f) { f.Add("finishedEvent", finishedEvent); }

void SwampBossPathAction::OnEnter() {
  // Lets go of a path still held from an earlier entry, so this action is never subscribed to two.
  StopListening();
  SwampBossPhase1Npc* boss = TakeBoss();
  if (boss == nullptr) return;
  WaypointManager* path = PathOf(*boss, m_which).Get();
  if (path == nullptr) {
    engine::Log::Error(Where("boss") + ": the boss has no " + FieldOf(m_which));
    // Ends the action so that a missing path does not leave it waiting for an end that cannot
    // come.
    Finish();
    return;
  }
  if (m_which == SwampBossPath::clockwise || m_which == SwampBossPath::counterClockwise) {
    boss->activePath = engine::Ref<WaypointManager>(path);
  }
  if (path->isStarted()) {
    path->ResumeSystem();
  } else {
    path->StartSystem();
  }
  path->FinishEvent.Add(*this, &SwampBossPathAction::OnPathFinished);
  m_path = engine::Ref<WaypointManager>(path);
}

void SwampBossPathAction::OnPathFinished() {
  // Released before End, so that leaving the state because of the event finds no path left to
  // stop.
  StopListening();
  End(finishedEvent);
}

void SwampBossPathAction::OnExit() { StopListening(); }

void SwampBossPathAction::OnMachineStopped() { StopListening(); }

void SwampBossPathAction::StopListening() {
  WaypointManager* path = m_path.Get();
  // Emptied first, which makes a repeated or nested call do nothing. The listener then goes before
  // StopSystem, so an end raised by the stop itself is not taken for a finished run.
  m_path = {};
  if (path == nullptr) return;
  path->FinishEvent.Remove(*this, &SwampBossPathAction::OnPathFinished);
  path->StopSystem();
}

}  // namespace game
