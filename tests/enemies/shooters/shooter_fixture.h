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
  ShooterTest() {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Shot");
    o.SetActive(false);
    engine::Rigidbody& body = o.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    m_shot = &o.AddComponent<Projectile>();
    m_engine.WakeTree(o);
    m_skeleton = engine::bone::ParseSkeleton(R"({"bones": [{"name": "gun", "length": 1}],
        "clips": [{"name": "attack", "length": 0.5, "loop": true, "triggers": [{"time": 0.4, "tag": "shoot"}]}],
        "defaultClip": "attack"})",
                                             "gun.json");
  }

  /// The graph of one state "Run" holding `actions` (then "FINISHED"), with the float "attackRange", the
  /// object variable "shot" (the fixture template) and the empty object variables `objects` (a name
  /// ending in "[]" declares a list of objects).
  std::string ShooterGraph(const std::string& actions, const std::vector<std::string>& objects = {}) {
    const std::string name = "shooter " + std::to_string(++m_graphs);
    std::string variables = R"("attackRange": {"type": "float", "value": 8}, "shot": {"type": "object"})";
    for (const std::string& o : objects) {
      const bool list = o.ends_with("[]");
      variables += ", \"" + (list ? o.substr(0, o.size() - 2) : o) + "\": {\"type\": \"object" + (list ? "[]" : "") + "\"}";
    }
    engine::fsm::FsmRuntime::Current().Library().AddText(name, R"({"start": "Init",
        "variables": {)" + variables + R"(},
        "globals": {"START": "Idle", "go": "Run", "death": "Dead"},
        "states": [{"name": "Init"}, {"name": "Idle"}, {"name": "Dead", "ignoreGlobals": true},
                   {"name": "Run", "actions": [)" + actions + R"(], "on": {"FINISHED": "FINISHED"}},
                   {"name": "FINISHED"}]})");
    return name;
  }

  /// A shooter at `at` running `actions` on Go, with recorded art and, with `rig`, the trigger rig.
  Npc& Shooter(const std::string& actions, engine::Vec2 at = {4, 4}, bool rig = true,
               const std::vector<std::string>& objects = {}) {
    Options o;
    o.at = at;
    o.graph = ShooterGraph(actions, objects);
    Npc& npc = MakeEnemy<Npc>(o, nullptr, [&](Npc& n) {
      engine::SceneObject& art = m_engine.CreateObject("RecordedArt");
      art.SetActive(false);
      n.animationController()->m_characterAnimationTemplate = engine::Ref<OvAnim>(art.AddComponent<RecordedOvAnim>());
      if (rig) m_engine.CreateObjectAsleep("Gun", &n.Object()).AddComponent<engine::bone::BoneRig>().SetSkeletonData(m_skeleton);
    });
    Step();
    SetObject(npc, "shot", &m_shot->Object());
    return npc;
  }

  /// The live copies of the fixture shot.
  static std::vector<Projectile*> Shots() {
    std::vector<Projectile*> live;
    for (Projectile* p : OvUtils::FindObjectsOfType<Projectile>()) {
      if (p->Object().IsActiveInHierarchy() && p->Object().Name() != "Shot") live.push_back(p);
    }
    return live;
  }
  static std::vector<std::string>& ArtCalls(Npc& npc) {
    return dynamic_cast<RecordedOvAnim*>(npc.animationController()->characterAnimation())->m_backend.calls;
  }

  Projectile* m_shot = nullptr;
  std::shared_ptr<const engine::bone::SkeletonData> m_skeleton;
};

}  // namespace game::test
