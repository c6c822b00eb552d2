// Floating numbers: what they show, how they scale, rise, shake and fade, and where they stand.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/data/instantiate.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/render/camera.h"
#include "engine/text/register_text_types.h"
#include "engine/text/text_mesh.h"
#include "presentation/register_presentation_types.h"
#include "presentation/ui/ov_ui_txt.h"
#include "tests/world/scene/scene_fixture.h"
#include "world/scene/combat_text.h"

namespace game::test {
namespace {

using engine::SceneObject;
using engine::Vec3;

/// A text back-end that keeps what it shows and its tint.
class KeptText final : public UIText {
public:
  // Not owned, and null until KeptOvTxt::uiText() has run; transform() dereferences it without a
  // check.
  engine::Transform* owner = nullptr;
  std::string shown;
  engine::Color tint = engine::Color::White();
  std::string text() override { return shown; }
  void SetText(std::string_view t) override { shown = std::string(t); }
  float textWidth() override { return 0; }
  float textHeight() override { return 0; }
  engine::Transform& transform() override { return *owner; }
  bool isHidden() override { return false; }
  void Hide(bool) override {}
  void SetClippingRect(Rect3D) override {}
  void Unclip() override {}
  engine::Color tintColor() override { return tint; }
  void SetTintColor(engine::Color c) override { tint = c; }
};

// Stands in for the text component a number writes to. The number goes through uiText(), and the
// tests read the result back through kept().
class KeptOvTxt final : public OvUITxt {
public:
  UIText& uiText() override {
    // Set on each request, so whoever receives the text can ask for its transform straight away.
    m_text.owner = &GetTransform();
    return m_text;
  }
  KeptText& kept() { return m_text; }

private:
  KeptText m_text;
};

// Number() builds a number by hand with known settings, Follow() makes the character it belongs
// to, and Shown() and Alpha() read what the latest number displays.
class CombatTextTest : public SceneComponentTest {
protected:
  /// A number under `parent` (none: a root), floating 1 unit over 1 s, shaking by 0.1.
  CombatText& Number(SceneObject* parent = nullptr) {
    SceneObject& o = SceneObject::Create("CombatText", parent);
    m_text = &o.AddComponent<KeptOvTxt>();
    CombatText& number = o.AddComponent<CombatText>();
    number.combatText = engine::Ref<OvUITxt>(*m_text);
    number.floatHeight = 1.0f;
    number.floatTime = 1.0f;
    number.shakeDistance = 0.1f;
    m_number = engine::Ref<CombatText>(number);
    return number;
  }
  SceneObject& Follow(Vec3 at) {
    SceneObject& o = SceneObject::Create("Enemy");
    o.GetTransform().SetPosition(at);
    return o;
  }
  const std::string& Shown() { return m_text->kept().shown; }
  float Alpha() { return m_text->kept().tint.a; }

  // Points at the text of the latest number without owning it. A number destroys itself when its
  // time is over, so Shown() and Alpha() may be used only before that.
  KeptOvTxt* m_text = nullptr;
  // Unlike the raw pointer above, this reference reads as null once the number is destroyed, which
  // is how a test sees that it has gone.
  engine::Ref<CombatText> m_number;
};

TEST_F(CombatTextTest, DamageCountsFromTheBaseToTheFinalAmountWhileScaling) {
  struct Case {
    int base, final;
    std::string first, last;
    float endScale;
  };
  // The end scale is the final amount divided by the base: 5 / 10 = 0.5, 10 / 10 = 1 and 10 / 5 =
  // 2.
  const Case cases[] = {
      {10, 5, "-10", "-5", 0.5f},
      {10, 10, "-10", "-10", 1.0f},
      {5, 10, "-5", "-10", 2.0f},
  };
  // A parent is given because a number without one moves itself under the main camera, as a later
  // test shows.
  SceneObject& holder = SceneObject::Create("Holder");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first + " to " + c.last);
    CombatText& number = Number(&holder);
    number.Init(c.base, c.final, &Follow({0, 0, 0}), false);
    // Read before the first step: Init itself must already put the base amount on show.
    EXPECT_EQ(Shown(), c.first);
    std::vector<int> counted;
    // 58 frames are about 0.97 s of the 1 s float time. The count and the scale have practically
    // arrived, but the number still exists and can be read.
    for (int frame = 0; frame < 58; ++frame) {
      Step();
      // The text carries a minus sign, so "-10" is stored as 10 and the order below compares plain
      // amounts.
      counted.push_back(-std::stoi(Shown()));
    }
    EXPECT_EQ(Shown(), c.last);
    for (std::size_t i = 1; i < counted.size(); ++i) {
      // Equal neighbours are allowed, since a whole number stays on show for several frames. Only
      // a step in the wrong direction fails.
      EXPECT_TRUE(c.final < c.base ? counted[i] <= counted[i - 1] : counted[i] >= counted[i - 1]) << i;
    }
    EXPECT_NEAR(number.GetTransform().LocalScale().x, c.endScale, 0.01f);
    // Brings the total to 63 frames, 1.05 s, just past the float time.
    Step(5);
    EXPECT_EQ(m_number.Get(), nullptr) << "destroyed once its time is over";
  }
}

TEST_F(CombatTextTest, HealingExperienceAndTextsShowTheirTextAndFadeAfterHalfASecond) {
  struct Case {
    const char* what;
    std::string expected;
  };
  const Case cases[] = {{"heal", "+7"}, {"xp", "+12 px"}, {"text", "Level up!"}};
  SceneObject& holder = SceneObject::Create("Holder");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CombatText& number = Number(&holder);
    SceneObject& follow = Follow({2, 3, 0});
    // The two-argument Init is the healing form and the four-argument one is damage. The label is
    // wrapped in a string because comparing two char pointers would compare addresses, not text.
    if (std::string(c.what) == "heal") number.Init(7, &follow);
    if (std::string(c.what) == "xp") number.XP(12, &follow);
    if (std::string(c.what) == "text") number.DisplayString("Level up!", &follow);
    Step(30);   // 0.5 s: fully visible
    EXPECT_EQ(Shown(), c.expected);
    EXPECT_NEAR(Alpha(), 1.0f, 0.001f);   // the exponential ease starts 2^-10 short
    Step(15);   // 0.75 s: fading
    EXPECT_LT(Alpha(), 0.99f);
    EXPECT_GT(Alpha(), 0.0f);
    Step(13);   // about 0.97 s: nearly gone
    EXPECT_LT(Alpha(), 0.5f);
    // After 58 frames a damage number would show its end scale; these three kinds must still be at
    // their original size.
    EXPECT_EQ(number.GetTransform().LocalScale(), Vec3::One()) << "only damage scales";
  }
}

TEST_F(CombatTextTest, ANumberRisesOverItsCharacterAndStaysWhereItWasOnceTheCharacterGoes) {
  CombatText& number = Number(&SceneObject::Create("Holder"));
  SceneObject& enemy = Follow({4, 1, 0});
  number.Init(3, 3, &enemy, false);
  Step(30);
  Vec3 at = number.GetTransform().Position();
  EXPECT_FLOAT_EQ(at.x, 4.0f);
  // At half time the rise is 1 - 2^-5, about 0.97, so over a character at y 1 the number stands
  // near 1.97.
  EXPECT_GT(at.y, 1.9f);   // EaseOutExpo has nearly the whole height by half time
  enemy.GetTransform().SetPosition({6, 1, 0});
  Step();
  EXPECT_FLOAT_EQ(number.GetTransform().Position().x, 6.0f);
  // Destroyed at once rather than later in the frame, so the next step already runs without the
  // character. The number must then keep its last x of 6.
  engine::DestroyNow(enemy);
  Step();
  EXPECT_FLOAT_EQ(number.GetTransform().Position().x, 6.0f);
}

TEST_F(CombatTextTest, AShakingNumberStaysWithinItsShakeDistanceForHalfItsTime) {
  CombatText& number = Number(&SceneObject::Create("Holder"));
  number.Init(10, 10, &Follow({0, 0, 0}), true);
  bool moved = false;
  // 50 frames, about 0.83 s, cover the shaking half and part of the calm one while the number is
  // still alive.
  for (int frame = 1; frame <= 50; ++frame) {
    Step();
    const float t = float(frame) / 60.0f;
    const Vec3 at = number.GetTransform().Position();
    // The height without shake, for a rise of 1 unit in 1 s: at frame 6, t is 0.1 and the rise is
    // 1 - 2^-1 = 0.5. Subtracting it from y leaves the shake alone.
    const float rise = 1.0f - std::pow(2.0f, -10.0f * t);
    // Frames 1 to 29 may shake. From frame 30, t is 0.5 and x must be back at exactly 0.
    if (t < 0.5f) {
      EXPECT_LE(std::abs(at.x), 0.1f + 1e-5f) << frame;
      EXPECT_LE(std::abs(at.y - rise), 0.1f + 1e-4f) << frame;
      moved = moved || at.x != 0.0f;
    } else {
      EXPECT_EQ(at.x, 0.0f) << frame;
    }
  }
  // A number that never shook would also stay within the limit, so at least one sideways move is
  // required.
  EXPECT_TRUE(moved);
}

TEST_F(CombatTextTest, ALooseNumberGoesUnderTheMainCameraAtTheHeroOrStaysPutWithoutHim) {
  for (const bool withHero : {true, false}) {
    SCOPED_TRACE(withHero ? "hero" : "no hero");
    engine::test::LogCapture quiet;
    // Each pass has an engine of its own, so the hero of the first pass is not there to be found
    // in the second.
    engine::Engine engine;
    engine.Service<engine::TypeRegistry>();
    SceneObject& cameraObject = SceneObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({10, 10, -10});
    cameraObject.AddComponent<engine::Camera>();
    if (withHero) {
      SceneObject& hero = SceneObject::Create("Quib");
      hero.GetTransform().SetPosition({3, 4, 7});
      hero.AddComponent<SceneHeroStub>();
    }
    // Gives the camera and the hero a frame to start before the number looks for them.
    engine::test::StepFrames(engine);
    SceneObject& o = SceneObject::Create("CombatText");
    o.GetTransform().SetPosition({1, 2, 3});
    o.AddComponent<CombatText>();
    // No step comes after the component is added, so the number must find its parent and place
    // while being added.
    EXPECT_EQ(o.Parent(), &cameraObject);
    // The hero at (3, 4, 7) gives x and y, and z becomes 0. Without him the number keeps its world
    // position although its new parent stands at (10, 10, -10).
    EXPECT_EQ(o.GetTransform().Position(), withHero ? Vec3(3, 4, 0) : Vec3(1, 2, 3));
  }
}

TEST_F(CombatTextTest, TheShippedTemplateShowsItsNumberOnItsTextMesh) {
  // The path and the text types must be in place before the template is loaded and copied, since
  // it is read from the shipped content and holds a text mesh.
  m_engine.App().GetState().contentPath = QUIB_CONTENT_DIR_DEFAULT;
  engine::RegisterTextTypes(m_engine.Service<engine::TypeRegistry>());
  RegisterPresentationTypes(m_engine.Service<engine::TypeRegistry>());   // the text facade
  const auto prototype = engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/fx/CombatText.json");
  ASSERT_TRUE(prototype);
  SceneObject* copy = engine::Instantiate(prototype, &SceneObject::Create("Holder"));
  ASSERT_NE(copy, nullptr);
  CombatText* number = copy->GetComponent<CombatText>();
  ASSERT_NE(number, nullptr);
  // The same three values that Number() sets by hand, so the other tests run with the shipped
  // settings.
  EXPECT_EQ(number->floatHeight, 1.0f);
  EXPECT_EQ(number->floatTime, 1.0f);
  EXPECT_EQ(number->shakeDistance, 0.1f);
  number->Init(10, 5, &Follow({0, 0, 0}), true);
  const engine::TextMesh* mesh = copy->GetComponent<engine::TextMesh>();
  ASSERT_NE(mesh, nullptr);
  // Reads the real mesh rather than the stub, which shows that the template's text reference is
  // wired up. No step has run, so it is still the base amount.
  EXPECT_EQ(mesh->text(), "-10");
  // Turns each logged error into a failure with its text, so a problem while loading or copying
  // the template is reported even if the checks above pass.
  for (const std::string& error : m_logs.Texts(engine::LogLevel::Error)) ADD_FAILURE() << error;
}

}  // namespace
}  // namespace game::test
