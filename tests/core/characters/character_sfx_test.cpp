/*
 * Checks that a character's hit sounds and attack sounds each play from their own list, and that
 * an empty list plays nothing and logs a warning naming the object. Clips go in through member
 * pointers, and the test reads the result from a tally of plays per clip name.
 */
#include "core/characters/character_sfx.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/presentation/audio/audio_test_fixture.h"
#include "tests/presentation/audio/counting_audio.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

class CharacterSfxTest : public test::CountingAudioTest {};

TEST_F(CharacterSfxTest, EachListPlaysEveryOneOfItsClipsAndNothingElse) {
  struct Case {
    const char* name;
    std::vector<engine::AudioClip> CharacterSfx::*list;
    void (CharacterSfx::*play)();
  };
  const Case cases[] = {{"hit", &CharacterSfx::m_getHitSfx, &CharacterSfx::PlayGetHit},
                        {"attack", &CharacterSfx::m_attackSfx, &CharacterSfx::Attack}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases share the tally. Without this, the attack case would still see the three hit
    // clips and count six names.
    m_audio->played.clear();
    CharacterSfx& sfx = m_engine.CreateObject("Slime").AddComponent<CharacterSfx>();
    const std::string prefix = c.name;
    sfx.*c.list = {test::MakeTestClip(0.1f, prefix + "0"), test::MakeTestClip(0.1f, prefix + "1"),
                   test::MakeTestClip(0.1f, prefix + "2")};
    // An even spread gives each of three clips 100 of the 300 plays. The floor of 60 allows for
    // chance but still catches a clip that is hardly ever picked.
    for (int i = 0; i < 300; ++i) (sfx.*c.play)();
    EXPECT_EQ(m_audio->played.size(), 3u) << "the last clip is chosen too, and no other list";
    for (const auto& [clip, count] : m_audio->played) {
      EXPECT_EQ(clip.rfind(prefix, 0), 0u) << clip;
      EXPECT_GT(count, 60) << clip;
    }
  }
}

TEST_F(CharacterSfxTest, AnEmptyListWarnsNamingTheCharacterAndPlaysNothing) {
  CharacterSfx& sfx = m_engine.CreateObject("Mushroom").AddComponent<CharacterSfx>();
  sfx.m_attackSfx = {test::MakeTestClip(0.1f, "swing")};
  engine::test::LogCapture log;
  sfx.PlayGetHit();
  EXPECT_TRUE(log.HasContainingAll(engine::LogLevel::Warning, {"{", "} Missing sound effect on Mushroom"}));
  EXPECT_TRUE(m_audio->played.empty());
}

}  // namespace
}  // namespace game
