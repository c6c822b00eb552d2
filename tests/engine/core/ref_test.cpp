// Ref<T>: a weak handle that reads null once destruction has taken effect, and compares by identity.
#include <memory>
#include <unordered_set>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene/ref.h"
#include "tests/support/engine_fixture.h"

namespace engine::test {
namespace {

// Checks when a Ref stops finding its target and how two Refs compare, by taking handles to
// objects in a live engine and then destroying those objects. Destroy leaves the handles readable
// until Step finishes the frame, while DestroyNow empties them at once. Health is both a Component
// and an IHealth, so one component can be reached through several handle types. The last test
// builds its own engines, because it needs one to end before the next starts.
class IHealth {
public:
  virtual ~IHealth() = default;
  virtual int Value() const = 0;
};

class Health final : public Component, public IHealth {
public:
  int Value() const override { return 3; }
};

using RefTest = EngineTest;

TEST_F(RefTest, ReadsNullOnlyOnceDestroyTakesEffect) {
  SceneObject& o = SceneObject::Create("O");
  Health& h = o.AddComponent<Health>();
  const Ref<SceneObject> object(o);
  const Ref<Health> component(h);
  // IHealth does not derive from Component, so this handle starts from a pointer to an unrelated
  // base and must still notice the component's end.
  const Ref<IHealth> byInterface(static_cast<IHealth*>(&h));
  Destroy(o);
  EXPECT_EQ(object.Get(), &o) << "until the end of the frame the target is alive";
  EXPECT_EQ(byInterface->Value(), 3);
  Step();
  EXPECT_EQ(object.Get(), nullptr);
  EXPECT_EQ(component.Get(), nullptr);
  EXPECT_EQ(byInterface.Get(), nullptr);
  EXPECT_TRUE(object == nullptr);
}

TEST_F(RefTest, DestroyNowAndComponentDestroyAreSeenAtOnce) {
  SceneObject& o = SceneObject::Create("O");
  Health& h = o.AddComponent<Health>();
  const Ref<Health> component(h);
  DestroyNow(h);
  EXPECT_FALSE(component);
  EXPECT_TRUE(Ref<SceneObject>(o)) << "the object keeps living without the component";
  const Ref<SceneObject> object(o);
  DestroyNow(o);
  EXPECT_FALSE(object);
}

TEST_F(RefTest, IdentityStaysStableAfterDeathAndAReusedSlotIsSomeoneElse) {
  SceneObject& a = SceneObject::Create("A");
  const Ref<SceneObject> first(a), again(&a);
  std::unordered_set<Ref<SceneObject>> set{first};
  EXPECT_TRUE(first == again);
  EXPECT_TRUE(set.contains(again));
  DestroyNow(a);
  SceneObject& b = SceneObject::Create("B");   // may take a's handle slot
  const Ref<SceneObject> second(b);
  // Even if b sits where a was, a handle to the dead object must neither equal the new one nor
  // lead to it.
  EXPECT_FALSE(first == second);
  EXPECT_EQ(first.Get(), nullptr);
  EXPECT_EQ(second.Get(), &b);
  EXPECT_TRUE(first == again) << "a dead Ref still equals Refs to the same target";
  EXPECT_TRUE(set.contains(again));
  EXPECT_TRUE(Ref<SceneObject>() == Ref<SceneObject>(nullptr));
}

TEST_F(RefTest, ConvertsToABaseAndCastsBack) {
  Health& h = SceneObject::Create("O").AddComponent<Health>();
  const Ref<Component> base = Ref<Health>(h);
  EXPECT_EQ(RefCast<Health>(base), &h);
  EXPECT_EQ(RefCast<IHealth>(base), static_cast<IHealth*>(&h));
}

TEST(RefAcrossEngines, AReferenceKeptInAStaticReadsNullInTheNextEngine) {
  static Ref<SceneObject> kept;   // the shape of a singleton's static instance
  {
    Engine first;
    kept = &SceneObject::Create("Singleton");
    EXPECT_TRUE(kept);
  }
  EXPECT_FALSE(kept) << "no engine: nothing is alive";
  Engine second;
  // An object in the new engine could land on the old handle's slot, so kept is checked again with
  // something alive.
  SceneObject::Create("Other");
  EXPECT_FALSE(kept);
}

}  // namespace
}  // namespace engine::test
