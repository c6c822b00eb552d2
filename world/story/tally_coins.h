#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class Counter;

/// The pixels line of the tally: each time its object is shown it rolls its counter from 0 to the pixels
/// collected in this level, ticking `m_counterSfx` every 0.05 s of game time until the counter is done.
/// Nothing collected shows 0 and ticks nothing.
class TallyCoins final : public engine::Component {
public:
  static constexpr float TICK_SECONDS = 0.05f;

  void Fields(engine::FieldSink& f);
  void OnEnable() override;
  void OnDisable() override;

  engine::Ref<Counter> m_coinCounter;
  engine::AudioClip m_counterSfx;

private:
  void OnCounterFinish(int value);
  engine::Routine Tick();
};

}  // namespace game
