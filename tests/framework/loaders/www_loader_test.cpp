// Web loads with a cache file, over file:// addresses: cache hits, misses, corrupt caches and failed
// downloads that must leave the cache alone.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/files.h"
#include "framework/loaders/www_loader.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class WWWLoaderTest : public engine::test::EngineTest {
protected:
  WWWLoaderTest() {
    m_dataDir = engine::platform::Files::FullPath("notes.cache")->parent_path();
    m_source = m_dataDir / "source.txt";
    m_cache = m_dataDir / "notes.cache";
    fs::remove(m_source);
    fs::remove(m_cache);
  }
  std::string SourceUrl() const { return "file://" + m_source.string(); }
  template <class T>
  bool Load(WWWLoader<T>& loader) {
    bool answered = false, ok = false;
    loader.LoadObject([&](const auto& r) { answered = true; ok = r.didLoadSuccessfully; });
    EXPECT_TRUE(StepUntil([&] { return answered; }, 300));
    return ok;
  }
  fs::path m_dataDir, m_source, m_cache;
};

TEST_F(WWWLoaderTest, ReadableCacheAnswersWithoutDownloadOrWrite) {
  WriteFile(m_cache, "cached");
  const auto written = fs::last_write_time(m_cache);
  WWWLoader<std::string> loader(SourceUrl(), "notes.cache", true);  // the source does not exist
  ASSERT_TRUE(Load(loader));
  EXPECT_EQ(loader.loadedObject(), std::optional<std::string>("cached"));
  EXPECT_EQ(fs::last_write_time(m_cache), written);
  EXPECT_EQ(ReadFile(m_cache), "cached");
}

TEST_F(WWWLoaderTest, MissingCacheDownloadsAndWrites) {
  WriteFile(m_source, "fresh");
  WWWLoader<std::string> loader(SourceUrl(), "notes.cache", true);
  ASSERT_TRUE(Load(loader));
  EXPECT_EQ(loader.loadedObject(), std::optional<std::string>("fresh"));
  EXPECT_EQ(ReadFile(m_cache), "fresh");
}

TEST_F(WWWLoaderTest, FailedDownloadAfterASuccessFailsAndLeavesTheCache) {
  WriteFile(m_source, "fresh");
  WWWLoader<std::string> loader(SourceUrl(), "notes.cache", false);
  ASSERT_TRUE(Load(loader));
  fs::remove(m_source);
  EXPECT_FALSE(Load(loader));
  EXPECT_TRUE(loader.isError());
  EXPECT_FALSE(loader.loadedObject());
  EXPECT_EQ(ReadFile(m_cache), "fresh");
}

TEST_F(WWWLoaderTest, CorruptCacheIsReplacedByTheDownload) {
  const fs::path logo = fs::path(QUIB_CONTENT_DIR_DEFAULT) / "resources" / "Video" / "Logo.png";
  WriteFile(m_cache, "not a picture");
  engine::test::LogCapture log;  // the failed decode logs an error
  WWWLoader<engine::Texture> loader("file://" + logo.string(), "notes.cache", true);
  ASSERT_TRUE(Load(loader));
  EXPECT_NE(loader.loadedObject(), nullptr);
  EXPECT_EQ(ReadFile(m_cache), ReadFile(logo));
}

TEST_F(WWWLoaderTest, TypeWithoutHandlerWarnsAndFails) {
  WriteFile(m_source, "fresh");
  engine::test::LogCapture log;
  WWWLoader<int> loader(SourceUrl());
  EXPECT_FALSE(Load(loader));
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, "::ReadWWW no handler for object type 'int'"));
  EXPECT_FALSE(fs::exists(m_cache));
}

TEST_F(WWWLoaderTest, ToStringNamesUrlAndCache) {
  const WWWLoader<std::string> loader("http://127.0.0.1/a");
  EXPECT_EQ(loader.ToString(), "game::WWWLoader<std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > >"
                               "[url='http://127.0.0.1/a', cacheFile='']");
}

}  // namespace
}  // namespace game
