/*
 * Turns the hero's base velocity, status effects and player input into motion of his box
 * controller, and passes game events on to his movement state machine. Update keeps the input and
 * ground timers, FixedUpdate hands the summed velocity to the controller, and LateUpdate logs
 * state changes. All three do nothing until Init has run once. Input counts only while the list of
 * blocking keys is empty, a rule that walking, running, dropping through tiles and the Down timer
 * share.
 */
#include "hero/quib_movement_controller.h"

#include <algorithm>
#include <cstdio>

#include "core/base/game_time.h"
#include "core/base/kinematics/real_time_text.h"
#include "core/base/layers/quib_layers.h"
#include "core/contracts/i_universe.h"
#include "core/controllers/base_controller.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/machine.h"
#include "engine/fsm/variable.h"
#include "engine/physics/collider.h"
#include "framework/events/event_bus.h"
#include "framework/events/pause_event.h"
#include "framework/utils/interpolate.h"
#include "hero/i_jump_through_tile.h"
#include "hero/i_push_block.h"
#include "hero/quib.h"
#include "hero/quib_abilities.h"
#include "hero/quib_stats.h"
#include "hero/status_effect_controller.h"
#include "input/buttons/button_input.h"

namespace game {

namespace {
constexpr int QUIB_CONTROLLER_LAYER = QuibLayers::_friendlyCharacterControllers;
// Size of the reused hit buffer, so canJumpDown looks at three hits at the most.
constexpr std::size_t BOTTOM_HIT_CAPACITY = 3;

bool Held(ButtonCode code) { return ButtonInput::GetButton(code); }
}  // namespace

void QuibMovementController::Fields(engine::FieldSink& f) {
  MovementController::Fields(f);
  f.Add("m_characterController", m_characterController);
}

ICharacter* QuibMovementController::character() const { return Quib::instance(); }

BaseController* QuibMovementController::controller() const { return m_characterController.Get(); }

// An empty result isn't remembered: while no Quib is found, each call searches the ancestors
// again.
Quib* QuibMovementController::Hero() const {
  if (Quib* kept = m_hero.Get()) return kept;
  Quib* found = Object().GetComponentInParent<Quib>(true);
  m_hero = engine::Ref<Quib>(found);
  return found;
}

StatusEffectController* QuibMovementController::Effects() const {
  const Quib* hero = Hero();
  return hero != nullptr ? hero->statusEffectController() : nullptr;
}

void QuibMovementController::Awake() {
  MovementController::Awake();
  facingRight = true;
  // The lowest float lies before any game time, so wallJumping() stays false until a wall jump
  // sets an end.
  wallJumpEndGameTime = std::numeric_limits<float>::lowest();
  m_cachedBottomHits.resize(BOTTOM_HIT_CAPACITY);
}

void QuibMovementController::Init() {
  // The base set-up runs on every call, ahead of the guard; everything below the guard runs on the
  // first call only.
  MovementController::Init();
  if (m_initialized) return;
  if (engine::Fsm* machine = movementFsm()) {
    machine->SetEnabled(false);
    machine->SetRestartOnEnable(true);
  }
  GetTransform().SetLocalPosition({0, 0, 0});
  if (BaseController* c = controller()) {
    c->Object().SetLayer(QUIB_CONTROLLER_LAYER);
    // Without a controller the finder is never made, and GetPushBlock then reports no block.
    m_pushBlockFinder.emplace(*c);
  }
  UpdateMovementSpeed();
  m_initialized = true;
}

// --- each frame and each physics step ---

void QuibMovementController::Update() {
  if (!m_initialized) return;
  if (allowInput()) {
    // Time is added before the reset, so the frame of the press ends at exactly 0. With frames of
    // 0.06 s, shouldFallThrough() holds at 0, 0.06, 0.12 and 0.18 and ends at 0.24. Blocked input
    // freezes the timer, so an open window stays open until input returns.
    m_fallThroughElapsedTime += GameTime::deltaTime();
    if (ButtonInput::GetButtonDown(ButtonCode::Down)) m_fallThroughElapsedTime = 0.0f;
    if (detachFromWallSlide && (Held(ButtonCode::Left) || Held(ButtonCode::Right))) detachFromWallSlide = false;
  }
  const BaseController* c = controller();
  // One of the two stamps moves each frame and the other stands still, so in the air the game time
  // minus lastGameTimeTouchingGround is the time since the last grounded frame. A missing
  // controller counts as not touching.
  if (c != nullptr && c->hitBelow()) lastGameTimeTouchingGround = GameTime::gameTime();
  else lastGameTimeNotTouchingGround = GameTime::gameTime();
}

void QuibMovementController::FixedUpdate() {
  if (!m_initialized) return;
  // Sent again on each physics step, so baseVelocity keeps moving the hero until something changes
  // it.
  if (BaseController* c = controller()) c->SetVelocity(velocity());
}

std::string QuibMovementController::StatePath() const {
  const engine::Fsm* machine = movementFsm();
  if (machine == nullptr || machine->ActiveStateName().empty()) return {};
  std::string path = machine->ActiveStateName();
  machine->ForEachActiveSubMachine([&path](engine::fsm::Machine& sub) {
    if (!sub.ActiveStateName().empty()) path += "/" + sub.ActiveStateName();
  });
  return path;
}

void QuibMovementController::LateUpdate() {
  if (!m_initialized) return;
  std::string path = StatePath();
  // No state leaves the last trace untouched, so coming back to the same path and level afterwards
  // writes no new line.
  if (path.empty()) return;
  Quib* hero = Hero();
  const int level = hero != nullptr ? hero->level() : 0;
  // The position isn't compared: moving about within one state and form logs nothing.
  if (path == m_tracedPath && level == m_tracedLevel) return;
  const BaseController* c = controller();
  const engine::Vec3 own = GetTransform().Position();
  const engine::Vec2 p = c != nullptr ? c->position() : engine::Vec2{own.x, own.y};
  // Whole-game tests match these lines: two decimals, a point, no grouping, as "Quib revived at".
  char at[64];
  std::snprintf(at, sizeof at, " at (%.2f, %.2f)", double(p.x), double(p.y));
  engine::Log::Info("Quib state: " + path + " form " + std::to_string(level) + at, &Object());
  // The move empties path, so it has to follow the log line that still reads it.
  m_tracedPath = std::move(path);
  m_tracedLevel = level;
}

engine::Vec2 QuibMovementController::extraVelocity() const {
  // While he hangs on a ledge, status effects can't push him off it.
  if (m_ledgeGrabAnchor.Get() != nullptr) return {};
  const StatusEffectController* effects = Effects();
  return effects != nullptr ? effects->additionalVelocity() : engine::Vec2{};
}

void QuibMovementController::SetLedgeGrabAnchor(engine::SceneObject* anchor) {
  m_ledgeGrabAnchor = anchor != nullptr ? engine::Ref<engine::SceneObject>(*anchor) : engine::Ref<engine::SceneObject>();
}

// --- push blocks ---

IPushBlock* QuibMovementController::GetPushBlock() const {
  return m_pushBlockFinder ? m_pushBlockFinder->GetPushableBlock(facingRight) : nullptr;
}

IPushBlock* QuibMovementController::grabbedBlock() const {
  IPushBlock* block = m_grabbedBlock.Get();
  if (block == nullptr) return nullptr;
  // The pool only deactivates what it takes back: a pooled block is no longer in the room.
  const auto* component = dynamic_cast<const engine::Component*>(block);
  // The interface has no scene object of its own, so the block is cast across to Component to ask
  // whether it is active. A block that isn't a Component fails the cast and reads as none.
  return component != nullptr && component->Object().IsActiveInHierarchy() ? block : nullptr;
}

void QuibMovementController::SetGrabbedBlock(IPushBlock* block) { m_grabbedBlock = engine::Ref<IPushBlock>(block); }

// --- speeds ---

float QuibMovementController::movementSpeed() const {
  const StatusEffectController* effects = Effects();
  return m_currentMovementSpeed * (effects != nullptr ? effects->speedModifier() : 1.0f);
}

float QuibMovementController::gravityModifier() const {
  const StatusEffectController* effects = Effects();
  return effects != nullptr ? effects->gravityModifier() : 1.0f;
}

void QuibMovementController::UpdateMovementSpeed() {
  // With no hero or no stats the earlier cached speed stays; before the first success that is 0.
  if (Quib* hero = Hero(); hero != nullptr && hero->stats() != nullptr) m_currentMovementSpeed = hero->stats()->speed();
}

bool QuibMovementController::runInput() const {
  if (!allowInput()) return false;
  Quib* hero = Hero();
  if (hero == nullptr || hero->stats() == nullptr || !hero->stats()->HasAbility(QuibAbilities::Run)) return false;
  return Held(ButtonCode::Run) && (Held(ButtonCode::Left) || Held(ButtonCode::Right));
}

// Works in two steps: a walk speed from the keys, then a blend with the wall jump's push. With
// movementSpeed() 4 and Run active the speed is 8. When useInput is false the keys only say that
// he walks and facingRight gives the side; when true the held key gives it. With no key held or
// input blocked, only horizontalVelocityShift remains.
float QuibMovementController::GetWalkSpeed(bool useInput) const {
  float result = horizontalVelocityShift;
  const bool left = Held(ButtonCode::Left);
  const bool right = Held(ButtonCode::Right);
  if (allowInput() && (left || right)) {
    const float speed = movementSpeed() * (runInput() ? 2.0f : 1.0f);
    if (!useInput) result = (facingRight ? speed : -speed) + horizontalVelocityShift;
    else result = (left ? -speed : speed) + horizontalVelocityShift;   // Left wins when both are held
  }
  if (wallJumping()) {
    const float elapsed = GameTime::gameTime() - wallJumpStartGameTime;
    // Control returns linearly as the window passes. For a window from 1.0 to 1.5 at time 1.25,
    // elapsed is 0.25, so a walk speed of 4 adds 4 * 0.25 / 0.5 = 2 to the push.
    result = wallJumpHorizontalVelocityModifier() + result * elapsed / (wallJumpEndGameTime - wallJumpStartGameTime);
  }
  return result;
}

// The end is exclusive, so inside the window the elapsed share stays below 1.
bool QuibMovementController::wallJumping() const { return GameTime::gameTime() < wallJumpEndGameTime; }

float QuibMovementController::wallJumpHorizontalVelocityModifier() const {
  if (!wallJumping()) {
    engine::Log::Info(RealTimeText() + " Not wall jumping. Returning 0.", &Object());
    return 0.0f;
  }
  return Interpolate::Linear(wallJumpInitialHorizontalVelocityModifier, -wallJumpInitialHorizontalVelocityModifier,
                             GameTime::gameTime() - wallJumpStartGameTime, wallJumpEndGameTime - wallJumpStartGameTime);
}

// --- jump-through tiles ---

bool QuibMovementController::canJumpDown() {
  if (!allowInput()) return false;
  const BaseController* c = controller();
  if (c == nullptr) return false;
  const int count = c->GetBottomHits(JUMP_THROUGH_MASK, m_cachedBottomHits);
  // Bounded by the buffer as well as the count, so the index can't run past the stored hits.
  for (int i = 0; i < count && i < int(m_cachedBottomHits.size()); ++i) {
    const engine::Collider* hit = m_cachedBottomHits[std::size_t(i)].collider;
    // The mask also takes in plain terrain, so a hit counts only if its object carries the tile
    // interface.
    if (hit != nullptr && hit->Object().GetComponent<IJumpThroughTile>() != nullptr) return true;
  }
  return false;
}

// --- input blocking ---

void QuibMovementController::InputActive(std::string_view key, bool inputDesired) {
  // Each key is a separate reason to block. With "a" and "b" both listed, releasing "a" still
  // leaves input blocked by "b". Blocking twice with one key needs only one release.
  const auto it = std::find(m_deactivateInputIds.begin(), m_deactivateInputIds.end(), key);
  if (inputDesired) {
    if (it != m_deactivateInputIds.end()) m_deactivateInputIds.erase(it);
  } else if (it == m_deactivateInputIds.end()) {
    m_deactivateInputIds.emplace_back(key);
  }
}

// --- variables of the machine ---

bool QuibMovementController::BoolVariable(const char* name) const {
  engine::Fsm* machine = movementFsm();
  engine::fsm::Variable* v = machine != nullptr ? machine->FindVariable(name) : nullptr;
  // A missing machine or variable reads as false, the same as a variable that is off.
  return v != nullptr && v->Get<bool>();
}

bool QuibMovementController::quibIsWallSliding() const { return BoolVariable("quibIsWallSliding"); }

bool QuibMovementController::quibIsAttackingHorizontally() const {
  return BoolVariable("quibIsAttackingHorizontally");
}

bool QuibMovementController::nonBruiserQuibIsSwimming() const {
  const engine::Fsm* machine = movementFsm();
  return machine != nullptr && machine->ActiveStateName() == "Swim";
}

// --- forcing the machine ---

void QuibMovementController::Send(const char* event) {
  if (engine::Fsm* machine = movementFsm()) machine->SendEvent(event);
}

void QuibMovementController::Idle() { Send("forceIdle"); }

void QuibMovementController::Respawn() {
  Send("forceIdle");
  // Cleared after the event, so a velocity written while it is being sent doesn't survive the
  // respawn.
  horizontalVelocityShift = 0.0f;
  baseVelocity = {};
}

void QuibMovementController::Bounce(float bounceDistance, bool overrideJump) {
  if (const Quib* hero = Hero(); hero != nullptr && hero->isDying()) return;
  // The height and flags are stored before the event goes out, so a jump state entered by it finds
  // them ready.
  customJumpHeightQueued = true;
  customNextJumpHeight = bounceDistance;
  overrideJumpPress = overrideJump;
  Send("forceJump");
}

void QuibMovementController::BounceNoSound(float bounceDistance) {
  disableNextJumpSfx = true;
  Bounce(bounceDistance, false);
}

void QuibMovementController::ForceMove(bool moveRight) {
  // Facing is set first, because GetWalkSpeed(false) takes its direction from it.
  facingRight = moveRight;
  Send("forceWalk");
}

void QuibMovementController::BitStreamed() { Send("bitStream"); }

void QuibMovementController::Celebrate() { Send("celebrate"); }

void QuibMovementController::EnterWater() { Send("waterEnter"); }

void QuibMovementController::ExitWater() {
  engine::Log::Info(RealTimeText() + " Exiting water.", &Object());
  engine::Fsm* machine = movementFsm();
  if (machine == nullptr) return;
  machine->SendEvent("waterExit");
  // Water exit goes to the main machine and to each running sub-machine, unlike HitTaken, which
  // picks a single receiver.
  machine->ForEachActiveSubMachine([](engine::fsm::Machine& sub) { sub.SendEvent("waterExit"); });
}

void QuibMovementController::HitTaken(engine::Vec2 direction) {
  engine::Fsm* machine = movementFsm();
  if (machine == nullptr) return;
  // The direction is in place before "getHit" is sent, so the states reacting to the event can
  // read it.
  if (engine::fsm::Variable* v = machine->FindVariable("quibVelocity"))
    v->Set<engine::Vec3>(engine::Vec3{direction.x, direction.y, 0.0f});
  // An active sub-machine takes the hit in place of the main machine; the main one gets it only
  // when no sub-machine is active.
  if (engine::fsm::Machine* sub = machine->ActiveSubMachine()) sub->SendEvent("getHit");
  else machine->SendEvent("getHit");
}

// --- grounding at a room change ---

void QuibMovementController::GoToGroundAtRoomChange() {
  IUniverse* universe = IUniverse::instance();
  Delegate<>* changed = universe != nullptr ? universe->ActiveRoomChanged() : nullptr;
  if (changed == nullptr) {
    engine::Log::Warning("QuibMovementController: no world to wait for a room change in; not grounding", &Object());
    return;
  }
  // Several requests before one room change share a single subscription; the flag prevents a
  // second Add.
  if (!m_waitingForRoomChange) changed->Add(*this, &QuibMovementController::OnActiveRoomChanged);
  m_waitingForRoomChange = true;
  const IPixelRoom* room = universe->activeRoom();
  engine::Log::Info("QuibMovementController is queueing up a GoToGround() for the room change. Current room is " +
                        (room != nullptr ? room->ToString() : std::string("none")),
                    &Object());
}

void QuibMovementController::OnActiveRoomChanged() {
  // Unsubscribing first makes each request good for one room change, and clearing the flag lets a
  // later request subscribe again.
  if (IUniverse* universe = IUniverse::instance())
    if (Delegate<>* changed = universe->ActiveRoomChanged()) changed->Remove(*this, &QuibMovementController::OnActiveRoomChanged);
  m_waitingForRoomChange = false;
  // Grounds him at once, then pauses; the routine started last grounds him again and lifts the
  // pause.
  if (BaseController* c = controller()) c->GoToGround();
  EventBus::instance().Raise(PauseEvent(true, false));
  StartRoutine(SnapAfterRoomChange());
}

engine::Routine QuibMovementController::SnapAfterRoomChange() {
  // Waits for a physics step and then the end of that frame, so the second snap works with the new
  // room after physics has run.
  co_await engine::AfterPhysicsStep();
  co_await engine::EndOfFrame();
  if (BaseController* c = controller()) c->GoToGround();
  // Counterpart of the pause raised in OnActiveRoomChanged, sent only after the second snap so the
  // world resumes with the hero already grounded.
  EventBus::instance().Raise(PauseEvent(false, false));
  IUniverse* universe = IUniverse::instance();
  const IPixelRoom* room = universe != nullptr ? universe->activeRoom() : nullptr;
  engine::Log::Info("Going to ground. Current room is " + (room != nullptr ? room->ToString() : std::string("none")),
                    &Object());
}

}  // namespace game
