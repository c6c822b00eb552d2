#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::test {

/// A small HTTP/1.0 server on 127.0.0.1, on a free port, one thread per connection, for tests that
/// talk to the web without leaving the machine. It answers by path; unknown paths get 500.
///
/// Built-in paths:
///   /ok               200 "hello, quib"
///   /bytes            200 with BYTES (every byte value once)
///   /no-content       204, no body
///   /portal           200 with a small HTML page, as a captive portal answers any address
///   /missing          404 "no such page"
///   /redirect         302 to /ok;  /loop 302 to itself;  /to-file 302 to a file:// address
///   /slow             200 "late" after 3 s (real time)
///   /held             200 "released" once Release() is called (or the server stops)
///   /big-declared     200 declaring MAX_BODY + 1 bytes and sending none
///   /big-undeclared   200 streaming more than MAX_BODY bytes without a length
/// Tests may add or replace paths with Answer().
class LoopbackHttpServer {
public:
  /// The largest body the web requests accept (the oversized paths send one byte more).
  static constexpr std::size_t MAX_BODY = 16u * 1024u * 1024u;
  /// The body of /bytes.
  static const std::vector<unsigned char>& BYTES();

  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  /// "http://127.0.0.1:<port><path>".
  std::string Url(const std::string& path) const;
  int Port() const { return m_port; }
  /// An address on 127.0.0.1 where nothing listens: connections are refused.
  static std::string RefusedUrl(const std::string& path = "/");

  /// Answers `path` with `status` ("200 OK") and `body` from now on.
  void Answer(const std::string& path, const std::string& status, const std::string& body);
  /// Lets every held answer (/held) go, now and from now on.
  void Release();
  /// How many requests for `path` have arrived so far.
  int Hits(const std::string& path) const;

private:
  struct Reply {
    std::string status;
    std::string body;
  };
  void AcceptLoop();
  void Serve(int client);

  int m_listen = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_released{false};
  std::thread m_acceptor;
  mutable std::mutex m_mutex;
  std::condition_variable m_releasedOrStopped;
  std::vector<std::thread> m_connections;
  std::map<std::string, Reply> m_answers;
  std::map<std::string, int> m_hits;
};

}  // namespace engine::test
