#pragma once

#include "engine/core/routine/routine.h"
#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Draws its object at depth `z` while everything else (physics, logic, followers) sees its own z: the
/// z is swapped in after the frame's updates and put back at the end of the frame.
class ForceZRendering final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;
  void LateUpdate() override;

  float z = 0.0f;

private:
  engine::Routine RestoreAtEndOfFrames();

  float m_previousZ = 0.0f;
  bool m_forced = false;   // only a z swapped in this frame is put back
};

}  // namespace game
