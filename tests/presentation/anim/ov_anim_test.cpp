/*
 * Checks the behaviour OvAnim gives its derived animations: pause events from the bus, neutral
 * answers without a back-end, and the placing of copies from a template. RecordedOvAnim writes
 * each back-end call down as text, so the tests compare both which calls arrive and in what order.
 * OvAnimPauser and AnimPlacer are tested beside it because they act on an animation and hear the
 * same events. Where a component reads its settings on waking, the object is switched off, set up,
 * and only then switched on.
 */
#include "presentation/anim/ov_anim.h"

#include <gtest/gtest.h>

#include "engine/core/reflect/json_field_reader.h"
#include "engine/core/reflect/type_registry.h"
#include "framework/events/event_bus.h"
#include "framework/events/pause_event.h"
#include "presentation/anim/anim_placer.h"
#include "presentation/anim/ov_anim_pauser.h"
#include "presentation/register_presentation_types.h"
#include "tests/presentation/anim/anim_test_support.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::test::LogCapture;
using test::RecordedOvAnim;

class OvAnimTest : public engine::test::EngineTest {
protected:
  void SetUp() override {
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    RegisterPresentationTypes(registry);
    registry.AddComponent<RecordedOvAnim>("RecordedOvAnim");
  }
  static void Raise(bool paused, bool pauseQuib) { EventBus::instance().Raise(PauseEvent(paused, pauseQuib)); }
};

TEST_F(OvAnimTest, PauseRoutingOfTheAnimationAndItsPausers) {
  struct Case {
    bool paused, pauseQuib;
    // Expected back-end calls, written as the recorder spells them.
    const char* anim;            // what the animation alone decides
    const char* pauser;          // a pauser after it, pausesWithQuib false
    const char* pauserWithQuib;  // the same with pausesWithQuib set at wake
  };
  // The animation alone pauses only if both flags are set. A plain pauser follows `paused` and
  // ignores pauseQuib, while one with pausesWithQuib again needs both. Only the second row tells
  // the two pausers apart: paused without pauseQuib gives Pause(true) from the plain one and
  // Pause(false) from the other.
  const Case cases[] = {
      {false, false, "Pause(false)", "Pause(false)", "Pause(false)"},
      {true, false, "Pause(false)", "Pause(true)", "Pause(false)"},
      {false, true, "Pause(false)", "Pause(false)", "Pause(false)"},
      {true, true, "Pause(true)", "Pause(true)", "Pause(true)"},
  };
  RecordedOvAnim& alone = engine::SceneObject::Create("alone").AddComponent<RecordedOvAnim>();
  RecordedOvAnim& paused = engine::SceneObject::Create("paused").AddComponent<RecordedOvAnim>();
  paused.Object().AddComponent<OvAnimPauser>();
  engine::SceneObject& withQuibObject = engine::SceneObject::Create("withQuib");
  RecordedOvAnim& withQuib = withQuibObject.AddComponent<RecordedOvAnim>();
  // The object is inactive while the pauser is added and its field read, because the setting takes
  // effect at wake. Added to an active object, the pauser would wake before the JSON was applied.
  withQuibObject.SetActive(false);
  OvAnimPauser& pauser = withQuibObject.AddComponent<OvAnimPauser>();
  ASSERT_TRUE(engine::ReadRecordJson(R"({"m_pausesWithQuib": true})", pauser, "test"));
  withQuibObject.SetActive(true);
  EXPECT_TRUE(pauser.pausesWithQuib());

  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("paused ") + (c.paused ? "1" : "0") + " pauseQuib " + (c.pauseQuib ? "1" : "0"));
    alone.m_backend.calls.clear();
    paused.m_backend.calls.clear();
    withQuib.m_backend.calls.clear();
    Raise(c.paused, c.pauseQuib);
    EXPECT_EQ(alone.m_backend.calls, std::vector<std::string>{c.anim});
    // The animation's own call comes first and the pauser's second, so the pauser has the last
    // word. In the second row the back-end hears Pause(false), then Pause(true), and ends up
    // paused.
    EXPECT_EQ(paused.m_backend.calls, (std::vector<std::string>{c.anim, c.pauser}));
    EXPECT_EQ(withQuib.m_backend.calls, (std::vector<std::string>{c.anim, c.pauserWithQuib}));
  }
}

TEST_F(OvAnimTest, DisablingResumesFirstAndStopsListening) {
  RecordedOvAnim& anim = engine::SceneObject::Create("anim").AddComponent<RecordedOvAnim>();
  OvAnimPauser& pauser = anim.Object().AddComponent<OvAnimPauser>();
  Raise(true, true);
  // Drops the calls made by the pause itself, so that what follows counts only the effects of
  // disabling.
  anim.m_backend.calls.clear();
  pauser.SetEnabled(false);   // the pauser does not resume on disable
  EXPECT_TRUE(anim.m_backend.calls.empty());
  anim.SetEnabled(false);
  EXPECT_EQ(anim.m_backend.calls, std::vector<std::string>{"Pause(false)"});
  // Both components are disabled by now, so this event must add nothing to the single
  // Pause(false).
  Raise(true, true);
  EXPECT_EQ(anim.m_backend.calls.size(), 1u);
  anim.SetEnabled(true);   // listening again, but not paused until the next event
  EXPECT_EQ(anim.m_backend.calls.size(), 1u);
  // The pauser is still disabled, so this Pause(true) comes from the animation's own renewed
  // subscription.
  Raise(true, true);
  EXPECT_EQ(anim.m_backend.calls.back(), "Pause(true)");
}

TEST_F(OvAnimTest, APauserWithoutAnAnimationRemovesOnlyItself) {
  engine::SceneObject& object = engine::SceneObject::Create("lonely");
  object.AddComponent<OvAnimPauser>();
  // The pauser's removal is checked after a frame, and the object that carried it must survive.
  Step();
  EXPECT_EQ(object.GetComponent<OvAnimPauser>(), nullptr);
  EXPECT_FALSE(object.IsDestroyed());
}

// Ten different calls are made on an animation with no back-end. Each gives a harmless default,
// and together they log a single warning that names the object, so a broken animation does not
// flood the log every frame.
TEST_F(OvAnimTest, WithoutABackEndItWarnsOnceAndAnswersNeutralValues) {
  RecordedOvAnim& anim = engine::SceneObject::Create("Bare").AddComponent<RecordedOvAnim>();
  anim.m_hasBackend = false;
  LogCapture log;
  anim.Play("idle");
  anim.Pause(true);
  EXPECT_FALSE(anim.HasClip("idle"));
  EXPECT_FALSE(anim.isPlaying());
  EXPECT_EQ(anim.GetLength("idle"), 0.0f);
  EXPECT_EQ(anim.currentClip(), std::nullopt);
  EXPECT_TRUE(anim.clipNames().empty());
  EXPECT_EQ(anim.bounds().Size(), engine::Vec3{});
  EXPECT_FALSE(anim.OnCamera(nullptr));
  // Without a back-end the transform falls back to the component's own, so callers still get a
  // valid reference.
  EXPECT_EQ(&anim.transform(), &anim.GetTransform());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "Bare"));
}

// The template has scale 3 and the parent is mirrored in x, so an inherited or compensated scale
// would show. The copy ends with local scale 1 at the parent's position: the template's scale is
// dropped and the mirroring stays on the parent alone.
TEST_F(OvAnimTest, InstantiateAnimPlacesACopyUnderTheParent) {
  engine::SceneObject& templ = engine::SceneObject::Create("Splash");
  templ.GetTransform().SetLocalScale({3, 3, 3});
  RecordedOvAnim& source = templ.AddComponent<RecordedOvAnim>();
  source.m_clips = {"splash"};
  engine::SceneObject& parent = engine::SceneObject::Create("Water");
  parent.GetTransform().SetPosition({5, -2, 0});
  parent.GetTransform().SetLocalScale({-1, 1, 1});

  Anim* placed = OvAnim::InstantiateAnim(&source, &parent.GetTransform());
  ASSERT_NE(placed, nullptr);
  EXPECT_NE(placed, &source);
  EXPECT_EQ(placed->sceneObject().Parent(), &parent);
  EXPECT_EQ(placed->transform().Position(), (engine::Vec3{5, -2, 0}));
  EXPECT_EQ(placed->transform().LocalScale(), (engine::Vec3{1, 1, 1}));
  // The clip list was set on the source only, so finding "splash" proves that the copy carries the
  // source's fields.
  EXPECT_TRUE(placed->HasClip("splash"));

  LogCapture log;
  // Either missing argument gives a null result and a warning. The message names the object that
  // was given and writes null for the other, which shows at once which one was absent.
  EXPECT_EQ(OvAnim::InstantiateAnim(&source, nullptr), nullptr);
  EXPECT_EQ(OvAnim::InstantiateAnim(nullptr, &parent.GetTransform()), nullptr);
  const std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find(" Missing animTemplate or parent. Doing nothing. animTemplate: Splash, parent: null"),
            std::string::npos);
  EXPECT_NE(warnings[1].find("animTemplate: null, parent: Water"), std::string::npos);
}

TEST_F(OvAnimTest, APlacerAnswersItsOwnTransformAndThePlacedClips) {
  engine::SceneObject& templ = engine::SceneObject::Create("Flame");
  templ.AddComponent<RecordedOvAnim>().m_clips = {"burn"};
  engine::SceneObject& torch = engine::SceneObject::Create("Torch");
  // Kept inactive until the template is assigned, because the placer makes its copy when it wakes.
  torch.SetActive(false);
  AnimPlacer& placer = torch.AddComponent<AnimPlacer>();
  placer.m_animTemplate = templ.GetComponent<RecordedOvAnim>();
  torch.SetActive(true);

  // The placer lets go of the template once the copy exists; from here on it forwards to its only
  // child.
  EXPECT_EQ(placer.m_animTemplate, nullptr);
  EXPECT_EQ(&placer.transform(), &torch.GetTransform());
  EXPECT_TRUE(placer.HasClip("burn"));
  ASSERT_EQ(torch.GetTransform().ChildCount(), 1u);
  auto* placed = torch.GetTransform().Child(0).Object().GetComponent<RecordedOvAnim>();
  placer.Play("burn");
  EXPECT_EQ(placed->m_backend.calls, std::vector<std::string>{"Play(burn)"});
  // The placer and the placed animation each hear the pause.
  Raise(true, true);
  // Three calls: the earlier Play(burn), one pause forwarded by the placer and one from the placed
  // animation's own subscription.
  EXPECT_EQ(placed->m_backend.calls.size(), 3u);
}

}  // namespace
}  // namespace game
