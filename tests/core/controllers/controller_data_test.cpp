/*
 * Checks that authored data and controller code agree. One test loads the project settings on
 * their own and asks for the layer pairs and names that play depends on. The other needs an
 * engine: the fixture registers the component types, a template is loaded and instantiated through
 * them, and masks, scales and references are read back from the live components, the simulator's
 * size only after stepping.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/base/register_core_base_types.h"
#include "core/controllers/character_controller_hit_simulator.h"
#include "core/controllers/crushed_detectors.h"
#include "core/controllers/rigidbody_skinned_box_controller.h"
#include "core/register_core_types.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/register_core_types.h"
#include "engine/core/resources/resources.h"
#include "engine/core/settings/project_settings.h"
#include "engine/physics/register_physics_types.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

TEST(ControllerData, TheShippedLayerMatrixHasTheGameplayPairs) {
  engine::ProjectSettings settings;
  ASSERT_TRUE(settings.Load(std::filesystem::path(QUIB_CONTENT_DIR_DEFAULT) / "project.json"));
  // Each entry names two layers that must collide. The matrix is asked in the order written, not
  // in the reverse order.
  const int pairs[][2] = {{20, 10}, {20, 12}, {20, 16}, {20, 23}, {23, 10}, {23, 16}, {21, 9},
                          {21, 10}, {21, 16}, {22, 17}, {22, 12}, {22, 10}, {22, 16},
                          {22, 21}};   // a strike meets enemy shots, to bat them back
  for (const auto& p : pairs) {
    SCOPED_TRACE(testing::Message() << p[0] << " with " << p[1]);
    EXPECT_TRUE(settings.LayersCollide(p[0], p[1]));
  }
  EXPECT_EQ(settings.LayerName(20), "_friendlyCharacterControllers");
  EXPECT_EQ(settings.LayerFromName("_doodadsCollide"), 16);
}

// Registers the types before a test body runs, so the components named in a template can be
// created when it is instantiated. The content path points at the test fixtures, so templates are
// looked up there and not in the shipped content.
class ControllerTemplateTest : public engine::test::EngineTest {
protected:
  ControllerTemplateTest() {
    m_engine.App().GetState().contentPath = std::string(QUIB_TEST_FIXTURES) + "/content";
    engine::TypeRegistry& r = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterCoreTypes(r);
    engine::RegisterPhysicsTypes(r);
    RegisterCoreBaseTypes(r);
    game::RegisterCoreTypes(r);
  }
};

TEST_F(ControllerTemplateTest, ABoxCharacterTemplateLoadsItsControllerSimulatorAndDetectors) {
  engine::test::LogCapture log;
  const engine::AssetRef<engine::TemplateAsset> asset =
      engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/BoxCharacter.json");
  ASSERT_TRUE(asset);
  engine::SceneObject* o = engine::Instantiate(asset);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

  auto* controller = o->GetComponent<RigidbodySkinnedBoxController>();
  ASSERT_NE(controller, nullptr);
  // 0x10010400 sets bits 10, 16 and 28; 10 is the terrain layer of the controller tests and 16 is
  // _doodadsCollide.
  EXPECT_EQ(controller->collisionLayerMask(), 0x10010400);
  EXPECT_TRUE(controller->allowSteps());
  EXPECT_TRUE(controller->rigidBox()->allowSteps());
  ASSERT_NE(o->GetComponent<QuibCrushedDetector>(), nullptr);
  EXPECT_FLOAT_EQ(o->GetComponent<QuibCrushedDetector>()->m_scale, 0.4f);

  auto* box = o->FindChild("BoxCrush")->GetComponent<BoxCrushedDetector>();
  ASSERT_NE(box, nullptr);
  EXPECT_FLOAT_EQ(box->m_scale, 0.6f);
  EXPECT_EQ(box->m_boxController.Get(), controller) << "the reference inside the template is remapped";
  ASSERT_NE(o->FindChild("SphereCrush")->GetComponent<SphereCrushedDetector>(), nullptr);

  Step(2);  // the simulator starts and sizes itself from the controller's collider
  auto* simulator = o->FindChild("Simulator")->GetComponent<CharacterControllerHitSimulator>();
  ASSERT_NE(simulator, nullptr);
  ASSERT_NE(simulator->boxCollider(), nullptr);
  // The controller's box is 1 wide and the simulator adds 0.002 + 0.03 on both sides, so 1.064 in
  // all.
  EXPECT_NEAR(simulator->boxCollider()->Size().x, 1.0f + 2 * (0.002f + 0.03f), 1e-6f);
}

}  // namespace
}  // namespace game
