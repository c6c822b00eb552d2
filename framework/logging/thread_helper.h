#pragma once

#include <functional>

#include "engine/core/scene/component.h"

namespace game {

/// A second main-thread queue: any thread queues actions, and this persistent component runs them at its
/// frame, physics-step and late-frame hooks. Each pass runs the actions that were queued when it began;
/// an action that throws is logged and the next one still runs.
class ThreadHelper final : public engine::Component {
public:
  /// Makes the persistent "ThreadHelper" object and records the calling thread as the main thread.
  static void Initialize();
  /// Whether the calling thread is the main thread; false, with an error, before Initialize. Any thread.
  static bool OnMainThread();
  /// Runs `action` at once when asked and on the main thread, otherwise queues it. Any thread.
  static void QueueAction(std::function<void()> action, bool runImmediatelyIfOnMainThread);
  /// The live instance, or null. Main thread.
  static ThreadHelper* Instance();

  void Update() override { ProcessQueue(); }
  void FixedUpdate() override { ProcessQueue(); }
  void LateUpdate() override { ProcessQueue(); }
  void OnDestroy() override;

private:
  void ProcessQueue();
};

}  // namespace game
