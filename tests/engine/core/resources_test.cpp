// Resources: typed loads by resource path, the missing-path warning, one cache shared by load paths and
// asset fields, unloading, and data assets read through their registered class.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/reflect/json_field_reader.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resources.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

// Drives a ResourceCache over the fixture content folder and checks which file a load picks, what
// is logged when it fails and when entries are freed. Load takes a resource path without extension
// and tries the extensions of the asked type, while LoadFile takes the path with its extension;
// both end in the same cache entry. A data asset becomes the class registered under its type name,
// and its AssetRef fields load through that cache too. The last test goes through the static
// Resources calls and the engine's own cache.
const std::string CONTENT = std::string(QUIB_TEST_FIXTURES) + "/content";

struct LevelRow {
  std::string m_id;
  int m_villagers = 0;
  void Fields(FieldSink& f) {
    f.Add("m_id", m_id);
    f.Add("m_villagers", m_villagers);
  }
};

class LevelTable final : public DataAsset {
public:
  std::vector<LevelRow> m_levels;
  // Holding this reference keeps credits.txt in use for as long as the table itself is alive,
  // which the unload test relies on.
  AssetRef<TextAsset> m_credits;
  void Fields(FieldSink& f) {
    f.Add("m_levels", m_levels);
    f.Add("m_credits", m_credits);
  }
};

// Not registered anywhere; asking for it shows how a file of another class is refused.
class OtherTable final : public DataAsset {};

class ResourceCacheTest : public ::testing::Test {
protected:
  ResourceCacheTest() : m_cache(CONTENT) {
    m_registry.AddDataAsset<LevelTable>("LevelTable");
    m_cache.SetRegistry(&m_registry);
  }
  // Declared before m_cache, so it is built first and destroyed last, and the pointer handed to
  // the cache stays valid for the cache's whole life.
  TypeRegistry m_registry;
  ResourceCache m_cache;
};

TEST_F(ResourceCacheTest, TypedLoadsTryEachExtensionInOrder) {
  test::LogCapture log;
  const AssetRef<TextAsset> table = m_cache.Load<TextAsset>("Tables/levels");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->Path(), "resources/Tables/levels.json");   // .json comes before the .txt twin
  EXPECT_EQ(table->Name(), "levels");
  EXPECT_EQ(table->Text(), "{\"1\": {\"attack\": 2}}\n");
  // There is no credits.json, so the search goes on from .json to .txt.
  EXPECT_EQ(m_cache.Load<TextAsset>("Tables/credits")->Path(), "resources/Tables/credits.txt");

  const AssetRef<SoundClipAsset> clip = m_cache.Load<SoundClipAsset>("Audio/Jump");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "Jump");
  EXPECT_EQ(std::string(clip->Bytes().begin(), clip->Bytes().end()), "RIFF0000WAVEfmt ");
  const AssetRef<TextureAsset> logo = m_cache.Load<TextureAsset>("Art/Logo");
  ASSERT_TRUE(logo);
  EXPECT_EQ(logo->Bytes().size(), 8u);
  // The message after << is evaluated when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
}

TEST_F(ResourceCacheTest, MissingPathsWarnWithPathAndTypeAndGiveNull) {
  struct Case {
    const char* path;
    const char* warning;
  };
  const Case cases[] = {
      {"Tables/missing",
       "Resources.Load<TextAsset>: nothing at 'Tables/missing' in data/resources (tried .json, .txt, .bytes, .csv, .xml)"},
      {"tables/levels",   // case-sensitive
       "Resources.Load<TextAsset>: nothing at 'tables/levels' in data/resources (tried .json, .txt, .bytes, .csv, .xml)"},
      {"../assets/levels", "Resources.Load<TextAsset>: '../assets/levels' is not a resource path; nothing loaded"},
      {"", "Resources.Load<TextAsset>: '' is not a resource path; nothing loaded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    test::LogCapture log;
    EXPECT_FALSE(m_cache.Load<TextAsset>(c.path));
    // The whole list is compared, so a second warning would fail the case as well.
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{c.warning});
  }
  test::LogCapture log;
  EXPECT_FALSE(m_cache.Load<SoundClipAsset>("Tables/levels"));   // a clip tries only sound extensions
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "Resources.Load<SoundClipAsset>: nothing at 'Tables/levels'"));
}

TEST_F(ResourceCacheTest, LoadPathsAndFieldReferencesShareOneEntry) {
  const AssetRef<TextAsset> byPath = m_cache.Load<TextAsset>("Tables/credits");
  const AssetRef<TextAsset> byFile = m_cache.LoadFile<TextAsset>("resources/Tables/credits.txt");
  EXPECT_EQ(byPath.Get(), byFile.Get());
  // The ./ part is dropped before the lookup, so it does not make a second entry.
  EXPECT_EQ(m_cache.Load<TextAsset>("Tables/./credits").Get(), byPath.Get());

  const AssetRef<LevelTable> table = m_cache.LoadFile<LevelTable>("assets/levels.json");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->m_credits.Get(), byPath.Get());   // the asset field went through the same cache
  // Two entries in all: assets/levels.json and credits.txt, the latter reached by path, by file
  // name and by the table's field.
  EXPECT_EQ(m_cache.Count(), 2u);
}

TEST_F(ResourceCacheTest, DataAssetsReadTheirRegisteredClass) {
  test::LogCapture log;
  const AssetRef<LevelTable> table = m_cache.LoadFile<LevelTable>("assets/levels.json");
  ASSERT_TRUE(table);
  ASSERT_EQ(table->m_levels.size(), 2u);
  EXPECT_EQ(table->m_levels[0].m_id, "forest_1_1");
  EXPECT_EQ(table->m_levels[0].m_villagers, 3);
  EXPECT_EQ(table->m_levels[1].m_villagers, 0);
  EXPECT_EQ(table->Name(), "levels");
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;

  // The same file asked for as another data asset class is refused, naming both.
  EXPECT_FALSE(m_cache.LoadFile<OtherTable>("assets/levels.json"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "Resources: 'assets/levels.json' is a LevelTable, not a OtherTable"));
}

TEST_F(ResourceCacheTest, TextAssetsReadAsRecordsNameTheirFile) {
  struct Stats {
    int attack = 0;
    void Fields(FieldSink& f) { f.Add("attack", attack); }
  };
  struct Level {
    Stats m_first;
    void Fields(FieldSink& f) { f.Add("1", m_first); }
  };
  const AssetRef<TextAsset> table = m_cache.Load<TextAsset>("Tables/levels");
  ASSERT_TRUE(table);
  Level level;
  // SourceName gives the reader the file's name to put in front of its errors, as the second half
  // of the test checks.
  ASSERT_TRUE(ReadRecordJson(table->Text(), level, table->SourceName()));
  EXPECT_EQ(level.m_first.attack, 2);

  test::LogCapture log;
  struct Wrong {
    std::string m_first;
    void Fields(FieldSink& f) { f.Add("1", m_first); }
  } wrong;
  ReadRecordJson(table->Text(), wrong, table->SourceName());
  EXPECT_TRUE(log.Has(LogLevel::Error, R"(data/resources/Tables/levels.json: 1: expected a string, got {"attack":2})"));
}

TEST_F(ResourceCacheTest, UnloadUnusedFreesWhatNobodyHolds) {
  AssetRef<TextAsset> held = m_cache.Load<TextAsset>("Tables/levels");
  m_cache.Load<SoundClipAsset>("Audio/Jump");           // dropped at once
  m_cache.LoadFile<LevelTable>("assets/levels.json");   // holds credits.txt through its field
  // Tables/levels.json, Jump, assets/levels.json and the credits.txt that table refers to: being
  // unused does not remove an entry before UnloadUnused runs.
  ASSERT_EQ(m_cache.Count(), 4u);
  EXPECT_EQ(m_cache.LoadedOf<SoundClipAsset>().size(), 1u);
  EXPECT_EQ(m_cache.LoadedOf<TextAsset>().size(), 2u);

  // Credits becomes unused after the table is freed, so a single look at what was unused at the
  // start would free two entries, not three.
  EXPECT_EQ(m_cache.UnloadUnused(), 3);   // the clip, the table and then the credits the table held
  EXPECT_EQ(m_cache.Count(), 1u);
  EXPECT_EQ(m_cache.Load<TextAsset>("Tables/levels").Get(), held.Get());

  // Unload drops the entry at once; the holder keeps its copy and the next load reads the file again.
  const TextAsset* before = held.Get();
  EXPECT_TRUE(m_cache.Unload(*held));
  EXPECT_FALSE(m_cache.Unload(*held));
  EXPECT_EQ(held->Text(), "{\"1\": {\"attack\": 2}}\n");
  // held still owns the old asset, so the new one cannot reuse its address and comparing the
  // pointers is meaningful.
  EXPECT_NE(m_cache.Load<TextAsset>("Tables/levels").Get(), before);
}

TEST_F(ResourceCacheTest, AssetFieldErrorsNameFileAndKey) {
  struct Row {
    AssetRef<TextAsset> m_text;
    AssetRef<LevelTable> m_table;
    void Fields(FieldSink& f) {
      f.Add("m_text", m_text);
      f.Add("m_table", m_table);
    }
  };
  struct Case {
    const char* json;
    const char* error;
  };
  // The cases fail at different points: the file does not exist, the value is no path, the path
  // leaves data/, or the file exists but does not load as the asked class.
  const Case cases[] = {
      {R"({"m_text": "resources/Tables/nope.txt"})", R"(m_text: unresolved reference: no asset file "resources/Tables/nope.txt")"},
      {R"({"m_text": 3})", R"(m_text: expected an asset path inside data/ (or null), got 3)"},
      {R"({"m_text": "../outside.txt"})", R"(m_text: expected an asset path inside data/ (or null), got "../outside.txt")"},
      {R"({"m_table": "resources/Tables/levels.json"})",
       R"(m_table: unresolved reference: "resources/Tables/levels.json" could not be loaded)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    test::LogCapture log;
    Row row;
    // The file name is just a label for messages; the record itself comes from c.json.
    FieldReadContext ctx("data/scenes/shop.json", &m_registry, &m_cache);
    ReadRecord(nlohmann::json::parse(c.json), row, ctx);
    EXPECT_TRUE(log.Has(LogLevel::Error, std::string("data/scenes/shop.json: ") + c.error))
        << (log.Entries().empty() ? "" : log.Entries().back().text);
    // A rejected value leaves the reference null, and the field the JSON does not mention keeps
    // its null default.
    EXPECT_FALSE(row.m_text);
    EXPECT_FALSE(row.m_table);
  }
}

class ResourcesOfEngine : public test::EngineTest {};

TEST_F(ResourcesOfEngine, StaticLoadsUseTheEngineCacheAndSceneLoadsFreeUnused) {
  // Set before the first static load, so the engine's cache finds the fixture files.
  m_engine.App().GetState().contentPath = CONTENT;
  const AssetRef<TextAsset> kept = Resources::LoadText("Tables/levels");
  ASSERT_TRUE(kept);
  Resources::Load<SoundClipAsset>("Audio/Jump");
  EXPECT_EQ(Resources::LoadedOf<SoundClipAsset>().size(), 1u);

  m_engine.Scenes().SetBuildList({"a", "b"});
  // A builder that creates nothing and reports success lets the loads finish without scene files.
  m_engine.Scenes().SetBuilder([](Scene&, const std::string&, int) { return true; });
  m_engine.Scenes().SetUnloadUnusedResourcesOnLoad(false);
  m_engine.Scenes().LoadScene(0);
  Step();
  EXPECT_EQ(Resources::LoadedOf<SoundClipAsset>().size(), 1u);   // this load asked to keep them

  m_engine.Scenes().SetUnloadUnusedResourcesOnLoad(true);
  m_engine.Scenes().LoadScene(1);
  Step();
  // No reference to the clip was kept, so this load frees it, while kept still holds the text
  // asset.
  EXPECT_TRUE(Resources::LoadedOf<SoundClipAsset>().empty());
  EXPECT_EQ(Resources::LoadedOf<TextAsset>().size(), 1u);
}

}  // namespace
}  // namespace engine
