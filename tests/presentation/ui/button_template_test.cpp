// The shipped button every menu copies (data/templates/ui/button.json) and the kit sheet it draws with,
// loaded the way the menus load them: the pointer's hover and the keys' selection both show in the
// selection colour, a click clicks once with its sound, and the sheet holds every frame the screens name.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/scene/messages.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite.h"
#include "engine/text/register_text_types.h"
#include "engine/ui/button.h"
#include "engine/ui/register_ui_types.h"
#include "engine/ui/sprite_widget.h"
#include "engine/ui/tweener_kinds.h"
#include "presentation/ui/ov_ui_button_keys.h"
#include "presentation/ui/ov_widget_btn.h"
#include "tests/presentation/audio/audio_test_fixture.h"
#include "tests/presentation/content_types.h"
#include "tests/presentation/ui/ui_test_support.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::Color;
using engine::ui::SpriteWidget;

/// The kit's selection colour, (255, 208, 32), as the templates write it.
const Color SELECTION{1.0f, 0.8157f, 0.1255f, 1.0f};

// Compares all four channels, alpha included, with a tolerance of 0.01, about 2.5 steps of a 0 to
// 255 channel. Colours that have faded towards a target, or were rounded to four decimals, would
// fail an exact comparison.
bool Near(Color a, Color b) {
  const auto close = [](float x, float y) { return std::abs(x - y) < 0.01f; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

// Prepares the engine to load real content: the content folder is set and the content, text and
// interface types are registered before a test asks for the template. The base set-up has to run
// first, since the rest works on its engine.
class ButtonTemplateTest : public test::AudioTest {
protected:
  void SetUp() override {
    AudioTest::SetUp();
    m_engine.App().GetState().contentPath = QUIB_CONTENT_DIR_DEFAULT;
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    test::RegisterContentTypes(registry);
    engine::RegisterTextTypes(registry);
    engine::RegisterUiTypes(registry);
    MakeManager();
  }
  /// A copy of the shipped button, awake.
  engine::SceneObject& CopyButton() {
    const engine::AssetRef<engine::TemplateAsset> asset =
        engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/ui/button.json");
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
    // returns void.
    EXPECT_TRUE(asset && asset->Root() != nullptr);
    engine::SceneObject* copy = engine::Instantiate(asset);
    EXPECT_NE(copy, nullptr);
    return *copy;
  }
  // The face is the sprite on the button's own object, while the frame sits on a child that is
  // looked up by name. The template has to keep a child called Frame with a SpriteWidget on it for
  // these tests to work.
  static SpriteWidget& Face(engine::SceneObject& button) { return *button.GetComponentExact<SpriteWidget>(); }
  static SpriteWidget& Frame(engine::SceneObject& button) {
    return *button.GetTransform().Find("Frame")->Object().GetComponentExact<SpriteWidget>();
  }
};

TEST_F(ButtonTemplateTest, TheButtonCopiesCleanAndDrawsWithTheKit) {
  // Capturing starts before the copy is made, so messages logged while the template loads and
  // wakes count as well as those of the two frames that follow.
  engine::test::LogCapture logs;
  engine::SceneObject& button = CopyButton();
  Step(2);
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning) + logs.Count(engine::LogLevel::Error), 0);
  // Fatal, because the next line reads the sprite's name through the pointer.
  ASSERT_NE(Face(button).sprite(), nullptr);
  EXPECT_EQ(Face(button).sprite()->name(), "button");
  ASSERT_NE(Frame(button).sprite(), nullptr);
  EXPECT_EQ(Frame(button).sprite()->name(), "frame");
  // The pointer reaches the face only where it is drawn: the collider is the face's size.
  const engine::BoxCollider* collider = button.GetComponent<engine::BoxCollider>();
  ASSERT_NE(collider, nullptr);
  EXPECT_FLOAT_EQ(collider->Size().x, float(Face(button).width()));
  EXPECT_FLOAT_EQ(collider->Size().y, float(Face(button).height()));
  EXPECT_EQ(Frame(button).alpha(), 0.0f) << "no highlight before anything selects it";
}

// Shows that the two kinds of highlight use different sprites: hovering tints the face, while key
// selection brings up the frame around it. Each is switched on and off again, so a highlight that
// sticks is caught too.
TEST_F(ButtonTemplateTest, HoverAndKeySelectionShowInTheSelectionColour) {
  engine::SceneObject& button = CopyButton();
  Step(1);
  // The hover message goes straight to the receivers on the button, so no pointer position or
  // collider hit is involved.
  engine::SendToComponents<engine::ui::HoverReceiver>(button, [](engine::ui::HoverReceiver& r) { r.OnHover(true); });
  // The colour is given 30 frames to reach its target before it is compared.
  Step(30);
  EXPECT_TRUE(Near(Face(button).color(), SELECTION)) << "the face under the pointer";
  engine::SendToComponents<engine::ui::HoverReceiver>(button, [](engine::ui::HoverReceiver& r) { r.OnHover(false); });
  Step(30);
  EXPECT_TRUE(Near(Face(button).color(), Color::White()));

  // The selection is set through a static call and is not held by this button alone, which is why
  // it is cleared through a static call below.
  OvUIButtonKeys::SetSelectedObject(button.GetComponent<OvUIButtonKeys>());
  Step(30);
  EXPECT_TRUE(Near(Frame(button).color(), SELECTION)) << "the frame of the selected button";
  // The selected frame is also enlarged by 8 percent, on the child's transform and not on the
  // button's.
  EXPECT_FLOAT_EQ(Frame(button).Object().GetTransform().LocalScale().x, 1.08f);
  OvUIButtonKeys::ClearSelection();
  Step(30);
  // An exact zero: the frame has to vanish entirely, not merely become faint.
  EXPECT_EQ(Frame(button).alpha(), 0.0f);
}

TEST_F(ButtonTemplateTest, AClickClicksOnceWithItsSound) {
  engine::SceneObject& button = CopyButton();
  Step(1);
  OvWidgetBtn* facade = button.GetComponent<OvWidgetBtn>();
  ASSERT_NE(facade, nullptr);
  test::ClickCounter clicks;
  // The counter has to be watching before the click is sent, or the click would go uncounted.
  clicks.Watch(facade->button());
  facade->button().SetText("Continue");
  EXPECT_EQ(facade->button().text(), "Continue") << "menus name their buttons through the facade";
  // Voices may already exist, so the test compares the number before and after the click and not
  // the total.
  const std::size_t before = engine::Audio::Voices().size();
  // One message reaches every click receiver on the object. If two of them each raised a click or
  // played the sound, the counts below would be 2.
  engine::SendToComponents<engine::ui::ClickReceiver>(button, [](engine::ui::ClickReceiver& r) { r.OnClick(); });
  EXPECT_EQ(clicks.clicked, 1);
  EXPECT_EQ(engine::Audio::Voices().size() - before, 1u);
}

// Looks up every frame by name and checks whether it has borders. The first five names are the
// stretchable pieces; the other fourteen are plain pictures. A frame renamed in the sheet fails
// here under its own name.
TEST_F(ButtonTemplateTest, TheKitSheetHoldsEveryFrameTheScreensName) {
  // name | sliced (a border on every side)
  const struct {
    const char* name;
    bool sliced;
  } frames[] = {{"white", true},       {"panel", true},        {"button", true},      {"frame", true},
                {"tile", true},        {"heart_full", false},  {"heart_half", false}, {"heart_empty", false},
                {"coin", false},       {"villager", false},    {"lock", false},       {"pause", false},
                {"arrow_left", false}, {"arrow_right", false}, {"trophy", false},     {"talk", false},
                {"door", false},       {"chest", false},       {"attack", false}};
  engine::test::LogCapture logs;
  for (const auto& f : frames) {
    SCOPED_TRACE(f.name);
    // The part after the # picks one frame out of the sheet.
    const engine::SpriteRef sprite = engine::Sprite::Find(std::string("resources/Sprites/ui.json#") + f.name);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->texture(), nullptr);
    const engine::Vec4 b = sprite->border();
    // Sliced means that all four borders are above zero. A frame with borders on three sides
    // counts as unsliced, so it would fail for "panel" and pass for "coin".
    EXPECT_EQ(b.x > 0 && b.y > 0 && b.z > 0 && b.w > 0, f.sliced);
  }
  // Only errors are counted here; a warning does not fail the test.
  EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace game
