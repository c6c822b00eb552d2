#pragma once

#include <string>

#include "framework/mvp/model.h"

namespace game {

/// The model of the yes-or-no menu: the two texts it shows and where its answer goes. The story's
/// question action hands one to the menu manager with "YesNoMenu"; the menu reads it from GoWith.
class IYesNoModel : public Model {
public:
  /// The player's answer: true for yes.
  virtual void SetResponse(bool yes) = 0;
  virtual std::string headerText() const = 0;
  virtual std::string messageText() const = 0;
};

}  // namespace game
