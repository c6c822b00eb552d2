/*
 * Runs the count-up of collected pixels each time the component is enabled. OnEnable starts the
 * sound routine and then the counter, and the counter's Finished event stops the routine. The
 * subscription is dropped in OnDisable.
 */
#include "world/story/tally_coins.h"

#include "core/base/game_time.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/core/reflect/field_sink.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/ui/counter.h"
#include "presentation/ui/ui_interfaces.h"
#include "world/progress/level_statistics.h"

namespace game {

void TallyCoins::Fields(engine::FieldSink& f) {
  f.Add("m_coinCounter", m_coinCounter);
  f.Add("m_counterSfx", m_counterSfx);
}

void TallyCoins::OnEnable() {
  LevelStatistics* statistics = LevelStatistics::instance();
  const int amount = statistics != nullptr ? statistics->pixelsCollectedThisLevel() : 0;
  Counter* counter = m_coinCounter.Get();
  if (counter == nullptr) return;
  // Removing before adding keeps a single subscription if OnEnable runs again without OnDisable in
  // between.
  counter->Finished.Remove(*this, &TallyCoins::OnCounterFinish);
  counter->Finished.Add(*this, &TallyCoins::OnCounterFinish);
  // The tick starts first, so a counter that is done at once (a count time of 0) also stops it.
  if (amount > 0 && m_counterSfx) StartRoutine(Tick(), "tick");
  counter->Count(0, amount);
}

void TallyCoins::OnDisable() {
  if (Counter* counter = m_coinCounter.Get()) counter->Finished.Remove(*this, &TallyCoins::OnCounterFinish);
}

void TallyCoins::OnCounterFinish(int) { StopRoutine("tick"); }

engine::Routine TallyCoins::Tick() {
  float summed = 0.0f;
  for (;;) {
    co_await engine::NextFrame();
    summed += GameTime::deltaTime();
    if (summed >= TICK_SECONDS) {
      // The remainder is dropped, so a long frame gives one tick, not several. At 0.03 s a frame
      // the sum reaches 0.06 on every second frame.
      summed = 0.0f;
      AudioManager::PlayOneShot(m_counterSfx);
    }
  }
}

}  // namespace game
