// The dark over a level: a main camera of orthographic size 5 at the origin (16:9), the manager far
// away, and lamps placed by where they fall in the camera's viewport.
#include <gtest/gtest.h>

#include <vector>

#include "core/contracts/i_npc.h"
#include "engine/core/math/vec4.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "objects/tiles/dark_remover.h"
#include "objects/tiles/darkness_manager.h"
#include "tests/objects/tiles/tiles_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

// Stands in for an enemy: the test sets the two flags directly, and the lamp on the same object
// reads them through INpc.
struct EnemyStub final : engine::Component, INpc {
  bool isDying() const override { return dying; }
  bool completelyDead() const override { return dead; }
  bool dying = false;
  bool dead = false;
};

// The fixture owns a main camera, Manager makes the darkness and Lamp puts a light where the
// camera sees a given viewport point. After a step a visible lamp has registered itself with the
// manager and holds one of its slots, and Hole reads back what the manager wrote to its material
// for that slot. Lamps find the manager without being handed it.
class DarknessTest : public test::BlocksTest {
protected:
  DarknessTest() {
    engine::SceneObject& camera = engine::SceneObject::Create("Main Camera");
    // The manager brings a camera of its own, so the tag is what marks this one as the view the
    // lights are measured in.
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({0, 0, -10});
    m_camera = &camera.AddComponent<engine::Camera>();
    m_camera->SetOrthographic(true);
    m_camera->SetOrthographicSize(5);
  }
  DarknessManager& Manager(const char* name = "Darkness") {
    engine::SceneObject& o = m_engine.CreateObjectAsleep(name);
    // Far outside the view, so a hole worked out from the manager's own position instead of the
    // main camera would land nowhere near the expected place.
    o.GetTransform().SetPosition({-1000, -1000, 0});
    DarknessManager& m = o.AddComponent<DarknessManager>();
    m_engine.WakeTree(o);
    return m;
  }
  /// A lamp at the world point seen at viewport (x, y); on an enemy when `enemy` is given.
  DarkRemover& Lamp(float x, float y, EnemyStub** enemy = nullptr) {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Lamp");
    // The depth of 10 is the distance from the camera at z = -10 to the plane z = 0 on which the
    // lamps stand. Viewport (0.5, 0.5) therefore becomes the world origin.
    const engine::Vec3 p = m_camera->ViewportToWorldPoint({x, y, 10});
    o.GetTransform().SetPosition({p.x, p.y, 0});
    // The enemy is added before the lamp and before the object wakes, so it is already there when
    // the lamp starts up.
    if (enemy != nullptr) *enemy = &o.AddComponent<EnemyStub>();
    DarkRemover& lamp = o.AddComponent<DarkRemover>();
    m_engine.WakeTree(o);
    return lamp;
  }
  // Each slot has its own shader property, so slot 3 is read from "_HolePosition3". The x and y
  // parts are in viewport coordinates.
  static engine::Vec4 Hole(const DarknessManager& m, int slot) {
    return m.darkMaterial()->GetVector("_HolePosition" + std::to_string(slot));
  }

  engine::Camera* m_camera = nullptr;
};

TEST_F(DarknessTest, ItDrawsOneFullViewQuadWithItsOwnCameraAndSaysItHasNoDarknessLayer) {
  engine::test::LogCapture logs;
  DarknessManager& m = Manager();
  EXPECT_EQ(DarknessManager::instance(), &m);
  EXPECT_EQ(logs.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(logs.HasContaining(engine::LogLevel::Error, "\"Darkness\""));
  const engine::Camera* camera = m.GetComponent<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  // Clearing depth only keeps the picture already drawn, so the dark is laid over the level
  // instead of replacing it.
  EXPECT_EQ(camera->clearFlags(), engine::CameraClearFlags::DepthOnly);
  EXPECT_EQ(camera->depth(), 5.0f);
  EXPECT_TRUE(camera->orthographic());
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 0.1f);
  // 4096 is 1 << 12, the bit for layer 12 alone. The quad has to be on that same layer or this
  // camera would not draw it.
  EXPECT_EQ(camera->cullingMask(), 4096u);
  ASSERT_EQ(m.GetTransform().ChildCount(), 1u);
  const engine::SceneObject& quad = m.GetTransform().Child(0).Object();
  EXPECT_EQ(quad.GetTransform().LocalPosition(), (engine::Vec3{0, 0, 1}));
  EXPECT_EQ(quad.Layer(), 12);
  EXPECT_EQ(quad.GetComponent<engine::Collider>(), nullptr);
  ASSERT_NE(m.darkMaterial(), nullptr);
  EXPECT_EQ(quad.GetComponent<engine::MeshRenderer>()->sharedMaterial(), m.darkMaterial());
  EXPECT_EQ(m.darkMaterial()->shader(), engine::Shader::Find("Orvane/Holes"));
  EXPECT_FLOAT_EQ(m.alpha(), 1.0f) << "the shader's default";
}

// Values outside the range are clamped rather than refused: 1.5 reads back as 1 and -0.2 as 0.
TEST_F(DarknessTest, ItsStrengthStaysWithinZeroAndOne) {
  DarknessManager& m = Manager();
  struct Case {
    float written, read;
  };
  for (const Case c : {Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.35f, 0.35f}}) {
    m.SetAlpha(c.written);
    EXPECT_FLOAT_EQ(m.alpha(), c.read) << c.written;
  }
}

TEST_F(DarknessTest, LightsShowNearTheViewAndNoFarther) {
  DarknessManager& m = Manager();
  struct Case {
    engine::Vec2 viewport;
    bool shows;
  };
  // The view itself runs from 0 to 1 and the margin is 0.35 on every side, so 1.3 and -0.3 still
  // show while 1.36 and -0.36 do not. The last case is outside on both axes.
  const Case cases[] = {
      {{0.5f, 0.5f}, true},    {{1.3f, 0.5f}, true},  {{-0.3f, 0.5f}, true},  {{0.5f, 1.3f}, true},
      {{1.36f, 0.5f}, false}, {{0.5f, -0.36f}, false}, {{1.6f, 1.6f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.viewport.x) + ", " + std::to_string(c.viewport.y));
    EXPECT_EQ(DarkRemover::LightIsVisible({c.viewport.x, c.viewport.y, 10}), c.shows);
    // The same point is tried with a real lamp, so the rule and the registration that follows from
    // it cannot drift apart.
    DarkRemover& lamp = Lamp(c.viewport.x, c.viewport.y);
    Step();
    EXPECT_EQ(lamp.registered(), c.shows);
    EXPECT_EQ(m.IsRegistered(lamp), c.shows);
    // The lamp is removed and a frame stepped so that each case begins with its slot free again.
    engine::DestroyNow(lamp.Object());
    Step();
  }
  EXPECT_FALSE(DarkRemover::LightIsVisible({1.35f, 0.5f, 10})) << "the edge itself is outside";
}

TEST_F(DarknessTest, TenLightsAtMostAndTheEleventhTakesTheFirstSlotToComeFree) {
  DarknessManager& m = Manager();
  std::vector<DarkRemover*> lamps;
  // The lamps stand at viewport x 0.05, 0.14 and so on up to 0.95. All eleven are in view, so only
  // the number of slots can keep the last one out.
  for (int i = 0; i < 11; ++i) lamps.push_back(&Lamp(0.05f + 0.09f * float(i), 0.5f));
  Step();
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(lamps[std::size_t(i)]->registered()) << i;
  EXPECT_FALSE(lamps[10]->registered()) << "no hole for the eleventh";
  // Slots are filled in the order the lamps were made, so lamp i is expected in slot i.
  for (int i = 0; i < 10; ++i) {
    const engine::Vec3 expected = m_camera->WorldToViewportPoint(lamps[std::size_t(i)]->GetTransform().Position());
    EXPECT_NEAR(Hole(m, i).x, expected.x, 1e-4f) << i;
    EXPECT_NEAR(Hole(m, i).y, expected.y, 1e-4f) << i;
    EXPECT_EQ(Hole(m, i).w, 0.0f);
  }
  // Lamp 3 stood at viewport x 0.32. Once it lets go of slot 3 the waiting lamp takes that slot,
  // and the hole there moves to 0.95.
  lamps[3]->SetEnabled(false);
  Step();
  EXPECT_TRUE(lamps[10]->registered()) << "it tries every frame";
  EXPECT_NEAR(Hole(m, 3).x, m_camera->WorldToViewportPoint(lamps[10]->GetTransform().Position()).x, 1e-4f);
  EXPECT_FLOAT_EQ(m.darkMaterial()->GetFloat("_Aspect"), m_camera->aspect());
}

// Slot 0 is used first and then freed, so its old position must be overwritten, while the other
// slots were not taken at all. Both kinds hold (-1, -1), a point outside the view.
TEST_F(DarknessTest, EmptySlotsWriteNoHole) {
  DarknessManager& m = Manager();
  DarkRemover& lamp = Lamp(0.5f, 0.5f);
  Step();
  lamp.SetEnabled(false);
  Step();
  for (int i = 0; i < DarknessManager::MAX_LIGHTS; ++i) EXPECT_EQ(Hole(m, i), (engine::Vec4{-1, -1, 0, 0})) << i;
}

TEST_F(DarknessTest, ALightOnAnEnemyGoesOutWhenTheEnemyDies) {
  Manager();
  struct Case {
    const char* name;
    bool dying, dead;
  };
  // Each flag is set alone, so either one has to be enough to put the light out. The lamp must
  // have been registered first, or the final check would prove nothing.
  for (const Case& c : {Case{"dying", true, false}, Case{"completely dead", false, true}}) {
    SCOPED_TRACE(c.name);
    EnemyStub* enemy = nullptr;
    DarkRemover& lamp = Lamp(0.5f, 0.5f, &enemy);
    Step();
    ASSERT_TRUE(lamp.registered());
    enemy->dying = c.dying;
    enemy->dead = c.dead;
    Step();
    EXPECT_FALSE(lamp.registered());
    engine::DestroyNow(lamp.Object());
  }
}

TEST_F(DarknessTest, ASecondManagerReplacesTheFirstsObject) {
  DarknessManager& first = Manager("First");
  // The first manager is destroyed during the step, so it is followed through this Ref and `first`
  // is not touched again.
  engine::Ref<engine::SceneObject> firstObject(&first.Object());
  DarknessManager& second = Manager("Second");
  Step();
  EXPECT_EQ(firstObject.Get(), nullptr);
  EXPECT_EQ(DarknessManager::instance(), &second);
}

TEST_F(DarknessTest, WithoutAManagerLightsStayUnregistered) {
  // The lamp is in the middle of the view, so nothing but the absent manager can keep it from
  // registering.
  DarkRemover& lamp = Lamp(0.5f, 0.5f);
  Step(2);
  EXPECT_FALSE(lamp.registered());
}

}  // namespace
}  // namespace game
