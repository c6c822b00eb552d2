#pragma once

#include "core/doodads/interactive_doodad.h"

namespace game {

/// The last use of any teleporter, per engine: one lock serves them all, so stepping out of one door
/// does not send the hero straight back through the other.
struct TeleporterLock {
  float lastDoorTime = 0.0f;  // engine seconds
};

/// A door that moves the hero to its TransformParameter's position when he uses it. It shows no prompt
/// or clip; within 0.3 s of the last use of any teleporter it refuses.
class Teleporter final : public InteractiveDoodad {
public:
  static constexpr float _waitBetweenDoorUses = 0.3f;  // engine seconds

  void Fields(engine::FieldSink& f);
  std::optional<DoodadParameterTypes> doodadParameterTypes() override;

  /// Sends the hero to the destination; without a TransformParameter, nothing.
  void Warp();

  bool m_inRange = false;

protected:
  void InRange() override;
  void Idle() override;
  void OnInteract() override;
};

}  // namespace game
