#pragma once

#include <memory>
#include <vector>

#include "framework/places/place.h"

namespace game {

/// Where place changes are recorded.
class PlaceHistorySpi {
public:
  virtual ~PlaceHistorySpi() = default;
  /// Throws std::invalid_argument("Place cannot be null") for null.
  virtual void PushPlace(PlacePtr place) = 0;
  virtual PlacePtr PopPlace() = 0;
  virtual PlacePtr PeekPlace() const = 0;
  virtual void ClearHistory() = 0;
  /// Oldest first.
  virtual const std::vector<PlacePtr>& history() const = 0;
};

/// The history in memory. A place equal to the newest entry is not added again. Main thread only.
class InMemPlaceHistory final : public PlaceHistorySpi {
public:
  void PushPlace(PlacePtr place) override;
  PlacePtr PopPlace() override;
  PlacePtr PeekPlace() const override { return m_history.empty() ? nullptr : m_history.back(); }
  void ClearHistory() override { m_history.clear(); }
  const std::vector<PlacePtr>& history() const override { return m_history; }

private:
  std::vector<PlacePtr> m_history;
};

/// The current engine's place history (an InMemPlaceHistory unless replaced).
class PlaceHistory {
public:
  static PlaceHistorySpi& impl();
  static void SetImpl(std::shared_ptr<PlaceHistorySpi> impl);
  static void PushPlace(PlacePtr place) { impl().PushPlace(std::move(place)); }
  static PlacePtr PopPlace() { return impl().PopPlace(); }
  static PlacePtr PeekPlace() { return impl().PeekPlace(); }
  static void ClearHistory() { impl().ClearHistory(); }
  static const std::vector<PlacePtr>& history() { return impl().history(); }
};

}  // namespace game
