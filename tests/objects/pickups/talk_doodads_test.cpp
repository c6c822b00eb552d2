// The talking characters: the elder plays his conversations in turn through the gameplay scene's dialogue
// and warns about a list he cannot use; the statue only plays its clip, and its idle phase comes from the
// engine's seeded source alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/util/random.h"
#include "objects/pickups/talk_activate_doodad.h"
#include "objects/pickups/talk_trigger_doodad.h"
#include "presentation/anim/ov_anim.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"
#include "world/gameplay_manager.h"
#include "world/story/dialogue_manager.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::test::LogCapture;

/// An animation that keeps what it was asked: the clips played and the phases set.
struct ClipAnim final : OvAnim {
  Anim* anim() override { return nullptr; }
  bool HasClip(std::string_view clip) override { return clip == "idle" || clip == "interact"; }
  void Play(std::string_view clip) override { calls.push_back("play " + std::string(clip)); }
  void PlayIfNotPlaying(std::string_view clip) override { calls.push_back("play " + std::string(clip)); }
  void SetNormalizedTime(std::string_view clip, float t) override {
    calls.push_back("phase " + std::string(clip));
    phase = t;
  }
  std::vector<std::string> calls;
  float phase = -1.0f;
};

class TalkDoodadTest : public engine::test::EngineTest {
protected:
  TalkDoodadTest() {
    m_engine.Service<engine::TypeRegistry>().AddComponent<ClipAnim>("ClipAnim");
    engine::SceneObject& manager = m_engine.CreateObjectAsleep("GameplayManager");
    GameplayManager& gameplay = manager.AddComponent<GameplayManager>();
    // No box: each play ends at the end of its frame, so every use starts a play of its own.
    gameplay.m_dialogueManager = engine::Ref<DialogueManager>(
        engine::SceneObject::Create("Dialogue", &manager).AddComponent<DialogueManager>());
    m_engine.WakeTree(manager);
    Step();
  }

  /// The ids of the plays that started.
  static std::vector<std::string> Started(const LogCapture& log) {
    std::vector<std::string> ids;
    for (const std::string& line : log.Texts(LogLevel::Info)) {
      if (line.rfind("Dialogue started: ", 0) == 0) ids.push_back(line.substr(18));
    }
    return ids;
  }

  TalkActivateDoodad& Elder(std::vector<std::string> ids, bool repeatable = true) {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Elder");
    TalkActivateDoodad& elder = o.AddComponent<TalkActivateDoodad>();
    elder.m_conversationIds = std::move(ids);
    elder.m_repeatable = repeatable;
    m_engine.WakeTree(o);
    return elder;
  }

  /// A statue whose art template is a ClipAnim kept out of the scene.
  TalkTriggerDoodad& Statue() {
    engine::SceneObject& art = engine::SceneObject::Create("StatueArt");
    art.SetActive(false);
    ClipAnim& anim = art.AddComponent<ClipAnim>();
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Statue");
    TalkTriggerDoodad& statue = o.AddComponent<TalkTriggerDoodad>();
    statue.m_animTemplate = engine::Ref<OvAnim>(anim);
    statue.m_animScaleParent = engine::Ref<engine::SceneObject>(o);
    statue.m_repeatable = true;
    m_engine.WakeTree(o);
    return statue;
  }
};

TEST_F(TalkDoodadTest, EachUsePlaysTheNextConversationAndTheLastLeadsBackToTheFirst) {
  TalkActivateDoodad& elder = Elder({"first", "second", "third"});
  elder.OnInit(nullptr);
  LogCapture log;
  for (int use = 0; use < 4; ++use) {
    elder.Interact();
    Step();
  }
  EXPECT_EQ(Started(log), (std::vector<std::string>{"first", "second", "third", "first"}));
  EXPECT_EQ(elder.conversationIndex, 1);
}

TEST_F(TalkDoodadTest, AListItCannotUseIsWarnedAbout) {
  struct Case {
    const char* name;
    std::vector<std::string> ids;
    bool repeatable;
    const char* warning;
    std::vector<std::string> started;
  };
  const Case cases[] = {
      {"no conversations", {}, true, "] Elder has no conversation Ids to speak.", {}},
      {"used only once", {"first", "second"}, false, "] Elder TalkActivateDoodad should have repeatable set to true.", {"first"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    TalkActivateDoodad& elder = Elder(c.ids, c.repeatable);
    elder.OnInit(nullptr);
    elder.Interact();
    Step();
    elder.Interact();   // a once-only one is used up
    Step();
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, c.warning));
    EXPECT_EQ(Started(log), c.started);
    engine::DestroyNow(elder.Object());
  }
}

TEST_F(TalkDoodadTest, TheStatueOnlyPlaysItsClipAndIdlesAtAPhaseOfTheEngineSeed) {
  Statue().OnInit(nullptr);   // something made before, drawing from the same source
  m_engine.Service<engine::Random>().SetSeed(7);
  TalkTriggerDoodad& statue = Statue();
  statue.OnInit(nullptr);
  auto* art = dynamic_cast<ClipAnim*>(statue.interactAnim());
  ASSERT_NE(art, nullptr);
  EXPECT_EQ(art->phase, engine::Random(7).Range(0.0f, 1.0f));

  LogCapture log;
  art->calls.clear();
  statue.Interact();
  Step();
  EXPECT_EQ(art->calls, (std::vector<std::string>{"play interact"}));
  EXPECT_TRUE(Started(log).empty());
}

}  // namespace
}  // namespace game
