/*
 * Raises real signals inside the test process and checks that a live StopSignals records them,
 * then hands each signal back to the handler that was there before.
 */
#include "engine/app/stop_signals.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

volatile std::sig_atomic_t g_previousHandlerCalls = 0;
extern "C" void CountingHandler(int) { g_previousHandlerCalls = g_previousHandlerCalls + 1; }

}  // namespace

TEST(StopSignals, InterruptAndTerminateRequestAStop) {
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    engine::StopSignals stop;
    EXPECT_FALSE(stop.Requested());
    std::raise(signal);  // would end the test process if the handler were not installed
    EXPECT_TRUE(stop.Requested());
    EXPECT_EQ(stop.Signal(), signal);
  }
}

TEST(StopSignals, PreviousHandlersComeBack) {
  std::signal(SIGTERM, CountingHandler);
  {
    engine::StopSignals stop;
    std::raise(SIGTERM);
    EXPECT_EQ(g_previousHandlerCalls, 0);
  }
  std::raise(SIGTERM);
  EXPECT_EQ(g_previousHandlerCalls, 1);
  // Signal handlers belong to the whole process, so the counting one must not stay behind for
  // later tests.
  std::signal(SIGTERM, SIG_DFL);
}
