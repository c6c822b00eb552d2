/*
 * Gives scripts a hold on the camera, cinematic mode, pause, music, GUI and the hero's position.
 * Most actions look up their target on entry, make one change and finish, whether or not the
 * target was there. Two differ: CameraFollow finishes only once it has found a camera, and
 * FreezeQuibPosition saves the hero's position on entry and writes it back on each update without
 * calling Finish.
 */
#include "world/story/story_flow_actions.h"

#include <string>

#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "framework/events/event_bus.h"
#include "framework/events/gui_event.h"
#include "framework/events/pause_event.h"
#include "framework/places/app_controller.h"
#include "framework/places/pixel_places.h"
#include "framework/services/service_locator.h"
#include "hero/quib.h"
#include "presentation/audio/music_service.h"
#include "world/camera/quib_camera.h"
#include "world/gameplay_scene_presenter.h"
#include "world/rooms/pixel_room.h"
#include "world/rooms/universe.h"
#include "world/story/story_hero.h"

namespace game {

namespace {

// An unset variable counts as false, so the actions below need no check of their own before
// reading one.
bool BoolOf(const engine::fsm::FsmBool& value) { return !value.IsNone() && value.Get(); }

}  // namespace

void CameraClamp::OnEnter() {
  if (QuibCamera* camera = QuibCamera::instance()) camera->clampCamera = BoolOf(m_clampCamera);
  else StoryWarnMissing(*this, "CameraClamp", "camera");
  Finish();
}

// Returns unfinished while there is no camera and relies on being called again; finishing early
// would lose the setting.
void CameraFollow::Apply() {
  QuibCamera* camera = QuibCamera::instance();
  if (camera == nullptr) return;   // the level's camera may come up a few frames after the script
  camera->followQuib = BoolOf(m_followPlayer);
  Finish();
}

void ShakeCamera::OnEnter() {
  if (QuibCamera* camera = QuibCamera::instance()) camera->ShakeCameraForDuration(m_duration.IsNone() ? 0.0f : m_duration.Get());
  else StoryWarnMissing(*this, "ShakeCamera", "camera");
  Finish();
}

void SetRoomShakeAction::OnEnter() {
  Universe* universe = Universe::instance();
  // The cast gives null for a room of another type as well as for no room, and both skip the
  // change without a warning.
  if (PixelRoom* room = universe != nullptr ? dynamic_cast<PixelRoom*>(universe->activeRoom()) : nullptr)
    room->SetShakeCamera(BoolOf(m_shakeCamera));
  Finish();
}

void CameraRelativeToPlayer::OnEnter() {
  engine::Log::Warning("[" + engine::FormatFloat(engine::Time::time()) +
                       "] Please use CameraPlayerViewportTween instead of CameraRelativeToPlayer!");
  QuibCamera* camera = QuibCamera::instance();
  Quib* quib = StoryHero(*this, "CameraRelativeToPlayer");
  if (camera == nullptr) StoryWarnMissing(*this, "CameraRelativeToPlayer", "camera");
  if (camera != nullptr && quib != nullptr) {
    const engine::Vec2 offset = m_relativeOffset.IsNone() ? engine::Vec2{} : m_relativeOffset.Get();
    const engine::Vec3 hero = quib->quibPosition();
    engine::Transform& t = camera->GetTransform();
    // Only x and y come from the hero, and the camera keeps its depth: a hero at (10, 4) with an
    // offset of (0, 2) moves a camera at z -10 to (10, 6, -10).
    t.SetPosition(engine::Vec3{hero.x + offset.x, hero.y + offset.y, t.Position().z});
    camera->cameraPosition = t.Position();   // else the camera's next late update puts it back
  }
  Finish();
}

void CinematicAction::OnEnter() {
  if (GameplayScenePresenter* presenter = GameplayScenePresenter::instance()) presenter->SetInCinematic(BoolOf(m_inCinematic));
  else StoryWarnMissing(*this, "CinematicAction", "gameplay scene presenter");
  Finish();
}

void GoToEndingCinematicAction::OnEnter() {
  // The change of place is asynchronous, and the action finishes without waiting for it.
  AppController::GoToPlaceAsync(PixelPlaces::ENDING_CINEMA());
  Finish();
}

void PauseAction::OnEnter() {
  // The event carries the opposite of the variable: unset or false gives true, a pause.
  eventBus().Raise(PauseEvent(!BoolOf(m_unpause), false));
  Finish();
}

void MusicControlAction::OnEnter() {
  ServiceLocator* locator = ServiceLocator::Get();
  if (MusicService* music = locator != nullptr ? locator->GetService<MusicService>().Get() : nullptr) {
    // An unset `m_audioEnabled` takes the stop branch; `m_musicLoops` matters only when starting a
    // clip.
    if (BoolOf(m_audioEnabled)) music->PlayMusic(m_audioClipToControl, BoolOf(m_musicLoops), true);
    else music->StopMusic(m_audioClipToControl);
  }
  Finish();
}

void GuiAction::OnEnter() {
  const std::string name = m_guiName.IsNone() ? std::string() : m_guiName.Get();
  // An unset name is sent as empty text and an unset model as null; the event is raised either
  // way.
  eventBus().Raise(GuiEvent(name, GuiEvent::Command::OPEN, m_optionalModel.IsNone() ? nullptr : m_optionalModel.Component(), true));
  Finish();
}

void FreezeQuibPosition::OnEnter() {
  // Cleared first, so that an entry without a hero does not go on holding the position saved by an
  // earlier one.
  m_holding = false;
  if (Quib* quib = StoryHero(*this, "FreezeQuibPosition")) {
    const engine::Vec3 at = quib->quibPosition();
    m_savedPosition = engine::Vec2{at.x, at.y};
    m_holding = true;
  }
}

void FreezeQuibPosition::OnUpdate() {
  if (!m_holding) return;
  // The hero is looked up on each update instead of being kept as a pointer, since he may be gone
  // by then. Depth is written as 0, not as the z he had on entry.
  if (Quib* quib = Quib::instance()) quib->GetTransform().SetPosition(engine::Vec3{m_savedPosition.x, m_savedPosition.y, 0.0f});
}

}  // namespace game
