/*
 * Runs the frame gate shared by enemy actions and answers their questions about the hero, walls,
 * screen and room. Each frame OnUpdate asks paused(), brings the controller and the art in line
 * with the answer, and calls DoUpdate only when the enemy may act. The yes-or-no helpers answer
 * false when a piece they need is missing, so an action can call them without checking first.
 * Facing has one source, the movement controller's facingRight: the turning helpers write it, and
 * the wall, edge and hero tests read it.
 */
#include "enemies/core/npc_action.h"

#include <cmath>
#include <typeinfo>

#include "core/base/i_gameplay_manager.h"
#include "core/characters/character_animation_controller.h"
#include "core/characters/movement_controller.h"
#include "core/contracts/i_quib.h"
#include "core/contracts/i_universe.h"
#include "core/controllers/base_controller.h"
#include "enemies/core/npc.h"
#include "enemies/core/npc_character_controller_movement_controller.h"
#include "engine/bone/bone_rig.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "engine/core/util/type_name.h"
#include "engine/fsm/machine.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "presentation/anim/anim.h"
#include "presentation/contracts/i_quib_camera.h"

namespace game {
namespace {

/// Whether the gate last froze this enemy's art. Kept on the movement object, so every gated action of
/// the enemy shares it: the gate writes the art's pause only when this changes, and a stun's own pause
/// is never undone by the next gated action's frame.
struct NpcGatePauseState final : engine::Component {
  // Starts as running, so the first unpaused frame writes nothing to the art.
  bool artPaused = false;
};

engine::Vec2 XY(engine::Vec3 v) { return {v.x, v.y}; }

}  // namespace

void NpcAction::OnUpdate() {
  const bool isPaused = paused();
  // Equal values mean a mismatch: enabled while paused, or disabled while running. A controller
  // that other code switched off is therefore switched on again by the next unpaused frame of a
  // gated action.
  if (BaseController* c = controller(); c != nullptr && c->enabled() == isPaused) c->SetEnabled(!isPaused);

  engine::SceneObject& owner = Owner();
  auto* gate = owner.GetComponent<NpcGatePauseState>();
  // Created on first use, so the movement object needs no setup for the gate.
  if (gate == nullptr) gate = &owner.AddComponent<NpcGatePauseState>();
  // With several actions in one state, the first to see the change writes the pause and the rest
  // find the record already equal.
  if (gate->artPaused != isPaused) {
    gate->artPaused = isPaused;
    if (ICharacter* c = movementController() != nullptr ? movementController()->character() : nullptr) {
      if (Anim* anim = c->characterAnimation()) anim->Pause(isPaused);
    }
  }
  // Must come after the two writes above; returning earlier would leave the body and art running
  // through the pause.
  if (isPaused) return;
  DoUpdate();
}

engine::Transform* NpcAction::root() {
  engine::SceneObject* owner = Machine().Owner();
  return owner != nullptr ? owner->GetTransform().Parent() : nullptr;
}

// Looks only at the direct parent of the machine's owner, not further up. A failed search is not
// kept, and its warning is logged once per action.
Npc* NpcAction::parent() {
  if (Npc* kept = m_parent.Get()) return kept;
  engine::SceneObject* owner = Machine().Owner();
  if (owner == nullptr) {
    engine::Log::Error("{" + engine::FormatFloat(engine::Time::realTime()) + "} How does this npc not have a parent?");
    return nullptr;
  }
  engine::Transform* up = owner->GetTransform().Parent();
  Npc* found = up != nullptr ? up->Object().GetComponent<Npc>() : nullptr;
  if (found == nullptr) {
    // Searched again on the next use: the enemy may be put together after its machine wakes.
    if (!m_warnedNoParent) engine::Log::Warning(owner->Name() + ": no Npc on the movement object's parent");
    m_warnedNoParent = true;
    return nullptr;
  }
  m_parent = engine::Ref<Npc>(found);
  return found;
}

CharacterAnimationController* NpcAction::animations() {
  if (CharacterAnimationController* kept = m_animations.Get()) return kept;
  Npc* npc = parent();
  CharacterAnimationController* found = npc != nullptr ? npc->animationController() : nullptr;
  // When no controller is found this stores null, so the next call searches again.
  m_animations = engine::Ref<CharacterAnimationController>(found);
  return found;
}

bool NpcAction::facingRight() {
  MovementController* m = movementController();
  return m != nullptr && m->facingRight;
}

void NpcAction::SetFacingRight(bool right) {
  if (MovementController* m = movementController()) m->facingRight = right;
}

// The sleep test comes first, so a sleeping enemy out of view is held even where no gameplay
// manager exists.
bool NpcAction::paused() {
  auto* sleeper = dynamic_cast<NpcCharacterControllerMovementController*>(movementController());
  if (sleeper != nullptr && sleeper->sleepWhenOffScreen() && !isVisible()) return true;
  const engine::Ref<IGameplayManager> manager = IGameplayManager::instance();
  // Outside a gameplay scene there is no pause state: the enemy runs.
  return manager.Get() != nullptr && manager.Get()->pauseData().paused();
}

bool NpcAction::isVisible() {
  IQuibCamera* camera = IQuibCamera::instance();
  // Without a camera nothing counts as visible, which keeps an enemy that sleeps off screen
  // paused.
  if (camera == nullptr) return false;
  ICharacter* c = movementController() != nullptr ? movementController()->character() : nullptr;
  Anim* anim = c != nullptr ? c->characterAnimation() : nullptr;
  if (anim == nullptr) return false;
  engine::SceneObject& art = anim->sceneObject();
  const engine::Renderer* renderer = art.GetComponent<engine::Renderer>();
  // The renderer may sit on the animation's own object or below it; the own object wins.
  if (renderer == nullptr) renderer = art.GetComponentInChildren<engine::Renderer>();
  if (renderer == nullptr) {
    if (!m_warnedNoRenderer) engine::Log::Warning(art.Name() + ": the enemy's art has no renderer; it counts as off screen");
    m_warnedNoRenderer = true;
    return false;
  }
  const engine::Bounds view = camera->cameraBounds();
  const engine::Bounds drawn = renderer->bounds();
  const engine::Vec3 a0 = view.Min(), a1 = view.Max(), b0 = drawn.Min(), b1 = drawn.Max();
  // Overlap on x and y only; depth is ignored. The strict comparison leaves out touching edges: a
  // view from x 0 to 10 and art from 10 to 12 fail on 10 < 10, so the art is off screen.
  return a0.x < b1.x && b0.x < a1.x && a0.y < b1.y && b0.y < a1.y;
}

bool NpcAction::HitAbove() {
  BaseController* c = controller();
  return c != nullptr && c->hitAbove();
}
bool NpcAction::HitBelow() {
  BaseController* c = controller();
  return c != nullptr && c->hitBelow();
}
bool NpcAction::HitLeft() {
  BaseController* c = controller();
  return c != nullptr && c->hitLeft();
}
bool NpcAction::HitRight() {
  BaseController* c = controller();
  return c != nullptr && c->hitRight();
}

bool NpcAction::HitWall() { return facingRight() ? HitRight() : HitLeft(); }

// Probes for ground under the side the enemy faces, using the controller's own collision mask; no
// ground there means an edge. The side behind the enemy is not tested.
bool NpcAction::OnTerrainEdge() {
  BaseController* c = controller();
  if (c == nullptr) return false;
  const int mask = c->collisionLayerMask();
  return facingRight() ? !c->HitBelowRight(mask) : !c->HitBelowLeft(mask);
}

// Falls back from the root to the machine's owner, then to the origin, so callers always get a
// usable position.
engine::Vec2 NpcAction::rootPosition() {
  if (engine::Transform* r = root()) return XY(r->Position());
  engine::SceneObject* owner = Machine().Owner();
  return owner != nullptr ? XY(owner->GetTransform().Position()) : engine::Vec2{0, 0};
}

bool NpcAction::CanSeePlayer() {
  IQuib* hero = quib();
  if (hero == nullptr) return false;
  const engine::Vec2 from = rootPosition();
  const engine::Vec2 to = XY(hero->quibTransform().Position());
  const engine::Vec2 d{to.x - from.x, to.y - from.y};
  const float distance = std::sqrt(d.x * d.x + d.y * d.y);
  // Standing on the same point counts as seen, and leaving here avoids dividing by zero below.
  if (distance <= 0.0f) return true;
  // The ray needs a unit direction and stops at the hero: an offset of (3, 4) gives distance 5 and
  // direction (0.6, 0.8). Any hit on the masked layers within that length blocks the view.
  return !engine::Physics::Raycast(engine::Vec3(from, 0.0f), engine::Vec3(d.x / distance, d.y / distance, 0.0f),
                                   distance, _defaultNpcLayerMask);
}

bool NpcAction::WithinSquaredDistanceToPlayer(float squaredDistance, bool requiresLineOfSight) {
  IQuib* hero = quib();
  if (hero == nullptr) return false;
  const engine::Vec2 from = rootPosition();
  const engine::Vec2 to = XY(hero->quibTransform().Position());
  const float dx = to.x - from.x, dy = to.y - from.y;
  // Compares squares, so no root is needed, and the limit itself is inside: an offset of (3, 4)
  // passes a squaredDistance of 25. The raycast below runs only for a hero already in range.
  if (dx * dx + dy * dy > squaredDistance) return false;
  return !requiresLineOfSight || CanSeePlayer();
}

// Measured from the controller's position, not rootPosition(). At equal x both this and
// quibIsLeft() hold, so facingQuib() is true whichever way the enemy faces.
bool NpcAction::quibIsRight() {
  IQuib* hero = quib();
  BaseController* c = controller();
  return hero != nullptr && c != nullptr && hero->quibTransform().Position().x >= c->GetTransform().Position().x;
}

bool NpcAction::quibIsLeft() {
  IQuib* hero = quib();
  BaseController* c = controller();
  return hero != nullptr && c != nullptr && hero->quibTransform().Position().x <= c->GetTransform().Position().x;
}

bool NpcAction::facingQuib() { return facingRight() ? quibIsRight() : quibIsLeft(); }

void NpcAction::FaceQuib() {
  IQuib* hero = quib();
  if (hero == nullptr) return;
  // A hero straight above or below, at equal x, turns the enemy right.
  SetFacingRight(hero->quibTransform().Position().x >= rootPosition().x);
}

void NpcAction::UpdateAnimationFacing() {
  // The animation controller shows the facing: it turns its own object by `facingRight` every frame. Turning
  // the animation below it as well turned the art a second time, back to the side it came from (a Frawg
  // facing a hero on its left lashed its tongue to the right), so the controller is asked to turn now.
  if (CharacterAnimationController* a = animations()) a->FaceRight(facingRight());
}

void NpcAction::FaceThePlayer() {
  FaceQuib();
  UpdateAnimationFacing();
}

void NpcAction::FaceRoomCenter() {
  CharacterAnimationController* controllerOfArt = animations();
  IUniverse* universe = IUniverse::instance();
  IPixelRoom* room = universe != nullptr ? universe->activeRoom() : nullptr;
  // Nothing is turned unless both the art and an active room exist; the old facing stays.
  if (controllerOfArt == nullptr || room == nullptr) return;
  engine::Transform* art = controllerOfArt->GetTransform().Parent();
  if (art == nullptr) return;
  engine::Vec3 scale = art->LocalScale();
  const bool right = rootPosition().x < room->bounds().center.x;
  // Taking the absolute value first sets the side instead of flipping it, so repeated calls agree.
  // An enemy at x 3 in a room centred on 10 turns a scale of -2 into 2; one exactly on the centre
  // faces left.
  scale.x = right ? std::fabs(scale.x) : -std::fabs(scale.x);
  art->SetLocalScale(scale);
  // The animation controller redraws its facing from this flag each frame; agree with the written side.
  SetFacingRight(right);
}

void NpcAction::FlashBonesWithColor(engine::Color colour, float duration, int iterations) {
  CharacterAnimationController* a = animations();
  engine::bone::BoneRig* rig = a != nullptr ? a->boneAnim() : nullptr;
  // Art without a bone rig is skipped silently.
  if (rig == nullptr) return;
  rig->FlashAllBones(colour, 0.8f, engine::Color{0, 0, 0, 1}, 0.5f, duration, iterations, true);
}

void NpcAction::ResetBonesColors() {
  CharacterAnimationController* a = animations();
  if (a == nullptr || a->characterAnimation() == nullptr) return;
  if (engine::bone::BoneRig* rig = a->boneAnim()) rig->ResetBoneColors();
}

// An event the graph left unset finishes the action; a set one is sent without calling Finish
// here.
void NpcAction::End(const engine::fsm::FsmEvent& event) {
  if (event.IsNone()) {
    Finish();
  } else {
    SendEvent(event);
  }
}

std::string ActionWhere(engine::fsm::Action& action, const char* field) {
  // The state name is read at the moment of the call, so build the text before sending an event
  // that may change state. typeid on the reference yields the concrete action's type, not the
  // base.
  return action.Machine().GraphName() + "/" + action.Machine().ActiveStateName() + "/" +
         engine::SimpleTypeName(typeid(action)) + "." + field;
}

std::string NpcAction::Where(const char* field) { return ActionWhere(*this, field); }

}  // namespace game
