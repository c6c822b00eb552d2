#pragma once

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/ref.h"
#include "engine/fsm/action.h"

namespace game {

class Doodad;

/// Walks the first level object on or below the machine's object sideways for `distance` at `speed`,
/// facing it by the sign of its x scale. It freezes with the game clock, having no pause test of its own.
class DoodadMoveAction final : public engine::fsm::Action {
public:
  enum class Direction { left = 0, right = 1 };

  void Fields(engine::FieldSink& f) {
    f.Add("direction", direction);
    f.Add("distance", distance);
    f.Add("speed", speed);
    f.Add("preserveDistanceCovered", preserveDistanceCovered);
  }

  void OnEnter() override;
  void OnUpdate() override;

  engine::Ref<Doodad> doodad;
  Direction direction = Direction::left;
  float distance = 3.0f;
  float speed = 1.0f;
  bool preserveDistanceCovered = true;
  float distanceCovered = 0.0f;

private:
  Doodad* FindDoodad() const;
};

}  // namespace game
