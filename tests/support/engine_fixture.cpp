/*
 * Runs an engine for a set number of frames or until a condition holds, testing the condition only
 * after a frame, never before the first.
 */
#include "tests/support/engine_fixture.h"

namespace engine::test {

void StepFrames(Engine& engine, int frames, double delta) {
  for (int i = 0; i < frames; ++i) engine.Frame(delta);
}

bool StepUntil(Engine& engine, const std::function<bool()>& done, int maxFrames, double delta) {
  for (int i = 0; i < maxFrames; ++i) {
    engine.Frame(delta);
    if (done()) return true;
  }
  return false;
}

}  // namespace engine::test
