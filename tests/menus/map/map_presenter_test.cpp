// The map presenter: where the avatar starts, the first-visit save, walking on held directions within
// the cone, and the one launch per visit.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/data/template_asset.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "framework/places/app_controller.h"
#include "input/buttons/button_input.h"
#include "input/buttons/i_input_source.h"
#include "engine/ui/label.h"
#include "menus/map/map_hud.h"
#include "menus/map/map_icon.h"
#include "menus/map/map_model.h"
#include "menus/map/map_paths.h"
#include "menus/map/map_presenter.h"
#include "menus/map/map_view.h"
#include "menus/map/quib_avatar.h"
#include "presentation/ui/ov_widget_txt.h"
#include "tests/menus/map/map_chain_fixture.h"
#include "tests/menus/place_recorder.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;

class HeldButtons final : public engine::Component, public IInputSource {
public:
  std::uint32_t GetButtons() override { return held; }
  std::uint32_t held = 0;
};

constexpr std::uint32_t Bit(ButtonCode code) { return static_cast<std::uint32_t>(code); }

class MapPresenterTest : public test::MapChainTest {
protected:
  MapPresenterTest() {
    m_places = &engine::SceneObject::Create("AppController").AddComponent<test::PlaceRecorder>();
    AppController::SetImpl(m_places);
    engine::SceneObject& input = engine::SceneObject::Create("Input");
    input.AddComponent<ButtonInput>();
    m_buttons = &input.AddComponent<HeldButtons>();
    ButtonInput::RegisterInputSource(*m_buttons);
    engine::SceneObject& camera = engine::SceneObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    m_camera = &camera.AddComponent<engine::Camera>();
  }
  ~MapPresenterTest() override { AppController::SetImpl(nullptr); }

  /// The map over the five-icon chain (or `layout`'s positions), its avatar template walking at 100 units
  /// per second, started with the save as the test set it.
  MapPresenter& StartMap(const std::vector<engine::Vec3>& layout = {}) {
    engine::SceneObject& avatarTemplate = m_engine.CreateObjectAsleep("QuibAvatar");
    engine::SceneObject& animParent = m_engine.CreateObjectAsleep("Anim", &avatarTemplate);
    engine::SceneObject& form = m_engine.CreateObjectAsleep("Form1");
    form.AddComponent<test::AvatarClips>();
    QuibAvatar& avatar = avatarTemplate.AddComponent<QuibAvatar>();
    avatar.m_quibAnimTemplates = {form.GetComponent<test::AvatarClips>()};
    avatar.m_animParent = &animParent;
    avatar.m_speed = 100.0f;

    engine::SceneObject& segment = m_engine.CreateObjectAsleep("Segment");
    segment.AddComponent<engine::LineRenderer>();
    engine::SceneObject& pathsObject = m_engine.CreateObjectAsleep("MapPaths");
    MapPaths& paths = pathsObject.AddComponent<MapPaths>();
    paths.m_lineRendererTemplate = segment.GetComponent<engine::LineRenderer>();

    engine::SceneObject& root = m_engine.CreateObjectAsleep("MapPresenter");
    MapPresenter& presenter = root.AddComponent<MapPresenter>();
    engine::SceneObject& hudObject = m_engine.CreateObjectAsleep("MapHud", &root);
    MapHud& hud = hudObject.AddComponent<MapHud>();
    engine::SceneObject& labelA = m_engine.CreateObjectAsleep("A", &hudObject);
    labelA.AddComponent<engine::ui::Label>();
    hud.m_levelLabelA = &labelA.AddComponent<OvWidgetTxt>();
    engine::SceneObject& labelB = m_engine.CreateObjectAsleep("B", &hudObject);
    labelB.AddComponent<engine::ui::Label>();
    hud.m_levelLabelB = &labelB.AddComponent<OvWidgetTxt>();
    presenter.m_hud = &hud;
    engine::SceneObject& viewObject = m_engine.CreateObjectAsleep("MapView", &root);
    MapView& view = viewObject.AddComponent<MapView>();
    view.mapPaths = &paths;
    view.quibAvatarTemplate = engine::AssetRef<engine::TemplateAsset>(
        std::make_shared<engine::TemplateAsset>(engine::Ref<engine::SceneObject>(avatarTemplate), false));
    m_icons = MakeChain(test::FIVE_ICONS, &viewObject);
    for (std::size_t i = 0; i < layout.size() && i < m_icons.size(); ++i) m_icons[i]->GetTransform().SetPosition(layout[i]);
    m_engine.WakeTree(pathsObject);
    m_engine.WakeTree(root);
    presenter.GoWith(std::make_shared<MapModel>());
    return presenter;
  }

  /// The name the HUD's top bar shows.
  static std::string Shown(const MapPresenter& presenter) { return presenter.hud()->currentLabel()->text(); }

  std::string At(const MapPresenter& presenter) const {
    return presenter.currentLocation() != nullptr ? presenter.currentLocation()->Object().Name() : "none";
  }
  /// Holds `buttons` for one frame, then lets the avatar walk until it stands.
  void PressAndArrive(MapPresenter& presenter, std::uint32_t buttons) {
    m_buttons->held = buttons;
    Step();
    m_buttons->held = 0;
    StepUntil([&presenter] { return !presenter.quibAvatar()->isWalking(); }, 300);
  }
  float Facing(MapPresenter& presenter) {
    return presenter.quibAvatar()->m_animParent->GetTransform().LocalScale().x;
  }

  test::PlaceRecorder* m_places = nullptr;
  HeldButtons* m_buttons = nullptr;
  engine::Camera* m_camera = nullptr;
  std::vector<MapIcon*> m_icons;
};

TEST_F(MapPresenterTest, StartsWhereTheSaveSaysAndSavesAFirstVisit) {
  struct Case {
    const char* name;
    const char* currentLevelId;
    bool firstLevelCompleted;   // "Forest 1-1" completed and open
    std::string at;
    int saves;
    bool construction;
  };
  const Case cases[] = {
      {"after the introduction, which has no icon", "Introduction", false, "Town", 1, true},
      {"a new save without a current level", "", false, "Town", 1, true},
      {"back from the first level", "Forest 1-1", true, "Forest 1-1", 0, true},
      {"in town with the first road open", "Town", true, "Town", 0, true},
      {"every road open", "Forest 1-2", true, "Forest 1-2", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_records = SavedLevelRecords();
    m_save->saves = 0;
    m_save->level.currentLevelId = c.currentLevelId;
    if (c.firstLevelCompleted) Store("Forest 1-1", true, true);
    if (!c.construction) Store("Forest 1-2", false, true);
    engine::test::LogCapture log;
    MapPresenter& presenter = StartMap();
    EXPECT_EQ(At(presenter), c.at);
    EXPECT_EQ(m_save->saves, c.saves);
    EXPECT_EQ(presenter.contructionNeeded(), c.construction);
    EXPECT_EQ(presenter.inputActive(), !c.construction);
    EXPECT_TRUE(presenter.initialized());
    EXPECT_TRUE(log.Has(LogLevel::Info, "Map ready at " + c.at));
    EXPECT_EQ(m_save->level.currentLevelId, c.at);
    // The camera follows the avatar from behind.
    ASSERT_NE(presenter.quibAvatar(), nullptr);
    EXPECT_EQ(m_camera->GetTransform().Parent(), &presenter.quibAvatar()->GetTransform());
    EXPECT_EQ(m_camera->GetTransform().LocalPosition(), (engine::Vec3{0, 0, -10}));
    m_camera->GetTransform().SetParent(nullptr);
    engine::Destroy(presenter.Object());
    engine::Destroy(presenter.quibAvatar()->Object());
    Step();
  }
}

TEST_F(MapPresenterTest, HeldDirectionsWalkWithinTheCone) {
  struct Case {
    const char* name;
    bool nextLevelOpen;   // "Forest 1-2" open too
    int start;            // index of the icon the save names
    std::vector<engine::Vec3> layout;
    std::uint32_t held;
    engine::Vec2 direction;   // used when nothing is held
    std::string at;
    float facing;
  };
  const std::vector<engine::Vec3> valley = {{0, 0, 0}, {50, 0, 0}, {100, -100, 0}, {150, 0, 0}, {200, 0, 0}};
  const Case cases[] = {
      {"Right held walks through the way-point and stops before a closed one", false, 0, {}, Bit(ButtonCode::Right),
       {}, "Forest 1-1", 1.0f},
      {"Right held walks on to the end when every road is open", true, 0, {}, Bit(ButtonCode::Right), {},
       "Forest 1-2", 1.0f},
      {"Left held walks back", true, 2, {}, Bit(ButtonCode::Left), {}, "Town", -1.0f},
      {"equal angles walk to the previous icon", true, 2, valley, Bit(ButtonCode::Up), {}, "Road1", -1.0f},
      {"pure Up with no candidate does nothing", true, 2, {}, Bit(ButtonCode::Up), {}, "Forest 1-1", 1.0f},
      {"a diagonal with no candidate turns in place", false, 2, {}, 0, {-1, -1}, "Forest 1-1", -1.0f},
      {"Right towards a closed road turns only", false, 2, {}, Bit(ButtonCode::Right), {}, "Forest 1-1", 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_records = SavedLevelRecords();
    Store("Forest 1-1", true, true);
    if (c.nextLevelOpen) Store("Forest 1-2", false, true);
    m_save->level.currentLevelId = test::FIVE_ICONS[std::size_t(c.start)].name;
    MapPresenter& presenter = StartMap(c.layout);
    presenter.SetInputActive(true);   // as the state machine does once a road to build is built
    if (c.held != 0) {
      m_buttons->held = c.held;
      StepUntil([&] { return At(presenter) == c.at && !presenter.quibAvatar()->isWalking(); }, 600);
      Step(30);   // held on at the end
      m_buttons->held = 0;
    } else {
      presenter.MoveToIcon(c.direction);
      StepUntil([&presenter] { return !presenter.quibAvatar()->isWalking(); }, 300);
    }
    EXPECT_EQ(At(presenter), c.at);
    EXPECT_FALSE(presenter.quibAvatar()->isWalking());
    EXPECT_EQ(Facing(presenter), c.facing);
    m_camera->GetTransform().SetParent(nullptr);
    engine::Destroy(presenter.Object());
    engine::Destroy(presenter.quibAvatar()->Object());
    Step();
  }
}

TEST_F(MapPresenterTest, OkLaunchesTheLevelUnderTheAvatarOnce) {
  Store("Forest 1-1", true, true);
  Store("Forest 1-2", false, true);
  m_save->level.currentLevelId = "Forest 1-1";
  MapPresenter& presenter = StartMap();
  m_save->saves = 0;

  // On a way-point Ok and the Play button do nothing.
  EXPECT_EQ(Shown(presenter), "Forest 1-1");
  PressAndArrive(presenter, Bit(ButtonCode::Right));
  ASSERT_EQ(At(presenter), "Road2");
  EXPECT_EQ(Shown(presenter), "") << "a way-point has no name";
  PressAndArrive(presenter, Bit(ButtonCode::Ok));
  presenter.SelectLevel();
  Step();
  EXPECT_FALSE(presenter.loadingLevelInProgress());

  PressAndArrive(presenter, Bit(ButtonCode::Right));
  ASSERT_EQ(At(presenter), "Forest 1-2");
  EXPECT_EQ(Shown(presenter), "Forest 1-2");
  engine::test::LogCapture log;
  m_buttons->held = Bit(ButtonCode::Ok);
  Step();
  m_buttons->held = 0;
  Step();
  presenter.SelectLevel();   // the button too, and Ok again
  presenter.LoadLevel("Forest 1-2");
  EXPECT_EQ(m_save->level.currentLevelId, "Forest 1-2");
  EXPECT_FALSE(presenter.inputActive());
  Step(20);
  EXPECT_EQ(m_save->saves, 0) << "the save waits for the fade";
  EXPECT_TRUE(m_places->places.empty());
  Step(20);
  EXPECT_EQ(m_save->saves, 1);
  EXPECT_EQ(m_places->places, std::vector<std::string>{"gameplay"});
  int launches = 0;
  for (const std::string& text : log.Texts(LogLevel::Info)) launches += text == "Map launch Forest 1-2";
  EXPECT_EQ(launches, 1);
}

}  // namespace
}  // namespace game
