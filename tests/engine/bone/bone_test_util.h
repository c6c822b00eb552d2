/*
 * Reads a fixture as raw bytes and parses it, handing the bare file name on as the source name,
 * which is what the parser's error lines then start with.
 */
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/bone/skeleton_data.h"

namespace engine::bone::test {

/// The text of a file in tests/engine/bone/fixtures/.
inline std::string FixtureText(const std::string& name) {
  std::ifstream in(std::string(QUIB_TEST_FIXTURES) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::shared_ptr<const SkeletonData> FixtureSkeleton(const std::string& name) {
  return ParseSkeleton(FixtureText(name), name);
}

}  // namespace engine::bone::test
