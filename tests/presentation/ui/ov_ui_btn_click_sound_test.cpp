/*
 * Checks that two components placed beside a button, one playing a sound and one running a
 * callback list, react to a click while they are enabled and stay quiet otherwise. A test puts the
 * stub button on the object first, adds the component, then fires the click from the stub's back
 * end. The outcome is read from the play count in m_audio or from a local counter.
 */
#include "presentation/ui/ov_ui_btn_click_sound.h"

#include <gtest/gtest.h>

#include "presentation/ui/event_on_click.h"
#include "tests/presentation/audio/audio_test_fixture.h"
#include "tests/presentation/audio/counting_audio.h"
#include "tests/presentation/ui/ui_test_support.h"

namespace game {
namespace {

using test::StubOvBtn;

class ClickWiringTest : public test::CountingAudioTest {};

TEST_F(ClickWiringTest, ClickSoundPlaysOncePerClickAfterBeingDisabledAndEnabledAgain) {
  engine::SceneObject& o = engine::SceneObject::Create("button");
  StubOvBtn& button = o.AddComponent<StubOvBtn>();
  OvUIBtnClickSound& sound = o.AddComponent<OvUIBtnClickSound>();
  sound.m_clickedSfx = test::MakeTestClip(0.1f);
  // If enabling subscribed again without disabling having unsubscribed, this pair would leave two
  // handlers and one click would count 2 plays instead of 1.
  sound.SetEnabled(false);
  sound.SetEnabled(true);

  button.backend().Fire();
  EXPECT_EQ(m_audio->plays, 1);
  sound.SetEnabled(false);
  button.backend().Fire();
  EXPECT_EQ(m_audio->plays, 1);
}

TEST_F(ClickWiringTest, ClickSoundIsSilentWithoutAClipOrAButton) {
  engine::SceneObject& o = engine::SceneObject::Create("button");
  StubOvBtn& button = o.AddComponent<StubOvBtn>();
  o.AddComponent<OvUIBtnClickSound>();
  // Lacks both clip and button, so even the direct call must play nothing.
  engine::SceneObject::Create("lonely").AddComponent<OvUIBtnClickSound>().PlaySound();
  button.backend().Fire();
  EXPECT_EQ(m_audio->plays, 0);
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
