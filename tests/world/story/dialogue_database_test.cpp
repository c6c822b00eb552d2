// The dialogue table: how it is read (the first of equal ids wins, missing members read as empty), the
// ghost that answers an unknown id, and a broken file giving an empty table with an error naming it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/scene_object.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"
#include "world/story/dialogue_database.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::test::LogCapture;

/// Who says what, line by line: "elder: hi".
std::vector<std::string> Lines(const DialogueConversationData& c) {
  std::vector<std::string> out;
  for (const DialogueLineData& line : c.characterLines) out.push_back(line.who + ": " + line.stringId);
  return out;
}

class DialogueDatabaseTest : public engine::test::EngineTest {
protected:
  DialogueDatabase& Table(std::string text) {
    auto asset = std::make_shared<engine::TextAsset>(std::move(text));
    asset->SetPath("resources/Text/test_dialogue.json");
    DialogueDatabase& db = engine::SceneObject::Create("Dialogue").AddComponent<DialogueDatabase>();
    db.m_dialogueJSON = engine::AssetRef<engine::TextAsset>(asset);
    return db;
  }
};

TEST_F(DialogueDatabaseTest, TheFirstOfEqualIdsWinsAndMissingMembersReadAsEmpty) {
  LogCapture log;
  DialogueDatabase& db = Table(R"({"conversations": [
      {"id": "greet", "characterLines": [{"who": "elder", "stringId": "hello"}, {"who": "quib", "stringId": "hi"}]},
      {"id": "greet", "characterLines": [{"who": "ghost", "stringId": "boo"}]},
      {"id": "silent"},
      {"characterLines": [{"stringId": "nobody said"}]}]})");
  EXPECT_EQ(Lines(db.GetConversation("greet")), (std::vector<std::string>{"elder: hello", "quib: hi"}));
  EXPECT_TRUE(db.GetConversation("silent").characterLines.empty());
  EXPECT_EQ(Lines(db.GetConversation("")), (std::vector<std::string>{": nobody said"}));
  EXPECT_EQ(db.keyedConversations().size(), 3u);
  EXPECT_TRUE(log.Entries().empty());   // a repeated id is not a fault of the file
  EXPECT_FALSE(db.m_dialogueJSON);      // read once, then let go
}

TEST_F(DialogueDatabaseTest, AnUnknownIdIsTheGhostSayingTheIdAndIsNotKept) {
  DialogueDatabase& db = Table(R"({"conversations": [{"id": "greet", "characterLines": []}]})");
  LogCapture log;
  const DialogueConversationData ghost = db.GetConversation("F11_nowhere");
  EXPECT_EQ(ghost.id, "F11_nowhere");
  EXPECT_EQ(Lines(ghost), (std::vector<std::string>{"Ghost: F11_nowhere"}));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "DialogueDatabase] Cannot find conversation id F11_nowhere"));
  EXPECT_EQ(db.keyedConversations().size(), 1u);
}

TEST_F(DialogueDatabaseTest, BrokenJsonIsAnErrorNamingTheFileAndAnEmptyTable) {
  LogCapture log;
  DialogueDatabase& db = Table("{\"conversations\": [\n  {\"id\": \"greet\",,}]}");
  EXPECT_EQ(Lines(db.GetConversation("greet")), (std::vector<std::string>{"Ghost: greet"}));
  EXPECT_TRUE(db.keyedConversations().empty());
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.HasContainingAll(LogLevel::Error, {"data/resources/Text/test_dialogue.json", "line 2, column"}))
      << log.Texts(LogLevel::Error)[0];
}

TEST(DialogueConversationData, LinesKeepEveryNonEmptyStringInOrderWithoutAnId) {
  const DialogueConversationData c({"one", "", "two", ""}, "quib");
  EXPECT_EQ(c.id, "");
  EXPECT_EQ(Lines(c), (std::vector<std::string>{"quib: one", "quib: two"}));
  EXPECT_TRUE(DialogueConversationData({}, "quib").characterLines.empty());
}

}  // namespace
}  // namespace game
