#include "presentation/ui/ov_ui_btn_click_sound.h"

#include <gtest/gtest.h>

#include "presentation/audio/audio_manager.h"
#include "presentation/audio/audio_manager_impl.h"
#include "presentation/ui/event_on_click.h"
#include "tests/presentation/audio/audio_test_fixture.h"
#include "tests/presentation/ui/ui_test_support.h"

namespace game {
namespace {

using test::StubOvBtn;

/// A sound-effect manager that only counts one-shots.
class CountingAudio final : public AudioManagerImpl {
public:
  int* plays;
  explicit CountingAudio(int* counter) : plays(counter) {}
  Delegate<>& AudioToggled() override { return m_toggled; }
  Delegate<float>& VolumeChanged() override { return m_volume; }
  bool audioDisabled() const override { return false; }
  void SetAudioDisabled(bool) override {}
  float volume() const override { return 1; }
  void SetVolume(float) override {}
  bool PlayOneShot(const engine::AudioClip&, const AudioChannel&, std::shared_ptr<ManagedAudioSource>&) override {
    ++*plays;
    return true;
  }
  bool PlayResourceOneShot(std::string_view, const AudioChannel&, std::shared_ptr<ManagedAudioSource>&,
                           bool) override {
    return false;
  }
  void PauseAudio(const std::optional<std::vector<AudioChannel>>&) override {}
  void UnpauseAudio() override {}
  std::shared_ptr<AudioResources> audioResources() override { return nullptr; }
  void SetAudioResources(std::shared_ptr<AudioResources>) override {}

private:
  Delegate<> m_toggled;
  Delegate<float> m_volume;
};

class ClickWiringTest : public engine::test::EngineTest {
protected:
  void SetUp() override { AudioManager::SetImpl(std::make_unique<CountingAudio>(&m_plays)); }
  void TearDown() override { AudioManager::SetImpl(nullptr); }
  int m_plays = 0;
};

TEST_F(ClickWiringTest, ClickSoundPlaysOncePerClickAfterBeingDisabledAndEnabledAgain) {
  engine::SceneObject& o = engine::SceneObject::Create("button");
  StubOvBtn& button = o.AddComponent<StubOvBtn>();
  OvUIBtnClickSound& sound = o.AddComponent<OvUIBtnClickSound>();
  sound.m_clickedSfx = test::MakeTestClip(0.1f);
  sound.SetEnabled(false);
  sound.SetEnabled(true);

  button.backend().Fire();
  EXPECT_EQ(m_plays, 1);
  sound.SetEnabled(false);
  button.backend().Fire();
  EXPECT_EQ(m_plays, 1);
}

TEST_F(ClickWiringTest, ClickSoundIsSilentWithoutAClipOrAButton) {
  engine::SceneObject& o = engine::SceneObject::Create("button");
  StubOvBtn& button = o.AddComponent<StubOvBtn>();
  o.AddComponent<OvUIBtnClickSound>();
  engine::SceneObject::Create("lonely").AddComponent<OvUIBtnClickSound>().PlaySound();
  button.backend().Fire();
  EXPECT_EQ(m_plays, 0);
}

TEST_F(ClickWiringTest, EventOnClickRunsItsCallbackListOnlyWhileEnabled) {
  engine::SceneObject& o = engine::SceneObject::Create("button");
  StubOvBtn& button = o.AddComponent<StubOvBtn>();
  EventOnClick& wiring = o.AddComponent<EventOnClick>();
  int runs = 0;
  wiring.m_clickDelegate.Add(nullptr, "count", [&runs] { ++runs; });
  wiring.SetEnabled(false);
  wiring.SetEnabled(true);

  button.backend().Fire();
  EXPECT_EQ(runs, 1);
  wiring.SetEnabled(false);
  button.backend().Fire();
  EXPECT_EQ(runs, 1);

  EXPECT_NO_THROW(engine::SceneObject::Create("lonely").AddComponent<EventOnClick>());
}

}  // namespace
}  // namespace game
