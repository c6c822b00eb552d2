#pragma once

#include "engine/core/routine/routine.h"
#include "framework/models/mb_loadable_model.h"

namespace game {

/// A model that loads in a routine. A Load while another load runs waits for that load (a co-load)
/// instead of starting a second one, and fails with TIMEOUT after 300 s if the same load still runs.
class AbstractCoLoadableModel : public MBLoadableModel {
public:
  static constexpr float COLOAD_TIMEOUT_SECONDS = 300.0f;

  void Load() override;
  /// Stops the running load's routines and releases the lock.
  bool CancelLoad() override;
  virtual engine::Routine LoadRoutine();

protected:
  /// Loading goes through DoLoadRoutine; calling this is a programming error.
  void DoLoad() override;
  /// The subclass's load; it ends by calling LoadSuccess or LoadFail (with LoadId() taken at its start).
  virtual engine::Routine DoLoadRoutine() = 0;
  /// The co-load waiter: it never loads by itself.
  engine::Routine WaitLoadRoutine();

private:
  engine::RoutineHandle m_loadRoutine;
};

}  // namespace game
