// Test main shared by every suite: each executable gets a fresh persistent data directory,
// so no test reads what another run left behind, and the folder is removed afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

std::filesystem::path MakeDataDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quib-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const std::filesystem::path dataDir = MakeDataDir();
  if (!dataDir.empty()) setenv("QUIB_DATA_DIR", dataDir.c_str(), 1);
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ignored);
  return result;
}
