#pragma once

#include <memory>

namespace game {

class Notification;

/// Shows or hides a busy indicator.
class LoadingIndicatorSpi {
public:
  virtual ~LoadingIndicatorSpi() = default;
  virtual void StartService() = 0;
  virtual void StopService() = 0;
  virtual void ShowLoadingIndicator(bool show) = 0;
};

/// The default indicator: nothing to show.
class StubLoadingIndicator final : public LoadingIndicatorSpi {
public:
  void StartService() override {}
  void StopService() override {}
  void ShowLoadingIndicator(bool) override {}
  void PositionForCamera() {}
};

/// The indicator of a platform that draws its own; does nothing here.
class EtcIOSLoadingIndicator final : public LoadingIndicatorSpi {
public:
  void StartService() override {}
  void StopService() override {}
  void ShowLoadingIndicator(bool) override {}
};

/// The current engine's loading indicator. Once started it follows the "loading" notification until
/// stopped; the state (and its subscription) ends with the engine.
class LoadingIndicator {
public:
  static LoadingIndicatorSpi& impl();
  static void SetImpl(std::shared_ptr<LoadingIndicatorSpi> impl);
  static void StartService();
  static void StopService();
  static void ShowLoadingIndicator(bool show) { impl().ShowLoadingIndicator(show); }
  static bool IsListening();
};

}  // namespace game
