/*
 * Gives tests a private folder to write in, and a process-wide file size limit with which to make
 * writes fail part-way.
 */
#include "tests/support/scratch_dir.h"

#include <csignal>
#include <fstream>
#include <sstream>

#include <sys/resource.h>
#include <unistd.h>

namespace engine::test {

namespace fs = std::filesystem;

void ScratchDirTest::SetUp() {
  std::string pattern = (fs::temp_directory_path() / "quib-scratch-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  // Assigned after mkdtemp has succeeded, so an empty m_dir tells TearDown there is nothing to
  // remove.
  m_dir = pattern;
}

void ScratchDirTest::TearDown() {
  if (m_dir.empty()) return;
  std::error_code ignored;
  fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(m_dir, ignored);
}

std::string ScratchDirTest::ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void CapFileSize(std::uint64_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  // The soft limit alone is lowered; the hard limit stays, which lets LiftFileSizeCap raise it
  // again without privileges.
  limit.rlim_cur = rlim_t(bytes);
  setrlimit(RLIMIT_FSIZE, &limit);
}

void LiftFileSizeCap() {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, SIG_DFL);
}

}  // namespace engine::test
