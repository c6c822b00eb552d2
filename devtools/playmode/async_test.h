#pragma once

#include <functional>
#include <memory>

#include "engine/core/routine/routine.h"
#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// The verdict an asynchronous sub-test writes; a time-out overrides it with a failure.
struct AsyncTestResult {
  bool didTimeout = false;
  bool success = false;
  void Timeout() {
    didTimeout = true;
    success = false;
  }
};

/// An asynchronous sub-test: a routine that writes its verdict into the result it is given.
using AsyncTestFunction = std::function<engine::Routine(AsyncTestResult&)>;

/// Runs one sub-test on its own object, so that a time-out can stop every routine of it at once.
class AsyncTestRunner final : public engine::Component {
public:
  void Fields(engine::FieldSink&) {}

  bool isComplete() const { return m_complete; }
  /// Marks incomplete, runs the sub-test to its end, marks complete. The result is shared with the
  /// waiting test, which outlives a stopped runner's routine.
  engine::Routine RunTest(AsyncTestFunction test, std::shared_ptr<AsyncTestResult> result);

private:
  bool m_complete = false;
};

}  // namespace game
