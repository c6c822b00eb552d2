/*
 * Helps enemy actions play a clip: one function checks that there is a clip and a player for it,
 * the other draws a clip from the list.
 */
#include "enemies/actions/clip_choice.h"

#include "enemies/core/npc_action.h"
#include "engine/core/engine.h"
#include "engine/core/log/format.h"
#include "engine/core/time/time.h"
#include "engine/core/util/random.h"

namespace game {

Anim* AnimationForClips(NpcAction& action, const engine::fsm::FsmArray<std::string>& clips, const char* field,
                        engine::LogLevel missingArt) {
  // The list is checked first, so when both clips and art are lacking only the empty list is
  // logged.
  if (clips.IsNone() || clips.Get().empty()) {
    engine::Log::Warning(action.Where(field) + ": no clip to play");
    return nullptr;
  }
  Anim* anim = action.characterAnimation();
  if (anim == nullptr) {
    engine::Log::Write(missingArt,
                       "{" + engine::FormatFloat(engine::Time::realTime()) + "} Animation not set up properly.");
  }
  return anim;
}

// The reference points into the caller's list and is valid only as long as that element is.
const std::string& PickClip(const std::vector<std::string>& clips) {
  return clips[std::size_t(engine::Engine::Current().Service<engine::Random>().Range(0, int(clips.size())))];
}

}  // namespace game
