#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace engine::test {

/// A test whose files go in a folder of its own under the system's temporary folder, made fresh before
/// each test and removed after it. The owner's rights are given back before removal, so a test may take
/// them away to make a write fail.
class ScratchDirTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  /// The whole of the file at `path` as bytes; "" when it cannot be read.
  static std::string ReadFile(const std::filesystem::path& path);

  std::filesystem::path m_dir;
};

/// Makes every later write of this process fail past `bytes` bytes a file (EFBIG, the signal ignored
/// instead of killing the process), so a test can break a write half-way; LiftFileSizeCap undoes it.
void CapFileSize(std::uint64_t bytes);
void LiftFileSizeCap();

}  // namespace engine::test
