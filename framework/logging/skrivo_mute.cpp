/*
 * Applies one scene flag to Skrivo's mute switch at start and, when that leaves logging on, writes
 * the settings as a first line.
 */
#include "framework/logging/skrivo_mute.h"

#include <string>

#include "engine/core/log/format.h"
#include "engine/core/reflect/field_sink.h"
#include "framework/logging/skrivo.h"

namespace game {

void SkrivoMute::Fields(engine::FieldSink& f) {
  f.Add("MuteForLockedBuilds", MuteForLockedBuilds);
  f.Add("MuteForCheatBuilds", MuteForCheatBuilds);
  f.Add("MuteInEditor", MuteInEditor);
}

void SkrivoMute::Start() {
  // Written in both cases, so a false flag also lifts a mute set earlier.
  Skrivo::SetMuteNonErrors(MuteForLockedBuilds);
  // The report below goes through Log, which would drop it while muted.
  if (MuteForLockedBuilds) return;
  Skrivo::Log(this, "Skrivo is initialized. Using settings MuteForLockedBuilds: " +
                        std::string(engine::FormatBool(MuteForLockedBuilds)) +
                        ", MuteForCheatBuilds: " + std::string(engine::FormatBool(MuteForCheatBuilds)) +
                        ", MuteInEditor: " + std::string(engine::FormatBool(MuteInEditor)));
}

}  // namespace game
