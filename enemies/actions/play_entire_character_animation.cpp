#include "enemies/actions/play_entire_character_animation.h"

#include "engine/core/engine.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/time/time.h"
#include "engine/core/util/random.h"
#include "presentation/anim/anim.h"

namespace game {

void PlayEntireCharacterAnimation::Fields(engine::FieldSink& f) {
  f.Add("m_clipNames", m_clipNames);
  f.Add("finishedEvent", finishedEvent);
}

void PlayEntireCharacterAnimation::OnEnter() {
  m_playing = false;
  if (m_clipNames.IsNone() || m_clipNames.Get().empty()) {
    // A pick from an empty list would read outside it.
    engine::Log::Warning(Where("m_clipNames") + ": no clip to play");
    Finish();
    return;
  }
  Anim* anim = characterAnimation();
  if (anim == nullptr) {
    engine::Log::Error("{" + engine::FormatFloat(engine::Time::realTime()) + "} Animation not set up properly.");
    Finish();
    return;
  }
  const std::vector<std::string>& names = m_clipNames.Get();
  const std::string& clip =
      names[std::size_t(engine::Engine::Current().Service<engine::Random>().Range(0, int(names.size())))];
  m_elapsed = 0.0f;
  m_length = anim->GetLength(clip);
  anim->SetSpeed(1.0f);
  anim->Play(clip);
  m_playing = true;
}

void PlayEntireCharacterAnimation::DoUpdate() {
  if (!m_playing) return;
  m_elapsed += engine::Time::deltaTime();
  Anim* anim = characterAnimation();
  if (anim != nullptr && anim->isPlaying() && m_elapsed < m_length) return;
  m_playing = false;
  End(finishedEvent);
}

}  // namespace game
