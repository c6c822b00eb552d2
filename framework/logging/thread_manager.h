#pragma once

#include <functional>
#include <memory>
#include <thread>

#include "engine/core/scene/component.h"
#include "framework/logging/main_thread_queue.h"

namespace game {

/// Runs actions on the main thread: from the main thread at once, from any other thread through a queue
/// that this persistent component drains. The queue is drained when processing is requested on the main
/// thread and, so that actions queued from other threads are never stranded, at every frame.
class ThreadManager final : public engine::Component {
public:
  /// Makes the persistent "ThreadManager" object; with one already there, only a diagnostic line.
  static void CreateInstance();
  /// The live instance, or null. Main thread.
  static ThreadManager* Instance();
  /// True when an instance exists and the calling thread is its main thread. Any thread.
  static bool EngineThreadIsActive();
  /// On the main thread runs `actionToRun` at once; elsewhere queues it. Any thread.
  static void RunOnEngineThread(std::function<void()> actionToRun);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  bool CurrentlyProcessing() const { return m_currentlyProcessing; }

private:
  /// Runs queued actions until the queue is empty; an action that throws is logged and ends this pass.
  void ProcessActions();
  void RequestProcessing();

  std::shared_ptr<MainThreadQueue> m_actionQueue;
  std::thread::id m_mainThread;
  bool m_currentlyProcessing = false;
};

}  // namespace game
