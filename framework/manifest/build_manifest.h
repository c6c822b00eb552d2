#pragma once

#include <cstdint>
#include <string>

namespace game {

/// What the build wrote about itself: the commit and branch it was built from, its number and start
/// time. The title's version label shows the number and the commit's first eight characters.
/// A key missing from the file reads as empty text or 0.
struct BuildManifest {
  std::string scmCommitId;
  std::string scmBranch;
  std::int32_t buildNumber = 0;
  std::string buildStartTime;
  std::string projectId;
  std::string bundleId;
  std::string engineVersion;
  std::string xcodeVersion;
};

}  // namespace game
