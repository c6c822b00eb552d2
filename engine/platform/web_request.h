#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

/// One GET of a web address (http, https) or a local file (file:///absolute/path), run by libcurl
/// on the main thread and advanced once per frame by the platform stage, so a routine can wait on
/// `isDone()`. Redirects: at most 5, http and https only. TLS peer and host verification stay on.
/// Responses larger than 16 MiB fail with "response too large"; a time-out fails with "timeout";
/// an HTTP status of 400 or more fails with "HTTP <code>" and keeps the body; a transport failure
/// gives curl's message. Destroying the handle cancels the request.
class WebRequest {
public:
  static constexpr std::size_t MAX_RESPONSE_BYTES = 16u * 1024u * 1024u;
  static constexpr long MAX_REDIRECTS = 5;

  /// Starts a request; bad addresses (an unsupported scheme, a relative file path) come back
  /// already done with an error.
  static std::unique_ptr<WebRequest> Get(std::string url, float timeoutSeconds = 30.0f);

  /// Advances every running request without blocking. Called by the platform stage each frame;
  /// tests call it directly.
  static void PumpAll();
  /// How many requests are still running.
  static std::size_t RunningCount();

  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;
  ~WebRequest();

  bool isDone() const { return m_done; }
  /// Empty on success.
  const std::string& error() const { return m_error; }
  /// The HTTP status of the last response (0 when none arrived; file:// answers 0).
  long responseCode() const { return m_responseCode; }
  std::string text() const { return std::string(m_body.begin(), m_body.end()); }
  const std::vector<std::uint8_t>& bytes() const { return m_body; }
  const std::string& url() const { return m_url; }
  /// Stops a running request; it becomes done with the error "cancelled". Does nothing when done.
  void Cancel();

private:
  explicit WebRequest(std::string url);

  void Finish(std::string error);
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);

  std::string m_url;
  std::string m_error;
  long m_responseCode = 0;
  std::vector<std::uint8_t> m_body;
  bool m_done = false;
  bool m_tooLarge = false;
  void* m_easy = nullptr;  // CURL*, owned while running
  std::unique_ptr<char[]> m_curlError;
};

}  // namespace engine::platform
