/*
 * Checks that a click sound starts a voice at the pointer moment it is set to and stays silent at
 * the others. Plays builds an object with one sound, sends it one moment as a message and returns
 * how many voices that added. Audio is started and the clip loaded before each test, and audio is
 * shut down after it.
 */
#include "engine/ui/click_sound.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/scene/messages.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

/// A click sound that a setting silences, as a game's sound-off switch would.
class SilencedSound final : public ClickSound {
public:
  bool quiet = true;

protected:
  // Vetoes the sound while the component stays enabled, so the veto is tested apart from
  // SetEnabled.
  bool CanPlay() const override { return !quiet; }
};

class ClickSoundTest : public test::UiTest {
protected:
  void SetUp() override {
    Audio::Start(true);
    m_clip = AudioClip::LoadFile(test::CONTENT + "/resources/Audio/click.wav", "Audio/click");
    // A fatal failure in SetUp keeps the test body from running, so the counts are not taken with
    // an empty clip.
    ASSERT_TRUE(m_clip);
  }
  void TearDown() override { Audio::Shutdown(); }

  /// How many voices one pointer moment starts on an object with a click sound of `trigger`.
  template <class Sound = ClickSound>
  std::size_t Plays(Trigger trigger, Trigger moment, bool enabled = true) {
    SceneObject& o = m_engine.CreateObject("Button");
    Sound& sound = o.AddComponent<Sound>();
    sound.SetClip(m_clip);
    sound.SetTrigger(trigger);
    sound.SetEnabled(enabled);
    // Voices from earlier calls may still be in the list, so the result is the difference and not
    // the total.
    const std::size_t before = Audio::Voices().size();
    switch (moment) {
      case Trigger::Click: SendToComponents<ClickReceiver>(o, [](ClickReceiver& r) { r.OnClick(); }); break;
      case Trigger::PointerEnters: SendToComponents<HoverReceiver>(o, [](HoverReceiver& r) { r.OnHover(true); }); break;
      case Trigger::PointerLeaves: SendToComponents<HoverReceiver>(o, [](HoverReceiver& r) { r.OnHover(false); }); break;
      case Trigger::Press: SendToComponents<PressReceiver>(o, [](PressReceiver& r) { r.OnPress(true); }); break;
      case Trigger::Release: SendToComponents<PressReceiver>(o, [](PressReceiver& r) { r.OnPress(false); }); break;
      case Trigger::DoubleClick:
        SendToComponents<DoubleClickReceiver>(o, [](DoubleClickReceiver& r) { r.OnDoubleClick(); });
        break;
    }
    return Audio::Voices().size() - before;
  }

  AudioClip m_clip;
};

TEST_F(ClickSoundTest, PlaysOnceAtItsOwnMomentOnly) {
  const Trigger all[] = {Trigger::Click, Trigger::PointerEnters, Trigger::PointerLeaves, Trigger::Press,
                         Trigger::Release};
  // 25 pairs, of which the five with equal trigger and moment start one voice each.
  for (Trigger trigger : all)
    for (Trigger moment : all) {
      SCOPED_TRACE(std::to_string(int(trigger)) + " at " + std::to_string(int(moment)));
      EXPECT_EQ(Plays(trigger, moment), trigger == moment ? 1u : 0u);
    }
  EXPECT_EQ(int(Trigger::Click), 0);   // the numbers scene data stores
  EXPECT_EQ(int(Trigger::Release), 4);
}

TEST_F(ClickSoundTest, ADisabledOrVetoedSoundStaysQuiet) {
  // Trigger and moment match in both checks, so a voice would start if the flag or the veto didn't
  // hold it back.
  EXPECT_EQ(Plays(Trigger::Click, Trigger::Click, false), 0u);
  EXPECT_EQ(Plays<SilencedSound>(Trigger::Click, Trigger::Click), 0u);
}

}  // namespace
}  // namespace engine::ui
