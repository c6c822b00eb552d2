// Project settings: the shipped file, and every kind of bad key reported with file and key while the
// default stays in force.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/settings/project_settings.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

TEST(ProjectSettings, ShippedFileLoadsCleanly) {
  test::LogCapture log;
  ProjectSettings settings;
  ASSERT_TRUE(settings.Load(std::filesystem::path(QUIB_CONTENT_DIR_DEFAULT) / "project.json"));
  // The streamed message is evaluated only if the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
  // These values equal the built-in defaults, which the bad-key cases below fall back to.
  EXPECT_EQ(settings.Gravity(), (Vec3{0, -20, 0}));
  EXPECT_EQ(settings.FixedTimestep(), 0.02f);
  EXPECT_EQ(settings.MaxDeltaTime(), 0.3333f);
  EXPECT_EQ(settings.TargetFrameRate(), 60);
  EXPECT_EQ(settings.HeadlessScreenWidth(), 1920);
  EXPECT_EQ(settings.HeadlessScreenHeight(), 1080);
  // Checked in both directions below, number to name and name to number. The numbers are also the
  // bit positions in the collision masks.
  const std::pair<int, const char*> layers[] = {
      {4, "_water"},  {8, "_ignoreQuib"}, {9, "_friendlyHitBoxes"}, {10, "_terrain"}, {12, "_doodadsTrigger"},
      {16, "_doodadsCollide"}, {17, "_enemyHitBoxes"}, {18, "_loot"}, {20, "_friendlyCharacterControllers"},
      {21, "_enemyAttackColliders"}, {22, "_friendlyAttackColliders"}, {23, "_enemyCharacterControllers"},
      {25, "_lootIgnoreQuib"}, {27, "_lava"}, {28, "_ignoreProjectiles"}, {29, "HUD"}, {30, "TouchControls"},
      {31, "LoadingScreen"}};
  for (const auto& [number, name] : layers) {
    EXPECT_EQ(settings.LayerName(number), name);
    EXPECT_EQ(settings.LayerFromName(name), number);
  }
  // Only the hero's controller passes through loot; everything else collides.
  for (int a = 0; a < 32; ++a) {
    for (int b = 0; b < 32; ++b) {
      // Written out for both orders, since the matrix must be symmetric: 20 ignores 18 and 25, and
      // each of those ignores 20.
      const bool ignored = (a == 20 && (b == 18 || b == 25)) || (b == 20 && (a == 18 || a == 25));
      // Bit b of the mask for a is set when the two collide. For a = 20 only bits 18 and 25 may be
      // clear; for a = 18 only bit 20.
      EXPECT_EQ(((settings.CollisionMask(a) >> b) & 1u) == 0u, ignored) << a << " with " << b;
    }
  }
  // Code that runs without the file (tests, tools) knows the same tags.
  EXPECT_EQ(settings.Tags(), ProjectSettings().Tags());
  for (const char* tag : {"SlimeBossSpore", "Quib", "MainCamera", "attack"})
    EXPECT_TRUE(settings.IsKnownTag(tag)) << tag;
}

TEST(ProjectSettings, BadKeysNameFileAndKeyAndKeepTheDefault) {
  using Check = std::function<void(const ProjectSettings&)>;
  // Each text holds one fault and must give one log line. The check then looks at the setting in
  // force, which the message alone would not prove.
  struct Case {
    const char* name;
    const char* text;
    const char* logged;  // the exact error (or warning) line
    Check check;
  };
  // Never loaded from anything, so it serves as the reference for the default tags.
  const ProjectSettings defaults;
  const Case cases[] = {
      {"gravity too short", R"({"gravity": [0, -9.8]})",
       "bad.json: gravity: expected [x, y, z] numbers, got an array; using [0, -20, 0]",
       [](const ProjectSettings& s) { EXPECT_EQ(s.Gravity(), (Vec3{0, -20, 0})); }},
      {"gravity not numbers", R"({"gravity": ["0", "-9.8", "0"]})",
       "bad.json: gravity: expected [x, y, z] numbers, got an array; using [0, -20, 0]",
       [](const ProjectSettings& s) { EXPECT_EQ(s.Gravity(), (Vec3{0, -20, 0})); }},
      {"zero step", R"({"fixedTimestep": 0})",
       "bad.json: fixedTimestep: expected a positive number of seconds, got 0; using 0.02",
       [](const ProjectSettings& s) { EXPECT_EQ(s.FixedTimestep(), 0.02f); }},
      {"step as text", R"({"fixedTimestep": "0.01"})",
       "bad.json: fixedTimestep: expected a positive number of seconds, got \"0.01\"; using 0.02",
       [](const ProjectSettings& s) { EXPECT_EQ(s.FixedTimestep(), 0.02f); }},
      {"negative clamp", R"({"maxDeltaTime": -1})",
       "bad.json: maxDeltaTime: expected a positive number of seconds, got -1; using 0.3333",
       [](const ProjectSettings& s) { EXPECT_EQ(s.MaxDeltaTime(), 0.3333f); }},
      {"fractional frame rate", R"({"targetFrameRate": 59.5})",
       "bad.json: targetFrameRate: expected a positive whole number of frames per second (or -1), got 59.5; "
       "using 60",
       [](const ProjectSettings& s) { EXPECT_EQ(s.TargetFrameRate(), 60); }},
      {"zero-wide screen", R"({"headlessScreen": [0, 1080]})",
       "bad.json: headlessScreen: expected [width, height] in whole pixels above 0, got an array; using "
       "[1920, 1080]",
       [](const ProjectSettings& s) { EXPECT_EQ(s.HeadlessScreenWidth(), 1920); }},
      {"layers not an object", R"({"layers": ["Default"]})",
       "bad.json: layers: expected an object of layer number to name, got an array; using the default layer "
       "names",
       [](const ProjectSettings& s) { EXPECT_EQ(s.LayerFromName("_terrain"), 10); }},
      {"layer number out of range", R"({"layers": {"0": "Default", "40": "_far"}})",
       "bad.json: layers.40: expected a layer number from 0 to 31; entry skipped",
       [](const ProjectSettings& s) {
         // Only the entry numbered 40 is dropped; layer 0 from the same table is kept.
         EXPECT_EQ(s.LayerFromName("_far"), -1);
         EXPECT_EQ(s.LayerName(0), "Default");
         EXPECT_EQ(s.LayerFromName("_terrain"), -1);  // the file's table replaces the default one
       }},
      {"layer key not a number", R"({"layers": {"four": "_water"}})",
       "bad.json: layers.four: expected a layer number from 0 to 31; entry skipped",
       [](const ProjectSettings& s) { EXPECT_EQ(s.LayerFromName("_water"), -1); }},
      {"layer name not text", R"({"layers": {"3": 3}})", "bad.json: layers.3: expected a layer name, got 3; entry skipped",
       [](const ProjectSettings& s) { EXPECT_EQ(s.LayerName(3), ""); }},
      {"duplicate layer name", R"({"layers": {"3": "_water", "4": "_water"}})",
       "bad.json: layers.4: the name \"_water\" is already layer 3; entry skipped",
       [](const ProjectSettings& s) { EXPECT_EQ(s.LayerFromName("_water"), 3); }},
      {"ignore pair with unknown name", R"({"ignoreCollisions": [["_terrain", "_nope"], ["_terrain", 18]]})",
       "bad.json: ignoreCollisions[0][1]: no layer is named \"_nope\"; entry skipped",
       [](const ProjectSettings& s) {
         // The bad pair is dropped as a whole: its valid half, "_terrain" (10), is not turned into
         // a pair with itself. The names resolve against the default layers, as this text has no
         // table of its own.
         EXPECT_TRUE(s.LayersCollide(10, 10));
         EXPECT_FALSE(s.LayersCollide(10, 18));  // the good pair after the bad one still applies
       }},
      {"ignore pair with number out of range", R"({"ignoreCollisions": [[10, 32]]})",
       "bad.json: ignoreCollisions[0][1]: expected a layer name or a number from 0 to 31, got 32; entry skipped",
       [](const ProjectSettings& s) { EXPECT_EQ(s.CollisionMask(10), 0xffffffffu); }},
      {"ignore entry not a pair", R"({"ignoreCollisions": [[10, 16, 18]]})",
       "bad.json: ignoreCollisions[0]: expected a pair [layer, layer], got an array; entry skipped",
       [](const ProjectSettings& s) { EXPECT_TRUE(s.LayersCollide(10, 16)); }},
      {"ignore list not a list", R"({"ignoreCollisions": {"_terrain": "_loot"}})",
       "bad.json: ignoreCollisions: expected a list of [layer, layer] pairs, got an object; every pair of layers "
       "collides",
       [](const ProjectSettings& s) { EXPECT_TRUE(s.LayersCollide(10, 18)); }},
      {"tag not text", R"({"tags": ["Room", 5, "Npc"]})", "bad.json: tags[1]: expected a tag name, got 5; entry skipped",
       [](const ProjectSettings& s) { EXPECT_EQ(s.Tags(), (std::vector<std::string>{"Room", "Npc"})); }},
      {"tags not a list", R"({"tags": "Room"})",
       "bad.json: tags: expected a list of tag names, got \"Room\"; using the default tags",
       [&defaults](const ProjectSettings& s) { EXPECT_EQ(s.Tags(), defaults.Tags()); }},
      {"unknown key", R"({"gravitation": [0, -10, 0]})", "bad.json: gravitation: unknown key; ignored",
       [](const ProjectSettings& s) { EXPECT_EQ(s.Gravity(), (Vec3{0, -20, 0})); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::LogCapture log;
    // A new object for each case, so a setting changed by one text cannot hide a fault in the
    // next.
    ProjectSettings settings;
    // A bad key does not fail the load. The result is true as long as the text parses and has an
    // object at the top.
    EXPECT_TRUE(settings.LoadFromText(c.text, "bad.json"));
    // Counts entries of every level, so an extra warning fails the case too, and it guards the
    // index below.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].text, c.logged);
    c.check(settings);
  }
}

TEST(ProjectSettings, UnreadableFilesKeepEveryDefault) {
  struct Case { const char* name; const char* text; const char* start; };
  const Case cases[] = {
      {"broken JSON", "{\n  \"gravity\": [0, -9.8, 0],\n  \"fixedTimestep\": \n}",
       "bad.json: invalid JSON at line 4, column 1: "},
      {"top is not an object", "[0, -9.8, 0]", "bad.json: expected an object at the top, got an array"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::LogCapture log;
    ProjectSettings settings;
    EXPECT_FALSE(settings.LoadFromText(c.text, "bad.json"));
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    // Prefix test: the JSON case continues with the parser's own wording, which is not pinned
    // here.
    EXPECT_EQ(log.Entries()[0].text.rfind(c.start, 0), 0u) << log.Entries()[0].text;
    // The broken text has a valid gravity of -9.8 ahead of the fault. It must not be applied, so a
    // file that fails to load changes nothing, not even in part.
    EXPECT_EQ(settings.Gravity(), (Vec3{0, -20, 0}));
  }
  test::LogCapture log;
  ProjectSettings settings;
  // A missing file gives false and one named error, and the object stays usable with its defaults.
  EXPECT_FALSE(settings.Load("no/such/project.json"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "no/such/project.json: no such file; using the default project settings"));
}

TEST(ProjectSettings, LayerLookupsAndTheIgnoreMatrix) {
  test::LogCapture log;
  ProjectSettings s;
  // The pairs come before the layer table in the text and still use its names, so the order of
  // keys in the file must not matter. Names and numbers can be mixed within a pair.
  ASSERT_TRUE(s.LoadFromText(R"({
    "ignoreCollisions": [["_terrain", "_loot"], [20, 20], ["_water", 9]],
    "layers": {"0": "Default", "4": "_water", "9": "_friendlyHitBoxes", "10": "_terrain", "18": "_loot",
               "20": "_friendlyCharacterControllers"}
  })", "p.json"));
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_FALSE(s.LayersCollide(10, 18));
  EXPECT_FALSE(s.LayersCollide(18, 10));  // symmetric
  EXPECT_FALSE(s.LayersCollide(20, 20));  // a layer can ignore itself
  EXPECT_FALSE(s.LayersCollide(9, 4));
  EXPECT_TRUE(s.LayersCollide(10, 20));
  // All 32 bits set except bit 18: "_loot" is the only layer that "_terrain" ignores.
  EXPECT_EQ(s.CollisionMask(10), ~(1u << 18));
  // Numbers outside 0 to 31 collide with nothing, and their names below are empty, so callers need
  // no range check of their own.
  EXPECT_FALSE(s.LayersCollide(-1, 0));
  EXPECT_FALSE(s.LayersCollide(0, 32));
  EXPECT_EQ(s.LayerName(32), "");
  EXPECT_EQ(s.LayerName(-1), "");
  // Unnamed layers report an empty name, so looking up the empty name must give -1 and not the
  // first unnamed layer.
  EXPECT_EQ(s.LayerFromName(""), -1);
  EXPECT_EQ(s.LayerFromName("_Terrain"), -1);  // names compare exactly
  // Set as (18, 10) and read as (10, 18): the setter has to update both masks to keep the matrix
  // symmetric.
  s.SetLayersCollide(18, 10, true);
  EXPECT_TRUE(s.LayersCollide(10, 18));
}

TEST(ProjectSettings, UnknownTagWarnsOnce) {
  test::LogCapture log;
  ProjectSettings s;
  // The list in the file replaces the default tags, leaving "Room" as its only entry. The source
  // name given here reappears in the warnings.
  ASSERT_TRUE(s.LoadFromText(R"({"tags": ["Room"]})", "p.json"));
  EXPECT_TRUE(s.CheckTag("Room"));
  EXPECT_TRUE(s.CheckTag("Untagged"));  // always known
  EXPECT_FALSE(s.CheckTag("Boss"));
  // The answer stays false on a repeat, but no second warning is logged. "Other" still gets its
  // own, so the once applies per tag.
  EXPECT_FALSE(s.CheckTag("Boss"));
  EXPECT_FALSE(s.CheckTag("Other"));
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            (std::vector<std::string>{"tag \"Boss\" is not in the tags of p.json; it works, but add it there",
                                      "tag \"Other\" is not in the tags of p.json; it works, but add it there"}));
}

}  // namespace
}  // namespace engine
