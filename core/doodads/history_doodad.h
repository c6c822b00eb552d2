#pragma once

#include "core/doodads/doodad.h"

namespace game {

/// A level object that remembers in the run's history that it was used, under its id. With
/// m_noReloadEver set, a used one removes itself at its first frame.
class HistoryDoodad : public Doodad {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;

  /// Recorded as used under its id (false without a save service).
  bool hasBeenUsedEver() const;
  /// Records the use now under its id.
  void Timestamp();

  bool m_noReloadUntilStageClear = false;  // not read
  bool m_noReloadEver = false;
};

}  // namespace game
