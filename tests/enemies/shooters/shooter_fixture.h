#pragma once

#include <string>
#include <vector>

#include "core/projectiles/projectile.h"
#include "engine/bone/skeleton_data.h"
#include "engine/physics/rigidbody.h"
#include "framework/utils/ov_utils.h"
#include "tests/enemies/actions/enemy_action_fixture.h"

namespace game::test {

/// Enemies that fire projectiles of one fixture template. The art records what it is asked to play; the
/// shots are timed by a rig below the root whose looping "attack" clip passes a "shoot" trigger 0.4 s into
/// every 0.5 s.
class ShooterTest : public EnemyActionTest {
protected:
  ShooterTest();

  /// The graph of one state "Run" holding `actions` (then "FINISHED"), with the float "attackRange", the
  /// object variable "shot" (the fixture template) and the empty object variables `objects` (a name
  /// ending in "[]" declares a list of objects).
  std::string ShooterGraph(const std::string& actions, const std::vector<std::string>& objects = {});

  /// A shooter at `at` running `actions` on Go, with recorded art and, with `rig`, the trigger rig.
  Npc& Shooter(const std::string& actions, engine::Vec2 at = {4, 4}, bool rig = true,
               const std::vector<std::string>& objects = {});

  /// The live copies of the fixture shot.
  static std::vector<Projectile*> Shots();
  static std::vector<std::string>& ArtCalls(Npc& npc) {
    return dynamic_cast<RecordedOvAnim*>(npc.animationController()->characterAnimation())->m_backend.calls;
  }

  Projectile* m_shot = nullptr;
  std::shared_ptr<const engine::bone::SkeletonData> m_skeleton;
};

}  // namespace game::test
