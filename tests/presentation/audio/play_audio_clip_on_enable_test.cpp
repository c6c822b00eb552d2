/*
 * Counts the plays that a play-on-enable component asks for, using an audio double that keeps a
 * total and a count by clip name. One object has a clip and one has none, and both are switched
 * off and on.
 */
#include "presentation/audio/play_audio_clip_on_enable.h"

#include <gtest/gtest.h>

#include "engine/core/scene/scene_object.h"
#include "tests/presentation/audio/audio_test_fixture.h"
#include "tests/presentation/audio/counting_audio.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

class PlayAudioClipOnEnableTest : public test::CountingAudioTest {};

TEST_F(PlayAudioClipOnEnableTest, PlaysAtEveryEnableAndNothingWithoutAClip) {
  engine::test::LogCapture log;
  engine::SceneObject& chime = m_engine.CreateObject("chime");
  // Inactive first, so that the clip is in place before the component is enabled for the first
  // time.
  chime.SetActive(false);
  chime.AddComponent<PlayAudioClipOnEnable>().m_clip = test::MakeTestClip(0.2f, "ding");
  engine::SceneObject& mute = m_engine.CreateObject("mute");
  mute.AddComponent<PlayAudioClipOnEnable>();   // no clip set
  EXPECT_EQ(m_audio->plays, 0);

  chime.SetActive(true);
  EXPECT_EQ(m_audio->played["ding"], 1);
  chime.SetActive(false);
  EXPECT_EQ(m_audio->played["ding"], 1) << "disabling plays nothing";
  chime.SetActive(true);
  // Toggles the component while its object stays active: one play from each of the two activations
  // and one from here make three.
  chime.GetComponent<PlayAudioClipOnEnable>()->SetEnabled(false);
  chime.GetComponent<PlayAudioClipOnEnable>()->SetEnabled(true);
  EXPECT_EQ(m_audio->played["ding"], 3) << "each enable, of the object or of the component";

  mute.SetActive(false);
  mute.SetActive(true);
  EXPECT_EQ(m_audio->plays, 3) << "an unset clip is not played";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace game
