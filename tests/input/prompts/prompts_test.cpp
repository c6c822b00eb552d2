/*
 * These tests fix the kind of input device through a ButtonInput object, then build a prompt
 * component and check what it shows, places or sets for that kind. The label, placement and icon
 * tests run through tables of kinds that include one value outside the enum, to pin down which
 * fallback each component takes and whether it warns. The later tests cover a touch button that
 * presses the virtual gamepad's buttons, and the component that deletes stored input preferences.
 * The kind has to be set before a prompt is built, since prompts choose by it as they wake or in
 * their first frame.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/data/template_asset.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/register_core_types.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/settings/preferences.h"
#include "engine/render/animator.h"
#include "engine/render/register_render_types.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_text.h"
#include "input/buttons/button_input.h"
#include "input/platform/reset_input_preferences.h"
#include "input/prompts/advance_dialog_touch_button.h"
#include "input/prompts/controller_based_placement.h"
#include "input/prompts/input_source_label.h"
#include "input/prompts/input_source_placement.h"
#include "presentation/ui/ov_widget_txt.h"
#include "tests/input/touch/touch_controls_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;
using Kind = ButtonInput::InputType;

/// Kinds as the prompts meet them: the five, and a value outside them.
const Kind OUT_OF_RANGE = static_cast<Kind>(7);

/// A small content folder (tests/input/fixtures/content): a localisation table of five hint texts, prompt
/// templates for Xbox, the keyboard and touch, and an icon whose animator declares the four glyph bools.
class PromptsTest : public test::TouchControlsTest {
protected:
  PromptsTest() {
    // The content path has to point at the fixtures before Template or the localisation looks for
    // a file there.
    m_engine.App().GetState().contentPath = QUIB_TEST_FIXTURES "/content";
    engine::TypeRegistry& r = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterCoreTypes(r);
    engine::RegisterRenderTypes(r);
  }
  /// The prompts' kind: Touch unless overridden, as ButtonInput says.
  void UseKind(Kind kind) {
    engine::SceneObject& o = engine::SceneObject::Create("Input");
    ButtonInput& input = o.AddComponent<ButtonInput>();
    // Touch is reached by leaving the override off, every other kind by switching it on. The
    // out-of-range 7 therefore goes through the override as well.
    input.m_debugOverride = kind != Kind::Touch;
    input.m_overrideWith = kind;
    // Start is called by hand so that the kind is in force at once, without running a frame before
    // the prompt exists.
    input.Start();
  }
  static engine::AssetRef<engine::TemplateAsset> Template(const char* name) {
    return engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>(std::string("templates/") + name);
  }
};

TEST_F(PromptsTest, TheLabelShowsTheKindsTextOrTheKeyboardsWithOneWarning) {
  // The key is what must end up in LocalizedText, and the text is what the table turns it into.
  // Checking both separates a wrong choice of key from a failed lookup.
  struct Case {
    Kind kind;
    bool touchKeyEmpty;
    const char* key;
    const char* text;
    bool warned;
  };
  const Case cases[] = {
      {Kind::Xbox, false, "hint.xbox", "Press A", false},
      {Kind::Playstation, false, "hint.playstation", "Press Cross", false},
      {Kind::Keyboard, false, "hint.keyboard", "Press Space", false},
      {Kind::WiiU, false, "hint.wii", "Press B", false},
      {Kind::Touch, false, "hint.touch", "Tap Jump", false},
      {Kind::Touch, true, "hint.keyboard", "Press Space", true},
      {OUT_OF_RANGE, false, "hint.keyboard", "Press Space", true},
  };
  for (const Case& c : cases) {
    UseKind(c.kind);
    // Created after UseKind and anew for each case, so the counts cover only what this one prompt
    // logs.
    engine::test::LogCapture logs;
    engine::SceneObject& o = engine::SceneObject::Create("Hint");
    o.AddComponent<engine::ui::Label>();
    engine::ui::LocalizedText& localise = o.AddComponent<engine::ui::LocalizedText>();
    OvWidgetTxt& text = o.AddComponent<OvWidgetTxt>();
    // The object is already active here, so the keys below are assigned after the component is
    // added. This works because the label picks its key during the Step that follows.
    InputSourceLabel& label = o.AddComponent<InputSourceLabel>();
    label.m_xboxText = "hint.xbox";
    label.m_playstationText = "hint.playstation";
    label.m_keyboardText = "hint.keyboard";
    label.m_wiiText = "hint.wii";
    // An empty touch key stands for a prompt nobody filled in. With the kind at Touch the label
    // then shows "hint.keyboard" and warns once.
    label.m_touchText = c.touchKeyEmpty ? "" : "hint.touch";
    Step();
    const std::string name = std::string(c.key) + (c.touchKeyEmpty ? " (no touch key)" : "");
    EXPECT_EQ(localise.key(), c.key) << name;
    EXPECT_EQ(text.text(), c.text) << name;
    // An assertion rather than an expectation, because the checks below read the first log entry
    // and need one to exist.
    ASSERT_EQ(logs.Count(LogLevel::Warning), c.warned ? 1 : 0) << name;
    if (c.warned) {
      EXPECT_NE(logs.Entries().front().text.find("InputSourceLabel doesn't have an assigned value for ButtonInput "),
                std::string::npos);
      EXPECT_NE(logs.Entries().front().text.find(". Using keyboard as fallback"), std::string::npos);
      EXPECT_EQ(logs.Entries().front().context, "Hint");
    }
    engine::DestroyNow(&o);
  }
}

TEST_F(PromptsTest, ThePlacementTakesTheKindsTemplateAndParentAndOnlyTouchFallsBack) {
  // A missing template is handled differently by kind: Playstation and WiiU place nothing, and
  // Touch takes the keyboard's template but stays under the touch parent. None of these warns;
  // only the out-of-range value does.
  struct Case {
    const char* name;
    Kind kind;
    bool touchTemplate;
    const char* placed;   // the placed root's name, or null for nothing
    const char* parent;
    int warnings;
  };
  const Case cases[] = {
      {"Xbox", Kind::Xbox, true, "Prompt-xbox(Clone)", "XboxParent", 0},
      {"Playstation has no template", Kind::Playstation, true, nullptr, nullptr, 0},
      {"Keyboard", Kind::Keyboard, true, "Prompt-keyboard(Clone)", "Placement", 0},
      {"WiiU has no template", Kind::WiiU, true, nullptr, nullptr, 0},
      {"Touch", Kind::Touch, true, "Prompt-touch(Clone)", "TouchParent", 0},
      {"Touch without its template", Kind::Touch, false, "Prompt-keyboard(Clone)", "TouchParent", 0},
      {"out of range", OUT_OF_RANGE, true, "Prompt-keyboard(Clone)", "Placement", 1},
  };
  for (const Case& c : cases) {
    UseKind(c.kind);
    engine::test::LogCapture logs;
    engine::SceneObject& o = engine::SceneObject::Create("Placement");
    // Kept inactive until all templates and parents are assigned, because the placement happens on
    // waking.
    o.SetActive(false);
    // The three possible parents have different positions, and the two explicit ones have layers
    // of their own, so a prompt under the wrong parent shows up in the checks below.
    o.GetTransform().SetPosition({1, 2, 0});
    engine::SceneObject& xboxParent = engine::SceneObject::Create("XboxParent");
    xboxParent.GetTransform().SetPosition({5, 0, 0});
    xboxParent.SetLayer(5);
    engine::SceneObject& touchParent = engine::SceneObject::Create("TouchParent");
    touchParent.GetTransform().SetPosition({0, 7, 0});
    // The parent's scale of 2 gives the local scale check its meaning: the prompt must keep a
    // local scale of 1 and so appear at twice its size, not be shrunk to 0.5 to cancel the parent.
    touchParent.GetTransform().SetLocalScale({2, 2, 2});
    touchParent.SetLayer(30);
    InputSourcePlacement& p = o.AddComponent<InputSourcePlacement>();
    p.m_xboxTemplate = Template("prompt_xbox.json");
    p.m_xboxParent = &xboxParent;
    p.m_keyboardTemplate = Template("prompt_keyboard.json");
    if (c.touchTemplate) p.m_touchTemplate = Template("prompt_touch.json");
    p.m_touchParent = &touchParent;
    p.m_wiiParent = &xboxParent;   // a parent without a template places nothing
    o.SetActive(true);
    // Read straight after activation with no frame in between, so the prompt must be placed by
    // then.
    engine::SceneObject* placed = p.placed();
    EXPECT_EQ(logs.Count(LogLevel::Warning), c.warnings) << c.name;
    if (c.warnings > 0) {
      EXPECT_TRUE(logs.Has(LogLevel::Warning, "InputSourcePlacement Placement does not recognize platform 7"));
    }
    if (c.placed == nullptr) {
      EXPECT_EQ(placed, nullptr) << c.name;
    } else {
      ASSERT_NE(placed, nullptr) << c.name;
      EXPECT_EQ(placed->Name(), c.placed) << c.name;
      ASSERT_NE(placed->Parent(), nullptr) << c.name;
      const engine::SceneObject& parent = *placed->Parent();
      EXPECT_EQ(parent.Name(), c.parent) << c.name;
      // World positions are compared, so the prompt has to sit exactly on its parent. No keyboard
      // parent is assigned, so in that case the parent is the placement's own object at (1, 2, 0).
      EXPECT_EQ(placed->GetTransform().Position(), parent.GetTransform().Position()) << c.name;
      EXPECT_EQ(placed->GetTransform().LocalScale(), engine::Vec3::One()) << c.name;
      EXPECT_EQ(placed->Layer(), parent.Layer()) << c.name;
      EXPECT_EQ(placed->GetTransform().Child(0).Object().Layer(), parent.Layer()) << c.name << ": the whole tree";
    }
    // The placed prompt is a child of one of these three, so it goes with them and the next case
    // starts without it.
    for (engine::SceneObject* d : {&o, &xboxParent, &touchParent}) engine::DestroyNow(d);
  }
}

TEST_F(PromptsTest, TheIconsBoolFollowsTheKindEachTimeItIsEnabled) {
  // Touch and the out-of-range value have no bool of their own and both use "playstation".
  struct Case {
    Kind kind;
    const char* parameter;
  };
  const Case cases[] = {{Kind::Xbox, "xbox"}, {Kind::Playstation, "playstation"}, {Kind::Keyboard, "keyboard"},
                        {Kind::WiiU, "wii"}, {Kind::Touch, "playstation"}, {OUT_OF_RANGE, "playstation"}};
  // All four bools are checked in every case, so a second bool left on fails the test as surely as
  // a missing one.
  const char* all[] = {"xbox", "playstation", "keyboard", "wii"};
  for (const Case& c : cases) {
    UseKind(c.kind);
    engine::SceneObject& o = engine::SceneObject::Create("IconSpot");
    o.SetActive(false);
    o.GetTransform().SetPosition({3, 4, 0});
    ControllerBasedPlacement& placement = o.AddComponent<ControllerBasedPlacement>();
    placement.m_buttonIconTemplate = Template("icon.json");
    o.SetActive(true);
    ASSERT_NE(placement.m_instance.Get(), nullptr) << c.parameter;
    EXPECT_EQ(placement.m_instance->GetTransform().Position(), engine::Vec3(3, 4, 0));
    engine::Animator* animator = placement.m_instance->GetComponentInChildren<engine::Animator>(true);
    ASSERT_NE(animator, nullptr);
    for (const char* p : all) EXPECT_EQ(animator->GetBool(p), std::string(p) == c.parameter) << c.parameter << " " << p;
    // Disabling has to clear the bool, and enabling has to set it again on the same instance.
    placement.SetEnabled(false);
    for (const char* p : all) EXPECT_FALSE(animator->GetBool(p)) << "disabled: " << p;
    placement.SetEnabled(true);
    EXPECT_TRUE(animator->GetBool(c.parameter)) << "enabled again: " << c.parameter;
    engine::DestroyNow(&o);
  }
}

TEST_F(PromptsTest, AnIconThatCannotBePlacedIsWarnedAboutAndNothingIsSet) {
  UseKind(Kind::Keyboard);
  engine::test::LogCapture logs;
  engine::SceneObject& o = engine::SceneObject::Create("IconSpot");
  // No template is assigned and the object is already active, so the component is enabled inside
  // AddComponent and the warning is there before the next line.
  ControllerBasedPlacement& placement = o.AddComponent<ControllerBasedPlacement>();
  EXPECT_EQ(placement.m_instance.Get(), nullptr);
  ASSERT_EQ(logs.Count(LogLevel::Warning), 1);
  EXPECT_EQ(logs.Entries().front().context, "IconSpot");
  // Nothing is asserted after this: the test passes if disabling and enabling cope with an
  // instance that is null.
  placement.SetEnabled(false);
  placement.SetEnabled(true);
}

TEST_F(PromptsTest, TheDialogButtonHoldsActionWhileTouchedAndReleasesInTheFirstFrameWithout) {
  VirtualGamepad& pad = MakeGamepad();
  pad.SetUsingJoystickControls(false);
  engine::SceneObject& o = engine::SceneObject::Create("Advance");
  AdvanceDialogTouchButton& button = o.AddComponent<AdvanceDialogTouchButton>();
  // The masked value is compared with the whole mask, so both bits must be held; one of them alone
  // fails.
  const std::uint32_t actionOk = Bits(ButtonCode::Action | ButtonCode::Ok);
  // The callback presses the buttons at once, before any frame runs. The first Step still counts
  // as touched, and the second, with no new callback, lets go.
  button.OnButtonTouched();
  EXPECT_EQ(pad.GetButtons() & actionOk, actionOk);
  Step();
  EXPECT_EQ(pad.GetButtons() & actionOk, actionOk) << "touched in this frame";
  Step();
  EXPECT_EQ(pad.GetButtons() & actionOk, 0u) << "the first frame without the callback";
  // The release happens once, at the end of the touch. If the component cleared the bits in every
  // untouched frame, this press would be lost in the next Step.
  pad.OnActionPressed();   // someone else's press is not taken back again
  Step();
  EXPECT_EQ(pad.GetButtons() & actionOk, actionOk);
}

TEST_F(PromptsTest, TheDialogButtonDoesNothingWithoutAGamepad) {
  engine::SceneObject& o = engine::SceneObject::Create("Advance");
  AdvanceDialogTouchButton& button = o.AddComponent<AdvanceDialogTouchButton>();
  button.OnButtonTouched();
  Step();
  // The touch must neither fail without a gamepad nor bring one into being.
  EXPECT_EQ(VirtualGamepad::instance(), nullptr);
}

TEST_F(PromptsTest, ResettingInputPreferencesDeletesTheInputKeysAfterTwoSecondsAndAtDestruction) {
  engine::Preferences& prefs = m_engine.Service<engine::Preferences>();
  // Two keys contain "__Input", one at its end and one at its start, and they hold different value
  // types. "volume" does not contain it and has to survive both deletions.
  const auto plant = [&prefs] {
    prefs.SetInt("a__Input", 1);
    prefs.SetString("__Input2", "x");
    prefs.SetFloat("volume", 0.5f);
  };
  plant();
  engine::test::LogCapture logs;   // the store lists its own keys: no platform to refuse
  engine::SceneObject& o = engine::SceneObject::Create("Reset");
  o.AddComponent<ResetInputPreferences>();
  // The two seconds must run out between frame 110 and frame 125, which holds for a frame of 16 to
  // about 18 milliseconds. A different step length in the fixture would need other counts.
  Step(110);   // not yet two seconds
  EXPECT_TRUE(prefs.HasKey("a__Input"));
  Step(15);
  EXPECT_FALSE(prefs.HasKey("a__Input"));
  EXPECT_FALSE(prefs.HasKey("__Input2"));
  EXPECT_TRUE(prefs.HasKey("volume"));
  // The keys are planted again because the timed deletion has removed them. The object is then
  // destroyed, so this second deletion can be put down to destruction.
  plant();
  engine::Destroy(o);
  // Destroy takes effect by the end of a frame, so one Step is needed before the keys are checked.
  Step();
  EXPECT_FALSE(prefs.HasKey("a__Input"));
  EXPECT_FALSE(prefs.HasKey("__Input2"));
  EXPECT_TRUE(prefs.HasKey("volume"));
  EXPECT_EQ(logs.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace game
