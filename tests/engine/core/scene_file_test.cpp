// Scene, template and data asset files: what a good file builds (references by id, nested instances with
// overrides, persistent objects, waking with the scene), a table of malformed files whose errors name the
// file and the key path, and the round trip through the writer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/data/scene_file_reader.h"
#include "engine/core/data/scene_file_writer.h"
#include "engine/core/resources/resources.h"
#include "tests/engine/core/data_test_components.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

using test::Health;
using test::HitBox;
using test::Mover;

// Reads scene, template and data asset files and checks the objects they build, the exact lines
// logged for bad input and that a scene written out reads back the same. ReadScene puts JSON text
// into a scratch file and reads it into a new scene under a fixed display name; asset and template
// cases go through a ResourceCache over a scratch folder instead. The arena fixture is loaded by
// the scene manager in one test and read directly in the round trip. Component hooks are gathered
// in m_hooks, so the waking order can be compared too.
class SceneFileTest : public test::DataTest {
protected:
  SceneFileTest() {
    m_engine.Scenes().SetBuildList({"arena", "empty"});
  }

  /// A folder of its own under the run's temporary data directory.
  static std::filesystem::path Scratch(const std::string& name) {
    // QUIB_DATA_DIR is optional: without it the files go under /tmp.
    const char* base = std::getenv("QUIB_DATA_DIR");
    std::filesystem::path dir = std::filesystem::path(base != nullptr ? base : "/tmp") / "scene_file_test" / name;
    std::filesystem::create_directories(dir);
    return dir;
  }
  static void WriteText(const std::filesystem::path& file, const std::string& text) {
    // An ofstream creates no folders, so a path such as templates/e.json needs its parent made
    // first.
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is closed at the end of this statement, so the whole text is written
    // before a reader opens the file. Binary mode leaves line breaks alone.
    std::ofstream(file, std::ios::binary) << text;
  }
  /// Reads `text` as the scene file data/scenes/title.json into a fresh scene record; its roots.
  std::vector<SceneObject*> ReadScene(const std::string& text, bool* ok = nullptr) {
    const std::filesystem::path file = Scratch("scenes") / "title.json";
    WriteText(file, text);
    Scene& scene = m_engine.Scenes().NewScene("title", -1);
    // The last argument is the name used in messages; the file itself lies in the scratch folder,
    // so expected lines do not depend on where that is.
    const bool read = ReadSceneFile(m_engine, scene, file, "data/scenes/title.json");
    if (ok != nullptr) *ok = read;
    // Roots are returned whatever the result, so a test can count what was still built from a
    // faulty file.
    return scene.Roots();
  }
};

TEST_F(SceneFileTest, BuildsObjectsReferencesAndNestedInstances) {
  test::LogCapture log;
  m_engine.Scenes().LoadScene("arena");
  Step();   // the load takes effect at the end of this frame
  EXPECT_TRUE(m_hooks.Entries().empty());
  Step();   // and its objects wake at the start of the next
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;

  SceneManager& scenes = m_engine.Scenes();
  SceneObject* hero = scenes.FindObject("Hero");
  SceneObject* bombee = scenes.FindObject("Bombee A");
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(bombee, nullptr);
  EXPECT_EQ(hero->Layer(), 20);
  EXPECT_EQ(hero->Tag(), "Room");
  EXPECT_EQ(hero->GetTransform().Position(), (Vec3{1, 2, 0}));
  EXPECT_NEAR(hero->GetTransform().EulerAngles().z, 90.0f, 1e-4f);
  EXPECT_EQ(hero->GetTransform().LocalScale(), (Vec3{-1, 1, 1}));

  const Mover* mover = hero->GetComponent<Mover>();
  ASSERT_NE(mover, nullptr);
  EXPECT_EQ(mover->m_target.Get(), bombee->FindChild("Art/Body"));   // {"ref": 7, "path": "Art/Body"}
  EXPECT_EQ(mover->m_health.Get(), bombee->GetComponent<Health>());  // first Health of object 7
  EXPECT_EQ(mover->m_hittable.Get(),                                  // an interface: its first implementer
            static_cast<test::IHittable*>(bombee->FindChild("Art/Body")->GetComponent<HitBox>()));
  EXPECT_EQ(mover->m_facing, test::Facing::Right);
  EXPECT_EQ(mover->m_text.Path(), "resources/Tables/credits.txt");
  // Same pointer as the load by path: the field went through the engine's shared cache.
  EXPECT_EQ(mover->m_text.Get(), Resources::LoadText("Tables/credits").Get());
  ASSERT_TRUE(mover->m_spawn);
  EXPECT_EQ(mover->m_spawn->Root()->Name(), "Sleeper");
  ASSERT_EQ(mover->m_waypoints.size(), 2u);
  // A null entry keeps its place in the list, so later indexes do not shift.
  EXPECT_EQ(mover->m_waypoints[1], nullptr);
  SceneObject* waypoint = mover->m_waypoints[0].Get();
  ASSERT_NE(waypoint, nullptr);   // an inactive object: found by reference, not by search
  EXPECT_EQ(waypoint->Name(), "Waypoint");
  EXPECT_FALSE(waypoint->ActiveSelf());

  // The instance: the template's tree and fields, its own name and pose, one override, one extra child.
  EXPECT_EQ(bombee->GetTransform().Position(), (Vec3{5, 0, 0}));
  EXPECT_EQ(bombee->Layer(), 23);
  // Two children come from the template, and the one added by the scene file follows them.
  ASSERT_EQ(bombee->GetTransform().ChildCount(), 3u);
  EXPECT_EQ(bombee->GetTransform().Child(2).Object().Name(), "Extra");
  // The template's own reference leads to the Body of this instance, not to the one in the
  // template's tree.
  EXPECT_EQ(bombee->GetComponent<Mover>()->m_target.Get(), bombee->FindChild("Art/Body"));
  const Mover* movement = bombee->FindChild("Movement")->GetComponent<Mover>();
  EXPECT_EQ(movement->m_speed, 9.0f);             // overridden
  EXPECT_EQ(movement->m_target.Get(), hero);      // an override's reference names this file's ids
  EXPECT_FALSE(movement->IsEnabled());            // the template's flag stays

  // The list is compared as a whole. Awake and OnEnable run object by object, and Start follows
  // after the last Awake. The Mover on Movement is disabled and adds no line.
  EXPECT_EQ(m_hooks.Entries(), (std::vector<std::string>{"Awake Mover Hero", "OnEnable Mover Hero",
                                                         "Awake Mover Bombee A", "OnEnable Mover Bombee A",
                                                         "Awake Health Bombee A", "Awake Health Keeper",
                                                         "Start Mover Hero", "Start Mover Bombee A"}));

  // "persistent": true keeps Keeper through the next load; the rest goes.
  const Ref<SceneObject> keeper(scenes.FindObject("Keeper"));
  ASSERT_TRUE(keeper);
  EXPECT_TRUE(keeper->IsPersistent());
  EXPECT_EQ(keeper->Layer(), 10);   // "_terrain", by the project's layer names
  scenes.LoadScene("empty");
  // One frame for the load to take effect at its end and one for the new scene to wake.
  Step(2);
  EXPECT_TRUE(keeper);
  EXPECT_EQ(scenes.FindObject("Hero"), nullptr);
  // The assets only the old scene held are freed by the load.
  EXPECT_TRUE(Resources::LoadedOf<TextAsset>().empty());
  EXPECT_TRUE(Resources::LoadedOf<TemplateAsset>().empty());
}

TEST_F(SceneFileTest, MalformedScenesReportFileAndKeyAndKeepWhatIsSound) {
  struct Case {
    const char* name;
    const char* json;
    LogLevel level;
    const char* line;   // after "data/scenes/title.json: "
    std::size_t roots;  // objects still built
  };
  // Each text holds one mistake, so one line is expected. Key paths count from 0: in the wrong
  // field value case two empty objects stand before the faulty one, which gives
  // objects[2].components[0].fields.m_speed. An entry that is no object builds nothing, so a list
  // of one object and the number 5 leaves one root, while a bad member or reference still leaves
  // its object, and the duplicate id case keeps both.
  const Case cases[] = {
      {"not an object", "[1]", LogLevel::Error, R"(expected an object {"objects": [...]}, got [1])", 0},
      {"objects not a list", R"({"objects": 3})", LogLevel::Error, "objects: expected a list of objects, got 3", 0},
      {"object not an object", R"({"objects": [{"name": "A"}, 5]})", LogLevel::Error,
       "objects[1]: expected an object, got 5", 1},
      {"wrong field value", R"({"objects": [{}, {}, {"components": [{"type": "Mover", "fields": {"m_speed": "fast"}}]}]})",
       LogLevel::Error, R"(objects[2].components[0].fields.m_speed: expected a number, got "fast")", 3},
      {"unknown component type", R"({"objects": [{"components": [{"type": "Nope"}, {"type": "Health"}]}]})",
       LogLevel::Error, R"(objects[0].components[0].type: unknown component type "Nope"; component skipped)", 1},
      {"component without type", R"({"objects": [{"components": [{"fields": {}}]}]})", LogLevel::Error,
       "objects[0].components[0].type: expected a component type name, got nothing; component skipped", 1},
      {"unknown field", R"({"objects": [{"components": [{"type": "Health", "fields": {"m_bogus": 1}}]}]})",
       LogLevel::Warning, "objects[0].components[0].fields.m_bogus: unknown field; ignored", 1},
      {"unknown member", R"({"objects": [{"colour": 1}]})", LogLevel::Warning, "objects[0].colour: unknown member; ignored", 1},
      {"no such id", R"({"objects": [{"components": [{"type": "Mover", "fields": {"m_target": {"ref": 9}}}]}]})",
       LogLevel::Error, "objects[0].components[0].fields.m_target: unresolved reference: no object with id 9", 1},
      {"no such path",
       R"({"objects": [{"id": 1, "components": [{"type": "Mover", "fields": {"m_target": {"ref": 1, "path": "Art/Nope"}}}]}]})",
       LogLevel::Error,
       R"(objects[0].components[0].fields.m_target: unresolved reference: no object at path "Art/Nope" below id 1)", 1},
      {"no such component",
       R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Mover", "fields": {"m_health": {"ref": 1}}}]}]})",
       LogLevel::Error, "objects[0].components[0].fields.m_health: unresolved reference: object 'A' has no Health", 1},
      {"named component of another class",
       R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "HitBox"}, {"type": "Mover", "fields": {"m_health": {"ref": 1, "component": "HitBox"}}}]}]})",
       LogLevel::Error,
       "objects[0].components[1].fields.m_health: unresolved reference: object 'A' has no HitBox that is a Health", 1},
      {"malformed reference", R"({"objects": [{"components": [{"type": "Mover", "fields": {"m_target": 1}}]}]})",
       LogLevel::Error,
       R"(objects[0].components[0].fields.m_target: expected null or {"ref": id} (with optional "path" and "component"), got 1)", 1},
      {"duplicate id", R"({"objects": [{"id": 1}, {"id": 1}]})", LogLevel::Error,
       "objects[1].id: id 1 is used twice in this file; the first keeps it", 2},
      {"bad layer", R"({"objects": [{"layer": 40}]})", LogLevel::Error,
       "objects[0].layer: expected a layer number 0-31 or a layer name, got 40", 1},
      {"bad position", R"({"objects": [{"transform": {"position": [1, 2]}}]})", LogLevel::Error,
       "objects[0].transform.position: expected [x, y, z], got [1,2]", 1},
      {"bad child", R"({"objects": [{"children": [{"children": [true]}]}]})", LogLevel::Error,
       "objects[0].children[0].children[0]: expected an object, got true", 1},
      {"missing template", R"({"objects": [{"template": "templates/nope.json", "children": [{}]}]})", LogLevel::Error,
       R"(objects[0].template: unresolved reference: no asset file "templates/nope.json")", 1},
      {"override of a missing child",
       R"({"objects": [{"template": "templates/enemies/Bombee.json", "overrides": [{"path": "Nope", "component": "Mover"}]}]})",
       LogLevel::Error, R"(objects[0].overrides[0].path: no object "Nope" in this template instance; override skipped)", 1},
      {"override of a missing component",
       R"({"objects": [{"template": "templates/enemies/Bombee.json", "overrides": [{"component": "HitBox", "fields": {}}]}]})",
       LogLevel::Error, "objects[0].overrides[0].component: 'Bombee' has no HitBox; override skipped", 1},
      {"unknown field in an override",
       R"({"objects": [{"template": "templates/enemies/Bombee.json", "overrides": [{"path": "Art/Body", "component": "HitBox", "fields": {"m_hits": 1}}]}]})",
       LogLevel::Warning, "objects[0].overrides[0].fields.m_hits: unknown field; ignored", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so the lines of earlier cases do not count.
    test::LogCapture log;
    const std::vector<SceneObject*> roots = ReadScene(c.json);
    ASSERT_EQ(log.Entries().size(), 1u) << log.Entries().back().text;
    EXPECT_EQ(log.Entries()[0].level, c.level);
    EXPECT_EQ(log.Entries()[0].text, std::string("data/scenes/title.json: ") + c.line);
    // The count shows that the reader went on after the error; even a template that does not exist
    // leaves an object in its place.
    EXPECT_EQ(roots.size(), c.roots);
  }
}

TEST_F(SceneFileTest, InvalidOrMissingFilesBuildNothing) {
  test::LogCapture log;
  bool ok = true;
  // The third line of this text is two spaces and {"name": }, and the closing brace stands where a
  // value should. Before it come 2 spaces, 1 brace, 6 characters for the quoted name, a colon and
  // a space, 11 in all, so the error is at column 12.
  EXPECT_TRUE(ReadScene("{\"objects\": [\n  {\"name\": \"A\"},\n  {\"name\": }\n]}", &ok).empty());
  EXPECT_FALSE(ok);
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Texts(LogLevel::Error)[0].starts_with("data/scenes/title.json: invalid JSON at line 3, column 12: "))
      << log.Texts(LogLevel::Error)[0];

  // The invalid JSON error has to go, as the same capture is used for the file that does not
  // exist.
  log.Clear();
  Scene& scene = m_engine.Scenes().NewScene("gone", -1);
  // Scratch creates the folder, so the file alone is absent.
  EXPECT_FALSE(ReadSceneFile(m_engine, scene, Scratch("none") / "gone.json", "data/scenes/gone.json"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "data/scenes/gone.json: no such file; the scene opens empty"));
}

TEST_F(SceneFileTest, MalformedAssetAndTemplateFilesReportFileAndKey) {
  class LevelTable final : public DataAsset {
  public:
    struct Row {
      int m_villagers = 0;
      void Fields(FieldSink& f) { f.Add("m_villagers", m_villagers); }
    };
    std::vector<Row> m_levels;
    void Fields(FieldSink& f) { f.Add("m_levels", m_levels); }
  };
  // The name has to match the "type" value in the files below; that is how the reader picks the
  // class.
  Registry().AddDataAsset<LevelTable>("LevelTable");
  struct Case {
    const char* name;
    const char* file;
    const char* json;
    const char* error;   // the whole line
    bool loads;          // something usable still comes out
  };
  // loads tells two kinds of fault apart. Without a known type or a root object there is nothing
  // to build, so the reference is null; a bad field is reported and the asset still comes out.
  const Case cases[] = {
      {"unknown type", "assets/a.json", R"({"type": "Nope"})", R"(data/assets/a.json: type: unknown data asset type "Nope")", false},
      {"no type", "assets/b.json", R"({"fields": {}})",
       "data/assets/b.json: type: expected the name of a registered data asset type, got nothing", false},
      {"fields not an object", "assets/c.json", R"({"type": "LevelTable", "fields": 3})",
       "data/assets/c.json: fields: expected an object, got 3", true},
      {"wrong field value", "assets/d.json", R"({"type": "LevelTable", "fields": {"m_levels": [{"m_villagers": "three"}]}})",
       R"(data/assets/d.json: fields.m_levels[0].m_villagers: expected an integer, got "three")", true},
      {"template without its root", "templates/e.json", R"({"objects": []})",
       R"(data/templates/e.json: expected {"object": { ... }} with the template's root, got {"objects":[]})", false},
      {"template with a bad component", "templates/f.json", R"({"object": {"components": [{"type": "Health", "fields": {"m_max": []}}]}})",
       "data/templates/f.json: object.components[0].fields.m_max: expected an integer, got []", true},
  };
  const std::filesystem::path root = Scratch("content");
  ResourceCache cache(root);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText(root / c.file, c.json);
    test::LogCapture log;
    const bool isTemplate = std::string(c.file).starts_with("templates/");
    // The two references have different types, so each is turned into bool before the conditional
    // picks one.
    const bool loaded = isTemplate ? bool(cache.LoadFile<TemplateAsset>(c.file)) : bool(cache.LoadFile<LevelTable>(c.file));
    EXPECT_EQ(loaded, c.loads);
    ASSERT_EQ(log.Count(LogLevel::Error), 1) << log.Entries().back().text;
    // The whole line is compared: data/ in front of the path, then the key path from the top of
    // the file, such as object.components[0] for a template.
    EXPECT_EQ(log.Texts(LogLevel::Error)[0], c.error);
  }
}

TEST_F(SceneFileTest, ATemplateThatContainsItselfIsRefused) {
  const std::filesystem::path root = Scratch("cycle");
  // The file's one child is an instance of the file itself, the shortest cycle there is.
  WriteText(root / "templates/loop.json", R"({"object": {"name": "Loop", "children": [{"template": "templates/loop.json"}]}})");
  ResourceCache cache(root);
  test::LogCapture log;
  // The outer file loads once; the instance of itself inside becomes an empty placeholder.
  const AssetRef<TemplateAsset> loop = cache.LoadFile<TemplateAsset>("templates/loop.json");
  ASSERT_TRUE(loop);
  ASSERT_EQ(loop->Root()->GetTransform().ChildCount(), 1u);
  // No children here means the inner instance was not expanded again.
  EXPECT_EQ(loop->Root()->GetTransform().Child(0).ChildCount(), 0u);
  // Two errors in this order: the inner load refuses first, then the member that asked for it
  // reports the unresolved reference.
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{
                "data/templates/loop.json: contains itself (through nested templates or asset fields); not loaded",
                R"(data/templates/loop.json: object.children[0].template: unresolved reference: "templates/loop.json" could not be loaded)"}));
}

TEST_F(SceneFileTest, WriterRoundTripsAScene) {
  test::LogCapture log;
  Scene& scene = m_engine.Scenes().NewScene("arena", -1);
  ASSERT_TRUE(ReadSceneFile(m_engine, scene, std::string(QUIB_TEST_FIXTURES) + "/content/scenes/arena.json",
                            "data/scenes/arena.json"));
  // A vector of SceneObject pointers does not convert to a vector of const ones, so the list is
  // copied element by element.
  const auto constRoots = [](const std::vector<SceneObject*>& r) { return std::vector<const SceneObject*>(r.begin(), r.end()); };
  const nlohmann::json written = WriteSceneFile(constRoots(scene.Roots()));

  bool ok = false;
  // dump(2) indents by two spaces; the layout makes no difference to the comparison below, which
  // is between JSON values.
  const std::vector<SceneObject*> again = ReadScene(written.dump(2), &ok);
  ASSERT_TRUE(ok);
  // Written again, the copy must give equal JSON, so the writer has to produce the same result for
  // the same objects each time.
  EXPECT_EQ(WriteSceneFile(constRoots(again)), written);
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;

  // The copy read back has the same references, by identity within its own objects.
  ASSERT_EQ(again.size(), 4u);
  // again[0] is Hero, again[1] Waypoint and again[2] Bombee A, so the references must lead into
  // the copy and not back to the scene read first.
  const Mover* mover = again[0]->GetComponent<Mover>();
  EXPECT_EQ(mover->m_target.Get(), again[2]->FindChild("Art/Body"));
  EXPECT_EQ(mover->m_health.Get(), again[2]->GetComponent<Health>());
  EXPECT_EQ(mover->m_waypoints[0].Get(), again[1]);
  // The value from the instance's override survived the writing, not just what the template gives.
  EXPECT_EQ(again[2]->FindChild("Movement")->GetComponent<Mover>()->m_speed, 9.0f);
}

}  // namespace
}  // namespace engine
