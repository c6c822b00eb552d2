#pragma once

#include "core/base/fixed_update_runner.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace game {

/// Frames every physics step with an early phase, before any other component's physics-step hook, and a
/// late phase, after all of them. Moving platforms, the controller-contact simulator and the hero's block
/// actions subscribe; they reach the service through the service locator and unsubscribe with the same
/// target and method. The phases run whether or not the game is paused.
///
/// Needs an EarlyFixedUpdateRunner and a LateFixedUpdateRunner on its own object; without both it logs the
/// data error and runs no phases. Only one service is expected: a second one logs a warning.
class FixedUpdateService final : public engine::Component {
public:
  void Awake() override;
  void OnDestroy() override;

  /// The service itself once it has woken (the locator's users compare it); null before.
  FixedUpdateService* instance() const { return m_instance; }

  /// Subscribes to the early phase of every physics step, called in subscription order.
  template <class C>
  void AddEarlyFixedUpdate(C& target, void (C::*method)()) {
    if (EarlyFixedUpdateRunner* early = m_earlyFixedUpdate.Get()) early->EarlyFixedUpdate.Add(target, method);
  }
  template <class C>
  void RemoveEarlyFixedUpdate(C& target, void (C::*method)()) {
    if (EarlyFixedUpdateRunner* early = m_earlyFixedUpdate.Get()) early->EarlyFixedUpdate.Remove(target, method);
  }
  /// Subscribes to the late phase of every physics step, called in subscription order.
  template <class C>
  void AddLateFixedUpdate(C& target, void (C::*method)()) {
    if (LateFixedUpdateRunner* late = m_lateFixedUpdate.Get()) late->LateFixedUpdate.Add(target, method);
  }
  template <class C>
  void RemoveLateFixedUpdate(C& target, void (C::*method)()) {
    if (LateFixedUpdateRunner* late = m_lateFixedUpdate.Get()) late->LateFixedUpdate.Remove(target, method);
  }

  /// Physics steps run since the service exists; 1 during the first. 0 without runners.
  int fixedFrameCount() const;
  bool inEarlyFixedUpdate() const;
  bool inLateFixedUpdate() const;
  /// True from the start of the early phase to the end of the late phase of a step.
  bool inFixedUpdate() const { return m_inFixedUpdate; }
  void SetInFixedUpdate(bool value) { m_inFixedUpdate = value; }

  void MarkFixedUpdateAsRunning() { m_inFixedUpdate = true; }
  void MarkFixedUpdateAsDone() { m_inFixedUpdate = false; }

private:
  FixedUpdateService* m_instance = nullptr;
  engine::Ref<EarlyFixedUpdateRunner> m_earlyFixedUpdate;
  engine::Ref<LateFixedUpdateRunner> m_lateFixedUpdate;
  bool m_inFixedUpdate = false;
};

}  // namespace game
