/*
 * Turns the physics callbacks of its object into log lines, one path for triggers and one for
 * collisions. Both write the same sentence, so that the two kinds can be compared. Collisions that
 * last also get their contact points drawn.
 */
#include "devtools/diagnostics/display_contacts.h"

#include <string>

#include "core/base/debug/draw_point.h"
#include "core/base/game_time.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/settings/project_settings.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"

namespace game {

namespace {

std::string LayerName(int layer) {
  return engine::Engine::Current().Service<engine::ProjectSettings>().LayerName(layer);
}

}  // namespace

// The game:: prefix is needed: without it the name would find this member first, and the method
// would call itself without end.
void DisplayContacts::DrawPoint(engine::Vec3 position, float seconds) { game::DrawPoint(position, seconds); }

// A line reads like "120 Crate.OnTriggerEnter(Door), that is layers A and B", this object's layer
// first.
void DisplayContacts::LogContact(std::string_view call, const engine::SceneObject& other) {
  engine::Log::Info(std::to_string(GameTime::fixedFrameCount()) + " " + Object().Name() + "." + std::string(call) + "(" +
                    other.Name() + "), that is layers " + LayerName(Object().Layer()) + " and " + LayerName(other.Layer()));
}

void DisplayContacts::LogCollision(std::string_view call, const engine::Collision& collision) {
  // The name is the other collider's, the layer that of the object the contact reports.
  const engine::SceneObject* other = collision.Object();
  const engine::Collider* collider = collision.GetCollider();
  // A contact that lacks either its object or its collider is left out of the log, as the line
  // needs both.
  if (other == nullptr || collider == nullptr) return;
  engine::Log::Info(std::to_string(GameTime::fixedFrameCount()) + " " + Object().Name() + "." + std::string(call) + "(" +
                    collider->Object().Name() + "), that is layers " + LayerName(Object().Layer()) + " and " +
                    LayerName(other->Layer()));
}

void DisplayContacts::OnTriggerEnter(engine::Collider& other) { LogContact("OnTriggerEnter", other.Object()); }
void DisplayContacts::OnTriggerStay(engine::Collider& other) { LogContact("OnTriggerStay", other.Object()); }
void DisplayContacts::OnTriggerExit(engine::Collider& other) { LogContact("OnTriggerExit", other.Object()); }

void DisplayContacts::OnCollisionEnter(const engine::Collision& collision) { LogCollision("OnCollisionEnter", collision); }

void DisplayContacts::OnCollisionStay(const engine::Collision& collision) {
  LogCollision("OnCollisionStay", collision);
  constexpr float CROSS_SECONDS = 0.1f;
  // Each further stay call draws the crosses anew, so at a 0.02 s step they overlap and look
  // steady, then vanish about 0.1 s after the last one.
  for (const engine::ContactPoint& contact : collision) DrawPoint(contact.point, CROSS_SECONDS);
}

void DisplayContacts::OnCollisionExit(const engine::Collision& collision) { LogCollision("OnCollisionExit", collision); }

}  // namespace game
