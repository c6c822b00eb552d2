#pragma once

#include <array>

#include "engine/core/math/vec2.h"
#include "enemies/core/npc_action.h"

namespace game {

class Projectile;

/// Four projectiles at once from the enemy root along four world directions, on enter, when the enemy is
/// on screen or `m_fireOffScreen` says to fire anyway. The graph's variables name the template and the
/// speed; a missing one is logged and nothing is fired. Finishes in every case.
class ProjectileBurstAction : public NpcAction {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;

  engine::fsm::FsmObject m_projectileTemplate;
  engine::fsm::FsmFloat m_projectileSpeed;
  engine::fsm::FsmBool m_fireOffScreen;

protected:
  virtual const std::array<engine::Vec2, 4>& Directions() const = 0;
  /// The checks' error lines, in the order they are made, for the enemy `name`.
  virtual std::string NoParentText();
  virtual std::string NoTemplateText(const std::string& name);
  virtual std::string NoSpeedText(const std::string& name);
  virtual std::string NoProjectileText(const std::string& name);

private:
  /// The template's projectile after the checks, or null after logging the first that fails.
  Projectile* Validated(Npc*& npc);
};

/// Up, left, right and down.
class ProjectileCrossAttackAction final : public ProjectileBurstAction {
protected:
  const std::array<engine::Vec2, 4>& Directions() const override;
  std::string NoParentText() override;
  std::string NoTemplateText(const std::string& name) override;
  std::string NoSpeedText(const std::string& name) override;
  std::string NoProjectileText(const std::string& name) override;
};

/// The four diagonals: up-right, down-right, up-left, down-left. Its errors are the generic lines that
/// name the graph, state and field.
class ProjectileXAttackAction final : public ProjectileBurstAction {
protected:
  const std::array<engine::Vec2, 4>& Directions() const override;
};

}  // namespace game
