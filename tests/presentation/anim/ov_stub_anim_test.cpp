/*
 * Checks a placeholder animator that accepts playback calls without acting on them and answers
 * queries with fixed neutral values. Alpha is the exception, as a value that was set is read back.
 * Asking about a camera logs a warning and answers true, while subscribing to completions throws.
 */
#include "presentation/anim/ov_stub_anim.h"

#include <gtest/gtest.h>

#include "framework/utils/framework_errors.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

// Only supplies a target for the subscription. Done stays empty because the subscription is
// refused before it could be called.
struct Listener final : Trackable {
  void Done() {}
};

class OvStubAnimTest : public engine::test::EngineTest {};

TEST_F(OvStubAnimTest, AnswersNeutralValuesAndRefusesCompletionSubscriptions) {
  OvStubAnim& stub = engine::SceneObject::Create("Placeholder").AddComponent<OvStubAnim>();
  stub.Play("walk");
  stub.Pause(true);
  stub.SetNormalizedTime("walk", 0.5f);
  EXPECT_EQ(stub.alpha(), 0.0f);
  EXPECT_EQ(stub.speed(), 1.0f);
  EXPECT_FALSE(stub.isPlaying());
  EXPECT_EQ(stub.GetLength("walk"), 0.0f);
  EXPECT_TRUE(stub.clipNames().empty());
  EXPECT_EQ(stub.currentClip(), std::nullopt);
  // The outer parentheses keep the macro from splitting the braced colour at its commas.
  EXPECT_EQ(stub.color(), (engine::Color{0, 0, 0, 0}));
  stub.SetAlpha(0.5f);
  EXPECT_EQ(stub.alpha(), 0.5f);

  engine::test::LogCapture log;
  EXPECT_TRUE(stub.OnCamera(nullptr));
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning,
                                " OvStubAnim.OnCamera(Camera) on Placeholdernot yet implemented. Returning true."));
  Listener listener;
  try {
    stub.AddClipCompleted(AnimCallback::Of(listener, &Listener::Done));
    ADD_FAILURE() << "no throw";
  } catch (const NotSupportedError& e) {
    EXPECT_STREQ(e.what(), "Implement me if you want this functionality.");
  }
}

}  // namespace
}  // namespace game
