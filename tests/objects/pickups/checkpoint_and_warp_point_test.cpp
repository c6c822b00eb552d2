// The checkpoint and the warp point with the hero built in code and the real level statistics: what a
// touch does once and never again, where the hero comes back, and when the level ends.
#include "objects/pickups/checkpoint.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/render/animator.h"
#include "objects/pickups/warp_point.h"
#include "objects/register_objects_types.h"
#include "tests/world/progress/progress_fixture.h"

namespace game {
namespace {

/// Counts the checkpoint and level-end events.
struct ProgressEvents final : engine::Component {
  void Awake() override {
    EventBus::instance().AddListener<CheckpointReachedEvent>(*this, &ProgressEvents::OnCheckpoint);
    EventBus::instance().AddListener<LevelEndReachedEvent>(*this, &ProgressEvents::OnLevelEnd);
  }
  void OnCheckpoint(const CheckpointReachedEvent& e) {
    // The id is optional, so an event without one is left out and the list's size counts the
    // events that carried an id.
    if (e.checkpointId()) checkpoints.push_back(*e.checkpointId());
  }
  void OnLevelEnd(const LevelEndReachedEvent&) { ++levelEnds; }
  std::vector<std::string> checkpoints;
  int levelEnds = 0;
};

class PickupsTest : public test::ProgressTest {
protected:
  PickupsTest() {
    RegisterObjectsTypes(m_engine.Service<engine::TypeRegistry>());
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Events");
    m_events = &o.AddComponent<ProgressEvents>();
    m_engine.WakeTree(o);
  }

  /// A checkpoint as its room builds it: named "Checkpoint", a trigger and an animator, initialised by
  /// its placement.
  Checkpoint& MakeCheckpoint(engine::Vec2 at, bool withSound = true) {
    // The object is created asleep so that its place, trigger, animator and sound are all set
    // before WakeTree wakes it. The position matters most: name and position together form the id,
    // so "Checkpoint" at (3, 1) becomes "Checkpoint(3.00, 1.00)".
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Checkpoint");
    o.GetTransform().SetPosition({at.x, at.y, 0});
    o.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    Checkpoint& checkpoint = o.AddComponent<Checkpoint>();
    checkpoint.m_animator = engine::Ref<engine::Animator>(o.AddComponent<engine::Animator>());
    if (withSound) checkpoint.m_activatedSfx = m_beep;
    m_engine.WakeTree(o);
    // Initialisation comes after waking and gets no parameter list. Tests read isChecked()
    // straight after this helper returns, so a remembered state has to be in place by then.
    checkpoint.OnInit(nullptr);
    return checkpoint;
  }

  engine::Collider& HeroCollider() { return *m_quib->GetComponent<engine::Collider>(); }
  // Only x changes; y and z keep the values physics left, so the hero stays at his current height.
  void MoveHero(float x) {
    engine::Vec3 p = m_quib->GetTransform().Position();
    p.x = x;
    m_quib->GetTransform().SetPosition(p);
  }

  ProgressEvents* m_events = nullptr;
};

TEST_F(PickupsTest, AReachedCheckpointShowsCheckedAfterADeathAndDoesNothingWhenTouchedAgain) {
  LevelStatistics& statistics = MakeLevelStatistics();
  Step();
  Quib& quib = MakeQuib();
  PastSetUpGrace();
  Checkpoint& first = MakeCheckpoint({3.0f, 1.0f});
  // The hero is hurt first, because otherwise full health after the touch would not prove that the
  // checkpoint healed him.
  quib.TakeDamage(1.0f);
  ASSERT_LT(Health(), quib.healthController()->maxHealth());

  // No callback is called by hand here: the hero is put on the checkpoint and the step has to
  // bring about the touch.
  MoveHero(3.0f);
  Step();
  const engine::Vec2 touchedAt = HeroController().position();

  EXPECT_EQ(Health(), quib.healthController()->maxHealth());
  EXPECT_EQ(m_events->checkpoints, std::vector<std::string>{"Checkpoint(3.00, 1.00)"});
  EXPECT_TRUE(first.isChecked());
  EXPECT_TRUE(statistics.IsCheckpointActivated("Checkpoint(3.00, 1.00)"));

  // At -6 he stands nine units from the checkpoint, so the 0.05 tolerance below can only be met if
  // the revival really moves him.
  MoveHero(-6.0f);
  Step();
  quib.StartDeath();
  quib.DeathComplete();
  EXPECT_NEAR(HeroController().position().x, touchedAt.x, 0.05f) << "he revives at the checkpoint";
  EXPECT_NEAR(HeroController().position().y, touchedAt.y, 0.05f);

  // The revival rebuilds the room with a fresh copy of the checkpoint, right where the hero stands.
  engine::DestroyNow(&first.Object());
  // He is moved off before the copy is made, so the checked state read below comes from
  // initialisation and not from a second touch.
  MoveHero(-6.0f);
  Step();
  // The same name and position give the same id, which is how the new object finds the activation
  // held in the statistics.
  Checkpoint& rebuilt = MakeCheckpoint({3.0f, 1.0f});
  EXPECT_TRUE(rebuilt.isChecked());
  EXPECT_TRUE(rebuilt.m_animator.Get()->GetBool("isChecked"));
  EXPECT_TRUE(rebuilt.m_animator.Get()->GetBool("isInit"));
  PastSetUpGrace();
  quib.TakeDamage(1.0f);
  const float hurt = Health();
  // The capture starts after the damage, so the error count covers the second touch only.
  engine::test::LogCapture log;
  MoveHero(3.0f);
  Step();
  // The callback is also called directly, so the check that nothing happens does not depend on the
  // step having reported a contact.
  rebuilt.OnTriggerEnter(HeroCollider());
  EXPECT_EQ(Health(), hurt);
  EXPECT_EQ(m_events->checkpoints.size(), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "no duplicate checkpoint is raised";
}

TEST_F(PickupsTest, ACheckpointWithoutASoundWarnsAndStillRaisesItsEvent) {
  MakeLevelStatistics();
  MakeQuib();
  Checkpoint& checkpoint = MakeCheckpoint({2.0f, 1.0f}, false);
  engine::test::LogCapture log;

  checkpoint.OnTriggerEnter(HeroCollider());

  // HasContaining matches part of a message, while Has below takes the text as a whole.
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, " Checkpoints do not have a sound effect assigned."));
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Checkpoint reached: Checkpoint(2.00, 1.00)"));
  EXPECT_EQ(m_events->checkpoints, std::vector<std::string>{"Checkpoint(2.00, 1.00)"});
}

TEST_F(PickupsTest, TheWarpPointEndsTheLevelOnceWhenTheHeroCrossesItsLine) {
  MakeQuib();
  engine::SceneObject& o = m_engine.CreateObjectAsleep("WarpPoint");
  // The line lies at x 5. The moves below are judged against it: 4.7 to 4.4 stays on the left,
  // while 4.8 to 5.2 crosses.
  o.GetTransform().SetPosition({5.0f, 2.0f, 0});
  engine::BoxCollider& trigger = o.AddComponent<engine::BoxCollider>();
  trigger.SetIsTrigger(true);
  trigger.SetSize({1, 4, 1});
  WarpPoint& warp = o.AddComponent<WarpPoint>();
  m_engine.WakeTree(o);
  warp.OnInit(nullptr);
  // The feet are a child of the hero with a collider of their own, so they move with him but are
  // not the collider HeroCollider() returns.
  engine::SceneObject& feet = engine::SceneObject::Create("Feet", &m_quib->Object());
  engine::BoxCollider& feetCollider = feet.AddComponent<engine::BoxCollider>();

  // In from the left and back out to the left.
  MoveHero(4.7f);
  warp.OnTriggerEnter(HeroCollider());
  warp.OnTriggerStay(HeroCollider());
  MoveHero(4.4f);
  warp.OnTriggerStay(HeroCollider());
  warp.OnTriggerExit(HeroCollider());
  EXPECT_EQ(m_events->levelEnds, 0);

  // His feet crossing the line neither arm nor fire it.
  warp.OnTriggerEnter(feetCollider);
  // The hero really goes from 4.4 to 5.3, over the line, so only the choice of collider keeps the
  // level from ending.
  MoveHero(5.3f);
  warp.OnTriggerStay(feetCollider);
  EXPECT_EQ(m_events->levelEnds, 0);

  MoveHero(4.8f);
  warp.OnTriggerEnter(HeroCollider());
  MoveHero(5.2f);
  warp.OnTriggerStay(HeroCollider());
  // The second stay, still beyond the line, must not raise the event again; the count of 1 below
  // checks it.
  warp.OnTriggerStay(HeroCollider());
  Step();

  EXPECT_EQ(m_events->levelEnds, 1);
  EXPECT_FALSE(trigger.IsEnabled());
  EXPECT_EQ(Machine().ActiveStateName(), "Streamed");
  EXPECT_EQ(warp.warpPosition().x, 5.0f);
}

}  // namespace
}  // namespace game
