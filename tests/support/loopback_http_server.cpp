/*
 * Runs a real TCP listener inside the test process, so HTTP client code is exercised over actual
 * sockets. The constructor binds, learns its port and starts the accept thread, which hands each
 * client to a thread running Serve; that thread reads one request, counts it, picks a reply by
 * path and closes. One mutex guards the answers, the hit counts and the connection list, and the
 * condition variable wakes held replies on Release or shutdown. Destruction waits for the accept
 * thread first and the connection threads second.
 */
#include "tests/support/loopback_http_server.h"

#include <chrono>
#include <cstdint>
#include <optional>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine::test {

namespace {

using namespace std::chrono_literals;

sockaddr_in LoopbackAddress(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  return address;
}

// Bound to port 0, a socket gets its real port from the system, and getsockname is how to learn
// it; the port comes back in network byte order.
int BoundPort(int socket) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
  return ntohs(address.sin_port);
}

// send may take just part of the data, so this loops from where it stopped. MSG_NOSIGNAL turns a
// client that hung up into an error return instead of a SIGPIPE that would kill the test process;
// the rest is then dropped silently.
void SendAll(int socket, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    const ssize_t n = ::send(socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += std::size_t(n);
  }
}

// `headers` is either empty or complete lines that end in \r\n, since Content-Length follows it
// directly.
void Respond(int client, const std::string& status, const std::string& headers, const std::string& body) {
  SendAll(client, "HTTP/1.0 " + status + "\r\n" + headers + "Content-Length: " + std::to_string(body.size()) +
                      "\r\nConnection: close\r\n\r\n" + body);
}

}  // namespace

const std::vector<unsigned char>& LoopbackHttpServer::BYTES() {
  static const std::vector<unsigned char> bytes = [] {
    std::vector<unsigned char> out;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never reach 256.
    for (int i = 0; i < 256; ++i) out.push_back(static_cast<unsigned char>(i));
    return out;
  }();
  return bytes;
}

LoopbackHttpServer::LoopbackHttpServer() {
  m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
  int yes = 1;
  ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address = LoopbackAddress(0);  // the system picks a free port
  ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
  m_port = BoundPort(m_listen);
  ::listen(m_listen, 16);
  // Started last, once the port is known and the socket listens, so the thread finds everything it
  // uses ready.
  m_acceptor = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  {
    std::lock_guard lock(m_mutex);
    // Set under the mutex so that a /held thread cannot test its condition, miss the notification
    // and then sleep for good.
    m_stop = true;
  }
  m_releasedOrStopped.notify_all();
  ::shutdown(m_listen, SHUT_RDWR);
  ::close(m_listen);
  // After this join no further connection can be added, so the list taken next is complete.
  m_acceptor.join();
  std::vector<std::thread> connections;
  {
    std::lock_guard lock(m_mutex);
    // Moved out so the joins run without the lock, which the connection threads may still need to
    // finish.
    connections.swap(m_connections);
  }
  for (std::thread& t : connections) t.join();
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

// Binding to port 0 finds a port that was free a moment ago; the socket never listens and is
// closed before the URL is returned.
std::string LoopbackHttpServer::RefusedUrl(const std::string& path) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = LoopbackAddress(0);
  ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  const int port = BoundPort(s);
  ::close(s);  // nothing listens there any more
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

void LoopbackHttpServer::Answer(const std::string& path, const std::string& status, const std::string& body) {
  std::lock_guard lock(m_mutex);
  m_answers[path] = {status, body};
}

void LoopbackHttpServer::Release() {
  {
    std::lock_guard lock(m_mutex);
    m_released = true;
  }
  m_releasedOrStopped.notify_all();
}

int LoopbackHttpServer::Hits(const std::string& path) const {
  std::lock_guard lock(m_mutex);
  const auto it = m_hits.find(path);
  return it == m_hits.end() ? 0 : it->second;
}

void LoopbackHttpServer::AcceptLoop() {
  while (!m_stop) {
    const int client = ::accept(m_listen, nullptr, nullptr);
    // Shutting down the listening socket makes accept fail, which is how the loop ends when the
    // server is destroyed.
    if (client < 0) return;
    std::lock_guard lock(m_mutex);
    m_connections.emplace_back([this, client] { Serve(client); });
  }
}

void LoopbackHttpServer::Serve(int client) {
  std::string request;
  char buffer[1024];
  // Reads up to the blank line that ends the headers, which may arrive in several pieces; a
  // request body is not waited for.
  while (request.find("\r\n\r\n") == std::string::npos) {
    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, std::size_t(n));
  }
  // For "GET /ok HTTP/1.0" the first space is at 3, so start is 4 and the next space at 7 gives
  // the three characters "/ok". With no space at all, npos + 1 wraps to 0 and the whole text
  // becomes the path.
  const std::size_t start = request.find(' ') + 1;
  const std::string path = request.substr(start, request.find(' ', start) - start);
  std::optional<Reply> custom;
  {
    std::lock_guard lock(m_mutex);
    // Counted before replying, so a client that has its answer already finds it in Hits.
    ++m_hits[path];
    // The reply is copied so that it can be sent after the lock is released. Being looked up
    // first, it also replaces a built-in path.
    if (const auto it = m_answers.find(path); it != m_answers.end()) custom = it->second;
  }
  if (custom) {
    Respond(client, custom->status, "", custom->body);
  } else if (path == "/ok") {
    Respond(client, "200 OK", "", "hello, quib");
  } else if (path == "/bytes") {
    Respond(client, "200 OK", "Content-Type: application/octet-stream\r\n",
          std::string(BYTES().begin(), BYTES().end()));
  } else if (path == "/no-content") {
    SendAll(client, "HTTP/1.0 204 No Content\r\nConnection: close\r\n\r\n");
  } else if (path == "/portal") {
    Respond(client, "200 OK", "Content-Type: text/html\r\n", "<html><body>Please sign in to use this network</body></html>");
  } else if (path == "/missing") {
    Respond(client, "404 Not Found", "", "no such page");
  } else if (path == "/redirect") {
    Respond(client, "302 Found", "Location: /ok\r\n", "");
  } else if (path == "/loop") {
    Respond(client, "302 Found", "Location: /loop\r\n", "");
  } else if (path == "/to-file") {
    Respond(client, "302 Found", "Location: file:///etc/hostname\r\n", "");
  } else if (path == "/slow") {
    // 300 naps of 10 ms make the 3 s, and checking m_stop between them keeps destruction from
    // waiting the full time.
    for (int i = 0; i < 300 && !m_stop; ++i) std::this_thread::sleep_for(10ms);
    Respond(client, "200 OK", "", "late");
  } else if (path == "/held") {
    std::unique_lock lock(m_mutex);
    m_releasedOrStopped.wait(lock, [this] { return m_released.load() || m_stop.load(); });
    // Unlocked before sending, so a slow client cannot hold up other threads that need the mutex.
    lock.unlock();
    Respond(client, "200 OK", "", "released");
  } else if (path == "/big-declared") {
    SendAll(client, "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(MAX_BODY + 1) + "\r\n\r\n");
  } else if (path == "/big-undeclared") {
    SendAll(client, "HTTP/1.0 200 OK\r\nConnection: close\r\n\r\n");
    const std::string chunk(64 * 1024, 'x');
    // MAX_BODY is 256 chunks of 64 KiB, and <= adds one more, so 257 chunks go out unless the
    // server stops.
    for (std::size_t sent = 0; sent <= MAX_BODY && !m_stop; sent += chunk.size()) SendAll(client, chunk);
  } else {
    Respond(client, "500 Internal Server Error", "", "");
  }
  ::shutdown(client, SHUT_RDWR);
  ::close(client);
}

}  // namespace engine::test
