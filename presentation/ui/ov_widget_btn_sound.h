#pragma once

#include "engine/ui/click_sound.h"

namespace game {

/// The toolkit's click sound, silent while the game's sound effects are switched off.
class OvWidgetBtnSound final : public engine::ui::ClickSound {
protected:
  bool CanPlay() const override;
};

}  // namespace game
