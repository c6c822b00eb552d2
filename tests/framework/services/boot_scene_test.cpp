// A boot scene read from a file: the registered component names, the loader's fields (with an empty
// slot) and a load through them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/data/scene_file_reader.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/register_core_types.h"
#include "framework/frames/engine_frame_service.h"
#include "framework/register_framework_types.h"
#include "framework/services/generic_mb_service_registration.h"
#include "framework/services/service_loader.h"
#include "framework/services/service_locator.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

// ProbeService writes here without a null check, so this must point at a live list before a load
// can initialise the probe.
inline std::vector<std::string>* g_order = nullptr;

class ProbeService final : public engine::Component, public AutoInitService {
public:
  void InitService(ServiceLocator&) override { g_order->push_back(Name()); }
};
// Each template instance gets a class of its own so that it can be entered in the type registry
// under a plain component name.
class ProbeServiceRegistration final : public GenericMBServiceRegistration<ProbeService> {};
class FrameServiceRegistration final : public GenericMBServiceRegistration<EngineFrameService> {};

using BootSceneTest = engine::test::EngineTest;

TEST_F(BootSceneTest, TheLoaderReadFromAFileLoadsItsServices) {
  std::vector<std::string> order;
  g_order = &order;
  engine::test::LogCapture capture;
  engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
  // The names must be known before ReadSceneFile runs, because the file refers to its components
  // by these strings.
  engine::RegisterCoreTypes(registry);
  RegisterFrameworkTypes(registry);
  registry.AddComponent<ProbeService>("ProbeService");
  registry.AddComponent<ProbeServiceRegistration>("ProbeServiceRegistration");
  registry.AddComponent<FrameServiceRegistration>("FrameServiceRegistration");

  engine::Scene& scene = m_engine.Scenes().NewScene("init", 0);
  ASSERT_TRUE(engine::ReadSceneFile(m_engine, scene, std::string(QUIB_TEST_FIXTURES) + "/services/boot.json",
                                    "data/scenes/init.json"));
  m_engine.WakeTrees(scene.Roots());
  EXPECT_EQ(capture.Count(engine::LogLevel::Error) + capture.Count(engine::LogLevel::Warning), 0);

  ServiceLoader* loader = nullptr;
  // If no root has this name, or it carries no loader, the pointer stays null and the assertion
  // below stops the test.
  for (engine::SceneObject* root : scene.Roots())
    if (root->Name() == "Services") loader = root->GetComponent<ServiceLoader>();
  ASSERT_NE(loader, nullptr);
  // Three slots with null in the middle: the empty one keeps its index instead of being dropped
  // while reading.
  ASSERT_EQ(loader->engineConfiguredServices().size(), 3u);
  EXPECT_EQ(loader->engineConfiguredServices()[1], nullptr);
  loader->LoadServices(false);

  ServiceLocator* locator = ServiceLocator::Get();
  ASSERT_NE(locator, nullptr);
  EXPECT_EQ(loader->serviceLocator(), locator);
  EXPECT_NE(locator->GetService<EngineFrameService>(), nullptr);
  EXPECT_NE(locator->GetService<ProbeService>(), nullptr);
  // Two services load, but EngineFrameService does not write to the list, so one entry remains:
  // the name of the object carrying the probe.
  EXPECT_EQ(order, (std::vector<std::string>{"Clock"}));
  // No code here sets a group, so the 7 has to come from the file.
  EXPECT_EQ(locator->FindRegistration(typeid(ProbeService))->RegistrationGroup(), 7);
  g_order = nullptr;
}

}  // namespace
}  // namespace game
