#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

bool ContactTracker::Less(const Pair& x, const Pair& y) {
  if (x.trigger != y.trigger) return x.trigger;  // trigger calls come first
  if (x.lo != y.lo) return x.lo < y.lo;
  return x.hi < y.hi;
}

void ContactTracker::BeginStep() {
  m_current.clear();
  m_points.clear();
}

void ContactTracker::AddPair(Collider& a, Collider& b, bool trigger) {
  Pair p;
  p.lo = a.SerialNumber();
  p.hi = b.SerialNumber();
  p.trigger = trigger;
  p.a = Ref<Collider>(&a);
  p.b = Ref<Collider>(&b);
  p.first = static_cast<std::uint32_t>(m_points.size());
  m_current.push_back(p);
}

void ContactTracker::AddPoint(const PairPoint& point) {
  m_points.push_back(point);
  ++m_current.back().count;
}

void ContactTracker::MergeDuplicates() {
  // Box2D reports one contact per pair of fixtures: a collider of several pieces may meet the same
  // collider more than once. Merge them into one pair with all their points.
  std::stable_sort(m_current.begin(), m_current.end(), Less);
  m_merged.clear();
  m_mergedPoints.clear();
  for (const Pair& p : m_current) {
    const bool same = !m_merged.empty() && m_merged.back().lo == p.lo && m_merged.back().hi == p.hi &&
                      m_merged.back().trigger == p.trigger;
    if (!same) {
      Pair q = p;
      q.first = static_cast<std::uint32_t>(m_mergedPoints.size());
      q.count = 0;
      m_merged.push_back(q);
    }
    Pair& target = m_merged.back();
    for (std::uint32_t i = 0; i < p.count; ++i) m_mergedPoints.push_back(m_points[p.first + i]);
    target.count += p.count;
  }
  m_current.swap(m_merged);
  m_points.swap(m_mergedPoints);
}

void ContactTracker::EndStep() {
  MergeDuplicates();
  m_events.clear();
  std::size_t i = 0, j = 0;
  while (i < m_previous.size() || j < m_current.size()) {
    if (j == m_current.size() || (i < m_previous.size() && Less(m_previous[i], m_current[j]))) {
      m_events.push_back({m_previous[i++], Phase::Exit});
    } else if (i == m_previous.size() || Less(m_current[j], m_previous[i])) {
      m_events.push_back({m_current[j++], Phase::Enter});
    } else {
      m_events.push_back({m_current[j++], Phase::Stay});
      ++i;
    }
  }
  m_previous.swap(m_current);
}

void ContactTracker::Dispatch() {
  ++m_dispatchDepth;
  // Index loop: handlers never add events, but nested calls may run (destruction inside a handler).
  for (std::size_t k = 0; k < m_events.size(); ++k) {
    const Event e = m_events[k];
    Deliver(e.pair, e.phase, true);
    Deliver(e.pair, e.phase, false);
  }
  m_events.clear();
  --m_dispatchDepth;
}

void ContactTracker::Deliver(const Pair& pair, Phase phase, bool sideA) {
  Collider* self = sideA ? pair.a.Get() : pair.b.Get();
  Collider* other = sideA ? pair.b.Get() : pair.a.Get();
  if (self == nullptr || other == nullptr) return;  // died earlier in the batch
  DeliverTo(*self, *other, pair, phase, sideA, true);
}

void ContactTracker::DeliverTo(Collider& self, Collider& other, const Pair& pair, Phase phase, bool sideA,
                               bool checkOther) {
  SceneObject& object = self.Object();
  Rigidbody* body = self.AttachedRigidbody();
  SceneObject* bodyObject = body != nullptr ? &body->Object() : nullptr;

  Collision collision;
  if (!pair.trigger) {
    std::size_t count = 0;
    if (phase != Phase::Exit) {
      m_delivery.resize(pair.count);
      for (std::uint32_t i = 0; i < pair.count; ++i) {
        const PairPoint& p = m_points[pair.first + i];
        ContactPoint& c = m_delivery[i];
        c.point = Vec3(p.point, 0.0f);
        // Stored normals point from a to b; each receiver sees the one pointing towards itself.
        c.normal = sideA ? Vec3(-p.normal, 0.0f) : Vec3(p.normal, 0.0f);
        c.thisCollider = &self;
        c.otherCollider = &other;
        c.separation = p.separation;
      }
      count = pair.count;
    }
    collision = Collision(&other, other.AttachedRigidbody(), m_delivery.data(), count);
  }
  const Collision* call = pair.trigger ? nullptr : &collision;
  const Ref<SceneObject> bodyRef(bodyObject);
  const Ref<Collider> otherRef(&other);
  const Ref<Collider>* watch = checkOther ? &otherRef : nullptr;
  CallObject(object, pair.trigger, phase, other, call, watch);
  if (bodyObject != nullptr && bodyObject != &object && bodyRef.Get() != nullptr) {
    if (watch != nullptr && watch->Get() == nullptr) return;
    CallObject(*bodyObject, pair.trigger, phase, other, call, watch);
  }
}

void ContactTracker::CallObject(SceneObject& object, bool trigger, Phase phase, Collider& other,
                                const Collision* collision, const Ref<Collider>* otherRef) {
  const Ref<SceneObject> objectRef(&object);
  if (!object.IsActiveInHierarchy() || object.IsDestroyed()) return;
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    // A handler may destroy this object or the other collider at once: stop calling then.
    if (objectRef.Get() == nullptr) return;
    if (otherRef != nullptr && otherRef->Get() == nullptr) return;
    if (i >= object.ComponentCount()) return;
    Component& c = object.ComponentAt(i);
    if (c.IsDestroyed()) continue;
    if (trigger) {
      switch (phase) {
        case Phase::Enter: c.OnTriggerEnter(other); break;
        case Phase::Stay: c.OnTriggerStay(other); break;
        case Phase::Exit: c.OnTriggerExit(other); break;
      }
    } else {
      switch (phase) {
        case Phase::Enter: c.OnCollisionEnter(*collision); break;
        case Phase::Stay: c.OnCollisionStay(*collision); break;
        case Phase::Exit: c.OnCollisionExit(*collision); break;
      }
    }
  }
}

void ContactTracker::ColliderDestroyed(Collider& collider) {
  const std::uint64_t serial = collider.SerialNumber();
  // Pull the collider's pairs out first: a handler below may destroy more colliders.
  std::vector<Pair> ending;
  for (std::size_t i = 0; i < m_previous.size();) {
    if (m_previous[i].lo == serial || m_previous[i].hi == serial) {
      ending.push_back(m_previous[i]);
      m_previous.erase(m_previous.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  for (const Pair& p : ending) {
    const bool selfIsA = p.lo == serial;
    Collider* other = selfIsA ? p.b.Get() : p.a.Get();
    if (other == nullptr) continue;
    // The other side hears the end, naming the collider that goes; the collider's own object too,
    // unless it is going away with it.
    DeliverTo(*other, collider, p, Phase::Exit, !selfIsA, false);
    if (!collider.Object().IsDestroyRequested() && (selfIsA ? p.b.Get() : p.a.Get()) != nullptr) {
      DeliverTo(collider, *other, p, Phase::Exit, selfIsA, true);
    }
  }
}

}  // namespace engine
