/*
 * Keeps track of whether the hero rides this platform and passes the platform's displacements on
 * to the shared carry. A contact enters through HandleHit, which lists the hero as rider and
 * subscribes to the early and late fixed-update phases. Movers then call MoveCharacters, which
 * reports to the carry only while the hero is listed. The early phase tests the contact again and
 * removes a rider who has lost it, and the late phase triggers the carry. Awake must cache the
 * collider before Start builds the box, and contacts before Start are ignored.
 */
#include "objects/platforms/moving_platform.h"

#include <algorithm>

#include "core/base/fixed_update_service.h"
#include "core/base/game_time.h"
#include "core/contracts/i_npc.h"
#include "core/contracts/i_quib.h"
#include "core/controllers/base_box_controller.h"
#include "core/controllers/character_controller_helper.h"
#include "core/controllers/i_character_controller.h"
#include "engine/core/engine.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "framework/services/service_locator.h"
#include "hero/quib_movement_controller.h"
#include "objects/platforms/moving_platform_carry.h"

namespace game {

void MovingPlatform::Fields(engine::FieldSink& f) {
  f.Add("m_ignoreSides", m_ignoreSides);
  f.Add("m_notConvex", m_notConvex);
}

MovingPlatformCarry& MovingPlatform::Carry() { return engine::Engine::Current().Service<MovingPlatformCarry>(); }

void MovingPlatform::Awake() {
  engine::Collider* collider = Object().GetComponent<engine::Collider>();
  m_cachedCollider = engine::Ref<engine::Collider>(collider);
  auto* boxCollider = dynamic_cast<engine::BoxCollider*>(collider);
  m_boxCollider = engine::Ref<engine::BoxCollider>(boxCollider);
  // A box collider supplies its own size and another collider the size of its bounds; without a
  // collider the size stays zero.
  if (boxCollider != nullptr) m_colliderSize = boxCollider->Size().XY();
  else if (collider != nullptr) m_colliderSize = collider->GetBounds().Size().XY();
  m_cachedRigidbody = engine::Ref<engine::Rigidbody>(Object().GetComponent<engine::Rigidbody>());
}

void MovingPlatform::Start() {
  if (ServiceLocator* locator = ServiceLocator::Get()) {
    const ServiceRef<FixedUpdateService> service = locator->GetService<FixedUpdateService>();
    m_fixedUpdateService = engine::Ref<FixedUpdateService>(service.Get());
  }
  if (engine::Collider* c = m_cachedCollider.Get()) {
    engine::Bounds b = c->GetBounds();
    // The box is flat, with zero depth. Only its size lasts from here on, since box() sets the
    // position anew.
    b.SetSize({m_colliderSize.x, m_colliderSize.y, 0.0f});
    m_box.SetBounds(b);
  }
  m_charactersOnPlatform.clear();
  m_started = true;
  ValidateRigidbody();
  // Fetched again because ValidateRigidbody may just have added the body that Awake did not find.
  m_cachedRigidbody = engine::Ref<engine::Rigidbody>(Object().GetComponent<engine::Rigidbody>());
}

void MovingPlatform::ValidateRigidbody() {
  engine::Rigidbody* body = Object().GetComponent<engine::Rigidbody>();
  if (body == nullptr) body = &Object().AddComponent<engine::Rigidbody>();
  // A kinematic body is moved by its transform or by script and not by forces or gravity, so
  // riders and collisions cannot push the platform.
  body->SetIsKinematic(true);
  if (auto* mesh = body->Object().GetComponent<engine::MeshCollider>()) mesh->SetConvex(!m_notConvex);
}

void MovingPlatform::SetNotConvex(bool value) {
  m_notConvex = value;
  if (auto* mesh = dynamic_cast<engine::MeshCollider*>(m_cachedCollider.Get())) mesh->SetConvex(!value);
}

void MovingPlatform::OnDisable() { UnbindFromFixedUpdateService(); }

void MovingPlatform::OnDestroy() {
  UnbindFromFixedUpdateService();
  // The unbind returns early for an unbound platform and then skips its own Drop. The carry keys
  // its totals by address, so no entry may outlive the platform.
  Carry().Drop(this);
}

// Brings the shared m_box up to date on each call and returns a reference to it, so a later call
// changes what an earlier caller holds. With neither a box collider nor both a body and a
// collider, the last position stands.
const IBox& MovingPlatform::box() const {
  const engine::Vec3 at = GetTransform().Position();
  if (const engine::BoxCollider* b = m_boxCollider.Get()) {
    m_box.SetPosition(at.XY() + b->Center().XY());
  } else if (const engine::Rigidbody* body = m_cachedRigidbody.Get()) {
    if (const engine::Collider* c = m_cachedCollider.Get()) {
      // Shifts the bounds' centre by the gap between body and transform: with the body at x 5, the
      // transform at 4 and the centre at 4.5, the box lands at 5.5.
      const engine::Vec3 centre = c->GetBounds().center + (body->Position() - at);
      m_box.SetPosition(centre.XY());
    }
  }
  return m_box;
}

// --- riders ---

void MovingPlatform::HandleHit(engine::SceneObject& character) {
  IQuib* hero = character.GetComponent<IQuib>();
  if (hero == nullptr && character.GetComponent<INpc>() == nullptr) return;
  if (!m_started || hero == nullptr || hero != IQuib::instance()) return;
  const engine::SceneObject* heroObject = &hero->quibTransform().Object();
  // A hero already listed returns here, so repeated contacts neither add a second entry nor raise
  // the event again.
  for (const engine::Ref<engine::SceneObject>& r : m_charactersOnPlatform)
    if (r.Get() == heroObject) return;
  // When sides are ignored, a contact that is only on the side does not make him a rider.
  if (m_ignoreSides) {
    const ICharacterController* c = hero->characterController();
    if (c != nullptr && HitOnSide(*c)) return;
  }
  m_charactersOnPlatform.emplace_back(const_cast<engine::SceneObject*>(heroObject));
  // Binding comes before the event, so listeners see the platform with its subscriptions already
  // requested.
  BindToFixedUpdateService();
  DispatchCharactersOnPlatformChanged();
}

bool MovingPlatform::HeroRides() const {
  const IQuib* hero = IQuib::instance();
  if (!m_started || hero == nullptr) return false;
  const engine::SceneObject* heroObject = &hero->quibTransform().Object();
  return std::any_of(m_charactersOnPlatform.begin(), m_charactersOnPlatform.end(),
                     [heroObject](const engine::Ref<engine::SceneObject>& r) { return r.Get() == heroObject; });
}

// --- the phases ---

void MovingPlatform::BindToFixedUpdateService() {
  FixedUpdateService* service = m_fixedUpdateService.Get();
  // The flag keeps the two handlers from being added twice. Without a service the platform stays
  // unbound, and its riders are then neither tested nor carried by its own phases.
  if (m_boundToFixedUpdate || service == nullptr) return;
  service->AddEarlyFixedUpdate(*this, &MovingPlatform::EarlyFixedUpdate);
  service->AddLateFixedUpdate(*this, &MovingPlatform::LateFixedUpdate);
  m_boundToFixedUpdate = true;
}

void MovingPlatform::UnbindFromFixedUpdateService() {
  // Only a bound platform has subscriptions to withdraw: an unbound one must not take away another's.
  if (!m_boundToFixedUpdate) return;
  if (FixedUpdateService* service = m_fixedUpdateService.Get()) {
    service->RemoveEarlyFixedUpdate(*this, &MovingPlatform::EarlyFixedUpdate);
    service->RemoveLateFixedUpdate(*this, &MovingPlatform::LateFixedUpdate);
  }
  m_boundToFixedUpdate = false;
  // What was reported for a rider it no longer has must not carry him on another platform later.
  Carry().Drop(this);
}

void MovingPlatform::EarlyFixedUpdate() {
  // Runs from the back so that erasing entry i does not shift the entries still to be visited.
  for (std::size_t i = m_charactersOnPlatform.size(); i-- > 0;) {
    engine::SceneObject* rider = m_charactersOnPlatform[i].Get();
    if (rider == nullptr) continue;
    const IQuib* hero = rider->GetComponent<IQuib>();
    const ICharacterController* c = hero != nullptr ? hero->characterController() : nullptr;
    if (c != nullptr && CharacterIsTouchingMe(*c)) continue;
    m_charactersOnPlatform.erase(m_charactersOnPlatform.begin() + std::ptrdiff_t(i));
    // Losing the last rider also withdraws the late phase and drops pending reports, so he is not
    // carried by a platform he has just left.
    if (m_charactersOnPlatform.empty()) UnbindFromFixedUpdateService();
    DispatchCharactersOnPlatformChanged();
  }
}

// Several bound platforms may call this within one step; the step count lets the shared carry move
// the hero just once.
void MovingPlatform::LateFixedUpdate() { Carry().Carry(GameTime::fixedFrameCount()); }

void MovingPlatform::MoveCharacters(engine::Vec2 displacement) {
  // Recorded even without a rider, so lastMove() follows each report.
  m_lastMove = displacement;
  if (!HeroRides()) return;
  IQuib* hero = IQuib::instance();
  const ICharacterController* c = hero->characterController();
  // A hero touching only the side is carried just while he slides on the wall; otherwise the
  // platform would drag him along as it brushes past.
  if (c != nullptr && HitOnSide(*c)) {
    const auto* movement = dynamic_cast<const QuibMovementController*>(hero->movementController());
    if (movement == nullptr || !movement->quibIsWallSliding()) return;
  }
  Carry().Report(this, displacement);
}

// --- contact tests ---

bool MovingPlatform::BottomProbeHitsMe(const ICharacterController& controller) {
  const engine::Collider* mine = m_cachedCollider.Get();
  std::vector<engine::RaycastHit>& hits = Carry().cachedBottomHits();
  const int n = controller.GetBottomHits(hits);
  // The buffer is shared with other platforms and can be longer than this probe's result, so the
  // loop stops at n as well as at the buffer's end.
  for (int i = 0; i < n && std::size_t(i) < hits.size(); ++i)
    if (mine != nullptr && hits[std::size_t(i)].collider == mine) return true;
  return false;
}

// Tries the contacts in order: the bottom probe, then a short side probe unless sides are ignored,
// then the box comparison. The first success keeps the rider.
bool MovingPlatform::CharacterIsTouchingMe(const ICharacterController& controller) {
  if (BottomProbeHitsMe(controller)) return true;
  const IQuib* hero = IQuib::instance();
  const engine::Collider* mine = m_cachedCollider.Get();
  if (!m_ignoreSides && hero != nullptr && hero->characterController() == &controller && mine != nullptr) {
    // Limits the side probe to the platform's own layer: layer 10 gives the mask 1024.
    const int mask = 1 << Object().Layer();
    // A hero left of the platform has it on his right, so only the probe facing the platform is
    // cast.
    const bool toMyLeft = controller.position().x < GetTransform().Position().x;
    std::vector<engine::RaycastHit>& side = Carry().cachedSideHits();
    if (toMyLeft) controller.GetRightHits(SIDE_PROBE_DISTANCE, mask, side);
    else controller.GetLeftHits(SIDE_PROBE_DISTANCE, mask, side);
    for (const engine::RaycastHit& h : side)
      if (h.collider == mine) return true;
  }
  return BackupMovingPlatformCheck(controller);
}

bool MovingPlatform::BackupMovingPlatformCheck(const ICharacterController& controller) {
  if (BottomProbeHitsMe(controller)) return true;
  const auto* boxController = dynamic_cast<const BaseBoxController*>(&controller);
  if (m_boxCollider.Get() == nullptr || boxController == nullptr) return false;
  // Works from box geometry instead of rays, so it needs a box on both sides. Calling box() here
  // also refreshes the platform's position before the comparison.
  if (!ManualBoxHelper::IsABottomHit(boxController, &box())) return false;
  engine::Log::Warning(engine::FormatFloat(engine::Time::realTime()) + " MovingPlatform detected a hit using backup ManualBoxHelper.", &Object());
  return true;
}

bool MovingPlatform::HitOnSide(const ICharacterController& controller) {
  // Standing wins over touching: a bottom hit means this is no side contact, even if a side ray
  // meets the platform too.
  if (BottomProbeHitsMe(controller)) return false;
  const engine::Collider* mine = m_cachedCollider.Get();
  if (mine == nullptr) return false;
  for (const engine::RaycastHit& h : controller.GetLeftHits())
    if (h.collider == mine) return true;
  for (const engine::RaycastHit& h : controller.GetRightHits())
    if (h.collider == mine) return true;
  return false;
}

}  // namespace game
