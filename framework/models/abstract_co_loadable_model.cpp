/*
 * Runs a model's load as a routine and turns overlapping Load calls into waiters. LoadRoutine
 * either takes the base class's load lock and runs DoLoadRoutine, or polls once a frame until the
 * lock is free. A waiter sends no notification when the load ends, since LoadSuccess or LoadFail
 * has already told the listeners.
 */
#include "framework/models/abstract_co_loadable_model.h"

#include <string>

#include "engine/core/log/log.h"
#include "engine/core/time/time.h"
#include "engine/core/util/type_name.h"
#include "framework/mvp/mvp_text.h"
#include "framework/utils/framework_errors.h"

namespace game {

void AbstractCoLoadableModel::Load() {
  ClearError();
  StartRoutine(LoadRoutine(), "LoadRoutine");
}

bool AbstractCoLoadableModel::CancelLoad() {
  // Stops waiters as well as the loader, and does so before the lock is freed.
  StopAllRoutines();
  ReleaseLoadLock();
  return true;
}

void AbstractCoLoadableModel::DoLoad() {
  throw NotSupportedError(engine::FullTypeNameOf(*this) + "::DoLoad: this model loads through DoLoadRoutine");
}

engine::Routine AbstractCoLoadableModel::LoadRoutine() {
  if (AcquireLoadLock()) {
    // A lock taken over from a stuck load: that load's routine must not finish later as if it were ours.
    if (m_loadRoutine != engine::CurrentRoutine()) StopRoutine(m_loadRoutine);
    m_loadRoutine = engine::CurrentRoutine();
    engine::Routine load = DoLoadRoutine();
    co_await std::move(load);
  } else {
    co_await WaitLoadRoutine();
  }
}

engine::Routine AbstractCoLoadableModel::WaitLoadRoutine() {
  auto prefix = [this] { return "[" + EngineTimeText() + "] " + engine::FullTypeNameOf(*this); };
  const float deadline = engine::Time::time() + COLOAD_TIMEOUT_SECONDS;
  const std::optional<std::string> waitedId = LoadId();
  engine::Log::Info(prefix() + "::WaitLoadRoutine COLOAD begin wait: LoadId=" + waitedId.value_or("") +
                    ", timeout=" + FloatText(deadline));
  while (true) {
    if (!IsLoadInProgress()) {
      engine::Log::Info(prefix() + "::WaitLoadRoutine COLOAD COMPLETE");
      co_return;
    }
    co_await engine::EndOfFrame();
    // Once the lock is released LoadId() is empty and no longer equals waitedId, so a load that
    // ended during this frame is not failed. With a wait begun at 50 s, the deadline is 350 s.
    if (engine::Time::time() > deadline && !IsLoaded() && LoadId() == waitedId) {
      engine::Log::Info(prefix() + "::WaitLoadRoutine COLOAD TIMEOUT");
      LoadFail(ErrorType::TIMEOUT, "Coload timeout for model " + engine::FullTypeNameOf(*this));
      co_return;
    }
  }
}

}  // namespace game
