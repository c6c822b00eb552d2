/*
 * Turns the hero by an authored flag, by comparing x positions or from the level's record. In the
 * room, target and level actions Finish comes first, so every early return still ends the action
 * and leaves the facing alone.
 */
#include "hero/actions/face_quib_actions.h"

#include "core/base/i_save_service.h"
#include "core/contracts/i_universe.h"
#include "core/controllers/base_controller.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "framework/services/service_locator.h"
#include "hero/i_game_data_service.h"

namespace game {

namespace {

// An unset value counts as false, so by default the hero turns towards the centre or the target.
bool Flag(const engine::fsm::FsmBool& value) { return !value.IsNone() && value.Get(); }

}  // namespace

void FaceQuibLeftOrRightAction::OnEnter() {
  SetFacingRight(m_faceRight.IsNone() || m_faceRight.Get());
  Finish();
}

void FaceQuibRoomCenterAction::OnEnter() {
  Finish();
  IUniverse* universe = IUniverse::instance();
  const IPixelRoom* room = universe != nullptr ? universe->activeRoom() : nullptr;
  const BaseController* c = HeroController();
  if (room == nullptr || c == nullptr) return;
  const bool towardCentre = room->bounds().center.x >= c->position().x;
  // The inequality flips the side when the away flag is set. With the centre at x = 10 and the
  // hero at 4, towardCentre is true: he faces right normally and left when facing away.
  SetFacingRight(towardCentre != Flag(m_faceAwayFromCenter));
}

void FaceQuibTargetTransformAction::OnEnter() {
  Finish();
  const engine::SceneObject* target = m_target.IsNone() ? nullptr : m_target.Get().object.Get();
  const BaseController* c = HeroController();
  if (target == nullptr || c == nullptr) return;
  const bool towardTarget = target->GetTransform().Position().x >= c->position().x;
  SetFacingRight(towardTarget != Flag(m_faceAwayFromTarget));
}

void LevelStartFacingAction::OnEnter() {
  Finish();
  ServiceLocator* locator = ServiceLocator::Get();
  if (locator == nullptr) return;
  ISaveService* save = locator->GetService<ISaveService>().Get();
  const IGameDataService* data = locator->GetService<IGameDataService>().Get();
  if (save == nullptr || data == nullptr) return;
  const std::optional<bool> facingLeft = data->StartFacingLeftOfLevel(save->levelData().currentLevelId);
  // The record says left while the setter takes right, hence the negation.
  if (facingLeft) SetFacingRight(!*facingLeft);
}

}  // namespace game
