/*
 * Mirrors colliders and rigid bodies into a shape set for exact tests and into a Box2D world for
 * dynamic motion, then reports contacts from both. Moved or edited objects are queued, and Sync
 * flushes bodies before colliders. Step takes in settings, requested moves and layer changes,
 * syncs, simulates if there are dynamic bodies, copies their poses back and syncs again. RunPass
 * then finds trigger pairs and solid pairs without a dynamic body, while CollectSimulatedContacts
 * reads the rest from Box2D. One collider index links the shape set, the collider records and the
 * fixtures' user data.
 */
#include "engine/physics/physics_world.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/settings/project_settings.h"
#include "engine/core/time/time.h"
#include "engine/physics/box2d_polygon.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_manifold.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {

constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;
constexpr float FIXTURE_KEY_TOLERANCE = 1e-5f;  // body-relative drift below which fixtures are kept

// Given to the shape set as a callback; the user pointer is the collider passed to Create, and its
// layer is read live, not from the record.
int ColliderLayer(void* user) { return static_cast<Collider*>(user)->Object().Layer(); }

// User data holds the index plus one, so collider 0 is stored as 1 and a fixture without data
// reads as -1.
int FixtureShape(b2Fixture* f) { return static_cast<int>(f->GetUserData().pointer) - 1; }

/// Wakes the bodies touching the fixture: Box2D leaves sleeping bodies' contacts as they were, so
/// what rests on a fixture that goes away or changes its filter would otherwise float.
void WakeTouching(b2Fixture* f) {
  for (b2ContactEdge* e = f->GetBody()->GetContactList(); e != nullptr; e = e->next) {
    if (e->contact->GetFixtureA() == f || e->contact->GetFixtureB() == f) e->other->SetAwake(true);
  }
}

// Compares two flattened shape descriptions number by number; a different length means different
// pieces or vertices.
bool SameKey(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::fabs(a[i] - b[i]) > FIXTURE_KEY_TOLERANCE) return false;
  }
  return true;
}

}  // namespace

/// Box2D's pairs obey the project's layer matrix: its 16-bit categories cannot hold 32 layers.
class PhysicsWorld::ContactFilter final : public b2ContactFilter {
public:
  explicit ContactFilter(PhysicsWorld& world) : m_world(world) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    // Layers come from the records, so a changed layer takes effect here once FlushCollider has
    // stored it.
    const int la = m_world.m_colliders[FixtureShape(a)].layer;
    const int lb = m_world.m_colliders[FixtureShape(b)].layer;
    // A mask of 8 for a's layer lets it meet layer 3: 8 shifted right by 3 is 1. Only a's row is
    // read, so the matrix must be symmetric for the order of the fixtures not to matter.
    return (m_world.m_masks[la & 31] >> (lb & 31)) & 1u;
  }

private:
  PhysicsWorld& m_world;
};

PhysicsWorld::PhysicsWorld() {
  // Without an engine there are no settings to read, so all layers collide and Step has to be
  // called directly.
  m_masks.fill(0xFFFFFFFFu);
  m_engine = Engine::CurrentOrNull();
  if (m_engine != nullptr) {
    m_settings = &m_engine->Service<ProjectSettings>();
    m_gravity = m_settings->Gravity();
    for (int i = 0; i < 32; ++i) m_masks[i] = m_settings->CollisionMask(i);
    m_stage = m_engine->AddStage(Stage::PhysicsStep, "physics", [this] { Step(); });
  }
  m_sim = std::make_unique<b2World>(b2Vec2(m_gravity.x, m_gravity.y));
  m_filter = std::make_unique<ContactFilter>(*this);
  // Box2D keeps just the pointer, so the filter object has to stay alive as long as the simulation
  // uses it.
  m_sim->SetContactFilter(m_filter.get());
  m_shapes.SetLayerSource(&ColliderLayer);
  s_latest = this;
  s_latestEngine = m_engine;
}

PhysicsWorld::~PhysicsWorld() {
  // A newer world may have taken over the shortcut, in which case it must be left alone.
  if (s_latest == this) {
    s_latest = nullptr;
    s_latestEngine = nullptr;
  }
  // The stored engine pointer is compared before it is used, so an engine that is no longer
  // current is not touched.
  if (m_engine != nullptr && Engine::CurrentOrNull() == m_engine) m_engine->RemoveStage(m_stage);
  // Colliders and bodies can outlive the world. Clearing their back pointers and indices makes
  // later calls with them return early instead of reaching freed records.
  for (ColliderRecord& r : m_colliders) {
    if (r.collider != nullptr) {
      r.collider->m_world = nullptr;
      r.collider->m_shape = -1;
    }
  }
  for (BodyRecord& b : m_bodies) {
    if (b.body != nullptr) {
      b.body->m_world = nullptr;
      b.body->m_body = -1;
    }
  }
}

PhysicsWorld& PhysicsWorld::Current() {
  Engine* engine = Engine::CurrentOrNull();
  // Shortcut past the service lookup. The engine must match as well, or a world belonging to
  // another engine could be returned.
  if (s_latest != nullptr && engine != nullptr && engine == s_latestEngine) return *s_latest;
  return Engine::Current().Service<PhysicsWorld>();
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
  m_gravity = gravity;
  m_sim->SetGravity(b2Vec2(gravity.x, gravity.y));
}

std::uint32_t PhysicsWorld::CollisionMask(int layer) const { return m_masks[layer & 31]; }

// --- colliders ---

void PhysicsWorld::AddCollider(Collider& collider) {
  const int id = m_shapes.Create(&collider);
  // The shape set chooses the index, and the record array grows to follow it, so one number
  // addresses both.
  if (static_cast<int>(m_colliders.size()) <= id) m_colliders.resize(id + 1);
  ColliderRecord& r = m_colliders[id];
  r = ColliderRecord{};
  r.collider = &collider;
  r.layer = collider.Object().Layer();
  collider.m_world = this;
  collider.m_shape = id;
  collider.m_serial = m_shapes.Serial(id);
  // Nothing is built yet: the collider is marked for a full build, which happens at the next
  // flush.
  ColliderChanged(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  const int id = collider.m_shape;
  if (id < 0) return;
  // Contacts are told first, while the collider still has its index and record.
  m_contacts.ColliderDestroyed(collider);
  ColliderRecord& r = m_colliders[id];
  // Fixtures go before their static body: destroying the body frees them too, and the stored
  // pointers would then dangle.
  DestroyFixtures(r);
  if (r.ownBody != nullptr) m_sim->DestroyBody(r.ownBody);
  r = ColliderRecord{};
  m_shapes.Destroy(id);
  collider.m_world = nullptr;
  collider.m_shape = -1;
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
  // The rebuild mark is set even when the collider is already queued, so an earlier plain move
  // cannot hide a change of shape.
  m_colliders[collider.m_shape].rebuild = true;
  ColliderMoved(collider);
}

void PhysicsWorld::ColliderMoved(Collider& collider) {
  ColliderRecord& r = m_colliders[collider.m_shape];
  // A collider is queued once per flush, however often it moves in between.
  if (r.dirty) return;
  r.dirty = true;
  m_dirtyColliders.push_back(collider.m_shape);
}

namespace {

/// Shifts were made from the last matrix, so each adds its rounding: rebuild after this many.
constexpr int MAX_SHIFTS = 64;

/// True when the two world matrices differ at most in their translation.
bool SameTurnAndScale(const float* a, const float* b) {
  // The matrix is column-major: entries 0 to 11 hold the axes and 12 to 14 the translation. The
  // comparison is exact, so the slightest turn or scale leads to a full build.
  for (int i = 0; i < 12; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

/// Moves a world shape by (dx, dy) in the plane and dz in depth.
void ShiftShape(WorldShape& shape, double dx, double dy, double dz) {
  const DVec2 d{dx, dy};
  for (int i = 0; i < shape.pieceCount; ++i) {
    ConvexPiece& piece = shape.Piece(i);
    // A translation leaves the radius alone, so just the positions and bounds are moved.
    for (DVec2& v : piece.vertices) v += d;
    piece.box.min += d;
    piece.box.max += d;
  }
  shape.zMin += dz;
  shape.zMax += dz;
  shape.zCentre += dz;
}

}  // namespace

void PhysicsWorld::BuildShape(ColliderRecord& r, int id) {
  const Collider& c = *r.collider;
  const float* world = c.GetTransform().LocalToWorldMatrix().m;
  WorldShape& shape = m_shapes.EditShape(id);
  // A plain move shifts the finished shape, which is cheaper than building it again. An edited
  // collider, a turned or scaled one, or one with 64 shifts behind it is built from its source.
  if (!r.rebuild && r.shifts < MAX_SHIFTS && SameTurnAndScale(world, r.builtFrom)) {
    // The shift is the difference from the last matrix used: x going from 2 to 5 moves each vertex
    // by 3.
    ShiftShape(shape, static_cast<double>(world[12]) - r.builtFrom[12], static_cast<double>(world[13]) - r.builtFrom[13],
               static_cast<double>(world[14]) - r.builtFrom[14]);
    ++r.shifts;
  } else {
    c.BuildWorldShape(shape);
    r.shifts = 0;
  }
  // Stored after shifts as well, so the next difference starts from where the shape is now.
  std::copy(world, world + 16, r.builtFrom);
  r.rebuild = false;
}

const WorldShape* PhysicsWorld::ShapeOf(const Collider& collider) {
  const int id = collider.m_shape;
  if (id < 0) return nullptr;
  // Flushes this collider alone. Its index stays in the queue, and Sync passes over it because the
  // dirty mark is gone.
  if (m_colliders[id].dirty) FlushCollider(id);
  return &m_shapes.Shape(id);
}

void PhysicsWorld::SolidCollidersOf(const Rigidbody& body, std::vector<int>& shapes) const {
  shapes.clear();
  if (body.m_body < 0) return;
  for (std::size_t id = 0; id < m_colliders.size(); ++id) {
    const ColliderRecord& r = m_colliders[id];
    // Enabled state and body come from the last flush, so changes still in the queue are not seen
    // here.
    if (r.collider != nullptr && r.enabled && r.body == body.m_body && !r.collider->IsTrigger()) {
      shapes.push_back(static_cast<int>(id));
    }
  }
}

int PhysicsWorld::BodyIndex(const Rigidbody& body) { return body.m_body; }

int PhysicsWorld::FindBody(const Collider& collider) const {
  const Rigidbody* body = collider.Object().GetComponentInParent<Rigidbody>(true);
  // A body that is not registered with this world counts as none, and -1 makes the collider
  // static.
  return body != nullptr && body->m_world == this ? body->m_body : -1;
}

void PhysicsWorld::FlushCollider(int id) {
  ColliderRecord& r = m_colliders[id];
  r.dirty = false;
  if (r.collider == nullptr) return;
  Collider& c = *r.collider;
  BuildShape(r, id);
  m_shapes.CommitShape(id);
  const int layer = c.Object().Layer();
  const bool layerChanged = layer != r.layer;
  r.layer = layer;
  r.enabled = c.m_participating;
  m_shapes.SetLayer(id, layer);
  m_shapes.SetTrigger(id, c.IsTrigger());
  m_shapes.SetQueryable(id, r.enabled);
  const int body = FindBody(c);
  // Box2D fixtures cannot move from one body to another, so a change of owner drops them and
  // MirrorFixtures makes new ones.
  if (body != r.body) {
    DestroyFixtures(r);
    r.body = body;
  }
  m_shapes.SetBody(id, body);
  MirrorFixtures(r, id);
  // MirrorFixtures may have kept the old fixtures, and Box2D would go on using their earlier
  // filter results. The new layer is already in the record, where the filter reads it.
  if (layerChanged) {
    for (b2Fixture* f : r.fixtures) {
      WakeTouching(f);
      f->Refilter();
    }
  }
}

void PhysicsWorld::DestroyFixtures(ColliderRecord& r) {
  for (b2Fixture* f : r.fixtures) {
    // Neighbours are woken first, because the contacts that lead to them vanish with the fixture.
    WakeTouching(f);
    f->GetBody()->DestroyFixture(f);
  }
  r.fixtures.clear();
  r.fixtureKey.clear();
}

void PhysicsWorld::MirrorFixtures(ColliderRecord& r, int id) {
  const WorldShape& shape = m_shapes.Shape(id);
  // Triggers get no fixtures, so Box2D never pushes on them; RunPass finds their overlaps instead.
  const bool wanted = r.enabled && !r.collider->IsTrigger() && shape.pieceCount > 0;
  if (!wanted) {
    DestroyFixtures(r);
    if (r.ownBody != nullptr) {
      m_sim->DestroyBody(r.ownBody);
      r.ownBody = nullptr;
    }
    return;
  }
  b2Body* target = nullptr;
  if (r.body >= 0) {
    target = m_bodies[r.body].sim;
    // The collider has joined a rigid body, so the static body it had for itself is no longer
    // needed.
    if (r.ownBody != nullptr) {
      DestroyFixtures(r);
      m_sim->DestroyBody(r.ownBody);
      r.ownBody = nullptr;
    }
  } else {
    // A static collider has a static body of its own, placed at its object so that moving the
    // object is a teleport rather than new fixtures.
    const Vec3 p = r.collider->GetTransform().Position();
    if (r.ownBody == nullptr) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position.Set(p.x, p.y);
      r.ownBody = m_sim->CreateBody(&def);
    } else if (r.ownBody->GetPosition().x != p.x || r.ownBody->GetPosition().y != p.y) {
      // The static body keeps angle 0. The object's rotation is in the fixture vertices, so
      // turning it makes new fixtures while moving it does not.
      r.ownBody->SetTransform(b2Vec2(p.x, p.y), 0.0f);
      // Box2D leaves the contacts between a static body and sleeping ones as they were: wake what
      // rested on it, so that it notices the move.
      for (b2ContactEdge* e = r.ownBody->GetContactList(); e != nullptr; e = e->next) e->other->SetAwake(true);
    }
    target = r.ownBody;
  }
  // The shape relative to its Box2D body: count, radius and vertices of each piece.
  const b2Transform& xf = target->GetTransform();
  std::vector<float>& key = m_keyScratch;
  key.clear();
  for (int i = 0; i < shape.pieceCount; ++i) {
    const ConvexPiece& piece = shape.Piece(i);
    key.push_back(static_cast<float>(piece.Count()));
    key.push_back(static_cast<float>(piece.radius));
    for (const DVec2& v : piece.vertices) {
      // Brings the world vertex into the body's own frame: with an unturned body at (10, 5),
      // vertex (11, 5) becomes (1, 0). A shape that moves along with its body therefore keeps the
      // same key.
      const b2Vec2 local = b2MulT(xf, b2Vec2(static_cast<float>(v.x), static_cast<float>(v.y)));
      key.push_back(local.x);
      key.push_back(local.y);
    }
  }
  // On a match the stored key stays as it is, so small drifts are measured from the fixtures as
  // built and cannot add up unnoticed.
  if (!r.fixtures.empty() && target == r.fixtures.front()->GetBody() && SameKey(key, r.fixtureKey)) return;
  DestroyFixtures(r);
  // Copied, because the scratch list is overwritten by the next collider.
  r.fixtureKey = key;
  b2FixtureDef def;
  def.userData.pointer = static_cast<std::uintptr_t>(id) + 1;
  // Box2D 2.4 leaves a body of zero-density fixtures without mass, and so unmoved by gravity.
  def.density = 1.0f;
  // CreateFixture clones the shape it is given, so the local shapes below may go out of scope
  // afterwards.
  auto add = [&](const b2Shape& s) {
    def.shape = &s;
    r.fixtures.push_back(target->CreateFixture(&def));
  };
  std::size_t k = 0;
  for (int i = 0; i < shape.pieceCount; ++i) {
    // The key is read back piece by piece: count, radius, then x and y of each vertex. A triangle
    // takes 2 + 6 = 8 entries.
    const int n = static_cast<int>(key[k]);
    const float radius = key[k + 1];
    b2Vec2 v[b2_maxPolygonVertices];
    const std::size_t first = k + 2;
    const auto vertex = [&](int j) { return b2Vec2(key[first + 2 * j], key[first + 2 * j + 1]); };
    for (int j = 0; j < n && j < b2_maxPolygonVertices; ++j) v[j] = vertex(j);
    // Moves on to the next piece before any skip, so a piece without area does not throw off the
    // reading of those after it.
    k += 2 + 2 * static_cast<std::size_t>(n);
    if (n <= 2 && !(radius > 0.0f)) continue;  // a point or a line: no area to collide with
    if (n == 1) {
      b2CircleShape circle;
      circle.m_p = v[0];
      circle.m_radius = radius;
      add(circle);
    } else if (n == 2) {
      // A capsule: its two end circles and the box between them.
      for (int e = 0; e < 2; ++e) {
        b2CircleShape circle;
        circle.m_p = v[e];
        circle.m_radius = radius;
        add(circle);
      }
      const b2Vec2 d = v[1] - v[0];
      // A box thinner or shorter than Box2D's slop would be degenerate; the end circles cover such
      // a capsule well enough alone.
      if (d.Length() > b2_linearSlop && radius > b2_linearSlop) {
        b2PolygonShape box;
        // Box2D takes half sizes, so half the distance and the full radius give a box that spans
        // both centres.
        box.SetAsBox(0.5f * d.Length(), radius, 0.5f * (v[0] + v[1]), std::atan2(d.y, d.x));
        add(box);
      }
    } else if (n >= 3) {
      // Box2D polygons hold at most 8 vertices: larger convex pieces become a fan of them.
      for (int start = 1; start < n - 1; start += b2_maxPolygonVertices - 2) {
        b2Vec2 points[b2_maxPolygonVertices];
        int count = 0;
        points[count++] = vertex(0);
        for (int j = start; j < n && count < b2_maxPolygonVertices; ++j) points[count++] = vertex(j);
        b2PolygonShape polygon;
        if (MakeBox2dPolygon(points, count, polygon)) add(polygon);
      }
    }
  }
}

// --- bodies ---

void PhysicsWorld::AddBody(Rigidbody& body) {
  int index;
  // Slots of removed bodies are reused, which keeps the indices held by other bodies and colliders
  // unchanged.
  if (!m_freeBodies.empty()) {
    index = m_freeBodies.back();
    m_freeBodies.pop_back();
  } else {
    index = static_cast<int>(m_bodies.size());
    m_bodies.emplace_back();
  }
  BodyRecord& b = m_bodies[index];
  b = BodyRecord{};
  b.body = &body;
  const Vec3 p = body.GetTransform().Position();
  b2BodyDef def;
  def.type = body.IsKinematic() ? b2_kinematicBody : b2_dynamicBody;
  def.position.Set(p.x, p.y);
  def.fixedRotation = body.FreezeRotation();
  def.gravityScale = body.UseGravity() ? 1.0f : 0.0f;
  // Kinematic bodies get no velocity in Box2D, as they are moved through their transforms.
  if (!body.IsKinematic()) def.linearVelocity.Set(body.m_velocity.x, body.m_velocity.y);
  def.awake = !body.m_sleeping;
  b.sim = m_sim->CreateBody(&def);
  // This count has to match the dynamic bodies in the simulation, because Step leaves Box2D out
  // when it is zero.
  if (!body.IsKinematic()) ++m_dynamicBodies;
  body.m_world = this;
  body.m_body = index;
  // Colliders already on the object or below it now move with this body.
  std::vector<Collider*> colliders;
  body.Object().GetComponentsInChildren(colliders, true);
  // Their fixtures sit on static bodies or on another rigid body until the next flush looks up the
  // owner again.
  for (Collider* c : colliders) {
    if (c->m_world == this) ColliderChanged(*c);
  }
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  const int index = body.m_body;
  if (index < 0) return;
  BodyRecord& b = m_bodies[index];
  for (std::size_t id = 0; id < m_colliders.size(); ++id) {
    ColliderRecord& r = m_colliders[id];
    if (r.collider == nullptr || r.body != index) continue;
    // Fixtures are removed by hand first, as destroying the body would free them and leave
    // dangling pointers in the records.
    DestroyFixtures(r);
    r.body = -1;
    m_shapes.SetBody(static_cast<int>(id), -1);
    // Queued so that the next flush finds another body further up or makes the collider static.
    ColliderChanged(*r.collider);
  }
  if (b.sim->GetType() == b2_dynamicBody) --m_dynamicBodies;
  // Saved while the Box2D body still exists, so that AddBody can start from this velocity if the
  // body returns.
  body.m_velocity = body.Velocity();
  m_sim->DestroyBody(b.sim);
  // The index may still be queued; FlushBody finds no body in the cleared record and returns.
  b = BodyRecord{};
  m_freeBodies.push_back(index);
  body.m_world = nullptr;
  body.m_body = -1;
}

void PhysicsWorld::BodyChanged(Rigidbody& body) {
  if (body.m_body < 0) return;
  b2Body* sim = m_bodies[body.m_body].sim;
  const b2BodyType type = body.IsKinematic() ? b2_kinematicBody : b2_dynamicBody;
  if (sim->GetType() != type) {
    if (type == b2_kinematicBody) {
      // Velocity and sleep state are kept on the component while it is kinematic and are given
      // back when it turns dynamic again.
      body.m_velocity = Vec3(sim->GetLinearVelocity().x, sim->GetLinearVelocity().y, 0.0f);
      body.m_sleeping = !sim->IsAwake();
      --m_dynamicBodies;
    } else {
      ++m_dynamicBodies;
    }
    sim->SetType(type);
    if (type == b2_kinematicBody) {
      // Box2D would keep moving a kinematic body along its leftover velocity.
      sim->SetLinearVelocity(b2Vec2_zero);
      sim->SetAngularVelocity(0.0f);
    } else {
      sim->SetLinearVelocity(b2Vec2(body.m_velocity.x, body.m_velocity.y));
      sim->SetAwake(!body.m_sleeping);
    }
  }
  sim->SetGravityScale(body.UseGravity() ? 1.0f : 0.0f);
  sim->SetFixedRotation(body.FreezeRotation());
}

void PhysicsWorld::BodyMoved(Rigidbody& body) {
  if (body.m_body < 0) return;
  BodyRecord& b = m_bodies[body.m_body];
  b.moved = true;
  // Separate from the moved mark: it keeps the index from entering the queue twice.
  if (!b.queued) {
    b.queued = true;
    m_dirtyBodies.push_back(body.m_body);
  }
}

void PhysicsWorld::BodyEnabled(Rigidbody& body, bool enabled) {
  if (body.m_body < 0) return;
  b2Body* sim = m_bodies[body.m_body].sim;
  if (enabled && sim->IsEnabled() == false) {
    // It may have been moved while out of the simulation: start from where it is now.
    BodyMoved(body);
  }
  sim->SetEnabled(enabled);
}

b2Body* PhysicsWorld::SimulatedBody(const Rigidbody& body) const {
  if (body.m_body < 0) return nullptr;
  b2Body* sim = m_bodies[body.m_body].sim;
  // Kinematic bodies yield null, so callers have to fall back on the component's own values.
  return sim->GetType() == b2_dynamicBody ? sim : nullptr;
}

void PhysicsWorld::FlushBody(int index) {
  BodyRecord& b = m_bodies[index];
  b.queued = false;
  if (b.body == nullptr || !b.moved) return;
  b.moved = false;
  const Transform& t = b.body->GetTransform();
  const Vec3 p = t.Position();
  float angle = 0.0f;
  const bool dynamic = b.sim->GetType() == b2_dynamicBody;
  // Kinematic and frozen bodies stay at angle 0, and their rotation goes into the fixture vertices
  // instead.
  if (dynamic && !b.body->FreezeRotation()) {
    const Mat4& m = t.LocalToWorldMatrix();
    // The angle is that of the local x axis in the plane: an axis of (0, 1) gives a quarter turn.
    angle = std::atan2(m.m[1], m.m[0]);
  }
  b.sim->SetTransform(b2Vec2(p.x, p.y), angle);
  // Box2D leaves the contacts of sleeping bodies as they were: a moved body must be awake for its
  // contacts to follow it (a kinematic body always; a dynamic one unless the game put it to sleep).
  if (!dynamic || !b.body->m_sleeping) b.sim->SetAwake(true);
}

// --- the step ---

void PhysicsWorld::Sync() {
  // Bodies first: colliders are mirrored relative to their body's new pose.
  for (std::size_t i = 0; i < m_dirtyBodies.size(); ++i) FlushBody(m_dirtyBodies[i]);
  m_dirtyBodies.clear();
  // The size is read again on each turn, so a collider queued during a flush is still handled
  // before the list is cleared.
  for (std::size_t i = 0; i < m_dirtyColliders.size(); ++i) {
    const int id = m_dirtyColliders[i];
    // Entries already flushed through ShapeOf, or removed since they were queued, are passed over.
    if (m_colliders[id].dirty) FlushCollider(id);
  }
  m_dirtyColliders.clear();
}

void PhysicsWorld::Step() {
  if (m_settings != nullptr) {
    bool changed = false;
    for (int i = 0; i < 32; ++i) {
      // The matrix is read again at each step, so edits to the settings apply without a
      // notification.
      const std::uint32_t mask = m_settings->CollisionMask(i);
      changed = changed || mask != m_masks[i];
      m_masks[i] = mask;
    }
    if (changed) {
      for (ColliderRecord& r : m_colliders) {
        for (b2Fixture* f : r.fixtures) {
          WakeTouching(f);
          f->Refilter();
        }
      }
    }
  }
  // MovePosition targets are teleports taken now.
  for (BodyRecord& b : m_bodies) {
    if (b.body != nullptr && b.body->m_hasMove) {
      b.body->m_hasMove = false;
      b.body->GetTransform().SetPosition(b.body->m_moveTarget);
    }
  }
  // Layers changed since the last step reach the pass and Box2D's filter now.
  for (std::size_t id = 0; id < m_colliders.size(); ++id) {
    ColliderRecord& r = m_colliders[id];
    if (r.collider != nullptr && r.collider->Object().Layer() != r.layer) ColliderChanged(*r.collider);
  }
  // Box2D must start from the current transforms, and the mass test below needs the fixtures in
  // place.
  Sync();
  if (m_dynamicBodies > 0) {
    // Box2D gives a dynamic body mass only through its fixtures: one whose colliders are all
    // triggers (so none is mirrored) would ignore gravity. Such a body weighs one unit.
    for (BodyRecord& b : m_bodies) {
      if (b.body != nullptr && b.sim->GetType() == b2_dynamicBody && !(b.sim->GetMass() > 0.0f)) {
        b2MassData mass;
        mass.mass = 1.0f;
        mass.center = b2Vec2_zero;
        // Zero inertia means that no torque can turn such a body.
        mass.I = 0.0f;
        b.sim->SetMassData(&mass);
      }
    }
    m_sim->Step(Time::fixedDeltaTime(), VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    WriteBackDynamicBodies();
    // The simulated poses were just written to the transforms, so the shapes are refreshed before
    // RunPass tests them.
    Sync();
  }
  m_contacts.BeginStep();
  RunPass();
  if (m_dynamicBodies > 0 || m_sim->GetContactCount() > 0) CollectSimulatedContacts();
  m_contacts.EndStep();
  // Dispatch waits until both collectors have finished walking the collider and contact lists.
  m_contacts.Dispatch();
}

void PhysicsWorld::WriteBackDynamicBodies() {
  m_writingBack = true;
  for (BodyRecord& b : m_bodies) {
    // Sleeping and disabled bodies have not been moved by the simulation, so their transforms are
    // left alone.
    if (b.body == nullptr || b.sim->GetType() != b2_dynamicBody || !b.sim->IsAwake() || !b.sim->IsEnabled()) {
      continue;
    }
    Transform& t = b.body->GetTransform();
    const b2Vec2 p = b.sim->GetPosition();
    const Vec3 now = t.Position();
    // Writing only on a difference spares needless transform changes. The object's z is kept,
    // since Box2D knows nothing of it.
    if (now.x != p.x || now.y != p.y) t.SetPosition(Vec3(p.x, p.y, now.z));
    if (!b.body->FreezeRotation()) {
      const Vec3 euler = t.EulerAngles();
      const float degrees = b.sim->GetAngle() * RAD2DEG;
      if (euler.z != degrees) t.SetEulerAngles(Vec3(euler.x, euler.y, degrees));
    }
  }
  m_writingBack = false;
}

void PhysicsWorld::RunPass() {
  // Every pair with a rigid body on at least one side: tree candidates, then the exact test.
  for (std::size_t ia = 0; ia < m_colliders.size(); ++ia) {
    const ColliderRecord& a = m_colliders[ia];
    if (a.collider == nullptr || !a.enabled || a.body < 0) continue;
    const int idA = static_cast<int>(ia);
    DAabb box = m_shapes.Shape(idA).box;
    if (box.IsEmpty()) continue;
    // Shapes a hair apart count as touching, so the box search must reach as far as the exact test
    // or it would miss them.
    box.Grow(TOUCH_TOLERANCE);
    m_candidates.clear();
    m_shapes.QueryBox(box, [this](int id) { m_candidates.push_back(id); });
    const std::uint64_t serialA = m_shapes.Serial(idA);
    for (int idB : m_candidates) {
      if (idB == idA) continue;
      const ColliderRecord& b = m_colliders[idB];
      if (b.collider == nullptr || !b.enabled) continue;
      const std::uint64_t serialB = m_shapes.Serial(idB);
      // With bodies on both sides the pair comes up twice: serials 4 and 9 are taken on 4's turn
      // and skipped on 9's. A collider without a body has no turn of its own, so it is taken
      // whatever its serial.
      if (b.body >= 0 && serialB < serialA) continue;  // that side's turn found it
      if (b.body == a.body) continue;                   // one body's colliders never pair
      if (((m_masks[a.layer & 31] >> (b.layer & 31)) & 1u) == 0) continue;
      const bool trigger = a.collider->IsTrigger() || b.collider->IsTrigger();
      if (!trigger) {
        // Solid pairs with a dynamic body come from Box2D's contacts.
        if (m_bodies[a.body].sim->GetType() == b2_dynamicBody) continue;
        if (b.body >= 0 && m_bodies[b.body].sim->GetType() == b2_dynamicBody) continue;
      }
      // The exact test is the dearest, so it runs after the cheap rejections.
      if (!m_shapes.ShapesOverlap(idA, idB)) continue;
      // Ordering by serial hands over a pair the same way round whichever side found it, even when
      // shape indices are not in creation order.
      const bool aFirst = serialA < serialB;
      const int lo = aFirst ? idA : idB;
      const int hi = aFirst ? idB : idA;
      m_contacts.AddPair(*m_colliders[lo].collider, *m_colliders[hi].collider, trigger);
      if (!trigger) AddSolidPair(lo, hi);
    }
  }
}

void PhysicsWorld::AddSolidPair(int lo, int hi) {
  thread_local std::vector<PairPoint> points;
  points.clear();
  SolidContactPoints(m_shapes.Shape(lo), m_shapes.Shape(hi), points);
  // AddPoint names no pair, so the points must follow directly after their own AddPair call.
  for (const PairPoint& p : points) m_contacts.AddPoint(p);
}

void PhysicsWorld::CollectSimulatedContacts() {
  for (b2Contact* c = m_sim->GetContactList(); c != nullptr; c = c->GetNext()) {
    // Box2D also lists contacts whose bounding boxes merely overlap, and those are not touching.
    if (!c->IsTouching() || !c->IsEnabled()) continue;
    const int ia = FixtureShape(c->GetFixtureA());
    const int ib = FixtureShape(c->GetFixtureB());
    const ColliderRecord& a = m_colliders[ia];
    const ColliderRecord& b = m_colliders[ib];
    if (a.collider == nullptr || b.collider == nullptr) continue;
    const bool aFirst = m_shapes.Serial(ia) < m_shapes.Serial(ib);
    // A collider with several fixtures can bring up the same pair more than once, once for each
    // touching contact.
    m_contacts.AddPair(aFirst ? *a.collider : *b.collider, aFirst ? *b.collider : *a.collider, false);
    b2WorldManifold world;
    c->GetWorldManifold(&world);
    // If fixture B belongs to the older collider the two are swapped, and the normal is flipped to
    // match.
    const float sign = aFirst ? 1.0f : -1.0f;  // Box2D's normal points from fixture A to fixture B
    // The world manifold has room for two points, but just the first pointCount of them are
    // filled.
    for (int k = 0; k < c->GetManifold()->pointCount; ++k) {
      PairPoint p;
      p.point = {world.points[k].x, world.points[k].y};
      p.normal = {sign * world.normal.x, sign * world.normal.y};
      p.separation = world.separations[k];
      m_contacts.AddPoint(p);
    }
  }
}

}  // namespace engine
