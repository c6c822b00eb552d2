// The shipped achievements: the 20 assets the boot scene's manager lists, and the page template whose
// tiles must carry exactly those ids (a misnamed tile would never show), five to a page, each page's
// buttons opening its neighbours.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/achievements/achievements_control.h"
#include "economy/achievements/c_achievement.h"
#include "economy/register_economy_types.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/register_core_types.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/register_render_types.h"
#include "engine/text/register_text_types.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/register_ui_types.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/fixture_files.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

// Loads the shipped achievement assets and the achievements page from the content directory and
// checks that the two agree. The constructor points the engine at that directory and registers the
// component types, so both are in place before a test loads its JSON. Assets() sorts the files
// into 20 slots by m_Index. One test checks the fields in those slots; the other takes the same
// table as the expected order of the page's tiles, then runs a frame and clicks through the pages.
class AchievementsContentTest : public engine::test::EngineTest {
protected:
  AchievementsContentTest() {
    m_engine.App().GetState().contentPath = QUIB_CONTENT_DIR_DEFAULT;
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterCoreTypes(registry);
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterRenderTypes(registry);
    engine::RegisterTextTypes(registry);
    engine::RegisterUiTypes(registry);
    RegisterEconomyTypes(registry);
  }

  /// The shipped assets by their index.
  std::vector<engine::AssetRef<CAchievement>> Assets() {
    // The slots start as null references, so an index that no file claims stays null and the
    // caller can detect it.
    std::vector<engine::AssetRef<CAchievement>> assets(20);
    for (const auto& file : engine::test::FilesIn(std::string(QUIB_CONTENT_DIR_DEFAULT) + "/assets/achievements")) {
      auto asset = engine::ResourceCache::Current()->LoadFile<CAchievement>("assets/achievements/" +
                                                                           file.filename().string());
      EXPECT_TRUE(asset) << file;
      // The range check guards the write into the 20 slots: a file with index 20 is skipped here
      // without a failure. Two files with one index share a slot and the later one wins, so among
      // 20 files a duplicate shows up as a null slot elsewhere.
      if (asset && asset->m_Index >= 0 && asset->m_Index < 20) assets[std::size_t(asset->m_Index)] = asset;
    }
    return assets;
  }
};

TEST_F(AchievementsContentTest, TwentyAssetsWithDistinctIdsAndIndicesScoreTwentyFiveEachWithTheirPlatformIds) {
  engine::test::LogCapture log;
  std::set<std::string> ids;
  for (const engine::AssetRef<CAchievement>& asset : Assets()) {
    // Has to be an ASSERT, since the lines below dereference the asset.
    ASSERT_TRUE(asset) << "an index from 0 to 19 is missing";
    SCOPED_TRACE(asset->m_AchievementId);
    ids.insert(asset->m_AchievementId);
    EXPECT_EQ(asset->m_Score, 25);
    EXPECT_EQ(asset->m_SpriteName, "trophy");
    EXPECT_FALSE(asset->m_TitleText.empty());
    EXPECT_FALSE(asset->m_DisplayText.empty());
    std::string lower = asset->m_AchievementId;
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold,
    // hence the cast.
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    // The platform id and the file name both derive from the id: ACH_ITEM_PURCHASE needs
    // ach_item_purchase and assets/achievements/ach_item_purchase.json.
    EXPECT_EQ(asset->m_AndroidAchievementId, lower);
    EXPECT_EQ(asset.Path(), "assets/achievements/" + lower + ".json");
  }
  // Duplicates collapse in the set, so two assets sharing an id would leave 19.
  EXPECT_EQ(ids.size(), 20u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AchievementsContentTest, ThePageHoldsOneHiddenTilePerAchievementFiveToAPageInIndexOrder) {
  engine::test::LogCapture log;
  const auto page = engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/menus/achievements_page.json");
  engine::SceneObject* root = engine::Instantiate(page);
  ASSERT_NE(root, nullptr);
  AchievementsControl* control = root->GetComponent<AchievementsControl>();
  ASSERT_NE(control, nullptr);
  ASSERT_EQ(control->pages.size(), 4u);
  ASSERT_EQ(control->achievements.size(), 20u);
  const std::vector<engine::AssetRef<CAchievement>> assets = Assets();
  for (std::size_t k = 0; k < 20; ++k) {
    engine::SceneObject* tile = control->achievements[k].Get();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->Name(), assets[k]->m_AchievementId);
    EXPECT_FALSE(tile->ActiveSelf()) << tile->Name();
    // Integer division picks the page: tiles 0 to 4 belong to page 0, and tile 7 to page 1.
    EXPECT_TRUE(tile->GetTransform().IsChildOf(control->pages[k / 5].Get()->GetTransform())) << tile->Name();
  }
  // The first frame fills in the status text and leaves the first page as the open one; no tile
  // counts, as nothing has been achieved.
  Step();
  EXPECT_EQ(control->statusText.Get()->text(), "0 of 20 Achievements (0 pts)");
  EXPECT_TRUE(control->pages[0].Get()->ActiveSelf());
  EXPECT_FALSE(control->pages[1].Get()->ActiveSelf());
  // Each page's Next opens the page after it.
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    engine::SceneObject* next = control->pages[std::size_t(p)].Get()->GetTransform().Find("Next") != nullptr
                                    ? &control->pages[std::size_t(p)].Get()->GetTransform().Find("Next")->Object()
                                    : nullptr;
    ASSERT_NE(next, nullptr);
    // Runs the click handler directly, without input. The clicks build on one another: page 0's
    // button leads to page 1, whose own button is clicked next.
    next->GetComponent<engine::ui::Button>()->onClick.Execute();
    EXPECT_EQ(control->currentPage, p + 1);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace game
