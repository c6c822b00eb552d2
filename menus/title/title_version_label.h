#pragma once

#include "engine/core/scene/component.h"

namespace game {

/// Shows the application version, with the build number and commit of the build manifest when there is
/// one, on the text mesh of its own object; without a text mesh it does nothing.
class TitleVersionLabel final : public engine::Component {
public:
  void Start() override;
};

}  // namespace game
