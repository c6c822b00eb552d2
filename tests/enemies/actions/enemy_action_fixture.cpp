/*
 * Builds enemies whose state machine is written as JSON text for each test. RunEnemy has GraphOf
 * register a new graph, makes the enemy with it and steps one frame; ArmEnemy does the same but
 * leaves the enemy in Idle, so that SetObject can fill variables before Go.
 */
#include "tests/enemies/actions/enemy_action_fixture.h"

namespace game::test {

// The method is const but hands out a Transform that can be moved, so const is cast away first.
engine::Transform& HeroAtPoint::quibTransform() const { return const_cast<HeroAtPoint*>(this)->GetTransform(); }

std::string EnemyActionTest::GraphOf(const std::string& actions, const std::vector<std::string>& events,
                                     const std::vector<std::string>& objects) {
  // An armed enemy waits in Idle for "go", so the test can fill its variables first.
  std::string globals = m_armed ? R"("START": "Idle", "go": "Run", "death": "Dead")" : R"("START": "Run", "death": "Dead")";
  std::string states = R"({"name": "Init"}, {"name": "Idle"}, {"name": "Dead", "ignoreGlobals": true},
      {"name": "Run", "actions": [)" + actions + R"(], "on": {"FINISHED": "FINISHED"}},
      {"name": "FINISHED", "actions": [{"type": "EnemyTestRecordAction", "fields": {"m_event": "FINISHED"}}]})";
  // An event "HIT" adds the global "HIT": "HIT" and a state HIT that records it. Names are pasted
  // in unescaped, so they must not contain quotes or backslashes.
  for (const std::string& e : events) {
    globals += ", \"" + e + "\": \"" + e + "\"";
    states += ", {\"name\": \"" + e + "\", \"actions\": [{\"type\": \"EnemyTestRecordAction\", \"fields\": "
              "{\"m_event\": \"" + e + "\"}}]}";
  }
  std::string variables;
  for (const std::string& o : objects) {
    variables += std::string(variables.empty() ? "" : ", ") + "\"" + o + "\": {\"type\": \"object\"}";
  }
  // The counter gives each graph of a test its own name in the library.
  const std::string name = "actions " + std::to_string(++m_graphs);
  engine::fsm::FsmRuntime::Current().Library().AddText(
      name, R"({"start": "Init", "variables": {)" + variables + R"(}, "globals": {)" + globals +
                R"(}, "states": [)" + states + "]}");
  return name;
}

Npc& EnemyActionTest::RunEnemy(const std::string& actions, const std::vector<std::string>& events, Options o,
                               const std::vector<std::string>& objects, const std::function<void(Npc&)>& beforeStart) {
  o.graph = GraphOf(actions, events, objects);
  Npc& npc = MakeEnemy<Npc>(o, nullptr, [&](Npc& n) {
    // Calling an empty std::function throws, hence the check.
    if (beforeStart) beforeStart(n);
  });
  Step();
  return npc;
}

Npc& EnemyActionTest::ArmEnemy(const std::string& actions, const std::vector<std::string>& events, Options o,
                               const std::vector<std::string>& objects) {
  // GraphOf reads this flag, so it is set only around the call and later enemies start in Run
  // again.
  m_armed = true;
  Npc& npc = RunEnemy(actions, events, o, objects);
  m_armed = false;
  return npc;
}

void EnemyActionTest::SetObject(Npc& npc, const std::string& name, engine::SceneObject* object) {
  engine::fsm::Variable* v = MachineOf(npc).FindVariable(name);
  // A failed assertion leaves only this helper; the calling test carries on.
  ASSERT_NE(v, nullptr) << name;
  v->Set(engine::fsm::ObjectValue{engine::Ref<engine::SceneObject>(object), {}});
}

HeroAtPoint& EnemyActionTest::MakeHeroAt(engine::Vec2 at) {
  engine::SceneObject& o = m_engine.CreateObjectAsleep("HeroAtPoint");
  o.GetTransform().SetPosition({at.x, at.y, 0});
  engine::SceneObject& box = m_engine.CreateObjectAsleep("HitBox", &o);
  box.SetLayer(9);
  engine::BoxCollider& collider = box.AddComponent<engine::BoxCollider>();
  collider.SetSize({1, 1, 1});
  collider.SetIsTrigger(true);
  HeroAtPoint& hero = o.AddComponent<HeroAtPoint>();
  // Woken last, so the hit box and the hero component are in place by then.
  m_engine.WakeTree(o);
  return hero;
}

int EnemyActionTest::CountContaining(const engine::test::LogCapture& log, engine::LogLevel level,
                                     std::string_view part) {
  int n = 0;
  // Adds one per matching entry, however often the part occurs in it.
  for (const engine::LogEntry& e : log.Entries()) n += e.level == level && e.text.find(part) != std::string::npos;
  return n;
}

}  // namespace game::test
