// Every enemy template under templates/enemies/ is one the enemy code can run: its root is named as its
// file (the name is the enemy's id), its id has a stat row with some health, its movement object is a
// direct child whose machine's graph promises to handle "START" and "death", it has a box controller
// unless its movement controller brings its own, and it names a loot table when its death drops loot.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/characters/character_sheet.h"
#include "core/controllers/rigidbody_skinned_box_controller.h"
#include "enemies/core/npc.h"
#include "enemies/core/npc_rigidbody_movement_controller.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/fsm/fsm.h"
#include "tests/play/headless_game.h"
#include "tests/support/log_capture.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The events a graph file declares under requires.events; none when the file is missing or broken.
std::vector<std::string> RequiredEvents(const fs::path& graph) {
  const nlohmann::json json = nlohmann::json::parse(ReadText(graph), nullptr, false);
  std::vector<std::string> events;
  if (!json.is_object() || !json.contains("requires") || !json["requires"].is_object()) return events;
  const nlohmann::json& required = json["requires"];
  if (!required.contains("events") || !required["events"].is_array()) return events;
  for (const nlohmann::json& e : required["events"])
    if (e.is_string()) events.push_back(e.get<std::string>());
  return events;
}

/// What is wrong with the enemy templates of `content`, one line per problem, each naming its template.
std::vector<std::string> EnemyTemplateProblems(const fs::path& content) {
  std::vector<std::string> problems;
  const fs::path folder = content / "templates" / "enemies";
  if (!fs::is_directory(folder)) return problems;   // no enemies yet

  engine::Engine e;
  game::test::SetUpHeadlessGame(e, content);
  const game::CharacterSheetTable stats =
      game::ReadCharacterSheetTable(ReadText(content / "resources/tables/npc_stats.json"), "resources/tables/npc_stats.json");

  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());

  for (const fs::path& file : files) {
    const std::string path = fs::relative(file, content).generic_string();
    const std::string id = file.stem().string();
    const auto asset = engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>(path);
    engine::SceneObject* root = asset ? asset->Root() : nullptr;
    const game::Npc* npc = root != nullptr ? root->GetComponent<game::Npc>() : nullptr;
    if (npc == nullptr) continue;   // shared pieces (effects) and other parts of enemies
    auto problem = [&](const std::string& what) { problems.push_back(path + ": " + what); };

    if (root->Name() != id) problem("the root is named \"" + root->Name() + "\", not \"" + id + "\"");
    const auto row = stats.find(id);
    if (row == stats.end()) {
      problem("no stat row for \"" + id + "\" in resources/tables/npc_stats.json");
    } else if (row->second.maxHealth < 1) {
      problem("the stat row of \"" + id + "\" has a maxHealth below 1");
    } else if (npc->m_dropsLoot && !npc->m_evolvesQuib && !row->second.lootTableId) {
      problem("it drops loot but the stat row of \"" + id + "\" names no lootTableId");
    }

    const game::MovementController* movement = nullptr;
    const engine::Fsm* machine = nullptr;
    for (std::size_t i = 0; i < root->GetTransform().ChildCount() && movement == nullptr; ++i) {
      engine::SceneObject& child = root->GetTransform().Child(i).Object();
      movement = child.GetComponent<game::MovementController>();
      machine = child.GetComponent<engine::Fsm>();
    }
    if (movement == nullptr || machine == nullptr) {
      problem("no direct child with a movement controller and a state machine");
    } else {
      const fs::path graph = content / "graphs" / (machine->GraphName() + ".json");
      if (!fs::is_regular_file(graph)) {
        problem("its graph \"" + machine->GraphName() + "\" does not exist");
      } else {
        const std::vector<std::string> events = RequiredEvents(graph);
        for (const char* wanted : {"START", "death"}) {
          if (std::find(events.begin(), events.end(), wanted) == events.end())
            problem("its graph \"" + machine->GraphName() + "\" does not require the event \"" + wanted + "\"");
        }
      }
    }
    const bool ownController = dynamic_cast<const game::NPCRigidbodyMovementController*>(movement) != nullptr;
    if (!ownController && root->GetComponent<game::RigidbodySkinnedBoxController>() == nullptr)
      problem("no RigidbodySkinnedBoxController on the root");
  }
  engine::TypeRegistry::SetCurrent(nullptr);
  return problems;
}

TEST(EnemyTemplates, EveryShippedEnemyCanRun) {
  engine::test::LogCapture log;
  EXPECT_EQ(EnemyTemplateProblems(QUIB_CONTENT_DIR_DEFAULT), std::vector<std::string>{});
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "the shared effects read cleanly too";
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST(EnemyTemplates, AMissingStatRowOrDeathEventIsNamedWithItsTemplate) {
  engine::test::LogCapture quiet;
  const std::vector<std::string> expected = {
      "templates/enemies/Deaf.json: its graph \"enemy_fixture_deaf\" does not require the event \"death\"",
      "templates/enemies/NoStat.json: no stat row for \"NoStat\" in resources/tables/npc_stats.json",
  };
  EXPECT_EQ(EnemyTemplateProblems(fs::path(QUIB_PLAY_FIXTURES) / "enemies"), expected);
}

// The achievements count a boss fight won by the id its death reports: each such id must be a shipped
// boss template whose enemy is named by that id, with a stat row, or the kill is never raised under it.
TEST(EnemyTemplates, TheBossIdsTheAchievementsLookForAreShippedBossesWithStatRows) {
  engine::test::LogCapture quiet;
  const fs::path content = QUIB_CONTENT_DIR_DEFAULT;
  const game::CharacterSheetTable stats =
      game::ReadCharacterSheetTable(ReadText(content / "resources/tables/npc_stats.json"), "resources/tables/npc_stats.json");
  engine::Engine e;
  game::test::SetUpHeadlessGame(e, content);
  for (const char* id : {"CaveBoss", "SwampBossPhase1", "DragonBeetleBoss", "LavaBoss"}) {
    const std::string path = std::string("templates/enemies/bosses/") + id + ".json";
    const auto asset = engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>(path);
    engine::SceneObject* root = asset ? asset->Root() : nullptr;
    ASSERT_NE(root, nullptr) << path;
    const game::Npc* npc = root->GetComponent<game::Npc>();
    ASSERT_NE(npc, nullptr) << path;
    // A boss fights once: one that came back or was pooled would be counted again.
    EXPECT_FALSE(npc->m_alwaysRespawn) << path;
    EXPECT_FALSE(npc->m_supportsPooling) << path;
    EXPECT_EQ(root->Name(), id);
    EXPECT_NE(stats.find(id), stats.end()) << id;
  }
  // The cave boss calls its minions on the hit that lands on exactly half its health: an odd maximum
  // could never be halved by whole hits.
  const auto cave = stats.find("CaveBoss");
  ASSERT_NE(cave, stats.end());
  EXPECT_EQ(cave->second.maxHealth % 2, 0) << cave->second.maxHealth;
  engine::TypeRegistry::SetCurrent(nullptr);
}

// The Dark Queen's phases start at exactly three and nine health lost, so her maximum must leave room for
// both under hits of one; her kill is counted under her template's name.
TEST(EnemyTemplates, TheDarkQueenLivesThroughBothPhaseStarts) {
  engine::test::LogCapture quiet;
  const fs::path content = QUIB_CONTENT_DIR_DEFAULT;
  const game::CharacterSheetTable stats =
      game::ReadCharacterSheetTable(ReadText(content / "resources/tables/npc_stats.json"), "resources/tables/npc_stats.json");
  const auto queen = stats.find("DarkQueenBoss");
  ASSERT_NE(queen, stats.end());
  EXPECT_GE(queen->second.maxHealth, 10);
  EXPECT_EQ(queen->second.lootTableId, "BossLoot");
  engine::Engine e;
  game::test::SetUpHeadlessGame(e, content);
  const auto asset =
      engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/enemies/bosses/DarkQueenBoss.json");
  engine::SceneObject* root = asset ? asset->Root() : nullptr;
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Name(), "DarkQueenBoss");
  const game::Npc* npc = root->GetComponent<game::Npc>();
  ASSERT_NE(npc, nullptr);
  EXPECT_FALSE(npc->m_alwaysRespawn);
  engine::TypeRegistry::SetCurrent(nullptr);
}

}  // namespace
