// The two main-thread queues: what runs when, on which thread, and what a failing action does.
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "framework/logging/thread_helper.h"
#include "framework/logging/thread_manager.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;
using Calls = std::vector<std::string>;

class QueuesTest : public engine::test::EngineTest {
protected:
  engine::test::LogCapture m_capture;
  // Taken when the fixture is built, on the thread that also runs the test body, so queued actions
  // can compare their own thread id with it.
  const std::thread::id m_main = std::this_thread::get_id();
};

TEST_F(QueuesTest, ThreadHelperRunsQueuedActionsAtTheNextProcessing) {
  // Before Initialize the answer is false even on the main thread, and asking also logs an error.
  EXPECT_FALSE(ThreadHelper::OnMainThread());
  EXPECT_TRUE(m_capture.Has(LogLevel::Error, "ThreadHelper has not initialized yet and will return false for OnMainThread"));
  ThreadHelper::Initialize();
  EXPECT_TRUE(m_capture.Has(LogLevel::Info, "Created a ThreadHelper SceneObject."));
  EXPECT_TRUE(ThreadHelper::Instance()->Object().IsPersistent());
  EXPECT_TRUE(ThreadHelper::OnMainThread());

  // On the main thread the second argument decides: true runs the action inside the call, false
  // leaves it for a later pass. So the log holds "now" alone until Step, although "later" was
  // queued first.
  ThreadHelper::QueueAction([&] { m_log.Add("later"); }, false);
  ThreadHelper::QueueAction([&] { m_log.Add("now"); }, true);
  EXPECT_EQ(m_log.Take(), (Calls{"now"}));
  // The throwing action sits between two good ones, so the expected log shows that its exception
  // is reported and the next action still runs.
  ThreadHelper::QueueAction([&] { throw std::runtime_error("broken action"); }, false);
  ThreadHelper::QueueAction([&] {
    m_log.Add("after the failure");
    ThreadHelper::QueueAction([&] { m_log.Add("queued while processing"); }, false);
  }, false);
  ThreadHelper::QueueAction(nullptr, false);
  EXPECT_TRUE(m_capture.Has(LogLevel::Error, "ThreadHelper.QueueAction received a null action."));

  Step();   // the first processing of the frame runs the three, the next one the action they queued
  EXPECT_EQ(m_log.Take(), (Calls{"later", "after the failure", "queued while processing"}));
  EXPECT_TRUE(m_capture.HasContaining(
      LogLevel::Error, "ThreadHelper saw an Exception when running through the ActionQueue. std::runtime_error: broken action: broken action"));
}

TEST_F(QueuesTest, ASecondThreadHelperComplainsEachPass) {
  ThreadHelper::Initialize();
  engine::SceneObject::Create("Stray").AddComponent<ThreadHelper>();
  m_capture.Clear();
  // The expected count of two errors depends on this, because a physics step would add further
  // processing to the frame.
  m_engine.GetClock().SetFixedDeltaTime(1000.0);   // no physics step in this frame
  Step();
  EXPECT_EQ(m_capture.Texts(LogLevel::Error),
            (std::vector<std::string>(2, "game::ThreadHelper.ProcessQueue() instanceIsNull: False")));
}

TEST_F(QueuesTest, ActionsFromAnotherThreadRunOnTheMainThreadWithinAFrame) {
  ThreadHelper::Initialize();
  ThreadManager::CreateInstance();
  ThreadManager::CreateInstance();
  EXPECT_TRUE(m_capture.Has(LogLevel::Info, "ThreadService instance already exists"));
  EXPECT_TRUE(ThreadManager::EngineThreadIsActive());

  // The vector needs no lock: the worker merely queues lambdas that write to it, and they run in
  // Step on the main thread after the join.
  std::vector<std::thread::id> ranOn;
  std::thread worker([&] {
    EXPECT_FALSE(ThreadManager::EngineThreadIsActive());
    EXPECT_FALSE(ThreadHelper::OnMainThread());
    ThreadManager::RunOnEngineThread([&] { ranOn.push_back(std::this_thread::get_id()); });
    // True asks for an immediate run, but off the main thread the action is still queued, which
    // the empty list after the join proves.
    ThreadHelper::QueueAction([&] { ranOn.push_back(std::this_thread::get_id()); }, true);
  });
  worker.join();
  EXPECT_TRUE(ranOn.empty());
  Step();
  EXPECT_EQ(ranOn, (std::vector<std::thread::id>{m_main, m_main}));

  ThreadManager::RunOnEngineThread(nullptr);
  EXPECT_TRUE(m_capture.Has(LogLevel::Info, "ThreadManager received a null actionToRun."));
  bool atOnce = false;
  ThreadManager::RunOnEngineThread([&] { atOnce = true; });
  EXPECT_TRUE(atOnce) << "on the main thread the action runs at once";
}

TEST_F(QueuesTest, WithoutAThreadManagerAnotherThreadIsTold) {
  // No CreateInstance call comes first, so the request finds no queue, and the Info line is the
  // sole trace checked.
  std::thread worker([] { ThreadManager::RunOnEngineThread([] {}); });
  worker.join();
  EXPECT_TRUE(m_capture.Has(LogLevel::Info, "ThreadManager has a null Instance or ActionQueue"));
}

}  // namespace
}  // namespace game
