#pragma once

// Golden-picture comparison for tests that render a frame headless. Header-only, so only the
// suites that link engine/render pull it in.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/headless_backend.h"

namespace engine::test {

/// The golden file `name` in the golden/ folder beside a suite's fixtures folder (which a clean
/// clone may not have, so the path is built from the fixtures path rather than through it).
inline std::string GoldenPicturePath(std::string fixturesFolder, const std::string& name) {
  fixturesFolder = fixturesFolder.substr(0, fixturesFolder.rfind('/'));
  return fixturesFolder + "/golden/" + name;
}

/// Compares RGBA `pixels` with the golden PNG at `golden`: a pixel differs when one colour channel is
/// off by more than 2, and at most 0.1 % of the pixels may differ. With QUIB_UPDATE_GOLDEN=1 it
/// rewrites the golden file instead and skips the test. A failing frame is written to the test's
/// temporary folder for a look.
inline void ExpectMatchesGoldenPicture(const std::vector<std::uint8_t>& pixels, int width, int height,
                                       const std::string& golden) {
  const char* update = std::getenv("QUIB_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    ASSERT_TRUE(WritePng(golden, pixels.data(), width, height));
    GTEST_SKIP() << "golden picture rewritten: " << golden;
  }
  std::vector<std::uint8_t> expected;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadPng(golden, expected, w, h)) << "no golden picture at " << golden
                                               << "; run with QUIB_UPDATE_GOLDEN=1 to make it";
  ASSERT_EQ(w, width);
  ASSERT_EQ(h, height);
  ASSERT_EQ(expected.size(), pixels.size());
  int differing = 0;
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    for (std::size_t c = 0; c < 3; ++c) {
      if (std::abs(int(pixels[i + c]) - int(expected[i + c])) > 2) {
        ++differing;
        break;
      }
    }
  }
  const int allowed = width * height / 1000;
  EXPECT_LE(differing, allowed) << differing << " pixels differ from " << golden;
  if (differing > allowed) {
    const std::string name = golden.substr(golden.rfind('/') + 1);
    WritePng(::testing::TempDir() + "/actual-" + name, pixels.data(), width, height);
  }
}

}  // namespace engine::test
