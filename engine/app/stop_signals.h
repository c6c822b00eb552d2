#pragma once

#include <csignal>

namespace engine {

/// Turns SIGINT and SIGTERM into a request to stop, so the runner can end the frame loop at a
/// frame boundary and write preferences on the way out instead of dying mid-frame. A second
/// signal while the first is still pending gets the default action, so a hung loop can still be
/// interrupted. Installing restores the previous handlers when the object goes away; only one
/// may be installed at a time.
class StopSignals {
public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  /// True once SIGINT or SIGTERM has arrived since construction.
  bool Requested() const;
  /// The signal that asked to stop, or 0.
  int Signal() const;

private:
  struct sigaction m_previousInterrupt {};
  struct sigaction m_previousTerminate {};
};

}  // namespace engine
