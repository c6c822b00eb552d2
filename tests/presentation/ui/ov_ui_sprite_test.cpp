/*
 * Checks the sprite facade against a stub back end that returns fixed values and records the
 * animation index it was given. Calls on the facade travel through sprite() to the stub, and its
 * transform comes from there too. The value-changed event is the exception, as the facade owns a
 * separate one.
 */
#include "presentation/ui/ov_ui_sprite.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace game {
namespace {

/// A sprite back-end standing on another object, answering fixed values.
class StubSprite final : public UISprite {
public:
  // Not owned, and null until a test sets it. transform() dereferences it, so it must be assigned
  // before the facade is asked for its transform.
  engine::Transform* owner = nullptr;
  UIEvent updated{"ValueUpdated"};
  // Starts at -1, which is no index used here, so a call that never arrived shows up.
  int anim = -1;
  void DoAnim(int index) override { anim = index; }
  void PlayAnim(int index) override { anim = index; }
  engine::Vec3 topLeft() override { return {0, 1, 0}; }
  engine::Vec3 bottomLeft() override { return {}; }
  engine::Vec3 topRight() override { return {1, 1, 0}; }
  engine::Vec3 bottomRight() override { return {1, 0, 0}; }
  UIEvent& ValueUpdated() override { return updated; }
  std::string curStateLabel() override { return "on"; }
  int numStates() override { return 2; }
  std::string GetStateLabel(int) override { return "on"; }
  void SetStateLabel(int, std::string_view) override {}
  void SetToggleState(int, bool) override {}
  int curStateNum() override { return 0; }
  bool controlEnabled() override { return true; }
  void SetControlEnabled(bool) override {}
  engine::Transform& transform() override { return *owner; }
  bool isHidden() override { return false; }
  void Hide(bool) override {}
  engine::Color tintColor() override { return engine::Color::White(); }
  void SetTintColor(engine::Color) override {}
  void SetSize(float, float) override {}
  float width() override { return 1; }
  float height() override { return 1; }
  void SetClippingRect(Rect3D) override {}
  void Unclip() override {}
  void Init() override {}
};

class TestOvSprite final : public OvUISprite {
public:
  // The hook through which the base class reaches its back end; the stub is a member and so lives
  // as long as the facade.
  UISprite& sprite() override { return backend; }
  StubSprite backend;
};

class OvUISpriteTest : public engine::test::EngineTest {};

TEST_F(OvUISpriteTest, AnswersTheBackEndsTransformAndHoldsItsOwnValueUpdated) {
  engine::SceneObject& elsewhere = engine::SceneObject::Create("art");
  TestOvSprite& facade = engine::SceneObject::Create("facade").AddComponent<TestOvSprite>();
  facade.backend.owner = &elsewhere.GetTransform();

  EXPECT_EQ(&facade.transform(), &elsewhere.GetTransform());
  // A subscriber on the facade must not end up on the back end's event, so the two addresses have
  // to differ.
  EXPECT_NE(&facade.ValueUpdated(), &facade.backend.updated);
  facade.PlayAnim(3);
  EXPECT_EQ(facade.backend.anim, 3);
  EXPECT_EQ(facade.topRight(), (engine::Vec3{1, 1, 0}));
}

}  // namespace
}  // namespace game
