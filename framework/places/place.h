#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/scene_manager.h"

namespace game {

class Place;
using PlacePtr = std::shared_ptr<Place>;
/// A place parameter: any shared object, compared by identity.
using PlaceParam = std::shared_ptr<void>;

/// A named navigation target. Places are shared (std::make_shared) and compared with IsSamePlace.
class Place {
public:
  virtual ~Place() = default;
  virtual const std::string& placeName() const = 0;
  virtual bool IsSamePlace(const Place* other) const = 0;
  virtual int paramCount() const = 0;
  virtual std::vector<std::string> paramNames() const = 0;
  virtual PlaceParam GetParam(const std::string& name) const = 0;
  virtual Place& SetParam(const std::string& name, PlaceParam value) = 0;
  virtual std::string ToString() const = 0;
};

/// A place that is a scene.
class ScenePlace : public virtual Place {
public:
  /// Replaces the open scene at the end of the frame.
  virtual void LoadScene() = 0;
  virtual std::shared_ptr<engine::AsyncLoad> LoadSceneAsync() = 0;
};

/// Place equality: the same object, or IsSamePlace.
inline bool SamePlace(const Place* a, const Place* b) {
  if (a == b) return true;
  return a != nullptr && a->IsSamePlace(b);
}

}  // namespace game
