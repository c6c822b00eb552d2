/*
 * Runs actions on the engine's main thread, directly when called from it and through a queue
 * otherwise. Awake creates the queue, records the current thread and publishes both in a
 * process-wide Shared record, where other threads look them up. Update drains the queue through
 * RequestProcessing and ProcessActions. Unlike a queue made on demand, this one exists only with
 * an instance, so an action sent from another thread without one is dropped with a diagnostic
 * line.
 */
#include "framework/logging/thread_manager.h"

#include <exception>
#include <mutex>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/ref.h"
#include "engine/core/scene/scene_object.h"

namespace game {

namespace {

/// What other threads may read: the live instance's queue and main thread, guarded here. The main-thread
/// handle of the instance lives beside it; the component clears both when it is destroyed, so the next
/// Engine starts without one.
struct Shared {
  std::mutex mutex;
  // Weak because the component owns the queue; a thread must lock it to get a usable pointer.
  std::weak_ptr<MainThreadQueue> queue;
  std::thread::id mainThread;
  bool hasInstance = false;
  engine::Ref<ThreadManager> instance;   // main thread only
};

Shared& Published() {
  static Shared shared;
  return shared;
}

void Diagnostic(const std::string& line) { engine::Log::Info(line); }   // the engine log has no debug level

}  // namespace

ThreadManager* ThreadManager::Instance() { return Published().instance.Get(); }

void ThreadManager::CreateInstance() {
  if (Instance() != nullptr) {
    Diagnostic("ThreadService instance already exists");
    return;
  }
  engine::SceneObject& object = engine::SceneObject::Create("ThreadManager");
  object.AddComponent<ThreadManager>();
  object.MarkPersistent();
}

void ThreadManager::Awake() {
  // The queue must exist before it is published below, since other threads can enqueue as soon as
  // the lock is released.
  m_actionQueue = std::make_shared<MainThreadQueue>();
  m_mainThread = std::this_thread::get_id();
  Shared& shared = Published();
  shared.instance = engine::Ref<ThreadManager>(this);
  std::lock_guard<std::mutex> lock(shared.mutex);
  shared.queue = m_actionQueue;
  shared.mainThread = m_mainThread;
  shared.hasInstance = true;
}

void ThreadManager::OnDestroy() {
  Shared& shared = Published();
  // An instance that is not the published one must not withdraw the queue of the one that is.
  if (shared.instance.Peek() != this) return;
  shared.instance = nullptr;
  std::lock_guard<std::mutex> lock(shared.mutex);
  shared.queue.reset();
  // The stored thread id can stay, because EngineThreadIsActive checks this flag first.
  shared.hasInstance = false;
}

bool ThreadManager::EngineThreadIsActive() {
  Shared& shared = Published();
  std::lock_guard<std::mutex> lock(shared.mutex);
  return shared.hasInstance && shared.mainThread == std::this_thread::get_id();
}

void ThreadManager::RunOnEngineThread(std::function<void()> actionToRun) {
  if (!actionToRun) {
    Diagnostic("ThreadManager received a null actionToRun.");
    return;
  }
  // A direct call does not wait for queued actions, and an exception from it goes to the caller
  // instead of being logged here.
  if (EngineThreadIsActive()) {
    actionToRun();
    return;
  }
  std::shared_ptr<MainThreadQueue> queue;
  {
    Shared& shared = Published();
    std::lock_guard<std::mutex> lock(shared.mutex);
    // The strong pointer keeps the queue alive until the enqueue is done, even if the instance is
    // destroyed in between. It also lets the enqueue happen outside the shared lock.
    queue = shared.queue.lock();
  }
  if (queue == nullptr) {
    Diagnostic("ThreadManager has a null Instance or ActionQueue");
    return;
  }
  queue->Enqueue(std::move(actionToRun));
  // Processing is only ever requested from the main thread; this thread's action waits for the frame drain.
}

void ThreadManager::RequestProcessing() {
  // The flag stops an action that leads back here from starting a second drain inside the first.
  if (std::this_thread::get_id() == m_mainThread && !m_currentlyProcessing) ProcessActions();
}

void ThreadManager::Update() {
  // The size check keeps idle frames from reaching ProcessActions, which would log a null-action
  // line for an empty queue.
  if (m_actionQueue != nullptr && m_actionQueue->Size() > 0) RequestProcessing();
}

void ThreadManager::ProcessActions() {
  if (m_currentlyProcessing) return;
  if (std::this_thread::get_id() != m_mainThread || m_actionQueue == nullptr) {
    Diagnostic("ProcessActionsRoutine is running at an incorrect time.");
    return;
  }
  m_currentlyProcessing = true;
  std::optional<MainThreadQueue::Action> action = m_actionQueue->TryTake();
  if (!action) Diagnostic("ProcessActionsRoutine received a null Action.");
  while (action) {
    try {
      (*action)();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("ThreadManager: a queued action failed: ") + e.what() +
                         "; the rest wait for the next frame");
      // The failed action has already been taken out, so it is not retried; the next Update
      // continues with the one after it.
      break;
    } catch (...) {
      engine::Log::Error("ThreadManager: a queued action failed; the rest wait for the next frame");
      break;
    }
    // Taken afresh after each action, so actions that other threads add during the pass run in
    // this same pass.
    action = m_actionQueue->TryTake();
  }
  // Reached after a failure too, since both handlers only leave the loop; a flag left set would
  // block later drains.
  m_currentlyProcessing = false;
}

}  // namespace game
