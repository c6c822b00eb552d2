/*
 * Tracks whether a physics step is in progress and passes on the step count, relying on two runner
 * components on the same object. Awake finds the runners and hooks the service's own markers into
 * their outermost events. The first marker raises a shared flag before early subscribers run, and
 * the last lowers it after late ones finish. OnDestroy undoes both hooks.
 */
#include "core/base/fixed_update_service.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"

namespace game {

namespace {

/// The first service of this Engine, to tell a second one apart.
struct FixedUpdateServiceSlot {
  // Reads null once that service is destroyed, so a successor can claim the slot without a
  // warning.
  engine::Ref<FixedUpdateService> first;
};

}  // namespace

void FixedUpdateService::Awake() {
  // Set ahead of the runner check, so instance() answers even when no phases run.
  m_instance = this;

  FixedUpdateServiceSlot& slot = engine::Engine::Current().Service<FixedUpdateServiceSlot>();
  if (FixedUpdateService* first = slot.first.Get(); first != nullptr && first != this) {
    engine::Log::Warning("FixedUpdateService on '" + Name() + "' is a second one beside the one on '" + first->Name() +
                             "'; only one is expected, and the service locator keeps the registered one.",
                         &Object());
  } else {
    slot.first = engine::Ref<FixedUpdateService>(this);
  }

  EarlyFixedUpdateRunner* early = Object().GetComponent<EarlyFixedUpdateRunner>();
  LateFixedUpdateRunner* late = Object().GetComponent<LateFixedUpdateRunner>();
  // Neither handle is stored unless both runners exist. With one missing, subscribing does nothing
  // and the step count stays 0.
  if (early == nullptr || late == nullptr) {
    std::string missing;
    if (early == nullptr) missing = "EarlyFixedUpdateRunner";
    if (late == nullptr) missing += missing.empty() ? "LateFixedUpdateRunner" : " and LateFixedUpdateRunner";
    engine::Log::Error("FixedUpdateService on '" + Name() + "' has no " + missing +
                           " on its object; it runs no physics-step phases.",
                       &Object());
    return;
  }
  m_earlyFixedUpdate = engine::Ref<EarlyFixedUpdateRunner>(early);
  m_lateFixedUpdate = engine::Ref<LateFixedUpdateRunner>(late);
  early->StartingFixedUpdate.Add(*this, &FixedUpdateService::MarkFixedUpdateAsRunning);
  late->EndingFixedUpdate.Add(*this, &FixedUpdateService::MarkFixedUpdateAsDone);
}

void FixedUpdateService::OnDestroy() {
  // The runners share this object and may already be gone, so each is reached through its handle.
  if (EarlyFixedUpdateRunner* early = m_earlyFixedUpdate.Get())
    early->StartingFixedUpdate.Remove(*this, &FixedUpdateService::MarkFixedUpdateAsRunning);
  if (LateFixedUpdateRunner* late = m_lateFixedUpdate.Get())
    late->EndingFixedUpdate.Remove(*this, &FixedUpdateService::MarkFixedUpdateAsDone);
}

int FixedUpdateService::fixedFrameCount() const {
  const EarlyFixedUpdateRunner* early = m_earlyFixedUpdate.Get();
  return early != nullptr ? early->frameCount() : 0;
}

// False between the two phases, while other components run their physics-step hooks;
// inFixedUpdate() stays true there.
bool FixedUpdateService::inEarlyFixedUpdate() const {
  const EarlyFixedUpdateRunner* early = m_earlyFixedUpdate.Get();
  return early != nullptr && early->isRunning();
}

bool FixedUpdateService::inLateFixedUpdate() const {
  const LateFixedUpdateRunner* late = m_lateFixedUpdate.Get();
  return late != nullptr && late->isRunning();
}

}  // namespace game
