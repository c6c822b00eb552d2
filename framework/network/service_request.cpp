/*
 * Runs a request by waiting for its content, then branching on the content's error: an error is
 * recorded, a good answer goes to HandleResponse. A web content reports its failure to the network
 * access model at the end of its own wait, before Execute reads the error.
 */
#include "framework/network/service_request.h"

#include "engine/core/log/log.h"
#include "engine/core/scene/component.h"
#include "engine/platform/web_request.h"
#include "framework/network/network_access_model.h"

namespace game {

const std::string& AbstractServiceRequest::Url() const {
  // Static, because the method returns a reference that must outlive the call.
  static const std::string none;
  return m_req ? m_req->url() : none;
}

std::string AbstractServiceRequest::ResponseText() const { return m_req ? m_req->text() : std::string(); }

void AbstractServiceRequest::SetError(std::string error, ErrorType type) {
  m_error = std::move(error);
  m_errorType = type;
}

engine::Routine AbstractServiceRequest::Execute(engine::Component& component) {
  // Keep the content alive for as long as its routine may run, whatever happens to this request.
  const std::shared_ptr<ServiceRequestContent> content = m_req;
  if (!content) {
    SetError("Error making request: no content", ErrorType::NETWORK);
    co_return;
  }
  const engine::RoutineHandle waiting = component.StartRoutine(content->WaitForContent(), "WaitForContent");
  if (waiting.IsNull()) {
    co_await content->WaitForContent();   // refused there (an inactive object): wait for it here
  } else {
    co_await engine::Until([waiting] { return !waiting.IsRunning(); });
  }
  if (const std::optional<std::string> error = content->error()) {
    engine::Log::Warning("Error making request to '" + content->url() + ": " + *error);
    SetError("Error making request to '" + content->url() + "': " + *error, ErrorType::NETWORK);
    co_return;
  }
  HandleResponse(*content);
}

WWWServiceRequestContent::WWWServiceRequestContent(std::unique_ptr<engine::platform::WebRequest> www,
                                                   NetworkAccessModel* networkAccess)
    : m_www(std::move(www)), m_networkAccess(networkAccess) {}

WWWServiceRequestContent::~WWWServiceRequestContent() = default;

const std::string& WWWServiceRequestContent::url() const {
  static const std::string none;
  return m_www ? m_www->url() : none;
}

std::string WWWServiceRequestContent::text() const { return m_www ? m_www->text() : std::string(); }

std::optional<std::string> WWWServiceRequestContent::error() const {
  // A missing web request counts as a failure, so WaitForContent skips the wait and still reports
  // the network unreachable.
  if (!m_www) return std::string("no request");
  if (m_www->error().empty()) return std::nullopt;
  return m_www->error();
}

engine::Routine WWWServiceRequestContent::WaitForContent() {
  if (m_www) {
    // The condition borrows this pointer, so m_www must keep owning the request until the wait
    // ends.
    engine::platform::WebRequest* www = m_www.get();
    co_await engine::Until([www] { return www->isDone(); });
  }
  if (error()) {
    // The handle is read after the wait, since the model may have gone in the meantime.
    if (NetworkAccessModel* access = m_networkAccess.Get()) access->ReportNetworkUnreachable();
  }
}

// Ends at once. Its error is present from the start, so Execute records a NETWORK error, and no
// access model is told.
engine::Routine NoInternetServiceRequestContent::WaitForContent() { co_return; }

}  // namespace game
