// Meteors and ceiling spikes over the code-built hero's floor (top at y = 0, x from -10 to 10): the
// meteor's wait, shadow, targets and sound; the spike's warning range, its pause and its break and
// regrowth.
#include <cmath>
#include <string>

#include "core/base/pool/template_pool.h"
#include "core/combat/hit_box.h"
#include "core/projectiles/anim_projectile.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "objects/hazards/falling_meteor.h"
#include "objects/hazards/falling_spike.h"
#include "tests/objects/hazards/hazards_fixture.h"
#include "world/rooms/pixel_room.h"

namespace game {
namespace {

using test::TimedClipArt;

/// A universe whose active room is `room` (a room object that is never woken).
struct UniverseStub final : engine::Component, IUniverse, IPixelRoom {
  // The stub is universe and active room in one, so it returns itself; the cast is needed because
  // the method is const and the result is not.
  IPixelRoom* activeRoom() const override { return const_cast<UniverseStub*>(this); }
  const std::vector<engine::Ref<IMovingPlatform>>& movingPlatforms() override { return platforms; }
  // Centre (0, 5) and height 20 put the room's lower edge at y -5, from which the meteor's lower
  // limit of -15 is reckoned.
  engine::Bounds bounds() const override { return {{0, 5, 0}, {40, 20, 0}}; }
  engine::Ref<PixelRoom> eventRoom() const override { return room; }
  std::vector<engine::Ref<IMovingPlatform>> platforms;
  engine::Ref<PixelRoom> room;
};

/// Counts the hits a hit box passes on.
struct HitCounter final : engine::Component {
  // Subscribed to a hit box's GotHit, so it sees only the hits the box lets through, not each
  // contact.
  void OnHit(IDoodad*, float) { ++hits; }
  int hits = 0;
};

// Builds meteors and spikes in code with short, known timings and checks them by stepping the
// engine. DropMeteor takes a meteor from the pool, HangSpike assembles a spike with its projectile
// template, and Target puts a counting hit box in a meteor's path. Camera, universe and gameplay
// manager are added or removed by single tests, because the hazards behave differently without
// them.
class FallingHazardsTest : public test::HazardsTest {
protected:
  /// A pooled meteor (radius 0.5, speed 8) taken out at `at` and initialised without parameters, as the
  /// lava boss spawns one; its explosion clip lasts 0.3 s.
  FallingMeteor& DropMeteor(engine::Vec2 at, bool withSound = true) {
    // The template is built on the first call of a test and shared by later ones, so withSound
    // matters only on that first call.
    if (m_meteorTemplate == nullptr) {
      TimedClipArt& explosion = ArtTemplate({{"explode", 0.3f}});
      engine::SceneObject& holder = m_engine.CreateObject("MeteorTemplates");
      // The holder is inactive, so the template under it can be woken and wired without falling or
      // exploding itself.
      holder.SetActive(false);
      engine::SceneObject& o = m_engine.CreateObjectAsleep("Meteor", &holder);
      o.SetLayer(21);
      auto& capsule = o.AddComponent<engine::CapsuleCollider>();
      capsule.SetHeight(1.0f);
      o.AddComponent<engine::Rigidbody>().SetUseGravity(false);
      FallingMeteor& meteor = o.AddComponent<FallingMeteor>();
      meteor.meteorRadius = 0.5f;
      meteor.explosionRadius = 1.0f;
      meteor.m_speed = 8.0f;
      meteor.explosionAnimation = engine::Ref<OvAnim>(explosion);
      if (withSound) meteor.m_meteorSfx = MakeClip(0.05f, "boom");
      engine::SceneObject& art = m_engine.CreateObjectAsleep("Art", &o);
      meteor.art = engine::Ref<engine::SceneObject>(art);
      engine::SceneObject& shadow = m_engine.CreateObjectAsleep("Shadow", &o);
      shadow.AddComponent<engine::MeshFilter>();
      shadow.AddComponent<engine::MeshRenderer>();
      meteor.shadow = engine::Ref<engine::SceneObject>(shadow);
      m_engine.WakeTree(o);
      m_meteorTemplate = &meteor;
    }
    auto* meteor = static_cast<FallingMeteor*>(TemplatePool::Get(m_meteorTemplate, {at.x, at.y, 0}));
    // Runs on each take, also for a reused meteor.
    meteor->OnInit(nullptr);
    return *meteor;
  }
  engine::SceneObject& Shadow(FallingMeteor& m) { return *m.shadow.Get(); }
  bool ShadowShown(FallingMeteor& m) {
    // The shadow counts as shown only if its object is active and its renderer enabled; either one
    // alone can hide it.
    return Shadow(m).ActiveSelf() && Shadow(m).GetComponent<engine::MeshRenderer>()->IsEnabled();
  }

  /// A trigger hit box of 2 x 2 centred at `centre` on `layer`, and what it passed on.
  HitCounter& Target(engine::Vec2 centre, int layer) {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Target");
    o.SetLayer(layer);
    o.GetTransform().SetPosition({centre.x, centre.y, 0});
    TriggerBox(o, {2, 2});
    HitBox& box = o.AddComponent<HitBox>();
    HitCounter& counter = o.AddComponent<HitCounter>();
    // Connected before the object is woken, so no hit can come in uncounted.
    box.GotHit.Add(counter, &HitCounter::OnHit);
    m_engine.WakeTree(o);
    return counter;
  }

  /// A ceiling spike hanging at (x, y): warning 0.5 s, fall 0.2 s, regrowth 0.75 s.
  FallingSpike& HangSpike(float x, float y) {
    engine::SceneObject& holder = m_engine.CreateObject("SpikeTemplates");
    // As with the meteor, an inactive holder keeps the template itself from acting.
    holder.SetActive(false);
    engine::SceneObject& s = m_engine.CreateObjectAsleep("Spike", &holder);
    s.SetLayer(21);
    // Centred 0.4 below the pivot and 0.8 high, the trigger reaches from the pivot down to 0.8
    // under it, as a spike hanging from a ceiling does.
    TriggerBox(s, {0.4f, 0.8f}, {0, -0.4f});
    s.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    AnimProjectile& projectile = s.AddComponent<AnimProjectile>();
    // With removal by distance and by room change both off, a spike in these tests goes only by
    // breaking or by being destroyed.
    projectile.m_destroyIfTooFarOffScreen = false;
    projectile.m_destroyOnRoomChange = false;
    engine::SceneObject& artObject = m_engine.CreateObjectAsleep("Art", &s);
    TimedClipArt& art = artObject.AddComponent<TimedClipArt>();
    for (const auto& [name, length] : {std::pair{"idle", 1.0f}, {"warn", 0.5f}, {"fall", 0.2f}, {"respawn", 0.75f}}) {
      // Names and lengths are parallel lists, so both must be extended together.
      art.m_clips.push_back(name);
      art.m_lengths.push_back(length);
    }
    projectile.m_childAnim = engine::Ref<OvAnim>(art);
    m_engine.WakeTree(s);

    engine::SceneObject& o = m_engine.CreateObjectAsleep("FallingSpike");
    o.GetTransform().SetPosition({x, y, 0});
    engine::SceneObject& parent = m_engine.CreateObjectAsleep("SpikeParent", &o);
    FallingSpike& spike = o.AddComponent<FallingSpike>();
    spike.m_spikeTemplate = engine::Ref<AnimProjectile>(projectile);
    spike.m_spikeParent = engine::Ref<engine::SceneObject>(parent);
    // These four names must match the clips given to the art above, or the spike would ask for
    // clips the art lacks.
    spike.m_spikeIdleName = "idle";
    spike.m_spikeWarningClipName = "warn";
    spike.m_spikeFallClipName = "fall";
    spike.m_spikeRespawnClipName = "respawn";
    spike.m_warnSfx = MakeClip(0.05f, "rattle");
    spike.m_breakSfx = MakeClip(0.05f, "crack");
    m_engine.WakeTree(o);
    spike.OnInit(nullptr);
    return spike;
  }

  // Null until the first DropMeteor of a test; each test has its own fixture object and so builds
  // its own template.
  FallingMeteor* m_meteorTemplate = nullptr;
};

TEST_F(FallingHazardsTest, AMeteorHangsTwoSecondsWhileItsShadowGrowsThenFalls) {
  FallingMeteor& meteor = DropMeteor({0, 8});
  Step(6);   // about 0.1 s
  EXPECT_TRUE(ShadowShown(meteor));
  EXPECT_GT(meteor.elapsedTime(), 0.05f);
  // The width starts at 0.01 and gains 1.5 over 0.25 s. At 0.1 s, for example, it is 0.01 + 1.5 *
  // 0.4 = 0.61, and at the end 1.51, the value checked next.
  EXPECT_NEAR(Shadow(meteor).GetTransform().LocalScale().x, 0.01f + 1.5f * meteor.elapsedTime() / 0.25f, 1e-4f)
      << "growing over the first quarter second";
  EXPECT_NEAR(Shadow(meteor).GetTransform().Position().y, 0.0f, 1e-4f) << "on the floor's top";
  Step(12);  // 0.3 s
  EXPECT_NEAR(Shadow(meteor).GetTransform().LocalScale().x, 1.51f, 1e-4f) << "full width after 0.25 s";
  // 6 + 12 + 100 steps make 118 frames, just under the two seconds at which the fall begins.
  Step(100);   // 1.97 s
  EXPECT_FLOAT_EQ(meteor.GetTransform().Position().y, 8.0f) << "still hanging";
  Step(30);    // 2.47 s: about 0.47 s of fall at 8 units a second
  // After 0.47 s at speed 8 the meteor has dropped about 3.76, to y 4.24. One frame is 0.13 units
  // of fall, so the tolerance of 0.2 allows for a step either way.
  EXPECT_NEAR(meteor.GetTransform().Position().y, 8.0f - 8.0f * 0.47f, 0.2f);
}

TEST_F(FallingHazardsTest, AMeteorOverAGapShowsNoShadowAndFallsOnWithoutARoom) {
  // The floor ends at x 10, so at x 40 nothing lies below to cast a shadow on or explode against.
  FallingMeteor& meteor = DropMeteor({40, 8});
  Step(6);
  EXPECT_FALSE(ShadowShown(meteor));
  EXPECT_EQ(meteor.destroyBelowThisHeight(), -std::numeric_limits<float>::infinity()) << "no room: no lower limit";
  // Two seconds of hanging leave three of falling, about 24 units, which puts it near y -16, well
  // past any floor, and still active.
  StepSeconds(5.0f);
  EXPECT_TRUE(meteor.Object().IsActiveInHierarchy());
  EXPECT_LT(meteor.GetTransform().Position().y, -10.0f);
}

TEST_F(FallingHazardsTest, AMeteorHurtsOnlyTheHitBoxesOfItsTargetLayers) {
  struct Case {
    const char* name;
    int layer;
    int hits;
  };
  const Case cases[] = {{"the hero's hit boxes (its target)", 9, 1}, {"an enemy's hit box", 17, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The box covers y 3 to 5 at the meteor's own x, so the meteor must cross it on the way down
    // from 8.
    HitCounter& target = Target({5, 4}, c.layer);
    FallingMeteor& meteor = DropMeteor({5, 8});
    // Enough for the whole course: 2 s of hanging, at most 1 s of fall and the 0.3 s explosion.
    StepSeconds(4.0f);
    EXPECT_EQ(target.hits, c.hits);
    EXPECT_FALSE(meteor.Object().IsActiveInHierarchy()) << "exploded on the floor and went back to the pool";
    // The next case's meteor falls through the same spot and must not meet this target.
    engine::DestroyNow(target.Object());
  }
}

TEST_F(FallingHazardsTest, AMeteorIsHeardOnlyOnScreen) {
  struct Case {
    const char* name;
    bool camera;
    engine::Vec3 cameraCentre;
    int sounds;
  };
  const Case cases[] = {{"in view", true, {0, 5, 0}, 1},
                        {"off screen", true, {60, 5, 0}, 0},
                        {"no follow camera", false, {}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.camera) {
      if (m_camera == nullptr) MakeCamera();
      // The view is 30 wide and 10 high. Around (0, 5) it spans y 0 to 10, so the meteor starts
      // above it at 14 and comes down inside it; around x 60 it never contains the meteor.
      m_camera->view = engine::Bounds(c.cameraCentre, {30, 10, 100});
    } else if (m_camera != nullptr) {
      engine::DestroyNow(m_camera->Object());
      // Cleared with the object, so that the null checks above tell truly whether a camera exists.
      m_camera = nullptr;
    }
    m_audio->played.clear();
    FallingMeteor& meteor = DropMeteor({0, 14});
    // 2 s of hanging, up to 1.75 s for the 14 units and 0.3 s of explosion fit into 5 s, so
    // silence is not just a meteor that has yet to land.
    StepSeconds(5.0f);
    EXPECT_EQ(m_audio->played["boom"], c.sounds);
    EXPECT_FALSE(meteor.Object().IsActiveInHierarchy());
  }
}

TEST_F(FallingHazardsTest, AMeteorStaysThroughItsOwnRoomsActivationAndGoesBackWhenAnotherRoomBecomesActive) {
  engine::SceneObject& rooms = m_engine.CreateObjectAsleep("Rooms");
  // The rooms stay asleep; they serve only as identities for the universe and the events to name.
  PixelRoom& own = m_engine.CreateObjectAsleep("Own", &rooms).AddComponent<PixelRoom>();
  PixelRoom& next = m_engine.CreateObjectAsleep("Next", &rooms).AddComponent<PixelRoom>();
  engine::SceneObject& u = m_engine.CreateObjectAsleep("Universe");
  u.AddComponent<UniverseStub>().room = engine::Ref<PixelRoom>(own);
  // The universe is awake before the meteor is dropped, so the meteor finds a room when it is
  // initialised.
  m_engine.WakeTree(u);

  FallingMeteor& meteor = DropMeteor({0, 8});
  // The room's lower edge is at -5, and 10 below that is -15.
  EXPECT_FLOAT_EQ(meteor.destroyBelowThisHeight(), -15.0f) << "10 below the room";
  EventBus::instance().Raise(RoomChangeEvent(engine::Ref<PixelRoom>(own)));
  EXPECT_TRUE(meteor.Object().IsActiveInHierarchy()) << "placed by the room that just became active";
  // The event names a room other than the meteor's own, which is the one difference from the event
  // it survived.
  EventBus::instance().Raise(RoomChangeEvent(engine::Ref<PixelRoom>(next)));
  EXPECT_FALSE(meteor.Object().IsActiveInHierarchy()) << "its room was left";
}

// Each case that must not warn breaks a single condition and meets the rest. The sideways cases
// put the edge of the range somewhere between 1.5 and 2.5 units.
TEST_F(FallingHazardsTest, ASpikeWarnsOnlyWithTheHeroBelowItCloseByAndOnScreen) {
  struct Case {
    const char* name;
    bool camera;
    float spikeX, spikeY;
    bool warns;
  };
  // The hero stands at x 0, his centre at y 0.52.
  const Case cases[] = {{"above him, 1.5 to the side", true, 1.5f, 6.0f, true},
                        {"2.5 to the side", true, 2.5f, 6.0f, false},
                        {"below his centre", true, 0.0f, 0.3f, false},
                        {"off screen", true, 1.0f, 30.0f, false},
                        {"no follow camera", false, 1.0f, 6.0f, false}};
  // One hero serves all cases and stays put; only the camera and the spike change.
  MakeQuib(1, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.camera && m_camera == nullptr) MakeCamera();
    if (!c.camera && m_camera != nullptr) {
      engine::DestroyNow(m_camera->Object());
      m_camera = nullptr;
    }
    m_audio->played.clear();
    FallingSpike& spike = HangSpike(c.spikeX, c.spikeY);
    // Two frames are enough to notice the hero and far too few for the 0.5 s warning to run out.
    Step(2);
    EXPECT_EQ(spike.warning(), c.warns);
    EXPECT_EQ(m_audio->played["rattle"], c.warns ? 1 : 0);
    // The hanging projectile may be absent, and it is destroyed on its own before its owner, so no
    // stray spike is left for the next case.
    if (AnimProjectile* p = spike.spike()) engine::DestroyNow(p->Object());
    engine::DestroyNow(spike.Object());
  }
}

TEST_F(FallingHazardsTest, APauseFreezesASpikesTimers) {
  MakeQuib(1, 3);
  MakeCamera();
  FallingSpike& spike = HangSpike(1.5f, 6.0f);
  Step(2);
  ASSERT_TRUE(spike.warning());
  const float elapsed = spike.elapsedTime();
  m_manager->Pause(true);
  // Four times the 0.5 s warning, so a timer that ignored the pause would have reached the fall.
  StepSeconds(2.0f);
  EXPECT_FLOAT_EQ(spike.elapsedTime(), elapsed);
  EXPECT_FALSE(spike.falling());
  m_manager->Pause(false);
  // A little more than the whole warning, so whatever was left of it at the pause is certainly
  // used up.
  StepSeconds(0.55f);
  EXPECT_TRUE(spike.falling());
}

TEST_F(FallingHazardsTest, WithoutAGameplayManagerASpikeCountsTheGameAsRunning) {
  // The manager goes before the spike is made, so the spike never sees one; the pointer is cleared
  // because it would otherwise dangle.
  engine::DestroyNow(m_manager->Object());
  m_manager = nullptr;
  MakeQuib(1, 3);
  MakeCamera();
  FallingSpike& spike = HangSpike(1.5f, 6.0f);
  Step(2);
  ASSERT_TRUE(spike.warning());
  StepSeconds(0.55f);
  EXPECT_TRUE(spike.falling());
}

TEST_F(FallingHazardsTest, ASpikeBreaksOnTheFloorOnceAndGrowsBackAfterItsRespawnClip) {
  // At 1.5 units to the side the hero is near enough to set the spike off, but not beneath its 0.4
  // wide body, so it falls to the floor.
  MakeQuib(1, 3, -1.5f);
  MakeCamera();
  FallingSpike& spike = HangSpike(0.0f, 4.0f);
  Step(2);
  ASSERT_TRUE(spike.warning());
  // Kept only to compare addresses later; the broken spike must not be used through it.
  AnimProjectile* first = spike.spike();
  // The cap of 180 frames, 3 s, ends the loop if the spike never breaks, and the assertion after
  // it then reports the failure.
  int frames = 0;
  while (!spike.respawning() && frames++ < 180) Step();
  ASSERT_TRUE(spike.respawning()) << "it fell and broke on the floor";
  EXPECT_EQ(m_audio->played["crack"], 1);
  EXPECT_EQ(m_audio->played["rattle"], 1) << "one warning: a falling spike does not warn again";
  ASSERT_NE(spike.spike(), nullptr);
  EXPECT_NE(spike.spike(), first) << "a new spike grows in place";
  // The new spike hangs at the height the first one started from, although that one broke on the
  // floor at 0.
  EXPECT_NEAR(spike.spike()->GetTransform().Position().y, 4.0f, 1e-4f);
  // The two checks bracket the 0.75 s respawn clip: still growing at about 0.7 s, finished at
  // about 0.8 s.
  StepSeconds(0.7f);
  EXPECT_TRUE(spike.respawning());
  StepSeconds(0.1f);
  EXPECT_FALSE(spike.respawning()) << "idle again after the 0.75 s regrowth";
  EXPECT_EQ(m_audio->played["crack"], 1) << "one break sound";
}

}  // namespace
}  // namespace game
