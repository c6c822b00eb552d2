/*
 * Runs sub-tests and timed waits for a play-mode test, as routines measured in engine time.
 * RunAsyncTest calls SetUp, starts the sub-test on a separate runner object, polls it until it
 * completes or the deadline passes, logs the result and calls TearDown. WaitForEvent is built on
 * WaitFor: it subscribes a waiter, polls the flag its handler sets and unsubscribes. Runs on one
 * test share m_testContainer and m_cleanupComponents, so one must end before the next starts.
 */
#include "devtools/playmode/ov_play_mode_test.h"

#include <memory>

#include <fmt/format.h>

#include "devtools/playmode/play_mode_events.h"
#include "engine/core/log/log.h"
#include "engine/core/time/time.h"
#include "engine/core/util/type_name.h"

namespace game {

namespace {

constexpr float POLL_SECONDS = 0.1f;

std::string Now() { return fmt::format("{}", engine::Time::time()); }

}  // namespace

std::string OvPlayModeTest::Stamp(const std::string& method) const {
  return "[" + engine::SimpleTypeNameOf(*this) + ":: " + method + "][" + Now() + "]";
}

engine::Routine OvPlayModeTest::DoSetUp() { co_await engine::NextFrame(); }
engine::Routine OvPlayModeTest::DoTearDown() { co_await engine::NextFrame(); }

engine::Routine OvPlayModeTest::SetUp() {
  m_testContainer = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("TestContainer"));
  m_cleanupComponents.clear();
  co_await DoSetUp();
}

engine::Routine OvPlayModeTest::TearDown() {
  // Runs before anything is destroyed, so an override can still use the container and the marked
  // objects.
  co_await DoTearDown();
  if (engine::SceneObject* container = m_testContainer.Get()) engine::DestroyNow(container);
  m_testContainer = {};
  for (const engine::Ref<engine::SceneObject>& marked : m_cleanupComponents)
    if (engine::SceneObject* o = marked.Get()) engine::DestroyNow(o);
  m_cleanupComponents.clear();
}

void OvPlayModeTest::MarkForCleanup(engine::Transform* transform) {
  if (transform == nullptr) return;
  m_cleanupComponents.emplace_back(transform->Object());
}

engine::Routine OvPlayModeTest::RunAsyncTest(std::string method, AsyncTestFunction test, float timeout) {
  engine::Log::Info(Stamp(method) + " Running test...");
  co_await SetUp();

  engine::SceneObject& container = engine::SceneObject::Create("AsyncTest " + method, &Object());
  const engine::Ref<engine::SceneObject> containerRef(container);
  AsyncTestRunner& runner = container.AddComponent<AsyncTestRunner>();
  auto result = std::make_shared<AsyncTestResult>();
  runner.StartRoutine(runner.RunTest(std::move(test), result), "RunTest");
  // Taken after SetUp, so time spent there does not count against the sub-test.
  const float deadline = engine::Time::time() + timeout;

  // Completion is looked at before the deadline, so a sub-test that finished since the last poll
  // keeps its own verdict even if the deadline has passed meanwhile.
  while (!runner.isComplete()) {
    if (engine::Time::time() >= deadline) {
      result->Timeout();
      runner.StopAllRoutines();
      break;
    }
    co_await engine::Seconds(POLL_SECONDS);
  }

  if (result->didTimeout) {
    engine::Log::Info(Stamp(method) + " RESULT=FAIL(TIMEOUT after " + fmt::format("{}", timeout) + " seconds)");
  } else {
    engine::Log::Info(Stamp(method) + " RESULT=" + (result->success ? "SUCCESS" : "FAIL"));
  }

  co_await TearDown();
  // Fetched again through the Ref, because frames may pass during TearDown and the runner's object
  // may be gone by then.
  if (engine::SceneObject* o = containerRef.Get()) engine::DestroyNow(o);
}

engine::Routine OvPlayModeTest::WaitFor(std::function<bool()> condition, std::string conditionName, float maxTime) {
  const float deadline = engine::Time::time() + maxTime;
  while (!condition() && engine::Time::time() < deadline) co_await engine::EndOfFrame();
  // Asked again instead of judged by the clock, so a condition that comes true on the last frame
  // still counts. The condition is therefore called at least twice and must give the same answer
  // when repeated.
  if (condition()) co_return;
  // "condidition" as the log scrapers have always read it.
  engine::Log::Warning("[" + Now() + "] " + engine::SimpleTypeNameOf(*this) + "::WaitFor(). Expected condidition " +
                       conditionName + " did not occur in " + fmt::format("{}", maxTime) + " seconds");
}

engine::Routine OvPlayModeTest::WaitForEvent(engine::Component& eventSource, std::string eventName, float maxTime) {
  // Owned here and not by the source, so the source can never call into a finished wait.
  auto waiter = std::make_shared<EventWaitCondition>();
  const engine::Ref<engine::Component> source(eventSource);
  // The pointer stays good across the wait: it points into a static map from which nothing is
  // erased.
  const PlayModeEvents::Subscribe* subscribe = PlayModeEvents::Find(eventSource, eventName);
  if (subscribe != nullptr) {
    (*subscribe)(eventSource, *waiter, true);
  } else {
    // The wait below still runs until maxTime, since nothing can set the flag.
    engine::Log::Error("No event '" + eventName + "' on source type " + engine::SimpleTypeNameOf(eventSource));
  }

  // Named first: the compiler mishandles temporaries with destructors inside a co_await expression.
  std::function<bool()> received = [waiter] { return waiter->m_received; };
  std::string conditionName = "m_received";
  co_await WaitFor(std::move(received), std::move(conditionName), maxTime);

  if (subscribe != nullptr) {
    // The source may have been destroyed during the wait, so it is looked up again before the
    // handler is taken off.
    if (engine::Component* live = source.Get()) (*subscribe)(*live, *waiter, false);
  }
  // On a time-out WaitFor has already logged its own warning; this one adds the event's name.
  if (!waiter->m_received) {
    engine::Log::Warning("[" + Now() + "] " + engine::SimpleTypeNameOf(*this) + "::WaitForEvent(). Expected event " +
                         eventName + " did not dispatch in " + fmt::format("{}", maxTime) + " seconds");
  }
}

}  // namespace game
