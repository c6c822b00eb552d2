// Web loads with a cache file, over file:// addresses and the loopback server: cache hits, misses,
// corrupt caches, failed downloads that must leave the cache alone, and each kind of object.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene/scene_object.h"
#include "engine/platform/files.h"
#include "engine/platform/web_request.h"
#include "framework/loaders/www_loader.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/loopback_http_server.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that pictures and sounds compare byte for byte. A file that does not exist
// gives an empty string, not an error.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
// Replaces any former content. The unnamed stream closes at the end of the statement, so the file
// is complete before the next line of a test runs.
void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class WWWLoaderTest : public engine::test::EngineTest {
protected:
  WWWLoaderTest() {
    // The loaders are given the bare name "notes.cache", while the tests need the full path.
    // Resolving that same name here makes m_cache point at the file the loader uses.
    m_dataDir = engine::platform::Files::FullPath("notes.cache")->parent_path();
    m_source = m_dataDir / "source.txt";
    m_cache = m_dataDir / "notes.cache";
    // Every test starts without a source and without a cache. Removing a file that is not there is
    // no error.
    fs::remove(m_source);
    fs::remove(m_cache);
  }
  std::string SourceUrl() const { return "file://" + m_source.string(); }
  template <class T>
  bool Load(WWWLoader<T>& loader) {
    bool answered = false, ok = false;
    // The generic parameter lets this one helper serve loaders of every type, whatever their
    // result type is.
    loader.LoadObject([&](const auto& r) { answered = true; ok = r.didLoadSuccessfully; });
    // Web answers arrive in real time: keep the frames from racing through the step budget.
    EXPECT_TRUE(StepUntil([&] {
      // With at least a millisecond per step, 3000 steps give the answer three seconds or more of
      // real time.
      if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return answered;
    }, 3000));
    return ok;
  }
  fs::path m_dataDir, m_source, m_cache;
};

TEST_F(WWWLoaderTest, ReadableCacheAnswersWithoutDownloadOrWrite) {
  engine::test::LoopbackHttpServer server;
  // The server and the cache hold different texts, so the loaded text alone tells where it came
  // from.
  server.Answer("/notes", "200 OK", "fresh");
  WriteFile(m_cache, "cached");
  // The content check alone would miss a rewrite with the same text; the time stamp can reveal it.
  const auto written = fs::last_write_time(m_cache);
  // The last argument lets an existing cache answer. The tests that pass false download even
  // though the cache file is there.
  WWWLoader<std::string> loader(server.Url("/notes"), "notes.cache", true);
  ASSERT_TRUE(Load(loader));
  EXPECT_EQ(loader.loadedObject(), std::optional<std::string>("cached"));
  EXPECT_EQ(server.Hits("/notes"), 0);
  EXPECT_EQ(fs::last_write_time(m_cache), written);
  EXPECT_EQ(ReadFile(m_cache), "cached");
}

TEST_F(WWWLoaderTest, MissingCacheDownloadsAndWrites) {
  struct Case { const char* what; bool fromServer; };
  for (const Case c : {Case{"web address", true}, Case{"file address", false}}) {
    SCOPED_TRACE(c.what);
    // The first case leaves a cache behind, which would answer the second one without any
    // download.
    fs::remove(m_cache);
    engine::test::LoopbackHttpServer server;
    server.Answer("/notes", "200 OK", "fresh");
    WriteFile(m_source, "fresh");
    WWWLoader<std::string> loader(c.fromServer ? server.Url("/notes") : SourceUrl(), "notes.cache", true);
    ASSERT_TRUE(Load(loader));
    EXPECT_EQ(loader.loadedObject(), std::optional<std::string>("fresh"));
    EXPECT_EQ(ReadFile(m_cache), "fresh");
    EXPECT_EQ(server.Hits("/notes"), c.fromServer ? 1 : 0);
  }
}

TEST_F(WWWLoaderTest, FailedDownloadAfterASuccessFailsAndLeavesTheCache) {
  WriteFile(m_source, "fresh");
  WWWLoader<std::string> loader(SourceUrl(), "notes.cache", false);
  ASSERT_TRUE(Load(loader));
  // The cache still holds "fresh", but the loader was made with false and must not fall back on
  // it. The text from the first load has to go as well.
  fs::remove(m_source);
  EXPECT_FALSE(Load(loader));
  EXPECT_TRUE(loader.isError());
  EXPECT_FALSE(loader.loadedObject());
  EXPECT_EQ(ReadFile(m_cache), "fresh");
}

TEST_F(WWWLoaderTest, CorruptCacheIsReplacedByTheDownload) {
  const fs::path logo = fs::path(QUIB_CONTENT_DIR_DEFAULT) / "resources" / "Video" / "Logo.png";
  // The cache can be read as a file but not decoded as a picture. That must count as a miss and
  // lead to the download, not to a failed load.
  WriteFile(m_cache, "not a picture");
  engine::test::LogCapture log;  // the failed decode logs an error
  WWWLoader<engine::Texture> loader("file://" + logo.string(), "notes.cache", true);
  ASSERT_TRUE(Load(loader));
  EXPECT_NE(loader.loadedObject(), nullptr);
  // The cache must hold the downloaded bytes as they came, not a picture encoded anew.
  EXPECT_EQ(ReadFile(m_cache), ReadFile(logo));
}

TEST_F(WWWLoaderTest, TypeWithoutHandlerWarnsAndFails) {
  WriteFile(m_source, "fresh");
  engine::test::LogCapture log;
  // The source exists and can be read, so the failure can only come from the type, for which there
  // is no way to turn the answer into an object.
  WWWLoader<int> loader(SourceUrl());
  EXPECT_FALSE(Load(loader));
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, "::ReadWWW no handler for object type 'int'"));
  EXPECT_FALSE(fs::exists(m_cache));
}

TEST_F(WWWLoaderTest, NotFoundAfterASuccessFailsAndLeavesTheCache) {
  engine::test::LoopbackHttpServer server;
  server.Answer("/notes", "200 OK", "fresh");
  WWWLoader<std::string> loader(server.Url("/notes"), "notes.cache", false);
  ASSERT_TRUE(Load(loader));
  // Replaces the earlier answer for the same path. Unlike a removed file, this failure arrives
  // with a body, so the loader has to go by the status.
  server.Answer("/notes", "404 Not Found", "gone");
  EXPECT_FALSE(Load(loader));
  EXPECT_TRUE(loader.isError());
  EXPECT_FALSE(loader.loadedObject());
  EXPECT_EQ(ReadFile(m_cache), "fresh");  // the error page never reaches the cache
}

TEST_F(WWWLoaderTest, EachKindOfObjectFromTheServer) {
  engine::test::LoopbackHttpServer server;
  const fs::path wav = fs::path(QUIB_TEST_FIXTURES) / ".." / ".." / "presentation" / "fixtures" / "resources" /
                       "Audio" / "Blip.wav";
  server.Answer("/blip.wav", "200 OK", ReadFile(wav));
  const std::vector<unsigned char>& bytes = engine::test::LoopbackHttpServer::BYTES();
  engine::test::LogCapture log;  // the undecodable answers warn

  WWWLoader<std::string> text(server.Url("/ok"));
  ASSERT_TRUE(Load(text));
  EXPECT_EQ(text.loadedObject(), std::optional<std::string>("hello, quib"));

  WWWLoader<std::vector<std::byte>> raw(server.Url("/bytes"));
  ASSERT_TRUE(Load(raw));
  // The size is asserted first because memcmp below reads bytes.size() bytes from both sides.
  ASSERT_EQ(raw.loadedObject()->size(), bytes.size());
  EXPECT_EQ(std::memcmp(raw.loadedObject()->data(), bytes.data(), bytes.size()), 0);

  WWWLoader<engine::AudioClip> clip(server.Url("/blip.wav"));
  ASSERT_TRUE(Load(clip));
  EXPECT_GT(clip.loadedObject().samples(), 0);

  struct Failure { const char* what; std::string url; };
  // Three different ways to get no sound: an answer that arrives but cannot be decoded, no
  // connection at all, and an error status. All must end in the same state, with the error set and
  // no object.
  const Failure failures[] = {
      {"a page that is no sound", server.Url("/ok")},
      {"refused connection", engine::test::LoopbackHttpServer::RefusedUrl("/blip.wav")},
      {"not found", server.Url("/missing")},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.what);
    WWWLoader<engine::AudioClip> bad(f.url);
    EXPECT_FALSE(Load(bad));
    EXPECT_TRUE(bad.isError());
    EXPECT_FALSE(bad.loadedObject());
  }
}

TEST_F(WWWLoaderTest, HostDestroyedMidDownloadAnswersFailedOnce) {
  engine::test::LoopbackHttpServer server;
  WWWLoader<std::string> loader(server.Url("/held"));
  int failed = 0, callbacks = 0;
  loader.LoadFailed.AddEntry({}, {}, [&](Loader<std::optional<std::string>>&) { ++failed; });
  // A success adds 100 and a failure 1, so one number tells both count and kind: 1 is a single
  // failure, 2 would be two, and 101 one of each.
  loader.LoadObject([&](const auto& r) { callbacks += r.didLoadSuccessfully ? 100 : 1; });
  Step(2);
  engine::SceneObject* host = m_engine.Scenes().FindObject("Loader-" + engine::SimpleTypeName<std::string>());
  ASSERT_NE(host, nullptr);
  engine::Destroy(host);  // as a scene load would
  Step(2);
  // The answer is let go only after the host is gone. The frames that follow give it time to
  // arrive, and it must not turn the failure into a success or raise a second one.
  server.Release();
  Step(30);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(loader.isError());
}

TEST_F(WWWLoaderTest, SecondLoadRunsAlone) {
  struct Case {
    const char* what;
    bool firstDownloadStarted;  // when the second load comes
    // In the same frame the first load is replaced before it has sent anything, so the server sees
    // one request. Once the first request has arrived, the second load adds another.
    int downloads;              // what the server saw before it answered
  };
  const Case cases[] = {
      {"in the same frame", false, 1},
      {"during the first download", true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(m_cache);
    engine::test::LoopbackHttpServer server;
    engine::test::LogCapture log;
    WWWLoader<std::string> loader(server.Url("/held"), "notes.cache", false);
    int succeeded = 0;
    std::vector<std::string> heard;
    loader.LoadSucceeded.AddEntry({}, {}, [&](Loader<std::optional<std::string>>&) { ++succeeded; });
    loader.LoadObject([&](const auto& r) { heard.push_back(r.didLoadSuccessfully ? "first ok" : "first failed"); });
    // Slows a condition to at least a millisecond per step. The condition is copied into the
    // returned function, but what it captured by reference still belongs to the loop body.
    const auto sleepy = [](const std::function<bool()>& done) {
      return [done] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return done();
      };
    };
    if (c.firstDownloadStarted) {
      ASSERT_TRUE(StepUntil(sleepy([&] { return server.Hits("/held") == 1; }), 3000));
    }
    loader.LoadObject([&](const auto& r) { heard.push_back(r.didLoadSuccessfully ? "second ok" : "second failed"); });
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "FOUND ZOMBIE CALLBACK"));
    // The callback is answered from the loader's present state. As nothing has been downloaded
    // yet, that means failed.
    EXPECT_EQ(heard, std::vector<std::string>{"first failed"});  // nothing loaded yet
    // The downloads that should come reach the server in their own time (a loaded machine is slow);
    // then a further 30 frames give a left-over one the time to show up.
    ASSERT_TRUE(StepUntil(sleepy([&] { return server.Hits("/held") >= c.downloads; }), 3000));
    int frames = 0;
    // The condition turns true on its 31st call, so the wait ends there and never reaches the
    // limit of 60.
    StepUntil(sleepy([&] { return ++frames > 30; }), 60);
    EXPECT_EQ(server.Hits("/held"), c.downloads);
    server.Release();
    ASSERT_TRUE(StepUntil(sleepy([&] { return heard.size() == 2; }), 3000));
    Step(30);
    EXPECT_EQ(heard, (std::vector<std::string>{"first failed", "second ok"}));
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(loader.loadedObject(), std::optional<std::string>("released"));
    EXPECT_EQ(ReadFile(m_cache), "released");
    // The request of the abandoned first load must have ended too, not only the one that was
    // answered.
    EXPECT_EQ(engine::platform::WebRequest::RunningCount(), 0u);
  }
}

TEST_F(WWWLoaderTest, ToStringNamesUrlAndCache) {
  const WWWLoader<std::string> loader("http://127.0.0.1/a");
  // The long type name is the way GCC with libstdc++ spells std::string, so this text is tied to
  // that toolchain. A loader made from the address alone has an empty cache file name, and nothing
  // is loaded here.
  EXPECT_EQ(loader.ToString(), "game::WWWLoader<std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > >"
                               "[url='http://127.0.0.1/a', cacheFile='']");
}

}  // namespace
}  // namespace game
