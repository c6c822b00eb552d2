#pragma once

#include <string>

#include "framework/events/delegate.h"

namespace game {

/// A tally of one kind of play event that tells its listeners its text each time it changes. Nothing in
/// the game creates one yet; a debug overlay or a statistics board would.
class GameStatInterface : public Trackable {
public:
  virtual ~GameStatInterface() = default;

  /// Raised with `statString()` after every change.
  Delegate<const std::string&> StatChanged{"GameStatInterface.StatChanged"};

  virtual std::string statString() const = 0;
  virtual void Start() = 0;
  virtual void Stop() = 0;
};

}  // namespace game
