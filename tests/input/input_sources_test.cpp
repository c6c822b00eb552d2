/*
 * Runs the shipped input object on scripted devices, from raw keys and controller values to the
 * merged button mask. A test fills m_sample through HoldKeys and HoldPad, Step hands it to the
 * engine in the input stage, and the sources turn it into buttons that ButtonInput merges. Small
 * polling components record what is seen from the physics step and from frame hooks, since a press
 * has to reach each of them in its own frame.
 */
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/fixed_update_runner.h"
#include "core/base/fixed_update_service.h"
#include "core/base/fixed_update_service_registration.h"
#include "core/base/register_core_base_types.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/register_core_types.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/device/input.h"
#include "engine/device/input_map.h"
#include "engine/device/key_code.h"
#include "engine/device/register_device_types.h"
#include "framework/services/service_locator.h"
#include "input/buttons/button_input.h"
#include "input/buttons/register_input_buttons_types.h"
#include "input/gamepad_input_source.h"
#include "input/keyboard_input_source.h"
#include "input/register_input_types.h"
#include "input/wii_input_source.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::SceneObject;

constexpr std::uint32_t B(ButtonCode c) { return Bits(c); }

/// Records, each frame, whether Jump went down when it polled.
class JumpReader : public engine::Component {
public:
  std::vector<std::int64_t> framesWithJumpDown;
  void Update() override {
    if (ButtonInput::GetButtonDown(ButtonCode::Jump)) framesWithJumpDown.push_back(engine::Time::frameCount());
  }
};
/// The same, registered to poll before the input sources refresh.
class EarlyJumpReader final : public JumpReader {};
/// The same, polling in the physics step, which comes before every frame hook.
class PhysicsStepJumpReader final : public JumpReader {
public:
  void FixedUpdate() override {
    if (ButtonInput::GetButtonDown(ButtonCode::Jump)) framesWithJumpDown.push_back(engine::Time::frameCount());
  }
  // Left empty because the inherited hook would poll again and record the press frame twice.
  void Update() override {}
};

/// Polls anyButtonDown in the physics step and in the frame hook.
class AnyButtonPoller final : public engine::Component {
public:
  // The answer is dropped: what counts is whether the call logs a warning.
  void FixedUpdate() override { (void)ButtonInput::anyButtonDown(); }
  void Update() override { (void)ButtonInput::anyButtonDown(); }
};

/// The shipped input object (data/templates/input/input.json) over scripted devices: the test sets what
/// the keyboard and player 0's controller hold, and each frame's input stage hands it to the engine.
class InputSourcesTest : public engine::test::EngineTest {
protected:
  // The input map has to be current before HoldPad looks names up in it, and the types and content
  // path have to be in place before LoadInput reads the template. The stage callback reads
  // m_sample anew each frame, so a Hold call takes effect in the next Step and stays in force
  // until changed.
  InputSourcesTest() {
    engine::Input::Reset();
    engine::InputMap::SetCurrent(engine::InputMap::LoadFile(std::filesystem::path(QUIB_CONTENT_DIR_DEFAULT) /
                                                            "settings/input_actions.json"));
    m_engine.App().GetState().contentPath = QUIB_CONTENT_DIR_DEFAULT;
    engine::TypeRegistry& r = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterCoreTypes(r);
    engine::RegisterDeviceTypes(r);
    RegisterInputButtonsTypes(r);
    RegisterCoreBaseTypes(r);
    RegisterInputTypes(r);
    // The strongly negative order puts this reader's frame hook ahead of those of the input
    // sources.
    r.AddComponent<EarlyJumpReader>("EarlyJumpReader", -32000);
    m_engine.AddStage(engine::Stage::Input, "test input", [this] { engine::Input::BeginFrame(m_sample); });
  }
  // engine::Input is static state, so keys still held here could otherwise reach the next test.
  ~InputSourcesTest() override { engine::Input::Reset(); }

  SceneObject& LoadInput() {
    // The capture spans loading and instantiating, so a problem that is merely logged still fails
    // the test, with the first entry's text as explanation.
    engine::test::LogCapture logs;
    const engine::AssetRef<engine::TemplateAsset> asset =
        engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/input/input.json");
    EXPECT_TRUE(asset);
    SceneObject* o = engine::Instantiate(asset);
    EXPECT_NE(o, nullptr);
    EXPECT_EQ(logs.Count(LogLevel::Error) + logs.Count(LogLevel::Warning), 0)
        << (logs.Entries().empty() ? "" : logs.Entries().front().text);
    return *o;
  }

  /// The keyboard holds exactly these keys (names as data files write them).
  void HoldKeys(std::initializer_list<std::string_view> names) {
    // Clearing first makes the list the whole state: a key left out is released.
    m_sample.keys.reset();
    for (std::string_view name : names) {
      const auto key = engine::KeyFromName(name);
      ASSERT_TRUE(key.has_value()) << name;
      m_sample.keys.set(std::size_t(*key));
    }
  }

  struct AxisValue {
    const char* name;
    float value;
  };
  /// Player 0's controller is connected and holds exactly these actions and axis values.
  void HoldPad(std::initializer_list<const char*> actions, std::initializer_list<AxisValue> axes = {}) {
    // The sample stores actions and axes by their index in the current map. A negative index means
    // the name is unknown, and the cast to std::size_t would turn it into a huge position, hence
    // the ASSERT before each use.
    const engine::InputMap& map = engine::InputMap::Current();
    // No helper disconnects it again, so after the first call the controller stays connected for
    // the rest of the test.
    m_sample.padConnected = true;
    m_sample.padActions.reset();
    m_sample.padAxes.fill(0.0f);
    for (const char* a : actions) {
      const int i = map.FindAction(a);
      ASSERT_GE(i, 0) << a;
      m_sample.padActions.set(std::size_t(i));
    }
    for (const AxisValue& v : axes) {
      const int i = map.FindAxis(v.name);
      ASSERT_GE(i, 0) << v.name;
      m_sample.padAxes[std::size_t(i)] = v.value;
    }
  }

  engine::DeviceSample m_sample;
};

TEST_F(InputSourcesTest, ShippedKeyboardBindingsAndTheInvertedRun) {
  SceneObject& input = LoadInput();
  auto* keyboard = input.GetComponent<KeyboardInputSource>();
  ASSERT_NE(keyboard, nullptr);
  struct Case {
    const char* name;
    std::initializer_list<std::string_view> keys;
    std::uint32_t buttons;
  };
  // Left and Right bring Run along unless a shift key is held: D gives Right | Run, but Right with
  // RightShift gives just Right. Up and Down bring no Run. One key may hold two buttons, as Space
  // does with Jump and Ok.
  const Case cases[] = {
      {"left arrow runs", {"Left"}, B(ButtonCode::Left | ButtonCode::Run)},
      {"A runs left", {"A"}, B(ButtonCode::Left | ButtonCode::Run)},
      {"D runs right", {"D"}, B(ButtonCode::Right | ButtonCode::Run)},
      {"left with shift walks", {"Left", "LeftShift"}, B(ButtonCode::Left)},
      {"right with right shift walks", {"Right", "RightShift"}, B(ButtonCode::Right)},
      {"shift alone is nothing", {"LeftShift"}, 0},
      {"up and down do not run", {"W", "Down"}, B(ButtonCode::Up | ButtonCode::Down)},
      {"space jumps and confirms", {"Space"}, B(ButtonCode::Jump | ButtonCode::Ok)},
      {"K only jumps", {"K"}, B(ButtonCode::Jump)},
      {"return only confirms", {"Return"}, B(ButtonCode::Ok)},
      {"P starts", {"P"}, B(ButtonCode::Start)},
      {"escape starts and cancels", {"Escape"}, B(ButtonCode::Start | ButtonCode::Cancel)},
      {"X acts and cancels", {"X"}, B(ButtonCode::Action | ButtonCode::Cancel)},
      {"J acts", {"J"}, B(ButtonCode::Action)},
      {"backspace cancels", {"Backspace"}, B(ButtonCode::Cancel)},
      {"C and L devolve", {"C", "L"}, B(ButtonCode::Devo)},
      {"V and I evolve", {"V", "I"}, B(ButtonCode::Evo)},
      {"tab is the option", {"Tab"}, B(ButtonCode::Option)},
      {"an unbound key", {"Q"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HoldKeys(c.keys);
    Step();
    // The source's own mask equals the merged one because Run appears here just with a direction,
    // so the merge has nothing to drop.
    EXPECT_EQ(keyboard->GetButtons(), c.buttons);
    EXPECT_EQ(ButtonInput::CurrentMask(), c.buttons) << "no controller: the keyboard alone";
  }
}

TEST_F(InputSourcesTest, ControllerThresholdsAreStrictAndOneButtonHoldsTwo) {
  SceneObject& input = LoadInput();
  auto* pad = input.GetComponent<GamepadInputSource>();
  ASSERT_NE(pad, nullptr);
  const std::uint32_t RUN = B(ButtonCode::Run);
  struct Case {
    const char* name;
    std::initializer_list<const char*> actions;
    std::initializer_list<AxisValue> axes;
    std::uint32_t buttons;
  };
  // This source reports Run in every row, even when idle; ButtonInput drops it at the merge if
  // there is no Left or Right. A comparison that accepted equality would fail the rows marked
  // exactly: -0.2 holds nothing, -0.21 holds Left. The y axis is uneven, with Up starting past 0.2
  // but Down past -0.75, so -0.5 gives neither.
  const Case cases[] = {
      {"idle: Run alone", {}, {}, RUN},
      {"stick x at -0.2 exactly", {}, {{"LeftStickX", -0.2f}}, RUN},
      {"stick x past -0.2", {}, {{"LeftStickX", -0.21f}}, RUN | B(ButtonCode::Left)},
      {"stick x past 0.2", {}, {{"LeftStickX", 0.21f}}, RUN | B(ButtonCode::Right)},
      {"stick y at 0.2 exactly", {}, {{"LeftStickY", 0.2f}}, RUN},
      {"stick y past 0.2", {}, {{"LeftStickY", 0.21f}}, RUN | B(ButtonCode::Up)},
      {"stick y at -0.5: neither", {}, {{"LeftStickY", -0.5f}}, RUN},
      {"stick y at -0.75 exactly", {}, {{"LeftStickY", -0.75f}}, RUN},
      {"stick y past -0.75", {}, {{"LeftStickY", -0.76f}}, RUN | B(ButtonCode::Down)},
      {"left trigger at 0.5", {}, {{"LeftTrigger", 0.5f}}, RUN},
      {"left trigger past 0.5", {}, {{"LeftTrigger", 0.51f}}, RUN | B(ButtonCode::Devo)},
      {"right trigger past 0.5", {}, {{"RightTrigger", 0.6f}}, RUN | B(ButtonCode::Evo)},
      {"d-pad", {"DPadLeft", "DPadUp"}, {}, RUN | B(ButtonCode::Left | ButtonCode::Up)},
      {"d-pad down", {"DPadDown"}, {}, RUN | B(ButtonCode::Down)},
      {"south face", {"Action1"}, {}, RUN | B(ButtonCode::Jump | ButtonCode::Ok)},
      {"east face", {"Action2"}, {}, RUN | B(ButtonCode::Devo | ButtonCode::Cancel)},
      {"west face", {"Action3"}, {}, RUN | B(ButtonCode::Action)},
      {"north face", {"Action4"}, {}, RUN | B(ButtonCode::Evo | ButtonCode::Option)},
      {"start", {"Start"}, {}, RUN | B(ButtonCode::Start)},
      {"back cancels", {"Back"}, {}, RUN | B(ButtonCode::Cancel)},
      {"bumpers hold nothing", {"LeftBumper", "RightBumper"}, {}, RUN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HoldPad(c.actions, c.axes);
    Step();
    EXPECT_EQ(pad->GetButtons(), c.buttons);
  }
}

TEST_F(InputSourcesTest, TheKeyboardWalksWithAControllerConnected) {
  LoadInput();
  struct Case {
    const char* name;
    std::initializer_list<std::string_view> keys;
    std::initializer_list<AxisValue> axes;
    std::uint32_t merged;
  };
  // In the second row the keyboard gives Left and the idle controller gives Run. Joined without
  // the filter they would make Left | Run, and walking on the keyboard would be impossible with a
  // controller connected.
  const Case cases[] = {
      {"idle controller, nothing pressed", {}, {}, 0},
      {"walk key held", {"Left", "LeftShift"}, {}, B(ButtonCode::Left)},
      {"keyboard runs", {"Left"}, {}, B(ButtonCode::Left | ButtonCode::Run)},
      {"controller moves: it runs", {}, {{"LeftStickX", 0.9f}}, B(ButtonCode::Right | ButtonCode::Run)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HoldKeys(c.keys);
    HoldPad({}, c.axes);
    Step();
    EXPECT_EQ(ButtonInput::CurrentMask(), c.merged);
    EXPECT_EQ(ButtonInput::anyButton(), c.merged != 0);
  }
}

TEST_F(InputSourcesTest, APressReachesWhicheverQueryComesFirstInItsFrame) {
  LoadInput();
  // The readers record at each poll that sees the press, so two physics steps in a frame would
  // record it twice, and a frame without one would miss it.
  m_engine.GetClock().SetFixedDeltaTime(engine::test::FRAME);   // one physics step per frame
  enum class Poller { FrameHook, EarlyFrameHook, PhysicsStep };
  struct Reader {
    const char* name;
    Poller poller;
  };
  const Reader readers[] = {
      {"gameplay polls after the sources", Poller::FrameHook},
      {"a poll ahead of the sources' frame hooks", Poller::EarlyFrameHook},
      {"a physics step polls before any frame hook", Poller::PhysicsStep},
  };
  struct Source {
    const char* name;
    bool controller;   // else the keyboard
  };
  const Source sources[] = {{"keyboard", false}, {"controller", true}};
  // Jump held on one source, nothing on the other.
  const auto holdJump = [this](const Source& source, bool held) {
    // Both devices are cleared first. HoldPad also connects the controller, so in the keyboard
    // rounds it sits idle and reports Run.
    HoldKeys({});
    HoldPad({});
    if (held && source.controller) HoldPad({"Action1"});
    if (held && !source.controller) HoldKeys({"Space"});
  };
  for (const Reader& r : readers) {
    for (const Source& source : sources) {
      SCOPED_TRACE(std::string(r.name) + ", " + source.name);
      holdJump(source, false);
      SceneObject& o = SceneObject::Create("Reader");
      // The recorded frames live in the base class, so this one pointer can read the result of
      // whichever reader is added.
      JumpReader* reader = nullptr;
      switch (r.poller) {
        case Poller::FrameHook: reader = &o.AddComponent<JumpReader>(); break;
        case Poller::EarlyFrameHook: reader = &o.AddComponent<EarlyJumpReader>(); break;
        case Poller::PhysicsStep: reader = &o.AddComponent<PhysicsStepJumpReader>(); break;
      }
      // Two frames with nothing held leave the previous mask empty, so the press after them counts
      // as new.
      Step(2);

      holdJump(source, true);
      Step();
      // Taken before any further Step, as it names the one frame in which the button is held.
      const std::int64_t pressFrame = FrameCount();
      holdJump(source, false);
      Step(2);
      // Comparing the whole list catches a late or second report as well as a lost one. It has to
      // happen before the reader is destroyed.
      EXPECT_EQ(reader->framesWithJumpDown, std::vector<std::int64_t>{pressFrame});
      engine::DestroyNow(o);
    }
  }
}

TEST_F(InputSourcesTest, SourcesHoldButtonsOnlyWhileEnabled) {
  SceneObject& input = LoadInput();
  auto* keyboard = input.GetComponent<KeyboardInputSource>();
  // Space stays in m_sample through all the steps below, so the changes come from SetEnabled
  // alone.
  HoldKeys({"Space"});
  Step();
  EXPECT_TRUE(ButtonInput::GetButton(ButtonCode::Jump));
  keyboard->SetEnabled(false);
  Step();
  EXPECT_FALSE(ButtonInput::GetButton(ButtonCode::Jump));
  keyboard->SetEnabled(true);
  Step();
  EXPECT_TRUE(ButtonInput::GetButton(ButtonCode::Jump));
  EXPECT_EQ(ButtonInput::inputSource(), ButtonInput::InputType::Keyboard) << "the shipped override";
}

TEST_F(InputSourcesTest, TheConsoleSourceRemovesItselfAndHoldsNothing) {
  SceneObject& wii = SceneObject::Create("WiiInput");
  wii.AddComponent<WiiInputSource>();
  // The Ref can tell that its object is gone, while the plain reference `wii` must not be used
  // after the Step.
  const engine::Ref<SceneObject> ref(&wii);
  Step();
  EXPECT_FALSE(ref) << "destroyed at the end of its first frame";
  EXPECT_EQ(ButtonInput::CurrentMask(), 0u);
}

TEST_F(InputSourcesTest, PollingAnyButtonDownInsideAPhysicsStepWarnsThroughTheService) {
  m_engine.GetClock().SetFixedDeltaTime(1.0 / 60.0);
  // One poller serves all the rows, and no input object is loaded, so the warning does not depend
  // on any button being held.
  SceneObject::Create("Poller").AddComponent<AnyButtonPoller>();
  struct Case {
    const char* name;
    bool locator, service;
  };
  // Whether a physics step is running is learned through the service; with no locator, or a
  // locator that lacks the service, the answer counts as no and the polls stay silent.
  const Case cases[] = {
      {"no locator", false, false},
      {"a locator without the service", true, false},
      {"the service running the steps", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& services = SceneObject::Create("Services");
    if (c.locator) {
      ServiceLocator& locator = services.AddComponent<ServiceLocator>();
      if (c.service) {
        SceneObject& o = SceneObject::Create("FixedUpdateService", &services);
        o.AddComponent<EarlyFixedUpdateRunner>();
        o.AddComponent<LateFixedUpdateRunner>();
        o.AddComponent<FixedUpdateService>();
        EXPECT_TRUE(locator.RegisterService<FixedUpdateService>(o.AddComponent<FixedUpdateServiceRegistration>()));
      }
    }
    // This frame runs before the capture, so messages from starting the services are not counted.
    Step();
    engine::test::LogCapture logs;
    Step(3);   // one physics step per frame
    // Three frames with one physics step each give three warnings; if the poll in Update warned as
    // well there would be six.
    EXPECT_EQ(logs.Count(LogLevel::Warning), c.service ? 3 : 0) << "the frame hook's polls never warn";
    // Takes this row's locator away, so the next row starts from its own setup.
    engine::DestroyNow(services);
  }
}

}  // namespace
}  // namespace game
