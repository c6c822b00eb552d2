// Death and devolution zones over the code-built hero: a death zone kills whatever his form or
// invulnerability and shows its effects only near the follow camera's view; a devolution zone drops
// one form per touch burst and removes itself.
#include <string>

#include "engine/core/time/time.h"
#include "objects/hazards/death_doodad.h"
#include "objects/hazards/devolution_doodad.h"
#include "tests/objects/hazards/hazards_fixture.h"

namespace game {
namespace {

class ZonesTest : public test::HazardsTest {
protected:
  /// A zone of kind T, a 2 x 2 trigger centred at `centre`, initialised as its placement would.
  template <class T>
  T& MakeZone(engine::Vec2 centre) {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Zone");
    o.GetTransform().SetPosition({centre.x, centre.y, 0});
    TriggerBox(o, {2, 2});
    T& zone = o.AddComponent<T>();
    zone.m_repeatable = true;
    m_engine.WakeTree(o);
    zone.OnInit(nullptr);
    return zone;
  }
  void MoveHero(float x) { HeroController().SetPosition({x, HeroController().position().y}); }
};

TEST_F(ZonesTest, ADeathZoneKillsEveryFormEvenWhileInvulnerable) {
  for (int form : {1, 3}) {
    SCOPED_TRACE("form " + std::to_string(form));
    Quib& quib = MakeQuib(form, 3);
    ASSERT_TRUE(quib.isQuibInvulnerable()) << "still in his set-up grace";
    DeathDoodad& zone = MakeZone<DeathDoodad>({0, 1});
    Step(2);
    EXPECT_TRUE(quib.isDying());
    engine::DestroyNow(zone.Object());
    engine::DestroyNow(quib.Object());
  }
}

TEST_F(ZonesTest, ADeathZonesEffectsShowOnlyNearTheCameraView) {
  struct Case {
    const char* name;
    bool camera;
    float x;   // the camera sees x from -15 to 15
    bool shown;
  };
  const Case cases[] = {{"in view", true, 0.0f, true},
                        {"just outside, within 3", true, 17.5f, true},
                        {"farther out", true, 18.5f, false},
                        {"no follow camera", false, 0.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.camera && m_camera == nullptr) MakeCamera();
    if (!c.camera && m_camera != nullptr) {
      engine::DestroyNow(m_camera->Object());
      m_camera = nullptr;
    }
    DeathDoodad& zone = MakeZone<DeathDoodad>({c.x, 5});
    engine::SceneObject& fx = engine::SceneObject::Create("Effects", &zone.Object());
    fx.SetActive(!c.shown);
    zone.effects = engine::Ref<engine::SceneObject>(fx);
    Step();
    EXPECT_EQ(fx.ActiveSelf(), c.shown);
    engine::DestroyNow(zone.Object());
  }
}

TEST_F(ZonesTest, ADevolutionZoneDropsOneFormPerBurstOfTouchesAndRemovesItself) {
  struct Case {
    const char* name;
    int form;
    bool lowCeiling;   // no room for the smaller form? (the second form is 1.5 high, the third 2)
    int formAfter;
    bool removed;
  };
  const Case cases[] = {{"the Bruiser drops to the second form", 3, false, 2, true},
                        {"the second form drops to the first", 2, false, 1, true},
                        {"the first form is ignored", 1, false, 1, false},
                        {"no room to shrink: it still goes", 3, true, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject* ceiling = c.lowCeiling ? &Ceiling(1.2f) : nullptr;
    Quib& quib = MakeQuib(c.form, 3, -5.0f);
    StepSeconds(0.6f);   // past the first half second of scene time
    DevolutionDoodad& zone = MakeZone<DevolutionDoodad>({0, 1});
    engine::Ref<engine::SceneObject> zoneObject(zone.Object());
    MoveHero(0.0f);
    Step(2);
    // Out and straight back in: a second touch within half a second.
    MoveHero(-5.0f);
    Step(2);
    MoveHero(0.0f);
    Step(2);
    EXPECT_EQ(quib.level(), c.formAfter);
    EXPECT_NE(zoneObject.Get(), nullptr) << "not before a quarter of a second";
    StepSeconds(0.25f);
    EXPECT_EQ(zoneObject.Get() == nullptr, c.removed);
    if (zoneObject.Get() != nullptr) engine::DestroyNow(*zoneObject.Get());
    engine::DestroyNow(quib.Object());
    if (ceiling != nullptr) engine::DestroyNow(*ceiling);
    Step();
  }
}

}  // namespace
}  // namespace game
