// Object pools: check-out and return counting, the delete paths, retainers, multi-type dispatch and
// tearing pools down while objects are handed out.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "framework/pools/generic_multitype_object_pool.h"
#include "framework/pools/generic_object_pool.h"
#include "framework/pools/generic_prototype_object_factory.h"
#include "framework/pools/object_retainers.h"
#include "framework/pools/ov_object_pool.h"
#include "framework/pools/poolable_base.h"
#include "framework/pools/poolable_util.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::SceneObject;

// The two kinds of pooled object: Bullet is a component on a scene object, while Token is plain
// C++ with no engine object behind it. Deletion and retaining differ between them.
class Bullet final : public OvPoolableBase {};
class Token final : public PoolableBase {};

class PoolTest : public engine::test::EngineTest {
protected:
  PoolTest() : m_parkObject(SceneObject::Create("Park")), m_prototype(SceneObject::Create("Bullet").AddComponent<Bullet>()) {
    // Away from the origin, so that a move to the parent's origin can be told from a kept world
    // position.
    m_parkObject.GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    m_engine.Service<engine::TypeRegistry>().AddComponent<Bullet>("Bullet");
  }
  SceneObject& m_parkObject;
  Bullet& m_prototype;
};

// Follows one bullet out of the pool, back through Delete and out again. The same object must
// return, and the counters must add up.
TEST_F(PoolTest, DeletedObjectComesBackActiveAndIsCounted) {
  GenericPrototypeObjectFactory<Bullet> factory(&m_prototype);
  EngineComponentRetainer<Bullet> retainer(m_parkObject.GetTransform());
  GenericObjectPool<Bullet> pool(factory, retainer);

  Bullet* first = pool.GetInstance();
  ASSERT_NE(first, nullptr);
  // The pool hands out copies; the prototype itself stays outside it.
  EXPECT_NE(first, &m_prototype);
  EXPECT_EQ(pool.numNewCalls(), 1);
  EXPECT_EQ(pool.numReuseGetCalls(), 0);

  // Goes through the deletion delegate that the pool set on the object, so the bullet is switched
  // off and parked under m_parkObject instead of being destroyed.
  first->Delete();
  EXPECT_FALSE(first->Object().ActiveSelf());
  EXPECT_EQ(first->GetTransform().Parent(), &m_parkObject.GetTransform());

  Bullet* second = pool.GetInstance();
  EXPECT_EQ(second, first);
  EXPECT_TRUE(second->Object().ActiveSelf());
  // Leaving the pool undoes the parking: the bullet is active again and has no parent.
  EXPECT_EQ(second->GetTransform().Parent(), nullptr);
  EXPECT_EQ(pool.numNewCalls(), 1);
  // Two check-outs are made up of one new object and one reuse.
  EXPECT_EQ(pool.numGetCalls(), 2);
  EXPECT_EQ(pool.numReuseGetCalls(), 1);
  EXPECT_EQ(pool.numDeleteCalls(), 1);
}

// With pooling disabled the objects get no deletion delegate, so the pool never takes them back
// and Delete falls through to destroying them.
TEST_F(PoolTest, DisabledPoolingMakesUntrackedObjectsThatDeleteDestroys) {
  GenericPrototypeObjectFactory<Bullet> factory(&m_prototype);
  EngineComponentRetainer<Bullet> retainer(m_parkObject.GetTransform());
  GenericObjectPool<Bullet> pool(factory, retainer);
  pool.disablePooling = true;
  Bullet* a = pool.GetInstance();
  // Taken while `a` is alive, because the raw pointer cannot be used after the destruction.
  engine::Ref<Bullet> watched(a);
  Bullet* b = pool.GetInstance();
  EXPECT_NE(a, b);
  EXPECT_FALSE(static_cast<bool>(a->deletionDelegate()));
  a->Delete();
  // The destruction is given a frame to take effect before the check.
  Step();
  EXPECT_FALSE(watched.IsAlive());
  EXPECT_EQ(pool.numNewCalls(), 2);
}

// Covers the four combinations of target and delegate. A delegate always decides alone; without
// one, a component is destroyed and a plain object is left as it is.
TEST_F(PoolTest, PoolableUtilDeleteTable) {
  struct Case {
    const char* what;
    bool component, withDelegate;
    bool destroyed, delegateCalled;
  };
  const Case cases[] = {
      {"component with delegate", true, true, false, true},
      {"component without delegate", true, false, true, false},
      {"plain object without delegate", false, false, false, false},
      {"plain object with delegate", false, true, false, true},
  };
  for (const Case& c : cases) {
    int calls = 0;
    // Lives on the stack, so the plain rows also depend on Delete not freeing an object that has
    // no delegate.
    Token token;
    Bullet* bullet = c.component ? &SceneObject::Create("Shot").AddComponent<Bullet>() : nullptr;
    Poolable* target = c.component ? static_cast<Poolable*>(bullet) : &token;
    // Refers to nothing in the plain rows, which is why `destroyed` is compared only for
    // components.
    engine::Ref<Bullet> watched(bullet);
    if (c.withDelegate) target->SetDeletionDelegate([&] { ++calls; });
    PoolableUtil::Delete(target);
    Step();
    if (c.component) {
      EXPECT_EQ(!watched.IsAlive(), c.destroyed) << c.what;
    }
    EXPECT_EQ(calls, c.delegateCalled ? 1 : 0) << c.what;
  }
  PoolableUtil::Delete(nullptr);  // nothing
}

// The shot is at (3, 4) and the park object at (10, 0). By default the shot keeps its world
// position under the new parent; with toOrigin it moves to the parent's place, world (10, 0).
TEST_F(PoolTest, RetainerKeepsTheWorldPoseOrMovesToTheOrigin) {
  for (bool toOrigin : {false, true}) {
    Bullet& shot = SceneObject::Create("Shot").AddComponent<Bullet>();
    shot.GetTransform().SetLocalPosition({3.0f, 4.0f, 0.0f});
    EngineComponentRetainer<Bullet> retainer(m_parkObject.GetTransform(), toOrigin);
    retainer.Retain(&shot);
    const engine::Vec3 world = shot.GetTransform().Position();
    EXPECT_EQ(shot.GetTransform().Parent(), &m_parkObject.GetTransform());
    EXPECT_FLOAT_EQ(world.x, toOrigin ? 10.0f : 3.0f) << toOrigin;
    EXPECT_FLOAT_EQ(world.y, toOrigin ? 0.0f : 4.0f) << toOrigin;
    retainer.Release(&shot);
    EXPECT_EQ(shot.GetTransform().Parent(), nullptr);
    // Release only detaches: the world position is the one it had while parked, 10 in the toOrigin
    // case, not the one from before Retain.
    EXPECT_FLOAT_EQ(shot.GetTransform().Position().x, world.x);
  }
}

/// A typed pool with a fixed id.
class FixedIdPool final : public GenericObjectPool<Token>, public TypedObjectPool<Token> {
public:
  FixedIdPool(ObjectFactory<Token>& f, ObjectRetainer<Token>& r, int id, std::string label)
      : GenericObjectPool<Token>(f, r), m_id(id), m_label(std::move(label)) {}
  // Names the pool in the duplicate-id message.
  std::string name() const override { return m_label; }
  std::int32_t objectTypeId() const override { return m_id; }

private:
  int m_id;
  std::string m_label;
};

// A multitype pool picks the member pool by objectTypeId. Two pools with one id are refused at
// construction, and an unknown id gives null with warnings.
TEST_F(PoolTest, MultitypeDispatchesByIdAndRejectsDuplicates) {
  Token prototype;
  // A plain class has to be registered before a factory can make copies of it; the next test shows
  // what happens otherwise.
  PoolableClassRegistry::Current().Add<Token>();
  GenericPrototypeObjectFactory<Token> factory(&prototype);
  PocoObjectRetainer<Token> retainer;
  FixedIdPool three(factory, retainer, 3, "Sparks"), otherThree(factory, retainer, 3, "Smoke"), five(factory, retainer, 5, "Coins");

  try {
    // Both pools have id 3. The message names the one found second, Smoke, before the one already
    // accepted, Sparks.
    GenericMultitypeObjectPool<Token> broken({&three, &otherThree});
    FAIL() << "duplicate ids accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()),
              "Illegal duplication of objectTypeId 3 in pools Smoke and Sparks");
  }

  GenericMultitypeObjectPool<Token> pools({&three, &five});
  EXPECT_EQ(pools.supportedTypeIds(), (std::vector<std::int32_t>{3, 5}));
  engine::test::LogCapture log;
  EXPECT_EQ(pools.GetInstance(4), nullptr);
  // A single failed lookup writes two warnings, one about the pool and one about the type.
  ASSERT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "::GetInstance NO SERVICE POOL FOUND FOR TYPE ID: 4"));
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "::GetInstance NO SERVICE TYPE FOUND FOR TYPE ID: 4"));
  EXPECT_NE(pools.GetInstance(5), nullptr);
  // The request for id 5 reached the pool with that id, which had to make its first object.
  EXPECT_EQ(five.numNewCalls(), 1);
}

// Nothing registers Token here, so the factory cannot construct one and the pool gives null
// instead of throwing.
TEST_F(PoolTest, UnregisteredPlainClassGivesNoneAndIsAskedTwice) {
  Token prototype;
  engine::test::LogCapture log;
  GenericPrototypeObjectFactory<Token> factory(&prototype);
  PocoObjectRetainer<Token> retainer;
  GenericObjectPool<Token> pool(factory, retainer);
  EXPECT_EQ(pool.GetInstance(), nullptr);
  EXPECT_EQ(pool.numNewCalls(), 2);  // once in the pool, once more outside it
  // Both attempts fail, but the failed lookup is remembered, so the error is logged only once.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);  // the constructor is looked up once
}

// With logPoolStats on, the check-out and the return each write one line, and each line already
// counts the call that caused it.
TEST_F(PoolTest, StatsLine) {
  GenericPrototypeObjectFactory<Bullet> factory(&m_prototype);
  EngineComponentRetainer<Bullet> retainer(m_parkObject.GetTransform());
  GenericObjectPool<Bullet> pool(factory, retainer);
  pool.logPoolStats = true;
  engine::test::LogCapture log;
  pool.GetInstance()->Delete();
  const std::vector<std::string> lines = log.Texts(LogLevel::Info);
  ASSERT_EQ(lines.size(), 2u);
  // The text contains the full class name with its namespaces, so renaming or moving Bullet
  // changes it.
  EXPECT_EQ(lines[0], "[0] game::GenericObjectPool<game::(anonymous namespace)::Bullet>: checkout-calls=1, delete-calls=0, instantiate-calls=1");
  EXPECT_NE(lines[1].find(": checkout-calls=1, delete-calls=1, instantiate-calls=1"), std::string::npos);
}

// Contrasts two ways to lose a pool. DestroyPool takes the handed-out bullet with it, while
// destroying a pool component leaves its bullet to the holder.
TEST_F(PoolTest, TearingDownWhileObjectsAreHandedOutIsHarmless) {
  GenericPrototypeObjectFactory<Bullet> factory(&m_prototype);
  EngineComponentRetainer<Bullet> retainer(m_parkObject.GetTransform());
  GenericObjectPool<Bullet> pool(factory, retainer);
  Bullet* out = pool.GetInstance();
  Bullet* parked = pool.GetInstance();
  parked->Delete();
  // Both refs are taken before the teardown, since the raw pointers are of no use afterwards.
  engine::Ref<Bullet> outRef(out), parkedRef(parked);
  pool.DestroyPool();
  Step();
  EXPECT_FALSE(outRef.IsAlive());
  EXPECT_FALSE(parkedRef.IsAlive());
  EXPECT_EQ(pool.GetInstance() != nullptr, true);  // a fresh entry after the teardown

  // A pool component destroyed with an object handed out: the object's Delete destroys it.
  auto& component = SceneObject::Create("Pool").AddComponent<OvObjectPool<Bullet>>();
  component.SetTemplate(&m_prototype);
  Bullet* handed = component.GetInstance();
  engine::Ref<Bullet> handedRef(handed);
  engine::Destroy(&component.Object());
  Step();
  // The bullet outlives the pool component's object and is still the holder's. With no pool to
  // return to, its Delete ends in destruction.
  ASSERT_TRUE(handedRef.IsAlive());
  handed->Delete();
  Step();
  EXPECT_FALSE(handedRef.IsAlive());
}

/// A plain pooled object that counts how often it was parked.
class Spark final : public PoolableBase {
public:
  // Counts returns to the pool: a Delete that finds no pool entry must leave it at 0.
  int passivations = 0;
  int charge = 0;
  void Passivate() override { ++passivations; }
};

// Runs the same steps twice: once with the pool emptied but still there, once with the pool object
// gone. In both, a spark that is still out must remain usable.
TEST_F(PoolTest, PlainObjectsOutliveTheirPoolAndTheirDeleteIsHarmless) {
  PoolableClassRegistry::Current().Add<Spark>();
  struct Case { const char* what; bool destroyPool; };
  for (const Case c : {Case{"pool torn down", true}, Case{"pool itself gone", false}}) {
    SCOPED_TRACE(c.what);
    Spark prototype;
    GenericPrototypeObjectFactory<Spark> factory(&prototype);
    PocoObjectRetainer<Spark> retainer;
    // Held by pointer so that one case can destroy it early, while the factory and the retainer it
    // was built on are still alive.
    auto pool = std::make_unique<GenericObjectPool<Spark>>(factory, retainer);
    Spark* out = pool->GetInstance();
    Spark* parked = pool->GetInstance();
    ASSERT_NE(out, nullptr);
    parked->Delete();
    EXPECT_EQ(parked->passivations, 1);

    if (c.destroyPool) {
      pool->DestroyPool();
    } else {
      pool.reset();
    }
    out->charge = 7;  // still the holder's to use
    out->Delete();    // no pool entry is left to take it back
    EXPECT_EQ(out->passivations, 0);
    EXPECT_EQ(out->charge, 7);
    if (pool) {
      // Only the emptied pool can still be asked. It makes a new spark, and its delete count stays
      // at 1 for `parked`, because the late Delete of `out` was not counted.
      Spark* fresh = pool->GetInstance();
      EXPECT_NE(fresh, out);
      EXPECT_NE(fresh, parked);
      EXPECT_EQ(pool->numDeleteCalls(), 1);
    }
  }
}

}  // namespace
}  // namespace game
