#include "engine/platform/web_request.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/platform/network.h"

namespace engine::platform {
namespace {

using namespace std::chrono_literals;

/// A tiny HTTP/1.0 server on 127.0.0.1 with fixed routes, one thread per connection.
/// It only ever listens on the loopback address and stops with the test.
class LoopbackServer {
public:
  LoopbackServer() {
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    ::listen(m_listen, 16);
    m_acceptor = std::thread([this] { AcceptLoop(); });
  }
  ~LoopbackServer() {
    m_stop = true;
    ::shutdown(m_listen, SHUT_RDWR);
    ::close(m_listen);
    m_acceptor.join();
    std::lock_guard lock(m_mutex);
    for (std::thread& t : m_connections) t.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
  void AcceptLoop() {
    while (!m_stop) {
      const int client = ::accept(m_listen, nullptr, nullptr);
      if (client < 0) return;
      std::lock_guard lock(m_mutex);
      m_connections.emplace_back([this, client] { Serve(client); });
    }
  }

  static void SendAll(int socket, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
      const ssize_t n = ::send(socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += std::size_t(n);
    }
  }

  void Serve(int client) {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, std::size_t(n));
    }
    const std::size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    const auto reply = [&](const std::string& status, const std::string& headers, const std::string& body) {
      SendAll(client, "HTTP/1.0 " + status + "\r\n" + headers + "Content-Length: " + std::to_string(body.size()) +
                          "\r\nConnection: close\r\n\r\n" + body);
    };
    if (path == "/ok") {
      reply("200 OK", "", "hello, quib");
    } else if (path == "/missing") {
      reply("404 Not Found", "", "no such page");
    } else if (path == "/redirect") {
      reply("302 Found", "Location: /ok\r\n", "");
    } else if (path == "/loop") {
      reply("302 Found", "Location: /loop\r\n", "");
    } else if (path == "/to-file") {
      reply("302 Found", "Location: file:///etc/hostname\r\n", "");
    } else if (path == "/slow") {
      for (int i = 0; i < 300 && !m_stop; ++i) std::this_thread::sleep_for(10ms);
      reply("200 OK", "", "late");
    } else if (path == "/big-declared") {
      SendAll(client, "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(WebRequest::MAX_RESPONSE_BYTES + 1) +
                          "\r\n\r\n");
    } else if (path == "/big-undeclared") {
      SendAll(client, "HTTP/1.0 200 OK\r\nConnection: close\r\n\r\n");
      const std::string chunk(64 * 1024, 'x');
      for (std::size_t sent = 0; sent <= WebRequest::MAX_RESPONSE_BYTES && !m_stop; sent += chunk.size()) {
        SendAll(client, chunk);
      }
    } else {
      reply("500 Internal Server Error", "", "");
    }
    ::shutdown(client, SHUT_RDWR);
    ::close(client);
  }

  int m_listen = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::thread m_acceptor;
  std::mutex m_mutex;
  std::vector<std::thread> m_connections;
};

/// Pumps as the frame loop would until the request is done (or 10 s pass, which fails the test).
void PumpUntilDone(const WebRequest& request) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
    WebRequest::PumpAll();
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(request.isDone()) << request.url();
}

int RefusedPort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(s);  // nothing listens there any more
  return ntohs(address.sin_port);
}

TEST(WebRequest, LoopbackAnswers) {
  LoopbackServer server;
  struct Case { const char* name; std::string url; float timeout; const char* error; long code; const char* body; };
  const Case cases[] = {
      {"200 with a body", server.Url("/ok"), 5, "", 200, "hello, quib"},
      {"404 keeps the body", server.Url("/missing"), 5, "HTTP 404", 404, "no such page"},
      {"redirect followed", server.Url("/redirect"), 5, "", 200, "hello, quib"},
      {"slow answer times out", server.Url("/slow"), 0.2f, "timeout", 0, ""},
      {"declared oversized body", server.Url("/big-declared"), 5, "response too large", 200, ""},
      {"undeclared oversized body", server.Url("/big-undeclared"), 5, "response too large", 200, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<WebRequest> request = WebRequest::Get(c.url, c.timeout);
    EXPECT_FALSE(request->isDone());  // never answered inside the call
    PumpUntilDone(*request);
    EXPECT_EQ(request->error(), c.error);
    EXPECT_EQ(request->responseCode(), c.code);
    EXPECT_EQ(request->text(), c.body);
  }
  EXPECT_EQ(WebRequest::RunningCount(), 0u);
}

TEST(WebRequest, TransportFailuresAreErrors) {
  LoopbackServer server;
  struct Case { const char* name; std::string url; };
  const Case cases[] = {
      {"refused connection", "http://127.0.0.1:" + std::to_string(RefusedPort()) + "/"},
      {"endless redirects stop at five", server.Url("/loop")},
      {"redirect to a local file is not followed", server.Url("/to-file")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<WebRequest> request = WebRequest::Get(c.url, 5);
    PumpUntilDone(*request);
    EXPECT_FALSE(request->error().empty());
    EXPECT_TRUE(request->text().empty() || request->responseCode() >= 300);
  }
}

TEST(WebRequest, FileAddressesAndRefusedSchemes) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "quib-web-request-cache.bin";
  {
    std::ofstream out(file, std::ios::binary);
    out << "cached\x01\x02";
  }
  const std::unique_ptr<WebRequest> local = WebRequest::Get("file://" + file.string());
  PumpUntilDone(*local);
  EXPECT_EQ(local->error(), "");
  EXPECT_EQ(local->text(), "cached\x01\x02");
  std::filesystem::remove(file);

  const std::unique_ptr<WebRequest> missing = WebRequest::Get("file://" + file.string());
  PumpUntilDone(*missing);
  EXPECT_FALSE(missing->error().empty());

  for (const char* url : {"ftp://127.0.0.1/x", "gopher://127.0.0.1/", "file://relative/path", "no scheme"}) {
    SCOPED_TRACE(url);
    const std::unique_ptr<WebRequest> refused = WebRequest::Get(url);
    EXPECT_TRUE(refused->isDone());
    EXPECT_NE(refused->error().find("unsupported address"), std::string::npos);
  }
}

TEST(WebRequest, CancelStopsARunningRequest) {
  LoopbackServer server;
  std::unique_ptr<WebRequest> request = WebRequest::Get(server.Url("/slow"), 5);
  WebRequest::PumpAll();
  request->Cancel();
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->error(), "cancelled");
  EXPECT_EQ(WebRequest::RunningCount(), 0u);
  // Destroying a running handle cancels it too; the pump must not touch it afterwards.
  request = WebRequest::Get(server.Url("/slow"), 5);
  request.reset();
  EXPECT_EQ(WebRequest::RunningCount(), 0u);
  WebRequest::PumpAll();
}

TEST(WebRequest, TheFrameLoopAdvancesRequests) {
  LoopbackServer server;
  Engine engine;
  const std::unique_ptr<WebRequest> request = WebRequest::Get(server.Url("/ok"), 5);
  // Nothing but frames moves it on, as a routine waiting on isDone each frame would see.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!request->isDone() && std::chrono::steady_clock::now() < deadline) {
    engine.Frame();
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(request->isDone());
  EXPECT_EQ(request->text(), "hello, quib");
}

TEST(Network, InjectedAnswersReplaceTheSystem) {
  Network::SetReachabilityForTests(NetworkReachability::NotReachable);
  EXPECT_EQ(Network::Reachability(), NetworkReachability::NotReachable);
  Network::SetReachabilityForTests(NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(Network::Reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  Network::SetReachabilityForTests(std::nullopt);
  EXPECT_NE(Network::Reachability(), NetworkReachability::ReachableViaCarrierDataNetwork);  // never on a desktop

  const std::vector<NetworkInterface> fake = {{"lo", "000000000000"}, {"eth0", "0A1B2C3D4E5F"}};
  Network::SetInterfacesForTests(fake);
  const std::vector<NetworkInterface> listed = Network::Interfaces();
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[1].name, "eth0");
  EXPECT_EQ(listed[1].hardwareAddress, "0A1B2C3D4E5F");
  Network::SetInterfacesForTests(std::nullopt);
}

TEST(Network, SystemInterfacesHaveUpperCaseHexAddresses) {
  for (const NetworkInterface& i : Network::Interfaces()) {
    SCOPED_TRACE(i.name);
    EXPECT_FALSE(i.name.empty());
    EXPECT_EQ(i.hardwareAddress.size() % 2, 0u);
    EXPECT_EQ(i.hardwareAddress.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  }
}

}  // namespace
}  // namespace engine::platform
