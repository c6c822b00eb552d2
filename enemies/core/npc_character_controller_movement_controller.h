#pragma once

#include "core/characters/movement_controller.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class Npc;

/// The movement controller of most enemies: the enemy is the Npc above the movement object, and its
/// kinematic controller the RigidbodySkinnedBoxController on that enemy's root, found at the first Init.
/// Without an Npc above it every use of the enemy does nothing.
class NpcCharacterControllerMovementController : public MovementController {
public:
  void Fields(engine::FieldSink& f);

  ICharacter* character() const override;
  BaseController* controller() const override;
  void Init() override;
  /// Hands the hit to the machine as "getHit"; the direction plays no part.
  void HitTaken(engine::Vec2 direction) override;

  Npc* npc() const;
  bool sleepWhenOffScreen() const { return m_sleepWhenOffScreen; }

  bool m_sleepWhenOffScreen = false;

private:
  BaseController* GetController() const;

  mutable engine::Ref<Npc> m_character;
  mutable bool m_characterSearched = false;   // the warning of a missing enemy is given once
  engine::Ref<BaseController> m_controller;
};

/// The warning of a hit that finds no movement state machine.
void WarnNoMovementMachine(const Npc& npc, const engine::Component& controller);

}  // namespace game
