#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace engine::test {

/// Seconds of one headless frame.
inline constexpr double FRAME = 1.0 / 60.0;

/// Steps `engine` `frames` times with `delta` unscaled seconds each.
void StepFrames(Engine& engine, int frames = 1, double delta = FRAME);

/// Steps until `done` holds after a frame; false when it still does not after `maxFrames`.
bool StepUntil(Engine& engine, const std::function<bool()>& done, int maxFrames = 600, double delta = FRAME);

/// An ordered record of what happened ("Awake A", "Update B"...), shared by the components of a test.
/// Tests compare it against the expected sequence as a whole, so a reordering shows up at once.
class CallLog {
public:
  void Add(std::string entry) { m_entries.push_back(std::move(entry)); }
  const std::vector<std::string>& Entries() const { return m_entries; }
  /// The entries since the last Take, and forgets them.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(m_entries);
    return out;
  }
  void Clear() { m_entries.clear(); }

private:
  std::vector<std::string> m_entries;
};

/// A fresh Engine per test, stepped with chosen deltas: every test starts from frame 0 with nothing loaded.
class EngineTest : public ::testing::Test {
protected:
  void Step(int frames = 1, double delta = FRAME) { StepFrames(m_engine, frames, delta); }
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 600, double delta = FRAME) {
    return test::StepUntil(m_engine, done, maxFrames, delta);
  }
  std::int64_t FrameCount() { return m_engine.GetClock().frameCount(); }

  CallLog m_log;     // declared first: it outlives the Engine, whose shutdown still calls hooks
  Engine m_engine;
};

}  // namespace engine::test
