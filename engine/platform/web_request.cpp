/*
 * Runs GET requests through one shared libcurl multi handle without blocking the caller. Get
 * checks the address, sets up an easy handle and adds it to the multi handle; PumpAll then moves
 * the transfers forward, OnBody gathers the bytes, and finished transfers are matched back to
 * their request. Success, failure and cancellation all end in Finish, which releases the handle
 * and marks the request done. The running count is shared by all requests and lets PumpAll return
 * early, so it must change only together with adding and removing handles.
 */
#include "engine/platform/web_request.h"

#include <algorithm>
#include <cmath>

#include <curl/curl.h>

#include "engine/core/log/log.h"
#include "engine/core/util/ascii_lower.h"
#include "engine/platform/platform_stage.h"

namespace engine::platform {
namespace {

/// The one libcurl multi handle of the process, made on first use.
class Multi {
public:
  static Multi& Get() {
    static Multi multi;
    return multi;
  }
  CURLM* handle() const { return m_handle; }
  std::size_t running = 0;

private:
  Multi() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_handle = curl_multi_init();
  }
  ~Multi() {
    curl_multi_cleanup(m_handle);
    curl_global_cleanup();
  }
  CURLM* m_handle = nullptr;
};

std::string_view SchemeOf(std::string_view url) {
  const std::size_t colon = url.find("://");
  return colon == std::string_view::npos ? std::string_view{} : url.substr(0, colon);
}

}  // namespace

WebRequest::WebRequest(std::string url) : m_url(std::move(url)) {}

// Cancelling here detaches the transfer first, since curl holds raw pointers to this object and to
// its error buffer.
WebRequest::~WebRequest() { Cancel(); }

std::unique_ptr<WebRequest> WebRequest::Get(std::string url, float timeoutSeconds) {
  EnsurePlatformStage();
  std::unique_ptr<WebRequest> request(new WebRequest(std::move(url)));
  const std::string scheme = AsciiLower(SchemeOf(request->m_url));
  if (scheme != "http" && scheme != "https" && scheme != "file") {
    request->Finish("unsupported address '" + request->m_url + "': only http, https and file are allowed");
    return request;
  }
  // file:// takes absolute local paths only: "file:///data/cache.bin" (an empty host) or "localhost".
  if (scheme == "file") {
    std::string_view rest = std::string_view(request->m_url).substr(7);
    if (rest.starts_with("localhost/")) rest.remove_prefix(9);
    if (!rest.starts_with("/")) {
      request->Finish("unsupported address '" + request->m_url + "': a file address needs an absolute path");
      return request;
    }
  }

  CURL* easy = curl_easy_init();
  Multi& multi = Multi::Get();
  if (easy == nullptr || multi.handle() == nullptr) {
    if (easy) curl_easy_cleanup(easy);
    request->Finish("could not start a web request");
    return request;
  }
  request->m_curlError = std::make_unique<char[]>(CURL_ERROR_SIZE);
  request->m_curlError[0] = '\0';
  // Curl takes 0 as no time limit, so a tiny positive timeout is raised to 1 ms: 0.0004 s would
  // otherwise round to 0. Zero, negative and non-finite values do mean no limit.
  const long timeoutMs = std::isfinite(timeoutSeconds) && timeoutSeconds > 0.0f
                             ? std::max(1L, std::lround(double(timeoutSeconds) * 1000.0))
                             : 0L;
  curl_easy_setopt(easy, CURLOPT_URL, request->m_url.c_str());
  // This pointer is how PumpAll finds the request again. It stays valid when the unique_ptr is
  // moved, because the object itself does not move.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->m_curlError.get());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // Narrower than the list above: a web server must not be able to redirect a request to a local
  // file.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(MAX_RESPONSE_BYTES));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
  if (curl_multi_add_handle(multi.handle(), easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    request->Finish("could not start a web request");
    return request;
  }
  // Set only once the handle has been added. On the failure paths above m_easy is still null, so
  // Finish neither removes a handle nor lowers the count.
  request->m_easy = easy;
  ++multi.running;
  return request;
}

std::size_t WebRequest::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
  auto* request = static_cast<WebRequest*>(self);
  const std::size_t n = size * count;
  // Counts the bytes that really arrive, so the limit holds even when the server announces no
  // size.
  if (request->m_body.size() + n > MAX_RESPONSE_BYTES) {
    request->m_tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  request->m_body.insert(request->m_body.end(), data, data + n);
  return n;
}

void WebRequest::PumpAll() {
  Multi& multi = Multi::Get();
  if (multi.running == 0) return;
  int stillRunning = 0;
  curl_multi_perform(multi.handle(), &stillRunning);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi.handle(), &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    // The result is copied out now because the message becomes invalid once Finish removes the
    // handle.
    const CURLcode code = message->data.result;
    WebRequest* request = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&request));
    if (request == nullptr) continue;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    request->m_responseCode = status;
    std::string error;
    if (code == CURLE_OK) {
      if (status >= 400) error = "HTTP " + std::to_string(status);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      error = "timeout";
    } else if (request->m_tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      error = "response too large";
      request->m_body.clear();
    } else {
      // Curl's buffer holds the more specific message but may be empty, in which case the general
      // text for the code is used.
      error = request->m_curlError && request->m_curlError[0] != '\0' ? std::string(request->m_curlError.get())
                                                                      : std::string(curl_easy_strerror(code));
    }
    request->Finish(std::move(error));
  }
}

std::size_t WebRequest::RunningCount() { return Multi::Get().running; }

void WebRequest::Cancel() {
  if (m_done) return;
  Finish("cancelled");
}

// The null check makes the release and the decrement happen at most once per request, and lets
// requests that never started finish the same way.
void WebRequest::Finish(std::string error) {
  if (m_easy != nullptr) {
    Multi& multi = Multi::Get();
    curl_multi_remove_handle(multi.handle(), static_cast<CURL*>(m_easy));
    curl_easy_cleanup(static_cast<CURL*>(m_easy));
    m_easy = nullptr;
    --multi.running;
  }
  m_error = std::move(error);
  m_done = true;
}

}  // namespace engine::platform
