// The world map's options menu: the keys that close it and move between its panels, the touch-control
// setting it shares with the pause menu, and the exit to the title.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/settings/preferences.h"
#include "engine/render/animator.h"
#include "engine/render/register_render_types.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/register_ui_types.h"
#include "input/buttons/button_input.h"
#include "input/buttons/i_input_source.h"
#include "menus/map/map_options_manager.h"
#include "menus/register_menus_types.h"
#include "presentation/ui/ov_widget_btn.h"
#include "presentation/ui/ov_widget_txt.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

// Reports whatever held was last set to; a test changes it between steps and has to clear it
// itself for a release.
class HeldButtons final : public engine::Component, public IInputSource {
public:
  std::uint32_t GetButtons() override { return held; }
  std::uint32_t held = 0;
};

/// Opens the menu on a Start press, as the map's idle state does, in an Update that runs before the menu's.
struct Opener final : engine::Component {
  void Update() override {
    // The callback counts into this component, so the Opener has to outlive the open menu. With
    // options null a Start press goes to the menu alone, which is how the test checks closing by
    // Start.
    if (ButtonInput::GetButtonDown(ButtonCode::Start) && options != nullptr) options->Show([this] { ++closed; });
  }
  MapOptionsManager* options = nullptr;
  int closed = 0;
};

constexpr std::uint32_t Bit(ButtonCode code) { return static_cast<std::uint32_t>(code); }

class MapOptionsTest : public engine::test::EngineTest {
protected:
  MapOptionsTest() {
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterRenderTypes(registry);
    engine::RegisterUiTypes(registry);
    RegisterMenusTypes(registry);
    // The order of -100 puts Opener's Update ahead of the menu's, so a Start press has opened the
    // menu by the time the menu looks at the same press.
    registry.AddComponent<Opener>("Opener", -100);
    m_engine.Scenes().SetBuildList({"init", "title", "cinema", "gameplay", "end", "map"});
    // Loading a scene builds nothing here: the builder notes the name in m_loaded and reports
    // success, so a test can check which scene was asked for.
    m_engine.Scenes().SetBuilder([this](engine::Scene&, const std::string& name, int) {
      m_loaded.push_back(name);
      return true;
    });
    engine::SceneObject& input = engine::SceneObject::Create("Input");
    input.AddComponent<ButtonInput>();
    m_buttons = &input.AddComponent<HeldButtons>();
    ButtonInput::RegisterInputSource(*m_buttons);

    // Created asleep so that the animator, buttons and label are in place before the menu wakes;
    // WakeTree at the end of the constructor starts them together.
    engine::SceneObject& o = m_engine.CreateObjectAsleep("MapOptions");
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const char* name : {"main", "settings", "confirmExit"}) controller->parameters.push_back({name});
    engine::Animator& animator = o.AddComponent<engine::Animator>();
    animator.SetController(controller);
    m_options = &o.AddComponent<MapOptionsManager>();
    m_options->m_mapOptionsAnimator = &animator;
    m_options->m_resumeButton = &MakeButton("Resume", o);
    m_options->m_settingsButton = &MakeButton("Settings", o);
    m_options->m_exitMainMenuButton = &MakeButton("Exit", o);
    m_options->m_exitDesktopButton = &MakeButton("Quit", o);
    m_options->m_exitConfirmedButton = &MakeButton("Yes", o);
    m_options->m_exitCanceledButton = &MakeButton("No", o);
    engine::SceneObject& label = m_engine.CreateObjectAsleep("TouchControl", &o);
    label.AddComponent<engine::ui::Label>();
    m_label = &label.AddComponent<OvWidgetTxt>();
    m_options->m_TouchControlLabel = m_label;
    m_engine.WakeTree(o);
  }

  OvWidgetBtn& MakeButton(const char* name, engine::SceneObject& parent) {
    // Stays asleep under the given parent and wakes with the parent's tree.
    engine::SceneObject& b = m_engine.CreateObjectAsleep(name, &parent);
    b.AddComponent<engine::ui::Button>();
    return b.AddComponent<OvWidgetBtn>();
  }
  /// A press of `buttons` for one frame, then a frame with nothing held.
  void Press(std::uint32_t buttons) {
    m_buttons->held = buttons;
    Step();
    // Without the empty frame, the two Cancels in a row that lead from confirmExit to main and
    // then to closed would be one long hold.
    m_buttons->held = 0;
    Step();
  }
  std::string Panel() const {
    std::string shown;
    // The names of visible panels are joined, so two shown at once give a text such as
    // "mainsettings" and fail the comparison with a single name.
    if (m_options->mainMenuVisible()) shown += "main";
    if (m_options->settingsVisible()) shown += "settings";
    if (m_options->confirmExitVisible()) shown += "confirmExit";
    return shown.empty() ? "closed" : shown;
  }

  HeldButtons* m_buttons = nullptr;
  MapOptionsManager* m_options = nullptr;
  OvWidgetTxt* m_label = nullptr;
  std::vector<std::string> m_loaded;
};

TEST_F(MapOptionsTest, KeysMoveBetweenThePanelsAndTheOpeningStartIsIgnored) {
  Opener& opener = engine::SceneObject::Create("Opener").AddComponent<Opener>();
  opener.options = m_options;
  int& closed = opener.closed;
  // Start opens the menu in the frame it is pressed: the same press must not close it again.
  Press(Bit(ButtonCode::Start));
  EXPECT_EQ(Panel(), "main");
  EXPECT_EQ(closed, 0);
  opener.options = nullptr;

  m_options->HandleSettingsClicked();
  EXPECT_EQ(Panel(), "settings");
  Press(Bit(ButtonCode::Cancel));
  EXPECT_EQ(Panel(), "main") << "Cancel in the settings returns to the main panel";
  m_options->HandleExitMainMenuClicked();
  EXPECT_EQ(Panel(), "confirmExit");
  Press(Bit(ButtonCode::Cancel));
  EXPECT_EQ(Panel(), "main");
  Press(Bit(ButtonCode::Cancel));
  EXPECT_EQ(Panel(), "closed") << "Cancel on the main panel resumes";
  // The callback ran for the resume alone; the steps back from the settings and from the exit
  // question did not call it.
  EXPECT_EQ(closed, 1);

  opener.options = m_options;
  Press(Bit(ButtonCode::Start));
  opener.options = nullptr;
  EXPECT_EQ(Panel(), "main");
  Press(Bit(ButtonCode::Start));
  EXPECT_EQ(closed, 2) << "a later Start resumes";
  EXPECT_TRUE(m_loaded.empty());
}

TEST_F(MapOptionsTest, TheTouchControlToggleIsSharedThroughThePreference) {
  engine::Preferences& prefs = m_engine.Service<engine::Preferences>();
  struct Case {
    const char* name;
    int stored;   // -1: absent
    std::vector<std::string> labels;   // before, after one toggle, after two
  };
  // A missing key means the analog stick and 0 the D-pad, and a toggle flips between them: from a
  // stored 0 the labels run D-PAD, ANALOG STICK, D-PAD.
  const Case cases[] = {
      {"absent", -1, {"ANALOG STICK", "D-PAD", "ANALOG STICK"}},
      {"a stored 0", 0, {"D-PAD", "ANALOG STICK", "D-PAD"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what an earlier case's toggles stored, so the outcome does not hang on the order of
    // the cases.
    prefs.DeleteKey(MapOptionsManager::_controlKey);
    if (c.stored >= 0) prefs.SetInt(MapOptionsManager::_controlKey, c.stored);
    // The preference was changed without the menu taking part, so the label is refreshed by hand
    // before it is read.
    m_options->UpdateTouchControlLabel();
    std::vector<std::string> labels{m_label->text()};
    for (int i = 0; i < 2; ++i) {
      m_options->OnToggleVirtualGamepadControlButtonClicked();
      labels.push_back(m_label->text());
    }
    EXPECT_EQ(labels, c.labels);
  }
}

TEST_F(MapOptionsTest, BothExitsAskAndTheConfirmedOneLoadsTheTitle) {
  for (bool toDesktop : {false, true}) {
    m_options->Show([] {});
    if (toDesktop) {
      m_options->HandleExitDesktopClicked();
    } else {
      m_options->HandleExitMainMenuClicked();
    }
    EXPECT_EQ(Panel(), "confirmExit");
    m_options->HandleExitCanceledClicked();
    EXPECT_EQ(Panel(), "main");
  }
  // Loading the title may destroy the menu and leave m_options dangling. The Ref is asked first,
  // and Panel, which reads m_options, runs only if it still answers.
  const engine::Ref<MapOptionsManager> options(m_options);
  m_options->HandleExitDesktopClicked();
  m_options->HandleExitConfirmedClicked();
  Step(2);
  // The title's load takes the map's objects, the menu among them, with it.
  EXPECT_TRUE(options.Get() == nullptr || Panel() == "closed");
  // The desktop exit is the one confirmed here, and comparing the whole list also rules out a
  // second load.
  EXPECT_EQ(m_loaded, std::vector<std::string>{"title"});
}

}  // namespace
}  // namespace game
