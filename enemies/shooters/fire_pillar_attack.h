#pragma once

#include "engine/core/data/template_asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/component.h"
#include "framework/events/delegate.h"

namespace engine {
class FieldSink;
}

namespace game {

/// A row of fire pillars raised along the ground from this object's position: one every `timeInterval`
/// of game time, `inBetweenDistance` apart along world x (leftward when this object's right axis points
/// left), at most `maxPillarCount`, and only over ground: the row stops at the first gap. Then it raises
/// `AttackFinished` and removes itself; the pillars, left under the room, remove themselves.
class FirePillarAttack final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);

  /// Stops a row in progress and starts a new one.
  void StartAttack();

  engine::AssetRef<engine::TemplateAsset> firePillarTemplate;
  int maxPillarCount = 6;
  float inBetweenDistance = 1.0f;
  float timeInterval = 0.3f;
  int pillarCount = 0;
  Delegate<> AttackFinished{"FirePillarAttack.AttackFinished"};

private:
  engine::Routine Attack();
  engine::Routine SpawnPillars();
  /// Places pillar `pillarCount` when the row may go on; false when it ends.
  bool PlaceNext();

  float m_timer = 0.0f;
};

}  // namespace game
