/*
 * Collects actions from different threads and runs them on the main thread in the component's
 * hooks. A process-wide Shared record holds the queue, the main thread's id and the instance.
 * QueueAction either runs an action directly or puts it in the queue, which is created on demand,
 * so actions may be queued before Initialize and wait for the first pass. ProcessQueue takes them
 * out oldest first, and destroying the instance drops whatever is still waiting.
 */
#include "framework/logging/thread_helper.h"

#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/ref.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/util/type_name.h"
#include "framework/logging/main_thread_queue.h"

namespace game {

namespace {

/// The queue and the main thread, shared with other threads. The queue exists from the first use; the
/// instance's destruction drops it all, so each Engine starts clean.
struct Shared {
  // Guards queue, mainThread and initialized; instance is left out because only the main thread
  // touches it.
  std::mutex mutex;
  std::shared_ptr<MainThreadQueue> queue;
  std::thread::id mainThread;
  bool initialized = false;
  engine::Ref<ThreadHelper> instance;   // main thread only
};

Shared& Published() {
  static Shared shared;
  return shared;
}

// Returns shared ownership, so a caller can use the queue after the lock is released even if
// OnDestroy resets the shared pointer meanwhile.
std::shared_ptr<MainThreadQueue> Queue() {
  Shared& shared = Published();
  std::lock_guard<std::mutex> lock(shared.mutex);
  if (shared.queue == nullptr) shared.queue = std::make_shared<MainThreadQueue>();
  return shared.queue;
}

}  // namespace

ThreadHelper* ThreadHelper::Instance() { return Published().instance.Get(); }

void ThreadHelper::Initialize() {
  engine::SceneObject& object = engine::SceneObject::Create("ThreadHelper");
  object.MarkPersistent();
  ThreadHelper& helper = object.AddComponent<ThreadHelper>();
  Shared& shared = Published();
  shared.instance = engine::Ref<ThreadHelper>(&helper);
  engine::Log::Info("Created a ThreadHelper SceneObject.");
  std::lock_guard<std::mutex> lock(shared.mutex);
  shared.mainThread = std::this_thread::get_id();
  shared.initialized = true;
}

void ThreadHelper::OnDestroy() {
  Shared& shared = Published();
  // Only the published instance may clear the shared state; another helper being destroyed must
  // leave the live queue alone.
  if (shared.instance.Peek() != this) return;
  shared.instance = nullptr;
  std::lock_guard<std::mutex> lock(shared.mutex);
  shared.queue.reset();
  shared.initialized = false;
  shared.mainThread = {};
}

bool ThreadHelper::OnMainThread() {
  Shared& shared = Published();
  bool initialized = false;
  std::thread::id mainThread;
  {
    // Both values are copied under one lock so they belong together, and the error below is logged
    // after the lock is released.
    std::lock_guard<std::mutex> lock(shared.mutex);
    initialized = shared.initialized;
    mainThread = shared.mainThread;
  }
  if (!initialized) {
    engine::Log::Error("ThreadHelper has not initialized yet and will return false for OnMainThread");
    return false;
  }
  return mainThread == std::this_thread::get_id();
}

void ThreadHelper::QueueAction(std::function<void()> action, bool runImmediatelyIfOnMainThread) {
  if (!action) {
    engine::Log::Error("ThreadHelper.QueueAction received a null action.");
    return;
  }
  // The flag is tested first, so plain queueing before Initialize does not log OnMainThread's
  // error. An action run here overtakes those already queued, and its exceptions reach the caller.
  if (runImmediatelyIfOnMainThread && OnMainThread()) {
    action();
    return;
  }
  Queue()->Enqueue(std::move(action));
}

void ThreadHelper::ProcessQueue() {
  const std::string& type = engine::FullTypeName<ThreadHelper>();
  if (Instance() != this) {
    engine::Log::Error(type + ".ProcessQueue() instanceIsNull: " + std::string(engine::FormatBool(Instance() == nullptr)));
    return;
  }
  if (!OnMainThread()) {
    engine::Log::Error(type + ".ProcessQueue should only run on the main thead");
    return;
  }
  // The local pointer keeps the queue alive for the whole pass, even if an action destroys this
  // helper. The count is fixed at the start: with 3 queued and the first action adding one, 3 run
  // and 1 stays.
  const std::shared_ptr<MainThreadQueue> queue = Queue();
  // Actions queued while this pass runs wait for the next one.
  for (std::size_t n = queue->Size(); n > 0; --n) {
    std::optional<MainThreadQueue::Action> action = queue->TryTake();
    if (!action) break;
    try {
      (*action)();
    } catch (const std::exception& e) {
      const std::string full = engine::FullTypeNameOf(e) + ": " + e.what();
      engine::Log::Error("ThreadHelper saw an Exception when running through the ActionQueue. " + full + ": " + e.what());
    } catch (...) {
      engine::Log::Error("ThreadHelper saw an Exception when running through the ActionQueue. unknown: unknown");
    }
  }
}

}  // namespace game
