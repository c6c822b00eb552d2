// The town: rescued villagers stand and answer the action button through their machine, the others are
// gone; the town's objects answer the same way; buildings show the look their villager calls for.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/doodads/doodad_parameter_components.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_runtime.h"
#include "engine/fsm/graph_library.h"
#include "objects/villagers/found_villager.h"
#include "objects/villagers/interactive_animation_doodad.h"
#include "objects/villagers/repairable_building.h"
#include "objects/villagers/repairable_building_parameter.h"
#include "tests/objects/villagers/villager_fixture.h"
#include "core/base/i_repairable_building_tracker.h"
#include "engine/core/time/time.h"
#include "world/progress/level_record.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::test::LogCapture;

/// The slot's record of repaired buildings.
struct RepairedBuildings final : IRepairableBuildingTracker {
  bool IsRepaired(const std::string& id) const override { return std::count(ids.begin(), ids.end(), id) > 0; }
  // Nothing filters repeats, so a repair reported twice would show up as two entries when a test
  // compares the list.
  void Repair(const std::string& id) override { ids.push_back(id); }
  std::vector<std::string> ids;
};

// Builds the town's characters and buildings around a running level named Town, while the rescues
// they depend on come from the level's statistics or from records saved for other levels.
class TownTest : public test::VillagerTest {
protected:
  TownTest() {
    m_save->level.currentLevelId = "Town";
    // The graph has to be in the library before Machine() asks for it by name. It has one
    // transition, from Waiting to Answered on interact, and none out of Answered, so the state
    // shows whether the event ever arrived.
    engine::fsm::FsmRuntime::Current().Library().AddText(
        "town character", R"({"start": "Waiting", "states": [{"name": "Waiting", "on": {"interact": "Answered"}},
                                                             {"name": "Answered"}]})");
  }

  /// A placement holding the villager's id and, when asked, a machine on the town character's graph.
  std::vector<DoodadParameters*> Placement(const std::string& id, bool withMachine) {
    // Both parameters are optional, which lets a test place a character without a machine. The
    // list holds plain pointers; the parameters belong to their own placement objects.
    std::vector<DoodadParameters*> parameters;
    if (!id.empty()) parameters.push_back(&IdParameter(id));
    if (withMachine) parameters.push_back(&Machine());
    return parameters;
  }
  // Hides the Machine() that the lost villager's tests use for the hero's machine. Each call makes
  // a new placement, so no two characters share a state.
  FsmParameter& Machine() {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("MachinePlacement");
    // The graph is set while the object sleeps, so the machine wakes with it.
    o.AddComponent<engine::Fsm>().SetGraph("town character");
    FsmParameter& parameter = o.AddComponent<FsmParameter>();
    m_engine.WakeTree(o);
    return parameter;
  }

  // A villager not yet rescued is on its way out when this returns; keep it in an engine::Ref if a
  // frame may pass before it is used.
  FoundVillager& MakeFoundVillager(const std::string& id, bool withMachine = true) {
    engine::SceneObject& o = Trigger(m_engine.CreateObjectAsleep("FoundVillager"), {3.0f, 1.0f});
    o.AddComponent<FoundVillager>().m_idleClipName = "idle";
    return Place<FoundVillager>(o, Placement(id, withMachine));
  }

  void SaveRescued(const std::string& level, std::vector<std::string> villagers) {
    const LevelRecord record{level, std::move(villagers), true};
    m_levelRecords.SaveLevelRecord(level, &record);
  }
};

TEST_F(TownTest, AFoundVillagerStandsOnlyOnceRescuedInThisLevelOrAnySavedOne) {
  SaveRescued("Forest 1-1", {"forest11_b"});
  // One villager is known only to the running level and the other only to a saved record, so each
  // source is tested alone; forest11_c is in neither.
  MakeLevelStatistics().AddVillagerFound("forest11_a");
  MakeQuib();
  struct Case {
    const char* id;
    bool stands;
  };
  for (const Case& c : {Case{"forest11_a", true}, Case{"forest11_b", true}, Case{"forest11_c", false}}) {
    SCOPED_TRACE(c.id);
    // A new capture for each case keeps the message about one villager from counting for the next.
    LogCapture log;
    engine::Ref<FoundVillager> villager(MakeFoundVillager(c.id));
    Step();
    EXPECT_EQ(villager.Get() != nullptr, c.stands);
    EXPECT_EQ(log.HasContaining(LogLevel::Info,
                                std::string("} Destroying villager ") + c.id + " since they have not yet been rescued."),
              !c.stands);
    if (c.stands) {
      EXPECT_NE(villager.Get()->villagerAnim.Get(), nullptr);
    }
  }
}

TEST_F(TownTest, UsingATownCharacterSendsInteractToItsMachineAndWithoutOneOnlyPlaysItsClip) {
  SaveRescued("Forest 1-1", {"forest11_a", "forest11_b"});
  MakeLevelStatistics();
  MakeQuib();
  engine::SceneObject& wellObject = Trigger(m_engine.CreateObjectAsleep("Well"), {8.0f, 1.0f});
  wellObject.AddComponent<InteractiveAnimationDoodad>();
  // The well is given a machine and no id, since its answering does not depend on a rescue.
  InteractiveAnimationDoodad& well = Place<InteractiveAnimationDoodad>(wellObject, {&Machine()});
  FoundVillager& villager = MakeFoundVillager("forest11_a");
  FoundVillager& silent = MakeFoundVillager("forest11_b", false);

  // The villager is used twice before any frame runs. Its graph has no way out of Answered, so the
  // second interact leaves the state as it is.
  for (InteractiveDoodad* doodad : std::vector<InteractiveDoodad*>{&well, &villager, &villager, &silent}) doodad->Interact();
  // The machines are read only after a frame, which gives them time to take the event.
  Step();

  EXPECT_EQ(well.fsm()->ActiveStateName(), "Answered");
  EXPECT_EQ(villager.fsm()->ActiveStateName(), "Answered");
  EXPECT_TRUE(villager.canInteract) << "town characters answer any number of times";
  // Without a machine in the placement there is none to send to, and using the villager must still
  // go through.
  EXPECT_EQ(silent.fsm(), nullptr);
  EXPECT_TRUE(silent.canInteract);
}

TEST_F(TownTest, ABuildingShowsRepairedOnceItsVillagerIsRescuedAndWreckedOtherwise) {
  SaveRescued("Forest 1-1", {"forest11_b"});
  MakeLevelStatistics().AddVillagerFound("forest11_a");
  engine::SceneObject& looks = engine::SceneObject::Create("Looks");
  // The templates hang under an inactive parent so that they do not appear themselves. The look a
  // building shows has to be active under the building instead.
  looks.SetActive(false);
  engine::SceneObject& wreck = engine::SceneObject::Create("Wreck", &looks);
  engine::SceneObject& house = engine::SceneObject::Create("House", &looks);
  struct Case {
    const char* id;
    bool repaired;
    bool warns;
  };
  // The last two cases both show the wreck, but only the missing id brings a warning: a villager
  // who is simply not rescued yet is an ordinary state.
  for (const Case& c : {Case{"forest11_a", true, false}, Case{"forest11_b", true, false},
                        Case{"forest11_c", false, false}, Case{"", false, true}}) {
    SCOPED_TRACE(c.id);
    engine::SceneObject& placement = m_engine.CreateObjectAsleep("BuildingPlacement");
    RepairableBuildingParameter& parameter = placement.AddComponent<RepairableBuildingParameter>();
    // The parameter is filled in before its placement wakes and before the building is given it.
    parameter.m_fixOnVillagerId = c.id;
    parameter.m_wreckedBuildingTemplate = engine::Ref<engine::SceneObject>(wreck);
    parameter.m_repairedBuildingTemplate = engine::Ref<engine::SceneObject>(house);
    m_engine.WakeTree(placement);
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Building");
    o.AddComponent<RepairableBuilding>();
    LogCapture log;
    RepairableBuilding& building = Place<RepairableBuilding>(o, {&parameter});

    EXPECT_EQ(building.repairedBuildingObject() != nullptr, c.repaired);
    // Exactly one look is made: for forest11_a the house exists and the wreck is null, for
    // forest11_c the other way round.
    EXPECT_EQ(building.wreckedBuildingObject() != nullptr, !c.repaired);
    engine::SceneObject* shown = c.repaired ? building.repairedBuildingObject() : building.wreckedBuildingObject();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->IsActiveInHierarchy());
    EXPECT_EQ(shown->Parent(), &o);
    EXPECT_EQ(log.HasContaining(LogLevel::Warning, "RepairableBuilding was unable to find LevelStatistics, or was not "
                                                   "provided a villager id."),
              c.warns);
  }
}

TEST_F(TownTest, AnAnnouncedRepairPlaysTheEffectShowsTheRepairedLookAfterItsTimeAndTellsTheSlot) {
  MakeLevelStatistics();
  engine::SceneObject& looks = engine::SceneObject::Create("Looks");
  looks.SetActive(false);
  engine::SceneObject& dust = engine::SceneObject::Create("Dust", &looks);
  OvAnim& effect = dust.AddComponent<test::ClipAnim>();
  engine::SceneObject& wreck = engine::SceneObject::Create("Wreck", &looks);
  engine::SceneObject& house = engine::SceneObject::Create("House", &looks);

  // The first round has no record to report to, so the repair must run its course with just a
  // warning; the second has one and must add a single entry to it.
  for (const bool withRecord : {false, true}) {
    SCOPED_TRACE(withRecord ? "with the slot's record" : "without it");
    RepairedBuildings record;
    // The save keeps a pointer to this round's local record, so it is taken out again before the
    // round ends.
    if (withRecord) m_save->records.push_back(&record);
    engine::SceneObject& placement = m_engine.CreateObjectAsleep("BuildingPlacement");
    RepairableBuildingParameter& parameter = placement.AddComponent<RepairableBuildingParameter>();
    parameter.m_fixOnVillagerId = "forest11_c";
    parameter.m_wreckedBuildingTemplate = engine::Ref<engine::SceneObject>(wreck);
    parameter.m_repairedBuildingTemplate = engine::Ref<engine::SceneObject>(house);
    parameter.m_repairingEffectTemplate = engine::Ref<OvAnim>(effect);
    m_engine.WakeTree(placement);
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Building");
    // The place matters because the building's id in the record is its name and position: at 12, 2
    // it becomes Building(12.00, 2.00).
    o.GetTransform().SetPosition({withRecord ? 12.0f : 30.0f, 2.0f, 0.0f});
    RepairableBuilding& building = o.AddComponent<RepairableBuilding>();
    // The switch falls between the two later checks: 20 frames are about 0.33 seconds, short of
    // 0.5, and another 0.2 make about 0.53.
    building.m_switchTime = 0.5f;
    Place<RepairableBuilding>(o, {&parameter});
    ASSERT_NE(building.wreckedBuildingObject(), nullptr);
    // The list is shared by both rounds, so the first round's effect has to go before the second
    // is counted.
    test::g_clipsPlayed.clear();
    LogCapture log;

    parameter.JustRepaired.Invoke();

    EXPECT_EQ(test::g_clipsPlayed, std::vector<std::string>{"Dust(Clone) default"});
    EXPECT_EQ(log.HasContaining(LogLevel::Warning, "no repaired-building record in the save"), !withRecord);
    // No frame has run since the announcement, so the record is told at once and not when the look
    // changes.
    EXPECT_EQ(record.ids, withRecord ? std::vector<std::string>{"Building(12.00, 2.00)"} : std::vector<std::string>{});
    Step(20);
    EXPECT_EQ(building.repairedBuildingObject(), nullptr) << "still wrecked a third of a second on";
    const float until = engine::Time::time() + 0.2f;
    while (engine::Time::time() < until) Step();
    ASSERT_NE(building.repairedBuildingObject(), nullptr);
    EXPECT_TRUE(building.repairedBuildingObject()->IsActiveInHierarchy());
    // The wreck is switched off, not destroyed, so the building still holds it after the change.
    EXPECT_FALSE(building.wreckedBuildingObject()->ActiveSelf());
    if (withRecord) m_save->records.pop_back();
  }
}

TEST_F(TownTest, ABuildingWithoutItsParameterShowsNothing) {
  MakeLevelStatistics();
  engine::SceneObject& o = m_engine.CreateObjectAsleep("Building");
  o.AddComponent<RepairableBuilding>();
  RepairableBuilding& building = Place<RepairableBuilding>(o, {});
  EXPECT_EQ(building.wreckedBuildingObject(), nullptr);
  EXPECT_EQ(building.repairedBuildingObject(), nullptr);
  // Counting children as well rules out a look that was made but is not held by the building.
  EXPECT_EQ(o.GetTransform().ChildCount(), 0u);
}

}  // namespace
}  // namespace game
