#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math/vec3.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_types.h"

class b2Body;
class b2Fixture;
class b2World;

namespace engine {

class Collider;
class Engine;
class Rigidbody;
class ProjectSettings;

/// The physics of one Engine (one per Engine, made on first use): every collider's world shape in
/// the collision world, the Box2D world that simulates dynamic bodies against mirrors of the
/// static and kinematic colliders, and the contact pass. Its PhysicsStep stage runs inside each
/// fixed step after every FixedUpdate: bring moved colliders and MovePosition targets up to date,
/// step Box2D, write dynamic poses back, find trigger and collision pairs, then make the calls.
class PhysicsWorld {
public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The current Engine's physics.
  static PhysicsWorld& Current();

  Vec3 Gravity() const { return m_gravity; }
  void SetGravity(Vec3 gravity);

  /// One physics step: simulation, pass and contact calls. The Engine's PhysicsStep stage.
  void Step();

  /// Brings every moved or changed collider up to date; queries call it first.
  void Sync();
  /// The exact shapes, for queries (call Sync first).
  CollisionWorld& Shapes() { return m_shapes; }
  /// The collider behind a shape id of Shapes(), and the body it was attached to when last synced.
  Collider* ColliderOf(int shape) const { return m_colliders[shape].collider; }
  Rigidbody* BodyOf(int shape) const {
    const int body = m_colliders[shape].body;
    return body >= 0 ? m_bodies[body].body : nullptr;
  }
  /// The layers `layer` collides with in the project's matrix.
  std::uint32_t CollisionMask(int layer) const;

  /// Pairs in contact after the last step.
  std::size_t ContactPairCount() const { return m_contacts.PairCount(); }

  // --- used by the components ---
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  /// Its shape, trigger flag, enabled state or body changed: rebuilt at the next sync.
  void ColliderChanged(Collider& collider);
  /// Only its transform changed: a move without a turn or a scale change shifts the shape in place.
  void ColliderMoved(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void BodyChanged(Rigidbody& body);
  void BodyMoved(Rigidbody& body);
  void BodyEnabled(Rigidbody& body, bool enabled);
  /// Box2D's view of a dynamic body (null for kinematic ones and ones not in the world).
  b2Body* SimulatedBody(const Rigidbody& body) const;
  /// True while the step writes dynamic poses back to transforms.
  bool WritingBack() const { return m_writingBack; }
  /// The world shape of a collider, brought up to date.
  const WorldShape* ShapeOf(const Collider& collider);
  /// Shape ids of the enabled solid colliders attached to the body (call Sync first).
  void SolidCollidersOf(const Rigidbody& body, std::vector<int>& shapes) const;
  /// The index of a rigid body in its world (-1 when in none): what query filters name bodies by.
  static int BodyIndex(const Rigidbody& body);

private:
  struct ColliderRecord {
    Collider* collider = nullptr;
    int body = -1;                      // index in m_bodies, -1 when static
    b2Body* ownBody = nullptr;          // the static Box2D body of a collider without a rigid body
    std::vector<b2Fixture*> fixtures;
    std::vector<float> fixtureKey;      // the body-relative shape the fixtures were made from
    int layer = 0;
    bool dirty = false;
    bool enabled = false;
    bool rebuild = true;                // the shape must be built anew, not only shifted
    int shifts = 0;                     // shifts since the last build: rounding is bounded by rebuilding
    float builtFrom[16] = {};           // the world matrix the shape stands for now
  };
  struct BodyRecord {
    Rigidbody* body = nullptr;
    b2Body* sim = nullptr;
    bool moved = false;                 // its transform was written: teleport at the next sync
    bool queued = false;
  };
  class ContactFilter;

  void FlushCollider(int shape);
  /// Writes the collider's world shape: shifted when only its translation changed, else built.
  void BuildShape(ColliderRecord& record, int shape);
  void FlushBody(int index);
  void MirrorFixtures(ColliderRecord& record, int shape);
  void DestroyFixtures(ColliderRecord& record);
  int FindBody(const Collider& collider) const;
  void WriteBackDynamicBodies();
  void RunPass();
  void CollectSimulatedContacts();
  void AddSolidPair(int a, int b);

  Engine* m_engine = nullptr;
  int m_stage = 0;
  const ProjectSettings* m_settings = nullptr;
  CollisionWorld m_shapes;
  std::unique_ptr<b2World> m_sim;
  std::unique_ptr<ContactFilter> m_filter;
  std::vector<ColliderRecord> m_colliders;   // by shape id
  std::vector<BodyRecord> m_bodies;
  std::vector<int> m_freeBodies;
  std::vector<int> m_dirtyColliders;
  std::vector<int> m_dirtyBodies;
  std::vector<int> m_candidates;
  std::vector<float> m_keyScratch;
  std::array<std::uint32_t, 32> m_masks;
  ContactTracker m_contacts;
  Vec3 m_gravity{0.0f, -20.0f, 0.0f};
  int m_dynamicBodies = 0;
  bool m_writingBack = false;

  // The last world made, for Current() without a service lookup per query.
  static inline PhysicsWorld* s_latest = nullptr;
  static inline Engine* s_latestEngine = nullptr;
};

}  // namespace engine
