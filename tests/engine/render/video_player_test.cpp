/*
 * Checks the playback clock of the video player and the card it draws when a clip has no pictures.
 * The clips are small JSON descriptions parsed in memory; the tests step the engine and compare
 * the current frame with the number of times the end was reported.
 */
#include <gtest/gtest.h>

#include "engine/render/video_player.h"
#include "render_test_support.h"
#include "tests/support/log_capture.h"

namespace engine::test {
namespace {

class VideoPlayerTest : public RenderTest {
protected:
  VideoPlayer& AddPlayer(int frameCount, float frameRate) {
    // The path is not opened here; the placeholder test finds the name "Logo" from it.
    auto clip = VideoClip::Parse(R"({"frameCount": )" + std::to_string(frameCount) + R"(, "frameRate": )" +
                                     std::to_string(frameRate) + R"(, "width": 320, "height": 180})",
                                 "data/resources/Video/Logo.json");
    VideoPlayer& p = SceneObject::Create("Intro").AddComponent<VideoPlayer>();
    p.SetClip(clip);
    p.AddLoopPointReached([this](VideoPlayer&) { ++m_ends; });
    return p;
  }
  int m_ends = 0;
};

TEST_F(VideoPlayerTest, EndIsRaisedOnceAfterFrameCountFrames) {
  VideoPlayer& p = AddPlayer(10, 60);
  p.Play();
  // At 60 frames a second one step advances one clip frame, so the tenth step is the end.
  Step(9);
  EXPECT_EQ(p.frame(), 9);
  EXPECT_EQ(m_ends, 0);
  Step();
  EXPECT_EQ(m_ends, 1);
  EXPECT_FALSE(p.isPlaying());
  Step(5);
  EXPECT_EQ(m_ends, 1);
  p.SetLooping(true);
  p.Stop();
  p.Play();
  // Ends fall at steps 10 and 20 of the 25, which with the earlier one makes 3.
  Step(25);
  EXPECT_EQ(m_ends, 3) << "a looping clip raises it at every end";
  EXPECT_TRUE(p.isPlaying());
}

TEST_F(VideoPlayerTest, SeekingToTheLastFrameEndsAtTheNextAdvance) {
  VideoPlayer& p = AddPlayer(300, 30);
  p.Play();
  Step(3);
  // Frame 299 is the last of 300. Seeking there raises nothing by itself; the step after it does.
  p.SetFrame(p.frameCount() - 1);
  EXPECT_EQ(m_ends, 0);
  Step();
  EXPECT_EQ(m_ends, 1);
  EXPECT_FALSE(p.isPlaying());
}

TEST_F(VideoPlayerTest, RunsOnUnscaledTimeAndPauses) {
  VideoPlayer& p = AddPlayer(100, 60);
  p.Play();
  Time::SetTimeScale(0.0f);
  Step(4);
  EXPECT_EQ(p.frame(), 4);
  p.Pause();
  EXPECT_FALSE(p.isPlaying());
  Step(4);
  EXPECT_EQ(p.frame(), 4);
  // Play after Pause goes on from frame 4 and does not start over.
  p.Play();
  Step();
  EXPECT_EQ(p.frame(), 5);
}

TEST_F(VideoPlayerTest, WithoutFramesAPlaceholderCardIsDrawnOverTheMainCamera) {
  LogCapture log;
  AddCamera("Main");
  VideoPlayer& p = AddPlayer(10, 30);
  p.Play();
  Step();
  const DrawItemInfo* item = World().List().FindItem("Intro");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->placeholder);
  EXPECT_EQ(World().List().ArtName(*item), "Logo");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  p.Stop();
  Step();
  EXPECT_EQ(World().List().FindItem("Intro"), nullptr);
}

TEST_F(VideoPlayerTest, PlayWithoutAClipDoesNothing) {
  VideoPlayer& p = SceneObject::Create("Empty").AddComponent<VideoPlayer>();
  p.Play();
  Step();
  EXPECT_FALSE(p.isPlaying());
  EXPECT_EQ(p.frameCount(), 0);
}

}  // namespace
}  // namespace engine::test
