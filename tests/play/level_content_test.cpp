// The shipped levels read as the world expects them: every level row starts in a room of a scene the
// build list has, clear of its solid tiles, every room carries exactly one terrain map where the room's
// area is measured from, rooms that meet side by side touch without gap or overlap and with the floor at the
// same height on both sides, rooms stacked one above the other share their edge exactly, each room's
// placement list is the one its placements give, and a preloaded level's rooms wait inactive.
// Every tag a shipped file or the code names is declared in data/project.json, so none warns in play.
// Every line a shipped script speaks has its text in the English table.
// One visit to Forest 1-1 pays for the merchant's potion, whatever its chest rolls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/base/layers/quib_layers.h"
#include "core/characters/character_animation_controller.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/scene/scene.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/settings/project_settings.h"
#include "engine/core/util/ascii_lower.h"
#include "engine/sprite/tile_map.h"
#include "framework/startup/app_startup.h"
#include "hero/quib_animation_controller.h"
#include "objects/placement/doodad_placement_manager.h"
#include "objects/tiles/darkness_manager.h"
#include "tests/play/headless_game.h"
#include "tests/support/log_capture.h"
#include "world/level/level_database.h"
#include "world/rooms/pixel_room.h"
#include "world/rooms/world.h"

namespace {

using engine::LogLevel;

constexpr int TERRAIN_LAYER = 10;

/// One room as loaded: where its area lies and the height of its floor at each of its two side columns
/// (the top of the topmost solid or slope tile counted from the bottom; -1 for an open column).
struct RoomView {
  game::PixelRoom* room = nullptr;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int leftFloor = -1, rightFloor = -1;
};

/// The top of the ground of one column: the first row from the bottom holding no terrain, where the
/// hero stands when he walks across that column.
int FloorTop(const engine::TileMap& map, int column) {
  int j = 0;
  while (j < map.height()) {
    const char c = map.GetTile(0, column, j);
    if (c != '#' && c != '/' && c != '\\') break;
    ++j;
  }
  return j == 0 ? -1 : j;
}

bool IsSolid(char tile) { return tile == '#' || tile == '/' || tile == '\\'; }

/// Whether the tile under a world point of the room is solid (the hero would start inside the ground).
bool StartsInGround(const RoomView& r, engine::Vec2 point) {
  const engine::TileMap* map = r.room->tilemap();
  if (map == nullptr) return false;
  const engine::Vec3 origin = map->GetTransform().Position();
  const int column = int(std::lround(point.x - origin.x));
  const int row = int(std::lround(point.y - origin.y));
  for (std::size_t layer = 0; layer < map->layers().size(); ++layer)
    if (map->layers()[layer].collide && IsSolid(map->GetTile(int(layer), column, row))) return true;
  return false;
}

class LevelContentTest : public ::testing::Test {
protected:
  LevelContentTest() : m_cache(QUIB_CONTENT_DIR_DEFAULT) {
    game::test::SetUpHeadlessGame(m_engine, QUIB_CONTENT_DIR_DEFAULT);
    m_cache.SetRegistry(&m_engine.Service<engine::TypeRegistry>());
    // As in play: the level scene arrives after the start, so its universe does not send the game home.
    game::AppStartup::SetAppStarted(true);
  }
  ~LevelContentTest() override {
    game::AppStartup::SetAppStarted(false);
    engine::TypeRegistry::SetCurrent(nullptr);
  }

  /// Opens a level scene and gathers its rooms, inactive ones included, in tree order.
  std::vector<RoomView> OpenLevel(const std::string& scene) {
    std::vector<RoomView> rooms;
    if (!m_engine.Scenes().LoadScene(scene)) return rooms;
    m_engine.Scenes().ProcessEndOfFrame();
    for (engine::SceneObject* root : m_engine.Scenes().ActiveScene().Roots()) {
      for (game::PixelRoom* room : root->GetComponentsInChildren<game::PixelRoom>(true)) {
        RoomView v;
        v.room = room;
        const engine::Bounds b = room->ComputeBounds();
        v.x0 = b.Min().x;
        v.y0 = b.Min().y;
        v.x1 = b.Max().x;
        v.y1 = b.Max().y;
        if (const engine::TileMap* map = room->tilemap()) {
          v.leftFloor = FloorTop(*map, 0);
          v.rightFloor = FloorTop(*map, map->width() - 1);
        }
        rooms.push_back(v);
      }
    }
    return rooms;
  }

  std::vector<game::World*> Worlds() {
    std::vector<game::World*> worlds;
    for (engine::SceneObject* root : m_engine.Scenes().ActiveScene().Roots())
      root->GetComponentsInChildren(worlds, true);
    return worlds;
  }

  engine::Engine m_engine;
  engine::ResourceCache m_cache;
};

TEST_F(LevelContentTest, EveryLevelStartsInARoomOfAScenedLevelAndItsRoomsFitTogether) {
  engine::AssetRef<game::LevelDatabase> table = m_cache.LoadFile<game::LevelDatabase>("assets/levels.json");
  ASSERT_TRUE(table);
  ASSERT_FALSE(table->m_levelData.empty());
  std::ifstream debugFile(std::string(QUIB_CONTENT_DIR_DEFAULT) + "/dev/debug-start.prefs.json");
  const nlohmann::json debugStart = nlohmann::json::parse(debugFile, nullptr, false);
  ASSERT_TRUE(debugStart.is_object()) << "data/dev/debug-start.prefs.json reads";

  for (const game::LevelData& row : table->m_levelData) {
    SCOPED_TRACE(row.m_title);
    ASSERT_GE(m_engine.Scenes().BuildIndexOf(row.m_preloadedSceneName), 0)
        << row.m_preloadedSceneName << " is not in data/build.json";

    engine::test::LogCapture log;
    const std::vector<RoomView> rooms = OpenLevel(row.m_preloadedSceneName);
    ASSERT_FALSE(rooms.empty());
    // A dark level's manager says, as it sets up its camera, that the project has no "Darkness" layer:
    // that one line is expected, and no other error.
    const bool dark = game::DarknessManager::instance() != nullptr;
    EXPECT_EQ(log.Count(LogLevel::Error), dark ? 1 : 0) << "the scene reads cleanly";
    if (dark) {
      EXPECT_TRUE(log.HasContaining(LogLevel::Error, "no layer named \"Darkness\""));
    }

    // The start: inside a room, on the gameplay plane, and clear of the ground; the example debug start
    // too, where it names this level's scene.
    std::vector<engine::Vec2> starts{row.m_startPosition};
    if (debugStart.value("strings", nlohmann::json::object()).value("debugStartScene", "") == row.m_preloadedSceneName) {
      const nlohmann::json floats = debugStart.value("floats", nlohmann::json::object());
      starts.push_back({floats.value("debugStartXPosition", 0.0f), floats.value("debugStartYPosition", 0.0f)});
    }
    for (const engine::Vec2 start : starts) {
      int holding = 0;
      for (const RoomView& r : rooms) {
        if (start.x < r.x0 || start.x > r.x1 || start.y < r.y0 || start.y > r.y1) continue;
        ++holding;
        EXPECT_FALSE(StartsInGround(r, start)) << "start (" << start.x << ", " << start.y << ") is inside a solid tile of "
                                               << r.room->ToString();
      }
      EXPECT_GE(holding, 1) << "start (" << start.x << ", " << start.y << ") is in no room";
    }

    for (const RoomView& r : rooms) {
      const std::string name = r.room->ToString();
      SCOPED_TRACE(name);
      // Exactly one terrain map, under the room's "Tilemap" child, the one the area is measured from, at
      // the room's own position on the terrain layer. Level objects placed below the room (movable
      // blocks and the like) carry maps of their own and are not the room's terrain.
      const engine::SceneObject* terrain = r.room->Object().FindChild("Tilemap");
      EXPECT_NE(terrain, nullptr) << "the room has no \"Tilemap\" child";
      if (terrain == nullptr) continue;
      std::vector<engine::TileMap*> maps;
      terrain->GetComponentsInChildren(maps, true);
      EXPECT_EQ(maps.size(), 1u);
      if (maps.size() != 1) continue;
      EXPECT_EQ(r.room->tilemap(), maps[0]);
      const engine::Vec3 local = maps[0]->GetTransform().LocalPosition();
      EXPECT_EQ(local.x, 0.0f);
      EXPECT_EQ(local.y, 0.0f);
      EXPECT_EQ(maps[0]->Object().Layer(), TERRAIN_LAYER);
      EXPECT_GT(r.x1 - r.x0, 0.0f);
      EXPECT_GT(r.y1 - r.y0, 0.0f);

      // The placement list is what the placements below the manager give, in order.
      auto* manager = r.room->Object().GetComponent<game::DoodadPlacementManager>();
      EXPECT_NE(manager, nullptr);
      if (manager == nullptr) continue;
      const std::vector<engine::Ref<game::DoodadPlacement>> authored = manager->m_childPlacements;
      manager->RefreshPlacementArray();
      EXPECT_EQ(authored.size(), manager->m_childPlacements.size());
      for (std::size_t i = 0; i < std::min(authored.size(), manager->m_childPlacements.size()); ++i) {
        EXPECT_NE(authored[i].Get(), nullptr) << "placement " << i;
        EXPECT_EQ(authored[i].Get(), manager->m_childPlacements[i].Get()) << "placement " << i;
      }
    }

    // Rooms side by side share their edge exactly, with the floor at one height across it; rooms whose
    // spans overlap sideways and vertically would both hold the hero.
    for (std::size_t a = 0; a < rooms.size(); ++a) {
      for (std::size_t b = 0; b < rooms.size(); ++b) {
        if (a == b) continue;
        const RoomView& left = rooms[a];
        const RoomView& right = rooms[b];
        if (left.x0 > right.x0) continue;
        const bool verticallyTogether = left.y0 < right.y1 && right.y0 < left.y1;
        if (!verticallyTogether) continue;
        SCOPED_TRACE(left.room->ToString() + " | " + right.room->ToString());
        EXPECT_LE(left.x1, right.x0) << "the rooms overlap";
        const bool meet = std::fabs(left.x1 - right.x0) < 1.0f;
        if (!meet) continue;
        EXPECT_EQ(left.x1, right.x0) << "a gap or overlap of less than a tile between the rooms";
        EXPECT_EQ(left.y0 + float(left.rightFloor), right.y0 + float(right.leftFloor))
            << "the floor steps at the shared edge";
      }
    }

    // Rooms one above the other share the lower one's top edge exactly; rooms whose spans overlap both
    // ways were refused above.
    for (const RoomView& lower : rooms) {
      for (const RoomView& upper : rooms) {
        if (&lower == &upper || upper.y0 < lower.y0) continue;
        const bool sideBySide = lower.x0 < upper.x1 && upper.x0 < lower.x1;
        if (!sideBySide) continue;
        SCOPED_TRACE(lower.room->ToString() + " under " + upper.room->ToString());
        EXPECT_LE(lower.y1, upper.y0) << "the rooms overlap";
        if (std::fabs(lower.y1 - upper.y0) < 1.0f) {
          EXPECT_EQ(lower.y1, upper.y0) << "a gap or overlap of less than a tile between the rooms";
        }
      }
    }

    // A preloaded level keeps every room inactive until the world activates the hero's.
    for (game::World* world : Worlds()) {
      if (!world->m_preloadEntireLevel) continue;
      for (const RoomView& r : rooms) EXPECT_FALSE(r.room->Object().ActiveSelf()) << r.room->ToString();
    }
  }
}

// --- tags -------------------------------------------------------------------------------------------------

/// Every tag a content file names, as "where: tag". In scenes, templates and graphs that is the value of
/// any "tag" key (an object's own tag, a SendEvent's target tag) or of a key ending in "tagName" in any
/// case (the tag fields of actions: m_tagName, m_hitboxTagName); a graph field bound to a variable names
/// the variable's value. In a skeleton only its colliders' tags count: they become their objects' tags,
/// while trigger tags are names of frames.
std::vector<std::string> TagsNamed(const nlohmann::json& file, const std::string& where, bool skeleton) {
  std::vector<std::string> out;
  if (skeleton) {
    if (const auto colliders = file.find("colliders"); colliders != file.end() && colliders->is_array())
      for (const nlohmann::json& c : *colliders)
        if (c.is_object() && c.contains("tag") && c["tag"].is_string() && !c["tag"].get<std::string>().empty())
          out.push_back(where + ".colliders: " + c["tag"].get<std::string>());
    return out;
  }
  const nlohmann::json* variables = file.is_object() && file.contains("variables") ? &file["variables"] : nullptr;
  const auto isTagKey = [](const std::string& key) {
    const std::string lower = engine::AsciiLower(key);
    return lower == "tag" || (lower.size() > 7 && lower.compare(lower.size() - 7, 7, "tagname") == 0);
  };
  const std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& v,
                                                                                 const std::string& path) {
    if (v.is_array()) {
      for (std::size_t i = 0; i < v.size(); ++i) walk(v[i], path + "[" + std::to_string(i) + "]");
      return;
    }
    if (!v.is_object()) return;
    for (const auto& [key, value] : v.items()) {
      const std::string at = path + "." + key;
      if (isTagKey(key) && value.is_string()) {
        out.push_back(at + ": " + value.get<std::string>());
      } else if (isTagKey(key) && value.is_object() && value.contains("var") && value["var"].is_string() &&
                 variables != nullptr) {
        const std::string name = value["var"].get<std::string>();
        const nlohmann::json* decl = variables->contains(name) ? &(*variables)[name] : nullptr;
        if (decl != nullptr && decl->contains("value") && (*decl)["value"].is_string())
          out.push_back(at + " (variable " + name + "): " + (*decl)["value"].get<std::string>());
      } else {
        walk(value, at);
      }
    }
  };
  walk(file, where);
  return out;
}

/// The tag after the last ": " of an entry of TagsNamed.
std::string TagOf(const std::string& entry) { return entry.substr(entry.rfind(": ") + 2); }

TEST(ShippedTags, TheSearchFindsEveryKindOfTagAFileNames) {
  struct Case {
    const char* what;
    const char* text;
    bool skeleton;
    std::vector<std::string> tags;
  };
  const Case cases[] = {
      {"an object and a child", R"({"objects": [{"tag": "Room", "children": [{"tag": "Qiub"}]}]})", false,
       {"Room", "Qiub"}},
      {"an action's tag field, literal or bound",
       R"({"variables": {"who": {"type": "string", "value": "Npcs"}}, "states": [{"actions": [
           {"type": "SendEvent", "fields": {"tag": "Quib"}}, {"type": "SendEvent", "fields": {"tag": {"var": "who"}}},
           {"type": "AnimAction", "fields": {"m_tagName": "Npc"}}, {"type": "Hurt", "fields": {"m_hitboxTagName": "attack"}}]}]})",
       false,
       {"Quib", "Npcs", "Npc", "attack"}},
      {"a skeleton's colliders but not its triggers",
       R"({"colliders": [{"name": "fist", "tag": "atack"}, {"name": "foot"}],
           "clips": [{"triggers": [{"time": 0.1, "tag": "spawn"}]}]})", true, {"atack"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> tags;
    for (const std::string& entry : TagsNamed(nlohmann::json::parse(c.text), "f.json", c.skeleton))
      tags.push_back(TagOf(entry));
    std::vector<std::string> expected = c.tags;
    std::sort(tags.begin(), tags.end());   // the walk goes by key order, not file order
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(tags, expected);
  }
}

TEST(ShippedTags, EveryTagTheFilesAndTheCodeNameIsDeclared) {
  const std::filesystem::path content = QUIB_CONTENT_DIR_DEFAULT;
  engine::ProjectSettings settings;
  ASSERT_TRUE(settings.Load(content / "project.json"));
  std::vector<std::string> named;

  for (const char* folder : {"scenes", "templates", "graphs", "resources/Skeletons"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content / folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
      const std::string where = std::filesystem::relative(entry.path(), content).generic_string();
      ASSERT_FALSE(file.is_discarded()) << where;
      for (std::string& tag : TagsNamed(file, where, std::string(folder) == "resources/Skeletons"))
        named.push_back(std::move(tag));
    }
  }

  // The code's own names, and every literal handed to a tag comparison or search anywhere in the game.
  for (const char* tag : {game::QuibTags::Room, game::QuibTags::EditorOnly, game::QuibTags::Npc,
                          game::QuibAnimationController::ATTACK_TAG, game::CharacterAnimationController::ATTACK_TAG})
    named.push_back(std::string("code constant: ") + tag);
  const std::regex call(R"re(\b(CompareTag|FindWithTag|FindAllWithTag|SendEventToTag|SetTag)\(\s*"([^"]*)")re");
  const std::filesystem::path source = content.parent_path();
  int literals = 0;
  for (const char* folder : {"engine", "framework", "presentation", "core", "input", "hero", "world", "objects",
                             "enemies", "economy", "menus", "devtools", "app"}) {
    if (!std::filesystem::exists(source / folder)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source / folder)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string code = text.str();
      for (std::sregex_iterator m(code.begin(), code.end(), call), end; m != end; ++m, ++literals)
        named.push_back(std::filesystem::relative(entry.path(), source).generic_string() + ": " + (*m)[2].str());
    }
  }
  EXPECT_GE(literals, 1) << "the gameplay camera's CompareTag(\"MainCamera\") was not found: is the search broken?";

  std::string undeclared;
  for (const std::string& entry : named)
    if (!settings.IsKnownTag(TagOf(entry))) undeclared += "  " + entry + "\n";
  EXPECT_TRUE(undeclared.empty()) << "not in the tags of data/project.json:\n" << undeclared;
}

nlohmann::json ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

/// The localisation keys a graph's DialogueAction and YesNoAction show: their literal texts, and for a
/// line list bound to a variable, the variable's value in `variables` (a machine's per-object overrides,
/// else the graph's own).
void LinesShown(const nlohmann::json& graph, const nlohmann::json& variables, const std::string& where,
                std::vector<std::pair<std::string, std::string>>& out) {
  if (!graph.contains("states")) return;
  for (const nlohmann::json& state : graph["states"]) {
    if (!state.contains("actions")) continue;
    for (const nlohmann::json& action : state["actions"]) {
      const nlohmann::json fields = action.value("fields", nlohmann::json::object());
      for (const char* text : {"m_headerText", "m_messageText"})
        if (fields.contains(text) && fields[text].is_string()) out.emplace_back(where, fields[text]);
      if (action.value("type", "") != "DialogueAction" || !fields.contains("m_linesOfDialogue")) continue;
      nlohmann::json lines = fields["m_linesOfDialogue"];
      if (lines.is_object() && lines.contains("var")) {
        const std::string name = lines["var"];
        if (variables.contains(name)) lines = variables[name];
        else if (graph.contains("variables") && graph["variables"].contains(name))
          lines = graph["variables"][name].value("value", nlohmann::json::array());
      }
      if (!lines.is_array()) continue;
      for (const nlohmann::json& line : lines)
        if (line.is_string()) out.emplace_back(where, line);
    }
  }
}

// A line whose key is missing shows the key itself on the dialogue box, so every line the shipped
// scripts speak, including those a scene sets per object, is in the English table.
TEST(ShippedLines, EveryLineTheScriptsSpeakIsLocalised) {
  const std::filesystem::path content = QUIB_CONTENT_DIR_DEFAULT;
  const nlohmann::json english = ReadJson(content / "resources/Localization/English.json");
  ASSERT_TRUE(english.is_object());
  std::vector<std::pair<std::string, std::string>> lines;   // where, key
  for (const auto& entry : std::filesystem::directory_iterator(content / "graphs"))
    LinesShown(ReadJson(entry.path()), nlohmann::json::object(), entry.path().filename().string(), lines);
  for (const auto& entry : std::filesystem::directory_iterator(content / "scenes")) {
    const std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& object) {
      for (const nlohmann::json& component : object.value("components", nlohmann::json::array())) {
        const nlohmann::json fields = component.value("fields", nlohmann::json::object());
        if (component.value("type", "") != "Fsm" || !fields.contains("graph") || !fields.contains("variables")) continue;
        const std::string graph = fields["graph"];
        LinesShown(ReadJson(content / "graphs" / (graph + ".json")), fields["variables"],
                   entry.path().filename().string() + " " + object.value("name", ""), lines);
      }
      for (const nlohmann::json& child : object.value("children", nlohmann::json::array())) walk(child);
    };
    for (const nlohmann::json& object : ReadJson(entry.path()).value("objects", nlohmann::json::array())) walk(object);
  }
  EXPECT_GE(lines.size(), 10u) << "the town's well and villagers speak: is the search broken?";
  std::string missing;
  for (const auto& [where, key] : lines)
    if (!english.contains(key)) missing += "  " + where + ": " + key + "\n";
  EXPECT_TRUE(missing.empty()) << "not in English.json:\n" << missing;
}

// The first road sends the player from Forest 1-1 to the town's merchant: its chest and the coin cache
// on the way must pay for a potion in every roll, so no seed leaves the shop out of reach. An entry
// that is not coins (food, an item, a nested table) counts as none.
TEST(ShippedEconomy, OneForestVisitPaysForTheMerchantsPotionInEveryRoll) {
  const std::filesystem::path content = QUIB_CONTENT_DIR_DEFAULT;
  const nlohmann::json tables = ReadJson(content / "resources/Loot/loot_tables.json");
  const nlohmann::json items = ReadJson(content / "resources/Items/consumables.json");
  const nlohmann::json cache = ReadJson(content / "graphs/coin_cache.json");
  ASSERT_TRUE(tables.contains("SmallForestChestLoot"));
  int leastFromChest = -1;
  for (const nlohmann::json& entry : tables["SmallForestChestLoot"]) {
    if (entry.value("raffleTickets", 0) <= 0) continue;
    const int coins = entry.value("id", "") == "coin" ? entry.value("quantity", 1) : 0;
    leastFromChest = leastFromChest < 0 ? coins : std::min(leastFromChest, coins);
  }
  int fromCache = 0;
  const std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
    if (node.is_object() && node.value("type", "") == "GiveItemAction") {
      const nlohmann::json fields = node.value("fields", nlohmann::json::object());
      if (fields.value("m_itemIdToGive", "") == "coin") fromCache += fields.value("m_quantity", 0);
    }
    if (node.is_structured())
      for (const nlohmann::json& child : node) walk(child);
  };
  walk(cache);
  const int price = items["healthPotion"].value("coinCost", 0);
  EXPECT_GT(fromCache, 0) << "coin_cache.json gives no coins: is the search broken?";
  EXPECT_GT(price, 0);
  EXPECT_GE(leastFromChest + fromCache, price)
      << "SmallForestChestLoot's poorest roll gives " << leastFromChest << " coins and the cache " << fromCache
      << ", short of the healthPotion's " << price;
}

}  // namespace
