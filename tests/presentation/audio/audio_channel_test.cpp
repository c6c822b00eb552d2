/*
 * Checks the process-wide tables in which constructing a channel registers it by id and by alias.
 * Lookups return the registered channel or throw, and a duplicate id or alias is refused at
 * construction.
 */
#include "presentation/audio/audio_channel.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace game {
namespace {

// The tables live for the whole process: every test here uses ids and aliases of its own.

template <class F>
std::string ThrownMessage(F&& f) {
  // Only invalid_argument is turned into text; another exception type escapes and fails the test.
  try {
    f();
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "(no throw)";
}

TEST(AudioChannel, DefaultIsRegisteredWithoutLimit) {
  EXPECT_EQ(AudioChannel::GetById(0).alias(), "default");
  // Aliases are matched without regard to case. The value is the largest 32-bit signed integer,
  // which serves as "no limit".
  EXPECT_EQ(AudioChannel::GetByAlias("DEFAULT").maxInstances(), 2147483647);
  EXPECT_EQ(AudioChannel::DEFAULT.ToString(), "0");
}

TEST(AudioChannel, RegistrationAndLookupErrors) {
  const AudioChannel jingle(9001, "Jingle", 2);
  EXPECT_EQ(AudioChannel::GetById(9001).alias(), "jingle");
  EXPECT_EQ(AudioChannel::GetByAlias("jINGLE").id(), 9001);

  EXPECT_EQ(ThrownMessage([] { AudioChannel(9001, "other", 1); }), "Duplicate AudioChannel id: 9001");
  // The stored alias is in lower case, but the message repeats the spelling the caller gave.
  EXPECT_EQ(ThrownMessage([] { AudioChannel(9002, "JINGLE", 1); }), "Duplicate AudioChannel alias: 'JINGLE'");
  EXPECT_EQ(ThrownMessage([] { AudioChannel::GetById(9003); }), "No AudioChannel matching id '9003'");
  EXPECT_EQ(ThrownMessage([] { AudioChannel::GetByAlias("Nope"); }), "No AudioChannel matching alias 'Nope'");
  // A refused alias leaves its id free.
  EXPECT_EQ(ThrownMessage([] { AudioChannel::GetById(9002); }), "No AudioChannel matching id '9002'");
}

TEST(AudioChannel, EqualityAndHashGoByIdAlone) {
  const AudioChannel a(9010, "eq-a", 1);
  const AudioChannel copy = AudioChannel::GetByAlias("eq-a");
  const AudioChannel b(9011, "eq-b", 1);
  EXPECT_TRUE(a == copy);
  EXPECT_TRUE(a != b);
  // Called with two channels the comparer tests equality, and with one it returns the hash.
  EXPECT_TRUE(AudioChannelEqualityComparer::INSTANCE(a, copy));
  EXPECT_EQ(AudioChannelEqualityComparer::INSTANCE(a), AudioChannelEqualityComparer::INSTANCE(copy));
}

}  // namespace
}  // namespace game
