/*
 * Follows pooled instances through their whole life: made from an inactive template, returned,
 * handed out again with the last returned first, preloaded, returned by a timer or a room change,
 * and lost with their scene. The fixture owns the type registry and the template, and the tests
 * work through the pool's static calls, with the template component as the key for its stack. The
 * current registry and the wake counter are shared by the whole process, so the fixture sets both
 * up anew for each test.
 */
#include "core/base/pool/template_pool.h"

#include <gtest/gtest.h>

#include "core/base/pool/return_to_pool_on_room_change.h"
#include "core/base/register_core_base_types.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "tests/core/base/clock_test_support.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::SceneObject;

/// A poolable piece that counts how often any piece woke.
struct Piece final : TemplatePoolable {
  static inline int s_awakes = 0;
  void Awake() override { ++s_awakes; }
};

class TemplatePoolTest : public engine::test::EngineTest {
protected:
  TemplatePoolTest() {
    RegisterCoreBaseTypes(m_registry);
    m_registry.AddComponent<Piece>("Piece");
    engine::TypeRegistry::SetCurrent(&m_registry);
    SceneObject& o = m_engine.CreateObject("piece");
    o.GetTransform().SetPosition({1, 2, 0});
    m_template = &o.AddComponent<Piece>();
    o.SetActive(false);  // a prototype, not a live piece
    // Clears any wake of the template itself, and those of earlier tests, since the counter is
    // static. From here on it counts instances only.
    Piece::s_awakes = 0;
  }
  // The registry is a member of this fixture, so the process-wide pointer has to be cleared before
  // the member is destroyed, or it would dangle into the next test.
  ~TemplatePoolTest() override { engine::TypeRegistry::SetCurrent(nullptr); }

  // Goes through Init, which gives a pool even when none exists yet, where instance() can be null.
  int Pooled() { return TemplatePool::Init().CountFor(m_template); }

  engine::TypeRegistry m_registry;
  Piece* m_template = nullptr;
};

TEST_F(TemplatePoolTest, GetInstantiatesThenReusesTheLastReturned) {
  TemplatePoolable* a = TemplatePool::Get(m_template);
  TemplatePoolable* b = TemplatePool::Get(m_template);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->templateType(), m_template);
  EXPECT_EQ(b->templateType(), m_template);
  EXPECT_TRUE(a->Object().IsActiveInHierarchy());
  EXPECT_EQ(a->GetTransform().Position(), engine::Vec3(1, 2, 0)) << "at the template's own position";

  // The order matters for what follows: a goes in first and b lands on top, so the next two calls
  // to Get give b and then a.
  TemplatePool::Return(a);
  TemplatePool::Return(b);
  EXPECT_FALSE(b->Object().ActiveSelf());
  // A returned instance is parked under the pool's own object. Get takes it out again, which is
  // why its parent is null further down.
  EXPECT_EQ(b->GetTransform().Parent(), &TemplatePool::instance()->GetTransform());
  TemplatePoolable* again = TemplatePool::Get(a, {5, 6, 0});  // an instance stands for its template
  EXPECT_EQ(again, b) << "last in, first out";
  EXPECT_TRUE(again->Object().IsActiveInHierarchy());
  EXPECT_EQ(again->GetTransform().Parent(), nullptr);
  EXPECT_EQ(again->GetTransform().Position(), engine::Vec3(5, 6, 0));
  EXPECT_EQ(TemplatePool::Get(m_template), a);
}

TEST_F(TemplatePoolTest, IsInPoolOnlyBetweenReturnAndGet) {
  SceneObject& byHand = m_engine.CreateObject("placed by hand");
  Piece& placed = byHand.AddComponent<Piece>();
  EXPECT_FALSE(TemplatePool::IsInPool(&placed));
  TemplatePoolable* a = TemplatePool::Get(m_template);
  EXPECT_FALSE(a->inPool());
  TemplatePool::Return(a);
  TemplatePool::Return(a);  // twice: deactivated again, held once
  EXPECT_TRUE(a->inPool());
  EXPECT_EQ(Pooled(), 1);
  // The pool holds one instance, so this call has to hand out a, and a's flag must clear although
  // the result is not kept.
  TemplatePool::Get(m_template);
  EXPECT_FALSE(a->inPool());

  engine::test::LogCapture log;
  // This piece did not come from Get, so there is no template to file it under. Return warns and
  // asks for the destruction of its whole object.
  TemplatePool::Return(&placed);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning,
                                " Should only return instances that were gotten through TemplatePool.Get()."));
  EXPECT_TRUE(byHand.IsDestroyRequested());
}

TEST_F(TemplatePoolTest, PreLoadTopsUpTheStack) {
  TemplatePool::PreLoadInstances(m_template, 2);
  EXPECT_EQ(Piece::s_awakes, 2) << "each new instance is briefly active";
  struct Case {
    int quantity, pooledAfter;
  };
  // The quantity is a level to reach, not a number to add. The pool starts these rows with 2, so
  // the first 5 makes 3 more; the second 5, the 0, the -1 and the 3 make none and remove none.
  // That gives 2 + 3 = 5 wakes in all.
  const Case cases[] = {{5, 5}, {5, 5}, {0, 5}, {-1, 5}, {3, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quantity);
    TemplatePool::PreLoadInstances(m_template, c.quantity);
    EXPECT_EQ(Pooled(), c.pooledAfter);
  }
  EXPECT_EQ(Piece::s_awakes, 5);
  TemplatePool::PreLoadInstances(nullptr, 3);  // ignored
}

TEST_F(TemplatePoolTest, AnInstanceDestroyedWhilePooledIsNeverHandedOut) {
  TemplatePoolable* a = TemplatePool::Get(m_template);
  TemplatePoolable* b = TemplatePool::Get(m_template);
  TemplatePool::Return(a);
  TemplatePool::Return(b);
  // The destroy is only requested at this point and b still lies on top of the stack, so Get has
  // to look at the request and go on to a.
  engine::Destroy(b->Object());  // by someone else, still this frame
  EXPECT_EQ(TemplatePool::Get(m_template), a) << "the dead top is dropped";
  TemplatePool::Return(a);
  engine::Destroy(a->Object());
  // Now the pool's only entry is really gone, and Get must notice that and make a new instance.
  // The result is not compared with a, whose object no longer exists.
  Step();  // the destroy takes effect
  TemplatePoolable* fresh = TemplatePool::Get(m_template);
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->IsDestroyRequested());
  EXPECT_TRUE(fresh->Object().IsActiveInHierarchy());
}

TEST_F(TemplatePoolTest, TimedReturnsWaitForGameTimeAndSpareANewUser) {
  test::GameplayManagerStub& manager = SceneObject::Create("Manager").AddComponent<test::GameplayManagerStub>();
  TemplatePoolable* a = TemplatePool::Get(m_template);
  manager.Pause(true);
  TemplatePool::ReturnInSeconds(a, 0.5f);
  // Sixty steps would be more than enough for the half second, as the forty after the pause show,
  // so only the paused clock can be holding the return back.
  Step(60);
  EXPECT_FALSE(a->inPool()) << "a paused game clock does not run the wait down";
  manager.Pause(false);
  Step(40);
  EXPECT_TRUE(a->inPool());

  TemplatePoolable* b = TemplatePool::Get(m_template);
  ASSERT_EQ(b, a);
  TemplatePool::ReturnInSeconds(b, 0.5f);
  // Ends b's use while its timer is still pending. The next Get gives out the same object, so the
  // timer cannot go by the pointer alone: it has to tell one use of an instance from the next.
  TemplatePool::Return(b);
  TemplatePoolable* c = TemplatePool::Get(m_template);  // someone else's now
  ASSERT_EQ(c, a);
  Step(60);
  EXPECT_FALSE(c->inPool()) << "the stale timed return leaves the new user's instance alone";
  EXPECT_TRUE(c->Object().IsActiveInHierarchy());
}

TEST_F(TemplatePoolTest, RoomChangeReturnsOnlyActiveInstances) {
  TemplatePoolable* a = TemplatePool::Get(m_template);
  TemplatePoolable* b = TemplatePool::Get(m_template);
  a->Object().AddComponent<ReturnToPoolOnRoomChange>();
  b->Object().AddComponent<ReturnToPoolOnRoomChange>();
  // b is already pooled when the event is raised, though it carries the same component as a. The
  // final count of 2 means that a was added and b was not put in twice.
  TemplatePool::Return(b);
  EventBus::instance().Raise(RoomChangeEvent(nullptr));
  EXPECT_TRUE(a->inPool());
  EXPECT_FALSE(a->Object().ActiveSelf());
  EXPECT_EQ(Pooled(), 2);
}

TEST_F(TemplatePoolTest, ASceneLoadLeavesAFreshEmptyPool) {
  m_engine.Scenes().SetBuildList({"next"});
  // The builder puts nothing in the new scene, so no pool can come from there.
  m_engine.Scenes().SetBuilder([](engine::Scene&, const std::string&, int) { return true; });
  m_template->Object().MarkPersistent();  // the prototype outlives the scene, as a template asset would
  TemplatePool::PreLoadInstances(m_template, 2);
  TemplatePool* before = TemplatePool::instance();
  ASSERT_NE(before, nullptr);
  m_engine.Scenes().LoadScene("next");
  Step(2);
  // The pool's object goes with the old scene, and instance() must then report null and not a
  // stale pointer. Init builds a new pool after that.
  EXPECT_EQ(TemplatePool::instance(), nullptr);
  TemplatePool& after = TemplatePool::Init();
  EXPECT_EQ(after.Object().Name(), "TemplatePool");
  // The template is still the same object and so the same key; a count of 0 means that the two
  // preloaded instances were not carried over.
  EXPECT_EQ(after.CountFor(m_template), 0);
  TemplatePoolable* fresh = TemplatePool::Get(m_template);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->Object().IsActiveInHierarchy());
}

}  // namespace
}  // namespace game
