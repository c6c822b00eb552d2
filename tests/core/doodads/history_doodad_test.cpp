/*
 * Checks how a HistoryDoodad remembers that it was used. Uses are kept as position-based ids in
 * the save service's history, which is reached through a service locator. A used object flagged
 * m_noReloadEver removes itself at its first frame, so the tests set up history and flag before
 * the first step. Without a locator or a save service, reads return null and recording does
 * nothing.
 */
#include "core/doodads/history_doodad.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/base/i_save_service.h"
#include "core/base/register_core_base_types.h"
#include "core/register_core_types.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/register_core_types.h"
#include "engine/core/scene/scene_object.h"
#include "framework/services/generic_mb_service_registration.h"
#include "framework/services/service_locator.h"
#include "tests/core/base/save_stub.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using engine::SceneObject;
using test::SaveStub;

struct Gate final : HistoryDoodad {};

class HistoryDoodadTest : public engine::test::EngineTest {
protected:
  HistoryDoodadTest() {
    engine::RegisterCoreTypes(m_registry);
    RegisterCoreBaseTypes(m_registry);
    game::RegisterCoreTypes(m_registry);
    m_registry.AddComponent<Gate>("Gate");
    engine::TypeRegistry::SetCurrent(&m_registry);
  }
  ~HistoryDoodadTest() override { engine::TypeRegistry::SetCurrent(nullptr); }

  ServiceLocator& Locator() { return m_engine.CreateObject("locator").AddComponent<ServiceLocator>(); }
  SaveStub& Save(ServiceLocator& locator) {
    SceneObject& o = m_engine.CreateObject("save");
    SaveStub& save = o.AddComponent<SaveStub>();
    // The locator is given a registration component, not the stub itself; both sit on the same
    // object.
    locator.RegisterService<ISaveService>(o.AddComponent<GenericMBServiceRegistration<ISaveService>>());
    return save;
  }
  /// A gate at (3, 1) that has not had its first frame yet.
  Gate& MakeGate(bool noReloadEver) {
    SceneObject& o = m_engine.CreateObject("Gate");
    o.GetTransform().SetPosition({3, 1, 0});
    Gate& gate = o.AddComponent<Gate>();
    // Must be set before the first Step, since the decision to stay or go is made in that frame.
    gate.m_noReloadEver = noReloadEver;
    return gate;
  }

  engine::TypeRegistry m_registry;
};

TEST_F(HistoryDoodadTest, AUsedOnceOnlyObjectRemovesItselfAtItsFirstFrame) {
  SaveStub& save = Save(Locator());
  struct Case {
    const char* name;
    bool noReloadEver;
    bool usedBefore;
    bool removed;
  };
  const Case cases[] = {
      {"used, never to come back", true, true, true},
      {"not used yet", true, false, false},
      {"used, but may come back", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one save stub, so a use left over from the row before has to go first.
    save.history.used.clear();
    // This is the id MakeGate's object gets from its name and its position (3, 1); a change to
    // either must be made here too.
    if (c.usedBefore) save.history.used.insert("Gate(3.00, 1.00)");
    Gate& gate = MakeGate(c.noReloadEver);
    EXPECT_EQ(gate.hasBeenUsedEver(), c.usedBefore);
    // The Ref reads as null once the gate is destroyed, whereas the plain reference would be left
    // dangling.
    const engine::Ref<Gate> alive(&gate);
    Step();
    EXPECT_EQ(alive.Get() == nullptr, c.removed);
    // Gates that stay are destroyed at once, so the next row has a single gate at this position.
    if (Gate* kept = alive.Get()) engine::DestroyNow(kept->Object());
  }
}

TEST_F(HistoryDoodadTest, AUseIsRecordedUnderTheIdOfWhereTheObjectStands) {
  SaveStub& save = Save(Locator());
  Gate& gate = MakeGate(true);
  Step();
  gate.Timestamp();
  EXPECT_EQ(save.history.used, std::set<std::string>{"Gate(3.00, 1.00)"});
  EXPECT_TRUE(gate.hasBeenUsedEver());
  // The id now reads Gate(4.00, 1.00), which is not in the history; the recorded use stays with
  // the old place.
  gate.GetTransform().SetPosition({4, 1, 0});
  EXPECT_FALSE(gate.hasBeenUsedEver()) << "another place is another object";
}

TEST_F(HistoryDoodadTest, WithoutASaveServiceNothingIsRememberedAndNothingBreaks) {
  Gate& alone = MakeGate(true);
  EXPECT_EQ(Doodad::doodadHistory(), nullptr) << "no locator";
  EXPECT_EQ(Doodad::inventory(), nullptr);
  EXPECT_EQ(Doodad::history(), nullptr);
  alone.Timestamp();
  EXPECT_FALSE(alone.hasBeenUsedEver());
  const engine::Ref<Gate> alive(&alone);
  Step();
  // The gate is flagged never to come back, but the use above was not recorded anywhere, so it
  // counts as unused and stays.
  ASSERT_NE(alive.Get(), nullptr);

  // The locator is asked again at every read: a save service registered later is found.
  ServiceLocator& locator = Locator();
  EXPECT_EQ(Doodad::doodadHistory(), nullptr) << "a locator without the service";
  SaveStub& save = Save(locator);
  EXPECT_EQ(Doodad::doodadHistory(), &save.history);
  alone.Timestamp();
  EXPECT_TRUE(alone.hasBeenUsedEver());
}

}  // namespace
}  // namespace game
