#pragma once

#include <cstdint>

#include "enemies/core/npc.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class AttackCollider;

/// The cave boss: an ordinary enemy whose fight lives in its graph, plus the corner it is at or flying to,
/// the second attack area that rides its body and the attacks it has made since the fight's second half
/// (counted up, never reset, so every third one is special however the fight goes).
class CaveBossNpc final : public Npc {
public:
  /// Files name it "CaveBossNpc.Corner".
  enum class Corner : std::int32_t { topLeft = 0, topRight = 1, bottomLeft = 2, bottomRight = 3, none = 4 };

  void Fields(engine::FieldSink& f);

  Corner currentCorner = Corner::none;
  engine::Ref<AttackCollider> additionalAttackCollider;
  std::int32_t attackCountSincePhase2 = 0;
};

/// The cave boss's minions: the class alone marks them, so the boss can wait for all of them to die.
class CaveBossMinionNpc final : public Npc {};

}  // namespace game
