/*
 * Kills a character when terrain or a colliding doodad gets too far into it, found in two ways.
 * The box and sphere detectors are physics volumes: Start makes the body kinematic and copies the
 * controller's layer, Update keeps the volume scaled to the controller, and stay reports pass
 * through CrushedBy to StartDeath. The hero's detector has no volume of its own; a stay report
 * only prompts it to cast rays across his box. The volume classes must run the base Start before
 * caching their colliders, and resizing does nothing until those are found.
 */
#include "core/controllers/crushed_detectors.h"

#include <algorithm>
#include <string>

#include "core/base/game_time.h"
#include "core/base/layers/quib_layers.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace game {
namespace {

// Compared with SqrLength, which saves a square root: vectors less than 0.00001 apart count as
// equal, so rounding noise doesn't cause a new write.
constexpr float ZERO_SQR = 1e-5f * 1e-5f;

bool IsCrushingLayer(int layer) { return layer == QuibLayers::_terrain || layer == QuibLayers::_doodadsCollide; }

}  // namespace

void BaseCrushedDetector::BaseFields(engine::FieldSink& f) { f.Add("m_scale", m_scale); }

// Crushing is found from stay reports, and physics engines commonly stop sending those for a
// sleeping body, so both Update and FixedUpdate wake it. An object without a Rigidbody is left
// alone.
void BaseCrushedDetector::WakeBody() {
  if (engine::Rigidbody* body = Object().GetComponent<engine::Rigidbody>()) body->WakeUp();
}

// A kinematic body isn't pushed by what it touches, so the volume stays where the controller puts
// it. The layer is copied once; with no controller collider the object keeps its own.
void BaseCrushedDetector::Start() {
  if (engine::Rigidbody* body = Object().GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
  if (engine::Collider* c = controllerCollider()) Object().SetLayer(c->Object().Layer());
}

void BaseCrushedDetector::Update() {
  ResizeAndReposition();
  WakeBody();
}

void BaseCrushedDetector::FixedUpdate() { WakeBody(); }

// Other layers are dropped here, so callers can pass on whatever they touched. Without a character
// on this object or above it, nothing happens.
void BaseCrushedDetector::CrushedBy(const engine::Collider& other) {
  if (!IsCrushingLayer(other.Object().Layer())) return;
  if (BaseCharacter* character = Object().GetComponentInParent<BaseCharacter>(true)) character->StartDeath();
}

void BaseCrushedDetector::OnCollisionStay(const engine::Collision& collision) {
  if (const engine::Collider* other = collision.GetCollider()) CrushedBy(*other);
}

void BaseCrushedDetector::OnTriggerStay(engine::Collider& other) { CrushedBy(other); }

// --- box ---

void BoxCrushedDetector::Fields(engine::FieldSink& f) {
  BaseFields(f);
  f.Add("m_boxController", m_boxController);
}

engine::Collider* BoxCrushedDetector::controllerCollider() const {
  BaseBoxController* controller = m_boxController.Get();
  return controller != nullptr ? controller->Object().GetComponent<engine::Collider>() : nullptr;
}

// Until the first resize, m_radius comes from the collider's initial size: 2 x 3 gives 0.49 * 2 =
// 0.98.
void BoxCrushedDetector::Start() {
  BaseCrushedDetector::Start();
  m_crushedDectectorBox = engine::Ref<engine::BoxCollider>(Object().GetComponent<engine::BoxCollider>());
  engine::BoxCollider* box = m_crushedDectectorBox.Get();
  if (box == nullptr) return;
  m_radius = 0.49f * std::min(box->Size().x, box->Size().y);
  const engine::Rigidbody* body = Object().GetComponent<engine::Rigidbody>();
  engine::Log::Info(std::to_string(GameTime::fixedFrameCount()) + " BoxCrushedDetector has rigidbody: " +
                    (body != nullptr ? body->Name() : std::string("none")));
}

// Replaces the base step, so it has to wake the body itself. Position is handled here and size in
// ResizeAndReposition, which runs per frame.
void BoxCrushedDetector::FixedUpdate() {
  WakeBody();
  BaseBoxController* controller = m_boxController.Get();
  if (controller == nullptr) return;
  const engine::Vec3 centre = controller->bounds().center;
  if ((GetTransform().Position() - centre).SqrLength() >= ZERO_SQR) GetTransform().SetPosition(centre);
}

// With m_scale 0.5, a controller 2 wide and 3 high gives a box of 1 x 1.5 x 255 and an m_radius of
// 0.49.
void BoxCrushedDetector::ResizeAndReposition() {
  engine::BoxCollider* box = m_crushedDectectorBox.Get();
  BaseBoxController* controller = m_boxController.Get();
  if (box == nullptr || controller == nullptr) return;
  const engine::Vec3 wanted{m_scale * controller->width(), m_scale * controller->height(), 255.0f};
  // Leaves the collider untouched while neither the controller's size nor m_scale has changed.
  if ((box->Size() - wanted).SqrLength() < ZERO_SQR) return;
  box->SetSize(wanted);
  m_radius = 0.49f * std::min(wanted.x, wanted.y);
}

// Logs before CrushedBy filters by layer, so colliders that can't crush show up in the log too.
void BoxCrushedDetector::OnTriggerStay(engine::Collider& other) {
  engine::Log::Info(std::to_string(GameTime::fixedFrameCount()) + " (" + other.Name() + ")");
  CrushedBy(other);
}

// Only logs; death comes from the stay reports. The early return also keeps ContactCount() - 1
// from going below zero.
void BoxCrushedDetector::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.ContactCount() == 0) {
    engine::Log::Info("CrushedDetector collided with something.");
    return;
  }
  const engine::ContactPoint& last = collision.GetContact(collision.ContactCount() - 1);
  const engine::Collider* other = last.otherCollider != nullptr ? last.otherCollider : collision.GetCollider();
  engine::Log::Info(" Hit: " + (other != nullptr ? other->Name() : std::string()));
}

// --- sphere ---

void SphereCrushedDetector::Fields(engine::FieldSink& f) {
  BaseFields(f);
  f.Add("m_sphereController", m_sphereController);
}

engine::Collider* SphereCrushedDetector::controllerCollider() const {
  RigidbodySphereController* controller = m_sphereController.Get();
  return controller != nullptr ? controller->Object().GetComponent<engine::Collider>() : nullptr;
}

void SphereCrushedDetector::Start() {
  BaseCrushedDetector::Start();
  m_crushedDectectorSphere = engine::Ref<engine::SphereCollider>(Object().GetComponent<engine::SphereCollider>());
  RigidbodySphereController* controller = m_sphereController.Get();
  m_sphereControllerCollider =
      engine::Ref<engine::SphereCollider>(controller != nullptr ? controller->Object().GetComponent<engine::SphereCollider>() : nullptr);
}

void SphereCrushedDetector::ResizeAndReposition() {
  engine::SphereCollider* sphere = m_crushedDectectorSphere.Get();
  engine::SphereCollider* controller = m_sphereControllerCollider.Get();
  if (sphere == nullptr || controller == nullptr) return;
  const float wanted = m_scale * controller->Radius();
  // Exact comparison is enough, as unchanged inputs give the same product again.
  if (sphere->Radius() == wanted) return;
  sphere->SetRadius(wanted);
  const engine::Vec3 centre = sphere->GetBounds().center;
  if (GetTransform().Position() != centre) GetTransform().SetPosition(centre);
}

// --- the hero ---

void QuibCrushedDetector::Fields(engine::FieldSink& f) {
  f.Add("m_baseCharacter", m_baseCharacter);
  f.Add("m_scale", m_scale);
}

// The controller must sit on this same object; without one RaycastCheck reports no crush.
void QuibCrushedDetector::Awake() {
  m_characterController = engine::Ref<BaseBoxController>(Object().GetComponent<BaseBoxController>());
}

bool QuibCrushedDetector::RaycastCheck() const {
  const BaseBoxController* c = m_characterController.Get();
  if (c == nullptr) return false;
  const float w = c->width(), h = c->height();
  // With w = 2 and m_scale = 0.5 the limit is 2 - 2 * 0.5 / 2 = 1.5. A hit at 1.4 means something
  // reaches 0.6 in from the far side, past the allowed 0.5, so it is a crush; a hit at 1.6 is not.
  const float widthLimit = w - w * (1.0f - m_scale) / 2.0f;
  const float heightLimit = h - h * (1.0f - m_scale) / 2.0f;
  const engine::Vec3 right(c->right(), 0.0f), up(c->up(), 0.0f);
  struct Probe {
    engine::Vec2 origin;
    engine::Vec3 direction;
    float length, limit;
  };
  // Each ray starts at the middle of one face and runs to the opposite one, so the ray from the
  // left face measures what intrudes from the right.
  const Probe probes[4] = {
      {c->leftCenterPosition(), right, w, widthLimit},
      {c->rightCenterPosition(), -right, w, widthLimit},
      {c->topCenterPosition(), -up, h, heightLimit},
      {c->bottomCenterPosition(), up, h, heightLimit},
  };
  for (const Probe& p : probes) {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(engine::Vec3(p.origin, 0.0f), p.direction, hit, p.length, QuibLayers::TERRAIN_MASK) &&
        hit.distance < p.limit)
      return true;
  }
  return false;
}

// Touching something isn't a crush in itself, so the ray test decides before the character is
// looked up.
void QuibCrushedDetector::CheckForCrush() {
  if (!RaycastCheck()) return;
  if (BaseCharacter* character = m_baseCharacter.Get()) character->StartDeath();
}

}  // namespace game
