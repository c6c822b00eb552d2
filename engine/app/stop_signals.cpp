/*
 * Records SIGINT or SIGTERM in a global flag that ordinary code can poll between frames, with the
 * handler in place only from constructor to destructor, which swap the process's signal actions in
 * and back out.
 */
#include "engine/app/stop_signals.h"

#include <cassert>

namespace engine {

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;
bool g_installed = false;

extern "C" void OnStopSignal(int signal) {
  if (g_stopSignal != 0) {
    // Asked twice: the loop has not reached a frame boundary, so let the signal end the process.
    std::signal(signal, SIG_DFL);
    // The signal is blocked while its own handler runs, so this one is delivered on return and
    // then meets the default action.
    std::raise(signal);
    return;
  }
  g_stopSignal = signal;
}

}  // namespace

StopSignals::StopSignals() {
  assert(!g_installed && "only one StopSignals at a time");
  g_installed = true;
  g_stopSignal = 0;
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, &m_previousInterrupt);
  sigaction(SIGTERM, &action, &m_previousTerminate);
}

StopSignals::~StopSignals() {
  sigaction(SIGINT, &m_previousInterrupt, nullptr);
  sigaction(SIGTERM, &m_previousTerminate, nullptr);
  g_installed = false;
}

bool StopSignals::Requested() const { return g_stopSignal != 0; }

int StopSignals::Signal() const { return static_cast<int>(g_stopSignal); }

}  // namespace engine
