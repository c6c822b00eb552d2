// The hearts row: how health fills the hearts, the low-health pulse, hearts added and taken away (and
// what a new heart shows), waiting for the unpause before a new heart pops in, and a hero that goes away.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/app/application.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/render/animator.h"
#include "engine/render/register_render_types.h"
#include "engine/ui/grid.h"
#include "engine/ui/register_ui_types.h"
#include "engine/ui/tweener_kinds.h"
#include "framework/events/event_bus.h"
#include "framework/events/pause_event.h"
#include "menus/hud/life_models.h"
#include "menus/hud/life_presenter.h"
#include "menus/hud/life_view.h"
#include "menus/register_menus_types.h"
#include "tests/menus/hud/hud_fakes.h"
#include "tests/presentation/audio/audio_test_fixture.h"
#include "tests/support/log_capture.h"
#include "world/gameplay_manager.h"

namespace game {
namespace {

using test::FakeHero;
using test::FakeLifeModel;

class LifePresenterTest : public test::AudioTest {
protected:
  void SetUp() override {
    AudioTest::SetUp();
    MakeManager();
    m_engine.App().GetState().contentPath =
        (std::filesystem::path(QUIB_TESTS_DIR) / "menus" / "hud" / "content").string();
    engine::RegisterRenderTypes(m_registry);
    engine::RegisterUiTypes(m_registry);
    RegisterMenusTypes(m_registry);
    engine::TypeRegistry::SetCurrent(&m_registry);
    engine::SceneObject& gameplay = m_engine.CreateObjectAsleep("GameplayManager");
    gameplay.AddComponent<GameplayManager>();
    m_engine.WakeTree(gameplay);
    engine::SceneObject& row = engine::SceneObject::Create("Hearts");
    m_grid = &engine::SceneObject::Create("Grid", &row).AddComponent<engine::ui::Grid>();
    LifeView& view = row.AddComponent<LifeView>();
    view.m_hudHeartTemplate = engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/heart.json");
    view.m_heartGrid = engine::Ref<engine::ui::Grid>(*m_grid);
    m_hearts = &row.AddComponent<LifePresenter>();
    m_hearts->m_newHeartSfx = MakeClip(0.1f, "pop");
    Step();
  }
  void TearDown() override {
    engine::TypeRegistry::SetCurrent(nullptr);
    AudioTest::TearDown();
  }

  /// The fill of each heart: "1 1 0.5".
  std::string Fills() const {
    std::string out;
    for (LifeHeart* heart : m_hearts->hudHearts()) {
      const float pct = heart->pctFilled();
      out += (out.empty() ? "" : " ") + std::string(pct == 1.0f ? "1" : pct == 0.5f ? "0.5" : pct == 0.0f ? "0" : "?");
    }
    return out;
  }
  int LowHealth() const {
    return m_hearts->hudHearts().front()->Object().GetComponent<engine::Animator>()->GetInteger("lowHealth");
  }
  static void Pause(bool paused) { EventBus::instance().Raise(PauseEvent(paused, false, "ItemShopMenu")); }

  engine::TypeRegistry m_registry;
  engine::ui::Grid* m_grid = nullptr;
  LifePresenter* m_hearts = nullptr;
};

TEST_F(LifePresenterTest, HealthFillsTheHeartsInOrder) {
  struct Case {
    float current, max;
    const char* fills;
    int lowHealth;
  };
  const Case cases[] = {
      {2.5f, 3, "1 1 0.5", 0}, {2.3f, 3, "1 1 0", 0}, {0.0f, 3, "0 0 0", 0}, {1.0f, 3, "1 0 0", 1},
      {1.5f, 3, "1 0.5 0", 0}, {0.5f, 3, "0.5 0 0", 1}, {3.0f, 3.5f, "1 1 1 0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.current) + " of " + std::to_string(c.max));
    auto model = std::make_shared<FakeLifeModel>();
    model->current = c.current;
    model->max = c.max;
    m_hearts->GoWith(model.get());
    EXPECT_EQ(Fills(), c.fills);
    EXPECT_EQ(LowHealth(), c.lowHealth);
    m_hearts->Unbind();
  }
}

// Later changes through the model: health alone, the maximum falling (the last heart goes at once) and
// rising without healing (the new heart holds nothing).
TEST_F(LifePresenterTest, TheRowFollowsTheModel) {
  auto model = std::make_shared<FakeLifeModel>();
  model->current = 3;
  model->max = 4;
  m_hearts->GoWith(model.get());
  ASSERT_EQ(Fills(), "1 1 1 0");
  LifeHeart* last = m_hearts->hudHearts().back();
  const engine::Ref<engine::SceneObject> lastObject(last->Object());

  model->Set(2.5f, 4);
  EXPECT_EQ(Fills(), "1 1 0.5 0");
  model->Set(2.5f, 3);
  EXPECT_EQ(Fills(), "1 1 0.5");
  Step();
  EXPECT_FALSE(lastObject.IsAlive());
  model->Set(3, 3);
  const std::size_t voices = engine::Audio::Voices().size();
  model->Set(3, 4);   // a heart piece: the maximum grows, the health stays
  EXPECT_EQ(Fills(), "1 1 1 0");
  EXPECT_EQ(engine::Audio::Voices().size(), voices + 1) << "the new heart pops in with its sound";
  EXPECT_LT(m_hearts->hudHearts().back()->GetTransform().LocalScale().x, 0.001f);
  Step(100);
  EXPECT_FLOAT_EQ(m_hearts->hudHearts().back()->GetTransform().LocalScale().x, 1.0f);
}

// A heart piece bought in a shop: nothing moves while the shop has the game paused; at the unpause the
// heart pops in once, empty, and the hero shows he was healed.
TEST_F(LifePresenterTest, AHeartGainedWhilePausedWaitsForTheUnpause) {
  FakeHero& hero = FakeHero::Make(3, 3);
  Step();
  auto model = std::make_shared<LifeModel>();
  m_hearts->GoWith(model.get());
  ASSERT_EQ(Fills(), "1 1 1");
  Pause(true);
  engine::test::LogCapture log;
  const std::size_t voices = engine::Audio::Voices().size();
  hero.health().SetMaxHealth(4);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, " Model.maxHealth: 4, hudHearts.Count: 3, hudHearts.GetHashCode(): "));
  Step(10);
  EXPECT_EQ(Fills(), "1 1 1");
  EXPECT_EQ(hero.healed, 0);
  Pause(false);
  Step(2);
  EXPECT_EQ(Fills(), "1 1 1 0");
  EXPECT_EQ(engine::Audio::Voices().size(), voices + 1);
  EXPECT_EQ(hero.healed, 1);
  Step(10);
  EXPECT_EQ(m_hearts->hudHearts().size(), 4u);
  EXPECT_EQ(hero.healed, 1);
}

// The row outlives the hero: once he is gone, his health controller's events cannot reach it and taking
// the row's listener off touches nothing.
TEST_F(LifePresenterTest, AHeroThatIsGoneIsNeverCalled) {
  FakeHero& hero = FakeHero::Make(3, 2);
  Step();
  auto model = std::make_shared<LifeModel>();
  m_hearts->GoWith(model.get());
  ASSERT_EQ(Fills(), "1 1 0");
  hero.health().SetCurrentHealth(1);
  EXPECT_EQ(Fills(), "1 0 0");
  engine::DestroyNow(hero.Object());
  m_hearts->Unbind();   // through the model, to a controller that no longer exists
  EXPECT_EQ(Fills(), "1 0 0");
  FakeHero& next = FakeHero::Make(3, 3);
  Step();
  m_hearts->GoWith(std::make_shared<LifeModel>().get());
  EXPECT_EQ(Fills(), "1 1 1");
  next.health().SetCurrentHealth(0.5f);
  EXPECT_EQ(Fills(), "0.5 0 0");
}

TEST_F(LifePresenterTest, TheRowFadesOnEngineTime) {
  auto model = std::make_shared<FakeLifeModel>();
  m_hearts->GoWith(model.get());
  m_hearts->Hide(true);
  EXPECT_TRUE(m_hearts->isHidden());
  Step(10);
  const float halfway = m_hearts->hudHearts().front()->alpha();
  EXPECT_GT(halfway, 0.0f);
  EXPECT_LT(halfway, 1.0f);
  Step(20);
  for (LifeHeart* heart : m_hearts->hudHearts()) EXPECT_EQ(heart->alpha(), 0.0f);
  m_hearts->Hide(false);
  Step(30);
  for (LifeHeart* heart : m_hearts->hudHearts()) EXPECT_EQ(heart->alpha(), 1.0f);
}

}  // namespace
}  // namespace game
