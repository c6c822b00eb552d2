#pragma once

#include <string>

#include "engine/core/math/vec2.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/component.h"

namespace game {

/// Makes the enemy on its own object one whose death evolves the hero, at its first frame (after the
/// enemy's own initialisation, so the glow shows at once).
class NpcEvolvesQuib final : public engine::Component {
public:
  void Fields(engine::FieldSink&) {}
  void Start() override;
};

/// Marks an enemy template as never bounced on; the enemy's own flag is what the hero reads.
class NoBounce final : public engine::Component {
public:
  void Fields(engine::FieldSink&) {}
};

/// Kept so that enemy templates carrying these read cleanly; they do nothing while the game runs.
class NpcShowBoneInEditor final : public engine::Component {
public:
  void Fields(engine::FieldSink&) {}
};
class NpcIdleAction final : public engine::Component {
public:
  void Fields(engine::FieldSink&) {}
};
class QuibDetectTreasureAction final : public engine::Component {
public:
  void Fields(engine::FieldSink&) {}
};

/// Placement data some enemy templates carry; nothing reads it.
struct PlacementDataBase {
  void Fields(engine::FieldSink&) {}
};
struct BombeePlacementData : PlacementDataBase {
  void Fields(engine::FieldSink& f) {
    f.Add("pingPongOffset", pingPongOffset);
    f.Add("testString", testString);
  }
  engine::Vec2 pingPongOffset{};
  std::string testString;
};

}  // namespace game
