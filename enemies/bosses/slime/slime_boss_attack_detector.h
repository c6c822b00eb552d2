#pragma once

#include <vector>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class Collider;
class FieldSink;
}  // namespace engine

namespace game {

class Npc;

/// The slime boss's shield, on its trigger object. Each of the hero's blows that reaches it (a strike
/// collider tagged "attack" with the hero on or above it, or a shot credited to him) sends "shieldBlock"
/// to the boss's machine once per entry: a blow that stays inside counts once, one that leaves and comes
/// back counts again. Enemy shots, the devolution blast and the hero's bounce change nothing.
class SlimeBossAttackDetector final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  Npc* character() const { return m_character.Get(); }

  engine::Ref<Npc> m_character;

private:
  void Block(engine::Collider& other);

  std::vector<engine::Ref<engine::Collider>> m_inside;
};

/// Kept for the templates that name it: the shield break has no behaviour of its own.
class SlimeBossShieldBreakAction final : public engine::Component {
public:
  void Fields(engine::FieldSink&) {}
};

}  // namespace game
