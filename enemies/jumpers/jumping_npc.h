#pragma once

#include "enemies/core/npc.h"
#include "engine/core/math/vec2.h"

namespace engine {
class FieldSink;
}

namespace game {

/// The take-off velocity of a hop `height` high that lands `horizontalDistance` along the x axis at its
/// take-off height: (distance / time of the whole hop, launch speed). A height of 0 or less, or gravity
/// that does not pull down, gives no hop at all: zero.
engine::Vec2 JumpTakeOffVelocity(float height, float horizontalDistance);

/// An enemy that leaps along an arc its placement sets. The placement's jump height, delay, interval and
/// horizontal distance replace the template's values at each initialisation, and the height it stands at
/// then is where every fall ends.
class JumpingNpc : public Npc {
public:
  void Fields(engine::FieldSink& f);
  std::optional<DoodadParameterTypes> doodadParameterTypes() override;
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;

  float jumpHeight = 0.0f;              // world units
  float jumpDelay = 1.0f;               // seconds on the ground before each hop
  float jumpInterval = 1.0f;            // seconds, for the graph
  float horizontalJumpDistance = 0.0f;  // world units along x
  float originalY = 0.0f;               // the take-off height
};

}  // namespace game
