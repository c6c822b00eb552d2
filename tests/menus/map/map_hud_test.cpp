// The map HUD's top bar: the level name passing between its two labels, and the coin count; the bars the
// shipped HUD animator shows for what the map asks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/render/animator.h"

#include "engine/core/reflect/type_registry.h"
#include "engine/render/register_render_types.h"
#include "engine/ui/label.h"
#include "engine/ui/register_ui_types.h"
#include "engine/ui/tweener_kinds.h"
#include "menus/map/hi_scaler.h"
#include "menus/map/map_hud.h"
#include "menus/register_menus_types.h"
#include "presentation/ui/ov_widget_txt.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

class MapHudTest : public engine::test::EngineTest {
protected:
  MapHudTest() {
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterRenderTypes(registry);
    engine::RegisterUiTypes(registry);
    RegisterMenusTypes(registry);
  }

  /// A new HUD whose two name labels are empty, label A current, and whose tweeners stand still.
  void MakeHud() {
    // A test may build several HUDs in turn, so the lists are emptied to keep index 0 for label A
    // and index 1 for label B of the newest one.
    m_labels.clear();
    m_tweeners.clear();
    engine::SceneObject& o = engine::SceneObject::Create("MapHud");
    m_hud = &o.AddComponent<MapHud>();
    for (const char* name : {"A", "B"}) {
      engine::SceneObject& label = engine::SceneObject::Create(name, &o);
      label.AddComponent<engine::ui::Label>();
      m_labels.push_back(&label.AddComponent<OvWidgetTxt>());
      m_tweeners.push_back(&label.AddComponent<engine::ui::ScaleTweener>());
      // The tweeners start disabled, so finding one enabled later proves that the HUD played it.
      m_tweeners.back()->SetEnabled(false);
    }
    m_hud->m_levelLabelA = m_labels[0];
    m_hud->m_levelLabelB = m_labels[1];
    m_hud->m_levelLabelTweenerA = m_tweeners[0];
    m_hud->m_levelLabelTweenerB = m_tweeners[1];
    engine::SceneObject& pixels = engine::SceneObject::Create("Pixels", &o);
    pixels.AddComponent<engine::ui::Label>();
    m_hud->m_pixelsLabel = &pixels.AddComponent<OvWidgetTxt>();
  }

  std::vector<OvWidgetTxt*> m_labels;
  std::vector<engine::ui::ScaleTweener*> m_tweeners;
  MapHud* m_hud = nullptr;
};

TEST_F(MapHudTest, ANewNamePassesToTheOtherLabelAndAnUnchangedOneStays) {
  struct Case {
    const char* name;
    std::vector<std::string> names;   // shown in turn
    std::string a, b;                 // the labels' texts after
    const char* current;              // the label showing the last name
    bool aRunning, bRunning;          // the tweeners played
    engine::ui::TweenDirection aDirection;
  };
  // Label A is current but empty at first, so the first name goes to B and A's tweener runs in
  // reverse. A second, different name goes back to A, which then runs forward, while B keeps the
  // old text. A repeated name changes nothing, and an empty name is passed on like any other,
  // leaving "Town" in B.
  const Case cases[] = {
      {"one name twice", {"Forest 1-1", "Forest 1-1"}, "", "Forest 1-1", "B", true, true,
       engine::ui::TweenDirection::Reverse},
      {"a new name", {"Forest 1-1", "Forest 1-2"}, "Forest 1-2", "Forest 1-1", "A", true, true,
       engine::ui::TweenDirection::Forward},
      {"a way-point's empty name", {"Town", ""}, "", "Town", "A", true, true, engine::ui::TweenDirection::Forward},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeHud();
    // The names are shown without a Step between them: text, current label and direction must all
    // change within Display itself.
    for (const std::string& name : c.names) m_hud->Display(name, 0);
    EXPECT_EQ(m_labels[0]->text(), c.a);
    EXPECT_EQ(m_labels[1]->text(), c.b);
    EXPECT_EQ(m_hud->currentLabel(), c.current[0] == 'A' ? m_labels[0] : m_labels[1]);
    EXPECT_EQ(m_tweeners[0]->IsEnabled(), c.aRunning);
    EXPECT_EQ(m_tweeners[1]->IsEnabled(), c.bRunning);
    // The direction means something only for a tweener that was played.
    if (c.aRunning) {
      EXPECT_EQ(m_tweeners[0]->direction(), c.aDirection);
    }
  }
}

TEST_F(MapHudTest, TheCoinCountIsGroupedWithoutDecimals) {
  struct Case {
    int coins;
    const char* shown;
  };
  MakeHud();
  // The values cover zero, the last number without a separator, and numbers with one and two
  // separators. All go through the same HUD, so each Init must replace the text of the one before.
  for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{12345, "12,345"}, Case{1234567, "1,234,567"}}) {
    SCOPED_TRACE(c.coins);
    m_hud->Init(3, c.coins);
    EXPECT_EQ(m_hud->m_pixelsLabel->text(), c.shown);
  }
}

TEST_F(MapHudTest, ThePlayHintShowsThreeSecondsAndHidesOne) {
  engine::SceneObject& hint = engine::SceneObject::Create("Play!");
  engine::ui::ScaleTweener& tweener = hint.AddComponent<engine::ui::ScaleTweener>();
  // The scaler alone is to start the tweener, so it is stopped before the scaler gets hold of it.
  tweener.SetEnabled(false);
  HiScaler& scaler = hint.AddComponent<HiScaler>();
  scaler.m_scaleUpTweener = &tweener;
  struct Phase {
    double seconds;   // since the last phase
    bool visible;
    engine::ui::TweenMethod method;
    engine::ui::TweenDirection direction;
  };
  using engine::ui::TweenDirection;
  using engine::ui::TweenMethod;
  // The checks fall at 2.9, 3.1, 4.1 and 7.1 seconds in total, each about a tenth of a second to
  // one side of a switch at 3, 4 or 7, so small timing errors can't tip them. The first row still
  // sees the linear method because no switch has happened yet; later showings use BounceIn and
  // hidings EaseIn.
  const Phase phases[] = {
      {2.9, true, TweenMethod::Linear, TweenDirection::Forward},
      {0.2, false, TweenMethod::EaseIn, TweenDirection::Reverse},
      {1.0, true, TweenMethod::BounceIn, TweenDirection::Forward},
      {3.0, false, TweenMethod::EaseIn, TweenDirection::Reverse},
  };
  for (const Phase& p : phases) {
    // Adding 0.5 rounds to the nearest frame count, since a product such as 2.9 * 100 may land
    // just below 290 and would otherwise be cut to 289.
    Step(int(p.seconds * 100.0 + 0.5), 0.01);
    SCOPED_TRACE(p.seconds);
    EXPECT_EQ(scaler.visible(), p.visible);
    EXPECT_EQ(tweener.method(), p.method);
    EXPECT_EQ(tweener.direction(), p.direction);
  }
}

TEST_F(MapHudTest, TheAnimatorShowsTheBarsTheMapAsksFor) {
  // The path must be set before the controller is loaded, because LoadFile is given only a
  // relative one.
  m_engine.App().GetState().contentPath = QUIB_CONTENT_DIR_DEFAULT;   // the shipped animator and its clips
  engine::SceneObject& o = engine::SceneObject::Create("MapHud");
  MapHud& hud = o.AddComponent<MapHud>();
  engine::Animator& animator = o.AddComponent<engine::Animator>();
  animator.SetController(engine::ResourceCache::Current()
                             ->LoadFile<engine::AnimatorController>("resources/Animators/map_hud.json")
                             .Shared());
  hud.m_hudAnimator = &animator;
  std::vector<engine::SceneObject*> bars;
  // Nothing but their names and their place under the HUD object ties these bars to the animator,
  // so renaming one here would leave it unmoved.
  for (const char* name : {"TopBar", "BottomButtons", "ZoomBar"}) bars.push_back(&engine::SceneObject::Create(name, &o));
  // A bar out of sight is slid off its edge rather than switched off, so a button that goes while the
  // pointer is over it still hears the pointer leave.
  auto shown = [&] {
    std::string s;
    for (engine::SceneObject* bar : bars) {
      EXPECT_TRUE(bar->ActiveSelf());
      // A bar counts as shown only when it rests at exactly y = 0. Any offset reads as hidden,
      // including one in the middle of a slide.
      s += bar->GetTransform().LocalPosition().y == 0.0f ? '1' : '0';
    }
    return s;
  };
  struct Case {
    const char* name;
    std::function<void()> act;
    const char* shown;   // top bar, bottom buttons, zoom bar
  };
  // The rows build on each other: each act starts from the bars the row before it left, so their
  // order matters. Closing the options, for example, must bring back the "110" that was there
  // before they opened. Between them the rows reach all eight combinations of the three bars.
  const Case cases[] = {
      {"a road to build", [&] { hud.SetTopBarVisible(false); hud.SetBottomButtonsVisible(false); }, "000"},
      {"the road built", [&] { hud.SetTopBarVisible(true); hud.SetBottomButtonsVisible(true); }, "110"},
      {"the options open", [&] { hud.ShowOptions(nullptr); }, "000"},
      {"the options closed", [&] { hud.HandleOptionsClosed(); }, "110"},
      {"zooming out", [&] { hud.SetBottomButtonsVisible(false); }, "100"},
      {"picking a zone", [&] { hud.SetZoomButtonsVisible(true); }, "101"},
      {"the picker without the top bar", [&] { hud.SetTopBarVisible(false); }, "001"},
      {"every bar", [&] { hud.SetTopBarVisible(true); hud.SetBottomButtonsVisible(true); }, "111"},
      {"buttons and zoom", [&] { hud.SetTopBarVisible(false); }, "011"},
      {"the buttons alone", [&] { hud.SetZoomButtonsVisible(false); }, "010"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    // Twenty frames last a third of a second, so every slide has come to rest before the positions
    // are read.
    Step(20);   // past the quarter-second slide
    EXPECT_EQ(shown(), c.shown);
  }
}

}  // namespace
}  // namespace game
