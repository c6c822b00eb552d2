#pragma once

#include <limits>

#include "engine/core/scene/component.h"
#include "framework/events/delegate.h"

namespace game {

/// Opens every physics step: registered with the lowest execution order, so its physics-step hook runs
/// before any other component's. It counts the step, then raises StartingFixedUpdate (the service's own
/// marker) and EarlyFixedUpdate, in subscription order. Sits beside a FixedUpdateService.
class EarlyFixedUpdateRunner final : public engine::Component {
public:
  static constexpr int EXECUTION_ORDER = std::numeric_limits<int>::min();

  void FixedUpdate() override;

  /// True while the runner raises its callbacks.
  bool isRunning() const { return m_isRunning; }
  /// Physics steps run since the runner exists; 1 during the first.
  int frameCount() const { return m_frameCount; }

  Delegate<> StartingFixedUpdate{"StartingFixedUpdate"};
  Delegate<> EarlyFixedUpdate{"EarlyFixedUpdate"};

private:
  int m_frameCount = 0;
  bool m_isRunning = false;
};

/// Closes every physics step: registered with the highest execution order, so its physics-step hook runs
/// after every other component's (and before the physics simulation and its contact calls). It raises
/// LateFixedUpdate, in subscription order, then EndingFixedUpdate (the service's own marker).
class LateFixedUpdateRunner final : public engine::Component {
public:
  static constexpr int EXECUTION_ORDER = std::numeric_limits<int>::max();

  void FixedUpdate() override;

  bool isRunning() const { return m_isRunning; }

  Delegate<> LateFixedUpdate{"LateFixedUpdate"};
  Delegate<> EndingFixedUpdate{"EndingFixedUpdate"};

private:
  bool m_isRunning = false;
};

}  // namespace game
