#pragma once

namespace game {

class ServiceLocator;

/// A service that wants one call after every service of the load is registered, so it may look any other
/// service up. Called once per load, in registration-group order.
class AutoInitService {
public:
  virtual ~AutoInitService() = default;
  virtual void InitService(ServiceLocator& serviceLocator) = 0;
};

}  // namespace game
