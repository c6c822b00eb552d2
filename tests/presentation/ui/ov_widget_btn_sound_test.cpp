/*
 * Checks a toolkit button that carries both a click sound and the game's facade, by sending it the
 * toolkit's own click notification. The sound is measured by the number of audio voices started,
 * the click by a counter watching the facade. The two are independent, so muting one must leave
 * the other working.
 */
#include "presentation/ui/ov_widget_btn_sound.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/scene/messages.h"
#include "engine/ui/button.h"
#include "presentation/ui/ov_widget_btn.h"
#include "tests/presentation/audio/audio_test_fixture.h"
#include "tests/presentation/ui/ui_test_support.h"

namespace game {
namespace {

/// A toolkit button with the game's click sound and the button facade, under headless sound.
class WidgetBtnSoundTest : public test::AudioTest {
protected:
  void SetUp() override {
    AudioTest::SetUp();
    m_manager = &MakeManager();
    engine::SceneObject& o = engine::SceneObject::Create("PlayButton");
    o.AddComponent<engine::ui::Button>();
    m_button = &o.AddComponent<OvWidgetBtn>();
    m_sound = &o.AddComponent<OvWidgetBtnSound>();
    m_sound->SetClip(MakeClip(0.2f, "click"));
    m_clicks.Watch(*m_button);
  }
  /// Voices the toolkit's click notification starts.
  std::size_t ClickVoices() {
    // Voices from earlier clicks may still be playing, so the result is the growth during this
    // call and not the total.
    const std::size_t before = engine::Audio::Voices().size();
    engine::SendToComponents<engine::ui::ClickReceiver>(m_button->Object(), [](engine::ui::ClickReceiver& r) { r.OnClick(); });
    return engine::Audio::Voices().size() - before;
  }

  Simple2DAudioManagerImpl* m_manager = nullptr;
  OvWidgetBtn* m_button = nullptr;
  OvWidgetBtnSound* m_sound = nullptr;
  test::ClickCounter m_clicks;
};

TEST_F(WidgetBtnSoundTest, AClickPlaysTheSoundOnceAndClicksTheButtonOnce) {
  EXPECT_EQ(ClickVoices(), 1u);
  EXPECT_EQ(m_clicks.clicked, 1);
  EXPECT_EQ(ClickVoices(), 1u);
  EXPECT_EQ(m_clicks.clicked, 2);
}

TEST_F(WidgetBtnSoundTest, TheSoundIsSilentWhileSoundEffectsAreOffOrItIsDisabled) {
  m_manager->SetAudioDisabled(true);
  EXPECT_EQ(ClickVoices(), 0u);
  EXPECT_EQ(m_clicks.clicked, 1);   // the button still works
  m_manager->SetAudioDisabled(false);
  m_sound->SetEnabled(false);
  EXPECT_EQ(ClickVoices(), 0u);
  // Subscribing or starting twice after the switch back on would show here as 2 voices.
  m_sound->SetEnabled(true);
  EXPECT_EQ(ClickVoices(), 1u);
}

}  // namespace
}  // namespace game
