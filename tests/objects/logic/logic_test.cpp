// The gate, the event trigger, the receivers and the boss door: what each raises for a sequence of ids or
// contacts, and how they behave before set-up, during a pause and with data errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/contracts/i_quib.h"
#include "core/doodads/doodad_parameter_components.h"
#include "core/register_core_types.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/physics/box_collider.h"
#include "framework/events/event_bus.h"
#include "framework/events/id_event.h"
#include "objects/logic/anim_on_event_doodad.h"
#include "objects/logic/boss_door.h"
#include "objects/logic/event_trigger.h"
#include "objects/logic/level_logic.h"
#include "objects/logic/require_on_events_doodad.h"
#include "objects/register_objects_types.h"
#include "tests/core/base/clock_test_support.h"
#include "tests/objects/logic/logic_fixture.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using Ids = std::vector<std::string>;

// Drives the id-based level logic through the event bus and compares what is raised in return.
// LogicTest records ids with a listener; Make builds a doodad with its parameters and initialises
// it, Gate does so for the on/off gate, and Feed returns only the ids raised in answer to one id.
// Contacts are simulated by calling OnTriggerEnter, while the boss door runs on real frames. This
// stub makes an object count as the hero through IQuib.
struct HeroStub final : engine::Component, IQuib {
  engine::Transform& quibTransform() const override { return GetTransform(); }
};

/// Counts the ids it is told about, once set up.
struct CountingReceiver final : WaitForEventIdDoodad {
  void OnEventId(const std::string& id) override { heard.push_back(id); }
  Ids heard;
};

// Keeps one recorder and one gameplay manager stub awake for the whole test. The recorder
// subscribes on waking, before a test builds its doodads, so ids raised from then on are recorded
// in order.
class LogicTest : public engine::test::EngineTest {
protected:
  LogicTest() {
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    RegisterCoreTypes(registry);
    RegisterObjectsTypes(registry);
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Ids");
    m_ids = &o.AddComponent<test::IdRecorder>();
    m_manager = &o.AddComponent<test::GameplayManagerStub>();
    m_engine.WakeTree(o);
  }

  /// `T` on a fresh object with `parameters` on a placement object, initialised.
  template <class T, class... P>
  T& Make(const std::function<void(P&...)>& configure = {}) {
    // Parameters are configured while the placement still sleeps, so their values are in place
    // when it wakes.
    engine::SceneObject& placement = m_engine.CreateObjectAsleep("Placement");
    std::tuple<P&...> parameters{placement.AddComponent<P>()...};
    // The default argument is an empty function, which must not be called; without one the
    // parameters keep their default values.
    if (configure) std::apply(configure, parameters);
    m_engine.WakeTree(placement);
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Logic", &placement);
    T& doodad = o.AddComponent<T>();
    m_engine.WakeTree(o);
    // Builds the list OnInit expects, in the order of P. With no parameter types it is an empty
    // list, not a null pointer.
    const std::vector<DoodadParameters*> list = std::apply(
        [](P&... p) { return std::vector<DoodadParameters*>{static_cast<DoodadParameters*>(&p)...}; }, parameters);
    // The list is local and ends with this call, while the parameter components live on with the
    // placement.
    doodad.OnInit(&list);
    return doodad;
  }

  // The two announcement ids are the same for each gate built here, so the tests can expect \"all
  // on\" and \"any off\" whatever the pairs.
  RequireOnEventsDoodad& Gate(std::vector<OnOffStrings> pairs) {
    return Make<RequireOnEventsDoodad, RequireOnEventsDoodadParameter>(
        std::function<void(RequireOnEventsDoodadParameter&)>([&](RequireOnEventsDoodadParameter& p) {
          p.m_onOffStrings = pairs;
          p.m_announceAllOnEventId = "all on";
          p.m_announceAnyOffEventId = "any off";
        }));
  }

  /// Raises `id` and returns what was raised because of it (the id itself left out).
  Ids Feed(const std::string& id) {
    // Earlier ids are thrown away first, so only this raise and its consequences are returned.
    m_ids->Take();
    RaiseId(id);
    Ids raised = m_ids->Take();
    // The first entry is the id itself, heard before any answer to it. The id must not be empty:
    // an empty one is not raised, and there would be no entry to erase.
    raised.erase(raised.begin());
    return raised;
  }

  test::IdRecorder* m_ids = nullptr;
  test::GameplayManagerStub* m_manager = nullptr;
};

TEST_F(LogicTest, IdsMatchExactlyAndAnEmptyIdIsNone) {
  struct Case {
    const char* awaited;
    const char* received;
    bool matches;
  };
  for (const Case c : {Case{"door", "door", true}, Case{"door", "Door", false}, Case{"door", "door ", false},
                       Case{"", "", false}, Case{"door", "", false}})
    EXPECT_EQ(IdMatches(c.awaited, c.received), c.matches) << "'" << c.awaited << "' / '" << c.received << "'";
  EXPECT_FALSE(RaiseId(""));
  EXPECT_TRUE(RaiseId("door"));
  // Only one entry: the empty id was refused before it reached a listener.
  EXPECT_EQ(m_ids->Take(), Ids{"door"});
}

// A gate announcing inside its handler delivers to everyone before the first raise goes on.
TEST_F(LogicTest, AnAnnouncementIsDeliveredWithinTheRaiseThatCausedIt) {
  Gate({{"on1", "off1"}});
  RaiseId("on1");
  RaiseId("later");
  // An announcement that waited until the first raise had finished could land after \"later\";
  // here it must come before it.
  EXPECT_EQ(m_ids->Take(), (Ids{"on1", "all on", "later"}));
}

TEST_F(LogicTest, AGateAnnouncesOnlyChangesOfTheWhole) {
  RequireOnEventsDoodad& gate = Gate({{"on1", "off1"}, {"on2", "off2"}, {"on3", "off3"}});
  engine::test::LogCapture log;
  struct Step {
    const char* id;
    Ids announced;
  };
  // The third on id completes the set and is announced; repeating on2 changes nothing. off1 breaks
  // the set and is announced once, its repeat is silent, and on1 alone completes the set again
  // because pairs 2 and 3 stayed on.
  const Step steps[] = {{"on1", {}},          {"on2", {}},       {"on3", {"all on"}}, {"on2", {}},
                        {"off1", {"any off"}}, {"off1", {}},      {"on1", {"all on"}}, {"unrelated", {}}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.id);
    EXPECT_EQ(Feed(s.id), s.announced);
  }
  EXPECT_TRUE(gate.allOn());
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, "} All on! Announcing all on"));
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, "} Any off! Announcing any off"));
}

TEST_F(LogicTest, AGateWithAPairWithoutAnOnIdNeverAnnounces) {
  // An empty on id matches nothing, so the second pair stays off and the gate is never all on.
  // off1 is silent too, because there is no complete state for it to break.
  RequireOnEventsDoodad& gate = Gate({{"on1", "off1"}, {"", "off2"}});
  for (const char* id : {"on1", "off2", "on1", "off1"}) EXPECT_EQ(Feed(id), Ids{}) << id;
  EXPECT_FALSE(gate.allOn());
}

TEST_F(LogicTest, AnIdThatIsBothOnAndOffActsAsOn) {
  Gate({{"on1", "off1"}, {"off1", "off2"}});
  EXPECT_EQ(Feed("off1"), Ids{});   // pair 2 on; pair 1 untouched
  // Pair 2 is already on from off1, so on1 completes the gate.
  EXPECT_EQ(Feed("on1"), Ids{"all on"});
  EXPECT_EQ(Feed("off1"), Ids{}) << "off1 turns pair 2 on again rather than pair 1 off";
}

TEST_F(LogicTest, RepeatedGateIdsKeepTheFirstPairAndAreNamed) {
  engine::test::LogCapture log;
  // Two repeats, two errors: 'on1' is the on id of pairs 1 and 2, and 'off' is the off id of pairs
  // 1 and 3.
  Gate({{"on1", "off"}, {"on1", "off2"}, {"on3", "off"}});
  EXPECT_TRUE(log.HasContainingAll(engine::LogLevel::Error, {"Logic", "'on1'"}));
  EXPECT_TRUE(log.HasContainingAll(engine::LogLevel::Error, {"Logic", "'off'"}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  // on1 sets only the first pair, so the second can never be on.
  for (const char* id : {"on1", "on3"}) EXPECT_EQ(Feed(id), Ids{}) << id;
}

TEST_F(LogicTest, AGateWithoutParametersOrPairs) {
  RequireOnEventsDoodad& bare = Make<RequireOnEventsDoodad>();
  EXPECT_FALSE(bare.allOn()) << "no tracker is not all on";
  // Unlike the gate above, this one has its parameter, only with no pairs in it, so there is
  // nothing left to wait for.
  RequireOnEventsDoodad& empty = Gate({});
  EXPECT_TRUE(empty.allOn()) << "no pairs is all on";
  EXPECT_EQ(Feed("anything"), Ids{});
}

TEST_F(LogicTest, AnEventTriggerRaisesItsNonEmptyIdsInOrderForTheHeroOnly) {
  EventTrigger& trigger = Make<EventTrigger, EventIdParameter>(
      std::function<void(EventIdParameter&)>([](EventIdParameter& p) { p.m_eventIds = {"", "x", "y", "x"}; }));
  trigger.Object().AddComponent<engine::BoxCollider>().SetIsTrigger(true);
  engine::SceneObject& crate = m_engine.CreateObject("Crate");
  engine::Collider& crateBox = crate.AddComponent<engine::BoxCollider>();
  engine::SceneObject& hero = m_engine.CreateObject("Quib");
  hero.AddComponent<HeroStub>();
  engine::Collider& heroBox = hero.AddComponent<engine::BoxCollider>();

  // The crate goes first: it must raise nothing, and the hero's entry after it must still work.
  trigger.OnTriggerEnter(crateBox);
  EXPECT_EQ(m_ids->Take(), Ids{});
  trigger.OnTriggerEnter(heroBox);
  // The empty entry is skipped, while the repeated \"x\" is raised both times, in list order.
  EXPECT_EQ(m_ids->Take(), (Ids{"x", "y", "x"}));
  EXPECT_FALSE(trigger.GetComponent<engine::Collider>()->IsEnabled()) << "one-shot unless its template makes it repeatable";
}

TEST_F(LogicTest, AReceiverHearsOnlyItsIdsWhileEnabledAndWarnsBeforeSetUp) {
  engine::SceneObject& o = m_engine.CreateObjectAsleep("Receiver");
  auto& ids = o.AddComponent<EventIdParameter>();
  ids.m_eventIds = {"", "go"};
  CountingReceiver& receiver = o.AddComponent<CountingReceiver>();
  m_engine.WakeTree(o);
  engine::test::LogCapture log;
  // The receiver is awake and listening but OnInit has not run, so it has no ids to compare with;
  // it warns and passes nothing on.
  RaiseId("go");
  EXPECT_TRUE(receiver.heard.empty());
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning,
                                "} doodadParameters is null. Seems like doodad has not initialized on Receiver"));

  const std::vector<DoodadParameters*> list{&ids};
  receiver.OnInit(&list);
  // Of these four only \"go\" matches: \"Go\" differs in case, \"\" is not raised at all, and
  // \"other\" is not in the list.
  for (const char* id : {"go", "Go", "", "other"}) RaiseId(id);
  EXPECT_EQ(receiver.heard, Ids{"go"}) << "exact, case-sensitive, and an empty entry matches nothing";
  // The set-up stays in place, so it is the disabling alone that silences the receiver.
  receiver.SetEnabled(false);
  RaiseId("go");
  EXPECT_EQ(receiver.heard, Ids{"go"}) << "deaf while disabled";
}

TEST_F(LogicTest, AnAnimOnEventDoodadPlaysOnce) {
  AnimOnEventDoodad& doodad = Make<AnimOnEventDoodad, EventIdParameter, ClipNameParameter>(
      std::function<void(EventIdParameter&, ClipNameParameter&)>([](EventIdParameter& ids, ClipNameParameter& clips) {
        ids.m_eventIds = {"open"};
        clips.m_clipName = "open";
        clips.m_startClipName = "closed";
      }));
  // OnInit carries the clip names over from the parameter to the doodad's own fields.
  EXPECT_EQ(doodad.clipName, "open");
  EXPECT_EQ(doodad.startClipName, "closed");
  EXPECT_FALSE(doodad.played());
  RaiseId("open");
  EXPECT_TRUE(doodad.played());
  // The second raise finds the doodad already played, and the flag must stay set.
  RaiseId("open");
  EXPECT_TRUE(doodad.played());
  EventBus::instance().Raise(PauseEvent(true, false));   // no art: nothing to pause, nothing breaks
}

TEST_F(LogicTest, ABossDoorClosesInTheFirstFrameAfterItsTimeEvenDuringAPause) {
  // The same timings are expected with the manager paused and running, so the door must not depend
  // on game time that a pause stops.
  for (const bool paused : {false, true}) {
    SCOPED_TRACE(paused ? "paused" : "running");
    m_manager->Pause(paused);
    engine::SceneObject& o = m_engine.CreateObjectAsleep("BossDoor");
    engine::BoxCollider& collider = o.AddComponent<engine::BoxCollider>();
    BossDoor& door = o.AddComponent<BossDoor>();
    door.m_closeTime = 1.0f;
    door.m_openTime = 0.5f;
    m_engine.WakeTree(o);
    EXPECT_FALSE(collider.IsEnabled()) << "the door starts open";

    int calls = 0;
    door.Close([&] { ++calls; });
    float elapsed = 0.0f;
    // The limit of 3 seconds ends the loop if the collider never becomes solid; the checks below
    // then fail instead of the test hanging.
    while (!collider.IsEnabled() && elapsed < 3.0f) {
      Step();
      elapsed += static_cast<float>(engine::test::FRAME);
    }
    EXPECT_GT(door.elapsedTime(), 1.0f);
    // The collider must turn solid in the first frame past the close time. That frame overshoots
    // by up to one frame length, and the extra half leaves room for rounding.
    EXPECT_LT(door.elapsedTime(), 1.0f + static_cast<float>(engine::test::FRAME) * 1.5f);
    EXPECT_FALSE(door.closing());
    // Ten more frames show that the callback runs once on closing and is not repeated in later
    // frames.
    Step(10);
    EXPECT_EQ(calls, 1);

    // An open started during the close replaces it: the collider never becomes solid.
    door.Close([&] { ++calls; });
    // Two frames are far less than the one-second close time, so the open arrives while the close
    // is still under way.
    Step(2);
    door.Open({});
    Step(60);
    EXPECT_FALSE(collider.IsEnabled());
    // Still 1 from the first close: the callback of the close that was replaced is not run.
    EXPECT_EQ(calls, 1);
    // Removed at once, so the next round begins with a new door.
    engine::DestroyNow(&o);
  }
}

}  // namespace
}  // namespace game
