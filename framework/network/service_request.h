#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/routine/routine.h"
#include "engine/core/scene/ref.h"
#include "framework/models/error_type.h"

namespace engine {
class Component;
namespace platform {
class WebRequest;
}
}  // namespace engine

namespace game {

class NetworkAccessModel;

/// What a service request waits on: an answer's address, text and error (none on success).
class ServiceRequestContent {
public:
  virtual ~ServiceRequestContent() = default;
  virtual const std::string& url() const = 0;
  virtual std::string text() const = 0;
  /// Present when the content failed; an empty text still counts as a failure.
  virtual std::optional<std::string> error() const = 0;
  /// Ends when the content has arrived or failed.
  virtual engine::Routine WaitForContent() = 0;
};

/// One request to a web service.
class ServiceRequest {
public:
  virtual ~ServiceRequest() = default;
  virtual bool IsError() const = 0;
  virtual const std::optional<std::string>& Error() const = 0;
  virtual ErrorType errorType() const = 0;
  virtual const std::string& Url() const = 0;
  virtual std::string ResponseText() const = 0;
  /// Runs the request to its end; the content is awaited on `component`.
  virtual engine::Routine Execute(engine::Component& component) = 0;
};

/// Runs a content to its end, records a content error as a NETWORK error, and hands a good answer to
/// HandleResponse.
class AbstractServiceRequest : public ServiceRequest {
public:
  explicit AbstractServiceRequest(std::shared_ptr<ServiceRequestContent> content) : m_req(std::move(content)) {}

  /// True when an error text is present and not empty.
  bool IsError() const override { return m_error.has_value() && !m_error->empty(); }
  const std::optional<std::string>& Error() const override { return m_error; }
  ErrorType errorType() const override { return m_errorType; }
  const std::string& Url() const override;
  std::string ResponseText() const override;
  engine::Routine Execute(engine::Component& component) override;

  ServiceRequestContent* Request() const { return m_req.get(); }

protected:
  /// Reads a content that arrived without an error.
  virtual void HandleResponse(ServiceRequestContent& content) = 0;
  void SetError(std::string error, ErrorType type);

private:
  std::optional<std::string> m_error;
  std::shared_ptr<ServiceRequestContent> m_req;
  ErrorType m_errorType = ErrorType::NONE;
};

/// A content read from an engine web request; a failed request tells its network access model.
class WWWServiceRequestContent final : public ServiceRequestContent {
public:
  /// `networkAccess` may be null.
  WWWServiceRequestContent(std::unique_ptr<engine::platform::WebRequest> www, NetworkAccessModel* networkAccess);
  ~WWWServiceRequestContent() override;

  const std::string& url() const override;
  std::string text() const override;
  std::optional<std::string> error() const override;
  engine::Routine WaitForContent() override;

private:
  std::unique_ptr<engine::platform::WebRequest> m_www;
  engine::Ref<NetworkAccessModel> m_networkAccess;
};

/// A content that fails at once with "No connection", for requests made while offline.
class NoInternetServiceRequestContent final : public ServiceRequestContent {
public:
  explicit NoInternetServiceRequestContent(std::string url) : m_url(std::move(url)) {}

  const std::string& url() const override { return m_url; }
  std::string text() const override { return ""; }
  std::optional<std::string> error() const override { return "No connection"; }
  engine::Routine WaitForContent() override;

private:
  std::string m_url;
};

}  // namespace game
