/*
 * Each test here writes a set of platform facts into the engine's global application state, builds
 * an object carrying one switch component, and checks what is left of the object afterwards. The
 * platform tests run every case once with phone facts and once with desktop facts, so a switch has
 * to prove both that it acts and that it holds back. Their objects are put together inactive and
 * then woken, because the components do their work on waking. The last test depends on key input
 * instead, which it feeds in through a stage added to the engine's frame.
 */
#include "input/platform/platform_switches.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/app/application.h"
#include "engine/core/scene/scene_object.h"
#include "engine/device/device_sample.h"
#include "engine/device/input.h"
#include "engine/device/key_code.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

struct Facts {
  const char* name;
  bool mobile;
  const char* platform;
};
const Facts PHONE{"the phone", true, "Android"};
const Facts DESKTOP{"this desktop", false, "Linux"};

class PlatformSwitchesTest : public engine::test::EngineTest {
protected:
  void Use(const Facts& facts) {
    engine::Application::SetMobile(facts.mobile);
    engine::Application::SetPlatform(facts.platform);
  }
};

TEST_F(PlatformSwitchesTest, EachSwitchKeepsOrDestroysItsObjectByThePlatformFacts) {
  using Add = std::function<void(engine::SceneObject&)>;
  // The two flags are the expected outcome for each set of facts. DestroyIfMobile has false, true:
  // gone on the phone, kept on the desktop. DestroyIfNotWiiU has false, false because neither set
  // names that platform.
  struct Case {
    const char* name;
    Add add;
    bool keptOnPhone, keptOnDesktop;
  };
  const Case cases[] = {
      {"DestroyIfMobile", [](engine::SceneObject& o) { o.AddComponent<DestroyIfMobile>(); }, false, true},
      {"DestroyIfNotDroidOrIos", [](engine::SceneObject& o) { o.AddComponent<DestroyIfNotDroidOrIos>(); }, true, false},
      {"DestroyIfNotWiiU", [](engine::SceneObject& o) { o.AddComponent<DestroyIfNotWiiU>(); }, false, false},
      {"DestroyIfWiiU", [](engine::SceneObject& o) { o.AddComponent<DestroyIfWiiU>(); }, true, true},
      {"DestroyIfOnPlatform Android",
       [](engine::SceneObject& o) { o.AddComponent<DestroyIfOnPlatform>().destroyIfOnPlatform = "Android"; }, false, true},
      {"CPSNRequirements", [](engine::SceneObject& o) { o.AddComponent<CPSNRequirements>(); }, true, true},
      {"CDisplayController", [](engine::SceneObject& o) { o.AddComponent<CDisplayController>(); }, true, true},
      {"MapWiiGamepad", [](engine::SceneObject& o) { o.AddComponent<MapWiiGamepad>(); }, true, true},
  };
  for (const Facts& facts : {PHONE, DESKTOP}) {
    Use(facts);
    for (const Case& c : cases) {
      engine::SceneObject& o = engine::SceneObject::Create(c.name);
      // Inactive while it is built, so that a field assigned after AddComponent, such as
      // destroyIfOnPlatform, is in place before the component wakes.
      o.SetActive(false);
      c.add(o);
      // The Ref reads as null once the object is destroyed, whereas the plain reference o must not
      // be touched after that.
      const engine::Ref<engine::SceneObject> ref(&o);
      o.SetActive(true);
      Step();
      EXPECT_EQ(ref.Get() != nullptr, facts.mobile ? c.keptOnPhone : c.keptOnDesktop) << c.name << " on " << facts.name;
      if (ref) engine::DestroyNow(ref.Get());
    }
  }
}

TEST_F(PlatformSwitchesTest, RepositionIfMobileMovesOnlyOnAPhoneAndRemovesOnlyItself) {
  for (const Facts& facts : {PHONE, DESKTOP}) {
    Use(facts);
    engine::SceneObject& target = engine::SceneObject::Create("MobileSpot");
    target.GetTransform().SetPosition({4, 5, 0});
    engine::SceneObject& o = engine::SceneObject::Create("Moved");
    o.SetActive(false);
    o.AddComponent<engine::SpriteRenderer>();
    o.AddComponent<RepositionIfMobile>().m_mobilePosition = &target;
    o.SetActive(true);
    Step();
    // The desktop expectation is the untouched origin, while the component must be gone under both
    // sets of facts.
    EXPECT_EQ(o.GetTransform().Position(), facts.mobile ? engine::Vec3(4, 5, 0) : engine::Vec3()) << facts.name;
    EXPECT_EQ(o.GetComponent<RepositionIfMobile>(), nullptr) << facts.name;
    EXPECT_NE(o.GetComponent<engine::SpriteRenderer>(), nullptr) << facts.name;
    engine::DestroyNow(&o);
    engine::DestroyNow(&target);
  }
}

TEST_F(PlatformSwitchesTest, SwapSpriteIfOnPlatformSwapsOnlyOnThatPlatform) {
  const engine::SpriteRef sprite = engine::Sprite::Create(nullptr, {0, 0, 4, 4});
  for (const Facts& facts : {PHONE, DESKTOP}) {
    Use(facts);
    engine::SceneObject& o = engine::SceneObject::Create("Swapped");
    o.SetActive(false);
    engine::SpriteRenderer& renderer = o.AddComponent<engine::SpriteRenderer>();
    SwapSpriteIfOnPlatform& swap = o.AddComponent<SwapSpriteIfOnPlatform>();
    swap.m_platform = "Android";
    swap.m_sprite = sprite;
    o.SetActive(true);
    // There is no Step before this check, so the swap has to happen during SetActive itself.
    EXPECT_EQ(renderer.sprite() == sprite, facts.mobile) << facts.name;
    engine::DestroyNow(&o);
  }
}

TEST_F(PlatformSwitchesTest, DestroyOnTouchWaitsForAKeyOrButtonToGoDown) {
  engine::Input::Reset();
  engine::DeviceSample sample;
  // The stage captures the sample by reference, so a key set later in the test reaches Input on
  // the next frame.
  m_engine.AddStage(engine::Stage::Input, "test input", [&sample] { engine::Input::BeginFrame(sample); });
  engine::SceneObject& o = engine::SceneObject::Create("PressAnyKey");
  o.AddComponent<DestroyOnTouch>();
  const engine::Ref<engine::SceneObject> ref(&o);
  // Three frames with no key down show that time alone does not destroy the object.
  Step(3);
  EXPECT_TRUE(ref);
  sample.keys.set(std::size_t(*engine::KeyFromName("Space")));
  Step();
  EXPECT_FALSE(ref);
  // Input keeps static state, so the held Space would otherwise carry over into later tests.
  engine::Input::Reset();
}

}  // namespace
}  // namespace game
