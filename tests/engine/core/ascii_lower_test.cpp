// Case folding of the keys matched without regard to case.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/util/ascii_lower.h"

namespace engine {
namespace {

TEST(AsciiLower, FoldsOnlyAsciiLetters) {
  struct Case {
    const char* name;
    std::string text;
    std::string lowered;
  };
  // The letter bounds row takes the ASCII neighbours of A, Z, a and z, which catches a range that
  // is off by one. The nul row needs explicit lengths, because a bare literal would end after one
  // character.
  const Case cases[] = {
      {"empty", "", ""},
      {"mixed letters", "Sfx/Jump_01.OGG", "sfx/jump_01.ogg"},
      {"letter bounds", "@AZ[`az{", "@az[`az{"},
      {"utf-8 bytes untouched", "\xC3\x89t\xC3\xA9", "\xC3\x89t\xC3\xA9"},
      {"embedded nul kept", std::string("A\0B", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AsciiLower(c.text), c.lowered);
  }
}

}  // namespace
}  // namespace engine
