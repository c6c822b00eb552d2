/*
 * Checks the skeleton parser by what it returns and by what it logs. A well-formed fixture loads
 * without errors, a faulty one gives an error line for each problem while the rest still loads,
 * and unusable text gives an empty skeleton rather than null. Each test opens its LogCapture
 * before parsing, so the error counts cover that test's input alone.
 */
#include "engine/bone/skeleton_data.h"

#include <gtest/gtest.h>

#include "tests/engine/bone/bone_test_util.h"
#include "tests/support/log_capture.h"

namespace engine::bone {
namespace {

using engine::test::LogCapture;

TEST(SkeletonData, ReadsBonesClipsAndColliders) {
  LogCapture log;
  const std::shared_ptr<const SkeletonData> s = test::FixtureSkeleton("two_bones.json");
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  ASSERT_EQ(s->bones.size(), 2u);
  EXPECT_EQ(s->bones[1].parent, 0);
  EXPECT_EQ(s->bones[1].position, Vec2(1, 0));
  EXPECT_TRUE(s->bones[0].hasColor);
  EXPECT_FALSE(s->bones[1].hasColor);
  ASSERT_EQ(s->colliders.size(), 1u);
  EXPECT_EQ(s->colliders[0].tag, "attack");
  EXPECT_EQ(s->colliders[0].layer, -1);
  EXPECT_EQ(s->materials, std::vector<std::string>{DEFAULT_BONE_MATERIAL});
  ASSERT_EQ(s->clips.size(), 3u);
  // defaultClip is an index into clips, so the size assert has to come before it.
  EXPECT_EQ(s->clips[s->defaultClip].name, "idle");
  EXPECT_EQ(s->clips[1].frameRate, 20.0f);
  EXPECT_EQ(s->clips[0].frameRate, 30.0f);
  EXPECT_FALSE(s->clips[1].loop);
}

TEST(SkeletonData, EachProblemIsReportedWithFileAndKeyAndTheRestLoads) {
  LogCapture log;
  const std::shared_ptr<const SkeletonData> s = test::FixtureSkeleton("broken.json");
  const char* expected[] = {
      "broken.json: bones[1].parent: unknown bone 'hips'",
      "broken.json: bones[2].name: duplicate bone 'root'",
      "broken.json: bones[3].length: expected a number",
      "broken.json: slots[1].bone: unknown bone 'leg'",
      "broken.json: clips[0].bones.head.rotation[1]: time 1.5 is beyond the clip's length 1",
      "broken.json: clips[0].bones.head.rotation[2]: time 0.5 is earlier than the key before it",
      "broken.json: clips[0].bones.wing: unknown bone 'wing'",
      "broken.json: clips[1].name: duplicate clip 'nod'",
      "broken.json: clips[2].loop: expected true or false",
  };
  for (const char* text : expected) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, text));
  }
  // The loop proves that each expected line is there; the total of 9 proves that nothing else was
  // reported.
  EXPECT_EQ(log.Count(LogLevel::Error), int(std::size(expected)));

  // What was sound still loaded: the bones after the bad ones, their slot, the clips and their keys.
  ASSERT_EQ(s->bones.size(), 3u);
  // Indices here count loaded bones, not entries of the file: the errors speak of bones[3], yet
  // three bones remain.
  EXPECT_EQ(s->bones[1].name, "tail");
  EXPECT_EQ(s->bones[1].length, 0.0f);
  EXPECT_EQ(s->bones[2].name, "head");
  EXPECT_EQ(s->bones[2].parent, 0);
  ASSERT_EQ(s->slots.size(), 1u);
  EXPECT_EQ(s->slots[0].attachmentIndex, 0);
  ASSERT_EQ(s->clips.size(), 2u);
  EXPECT_EQ(s->clips[1].name, "sway");
  // The track for 'wing' is dropped because no bone has that name, so the one left is head's.
  ASSERT_EQ(s->clips[0].bones.size(), 1u);
  const std::vector<FloatKey>& keys = s->clips[0].bones[0].rotation;
  // rotation[1] at 1.5 is kept and moved to 1, while rotation[2] at 0.5 runs backwards and is
  // dropped, which leaves two.
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[1].time, 1.0f);   // clamped to the length
  EXPECT_EQ(keys[1].value, 30.0f);
}

TEST(SkeletonData, BadFilesGiveAnEmptyUsableSkeleton) {
  LogCapture log;
  struct Case { const char* name; const char* text; const char* error; };
  const Case cases[] = {
      {"invalid JSON", "{\"bones\": [", "bad.json: invalid JSON at line 1"},
      {"not an object", "[1, 2]", "bad.json: (root): expected an object"},
      {"bones not a list", "{\"bones\": {}}", "bad.json: bones: expected a list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One capture serves the whole loop, so it is emptied to judge each case by its own lines.
    log.Clear();
    const std::shared_ptr<const SkeletonData> s = ParseSkeleton(c.text, "bad.json");
    EXPECT_TRUE(s->bones.empty());
    EXPECT_TRUE(s->clips.empty());
    // Even an empty skeleton carries one material, so materials[0] can be read.
    EXPECT_EQ(s->materials.size(), 1u);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, c.error));
  }
  log.Clear();
  const std::shared_ptr<const SkeletonData> missing = LoadSkeleton("resources/Skeletons/NoSuchSkeleton.json");
  EXPECT_TRUE(missing->bones.empty());
  EXPECT_EQ(LoadSkeleton("resources/Skeletons/NoSuchSkeleton.json"), missing);  // cached: one error only
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  // Empties the cache so that the failed entry does not answer a later load in this process.
  ClearSkeletonCache();
}

}  // namespace
}  // namespace engine::bone
