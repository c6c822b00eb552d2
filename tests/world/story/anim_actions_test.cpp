// The story's animation actions and the running friend, on one-state graphs: which art plays what, the
// owner's art found late or thrown away as an editor stand-in, and the friend stopping by the hero.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/events/event_bus.h"
#include "framework/events/id_event.h"
#include "hero/quib_animation_controller.h"
#include "presentation/anim/ov_anim.h"
#include "tests/world/story/story_test_fixture.h"
#include "world/story/friend.h"

namespace game {
namespace {

/// Art that writes down what it is asked to play, as "OBJECT clip" or "OBJECT queue clip"; its clips
/// are "idle", "wave", "celebrate" and "franticRun", each 0.5 s long.
struct RecordingAnim final : OvAnim {
  // There is no Anim behind this art, so whatever uses it has to work through the virtual calls
  // alone.
  Anim* anim() override { return nullptr; }
  // The set looks up std::string keys only, hence the conversion from the view.
  bool HasClip(std::string_view clip) override { return CLIPS.count(std::string(clip)) > 0; }
  float GetLength(std::string_view clip) override { return HasClip(clip) ? 0.5f : 0.0f; }
  // Records the request even for a clip the art lacks. A caller that skips HasClip therefore shows
  // up in the list.
  void Play(std::string_view clip) override { g_played.push_back(Object().Name() + " " + std::string(clip)); }
  // Leaves no trace, so requests made this way never appear in the expected lists.
  void PlayIfNotPlaying(std::string_view) override {}
  void Queue(std::string_view clip) override { g_played.push_back(Object().Name() + " queue " + std::string(clip)); }
  static inline const std::set<std::string> CLIPS{"idle", "wave", "celebrate", "franticRun"};
  // One list for all art, so it shows the order of calls across objects. Being static it also
  // outlives a test, which is why the fixture's constructor empties it.
  static inline std::vector<std::string> g_played;
};

struct IdListener final : engine::Component {
  // Listening starts on waking, so events sent before that are not recorded.
  void Awake() override { EventBus::instance().AddListener(*this, &IdListener::Heard); }
  // Repeats are kept, so the size of the list counts the events heard.
  void Heard(const IdEvent& e) { ids.push_back(e.eventId()); }
  std::vector<std::string> ids;
};

class AnimActionsTest : public test::StoryTest {
protected:
  AnimActionsTest() {
    m_engine.Service<engine::TypeRegistry>().AddComponent<RecordingAnim>("RecordingAnim");
    RecordingAnim::g_played.clear();
  }

  /// An awake object; with `actions`, it runs them on a machine of its own in MakeOneState's graph.
  engine::SceneObject& MakeObject(const std::string& name, const std::string& tag, bool withArt,
                                  engine::SceneObject* parent = nullptr, const std::string& actions = {}) {
    // Tag, art and machine are added while the object sleeps, so that its components wake to a
    // finished object and the graph does not start before its art is there.
    engine::SceneObject& o = m_engine.CreateObjectAsleep(name, parent);
    o.SetTag(tag);
    if (withArt) o.AddComponent<RecordingAnim>();
    if (!actions.empty()) o.AddComponent<engine::Fsm>().SetGraph(AddOneStateGraph(actions));
    m_engine.WakeTree(o);
    return o;
  }
};

TEST_F(AnimActionsTest, AnimActionPlaysOnEveryTaggedObjectAndWarnsWhereItCannot) {
  MakeObject("A", "Npc", true);
  MakeObject("B", "Npc", true);
  // Tagged but without art, this one accounts for the single warning; "Other" has art but the
  // wrong tag and must stay silent.
  MakeObject("Bare", "Npc", false);
  MakeObject("Other", "Room", true);
  engine::test::LogCapture log;
  MakeOneState(R"({"type": "AnimAction", "fields": {"m_tagName": "Npc", "m_animName": "wave"}})");
  Step(2);
  EXPECT_EQ(RecordingAnim::g_played, (std::vector<std::string>{"A wave", "B wave"}));
  EXPECT_EQ(CountContaining(log, engine::LogLevel::Warning, "] Found the sceneObject, but the OvAnim component doesn't exist"), 1);

  struct Case {
    const char* fields;
    const char* warning;
  };
  // A field left out and a field set to an empty string take different paths with different
  // warnings, yet both finish the state and play nothing.
  const Case cases[] = {{R"({"m_tagName": "Npc"})", "': a string variable is null; finishing immediately"},
                        {R"({"m_animName": "wave"})", "': a string variable is null; finishing immediately"},
                        {R"({"m_tagName": "", "m_animName": "wave"})", "] No tag name or clip name found. Finishing immediately."},
                        {R"({"m_tagName": "Npc", "m_animName": ""})", "] No tag name or clip name found. Finishing immediately."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    RecordingAnim::g_played.clear();
    // A capture of its own for each case, so that a warning from an earlier case cannot satisfy
    // this one.
    engine::test::LogCapture caseLog;
    engine::Fsm& script = MakeOneState(std::string(R"({"type": "AnimAction", "fields": )") + c.fields + "}");
    Step(2);
    EXPECT_EQ(script.ActiveStateName(), "Done");
    EXPECT_TRUE(RecordingAnim::g_played.empty());
    EXPECT_TRUE(caseLog.HasContaining(engine::LogLevel::Warning, c.warning));
  }
}

TEST_F(AnimActionsTest, HerosArtQueuesOnlyClipsItHasAndWaitsTheReportedLength) {
  Quib& quib = MakeQuib(1, 3, 0.0f, false);
  quib.Object().SetTag("Quib");
  engine::SceneObject& art = MakeObject("Art", "Untagged", true);
  // Every form's controller gets the recording art, and this has to happen before Init() for the
  // controllers to be set up with it.
  for (auto& form : quib.m_quibAnimControllers)
    form.Get()->m_characterAnimationTemplate = engine::Ref<OvAnim>(*art.GetComponent<RecordingAnim>());
  quib.Init();
  // Drops whatever the set-up played, so that entry 0 below comes from the actions.
  RecordingAnim::g_played.clear();

  // Three actions in one state: a clip the art has, one it lacks and one with no name. Only the
  // first may leave an entry.
  MakeOneState(R"({"type": "QuibQueueAnimAction", "fields": {"m_animName": "celebrate"}},
      {"type": "QuibQueueAnimAction", "fields": {"m_animName": "dance"}}, {"type": "QuibQueueAnimAction"})");
  Step(2);
  ASSERT_EQ(RecordingAnim::g_played.size(), 1u) << "a clip the art lacks, or none, queues nothing";
  EXPECT_NE(RecordingAnim::g_played[0].find(" queue celebrate"), std::string::npos);

  // An empty name plays nothing, yet the wait still lasts what the controller reports for it (0 here),
  // while a real clip holds the state its 0.5 s.
  struct Case {
    const char* name;
    int minFrames;
    int maxFrames;
  };
  // At 60 frames a second a clip of 0.5 s takes 30 frames; the upper bounds leave a little room
  // for the frames in which the state starts and finishes.
  const Case cases[] = {{"", 1, 2}, {"celebrate", 30, 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Fsm& script = MakeOneState(std::string(R"({"type": "QuibAnimAction", "fields": {"m_animName": ")") + c.name +
                                       R"(", "m_waitForAnimToFinish": true}})");
    int frames = 0;
    do {
      Step();
      ++frames;
    } while (script.ActiveStateName() == "Run" && frames < 60);
    // The loop also gives up after 60 frames, so this check tells a finished script from a stuck
    // one.
    EXPECT_EQ(script.ActiveStateName(), "Done");
    EXPECT_GE(frames, c.minFrames);
    EXPECT_LE(frames, c.maxFrames);
  }
}

TEST_F(AnimActionsTest, PlacementAnimRetriesUntilTheOwnerHasArtAndDestroysAnEditorStandIn) {
  engine::SceneObject& owner = MakeObject("Shrine", "Untagged", false, nullptr, R"({"type": "PlacementAnimAction",
      "fields": {"m_animClipToPlay": "wave", "m_finishAtEnd": true}})");
  engine::Fsm& script = *owner.GetComponent<engine::Fsm>();
  // This child does have art, but its EditorOnly tag means it must be destroyed and not played. It
  // is held by reference, since the object will be gone when it is checked.
  const engine::Ref<engine::SceneObject> standInRef(MakeObject("StandIn", "EditorOnly", true, &owner));
  Step(5);
  EXPECT_FALSE(standInRef.Get()) << "the editor's stand-in goes";
  EXPECT_TRUE(RecordingAnim::g_played.empty());
  EXPECT_EQ(script.ActiveStateName(), "Run") << "no art yet: it keeps trying";

  // The art arrives while the state is already running, and the next frame must find it.
  MakeObject("Art", "Untagged", true, &owner);
  Step();
  EXPECT_EQ(RecordingAnim::g_played, (std::vector<std::string>{"Art wave"}));
  // 20 frames are 0.33 s of the 0.5 s clip. The 12 that follow bring it to 0.53 s, just past the
  // end.
  Step(20);
  EXPECT_EQ(script.ActiveStateName(), "Run") << "it waits for the clip's end on the game clock";
  Step(12);
  EXPECT_EQ(script.ActiveStateName(), "Done");
}

TEST_F(AnimActionsTest, PlacementAnimFaceQuibTurnsTheArtAboveTheScriptTowardTheHero) {
  MakeTaggedQuib(1, 3);   // at x 0
  engine::SceneObject& art = MakeObject("Art", "Untagged", true);
  art.GetTransform().SetPosition({4, 0, 0});
  // The script's object is a child of the art, so the action has to look upwards for what it
  // turns.
  engine::Fsm& once = *MakeObject("Once", "Untagged", false, &art,
      R"({"type": "PlacementAnimFaceQuibAction", "fields": {"m_everyFrame": false}})").GetComponent<engine::Fsm>();
  Step(2);
  EXPECT_EQ(once.ActiveStateName(), "Done");
  // A negative x scale is the art mirrored to face left: it stands at 4 and the hero at 0.
  EXPECT_LT(art.GetTransform().LocalScale().x, 0.0f) << "the hero is to its left";

  engine::Fsm& everyFrame = *MakeObject("EveryFrame", "Untagged", false, &art,
      R"({"type": "PlacementAnimFaceQuibAction", "fields": {"m_everyFrame": true}})").GetComponent<engine::Fsm>();
  Step(2);
  // The first script is already in "Done", so only the every-frame one can turn the art back after
  // this move.
  art.GetTransform().SetPosition({-4, 0, 0});
  Step(2);
  EXPECT_EQ(everyFrame.ActiveStateName(), "Run");
  EXPECT_GT(art.GetTransform().LocalScale().x, 0.0f) << "turned again once the hero is to its right";
}

TEST_F(AnimActionsTest, FriendStopsWithinReachOfTheHeroAndSaysSoOncePerRun) {
  MakeTaggedQuib(1, 3);   // at x 0
  IdListener& ids = MakeObject("Ids", "Untagged", false).AddComponent<IdListener>();
  engine::SceneObject& art = MakeObject("FriendArt", "Untagged", true);
  engine::SceneObject& o = m_engine.CreateObjectAsleep("Friend");
  Friend& friendly = o.AddComponent<Friend>();
  friendly.m_friendAnimTemplate = engine::Ref<OvAnim>(*art.GetComponent<RecordingAnim>());
  friendly.m_animParent = engine::Ref<engine::SceneObject>(o);
  m_engine.WakeTree(o);
  // The friend's art comes from the template while it wakes, and the walk below needs it.
  ASSERT_NE(friendly.anim(), nullptr);

  // The second run shows that a new walk announces its end again, while the count still allows
  // just one event per run.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    friendly.WalkToQuib();
    // WalkToQuib puts the friend at its starting point at once, before any frame, so both runs
    // cover the same distance.
    EXPECT_NEAR(friendly.GetTransform().Position().x, -12.0f, 1e-4f);
    // 10.5 units at 5 a second: 2.1 s.
    Step(120);
    // After 120 frames, or 2 s, it has covered 10 of the 10.5 units and is still 2 away from the
    // hero.
    EXPECT_TRUE(friendly.walkingToQuib());
    Step(10);
    EXPECT_FALSE(friendly.walkingToQuib());
    EXPECT_LE(std::abs(friendly.GetTransform().Position().x), 1.5f);
    // One frame moves it 5/60 = 0.083 units, so it can overshoot the 1.5 limit by no more than
    // that and must stop beyond 1.4.
    EXPECT_GT(std::abs(friendly.GetTransform().Position().x), 1.4f);
    // Half a second more, in which an event repeated every frame would push the count up.
    Step(30);
    EXPECT_EQ(ids.ids.size(), std::size_t(run)) << "once per run";
  }
  EXPECT_EQ(ids.ids.back(), Friend::WALKED_TO_QUIB_ID);
  friendly.StandNearQuib();
  EXPECT_NEAR(friendly.GetTransform().Position().x, -2.0f, 1e-4f);
  // Compares only the last four letters, leaving out the name of the object that played the clip.
  EXPECT_EQ(RecordingAnim::g_played.back().substr(RecordingAnim::g_played.back().size() - 4), "idle");
}

}  // namespace
}  // namespace game
