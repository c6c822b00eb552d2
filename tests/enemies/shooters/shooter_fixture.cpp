/*
 * Builds a shooting enemy around one inactive projectile template, a state graph assembled from
 * text and a rig that times the shots. Shooter registers a fresh graph, makes the enemy with
 * recording art and then fills in the projectile variable. The enemy idles until the test sends it
 * into Run, and Shots then finds the live copies.
 */
#include "tests/enemies/shooters/shooter_fixture.h"

namespace game::test {

ShooterTest::ShooterTest() {
  engine::SceneObject& o = m_engine.CreateObjectAsleep("Shot");
  o.SetActive(false);
  engine::Rigidbody& body = o.AddComponent<engine::Rigidbody>();
  // Kinematic and without gravity, so a shot moves only by the velocity it is given, and one fired
  // at speed 0 stays put to be counted.
  body.SetIsKinematic(true);
  body.SetUseGravity(false);
  m_shot = &o.AddComponent<Projectile>();
  m_engine.WakeTree(o);
  m_skeleton = engine::bone::ParseSkeleton(R"({"bones": [{"name": "gun", "length": 1}],
      "clips": [{"name": "attack", "length": 0.5, "loop": true, "triggers": [{"time": 0.4, "tag": "shoot"}]}],
      "defaultClip": "attack"})",
                                           "gun.json");
}

std::string ShooterTest::ShooterGraph(const std::string& actions, const std::vector<std::string>& objects) {
  // The counter gives every graph its own name, so several shooters in one test don't share or
  // overwrite one.
  const std::string name = "shooter " + std::to_string(++m_graphs);
  std::string variables = R"("attackRange": {"type": "float", "value": 8}, "shot": {"type": "object"})";
  for (const std::string& o : objects) {
    // For example, "spouts[]" declares a variable named spouts of type object[], while "point"
    // declares a single object.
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

Npc& ShooterTest::Shooter(const std::string& actions, engine::Vec2 at, bool rig, const std::vector<std::string>& objects) {
  Options o;
  o.at = at;
  o.graph = ShooterGraph(actions, objects);
  Npc& npc = MakeEnemy<Npc>(o, nullptr, [&](Npc& n) {
    engine::SceneObject& art = m_engine.CreateObject("RecordedArt");
    art.SetActive(false);
    n.animationController()->m_characterAnimationTemplate = engine::Ref<OvAnim>(art.AddComponent<RecordedOvAnim>());
    if (rig) m_engine.CreateObjectAsleep("Gun", &n.Object()).AddComponent<engine::bone::BoneRig>().SetSkeletonData(m_skeleton);
  });
  // START leads only to Idle, so the actions don't run during this step and the variable below is
  // set before they need it.
  Step();
  SetObject(npc, "shot", &m_shot->Object());
  return npc;
}

std::vector<Projectile*> ShooterTest::Shots() {
  std::vector<Projectile*> live;
  for (Projectile* p : OvUtils::FindObjectsOfType<Projectile>()) {
    // The template is named exactly "Shot" and is left out by name as well as by being inactive;
    // its copies must therefore carry a different name to be counted.
    if (p->Object().IsActiveInHierarchy() && p->Object().Name() != "Shot") live.push_back(p);
  }
  return live;
}

}  // namespace game::test
