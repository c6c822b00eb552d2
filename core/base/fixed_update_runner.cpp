#include "core/base/fixed_update_runner.h"

namespace game {

void EarlyFixedUpdateRunner::FixedUpdate() {
  ++m_frameCount;
  m_isRunning = true;
  // Each Invoke catches and logs a throwing subscriber, so the flag is always cleared.
  StartingFixedUpdate.Invoke();
  EarlyFixedUpdate.Invoke();
  m_isRunning = false;
}

void LateFixedUpdateRunner::FixedUpdate() {
  m_isRunning = true;
  LateFixedUpdate.Invoke();
  EndingFixedUpdate.Invoke();
  m_isRunning = false;
}

}  // namespace game
