/*
 * Replaces the default stat table and registers the enemy graphs under their file stems in the
 * constructor, so both are in place before Place instantiates a JSON template, initialises its Npc
 * and runs one step.
 */
#include "tests/enemies/shipped_enemy_fixture.h"

namespace game::test {

ShippedEnemyTest::ShippedEnemyTest() {
  const std::string data = QUIB_CONTENT_DIR_DEFAULT;
  m_stats->m_defaultNpcStats = Table(ReadFile(data + "/resources/tables/npc_stats.json"),
                                     "resources/tables/npc_stats.json");
  for (const auto& entry : std::filesystem::directory_iterator(data + "/graphs")) {
    const std::string name = entry.path().stem().string();
    // A search from position 0 matches only a prefix: enemy_bat.json is registered as enemy_bat,
    // while old_enemy_bat.json is passed over.
    if (name.rfind("enemy_", 0) == 0)
      engine::fsm::FsmRuntime::Current().Library().AddText(name, ReadFile(entry.path().string()));
  }
}

Npc& ShippedEnemyTest::Place(const std::string& id, engine::Vec2 at, const std::vector<DoodadParameters*>* parameters) {
  const auto asset =
      engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/enemies/" + id + ".json");
  EXPECT_TRUE(asset);
  engine::SceneObject* copy = engine::Instantiate(asset, {at.x, at.y, 0}, engine::Quat{});
  Npc* npc = copy != nullptr ? copy->GetComponent<Npc>() : nullptr;
  EXPECT_NE(npc, nullptr);
  npc->OnInit(parameters);
  Step();
  return *npc;
}

}  // namespace game::test
