#pragma once

#include <functional>
#include <utility>

namespace game {

/// The two answers to an asynchronous service request; either may be left out by a caller that does
/// not care about it.
template <class TRequest>
class ServiceAsyncResponseHandler {
public:
  using Callback = std::function<void(TRequest&)>;

  ServiceAsyncResponseHandler(Callback success, Callback fail)
      : m_successCallback(std::move(success)), m_failCallback(std::move(fail)) {}

  void Success(TRequest& request) const {
    if (m_successCallback) {
      m_successCallback(request);
    }
  }
  void Fail(TRequest& request) const {
    if (m_failCallback) {
      m_failCallback(request);
    }
  }

private:
  Callback m_successCallback;
  Callback m_failCallback;
};

}  // namespace game
