// The surface strip: how many quads a width gives, and which columns the waves move.
#include "world/water/liquid.h"

#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "tests/world/water/water_fixture.h"

namespace game {
namespace {

class LiquidTest : public test::WaterTest {
protected:
  Liquid& MakeLiquid(float x, float width) {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Surface");
    o.GetTransform().SetPosition({x, 0, 0});
    o.AddComponent<engine::MeshFilter>();
    o.AddComponent<engine::MeshRenderer>();
    Liquid& liquid = o.AddComponent<Liquid>();
    liquid.m_defaultSineWaves = {LiquidSineWave{}, LiquidSineWave{3.0f, 0.5f, 5.0f}, LiquidSineWave{1.0f, 9.0f, 0.0f}};
    m_engine.WakeTree(o);
    liquid.SpawnWater(width);
    return liquid;
  }
};

TEST_F(LiquidTest, TenQuadsPerUnitOfTheRoundedWidthWithHalvesToEven) {
  struct Case {
    float width;
    int quads;
  };
  const Case cases[] = {{2.5f, 20}, {3.5f, 40}, {0.4f, 0}, {0.5f, 0}, {1.0f, 10}, {48.0f, 480}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    Liquid& liquid = MakeLiquid(0.0f, c.width);
    ASSERT_NE(liquid.mesh(), nullptr);
    EXPECT_EQ(liquid.mesh()->triangles().size(), static_cast<std::size_t>(6 * c.quads));
    EXPECT_EQ(liquid.mesh()->vertices().size(), static_cast<std::size_t>(2 * (c.quads + 1)));
    EXPECT_EQ(liquid.XPos.size(), static_cast<std::size_t>(c.quads + 1));
    Step();   // an empty strip must survive its late update
  }
}

TEST_F(LiquidTest, OnlyColumnsInTheCameraSpanWaveAndAPauseFreezesThem) {
  engine::SceneObject& camera = m_engine.CreateObjectAsleep("Camera");
  camera.AddComponent<test::CameraStub>().view = engine::Bounds({0, 0, 0}, {32, 18, 100});   // x -16 .. 16
  m_engine.WakeTree(camera);
  Liquid& liquid = MakeLiquid(10.0f, 10.0f);
  Step(5);
  const float t = liquid.time();
  EXPECT_GT(t, 0.0f);
  // Column 0 is at x 10 (seen), the last at x 20 (past the span and its 0.1 margin).
  EXPECT_FLOAT_EQ(liquid.XPos.front(), 10.0f);
  EXPECT_NEAR(liquid.YPos.front(), liquid.WaveHeight(10.0f, t), 1e-5f);
  EXPECT_NE(liquid.YPos.front(), 0.0f);
  EXPECT_FLOAT_EQ(liquid.YPos.back(), 0.0f);
  const engine::Vec3 top = liquid.mesh()->vertices()[0];
  const engine::Vec3 bottom = liquid.mesh()->vertices()[1];
  EXPECT_NEAR(top.y, liquid.YPos.front(), 1e-5f);
  EXPECT_FLOAT_EQ(top.x, 0.0f) << "vertices are local to the strip";
  EXPECT_FLOAT_EQ(bottom.y, -0.5f);
  EXPECT_FLOAT_EQ(top.z, -1.0f);

  liquid.isPaused = true;
  const float frozen = liquid.YPos.front();
  Step(5);
  EXPECT_FLOAT_EQ(liquid.time(), t);
  EXPECT_FLOAT_EQ(liquid.YPos.front(), frozen);

  // Without the follow camera nothing is recomputed: the strip keeps its heights.
  liquid.isPaused = false;
  engine::DestroyNow(&camera);
  Step(5);
  EXPECT_GT(liquid.time(), t);
  EXPECT_FLOAT_EQ(liquid.YPos.front(), frozen);
}

}  // namespace
}  // namespace game
