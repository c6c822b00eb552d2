/*
 * Plays a sound for the enemy only if its controller's box overlaps the camera's view. Entry
 * rejects an unset clip; the update then tests once, as soon as both boxes can be read.
 */
#include "enemies/actions/npc_play_sound_if_on_screen.h"

#include "core/controllers/base_controller.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/audio/clip_variable.h"
#include "presentation/contracts/i_quib_camera.h"

namespace game {

void NpcPlaySoundIfOnScreen::Fields(engine::FieldSink& f) { f.Add("m_clipToPlay", m_clipToPlay); }

void NpcPlaySoundIfOnScreen::OnEnter() {
  if (!m_clipToPlay.IsNone()) return;
  engine::Log::Error(Where("m_clipToPlay") + ": no sound to play");
  Finish();
}

void NpcPlaySoundIfOnScreen::DoUpdate() {
  IQuibCamera* camera = IQuibCamera::instance();
  BaseController* c = controller();
  if (camera == nullptr || c == nullptr) return;
  // The follow camera's own test: overlapping its view, touching edges not counted.
  const engine::Bounds view = camera->cameraBounds();
  const engine::Bounds box = c->bounds();
  // The boxes must overlap on both axes. With a view from x 0 to 10, a box from 9 to 12 passes on
  // x, but one from 10 to 12 does not.
  if (box.Max().x > view.Min().x && box.Min().x < view.Max().x && box.Max().y > view.Min().y &&
      box.Min().y < view.Max().y) {
    AudioManager::PlayOneShot(ClipOf(m_clipToPlay.Get()));
  }
  Finish();
}

}  // namespace game
