#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/doodads/doodad.h"
#include "engine/fsm/machine.h"
#include "engine/fsm/variable.h"
#include "engine/physics/box_collider.h"
#include "tests/enemies/enemy_fixture.h"

namespace game::test {

/// A hero who is only where the test puts him: a level object with a hit box on the hero's hit-box layer,
/// which the enemies' rays look for.
struct HeroAtPoint final : Doodad, IQuib {
  engine::Transform& quibTransform() const override;
};

/// The fixture enemy running one state of actions: "Run" is entered on "START"; every event named in
/// `events` leads to a state of that name that notes it in the journal, and so does Run's "FINISHED"
/// (as "FINISHED"). Object variables `objects` are declared for the test to fill.
class EnemyActionTest : public EnemyTest {
protected:
  std::string GraphOf(const std::string& actions, const std::vector<std::string>& events = {},
                      const std::vector<std::string>& objects = {});

  /// An enemy at `at` running `actions`, one frame on (its Run state entered).
  Npc& RunEnemy(const std::string& actions, const std::vector<std::string>& events = {}, Options o = {},
                const std::vector<std::string>& objects = {}, const std::function<void(Npc&)>& beforeStart = {});

  /// As RunEnemy, but waiting in Idle until Go.
  Npc& ArmEnemy(const std::string& actions, const std::vector<std::string>& events, Options o,
                const std::vector<std::string>& objects);
  /// Sends "go" and steps the frame that enters Run.
  void Go(Npc& npc) {
    MachineOf(npc).SendEvent("go");
    Step();
  }

  static engine::Fsm& MachineOf(Npc& npc) { return *npc.movementController()->movementFsm(); }
  /// Sets an object variable of the enemy's machine.
  static void SetObject(Npc& npc, const std::string& name, engine::SceneObject* object);
  static std::string StateOf(Npc& npc) { return MachineOf(npc).Machine()->ActiveStateName(); }
  static engine::Vec3 At(const Npc& npc) { return npc.GetTransform().Position(); }
  static engine::Vec2 VelocityOf(Npc& npc) { return npc.movementController()->controller()->velocity(); }

  /// The hero stand-in with a 1 × 1 hit box at `at`.
  HeroAtPoint& MakeHeroAt(engine::Vec2 at);

  /// A plain object at `at`, optionally under `parent`.
  engine::SceneObject& Point(const char* name, engine::Vec2 at, engine::SceneObject* parent = nullptr) {
    engine::SceneObject& o = m_engine.CreateObject(name, parent);
    o.GetTransform().SetPosition({at.x, at.y, 0});
    return o;
  }

  void SetPaused(bool paused) { m_manager->Pause(paused); }

  /// Lines of `level` containing `part`.
  static int CountContaining(const engine::test::LogCapture& log, engine::LogLevel level, std::string_view part);

  int m_graphs = 0;
  bool m_armed = false;
};

}  // namespace game::test
