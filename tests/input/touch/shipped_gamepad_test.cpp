/*
 * The gamepad template that ships with the game is loaded with its real components, and simulated
 * fingers are put on its controls to see which button bits come out. Load picks the layout through
 * a stored preference and brings the template to life, and Press then finds a control by name,
 * projects it to the screen and touches it there. A control that is misplaced, wrongly wired or
 * out of the camera's reach therefore fails by its own name. Both layouts are tested, and the
 * joystick also gets a drag.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/register_core_base_types.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/register_core_types.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/settings/preferences.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/register_render_types.h"
#include "engine/ui/register_ui_types.h"
#include "input/buttons/button_code.h"
#include "input/buttons/register_input_buttons_types.h"
#include "input/register_input_types.h"
#include "tests/input/touch/touch_controls_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;

/// The shipped gamepad (data/templates/input/virtual_gamepad.json) on a 1920 x 1080 screen: every
/// control is reached by a finger at its place on the screen and holds what its name says.
class ShippedGamepadTest : public engine::test::EngineTest {
protected:
  ShippedGamepadTest() {
    // The screen size is set before anything loads, because the finger positions depend on how the
    // camera maps the world onto it.
    m_engine.GetScreen().Resize(1920, 1080);
    m_engine.App().GetState().contentPath = QUIB_CONTENT_DIR_DEFAULT;
    engine::TypeRegistry& r = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterCoreTypes(r);
    engine::RegisterPhysicsTypes(r);
    engine::RegisterRenderTypes(r);
    engine::RegisterUiTypes(r);
    RegisterInputButtonsTypes(r);
    RegisterCoreBaseTypes(r);
    RegisterInputTypes(r);
    TouchScreen::StandIn({});
  }

  VirtualGamepad& Load(bool joystick) {
    // The preference has to be stored before the template is instantiated, since the gamepad
    // chooses its layout from it.
    m_engine.Service<engine::Preferences>().SetInt(VirtualGamepad::CONTROL_KEY, joystick ? 1 : 0);
    engine::test::LogCapture logs;
    const auto asset = engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/input/virtual_gamepad.json");
    engine::SceneObject* o = engine::Instantiate(asset);
    EXPECT_NE(o, nullptr);
    // Warnings count as failures too, and the first message is printed to show what in the
    // template was at fault.
    EXPECT_EQ(logs.Count(LogLevel::Error) + logs.Count(LogLevel::Warning), 0)
        << (logs.Entries().empty() ? "" : logs.Entries().front().text);
    VirtualGamepad* pad = o != nullptr ? o->GetComponent<VirtualGamepad>() : nullptr;
    EXPECT_NE(pad, nullptr);
    return *pad;
  }

  /// A finger held on the named control of the active layout for two frames, then lifted; the mask
  /// while it was held.
  std::uint32_t Press(VirtualGamepad& pad, engine::SceneObject& layout, const std::string& name) {
    engine::Transform* control = layout.GetTransform().Find(name);
    EXPECT_NE(control, nullptr) << name;
    // Returning 0 still fails the caller's comparison, because every expected mask contains Run.
    if (control == nullptr) return 0;
    const engine::Vec3 screen = pad.camera->WorldToScreenPoint(control->Position());
    engine::Touch t;
    t.position = {screen.x, screen.y};
    TouchScreen::StandIn({t});
    Step();
    const std::uint32_t held = pad.GetButtons();
    TouchScreen::StandIn({});
    Step();
    // Run stays held with no finger down, so it is the resting value, and the callers add it to
    // each control's own bits.
    EXPECT_EQ(pad.GetButtons(), Bits(ButtonCode::Run)) << name << " lets go";
    return held;
  }
};

struct Control {
  const char* name;
  ButtonCode bits;
};
// Shared by both layout tests. Action is the one entry that holds two bits, so pressing it must
// give Run, Action and Ok together.
const Control BUTTONS[] = {{"Action", ButtonCode::Action | ButtonCode::Ok}, {"Devo", ButtonCode::Devo},
                           {"Jump", ButtonCode::Jump}};

TEST_F(ShippedGamepadTest, EveryButtonOfTheButtonLayoutHoldsItsBits) {
  VirtualGamepad& pad = Load(false);
  // Seven is the four directions and three buttons pressed below.
  EXPECT_EQ(pad.defaultLayout().size(), 7u) << "every control once";
  const Control directions[] = {{"Left", ButtonCode::Left}, {"Right", ButtonCode::Right}, {"Up", ButtonCode::Up},
                                {"Down", ButtonCode::Down}};
  for (const Control& c : directions)
    EXPECT_EQ(Press(pad, *pad.iPhoneControls, c.name), Bits(ButtonCode::Run | c.bits)) << c.name;
  for (const Control& c : BUTTONS)
    EXPECT_EQ(Press(pad, *pad.iPhoneControls, c.name), Bits(ButtonCode::Run | c.bits)) << c.name;
}

TEST_F(ShippedGamepadTest, TheJoystickLayoutHasTheSameButtonsAndTheStickWalks) {
  VirtualGamepad& pad = Load(true);
  for (const Control& c : BUTTONS)
    EXPECT_EQ(Press(pad, *pad.virtualJoystick, c.name), Bits(ButtonCode::Run | c.bits)) << c.name;
  // The finger first lands on the left half of the screen and moves only in the next frame, as a
  // drag needs a starting point. It goes from x 300 to 450 at the same height, so the delta is 150
  // and only Right may join Run.
  engine::Touch t;
  t.fingerId = 0;
  t.position = {300, 300};
  TouchScreen::StandIn({t});
  Step();
  t.phase = engine::TouchPhase::Moved;
  t.position = {450, 300};
  t.deltaPosition = {150, 0};
  TouchScreen::StandIn({t});
  Step();
  EXPECT_EQ(pad.GetButtons(), Bits(ButtonCode::Run | ButtonCode::Right));
}

}  // namespace
}  // namespace game
