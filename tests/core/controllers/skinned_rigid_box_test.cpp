/*
 * Tests how the box controller moves through the shared room: down to the ground, over steps and
 * ledges, along slopes, walls and ceilings. The expected positions follow from one rule: the box
 * keeps a gap of SKIN to what it meets and, where the surface lets it, spends the rest of the move
 * going along or over it. Direct moves are read back at once; where physics steps are run, the
 * controller applies the velocity it was given.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/contracts/no_grab_or_slide.h"
#include "core/controllers/skinned_rigid_box.h"
#include "tests/core/controllers/controller_room.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using test::ControllerRoom;
constexpr float SKIN = ControllerRoom::SKIN;
constexpr float REST_Y = 0.5f + SKIN;  // centre of a 1 x 1 box resting on the floor

TEST(SkinnedRigidBox, GoToGroundRestsAtTheSkinAndStaysThroughGravitySteps) {
  ControllerRoom room;
  RigidbodySkinnedBoxController& c = room.Controller({-5, 3.5f});
  c.GoToGround();
  EXPECT_NEAR(ControllerRoom::Bottom(c), SKIN, 1e-5f);
  // The actions add gravity to the velocity and clear it on ground; the box must never sink or float.
  for (int i = 0; i < 120; ++i) {
    engine::Vec2 v = c.velocity();
    // A grounded box keeps -0.1 and not 0, since a move with a vertical part of exactly 0 makes no
    // downward pull. In the air the speed would build up by gravity instead.
    v.y = c.hitBelow() ? -0.1f : v.y - 20.0f * engine::Time::fixedDeltaTime();
    c.SetVelocity(v);
    room.scene.Steps(1);
    ASSERT_TRUE(c.hitBelow()) << "step " << i;
    ASSERT_NEAR(ControllerRoom::Bottom(c), SKIN, 1e-5f) << "step " << i;
  }
}

TEST(SkinnedRigidBox, GoToGroundWithNoFloorInReachDoesNothing) {
  ControllerRoom room;
  RigidbodySkinnedBoxController& c = room.Controller({-5, 6.0f});  // bottom 5.5 above the floor
  c.GoToGround();
  EXPECT_FLOAT_EQ(c.position().y, 6.0f);
}

TEST(SkinnedRigidBox, GoToGroundReachAndDirection) {
  struct Case {
    const char* name;
    float bottom;  // above the floor's top before the call
    bool disabled;
    // The last case starts 5e-6 too high, so the usual 1e-5 would accept a box that never moved;
    // its tolerance is 1e-6.
    float expectedBottom, tolerance;
  };
  // 5.04 and 5.06 bracket the reach. From -0.1 the box rises by 0.1225, so going to the ground is
  // not only a downward move.
  const Case cases[] = {
      {"just inside the search reach of 5.0515", 5.04f, false, SKIN, 1e-5f},
      {"just beyond it", 5.06f, false, 5.06f, 1e-5f},
      {"sunk into the floor: moved up", -0.1f, false, SKIN, 1e-5f},
      {"a frozen controller still goes to the ground", 3.0f, true, SKIN, 1e-5f},
      {"a change below the zero-move threshold is still made", SKIN + 5e-6f, false, SKIN, 1e-6f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ControllerRoom room;
    RigidbodySkinnedBoxController& c = room.Controller({-5, k.bottom + 0.5f});
    if (k.disabled) c.SetEnabled(false);
    c.GoToGround();
    EXPECT_NEAR(ControllerRoom::Bottom(c), k.expectedBottom, k.tolerance);
  }
}

TEST(SkinnedRigidBox, FlatGroundAndLedgeMoves) {
  struct Case {
    const char* name;
    engine::Vec2 start, d, expected;
  };
  // With a downward part, the pull is as long as the sideways move. Off the ledge, the left face
  // goes from 29.95 to 30.05, past the floor's end at 30, so the box drops 0.1 and not 0.01. On
  // the floor the same pull ends at the skin and y stays.
  const Case cases[] = {
      {"below the zero-move threshold", {-5, REST_Y}, {0.000001f, 0}, {-5, REST_Y}},
      {"a grounded box pulled down as far as it moves sideways", {-5, REST_Y}, {0.1f, -0.001f}, {-4.9f, REST_Y}},
      {"a vertical part of exactly 0 pulls nothing", {-5, REST_Y + 0.01f}, {0.1f, 0}, {-4.9f, REST_Y + 0.01f}},
      {"walking off the ledge", {30.45f, REST_Y}, {0.1f, -0.01f}, {30.55f, REST_Y - 0.1f}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ControllerRoom room;
    RigidbodySkinnedBoxController& c = room.Controller(k.start);
    c.Move(k.d);
    EXPECT_NEAR(c.position().x, k.expected.x, 1e-5f);
    EXPECT_NEAR(c.position().y, k.expected.y, 1e-5f);
  }
}

TEST(SkinnedRigidBox, Steps) {
  struct Case {
    const char* name;
    float stepLeft, stepTop;
    bool allowSteps, marked, climbed;
  };
  // The bottom of the resting box is already 0.0225 up, so a step of 0.27 is 0.2475 above it and
  // one of 0.3 is 0.2775. The limit lies between those.
  const Case cases[] = {
      {"0.2 climbed", 2, 0.2f, true, false, true},
      {"0.27 above the floor still climbed", 10, 0.27f, true, false, true},
      {"0.3 blocks", 6, 0.3f, true, false, false},
      {"steps off", 2, 0.2f, false, false, false},
      {"a step marked NoGrabOrSlide", 2, 0.2f, true, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ControllerRoom room;
    if (k.marked) room.step02->Object().AddComponent<NoGrabOrSlide>();
    const float startX = k.stepLeft - 0.1f - 0.5f;  // right face 0.1 short of the step
    RigidbodySkinnedBoxController& c = room.Controller({startX, REST_Y}, k.allowSteps);
    c.Move({0.3f, 0});
    if (k.climbed) {
      EXPECT_NEAR(ControllerRoom::Bottom(c), k.stepTop + SKIN, 1e-5f);
      EXPECT_NEAR(c.position().x, startX + 0.3f, 1e-5f) << "the move goes on after the step";
    } else {
      EXPECT_NEAR(ControllerRoom::Bottom(c), SKIN, 1e-5f);
      // A blocked box covers 0.1 - 0.0225 = 0.0775 of the 0.3 and the rest is dropped.
      EXPECT_NEAR(c.position().x + 0.5f, k.stepLeft - SKIN, 1e-5f);
    }
  }
}

TEST(SkinnedRigidBox, StepsClimbedLeftward) {
  struct Case {
    const char* name;
    float stepRight, stepTop;
    bool climbed;
  };
  // Coming from the right, the step's right edge counts: the box goes from 4.6 to 4.3 onto the 0.2
  // step, but its left face stops at 8.0225 before the 0.3 step.
  const Case cases[] = {{"0.2 climbed", 4, 0.2f, true}, {"0.3 blocks", 8, 0.3f, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ControllerRoom room;
    const float startX = k.stepRight + 0.1f + 0.5f;  // left face 0.1 short of the step
    RigidbodySkinnedBoxController& c = room.Controller({startX, REST_Y}, true);
    c.Move({-0.3f, 0});
    if (k.climbed) {
      EXPECT_NEAR(ControllerRoom::Bottom(c), k.stepTop + SKIN, 1e-5f);
      EXPECT_NEAR(c.position().x, startX - 0.3f, 1e-5f);
    } else {
      EXPECT_NEAR(ControllerRoom::Bottom(c), SKIN, 1e-5f);
      EXPECT_NEAR(c.position().x - 0.5f, k.stepRight + SKIN, 1e-5f);
    }
  }
}

/// Height of the 30-degree slope's top face at x.
float Slope30At(float x) { return (x - 14.0f) * std::tan(30.0f * 3.14159265f / 180.0f); }

TEST(SkinnedRigidBox, ThirtyDegreeSlopeMetAtATenth) {
  ControllerRoom room;
  // The bottom-right cast ray (at y = skin) meets the slope 0.1 ahead of the right face.
  const float meet = 14.0f + SKIN / std::tan(30.0f * 3.14159265f / 180.0f);
  // At height 0.0225 the slope's face is 0.0225 / tan 30, about 0.039, past its foot, so the start
  // is about 13.439.
  const float startX = meet - 0.1f - 0.5f;
  RigidbodySkinnedBoxController& c = room.Controller({startX, REST_Y});
  SkinnedRigidBox& box = *c.rigidBox();
  // Called on the inner box and read back through the controller. The climb must not shorten the
  // way in x: 0.2225 scaled by cos 30 would lose about 0.03.
  box.Move({0.3f, 0});
  EXPECT_NEAR(c.position().x, startX + 0.3f, 1e-4f) << "0.0775 to the slope, then 0.2225 along it";
  const engine::Vec2 corner = c.bottomRightPosition();
  // The gap is measured straight up, not along the normal. At corner x = 14.239 the slope is 0.138
  // high, so the corner belongs at about 0.1605.
  EXPECT_NEAR(corner.y - Slope30At(corner.x), SKIN, 1e-4f) << "settled at the skin above the slope";
  EXPECT_EQ(box.lastHitObject(), &room.slope30->Object());
}

TEST(SkinnedRigidBox, ThirtyDegreeSlopeClimbedLeftward) {
  ControllerRoom room;
  // The mirror of the fixture's slope: rising to the left from a foot at (-2, 0).
  const float a = 30.0f * 3.14159265f / 180.0f;
  // From the foot, 2 along the face is the middle of its length of 4, and 0.25 against the normal
  // is half the thickness, as in ControllerRoom::Slope.
  const engine::Vec2 along{-std::cos(a), std::sin(a)}, normal{std::sin(a), std::cos(a)};
  const engine::Vec2 centre = engine::Vec2{-2, 0} + along * 2.0f - normal * 0.25f;
  engine::BoxCollider& slope = room.scene.Box("slope left", {centre.x, centre.y, 0}, {4, 0.5f, 1}, ControllerRoom::TERRAIN);
  slope.GetTransform().SetRotation(engine::Quat::Euler(0, 0, -30));
  const float meet = -2.0f - SKIN / std::tan(a);
  const float startX = meet + 0.1f + 0.5f;
  RigidbodySkinnedBoxController& c = room.Controller({startX, REST_Y});
  c.Move({-0.3f, 0});
  EXPECT_NEAR(c.position().x, startX - 0.3f, 1e-4f) << "0.0775 to the slope, then 0.2225 along it";
  const engine::Vec2 corner = c.bottomLeftPosition();
  EXPECT_NEAR(corner.y - (-2.0f - corner.x) * std::tan(a), SKIN, 1e-4f) << "settled at the skin above the slope";
  EXPECT_EQ(c.rigidBox()->lastHitObject(), &slope.Object());
}

TEST(SkinnedRigidBox, WalkingDownThirtyDegreesStaysGrounded) {
  ControllerRoom room;
  // Start high on the slope, resting on it, and walk left (down).
  RigidbodySkinnedBoxController& c = room.Controller({16.5f, 3.0f});
  c.GoToGround();
  ASSERT_TRUE(c.hitBelow());
  // Following the slope at 3 sideways takes 3 * tan 30, about 1.73, downward, and only 0.5 is
  // given. The box stays down because the pull grows with the sideways move; without that it would
  // leave the slope.
  c.SetVelocity({-3.0f, -0.5f});
  for (int i = 0; i < 30; ++i) {
    room.scene.Steps(1);
    ASSERT_TRUE(c.hitBelow()) << "step " << i;
  }
  EXPECT_LT(c.position().x, 15.0f);
}

TEST(SkinnedRigidBox, FortyFiveDegreesIsASlopeNotAWall) {
  // The normals belong to a 45-degree slope, a wall and a floor. At 45 degrees both parts are
  // equally large, and that tie must count as slope.
  EXPECT_FALSE(SkinnedRigidBox::NormalIsFromWall({-0.70710677f, 0.70710677f}));
  EXPECT_TRUE(SkinnedRigidBox::NormalIsFromWall({-1, 0}));
  EXPECT_FALSE(SkinnedRigidBox::NormalIsFromWall({0, 1}));
  ControllerRoom room;
  RigidbodySkinnedBoxController& c = room.Controller({21.4f, REST_Y});
  const engine::Vec2 start = c.position();
  // The box starts 0.1 before the foot of the slope. Taken for a wall, the slope would stop it
  // after about 0.1.
  for (int i = 0; i < 5; ++i) c.Move({0.2f, 0});
  EXPECT_GT(c.position().x, start.x + 0.5f);
  EXPECT_GT(c.position().y, start.y + 0.3f);
}

TEST(SkinnedRigidBox, WallStopsAtTheSkinAndHearsHandleHitTwice) {
  ControllerRoom room;
  RigidbodySkinnedBoxController& c = room.Controller({-26.3f, REST_Y});  // left face 0.2 from the wall
  c.Move({-0.5f, 0});
  EXPECT_NEAR(c.position().x - 0.5f, -27.0f + SKIN, 1e-5f);
  // One Move sends two messages to the same object, so a receiver cannot count contacts by
  // counting messages.
  EXPECT_EQ(ControllerRoom::Hits(room.wall), 2);
  EXPECT_EQ(room.wall->Object().GetComponent<test::HitCounter>()->lastMover, &c.Object());
  EXPECT_EQ(c.rigidBox()->lastHitName(), "wall");
}

TEST(SkinnedRigidBox, Ceilings) {
  {
    SCOPED_TRACE("straight up into the flat ceiling");
    ControllerRoom room;
    RigidbodySkinnedBoxController& c = room.Controller({-17.5f, 1.2f});
    c.Move({0, 0.5f});
    EXPECT_NEAR(c.position().y + 0.5f, 2.0f - SKIN, 1e-5f);
  }
  {
    SCOPED_TRACE("diagonal along the flat ceiling");
    ControllerRoom room;
    RigidbodySkinnedBoxController& c = room.Controller({-17.5f, 1.2f});
    c.Move({0.3f, 0.5f});
    EXPECT_NEAR(c.position().x, -17.2f, 1e-5f);
    EXPECT_NEAR(c.position().y + 0.5f, 2.0f - SKIN, 1e-5f);
  }
  {
    SCOPED_TRACE("right into the sloped ceiling slides down along it");
    ControllerRoom room;
    // The top right corner starts at (-9.784, 2), about 0.15 before the ceiling's lower face. That
    // face falls to the right, so going on means going down.
    RigidbodySkinnedBoxController& c = room.Controller({-10.284f, 1.5f});
    c.Move({0.3f, 0});
    EXPECT_GT(c.position().x, -10.284f + 0.25f);
    EXPECT_LT(c.position().y, 1.5f - 0.05f);
    EXPECT_GE(ControllerRoom::Hits(room.slopedCeiling), 1);
  }
}

TEST(SkinnedRigidBox, SunkBoxIsPushedBackToTheSkin) {
  {
    SCOPED_TRACE("Unstick");
    ControllerRoom room;
    RigidbodySkinnedBoxController& c = room.Controller({-5, 0.49f});
    c.Unstick();
    EXPECT_NEAR(ControllerRoom::Bottom(c), SKIN, 1e-5f);
  }
  {
    SCOPED_TRACE("the next Move");
    ControllerRoom room;
    RigidbodySkinnedBoxController& c = room.Controller({-5, 0.49f});
    // The bottom is at -0.01. This move has no vertical part, yet it must lift the box by 0.0325
    // to the skin.
    c.Move({0.1f, 0});
    EXPECT_NEAR(ControllerRoom::Bottom(c), SKIN, 1e-5f);
  }
}

TEST(SkinnedRigidBox, PositionIsTheColliderCentreAndWritesTheTransformAtZeroDepth) {
  ControllerRoom room;
  engine::SceneObject& o = room.scene.Object("offset", {2, 10, 3}, 20);
  engine::BoxCollider& box = o.AddComponent<engine::BoxCollider>();
  // The collider's centre is 0.5 above the object's origin: an object at y = 10 gives position
  // 10.5, and SetPosition to y = 6 puts the object at 5.5. That write also turns the depth of 3
  // into 0.
  box.SetCenter({0, 0.5f, 0});
  box.SetSize({1, 2, 1});
  room.scene.Body(o, true, false);
  RigidbodySkinnedBoxController& c = o.AddComponent<RigidbodySkinnedBoxController>();
  EXPECT_EQ(box.Size().z, 255.0f) << "the collider is deepened to 255";
  EXPECT_EQ(c.position(), engine::Vec2(2, 10.5f));
  EXPECT_EQ(c.topRightPosition(), engine::Vec2(2.5f, 11.5f));
  c.SetPosition({4, 6});
  EXPECT_EQ(o.GetTransform().Position(), engine::Vec3(4, 5.5f, 0));
  c.SetPosition({4.000001f, 6});
  EXPECT_EQ(o.GetTransform().Position().x, 4.0f) << "below the zero-move threshold";
}

TEST(SkinnedRigidBox, LocalVelocityOfARotatedBoxStoresWorldComponents) {
  ControllerRoom room;
  RigidbodySkinnedBoxController& c = room.Controller({0, 10});
  c.SetRotation(engine::Quat::Euler(0, 0, 90));
  // The setter stores the value as given, without turning it. The getter turns it back by the 90
  // degrees, so (1, 0) reads as (0, -1).
  c.SetLocalVelocity({1, 0});
  EXPECT_EQ(c.velocity(), engine::Vec2(1, 0));
  EXPECT_NEAR(c.localVelocity().x, 0.0f, 1e-6f);
  EXPECT_NEAR(c.localVelocity().y, -1.0f, 1e-6f);
}

}  // namespace
}  // namespace game
