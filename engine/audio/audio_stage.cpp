/*
 * Ties Audio to the engine's life: Install starts it and hooks in its per-frame step, and the
 * destructor shuts it down.
 */
#include "engine/audio/audio_stage.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"

namespace engine {

AudioStage::~AudioStage() {
  if (m_engine != nullptr) Audio::Shutdown();
}

AudioStage& AudioStage::Current() { return Engine::Current().Service<AudioStage>(); }

void AudioStage::Install(Engine& engine, bool headless) {
  // Installing again must not leave two steps advancing the voices each frame.
  if (m_engine != nullptr) engine.RemoveStage(m_stage);
  m_engine = &engine;
  Audio::Start(headless);
  m_stage = engine.AddStage(Stage::Render, "audio", [&engine] {
    Audio::EndFrame(float(engine.GetClock().unscaledDeltaTime()));
  });
}

}  // namespace engine
