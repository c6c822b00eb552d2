// Instantiate: deep copies of templates and live objects, reference remapping, "(Clone)" names, waking
// inside the call, placement, and the neutral result for a missing source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/data/instantiate.h"
#include "engine/core/resources/resources.h"
#include "tests/engine/core/data_test_components.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

using test::Health;
using test::HitBox;
using test::Mover;

// Makes copies with Instantiate, from template files or from live objects, and inspects the
// result. Templates come from the resource cache as AssetRef handles. Copied references are
// checked by comparing addresses, which tells a pointer into the copy from one into the source.
// m_hooks records the components' hook calls, so tests clear it after loading and before the call
// whose wake order they check. Step runs the frames that deliver Start.
class InstantiateTest : public test::DataTest {};

// Templates live in data/templates; Resources reads data/resources. Load them by their file path.
AssetRef<TemplateAsset> LoadTemplate(const char* dataPath) {
  // The path is relative to the data folder and keeps its extension, unlike Resources::Load, which
  // turns "Panels/Menu" into "resources/Panels/Menu.json". A current cache must exist, as the
  // pointer is used unchecked.
  return ResourceCache::Current()->LoadFile<TemplateAsset>(dataPath);
}

TEST_F(InstantiateTest, CopiesATemplateWithItsFieldsAndRemapsInternalReferences) {
  const AssetRef<TemplateAsset> bombee = LoadTemplate("templates/enemies/Bombee.json");
  ASSERT_TRUE(bombee);
  SceneObject* a = Instantiate(bombee);
  // The second copy shows that references are remapped per call: each Mover has to point at the
  // Body of its own copy.
  SceneObject* b = Instantiate(bombee);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);

  EXPECT_EQ(a->Name(), "Bombee(Clone)");
  EXPECT_EQ(a->Layer(), 23);
  EXPECT_EQ(a->Tag(), "Npc");
  // With no parent given, the copy goes into the active scene.
  EXPECT_EQ(a->GetScene(), &m_engine.Scenes().ActiveScene());
  Mover* mover = a->GetComponent<Mover>();
  ASSERT_NE(mover, nullptr);
  EXPECT_EQ(mover->m_speed, 2.5f);
  EXPECT_EQ(mover->m_label, "bee");
  SceneObject* body = a->FindChild("Art/Body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->GetTransform().LocalPosition(), (Vec3{0, 0.5f, 0}));
  EXPECT_EQ(mover->m_target.Get(), body);                         // into this copy, not the prototype
  EXPECT_EQ(mover->m_health.Get(), a->GetComponent<Health>());
  EXPECT_EQ(b->GetComponent<Mover>()->m_target.Get(), b->FindChild("Art/Body"));
  EXPECT_EQ(a->GetComponent<Health>()->m_max, 5);

  SceneObject* movement = a->FindChild("Movement");
  ASSERT_NE(movement, nullptr);
  EXPECT_FALSE(movement->ActiveSelf());
  EXPECT_FALSE(movement->GetComponent<Mover>()->IsEnabled());
  // The reference here runs upward, from a child to the root, so remapping needs the whole tree's
  // old and new objects, not just those below the component.
  EXPECT_EQ(movement->GetComponent<Mover>()->m_target.Get(), a);
}

TEST_F(InstantiateTest, WakesInsideTheCallAndStartsInTheNextFrame) {
  const AssetRef<TemplateAsset> bombee = LoadTemplate("templates/enemies/Bombee.json");
  // Forgets whatever was recorded before the call, so the list below belongs to Instantiate alone.
  m_hooks.Clear();
  SceneObject* a = Instantiate(bombee);
  ASSERT_NE(a, nullptr);
  // The inactive "Movement" child stays asleep; the rest wakes as one batch, each Awake then OnEnable.
  EXPECT_EQ(m_hooks.Take(), (std::vector<std::string>{"Awake Mover Bombee(Clone)", "OnEnable Mover Bombee(Clone)",
                                                      "Awake Health Bombee(Clone)"}));
  Step();
  EXPECT_EQ(m_hooks.Take(), std::vector<std::string>{"Start Mover Bombee(Clone)"});
  a->FindChild("Movement")->SetActive(true);
  EXPECT_EQ(m_hooks.Take(), std::vector<std::string>{"Awake Mover Movement"});   // disabled: no OnEnable
}

TEST_F(InstantiateTest, AnInactiveTemplateGivesAnInactiveCopyThatWakesWhenActivated) {
  const AssetRef<TemplateAsset> sleeper = LoadTemplate("templates/fx/Sleeper.json");
  m_hooks.Clear();
  SceneObject* copy = Instantiate(sleeper);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_TRUE(m_hooks.Entries().empty());
  // Components exist and can be looked up before they wake; Awake runs later, inside SetActive.
  EXPECT_FALSE(copy->GetComponent<Health>()->IsAwake());
  copy->SetActive(true);
  EXPECT_EQ(m_hooks.Take(), std::vector<std::string>{"Awake Health Sleeper(Clone)"});
}

TEST_F(InstantiateTest, CopiesALiveObjectWithInactiveChildrenAndKeepsOutsideReferences) {
  SceneObject& outside = m_engine.CreateObject("Outside");
  SceneObject& root = m_engine.CreateObject("Crate(Clone)");
  SceneObject& hidden = m_engine.CreateObject("Hidden", &root);
  hidden.SetActive(false);
  Mover& mover = root.AddComponent<Mover>();
  Health& health = hidden.AddComponent<Health>();
  HitBox& hitBox = root.AddComponent<HitBox>();
  mover.m_speed = 4;
  // A marker for a member that is not carried over: the copy has 0 here, while m_speed arrives as
  // 4.
  mover.m_runtime = 99;
  mover.m_target = &outside;
  mover.m_health = &health;
  // The reference holds the interface pointer, whose address may differ from the HitBox's own. The
  // check below therefore applies the same cast to the copy's HitBox before comparing.
  mover.m_hittable = static_cast<test::IHittable*>(&hitBox);
  // One entry inside the copied tree, one outside and one null. The copy must keep all three in
  // order, as dropping the null would shift the indices.
  mover.m_waypoints = {Ref<SceneObject>(&hidden), Ref<SceneObject>(&outside), nullptr};
  mover.m_patrol = {{0.5f, Ref<SceneObject>(&hidden)}, {2.0f, Ref<SceneObject>(&outside)}};
  mover.m_text = Resources::LoadText("Tables/credits");
  mover.SetEnabled(false);
  health.m_max = 12;
  root.GetTransform().SetPosition({3, 4, 0});

  SceneObject* copy = Instantiate(&root);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "Crate(Clone)(Clone)");   // always appended
  // Without a pose argument the copy takes over the source's position.
  EXPECT_EQ(copy->GetTransform().Position(), (Vec3{3, 4, 0}));
  ASSERT_EQ(copy->GetTransform().ChildCount(), 1u);
  SceneObject& hiddenCopy = copy->GetTransform().Child(0).Object();
  EXPECT_FALSE(hiddenCopy.ActiveSelf());
  Mover* m = copy->GetComponent<Mover>();
  EXPECT_FALSE(m->IsEnabled());
  EXPECT_EQ(m->m_speed, 4);
  EXPECT_EQ(m->m_runtime, 0);
  EXPECT_EQ(m->m_target.Get(), &outside);   // outside the copied tree: kept
  EXPECT_EQ(m->m_health.Get(), hiddenCopy.GetComponent<Health>());
  EXPECT_EQ(m->m_hittable.Get(), static_cast<test::IHittable*>(copy->GetComponent<HitBox>()));
  ASSERT_EQ(m->m_waypoints.size(), 3u);
  EXPECT_EQ(m->m_waypoints[0].Get(), &hiddenCopy);
  EXPECT_EQ(m->m_waypoints[1].Get(), &outside);
  EXPECT_EQ(m->m_waypoints[2], nullptr);
  ASSERT_EQ(m->m_patrol.size(), 2u);
  EXPECT_EQ(m->m_patrol[0].m_wait, 0.5f);
  EXPECT_EQ(m->m_patrol[0].m_point.Get(), &hiddenCopy);   // inside a record inside a list: remapped too
  EXPECT_EQ(m->m_patrol[1].m_point.Get(), &outside);
  EXPECT_EQ(m->m_text.Get(), mover.m_text.Get());         // assets are shared, not copied
  EXPECT_EQ(hiddenCopy.GetComponent<Health>()->m_max, 12);
  // Remapping must write to the copy only; a pointer changed in the source would show here.
  EXPECT_EQ(mover.m_health.Get(), &health);   // the source is untouched
}

TEST_F(InstantiateTest, PlacesTheCopyUnderAParentOrAtAGivenPose) {
  const AssetRef<TemplateAsset> bombee = LoadTemplate("templates/enemies/Bombee.json");
  SceneObject& parent = m_engine.CreateObject("Room");
  parent.GetTransform().SetPosition({10, 0, 0});

  SceneObject* under = Instantiate(bombee, &parent);
  ASSERT_NE(under, nullptr);
  EXPECT_EQ(under->Parent(), &parent);
  // No pose is given, so the copy is placed relative to the parent and moves with it to x = 10.
  EXPECT_EQ(under->GetTransform().Position(), (Vec3{10, 0, 0}));

  // A given pose is in world space even under a parent: with the parent at x = 10, the copy's
  // local x must be -9 for its world x to be 1.
  SceneObject* placed = Instantiate(bombee, Vec3{1, 2, 3}, Quat::Euler({0, 0, 90}), &parent);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->GetTransform().Position(), (Vec3{1, 2, 3}));
  EXPECT_NEAR(placed->GetTransform().EulerAngles().z, 90.0f, 1e-4f);

  const AssetRef<TemplateAsset> manager = LoadTemplate("templates/fx/Manager.json");
  SceneObject* kept = Instantiate(manager);
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->IsPersistent());   // the template's root asked to outlive scene loads

  // Returns the component on the copy's root rather than the object, which stays reachable through
  // Object().
  Health* health = InstantiateAs<Health>(bombee);
  ASSERT_NE(health, nullptr);
  EXPECT_EQ(health->Object().Name(), "Bombee(Clone)");
}

TEST_F(InstantiateTest, TemplatesLoadByResourcePathToo) {
  const AssetRef<TemplateAsset> menu = Resources::Load<TemplateAsset>("Panels/Menu");
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->Path(), "resources/Panels/Menu.json");
  SceneObject* copy = Instantiate(menu);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "Menu(Clone)");
  SceneObject* title = copy->FindChild("Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetComponent<Health>()->m_max, 8);
  // InstantiateAs looks at the copy's root only, as the component a template is known by sits there.
  test::LogCapture log;
  // The component is looked up after copying, which is why the error names 'Menu(Clone)'. Health
  // sits on the Title child, so the root lookup gives null.
  EXPECT_EQ(InstantiateAs<Health>(menu), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Instantiate: 'Menu(Clone)' has no Health"));
}

TEST_F(InstantiateTest, NullOrMissingSourcesLogAnErrorAndGiveNull) {
  test::LogCapture log;
  SceneObject& gone = m_engine.CreateObject("Gone");
  DestroyNow(gone);
  // A failed load gives an empty reference. The capture is already running, and the exact list
  // below shows that the load itself adds no entry at error level.
  const AssetRef<TemplateAsset> missing = Resources::Load<TemplateAsset>("Panels/NoSuchPanel");
  // Counted after the setup, so any object left behind by the refused calls would raise the
  // number.
  const std::size_t objects = m_engine.ObjectCount();

  // The cast picks the overload, as a bare nullptr would fit both the template and the object
  // version.
  EXPECT_EQ(Instantiate(static_cast<const TemplateAsset*>(nullptr)), nullptr);
  EXPECT_EQ(Instantiate(missing, Vec3{}, Quat{}), nullptr);
  EXPECT_EQ(Instantiate(static_cast<const SceneObject*>(nullptr)), nullptr);
  EXPECT_EQ(Instantiate(&gone), nullptr);
  // Logs just the null-template error: with no copy made, there is no second message about a
  // missing Health.
  EXPECT_EQ(InstantiateAs<Health>(missing), nullptr);
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{"Instantiate: the template is null; nothing created",
                                      "Instantiate: the template is null; nothing created",
                                      "Instantiate: the source object is null; nothing created",
                                      "Instantiate: the source object is destroyed; nothing created",
                                      "Instantiate: the template is null; nothing created"}));
  EXPECT_EQ(m_engine.ObjectCount(), objects);

  log.Clear();
  // Kept apart from the count check above, since this call does make a copy before finding that it
  // has no Mover.
  SceneObject& plain = m_engine.CreateObject("Plain");
  EXPECT_EQ(InstantiateAs<Mover>(&plain), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Instantiate: 'Plain(Clone)' has no Mover"));
}

TEST_F(InstantiateTest, TemplatePrototypesTakeNoPartInTheGame) {
  const AssetRef<TemplateAsset> bombee = LoadTemplate("templates/enemies/Bombee.json");
  Step(2);
  EXPECT_TRUE(m_hooks.Entries().empty());   // the prototype never wakes
  // The prototype is loaded but belongs to no scene, so searches by name or by component type
  // cannot return it.
  EXPECT_EQ(m_engine.Scenes().FindObject("Bombee"), nullptr);
  EXPECT_EQ(m_engine.Scenes().FindComponent<Health>(), nullptr);
  SceneObject* prototype = bombee->Root();
  ASSERT_NE(prototype, nullptr);

  // Unloading the template destroys its prototype; copies made earlier stay.
  SceneObject* copy = Instantiate(bombee);
  // This Ref observes the object without keeping it alive. The prototype lives as long as some
  // AssetRef holds its template, even after the cache has let go.
  const Ref<SceneObject> prototypeRef(prototype);
  ResourceCache::Current()->UnloadAll();
  EXPECT_TRUE(prototypeRef);   // still held here
  AssetRef<TemplateAsset> held = bombee;
  const_cast<AssetRef<TemplateAsset>&>(bombee).Reset();
  held.Reset();
  EXPECT_FALSE(prototypeRef);
  EXPECT_TRUE(Ref<SceneObject>(copy));
}

}  // namespace
}  // namespace engine
