// A conversation on the shipped dialogue box with the shipped hero, pressed through with scripted buttons
// and touches: what a press does when, the end's order (input back, IdEvent, callback), the ghost of a
// missing id, and the requests that used to be lost or to end the wrong play.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/data/template_asset.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/device/device_sample.h"
#include "engine/device/input.h"
#include "engine/ui/register_ui_types.h"
#include "framework/events/event_bus.h"
#include "framework/events/id_event.h"
#include "presentation/ui/ov_ui_txt.h"
#include "tests/hero/hero_room_fixture.h"
#include "tests/support/log_capture.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/fsm_runtime.h"
#include "world/gameplay_manager.h"
#include "world/register_world_types.h"
#include "world/story/dialogue_action.h"
#include "world/story/dialogue_box.h"
#include "world/story/dialogue_database.h"
#include "world/story/dialogue_manager.h"
#include "world/story/portrait_selector.h"
#include "world/story/typewriter_sprite_text.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::test::LogCapture;
using Events = std::vector<std::string>;

constexpr const char* TABLE = R"({"conversations": [
    {"id": "talk", "characterLines": [{"who": "elder", "stringId": "first line"}, {"who": "quib", "stringId": "second"}]},
    {"id": "other", "characterLines": [{"who": "ghost", "stringId": "boo"}]},
    {"id": "empty", "characterLines": []}]})";

enum class Press { Ok, Cancel, Touch };

/// Starts a play from inside a frame, before the box reads its input, as the hero's Action does.
struct Starter final : engine::Component {
  void Update() override {
    if (!start) return;
    auto go = std::move(start);
    start = {};
    go();
  }
  std::function<void()> start;
};

/// Counts the box's slide-outs.
struct Completions final : Trackable {
  int count = 0;
  void Hit() { ++count; }
};

/// What the level logic hears at the end of a conversation, and whether the hero could move then.
struct IdListener final : Trackable {
  Events* events = nullptr;
  const QuibMovementController* movement = nullptr;
  void OnId(const IdEvent& e) { events->push_back("IdEvent " + e.eventId() + (movement->allowInput() ? " (input back)" : " (input blocked)")); }
};

class DialogueFlowTest : public test::HeroRoomTest {
protected:
  void SetUp() override {
    HeroRoomTest::SetUp();
    engine::Input::Reset();
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterUiTypes(registry);
    RegisterWorldTypes(registry);
    Spawn();
    m_starter = &engine::SceneObject::Create("Starter").AddComponent<Starter>();   // before the box: it runs first
    m_manager = &MakeManager("Dialogue", true);
    m_ids.events = &m_events;
    m_ids.movement = &Movement();
    EventBus::instance().AddListener<IdEvent>(m_ids, &IdListener::OnId);
    Box().DialogueCompleteEvent.Add(m_completions, &Completions::Hit);
  }
  void TearDown() override {
    EventBus::instance().RemoveListener<IdEvent>(m_ids, &IdListener::OnId);
    engine::Input::Reset();
    HeroRoomTest::TearDown();
  }

  DialogueManager& MakeManager(const char* name, bool withBox) {
    engine::SceneObject& o = m_engine.CreateObjectAsleep(name);
    auto table = std::make_shared<engine::TextAsset>(TABLE);
    table->SetPath("resources/Text/test_dialogue.json");
    o.AddComponent<DialogueDatabase>().m_dialogueJSON = engine::AssetRef<engine::TextAsset>(table);
    DialogueManager& manager = o.AddComponent<DialogueManager>();
    if (withBox) {
      manager.m_dialogueBoxTemplate =
          engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/ui/DialogueBox.json");
    }
    m_engine.WakeTree(o);
    return manager;
  }

  DialogueBox& Box() { return *m_manager->dialogueBox(); }
  TypewriterSpriteText& Typewriter() { return *Box().speechText.Get(); }
  std::string Shown() { return Typewriter().spriteText.Get()->text(); }
  std::string Portrait() { return Box().m_portraitSelector.Get()->currentlyDisplayedPortrait(); }
  bool InputBlocked() {
    const auto& ids = Movement().deactivateInputIds();
    return std::find(ids.begin(), ids.end(), DialogueManager::STOP_INPUT_KEY) != ids.end();
  }
  DialogueManager::Callback Note(std::string what) {
    return [this, what] { m_events.push_back("callback " + what + (Movement().allowInput() ? " (input back)" : " (input blocked)")); };
  }

  /// One press: a frame with nothing pressed (for a touch, the finger goes down), then the frame of the
  /// press (the button goes down, or the finger lifts).
  void PressOnce(Press press) {
    engine::DeviceSample finger;
    finger.contactIdsAreFingerIds = true;
    finger.contacts.push_back({1, {200, 100}, false});
    m_buttons->held = 0;
    if (press == Press::Touch) engine::Input::BeginFrame(finger);
    Step();
    if (press == Press::Touch) {
      finger.contacts[0].lifted = true;
      engine::Input::BeginFrame(finger);
    } else {
      m_buttons->Hold(press == Press::Ok ? ButtonCode::Ok : ButtonCode::Cancel);
    }
    Step();
    m_buttons->held = 0;
    if (press == Press::Touch) engine::Input::BeginFrame(engine::DeviceSample{});   // the ended touch is gone
  }
  /// Presses Ok until the box slides out; the lines as they stood whole. A play waiting its turn may
  /// have started by then.
  std::vector<std::string> PlayThrough() {
    std::vector<std::string> lines;
    const int before = m_completions.count;
    for (int i = 0; i < 20 && m_completions.count == before; ++i) {
      PressOnce(Press::Ok);
      if (m_completions.count == before && Typewriter().isFinished()) lines.push_back(Shown());
    }
    EXPECT_EQ(m_completions.count, before + 1);
    return lines;
  }

  Starter* m_starter = nullptr;
  DialogueManager* m_manager = nullptr;
  Events m_events;
  IdListener m_ids;
  Completions m_completions;
};

TEST_F(DialogueFlowTest, APressTypesTheLineWholeTheNextGoesOnAndTheLastEndsInputIdThenCallback) {
  for (Press press : {Press::Ok, Press::Cancel, Press::Touch}) {
    SCOPED_TRACE(press == Press::Ok ? "Ok" : press == Press::Cancel ? "Cancel" : "a lifted finger");
    m_events.clear();
    LogCapture log;
    m_manager->PlayConversation("talk", Note("talk"));
    EXPECT_TRUE(InputBlocked());
    EXPECT_TRUE(m_manager->isConversationPlaying());
    Step();
    EXPECT_EQ(Portrait(), "elder");
    EXPECT_NE(Shown(), "first line");

    PressOnce(press);
    EXPECT_EQ(Shown(), "first line");
    PressOnce(press);
    EXPECT_EQ(Portrait(), "quib");
    EXPECT_NE(Shown(), "second");
    PressOnce(press);
    EXPECT_EQ(Shown(), "second");
    EXPECT_TRUE(m_events.empty());
    EXPECT_TRUE(InputBlocked());

    PressOnce(press);   // slides out; the end comes at the end of that frame
    EXPECT_FALSE(m_manager->isConversationPlaying());
    EXPECT_EQ(m_events, (Events{"IdEvent talk (input back)", "callback talk (input back)"}));
    EXPECT_TRUE(log.HasContaining(LogLevel::Info, "Dialogue started: talk"));
    EXPECT_TRUE(log.HasContaining(LogLevel::Info, "Dialogue ended: talk"));
    Step(70);   // the slide out
  }
}

// On the keyboard X is both Action and Cancel: the press that opens the box must not skip its first line.
TEST_F(DialogueFlowTest, APressInTheFrameTheBoxSlidesInIsIgnoredAndOneInTheNextFrameCounts) {
  m_starter->start = [this] { m_manager->PlayConversation("talk"); };
  m_buttons->Hold(ButtonCode::Cancel);
  Step();
  ASSERT_TRUE(m_manager->isConversationPlaying());
  EXPECT_NE(Shown(), "first line");
  m_buttons->held = 0;
  m_buttons->Hold(ButtonCode::Ok);
  Step();
  EXPECT_EQ(Shown(), "first line");
}

TEST_F(DialogueFlowTest, AMissingIdIsTheGhostSayingTheId) {
  m_manager->PlayConversation("F11_nowhere", Note("nowhere"));
  Step();
  EXPECT_EQ(Portrait(), "ghost");
  EXPECT_EQ(Box().m_portraitSelector.Get()->m_nameLabel.Get()->text(), "Ghost");
  EXPECT_EQ(PlayThrough(), (std::vector<std::string>{"F11_nowhere"}));
  EXPECT_EQ(m_events, (Events{"IdEvent F11_nowhere (input back)", "callback nowhere (input back)"}));
}

TEST_F(DialogueFlowTest, TextsAndLinesRaiseNoIdEventEvenRightAfterAConversationAndEmptyLinesAreSkipped) {
  m_manager->PlayConversation("other", Note("other"));
  EXPECT_EQ(PlayThrough(), (std::vector<std::string>{"boo"}));
  m_manager->ShowText("a text", "quib", Note("text"));
  EXPECT_EQ(PlayThrough(), (std::vector<std::string>{"a text"}));
  m_manager->PlayConversation(std::vector<std::string>{"one", "", "two", ""}, "ghost", Note("lines"));
  EXPECT_EQ(PlayThrough(), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(m_events, (Events{"IdEvent other (input back)", "callback other (input back)", "callback text (input back)",
                              "callback lines (input back)"}));
}

// A request while the box is up used to be dropped, and its caller's callback never ran.
TEST_F(DialogueFlowTest, RequestsWhileTheBoxIsUpWaitTheirTurnInArrivalOrder) {
  m_manager->PlayConversation("other", Note("other"));
  Step();
  LogCapture log;
  m_manager->ShowText("a text", "quib", Note("text"));
  m_manager->PlayConversation("talk", Note("talk"));
  EXPECT_EQ(m_manager->queuedCount(), 2u);
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "] Received a request to play dialogue but a dialogue is already playing."));
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "] Received a request to play dialogue talk but a dialogue is already playing."));
  EXPECT_TRUE(log.HasContaining(LogLevel::Info, "Dialogue queued: (no id)"));
  EXPECT_TRUE(log.HasContaining(LogLevel::Info, "Dialogue queued: talk"));

  EXPECT_EQ(PlayThrough(), (std::vector<std::string>{"boo"}));
  EXPECT_EQ(m_events, (Events{"IdEvent other (input back)", "callback other (input back)"}));
  EXPECT_TRUE(m_manager->isConversationPlaying());   // the text took its turn at once
  EXPECT_TRUE(InputBlocked());
  EXPECT_EQ(PlayThrough(), (std::vector<std::string>{"a text"}));
  EXPECT_EQ(PlayThrough(), (std::vector<std::string>{"first line", "second"}));
  EXPECT_EQ(m_events, (Events{"IdEvent other (input back)", "callback other (input back)", "callback text (input back)",
                              "IdEvent talk (input back)", "callback talk (input back)"}));
  EXPECT_EQ(m_manager->queuedCount(), 0u);
}

// A table entry without lines, or lines that are all empty, used to read a line that is not there.
TEST_F(DialogueFlowTest, APlayWithoutLinesEndsAtTheEndOfItsFrameWithoutShowingTheBox) {
  m_manager->PlayConversation("empty", Note("empty"));
  m_manager->PlayConversation(std::vector<std::string>{"", ""}, "quib", Note("no lines"));
  EXPECT_FALSE(m_manager->isConversationPlaying());
  EXPECT_TRUE(InputBlocked());
  Step();
  EXPECT_EQ(m_events, (Events{"IdEvent empty (input back)", "callback empty (input back)", "callback no lines (input back)"}));
  EXPECT_FALSE(InputBlocked());
  EXPECT_FALSE(Box().activeConversation());
}

// The end used to read the manager's id and callback at the end of the frame: a play started after the
// slide-out began had its id raised and its callback run at once, and the hero freed while it showed.
TEST_F(DialogueFlowTest, APlayStartedAsTheLastOneEndsKeepsItsCallbackAndTheHerosBlock) {
  struct Case {
    const char* name;
    bool fromTheCallback;   // else later in the frame the box slides out in
    const char* inputAtTheFirstEnd;
  };
  const Case cases[] = {{"started later in the ending frame", false, " (input blocked)"},
                        {"started by the ending play's callback", true, " (input back)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_events.clear();
    struct NextPlay final : Trackable {
      DialogueManager* manager = nullptr;
      DialogueManager::Callback done;
      void Start() { manager->PlayConversation("other", std::move(done)); }
    } next;
    next.manager = m_manager;
    next.done = Note("other");
    DialogueManager::Callback first = Note("talk");
    if (c.fromTheCallback) {
      first = [&next, note = Note("talk")] {
        note();
        next.Start();
      };
    }
    m_manager->PlayConversation("talk", std::move(first));
    if (!c.fromTheCallback) Box().DialogueCompleteEvent.Add(next, &NextPlay::Start);   // after the manager's own
    EXPECT_EQ(PlayThrough(), (std::vector<std::string>{"first line", "second"}));
    Box().DialogueCompleteEvent.Remove(next, &NextPlay::Start);
    const std::string input = c.inputAtTheFirstEnd;
    EXPECT_EQ(m_events, (Events{"IdEvent talk" + input, "callback talk" + input}));
    EXPECT_TRUE(m_manager->isConversationPlaying());
    EXPECT_TRUE(InputBlocked());
    EXPECT_EQ(PlayThrough(), (std::vector<std::string>{"boo"}));
    EXPECT_EQ(m_events, (Events{"IdEvent talk" + input, "callback talk" + input, "IdEvent other (input back)",
                                "callback other (input back)"}));
    EXPECT_FALSE(InputBlocked());
    Step(70);
  }
}

// Without a box every play used to call into nothing; now it ends at once and its caller goes on.
TEST_F(DialogueFlowTest, WithoutABoxAPlayWarnsAndEndsAtOnce) {
  LogCapture log;
  DialogueManager& boxless = MakeManager("Boxless", false);
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "} Dialogue Box template is not set properly."));
  boxless.PlayConversation("talk", Note("talk"));
  boxless.ShowText("a text", "quib", Note("text"));
  EXPECT_FALSE(boxless.isConversationPlaying());
  Step();
  EXPECT_EQ(m_events, (Events{"IdEvent talk (input back)", "callback talk (input back)", "callback text (input back)"}));
  EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

// A script's lines: the hero's input is blocked under the action's own key only while its conversation
// plays; a manager already talking is refused with a warning, nothing blocked, and the state goes on.
TEST_F(DialogueFlowTest, DialogueActionBlocksTheHeroWhileItsLinesPlayAndRefusesABusyManager) {
  engine::SceneObject& managerObject = m_engine.CreateObjectAsleep("GameplayManager");
  managerObject.AddComponent<GameplayManager>().m_dialogueManager = engine::Ref<DialogueManager>(*m_manager);
  m_engine.WakeTree(managerObject);
  engine::fsm::FsmRuntime::Current().Library().AddText("lines", R"({"start": "Talk", "states": [
      {"name": "Talk", "actions": [{"type": "DialogueAction",
         "fields": {"m_portraitId": "ghost", "m_linesOfDialogue": ["boo", "second"]}}],
       "on": {"FINISHED": "Done"}}, {"name": "Done"}]})");
  const auto blockedByAction = [this] {
    const auto& ids = Movement().deactivateInputIds();
    return std::find(ids.begin(), ids.end(), DialogueAction::INPUT_KEY) != ids.end();
  };
  const auto run = [this] {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Script");
    engine::Fsm& fsm = o.AddComponent<engine::Fsm>();
    fsm.SetGraph("lines");
    m_engine.WakeTree(o);
    Step(2);
    return &fsm;
  };

  engine::Fsm* script = run();
  EXPECT_EQ(script->ActiveStateName(), "Talk");
  EXPECT_TRUE(blockedByAction());
  EXPECT_EQ(PlayThrough(), (std::vector<std::string>{"boo", "second"}));
  Step(2);
  EXPECT_EQ(script->ActiveStateName(), "Done");
  EXPECT_FALSE(blockedByAction());

  m_manager->PlayConversation("talk");
  Step(2);
  ASSERT_TRUE(m_manager->isConversationPlaying());
  LogCapture log;
  script = run();
  EXPECT_EQ(script->ActiveStateName(), "Done");
  EXPECT_FALSE(blockedByAction());
  EXPECT_TRUE(log.HasContainingAll(LogLevel::Warning,
                                   {"} Not playing conversation because there was a problem with the DialogueManager."}));
}

}  // namespace
}  // namespace game
