#pragma once

#include <optional>
#include <string_view>

#include "engine/core/math/vec2.h"

namespace game {

/// What the hero reads of the level table before the world subsystem's data service implements it: where
/// a level starts and which way he faces there. Reached through the service locator under this type. Tests use a stub.
class IGameDataService {
public:
  virtual ~IGameDataService() = default;

  /// The start position of the level record whose title is `levelTitle`; none when the table has no such
  /// level.
  virtual std::optional<engine::Vec2> StartPositionOfLevel(std::string_view levelTitle) const = 0;
  /// Whether the level record titled `levelTitle` starts the hero facing left; none when the table has no
  /// such level.
  virtual std::optional<bool> StartFacingLeftOfLevel(std::string_view levelTitle) const = 0;
};

}  // namespace game
