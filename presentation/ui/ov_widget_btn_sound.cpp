/*
 * Adds the game's audio switch to the component's own enabled flag.
 */
#include "presentation/ui/ov_widget_btn_sound.h"

#include "presentation/audio/audio_manager.h"

namespace game {

bool OvWidgetBtnSound::CanPlay() const { return IsEnabled() && !AudioManager::audioDisabled(); }

}  // namespace game
