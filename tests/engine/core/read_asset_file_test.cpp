// Reading an asset's file for a loader: the whole file, bytes as they are, or one error naming it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include "engine/core/resources/asset.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

TEST(ReadAssetFile, GivesTheWholeFileOrOneErrorNamingIt) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("quib-read-asset-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string bytes("line one\r\nline two\0 after a nul\xff", 32);
  {
    std::ofstream out(folder / "clip.json", std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
  }
  std::ofstream(folder / "empty.txt", std::ios::binary).close();

  test::LogCapture log;
  EXPECT_EQ(ReadAssetFile(folder / "clip.json", "resources/clip.json"), bytes);
  EXPECT_EQ(ReadAssetFile(folder / "empty.txt", "resources/empty.txt"), std::string());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);

  EXPECT_EQ(ReadAssetFile(folder / "gone.json", "resources/gone.json"), std::nullopt);
  EXPECT_TRUE(log.Has(LogLevel::Error, "data/resources/gone.json: cannot be read"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);

  // A folder opens as a file but fails on its first read.
  EXPECT_EQ(ReadAssetFile(folder, "resources/clips"), std::nullopt);
  EXPECT_TRUE(log.Has(LogLevel::Error, "data/resources/clips: cannot be read"));
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
