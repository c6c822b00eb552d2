/*
 * Tests three detectors that kill a character when solid geometry reaches too far into its body.
 * QuibCrushedDetector is called directly, so its tests run no physics step. The box and sphere
 * detectors are triggers with bodies of their own: they take size and layer from the controller
 * they refer to and report while a block overlaps them, so their tests step first. A stub
 * character beside the controller counts the deaths.
 */
#include "core/controllers/crushed_detectors.h"

#include <gtest/gtest.h>

#include "core/controllers/rigidbody_sphere_controller.h"
#include "tests/core/characters/character_stubs.h"
#include "tests/core/controllers/controller_room.h"

namespace game {
namespace {

using test::ControllerRoom;
using CharacterStub = test::StubCharacter;

// The hero's right face is at x = 0.5; at 30 % the wall's left face is at 0.2. RaycastCheck only
// answers the question, while CheckForCrush acts on it, so a crush gives exactly one death after
// both calls.
TEST(QuibCrushedDetector, AWallMoreThanAQuarterIntoTheBoxCrushes) {
  struct Case {
    const char* name;
    float into;  // fraction of the width the wall reaches into the box from the right
    bool crushed;
  };
  const Case cases[] = {{"20 %", 0.2f, false}, {"30 %", 0.3f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerRoom room;
    RigidbodySkinnedBoxController& hero = room.Controller({0, 40});
    CharacterStub& character = hero.Object().AddComponent<CharacterStub>();
    QuibCrushedDetector& detector = hero.Object().AddComponent<QuibCrushedDetector>();
    detector.m_baseCharacter = engine::Ref<BaseCharacter>(&character);
    room.scene.Box("wall", {0.5f - c.into + 1.0f, 40, 0}, {2, 3, 1}, 10);
    EXPECT_EQ(detector.RaycastCheck(), c.crushed);
    detector.CheckForCrush();
    EXPECT_EQ(character.deaths, c.crushed ? 1 : 0);
  }
}

// The cases fit one limit: a block may reach in by (1 - scale) / 2 of the extent. That is 25 % at
// scale 0.5 and 35 % at scale 0.3, so 30 % crushes at the first and not at the second.
TEST(QuibCrushedDetector, EachSideMeasuresAgainstItsOwnExtent) {
  enum class Side { Left, Right, Top, Bottom };
  struct Case {
    const char* name;
    Side side;
    float into;  // fraction of the width (sides) or height (top, bottom) the block reaches into the box
    float scale;
    int layer;
    bool crushed;
  };
  const Case cases[] = {
      {"left 20 %", Side::Left, 0.2f, 0.5f, 10, false},
      {"left 30 %", Side::Left, 0.3f, 0.5f, 10, true},
      {"top 20 % of the height", Side::Top, 0.2f, 0.5f, 10, false},
      {"top 30 % of the height", Side::Top, 0.3f, 0.5f, 10, true},
      {"bottom 20 % of the height", Side::Bottom, 0.2f, 0.5f, 10, false},
      {"bottom 30 % of the height", Side::Bottom, 0.3f, 0.5f, 10, true},
      {"scale 0.3 lets 30 % in", Side::Left, 0.3f, 0.3f, 10, false},
      {"scale 0.3, 40 %", Side::Left, 0.4f, 0.3f, 10, true},
      {"a colliding level object crushes", Side::Right, 0.3f, 0.5f, 16, true},
      {"a layer outside the ray mask does not", Side::Right, 0.3f, 0.5f, 12, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ControllerRoom room;
    // A tall hero, 1 wide and 2 high, spanning x -0.5..0.5 and y 39..41.
    RigidbodySkinnedBoxController& hero = room.Controller({0, 40});
    // Width and height must differ for the cases to tell the extents apart. The top block at 30 %
    // comes within 0.4 of the centre: inside half of the half-height, 0.5, but outside half of the
    // half-width, 0.25.
    hero.SetHeight(2);
    CharacterStub& character = hero.Object().AddComponent<CharacterStub>();
    QuibCrushedDetector& detector = hero.Object().AddComponent<QuibCrushedDetector>();
    detector.m_baseCharacter = engine::Ref<BaseCharacter>(&character);
    detector.m_scale = k.scale;
    engine::Vec2 centre;
    // The block is 3 by 3, so its centre lies 1.5 behind the face that enters the hero. Left at 30
    // %: centre x = -0.5 + 0.3 - 1.5 = -1.7, which puts the right face at -0.2.
    switch (k.side) {
      case Side::Left: centre = {-0.5f + k.into * 1.0f - 1.5f, 40}; break;
      case Side::Right: centre = {0.5f - k.into * 1.0f + 1.5f, 40}; break;
      case Side::Top: centre = {0, 41 - k.into * 2.0f + 1.5f}; break;
      case Side::Bottom: centre = {0, 39 + k.into * 2.0f - 1.5f}; break;
    }
    room.scene.Box("block", {centre.x, centre.y, 0}, {3, 3, 1}, k.layer);
    EXPECT_EQ(detector.RaycastCheck(), k.crushed);
  }
}

TEST(BoxCrushedDetector, OnlyTheInnerBoxCrushes) {
  struct Case {
    const char* name;
    float blockLeft;
    bool crushed;
  };
  // The outer box reaches x = 0.5 and the inner one x = 0.25. A left face at 0.2 is inside both;
  // at 0.4 it is inside the outer box only, which must not kill.
  const Case cases[] = {{"into the inner box", 0.2f, true}, {"only into the outer box", 0.4f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerRoom room;
    RigidbodySkinnedBoxController& hero = room.Controller({0, 40});
    CharacterStub& character = hero.Object().AddComponent<CharacterStub>();
    // The detector is a child with its own collider and body. It is handed the controller but no
    // character, yet the deaths must reach the stub on the hero.
    engine::SceneObject& d = room.scene.engine.CreateObject("detector", &hero.Object());
    engine::BoxCollider& box = d.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    room.scene.Body(d, true, false);
    BoxCrushedDetector& detector = d.AddComponent<BoxCrushedDetector>();
    detector.m_boxController = engine::Ref<BaseBoxController>(&hero);
    room.scene.Box("block", {c.blockLeft + 1.0f, 40, 0}, {2, 0.6f, 1}, 10);
    room.scene.Steps(3);
    // Half the controller's 1 by 1 in x and y. The depth of 255 is the one the controller gives
    // its own collider.
    EXPECT_EQ(box.Size(), engine::Vec3(0.5f, 0.5f, 255));
    EXPECT_EQ(d.Layer(), 20) << "the controller's layer";
    if (c.crushed)
      EXPECT_GE(character.deaths, 2) << "again on every report while the crush lasts";
    else
      EXPECT_EQ(character.deaths, 0);
  }
}

TEST(BoxCrushedDetector, FollowsTheControllersCentreEachStep) {
  ControllerRoom room;
  RigidbodySkinnedBoxController& hero = room.Controller({0, 40});
  // A detector placed apart from the character, not under it.
  engine::SceneObject& d = room.scene.Object("detector", {5, 5, 0});
  d.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
  room.scene.Body(d, true, false);
  d.AddComponent<BoxCrushedDetector>().m_boxController = engine::Ref<BaseBoxController>(&hero);
  // Nothing in the test moves the detector away from (5, 5), so arriving at (0, 40) shows that it
  // places itself on the controller.
  room.scene.Steps(2);
  EXPECT_EQ(d.GetTransform().Position().XY(), engine::Vec2(0, 40));
  hero.SetPosition({1.5f, 41});
  room.scene.Steps(1);
  EXPECT_EQ(d.GetTransform().Position().XY(), engine::Vec2(1.5f, 41));
}

TEST(SphereCrushedDetector, OnlyTerrainReachingTheInnerSphereCrushes) {
  struct Case {
    const char* name;
    float blockLeft;  // the block's left face, right of the sphere's centre
    int layer;
    bool crushed;
  };
  // The controller's radius is 0.5 and the inner sphere's 0.25. The block is level with the ball,
  // so its nearest point is blockLeft away: 0.15 is within 0.25, while 0.4 lies between the two
  // radii. The last two cases keep 0.15 and change only the layer.
  const Case cases[] = {
      {"into the inner sphere", 0.15f, 10, true},
      {"only into the outer sphere", 0.4f, 10, false},
      {"a colliding level object", 0.15f, 16, true},
      {"a layer that does not crush", 0.15f, 12, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ControllerRoom room;
    engine::SceneObject& ball = room.scene.Object("ball", {0, 40, 0}, 23);
    ball.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    room.scene.Body(ball, true, false);
    RigidbodySphereController& controller = ball.AddComponent<RigidbodySphereController>();
    CharacterStub& character = ball.AddComponent<CharacterStub>();
    engine::SceneObject& d = room.scene.engine.CreateObject("detector", &ball);
    engine::SphereCollider& sphere = d.AddComponent<engine::SphereCollider>();
    sphere.SetIsTrigger(true);
    room.scene.Body(d, true, false);
    SphereCrushedDetector& detector = d.AddComponent<SphereCrushedDetector>();
    detector.m_sphereController = engine::Ref<RigidbodySphereController>(&controller);
    room.scene.Box("block", {k.blockLeft + 1.0f, 40, 0}, {2, 0.3f, 1}, k.layer);
    room.scene.Steps(3);
    EXPECT_FLOAT_EQ(sphere.Radius(), 0.25f) << "half the controller's radius";
    EXPECT_EQ(d.Layer(), 23) << "the controller's layer";
    if (k.crushed)
      EXPECT_GE(character.deaths, 2) << "again on every report while the crush lasts";
    else
      EXPECT_EQ(character.deaths, 0);
  }
}

}  // namespace
}  // namespace game
